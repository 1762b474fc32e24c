// The window helpers of the ski-jump calculator, free of widgets: the eight
// boxes (labels, defaults), the scour-coefficient tip, reading and checking
// the boxes, the ".tlx" project file and the report lines. QtCore only.
#pragma once

#include "dissipators/core/skijump.h"
#include "platform/core/paramtable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ProjectFileWriter;
class ProjectFileReader;
class ReportWriter;
class InputChecker;

namespace skijump {

QString caption();           // "挑流式消能水力计算"
QString folderName();        // "泄水建筑物消能工", shared with the stilling basin
QString projectExtension();  // ".tlx"
QString defaultProjectName();  // "工程2"

constexpr int BoxCount = 8;
constexpr int QBox = 0, UpstreamBox = 1, DownstreamBox = 2, BedBox = 3, LipBox = 4,
              LipAngleBox = 5, ExitAngleBox = 6, ScourBox = 7;
// The eight boxes, declared once (label, default, range), keyed "q", "up",
// "down", "bed", "lip", "theta", "thetaS", "K" in box order.
const ParamTable& skiJumpParams();
QString boxLabel(int index);    // LblCS(index)
QString boxDefault(int index);  // TxtCS(index)
// The values box `index` may take.
ParamRange boxRange(int index);
// The tip of the scour-coefficient box (box 7): four lines joined by CR LF.
QString scourTipText();

}  // namespace skijump

// Reads and checks the eight boxes (box 5, the lip angle, is echoed only
// but checked like the others) and that the tailwater lies above the bed,
// through `c`, which keeps the first failure with a message naming the
// box. Returns c.ok(); `in` is set only then.
bool readSkiJumpBoxes(const QStringList& texts, InputChecker& c, SkiJumpInput& in);

// The message for a computation that gave no result (empty for Ok).
QString skiJumpStatusText(const SkiJumpResult& r);

namespace skijump {
// The report's scour line when the computed depth is below zero.
QString noScourText();
}

// Project file: the eight box texts as typed.
void writeSkiJumpProject(ProjectFileWriter& w, const QStringList& texts);
bool readSkiJumpProject(ProjectFileReader& r, QStringList& texts, QString* error);

void writeSkiJumpReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                        const QStringList& texts, const SkiJumpResult& r);
