// What a tunnel run says when it stops before a report: the notice of a type
// not built yet, the regime that does not match the chosen type, the loss
// sums of no real tunnel, and why a solver found no answer. The run hands
// over how its passes ended; these only word it. QtCore only.
#pragma once

#include "tunnels/core/tunnelregime.h"

#include <QString>

// Why the passes of a run stopped short of a report.
struct TunnelRunStop {
    enum class Reason {
        NotAvailable,             // the calculation type is not built yet
        Refused,                  // the judged regime is not the chosen type
        ImpossibleCoefficients,   // the loss sums (or the discharge and head a
                                  // pass reached) are those of no tunnel
        NoSolution,               // the solver found no answer
    };
    Reason reason = Reason::NoSolution;
    tunnel::Regime regime = tunnel::Regime::Free;       // Refused: the verdict
    TunnelSolveStatus status = TunnelSolveStatus::Ok;   // NoSolution: the solver's reason
    int failedLevel = 0;                                // the discharge curve: the level it stopped at
    PressureCoefficients coefficients;                  // ImpossibleCoefficients: those named
};

// The message box text of a stop (the title is "提示").
QString tunnelRunStopMessage(const TunnelInput& in, const TunnelRunStop& stop);

// The warning of a steep long semi-pressurized tunnel: " '陡坡半有压流长洞,出现不稳定流态！",
// CR LF, "谢谢使用！".
QString unstableFlowText();

// The notice for a type that is not built yet.
QString tunnelNotAvailableText();

// The stop message of a regime that does not match: "经计算该隧洞为无压流，"
// (有压流, 半有压流), CR LF, "请重新选择参数后计算！".
QString regimeMismatchText(tunnel::Regime regime);
