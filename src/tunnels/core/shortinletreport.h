// The report of calculation type 3 (free-surface tunnel behind a short
// pressurized entrance): the shared frame with the type's fixed name and
// its 17 parameter rows, mu, the upstream level or the discharge, the table
// of aerated depths behind the gate with the reason it ends where it does,
// the note on the contracted section's distance, and the pressure-slope line
// of the entrance segments. QtCore only.
#pragma once

#include "tunnels/core/tunnelreport.h"

// The fixed text of the "计算类型：" line.
QString shortInletTypeText();

// Writes the report of the state the run of `in` left.
void writeShortInletReport(ReportWriter& rep, const TunnelReportHead& head, const TunnelGrids& g,
                           const TunnelInput& in, const TunnelState& s);
