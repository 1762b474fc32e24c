// The pipe-network project file ".gw": the node total, each node's supply
// and pipe count as bare numbers, the node table's cells, the loop total,
// each loop's pipe count as a bare number and the loop table's cells.
// QtCore only.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class ProjectFileReader;
class ProjectFileWriter;

struct GwProject {
    QString nodeTotalText;            // as typed in the node total box
    std::vector<float> supply;        // per node 1 .. N (index 0 unused), l/s
    std::vector<int> pipeCount;       // per node 1 .. N
    QList<QStringList> nodeCells;     // rows 0 .. 4, data columns only
    QString loopTotalText;
    std::vector<int> loopPipeCount;   // per loop 1 .. L (index 0 unused)
    QList<QStringList> loopCells;     // rows 0 .. 9, data columns only
};

// Writes the project in the file's order. N and L are the whole-number
// values of the total texts; a node or loop without a stored value is
// written as 0.
void writeGwProject(ProjectFileWriter& w, const GwProject& p);

// Reads a whole file into `p`; false with a Chinese text in `error` when it
// ends early or holds a total or count that is not a whole number in range.
bool readGwProject(ProjectFileReader& r, GwProject& p, QString* error);
