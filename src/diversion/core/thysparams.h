// The flood-routing window's fixed layout (captions, titles, defaults,
// widths), its inputs as the window holds them (texts of the four boxes and
// the two grids), the ".tqh" project file and the reading and checking of
// those texts into the routing's inputs. QtCore only: the window copies
// between its controls and ThysTexts and calls what is here.
#pragma once

#include "diversion/core/thyscalc.h"
#include "platform/core/paramtable.h"

#include <QList>
#include <QString>
#include <QStringList>

class ProjectFileWriter;
class ProjectFileReader;

namespace thys {

QString caption();          // "水库调洪演算": window, report type, folder
QString projectExtension(); // ".tqh"

// Plausible ranges.
constexpr double kMinLevel = -1000;   // m
constexpr double kMaxLevel = 10000;   // m
constexpr double kMaxPeriod = 8760;   // h: a year
constexpr double kMaxFlow = 1e6;      // m3/s: outflows and inflows
constexpr double kMaxStorage = 1e8;   // 10 000 m3

// The four parameter boxes TxtCS(0..3): start level, period length,
// number of periods NT, number of curve points NP.
constexpr int BoxCount = 4;
constexpr int BoxZ0 = 0, BoxPeriod = 1, BoxNT = 2, BoxNP = 3;
// The boxes declared once, in box order (keys Z0, period, NT, NP); labels
// and defaults are read from it.
const ParamTable& params();
QString boxLabel(int box);
QString boxDefault(int box);
// Object name of the label of each box: LblCS(0), LblCS(1), LblCS(2), LblCS(5).
QString boxLabelName(int box);

// Ranges a count box accepts.
constexpr int MinNT = 0, MaxNT = 1000;
constexpr int MinNP = 2, MaxNP = 1000;

// The curve grid MSFlexGrid1 (4 columns, fixed title row and column) and
// the hydrograph grid MSFlexGrid2 (2 columns).
QStringList curveTitles();
QList<int> curveWidthsTwips();
QStringList hydroTitles();
QList<int> hydroWidthsTwips();
QString curveFrameTitle();  // "泄流曲线与库容曲线"
QString hydroFrameTitle();  // "设计洪水过程线"
QString inputTabTitle();    // "基本参数"
QString reportTabTitle();   // "计算说明书"

// The time that labels hydrograph row r (1-based): (r - 1) times the period
// length in the general number form ("0", "1.5", "3"). A null string when
// the period text is not a number.
QString periodTime(int row, const QString& periodText);

// Everything the window holds, as texts: box texts and the cell texts of
// grid rows 1.. (curve rows: point number, level, outflow, storage;
// hydrograph rows: time, inflow).
struct Texts {
    QString boxes[BoxCount];
    QList<QStringList> curve;
    QList<QStringList> hydro;
};

// The window as it loads: default boxes, point numbers and period times.
Texts defaultTexts();

// The count in box BoxNT or BoxNP of `t`: a whole number within the box's
// declared range; false when it is not (n is then left alone).
bool count(const Texts& t, int box, int& n);

// The project file: the four box texts, then the curve table column by
// column, then the hydrograph column by column.
void writeProject(ProjectFileWriter& w, const Texts& t);
// Reads a whole project; NT and NP must be counts within their ranges and
// the file must hold every cell they call for. On failure `t` is left as it
// was and `error` says why.
bool readProject(ProjectFileReader& r, Texts& t, QString* error);


// Reads and checks the routing's inputs: every box and cell a number within
// its plausible range (inflows, outflows and storages not negative), the
// start level inside the curve table, every printed time the start of its
// period,
// a positive period length, NP >= 2 points with levels rising strictly,
// outflow and storage not falling, and V/dt + Q/2 rising strictly. False
// with a message naming the value or the point.
bool readInput(const Texts& t, ThysInput& in, QString& error);

}  // namespace thys
