// The text report of a tunnel computation: the frame every calculation type
// shares (header, reference, target, known parameters, the curve and
// segment tables) and the pressurized-flow results with the pressure-slope
// line. QtCore only: the caller saves and shows what is built here.
//
// Number forms: three decimals grouped (most values, the downstream level
// among them), three decimals ungrouped (upstream level, discharge and the
// two level columns of the pressure-slope line), five decimals (critical
// slope). Placed items follow the column rule of ColumnLine: a line already
// past the column moves the item to that column of a new line.
#pragma once

#include "tunnels/core/tunnelinput.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ReportWriter;

struct TunnelReportHead {
    QString projectName;
    QDateTime when;    // start of the run, from the window's clock
};

// The reference line of the tunnel reports.
QString tunnelReferenceLine();

// Frame steps up to "二、计算结果": `extraRows` (label, value pairs) follow
// the known parameters, before the empty line; `target` chooses the
// "计算目标：" text; `calcTypeText`, when given, replaces the window's caption
// on the "计算类型：" line.
void writeTunnelReportFrame(ReportWriter& rep, const TunnelReportHead& head,
                            const TunnelGrids& g, tunnel::Target target,
                            const QList<QPair<QString, QString>>& extraRows = {},
                            const QString& calcTypeText = QString());

// The pressurized-flow report: the frame and the results of the state the
// run of `in` left.
void writePressureFlowReport(ReportWriter& rep, const TunnelReportHead& head,
                             const TunnelGrids& g, const TunnelInput& in, const TunnelState& s);

// The pressure-slope rows from the inlet to the outlet for discharge q:
// total head and piezometric head after each segment, starting from the
// total head `startHead` above the outlet floor (the still upstream level).
// Used by the pressurized and the short-entrance reports.
void writePressureSlopeRows(ReportWriter& rep, const TunnelGrids& g, const TunnelInput& in,
                            double q, float startHead);
// The title line of the pressure-slope rows.
QString pressureSlopeTitle();
