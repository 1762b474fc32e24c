// The side-weir window's fixed tables, input reader, project file ".cy"
// and report. QtCore only.
#pragma once

#include "weirs/core/sideweir.h"
#include "platform/core/gridreader.h"

#include <QDateTime>
#include "platform/core/paramtable.h"

#include <QString>
#include <QStringList>

class InputChecker;
class ProjectFileWriter;
class ProjectFileReader;
class ReportWriter;

namespace cy {

namespace row {
constexpr int Type = 0, Q1 = 1, Given = 2, P = 3, B = 4, M = 5, Alpha = 6, Count = 7;
}
constexpr int CurveFixedRows = 3;

QString caption();            // "侧堰"
QString projectExtension();   // ".cy"
QStringList typeItems();      // the two calculation types
QStringList paramLabels(int type);    // rows 0..6 (row 2 by type)
QStringList paramDefaults(int type);  // rows 0..6 (row 0 the type's text)
QString givenLabel(int type);
// The numbers of rows 1..6 declared once per type: keys "Q1", "given" (b or
// Q), "P", "B", "m", "alpha"; labels and defaults as the grid shows them,
// the ranges the physics allows (no negative height or width, nothing
// beyond any real channel, m within 0.1 to 1, α within (0, 90]).
const ParamTable& params(int type);
QString rowKey(int row);  // the key of grid row 1..6, empty otherwise
QString givenDefault(int type);
// The curve grid's three fixed rows (3 × 3 texts, row by row) and the
// default points (hs, Q).
QStringList curveFixedTexts();
QStringList defaultCurveHs();
QStringList defaultCurveQ();
QString defaultPointCount();  // "5"

// The curve rows for a point-count text: round(N + 3), halves to even.
// False for a text that is no number or gives fewer than 4 or more than
// 1003 rows.
bool curveRowsForCount(const QString& text, int& rows);

// The curve as the window holds it: column 1 (hs) and column 2 (Q) of the
// point rows.
struct Curve {
    QStringList hs, Q;
};

// Reads and checks the inputs: empty or non-numeric cells named by row or
// point; Q1, B, b or Q and m must be positive, P not negative; a curve of
// fewer than two points or not strictly rising in Q is refused.
void readSideWeirInputs(const GridColumns& grid, int type, const Curve& curve, InputChecker& checker,
                        SideWeirInput& in);

// ".cy": the point count text, column 1 of rows 0..6, then every curve row
// from row 0 on, three texts per row.
struct SideWeirProject {
    QString countText;
    int type = 1;               // found from the stored item text
    QStringList params;         // 7
    QStringList curveCells;     // 3 per row, rows 0 .. rows-1
    int curveRows = 0;
};
void writeSideWeirProject(ProjectFileWriter& w, const SideWeirProject& p, const QStringList& labels);
bool readSideWeirProject(ProjectFileReader& r, SideWeirProject& p, QString* error);

void writeSideWeirReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                         const QString& typeText, const SideWeirInput& in, const SideWeirResult& res);
QString sideWeirNotConvergedText();

}  // namespace cy
