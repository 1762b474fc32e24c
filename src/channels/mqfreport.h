// The report lines of the open-channel calculator: the header, the known
// data and the results of a uniform-flow target, and the known data and the
// characteristic depths of a profile computation (the profile table itself
// comes from channels/profile.h). QtCore only: the window saves and shows
// what is built here.
#pragma once

#include "channels/mqfinput.h"
#include "channels/uniform.h"

#include <QDateTime>
#include <QString>

class ReportWriter;

struct MqfReportHead {
    QString projectName;
    QString caption;       // the window's caption, the report's type
    QDateTime when;        // start of the computation
    QString sectionName;   // the section list's text
};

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
