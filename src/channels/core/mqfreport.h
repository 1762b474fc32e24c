// The wording of the open-channel calculator: the report lines and the
// messages of a uniform-flow target and of a profile computation, made from
// the numbers and statuses the solvers (channels/core/section.h, uniform.h,
// profile.h) return. QtCore only: the window saves and shows what is built
// here.
#pragma once

#include "channels/core/mqfinput.h"
#include "channels/core/profile.h"
#include "channels/core/section.h"
#include "channels/core/uniform.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ReportWriter;

struct MqfReportHead {
    QString projectName;
    QString caption;       // the window's caption, the report's type
    QDateTime when;        // start of the computation
    QString sectionName;   // the section list's text
};

// Past a bed slope of 1:10 (either sign), the line that says how the
// formulas take the slope: as the sine of the bed's angle, with lengths
// along the bed and depths normal to it; empty for a gentler bed. The
// uniform report writes it where the slope is stated (after the known data,
// or after the computed slope), the profile report after its known data.
// `profile`: the profile's step, whose energy leaves cos θ out.
QString steepBedNote(float i, bool profile);

// The 35 dashes that frame the solutions of the permitted-velocity target.
QString velocityDashes();

// Uniform flow. Writes the whole report: header, target, reference, known
// data, "二、计算结果" and the result lines of `res`. When the computation
// failed (res.ok false), what was computed is written and then the line
// saying why it stopped.
void writeUniformReport(ReportWriter& rep, const MqfReportHead& head, const MqfGrid& grid,
                        int listIndex, const UniformInput& in, const UniformResult& res);

// Profile: header, the two references, the method line, the known data and
// "二、计算结果". `controlEnd` and `inlet` are the texts of the two lists.
void writeProfileReportHead(ReportWriter& rep, const MqfReportHead& head, int method,
                            const QString& controlEnd, const QString& inlet, const MqfGrid& grid,
                            const ProfileInput& in);

// A sentence naming why a depth search gave no depth (empty for Ok).
QString depthStatusText(DepthStatus status);

// The message-box text of a uniform target that stopped (res.ok false).
QString uniformMessage(const UniformResult& res);

// The line naming a profile type ("水面曲线为aⅠ型壅水曲线" …).
QString profileTypeText(ProfileType type);

// The message naming why a profile was refused (empty for None).
QString profileRefusalText(ProfileRefusal why);

// The lines a profile routine adds to the report, in order: the type line,
// the table and the closing line, or what was computed and then the line
// saying where and why the profile stopped. A refused control end adds
// none; a refused input adds the line naming it.
QStringList profileLines(const ProfileResult& res);

// The text for the "错误" box of a profile that was refused or stopped
// (empty when it closed).
QString profileMessage(const ProfileResult& res);

// The line that closes a profile: "经插值计算，流程为 500 m时的水面线高度为1.235".
// `interpolated` false gives the exponent method's depth closing "经计算，…".
QString ProfileClosingLine(float lengthL, float level, bool interpolated = true);
