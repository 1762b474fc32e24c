// One profile computation of the open-channel calculator without its window:
// the characteristic depths and the profile from the checked inputs, the report up to
// "三、图形结果", the sections of the hidden result table and the chart's
// data. The window saves and shows what comes back. QtCore only.
#pragma once

#include "channels/core/mqfchartdata.h"
#include "channels/core/mqfinput.h"
#include "channels/core/mqfreport.h"
#include "platform/core/report.h"

#include <QString>
#include <vector>

struct ProfileRun {
    enum class Outcome {
        Ok,       // the profile closed: report, rows and chart are complete
        Failed,   // the march stopped part-way; the report says where and why
        Stopped,  // nothing to report: a characteristic depth could not be
                  // found, or the control end does not fit the profile
    };
    Outcome outcome = Outcome::Stopped;
    QString message;  // Failed and Stopped: the text for the "错误" box
    ReportWriter report;
    std::vector<ProfileRow> rows;  // row 0 the control section
    ProfileChartData chart;
};

// `method` 0 step method, 1 hydraulic-exponent method; `controlEndIndex`,
// `controlEndText` and `inletText` are the choices of the two lists in force.
ProfileRun computeProfileRun(const MqfReportHead& head, int method, int controlEndIndex,
                             const QString& controlEndText, const QString& inletText,
                             const MqfGrid& grid, const ProfileInput& in);

// The text of the rich-text document and of the window: the report as the
// window shows it, then six lines of 58 blanks that make room for the chart.
QString profileDocumentText(const ReportWriter& report);
