// The complex-pipe window's fixed parts, widget-free: its five boxes
// (declared once), the segment table's headers, the project file ".sjcs",
// the input reader and the report.
#pragma once

#include "platform/core/paramtable.h"
#include "waterhammer/core/sjcscalc.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class ProjectFileReader;
class ProjectFileWriter;
class ReportWriter;

namespace sjcswin {

QString caption();    // "复杂管道水击参数计算"
QString topic();      // the folder shared by the water-hammer calculators
QString extension();  // ".sjcs"

// Boxes TxtCS(0 … 4): n, Ew, ρ, Ts, Ho.
constexpr int BoxN = 0, BoxEw = 1, BoxRho = 2, BoxTs = 3, BoxHo = 4, BoxCount = 5;
const QStringList& boxKeys();
const ParamTable& params();
constexpr int kMaxSegments = 999;

// Table columns 0 … 6 and their header texts.
constexpr int ColNo = 0, ColQ = 1, ColL = 2, ColD = 3, ColV = 4, ColC = 5, ColRemark = 6, ColCount = 7;
QStringList headers();
// The ranges of the table's number columns (Qi, Li, Di, Vi, Ci), labelled
// by their headers; a cell is refused by its row and header. Qi and Di,
// which only give the velocity, are checked when they are filled.
const ParamTable& columnParams();
QList<int> columnWidthsTwips();

// What the window holds: the five box texts and, for table rows 0 … n, the
// texts of columns 1 … 6 (row 0 is the header row).
struct Texts {
    QStringList boxes;
    QList<QStringList> rows;
};

// The project file: the five boxes, then six texts per table row.
void writeProject(ProjectFileWriter& w, const Texts& t);
// Reads a whole file; the count must be a whole number from 0 to
// kMaxSegments (decimals rounded, halves to even). False with `error` set,
// `t` untouched, when the file is damaged or short; rows beyond the count
// are refused by openProject's end check.
bool readProject(ProjectFileReader& r, Texts& t, QString* error);
// The size of the largest valid project: a larger file is refused before
// it is read.
qint64 projectSizeLimit();

// The segment count a box text gives (rounded), or -1 when it gives none.
int segmentCount(const QString& text);

// The computation's input, every value checked and named by its row and
// column.
sjcs::Input readInput(const Texts& t, InputChecker& in);

// The velocity text of a row after Qi or Di changed: three decimals, or a
// null string when Qi or Di is no number or Di is 0.
QString velocityText(const QString& q, const QString& d);

void writeReport(ReportWriter& rep, const QString& projectName, const QDateTime& started,
                 const Texts& t, const sjcs::Result& res);

}  // namespace sjcswin
