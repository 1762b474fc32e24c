// The calculation report of the diversion-system transient: head, the main
// parameters and every pipe's column of the pipe table (values at display
// column 36), the curve sections of surge chambers and valves, then the
// result table as rows of text. Where the march stopped early, or an end
// iteration or bisection reached its pass limit, the report says so.
//
// QtCore only.
#pragma once

#include "waterhammer/core/divhammer.h"
#include "waterhammer/core/sjfproject.h"

#include <QDateTime>
#include <QString>

class ReportWriter;

namespace sjf {

struct DivReportHead {
    QString projectName;
    QString caption;
    QDateTime started;
};

// The message for a march that stopped at a level: pipe, time and cause.
QString divStopText(const DivResult& r, float dt);

void writeDivReport(ReportWriter& rep, const DivReportHead& head, const SjfProject& project,
                    const DivInput& in, const DivSetup& s, const DivResult& r,
                    const QList<QStringList>& table);

} // namespace sjf
