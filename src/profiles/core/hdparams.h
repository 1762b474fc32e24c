// The window helpers of the natural-river calculator, free of widgets: the
// parameter boxes and grid rows (labels, defaults), the section records the
// window keeps and the grid shows one at a time, reading and checking them
// into the computation's input, the ".hd" project file and the report.
// QtCore only.
#pragma once

#include "profiles/core/hdcalc.h"
#include "platform/core/paramtable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class InputChecker;
class ProjectFileReader;
class ProjectFileWriter;
class ReportWriter;

namespace hd {

QString caption();           // "天然河道水面曲线计算", also the folder's name
QString projectExtension();  // ".hd"

// The parameter boxes TxtCS(0..4) and their labels LblCS(0..4).
constexpr int BoxCount = 5;
constexpr int RiverBox = 0, CountBox = 1, DischargeBox = 2, LevelBox = 3, PointsBox = 4;
// The boxes declared once, keys "river", "N", "Q", "Z0", "NP" in box order;
// the labels, defaults, ranges, reader and project file derive from it.
const ParamTable& boxTable();
// The boxes' texts keyed by parameter.
ParamValues boxValues(const QStringList& boxes);
QString boxLabel(int box);
QString boxDefault(int box);

// The grid: rows 0..3 hold L, GG, NP, n (label in column 1, value in
// column 2), rows 4 and 5 the point headings, row 5 + j point j (X in
// column 1, Y in column 2).
constexpr int LRow = 0, GGRow = 1, NPRow = 2, NRow = 3, HeadRows = 6;
constexpr int XCol = 1, YCol = 2, ValueCol = 2;

// The largest counts the window takes: sections of a river, points of a
// section.
constexpr int MaxSections = 10000;
constexpr int MaxPoints = 10000;
// A section's values L, GG, NP, n (keys "L", "GG", "NP", "n", rows 0..3)
// declared once: their labels, defaults and ranges.
const ParamTable& sectionTable();
QString rowLabel(int row);    // rows 0..5, column 1
QString rowDefault(int row);  // rows 0..3, column 2
QString sideLabel(int row);   // column 0: "横 断 面 数 据" for rows 0..3, "NO." below
QString pointsHeading();      // row 4 over both value columns
QString xHeading();
QString yHeading();
// The values a section's cell may take: rows LRow, GGRow, NRow; any other
// row is a point coordinate.
ParamRange rowRange(int row);
// A section's value named for a message: "第k个断面的" + what.
QString sectionValueLabel(int k, const QString& what);
QString pointLabel(int k, int j, bool x);

}  // namespace hd

// One section as the window keeps it. A value never entered is empty. The
// points are stored as the file has them: cells 1..NP the elevations,
// cells NP+1..2NP the distances, in a row of at most 2*NPmax cells that
// grows as points are stored (a cell not held reads empty). Each value is
// held as typed, so a run checks its range on what was typed.
struct HdRecord {
    HeldNumber L, GG, n;
    int NP = 0;
    std::vector<HeldNumber> cells;

    HeldNumber Y(int j) const { return cell(j); }
    HeldNumber X(int j) const { return cell(NP + j); }
    HeldNumber cell(int index) const;  // 1-based; empty outside the row
};

// The N records of NPmax points each.
struct HdData {
    int N = 5;
    int NPmax = 19;
    std::vector<HdRecord> sections = std::vector<HdRecord>(5);

    // A new section count keeps the sections up to it; new ones are empty.
    void setCount(int n);
    // A new point limit keeps every section's points up to it (a section
    // with more points keeps its first NPmax).
    void setPointLimit(int np);

    // "完  成": the grid's texts of the section shown, `xs`/`ys` the point
    // rows' texts, j = 1 first. Every cell is checked first: a text that is
    // empty, no number or outside its range, or a point count that is no
    // whole number within 2..NPmax, is refused with `error` naming the
    // section and the cell, and the section is left as it was.
    bool storeSection(int k, const QString& L, const QString& GG, const QString& NP,
                      const QString& n, const QStringList& xs, const QStringList& ys,
                      QString* error = nullptr);
};

// A stored value as text: its general form, empty when never entered.
QString hdValueText(const HeldNumber& v);

// Reads and checks the boxes and the records; the first bad value is named
// (a box by its label, a section value by its section and grid label).
// Returns the checker's state; `in` is complete only then.
bool readHdInputs(const QStringList& boxes, const HdData& d, InputChecker& c, HdInput& in);

// The ".hd" file: the project name, the five box texts as typed, then per
// section L, GG, NP, n, the NP elevations and the NP distances.
void writeHdProject(ProjectFileWriter& w, const QString& name, const QStringList& boxes,
                    const HdData& d);
struct HdProject {
    QString name;
    QStringList boxes;
    HdData data;
};
// Reads a whole file; counts that are no whole numbers, a section with more
// points than the file's NPmax, and a file that ends early are refused with
// a message, and `p` is then left as it was.
bool readHdProject(ProjectFileReader& r, HdProject& p, QString* error);

// The report: the head, the boxes as typed, then per section computed its
// block (L, GG, n, the points) and its level, area and velocity; a run that
// stopped ends with the block of the section that stopped it (and, for a
// section without a level, a line saying so).
void writeHdReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                   const QStringList& boxes, const HdInput& in, const HdResult& r);

// The message of a run that stopped: title and text.
QString hdStopTitle(const HdResult& r);
QString hdStopText(const HdResult& r);
