// Reading the pipe network's two tables before a balancing: every cell a
// number, pipe and node numbers within the tables, coefficients −1, 0 or
// +1, lengths, diameters and roughness positive, and every node in balance.
// The first bad cell is named by its table, column and row label. QtCore
// only: the window hands the tables' cells (data columns only, row by row).
#pragma once

#include "canals/core/gwnet.h"

#include <QList>
#include <QStringList>

class InputChecker;

struct GwTables {
    gw::NodeLists nodes;
    QList<QStringList> nodeCells;  // rows 0 .. 4 of the node table's data columns
    int loopTotal = 0;
    QList<QStringList> loopCells;  // rows 0 .. 9 of the loop table's data columns
};

// Fills `in` from the tables; failures go to `check` (the first one wins).
void readGwTables(const GwTables& t, InputChecker& check, gw::BalanceInput& in);

// Names of the tables' cells in messages.
QString nodeCellName(int dataColumn, int row);
QString loopCellName(int dataColumn, int row);
