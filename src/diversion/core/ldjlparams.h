// The river-closure window's fixed layout (captions, labels, defaults, grid
// headers and widths, the notice), its inputs as the window holds them
// (texts of the nine boxes and the curve grid), the ".qh" project file and
// the reading and checking of those texts into the computation's inputs.
// QtCore only: the window copies between its controls and Texts and calls
// what is here.
#pragma once

#include "diversion/core/ldjlcalc.h"
#include "platform/core/paramtable.h"

#include <QList>
#include <QString>
#include <QStringList>

class ProjectFileWriter;
class ProjectFileReader;

namespace ldjl {

QString caption();           // "单戗立堵截流水力计算": window and report type
QString folderName();        // "施工截流": the default project folder
QString projectExtension();  // ".qh"

// Plausible ranges of the boxes and the curve.
constexpr double kMaxFlow = 1e6;        // m3/s
constexpr double kMaxWidth = 1e4;       // m
constexpr double kMinLevel = -1000;     // m
constexpr double kMaxLevel = 10000;     // m
constexpr double kMaxProtection = 100;  // m
constexpr double kMaxSlope = 20;

// The nine boxes TxtCS(0..8).
constexpr int BoxCount = 9;
constexpr int BoxQ = 0, BoxB0 = 1, BoxZd = 2, BoxZb = 3, BoxT = 4, BoxZc = 5, BoxMo = 6,
              BoxX = 7, BoxNP = 8;
// The boxes declared once, in box order (keys Q, B0, Zd, Zb, t, Zc, mo, x,
// NP); labels and defaults are read from it.
const ParamTable& params();
QString boxLabel(int box);
QString boxDefault(int box);
QString exponentTip();  // the tooltip of TxtCS(7)

// The point count NP: the box text as a number rounded to a whole number
// (halves to the even neighbour: 10.5 gives 10), within MinNP..MaxNP
// (parseRoundedCount, platform/core/countbox.h).
constexpr int MinNP = 2, MaxNP = 1000;
bool parsePointCount(const QString& text, int& np);
QString pointCountRangeText();  // the "超出范围" message

// The curve grid MSFlexGrid1: a fixed title row, two columns.
QStringList curveTitles();
QList<int> curveWidthsTwips();
QString curveFrameTitle();  // "分流曲线【▽H～Qd】"
QString gapFrameTitle();    // "龙口参数"
QString noticeText();       // the notice panel's label

struct Texts {
    QString boxes[BoxCount];
    QList<QStringList> curve;  // rows 1..NP: {level, discharge}
};

// The window as it opens: default boxes and ten empty curve rows.
Texts defaultTexts();

// The project file holds the curve only: the NP text, then level and
// discharge of every point. The gap parameters are not saved.
void writeProject(ProjectFileWriter& w, const Texts& t);
// Reads NP and the curve into `np` and `curve` (the cell texts as saved); the boxes are not part of
// the file. NP must be a point count within its range and the file must
// hold all its points. On failure nothing is set and `error` says why.
bool readProject(ProjectFileReader& r, int& np, QList<QStringList>& curve, QString* error);


// Reads and checks the inputs: every box a number within its plausible
// range (x within 0.5..1.5, though no formula uses it), Zc above Zb + t,
// the tailwater above the bed, NP points within range, every curve cell a
// number within range and the discharges rising strictly. False with a
// message naming the box or the point.
bool readInput(const Texts& t, Input& in, QString& error);

// Why the table holds no width (empty when it holds one): the curve's
// level at the first width does not rise above the protected bed.
QString emptyTableReason(const Input& in, const Result& res);

}  // namespace ldjl
