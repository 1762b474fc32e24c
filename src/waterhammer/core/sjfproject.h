// The project file of the diversion-system water-hammer window (".sjf"):
// one value per line, read back in the order written.
//
//   A  the eight main parameters as typed (TxtCS 0..6, then 16);
//   B  the pipe table row by row (rows 0..14), each row pipes 1..m;
//   C  per pipe: inlet code, outlet code, then the block of each end whose
//      code carries data: S surge chamber (4), V valve (5), T6 constant-speed
//      turbine (6), T7 variable-speed turbine (7), P pump (8).
//
// Blocks S, V and T6 are all quoted texts. T7 and P begin with their
// constants as bare numbers; their curve and table values are written as
// they are held: a text (typed in the editor) quoted, a number (read from a
// file) bare, a value never set as an empty line. Counts bound the loops
// after them. Reading takes quoted and bare lines alike and holds every
// curve and table value it reads as a number.
//
// QtCore only.
#pragma once

#include "waterhammer/core/sjfmodel.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

class ProjectFileReader;
class ProjectFileWriter;

namespace sjf {

constexpr int kPipeTableRows = 15;

// What a project file holds.
struct SjfProject {
    // TxtCS(0..6) and TxtCS(16), in file order.
    std::array<QString, 8> mainBoxes;
    // The pipe table's data cells: rows 0..14, each with m cells.
    QList<QStringList> table;
    BoundaryModel model;

    int pipeCount() const { return model.pipeCount(); }
};

// The file order of the main-parameter boxes: their TxtCS indices.
constexpr std::array<int, 8> kMainBoxOrder{0, 1, 2, 3, 4, 5, 6, 16};

// Puts the whole project into `w`. `rowLabels` (15, optional) name the
// pipe-table cells in the writer's error text.
void writeSjfProject(ProjectFileWriter& w, const SjfProject& p,
                     const QStringList& rowLabels = QStringList());

// Reads a whole file into `p`. False with a Chinese text in `error` when the
// file ends early or holds a non-number where a code, a count, a constant or
// a curve or table value belongs (an empty value is read as never set), or a
// pipe count or a count beyond its bound.
bool readSjfProject(ProjectFileReader& r, SjfProject& p, QString* error);

// The size of the largest project file the layout allows (every pipe with
// the largest blocks, each value given room for a long typed number): a
// larger file is refused before it is read.
qint64 sjfSizeBound();

} // namespace sjf
