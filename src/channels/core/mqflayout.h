// The fixed tables of the open-channel calculator window: its two modes, the
// section list, the row positions, the uniform-flow targets, and the
// control-end and inlet-condition lists of the profile mode. The labels and
// defaults of the rows come from the parameter table built on these
// (channels/core/mqfparams.h). No widgets: the window, the project file and the
// report read the row positions from here.
#pragma once

#include <QString>
#include <QStringList>

namespace mqf {

// ChannelMode values.
constexpr int UniformMode = 0;
constexpr int ProfileMode = 1;

// Caption of the window, title of the report's type line and name of the
// default project folder ("明渠均匀流" / "明渠非均匀流").
QString modeCaption(int mode);
// Rows of the parameter grid by what they hold.
namespace row {
// Both modes: the section list.
constexpr int SectionList = 0;
// The rows below the section list hold the values a project file keeps.
constexpr int FirstValue = 1;
// Uniform mode. Rows 1..4 hold what the target leaves known (their labels
// follow the target); row 3 is the roughness n of the depth and discharge
// targets, collapsed for the compound section with berms (it has its own);
// row 4 the kinetic-energy coefficient α.
constexpr int FirstKnown = 1;
constexpr int UniformRoughness = 3;
constexpr int UniformEnergyCoefficient = 4;
// From row 5 the section's dimensions; for the trapezoid targets 4..6 row 5
// holds the target's own value (depth, width-depth ratio β, velocity) and
// row 6 the side slope m.
constexpr int UniformSection = 5;
constexpr int TargetValue = 5;
constexpr int TargetSideSlope = 6;
// Profile mode.
constexpr int ControlEnd = 1;
constexpr int Inlet = 2;
constexpr int ProfileDischarge = 3;
constexpr int StartDepth = 4;
constexpr int ReachLength = 5;
constexpr int BedSlope = 6;
constexpr int ProfileRoughness = 7;
constexpr int EnergyCoefficient = 8;
constexpr int ProfileSection = 9;
}  // namespace row

// The uniform-flow target whose row 5 is the width-depth ratio β (the ratio
// panel helps with it).
constexpr int WidthRatioTarget = 5;

// Project-file extension with its dot: ".mqj" / ".mqf".
QString projectExtension(int mode);

// Items of the section list Cbo1 in the given mode (seven uniform, six in
// the profile mode). The shape code is list index + 1.
QStringList sectionItems(int mode);

// First row of the section dimensions: 5 (uniform) or 9 (profile).
int firstSectionRow(int mode);

// Uniform-flow targets (Opt1(0..6)).
constexpr int TargetCount = 7;
QString targetCaption(int target);
// Targets 4..6 concern trapezoids only: the section row is hidden.
bool targetHidesSectionRow(int target);
// Whether the section at `listIndex` may be computed for `target` in the
// uniform mode: the two compound sections only for targets 0 and 1.
bool sectionAllowed(int target, int listIndex);
// The refusal shown for a compound section under another target.
QString sectionRefusalText();
QString sectionRefusalTitle();

// Control-end list Cbo2 (profile mode) and the control-end code of each item.
QStringList controlEndItems();
int controlEndCode(int index);
// Inlet-condition list Cbo3.
QStringList inletItems();
// The coefficient table shown as the tip of the inlet list.
QString inletTipText();

// Profile methods Opt(0), Opt(1).
QString methodCaption(int method);

}  // namespace mqf
