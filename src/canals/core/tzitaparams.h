// The T-branch window's fixed texts: caption, boxes with labels and
// defaults, the two flow cases, and the reading and report of a computation.
// QtCore only.
#pragma once

#include "canals/core/tzitacalc.h"
#include "platform/core/gridreader.h"
#include "platform/core/paramtable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ReportWriter;

namespace tzita {

QString caption();           // "T(卜)形岔管局部水头损失计算"
QString folderName();        // "水头损失计算"
QString projectExtension();  // ".tst"

constexpr int Dividing = 0;   // Opt(0)
constexpr int Combining = 1;  // Opt(1)
QStringList caseCaptions();   // "分流的局部水头损失计算", "合流的局部水头损失计算"
QString caseFrameCaption();   // "计算目标"
QString paramFrameCaption();  // "基本参数"
QString pictureFrameCaption();// "计算示意图"

constexpr int BoxCount = 6;
enum Box { BoxD = 0, BoxD2, BoxTheta, BoxR, BoxQ, BoxQ2 };

// Plausible ranges of the boxes and of the results.
constexpr double kMaxDiameter = 50;    // m
constexpr double kMinAngle = 10;       // °
constexpr double kMaxAngle = 90;       // °
constexpr double kMaxFlow = 1e5;       // m3/s
constexpr double kMaxVelocity = 50;    // m/s in the main pipe
constexpr double kMaxCoefficient = 100;  // |ζ|: beyond it the formulas are far outside their data

// The six boxes' declarations (keys D, D2, theta, r, Q, Q2 in box order)
// for a flow case; labels() and defaults() are read from them.
const ParamTable& params(int caseIndex);
// Labels LblCS(0..5); box 4 is labelled by the flow case.
QStringList labels(int caseIndex);
QStringList defaults();

// Empty when the result is one a real junction can have; otherwise the
// message naming the quantity that came out impossible.
QString impossibleResult(const TBranchResult& r);

}  // namespace tzita

// Reads and checks the six boxes (their labels and texts): diameters and
// flows positive and within real works, an angle of 10° to 90°, r at most
// D2 and Q2 at most the main flow.
// The first bad value is recorded in `in`; `out` is set only when all are good.
void readTBranchBoxes(int caseIndex, const GridColumns& boxes, InputChecker& in, TBranchInput& out);

void writeTBranchReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                        int caseIndex, const GridColumns& boxes, const TBranchResult& res);
