// The window helpers of the arc-weir and oblique-weir calculators, free of
// widgets: the fixed layout (captions, box labels and defaults, the tip
// tables), reading and checking the five boxes, the ".hxy"/".xjy" project
// file and the report lines. The two windows are one class in two
// configurations; everything here takes the kind. QtCore only.
#pragma once

#include "platform/core/paramtable.h"

#include "weirs/core/planweir.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ProjectFileWriter;
class ProjectFileReader;
class ReportWriter;
class InputChecker;

namespace planweir {

// Window caption, the report's type and the default folder's name
// ("弧形堰" / "斜交堰").
QString caption(PlanWeirKind kind);
// Qt objectName of the window ("FrmHXY" / "FrmXJY").
QString windowName(PlanWeirKind kind);
// Project-file extension with its dot (".hxy" / ".xjy").
QString projectExtension(PlanWeirKind kind);

// Captions of the target options Opt(0), Opt(1).
QString targetCaption(int target);

// The boxes TxtCS(0..4) with their labels Lblhxy(0..4), by control index.
constexpr int BoxCount = 5;
constexpr int CoefBox = 0;   // η or kb (the row with the tip button)
constexpr int MBox = 1;      // m
constexpr int LengthBox = 2; // b
constexpr int KnownBox = 3;  // H or Q, as the target says
constexpr int HeightBox = 4; // P
// Control indices from the top row down.
const int* screenOrder();  // BoxCount entries
QString boxLabel(PlanWeirKind kind, int index, int target);
QString boxDefault(PlanWeirKind kind, int index, int target);
// The key of each box's parameter in planWeirParams(): "coef", "m", "b",
// "known", "P".
QString boxKey(int index);

// The coefficient table shown as the tip of Cmd2: ten (arc) or six
// (oblique) lines joined by CR LF, in a monospaced CJK font.
QString tipText(PlanWeirKind kind);

}  // namespace planweir

// What the window holds: the selected option and the texts of TxtCS(0..4).
struct PlanWeirBoxes {
    int target = 0;
    QStringList texts;  // by control index
    QString text(int index) const { return texts.value(index); }
};

// The parameters of a weir and target, declared once: each box's key, its
// label, default and the range the physics allows (H up to 100 m or Q up
// to 1e5 m3/s, no negative height, m within 0.1 to 1, η within [0, 1], the
// oblique weir's kb within (0, 1]).
const ParamTable& planWeirParams(PlanWeirKind kind, int target);

// The boxes as the window opens them (target 0, the defaults).
PlanWeirBoxes planWeirDefaults(PlanWeirKind kind);

// Reads and checks every box the computation uses, top row first, through
// `c`: the first bad value is kept there with a message naming its box.
// Returns c.ok(); `in` is set only then.
bool readPlanWeirBoxes(PlanWeirKind kind, const PlanWeirBoxes& boxes, InputChecker& c,
                       PlanWeirInput& in);

// The message for a computation that gave no result (empty for Ok).
QString planWeirStatusText(const PlanWeirInput& in, const PlanWeirResult& r);

// Project file: the option index, then the texts of TxtCS(0..4) as typed.
void writePlanWeirProject(ProjectFileWriter& w, PlanWeirKind kind, const PlanWeirBoxes& boxes);
// Reads a whole project; an option other than 0 or 1 or a file that ends
// early is refused with a message, and `boxes` is then left as it was.
bool readPlanWeirProject(ProjectFileReader& r, PlanWeirBoxes& boxes, QString* error);

// The whole report of a successful computation.
void writePlanWeirReport(ReportWriter& rep, PlanWeirKind kind, const QString& projectName,
                         const QDateTime& when, const PlanWeirBoxes& boxes,
                         const PlanWeirResult& r);
