// The calculation of "开始计算" without the window: run the chosen type
// twice (the second pass from what the first left), stop when the judged
// regime is not the chosen one, and build the report once after the last
// pass succeeded. The window hands these steps to the kit's run chain,
// which saves the project before and writes, shows and announces after.
// QtCore only.
#pragma once

#include "tunnels/core/tunnelinput.h"
#include "tunnels/core/tunnelmessages.h"
#include "tunnels/core/tunnelreport.h"

#include <QString>
#include <QStringList>

struct TunnelRunResult {
    enum class Kind {
        Done,          // the report can be written
        InputError,    // a value cannot be computed with; message names it
        Refused,       // the judged regime is not the chosen type
        NoSolution,    // the solver found no answer; message says why
        NotAvailable,  // this calculation type is not built yet
    };
    Kind kind = Kind::NotAvailable;
    QString title;          // message box title
    QString message;        // message box text (CR LF between lines)
    // Row 0 of the curve table MSFlexGrid7 as the last completed pass set
    // it (empty when no pass completed): inlet floor level, "0.000",
    // " 无压流".
    QStringList curveRow0;
    // The working state after the last pass, for the report (Done only).
    TunnelState after;
    // What this run hands the next, whatever its end.
    TunnelCarry carry;
    // Type 4: the curve table MSFlexGrid7 of the last pass (row 0 the
    // starting point) and the number of levels N.
    QList<QStringList> curveRows;
    int curveSteps = 0;
};

// Whether the run computes calculation type `calcType` yet.
bool tunnelTypeAvailable(tunnel::CalcType calcType);

// What every pass of the run of `in` starts from (PassStart, tunnelstate.h),
// and a pass started from it: the given discharge, or the given level (as a
// head above the inlet floor; the short entrance keeps the level itself),
// and the known downstream depth. Each solver works from the state it is
// handed.
PassStart tunnelPassStart(const TunnelInput& in);
void startTunnelPass(const TunnelInput& in, const PassStart& start, TunnelState& s);

// Checks the grids of the chosen calculation type into `in`: the type-3
// layout by checkShortInletInputs(), every other by
// checkGeneralTunnelInputs(). False with the first failure in `error`.
bool checkTunnelInputs(const TunnelGrids& g, TunnelInput& in, QString& error);

// What a run is computed from: the checked input and what the previous run
// handed on (TunnelCarry, tunnelstate.h). The window keeps the `carry` of
// each result and hands it to the next run; a fresh window hands a default
// TunnelCarry.
struct TunnelRunInput {
    TunnelInput in;
    TunnelCarry carry;
};

// The two passes of `input.in` from `input.carry`.
TunnelRunResult computeTunnelRun(const TunnelRunInput& input);

// The report of a Done result of the run of `in`.
void writeTunnelRunReport(ReportWriter& rep, const TunnelReportHead& head, const TunnelGrids& g,
                          const TunnelInput& in, const TunnelRunResult& result);

// Everything together, for tests and benchmarks: check, compute from
// `carry` (which then takes the run's carry) and, when done, the report's
// lines in `report`.
TunnelRunResult runTunnelCalculation(TunnelCarry& carry, const TunnelGrids& g,
                                     const TunnelReportHead& head, QStringList* report);
