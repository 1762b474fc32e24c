// The dam-break window's widget-free side: its nine parameters declared
// once, the texts of its two input grids and of the curve grid, the project
// file ".kbm", the input reader that checks every box and cell by name, and
// the report. QtCore only.
#pragma once

#include "platform/core/paramtable.h"
#include "unsteady/core/dambreak.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class InputChecker;
class ProjectFileReader;
class ProjectFileWriter;
class ReportWriter;

namespace dambreak {

QString caption();    // "美国气象局溃坝洪水预报简化模型"
QString topic();      // the default project folder
QString extension();  // ".kbm"

// The nine boxes TxtCS(0..8), in their order (the file's order too).
const ParamTable& params();
const QStringList& boxKeys();
// Count limits of the two count boxes.
constexpr int kMinReaches = 1;
constexpr int kMaxReaches = 200;
constexpr int kMinPairs = 2;
constexpr int kMaxPairs = 100;
constexpr int kDefaultReaches = 7;
constexpr int kDefaultPairs = 6;

// The depth-width grid MSFlexGrid1: N2 + 2 rows, N1 + 2 columns; rows 0 and
// 1 are headers.
QString depthGridCorner();   // "断面编号"
QString depthLabel();        // "水深HH(m)"
QString widthLabel();        // "河宽BB(m)"
// The section grid MSFlexGrid2: 8 rows, N1 + 2 columns; rows 1 to 7.
constexpr int kSectionRows = 7;
constexpr int kRowXX = 1, kRowNN = 2, kRowS = 3, kRowHV = 4, kRowR1 = 5, kRowQQ = 6, kRowHF = 7;
QString sectionRowLabel(int row);
// The values a cell of section row `row` may take, refused by its label.
ParamRange sectionRowRange(int row);
QString hvTip();             // the tip of the HV row's editor
// The curve grid MSFlexGrid3 (17 x 11), whole, header rows included.
struct GridText;
GridText curveGridText();

// A grid's texts, widget-free: rows of cells.
struct GridText {
    std::vector<QStringList> cells;
    int rows() const { return int(cells.size()); }
    int cols() const { return cells.empty() ? 0 : int(cells.front().size()); }
    QString at(int r, int c) const
    {
        return r >= 0 && r < rows() && c >= 0 && c < int(cells[size_t(r)].size()) ? cells[size_t(r)][c] : QString();
    }
};

// The project file: the nine box texts, the depth-width cells (rows 2 ..
// N2 + 1, columns 0 .. N1 + 1) and the section cells (rows 1 .. 7, columns
// 1 .. N1 + 1), row after row, as typed.
struct Project {
    ParamValues boxes;
    int n1 = 0, n2 = 0;
    QStringList depthCells;    // N2 · (N1 + 2)
    QStringList sectionCells;  // 7 · (N1 + 1)
};
void writeProject(ProjectFileWriter& w, const ParamValues& boxes, const GridText& depthGrid,
                  const GridText& sectionGrid);
// Reads a whole file; the counts N1 and N2 must be whole numbers within
// their limits (they size the grids before the cells are read). False with
// `error` set otherwise, or when the file ends early. A file holding more
// cells than its counts lay out is refused by openProject's end check.
bool readProject(ProjectFileReader& r, Project& p, QString* error);
// The size of the largest valid project (the largest counts): a larger file
// is refused before it is read.
qint64 projectSizeLimit();

// Reads and checks the boxes and both grids into the model's input record;
// the first bad value is named by its box or cell.
void readInput(InputChecker& in, const ParamValues& boxes, const GridText& depthGrid,
               const GridText& sectionGrid, Input& out);

// A grid as one report line: every cell followed by a Tab, every row ended
// by a carriage return alone.
QString tableText(const GridText& grid);

// The whole report: head, known data, both tables, legend, the dam lines
// and the result table. A run that stopped says where, in place of what it
// could not compute.
void writeReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                 const ParamValues& boxes, const GridText& depthGrid, const GridText& sectionGrid,
                 const Result& result);
// Why a run stopped, for the message box (empty for a complete run).
QString stopText(const Result& result);
// The sections whose Tt and TD have no value (Qx not above Qo), for a notice
// (empty when every section has them).
QString missingTimesText(const Result& result);

} // namespace dambreak
