// The reports of semi-pressurized flow (type 1) and free-surface flow
// (type 2) on the tunnel report frame, and the entrance-condition rows that
// the semi-pressurized and the discharge-curve reports list with the known
// parameters. QtCore only.
#pragma once

#include "tunnels/core/tunnelreport.h"

// The conditions rows of MSFlexGrid4 as (label, value): rows 0 to 3 with
// "计算法", rows 0 to 4 otherwise (the rounding belongs to the chart).
QList<QPair<QString, QString>> tunnelConditionRows(const TunnelGrids& g);

void writeSemiPressureReport(ReportWriter& rep, const TunnelReportHead& head,
                             const TunnelGrids& g, const TunnelInput& in, const TunnelState& s);
void writeFreeFlowReport(ReportWriter& rep, const TunnelReportHead& head, const TunnelGrids& g,
                         const TunnelInput& in, const TunnelState& s);
