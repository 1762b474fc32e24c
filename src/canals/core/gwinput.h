// Reading the pipe network before a balancing: every cell a number, pipe
// and node numbers within the tables, coefficients −1, 0 or +1, supplies,
// flows, lengths, diameters and roughness within real networks, and every node in balance. The first
// bad cell is named by its table, column and row label. QtCore only: the
// window hands what its boxes and tables hold (data columns only, row by
// row), as a project file keeps it.
#pragma once

#include "canals/core/gwnet.h"
#include "canals/core/gwproject.h"

#include <QString>

class InputChecker;

// The network from the boxes' lists and the tables' cells; failures go to
// `check` (the first one wins). `net.maxPasses` is left as it was.
void readNetwork(const GwProject& p, InputChecker& check, gw::Network& net);

// The one check of a whole number typed in a box or a cell: an empty or
// non-numeric text named as every reader names it, otherwise a whole number
// in lo .. hi (gw::wholeNumberIn), or "“label”应为lo～hi之间的整数". 0 on
// failure.
int readWholeNumber(InputChecker& check, const QString& label, const QString& text, int lo, int hi);

// Names of the tables' cells in messages.
QString nodeCellName(int dataColumn, int row);
QString loopCellName(int dataColumn, int row);
// A node's supply qk in messages: "结点k的结点供水流量qk(l/s)".
QString nodeSupplyName(int node);
