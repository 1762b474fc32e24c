// The discharge curve of a tunnel (calculation type 4): levels one metre
// apart from one metre above the inlet floor up to the highest level, each
// solved by the regime judged for it with the previous level's discharge,
// and its report, QtCore only (the chart of level against discharge is drawn
// by tunnels/dischargechart.h).
#pragma once

#include "tunnels/core/tunnelregime.h"
#include "tunnels/core/tunnelreport.h"

#include <QList>
#include <QStringList>

// The regime text of the curve table: " 无压流", " 有压流", "半有压流".
QString curveRegimeText(tunnel::Regime regime);

// N = Int(highest level) - Int(inlet floor level).
int dischargeCurveSteps(const TunnelInput& in);

// Row 0 of the curve table: the starting point at the inlet floor with
// discharge 0, " 无压流" (a completed pass of every type leaves it there).
QStringList dischargeCurveStartRow(const TunnelInput& in);

// One pass of the curve of `in` on the working state s, each level solved
// from the known downstream depth of `start`: the rows of
// MSFlexGrid7, row 0 the starting point at the inlet floor with discharge 0,
// then rows 1..N (level, Q with three decimals, regime); the first level is
// judged with the starting point's discharge. On a failure at a
// level, `failedLevel` is that level's row and the status says why.
struct DischargeCurveRun {
    TunnelSolveStatus status = TunnelSolveStatus::Ok;
    int failedLevel = 0;
    QStringList row0;          // the starting point
    QList<QStringList> rows;   // rows 0..N; none when N < 0
};
DischargeCurveRun computeDischargeCurve(const TunnelInput& in, const PassStart& start, TunnelState& s);

// The report: the frame with the conditions rows, k2m, the curve table and
// "三、图形结果".
void writeDischargeCurveReport(ReportWriter& rep, const TunnelReportHead& head,
                               const TunnelGrids& g, const TunnelState& s,
                               const QList<QStringList>& rows);
// The text of the rich-text report: the report as the window shows it and
// thirteen lines of blanks before the chart.
QString dischargeCurveDocumentText(const ReportWriter& rep);

// Full scales: the smallest listed value not below the largest discharge
// (20 ... 15000) and the number of levels (10 ... 500); beyond the lists the
// next 1, 2 or 5 x 10^k.
int dischargeFullScale(double qmax);
int headFullScale(int steps);
