#include "tunnels/core/tunnelrun.h"

#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "tunnels/core/dischargecurve.h"
#include "tunnels/core/flowreports.h"
#include "tunnels/core/freeflow.h"
#include "tunnels/core/semipressure.h"
#include "tunnels/core/shortinlet.h"
#include "tunnels/core/shortinletreport.h"
#include "tunnels/core/tunnelregime.h"

#include <cmath>
#include <optional>

using namespace tunnel;

namespace {

// What a calculation type runs: its solver, the verdict it requires and its
// report writer. Types not built yet have no entry. No regime stops the
// discharge curve (it runs its own loop) or the short pressurized entrance
// (computed once, leaving the curve table as it was).
struct TypeRun {
    TunnelSolveStatus (*solve)(const TunnelInput&, TunnelState&);
    std::optional<Regime> regime;   // none: no verdict stops the type
    void (*report)(ReportWriter&, const TunnelReportHead&, const TunnelGrids&, const TunnelInput&,
                   const TunnelState&);
};

const TypeRun* typeRun(CalcType calcType)
{
    static const TypeRun pressure{&SolvePressureFlow, Regime::Pressure, &writePressureFlowReport};
    static const TypeRun semi{&SolveSemiPressureFlow, Regime::SemiPressure, &writeSemiPressureReport};
    static const TypeRun free{&SolveFreeFlow, Regime::Free, &writeFreeFlowReport};
    // The discharge curve runs its own loop (computeTunnelRun); no regime
    // stops it.
    static const TypeRun curve{nullptr, std::nullopt, nullptr};
    static const TypeRun shortInlet{&SolveShortInlet, std::nullopt, &writeShortInletReport};
    switch (calcType) {
    case CalcType::Pressure:
        return &pressure;
    case CalcType::SemiPressure:
        return &semi;
    case CalcType::Free:
        return &free;
    case CalcType::ShortInlet:
        return &shortInlet;
    case CalcType::Curve:
        return &curve;
    default:
        return nullptr;
    }
}

}  // namespace

bool tunnelTypeAvailable(CalcType calcType) { return typeRun(calcType) != nullptr; }

bool checkTunnelInputs(const TunnelGrids& g, TunnelInput& in, QString& error)
{
    if (g.calcType == CalcType::ShortInlet)
        return checkShortInletInputs(g, in, error);
    return checkGeneralTunnelInputs(g, in, error);
}

namespace {

// The working variables a run starts from, and what it hands the next.
TunnelState stateFromCarry(const TunnelCarry& carry)
{
    TunnelState s;
    s.DownstreamDepth = carry.downstreamDepth;
    s.Verdict.useK2sFlag = carry.useK2sFlag;
    s.InletWidthB = carry.inletWidthB;
    s.SigmaS = carry.sigmaS;
    return s;
}

TunnelRunStop stopFor(TunnelRunStop::Reason reason)
{
    TunnelRunStop stop;
    stop.reason = reason;
    return stop;
}

// The passes of `in` on the working state `s`; the tables and the state
// after a completed run go into `out`. None when the run can be reported.
std::optional<TunnelRunStop> runPasses(const TunnelInput& in, TunnelState& s, TunnelRunResult& out)
{
    const TypeRun* run = typeRun(in.calcType);
    if (!run)
        return stopFor(TunnelRunStop::Reason::NotAvailable);
    const PassStart start = tunnelPassStart(in);
    TunnelRunStop stop = stopFor(TunnelRunStop::Reason::NoSolution);
    startTunnelPass(in, start, s);
    // The loss sums depend on the segments alone: an impossible one is
    // named before any solver runs.
    if (run->regime || in.calcType == CalcType::Curve) {
        const PressureCoefficients pc = pressureCoefficients(in);
        s.Pressure = pc;
        if (!possibleLosses(pc)) {
            stop.reason = TunnelRunStop::Reason::ImpossibleCoefficients;
            stop.coefficients = pc;
            return stop;
        }
    }
    if (run->regime) {
        // Each pass starts from the given values and from what the last pass left.
        for (int pass = 1; pass <= 2; ++pass) {
            startTunnelPass(in, start, s);
            stop.status = run->solve(in, s);
            if (stop.status != TunnelSolveStatus::Ok)
                return stop;
            stop.regime = JudgeFlowRegime(in, s).regime;
            if (!possibleResult(s)) {
                stop.reason = TunnelRunStop::Reason::ImpossibleCoefficients;
                stop.coefficients = s.Pressure;
                return stop;
            }
            if (stop.regime != *run->regime) {
                stop.reason = TunnelRunStop::Reason::Refused;
                return stop;
            }
            out.curveRow0 = dischargeCurveStartRow(in);
        }
        out.after = s;
        return std::nullopt;
    }
    if (in.calcType == CalcType::ShortInlet) {
        // The short pressurized entrance: one pass, no verdict to match.
        stop.status = run->solve(in, s);
        if (stop.status != TunnelSolveStatus::Ok)
            return stop;
        out.after = s;
        return std::nullopt;
    }
    // The discharge curve: two passes of its own loop.
    for (int pass = 1; pass <= 2; ++pass) {
        const DischargeCurveRun curve = computeDischargeCurve(in, start, s);
        out.curveRow0 = curve.row0;
        if (curve.status != TunnelSolveStatus::Ok) {
            stop.status = curve.status;
            stop.failedLevel = curve.failedLevel;
            return stop;
        }
        if (!possibleResult(s)) {
            stop.reason = TunnelRunStop::Reason::ImpossibleCoefficients;
            stop.coefficients = s.Pressure;
            return stop;
        }
        out.curveRows = curve.rows;
        out.curveSteps = dischargeCurveSteps(in);
    }
    // The chart leaves the largest discharge, as a whole number.
    s.TunnelDischarge = out.curveRows.isEmpty() ? 0.0 : std::round(out.curveRows.last().value(1).toDouble());
    out.after = s;
    return std::nullopt;
}

}  // namespace

PassStart tunnelPassStart(const TunnelInput& in)
{
    PassStart start;
    // The discharge curve sets the head and the discharge of each level.
    if (in.calcType != CalcType::Curve) {
        if (in.target == Target::GivenQ)
            start.discharge = in.row0;
        else
            start.upstreamLevel = in.row0;
    }
    if (in.downstream == Downstream::Level)
        start.downstreamDepth = in.downstreamLevel - in.outletFloor;
    return start;
}

void startTunnelPass(const TunnelInput& in, const PassStart& start, TunnelState& s)
{
    if (start.discharge)
        s.TunnelDischarge = *start.discharge;
    if (start.upstreamLevel) {
        if (in.calcType == CalcType::ShortInlet)
            s.UpstreamLevel = *start.upstreamLevel;
        else
            s.UpstreamHead = *start.upstreamLevel - in.inletFloor;
    }
    if (start.downstreamDepth)
        s.DownstreamDepth = *start.downstreamDepth;
}

TunnelRunResult computeTunnelRun(const TunnelRunInput& input)
{
    TunnelState s = stateFromCarry(input.carry);
    TunnelRunResult out;
    const std::optional<TunnelRunStop> stop = runPasses(input.in, s, out);
    // What the next run starts from, whatever the end.
    out.carry = {s.DownstreamDepth, s.Verdict.useK2sFlag, s.InletWidthB, s.SigmaS};
    if (!stop) {
        out.kind = TunnelRunResult::Kind::Done;
        return out;
    }
    switch (stop->reason) {
    case TunnelRunStop::Reason::NotAvailable:
        out.kind = TunnelRunResult::Kind::NotAvailable;
        break;
    case TunnelRunStop::Reason::Refused:
        out.kind = TunnelRunResult::Kind::Refused;
        break;
    default:
        out.kind = TunnelRunResult::Kind::NoSolution;
        break;
    }
    out.title = QStringLiteral("提示");
    out.message = tunnelRunStopMessage(input.in, *stop);
    return out;
}

void writeTunnelRunReport(ReportWriter& rep, const TunnelReportHead& head, const TunnelGrids& g,
                          const TunnelInput& in, const TunnelRunResult& result)
{
    if (result.kind != TunnelRunResult::Kind::Done)
        return;
    if (in.calcType == CalcType::Curve) {
        writeDischargeCurveReport(rep, head, g, result.after, result.curveRows);
        return;
    }
    const TypeRun* run = typeRun(in.calcType);
    if (run && run->report)
        run->report(rep, head, g, in, result.after);
}

TunnelRunResult runTunnelCalculation(TunnelCarry& carry, const TunnelGrids& g,
                                     const TunnelReportHead& head, QStringList* report)
{
    if (!tunnelTypeAvailable(g.calcType)) {
        TunnelRunInput input{TunnelInput(), carry};
        input.in.calcType = g.calcType;
        TunnelRunResult out = computeTunnelRun(input);
        carry = out.carry;
        return out;
    }
    TunnelInput in;
    QString error;
    if (!checkTunnelInputs(g, in, error)) {
        TunnelRunResult out;
        out.kind = TunnelRunResult::Kind::InputError;
        out.title = InputChecker::title();
        out.message = error;
        return out;
    }
    TunnelRunResult out = computeTunnelRun({in, carry});
    carry = out.carry;
    if (out.kind == TunnelRunResult::Kind::Done && report) {
        ReportWriter rep;
        writeTunnelRunReport(rep, head, g, in, out);
        *report = rep.lines();
    }
    return out;
}
