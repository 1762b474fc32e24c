// The pipe-network project file ".gw": the node total, each node's supply
// and pipe count as bare numbers, the node table's cells, the loop total,
// each loop's pipe count as a bare number and the loop table's cells.
// QtCore only.
#pragma once

#include "canals/core/gwnet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class ProjectFileReader;
class ProjectFileWriter;

// What the window's boxes and tables hold, as the file keeps it: the
// totals as typed, the node and loop lists, the tables' cells as typed.
// The window gives it to a run (canals/core/gwinput.h reads the network from it)
// and to the writer; the reader fills it for the window.
struct GwProject {
    QString nodeTotalText;            // as typed in the node total box
    gw::NodeLists nodes;              // per node 1 .. N: supply l/s, pipe count
    // Each node's supply as typed (index 0 unused), which a run checks the
    // range on; a node beyond it stands as `nodes` holds it.
    std::vector<double> typedSupply;
    QList<QStringList> nodeCells;     // rows 0 .. 4, data columns only
    QString loopTotalText;
    gw::LoopLists loops;              // per loop 1 .. L: pipe count
    QList<QStringList> loopCells;     // rows 0 .. 9, data columns only
};

// Writes the project in the file's order. N and L are the whole-number
// values of the total texts (none when a text is not one); a node or loop
// beyond the lists is written as 0.
void writeGwProject(ProjectFileWriter& w, const GwProject& p);

// Reads a whole file into `p`; false with a Chinese text in `error` when it
// ends early or holds a total or count that is not a whole number in range.
bool readGwProject(ProjectFileReader& r, GwProject& p, QString* error);
