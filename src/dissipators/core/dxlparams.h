// The window helpers of the stilling-basin calculator, free of widgets: the
// eleven parameter boxes (labels, defaults, which structure and outflow case
// use them), reading and checking the boxes, the ".dlx" project file and
// the report. QtCore only.
#pragma once

#include "dissipators/core/dxljump.h"
#include "platform/core/paramtable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class InputChecker;
class ProjectFileReader;
class ProjectFileWriter;
class ReportWriter;

namespace dxl {

QString caption();           // "底流式消能工水力计算"
QString projectExtension();  // ".dlx"

constexpr int BoxCount = 11;
constexpr int E0Box = 0, QBox = 1, HtBox = 2, BBox = 3, BkBox = 4, PhiBox = 5, PhiOutBox = 6,
              Phi1Box = 7, MBox = 8, EBox = 9, EpsBox = 10;
constexpr int TypeCount = 3;  // Opt1: deepened basin, end sill, combined basin
constexpr int CaseCount = 2;  // Opt2: general outflow, gate outflow on a flat floor

// The eleven boxes, declared once (label, default, range), keyed "E0", "Q",
// "ht", "B", "Bk", "phi", "phiOut", "phi1", "m", "e", "eps" in box order.
const ParamTable& basinParams();
QString boxLabel(int index);    // LblCS(index)
QString boxDefault(int index);  // TxtCS(index)
QString typeName(int type);     // "挖深式(消能池)", "消能坎", "综合式消能池"
QString caseName(int gateCase); // "一般泄流情况", "平底闸孔出流情况"
QString contractionTip();       // the tip of box 10

// The values box `index` may take.
ParamRange boxRange(int index);

// Whether box `index` is shown (and read) for the structure and the case.
bool boxUsed(int index, BasinType type, bool gate);

}  // namespace dxl

// Reads and checks the boxes the structure and the case use; the others
// are not looked at. Returns c.ok(); `in` is set only then.
bool readBasinBoxes(const QStringList& texts, BasinType type, bool gate, InputChecker& c, BasinInput& in);

struct BasinProject {
    int type = 0;
    int gateCase = 0;
    QStringList texts;  // the eleven box texts as typed
};

void writeBasinProject(ProjectFileWriter& w, const BasinProject& p);
bool readBasinProject(ProjectFileReader& r, BasinProject& p, QString* error);

// What the user is told when a design stopped or a loop ran out (empty when
// the design is sound).
QString basinTroubleText(const BasinResult& r);

void writeBasinReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                      const BasinProject& p, const BasinResult& r);
