// The calculation of "开始计算" without the window: check the inputs, run
// the chosen type twice (the second pass from what the first left), stop
// when the judged regime is not the chosen one, and build the report once
// after the last pass succeeded. The window saves the project before and
// writes, shows and announces afterwards. QtCore only.
#pragma once

#include "tunnels/tunnelinput.h"
#include "tunnels/tunnelreport.h"

#include <QString>
#include <QStringList>

struct TunnelRunOutcome {
    enum Kind {
        Done,          // report built; the run ends with the completion message
        InputError,    // a value cannot be computed with; message names it
        Refused,       // the judged regime is not the chosen type
        NoSolution,    // the solver found no answer; message says why
        NotAvailable,  // this calculation type is not built yet
    };
    Kind kind = NotAvailable;
    QString title;          // message box title
    QString message;        // message box text (CR LF between lines)
    QStringList report;     // the report's lines (Done)
    // Row 0 of the curve table MSFlexGrid7 as the last completed pass set
    // it (empty when no pass completed): inlet floor level, "0.000",
    // " 无压流".
    QStringList curveRow0;
};

// Whether the run computes calculation type `calcType` yet.
bool tunnelTypeAvailable(int calcType);

// The stop message of a regime that does not match: "经计算该隧洞为无压流，"
// (有压流, 半有压流), CR LF, "请重新选择参数后计算！".
QString regimeMismatchText(int regime);

// Runs the calculation of `g` on the window's state `s`.
TunnelRunOutcome runTunnelCalculation(TunnelState& s, const TunnelGrids& g,
                                      const TunnelReportHead& head);
