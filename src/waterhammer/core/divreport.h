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
#include <functional>

class DivResultCells;
class ReportWriter;

namespace sjf {


struct DivReportHead {
    QString projectName;
    QString caption;
    QDateTime started;
};

// The message for a march that stopped at a level: pipe, time and cause.
QString divStopText(const DivResult& r, float dt);

// The report of a run: its input, then the rows of `table` (the data rows
// written as bytes, as they are formatted). `progress`, when given, is told
// the data rows written so far and their number; once it returns false the
// report stops there (the run was cancelled) and writeDivReport returns
// false.
bool writeDivReport(ReportWriter& rep, const DivReportHead& head, const SjfProject& project,
                    const DivInput& in, const DivSetup& s, const DivResult& r, const DivResultCells& table,
                    const std::function<bool(qint64 done, qint64 total)>& progress = {});

} // namespace sjf
