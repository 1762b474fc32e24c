#include "tunnels/core/tunnelrun.h"

#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "tunnels/core/dischargecurve.h"
#include "tunnels/core/flowreports.h"
#include "tunnels/core/freeflow.h"
#include "tunnels/core/pressureflow.h"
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

QString solveFailureText(TunnelSolveStatus st)
{
    switch (st) {
    case TunnelSolveStatus::NoHeadForQ:
        return QStringLiteral("在上游水头0～50倍洞高的范围内找不到与该泄流量相应的上游水位，"
                              "请检查泄流量与隧洞参数！");
    case TunnelSolveStatus::NoSemiHeadForQ:
        return QStringLiteral("在上游水头0～10倍洞高的范围内找不到与该泄流量相应的上游水位，"
                              "请检查泄流量与隧洞参数！");
    case TunnelSolveStatus::NoFreeHeadForQ:
        return QStringLiteral("在上游水头0～3倍洞高的范围内找不到与该泄流量相应的上游水位，"
                              "请检查泄流量与隧洞参数！");
    case TunnelSolveStatus::NoQForHead:
        return QStringLiteral("找不到与该上游水位相应的泄流量（迭代不收敛），请检查隧洞参数！");
    case TunnelSolveStatus::Unstable:
        return unstableFlowText();
    case TunnelSolveStatus::ProfileTooLong:
        return QStringLiteral("水面曲线推算501个断面仍未到达终点，无法确定长短洞界限与进口水深，"
                              "请检查隧洞参数！");
    case TunnelSolveStatus::ChartRange:
        return QStringLiteral("洞身底坡超出长短洞长度界限图的范围（查图法适用于底坡0～%1），"
                              "请改用计算法或检查底坡！");
    default:
        return QString();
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

QString tunnelNotAvailableText() { return QStringLiteral("该功能尚未提供，敬请期待！"); }

QString unstableFlowText()
{
    return QStringLiteral(" '陡坡半有压流长洞,出现不稳定流态！\r\n谢谢使用！");
}

QString regimeMismatchText(Regime regime)
{
    QString first;
    switch (regime) {
    case Regime::Pressure:
        first = QStringLiteral("经计算该隧洞为有压流，");
        break;
    case Regime::SemiPressure:
        first = QStringLiteral("经计算该隧洞为半有压流，");
        break;
    default:
        first = QStringLiteral("经计算该隧洞为无压流，");
        break;
    }
    return first + QStringLiteral("\r\n请重新选择参数后计算！");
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

TunnelCarry carryOf(const TunnelState& s)
{
    return {s.DownstreamDepth, s.Verdict.useK2sFlag, s.InletWidthB, s.SigmaS};
}

// How the passes of a run ended, before a word is said of it.
struct PassesEnd {
    TunnelRunResult::Kind kind = TunnelRunResult::Done;
    // NoSolution: the solver's reason, or Ok when the pressure coefficients
    // (or the discharge and head a pass reached) are those of no tunnel.
    TunnelSolveStatus status = TunnelSolveStatus::Ok;
    int failedLevel = 0;              // the discharge curve: the level it stopped at
    Regime regime = Regime::Free;     // Refused: the verdict
};

PassesEnd stopped(TunnelRunResult::Kind kind, TunnelSolveStatus status = TunnelSolveStatus::Ok)
{
    PassesEnd end;
    end.kind = kind;
    end.status = status;
    return end;
}

// The passes of `in` on the working state `s`; the tables and the state
// after a completed run go into `out`.
PassesEnd runPasses(const TunnelInput& in, TunnelState& s, TunnelRunResult& out)
{
    const TypeRun* run = typeRun(in.calcType);
    if (!run)
        return stopped(TunnelRunResult::NotAvailable);
    // Each pass starts from the given values (startTunnelPass()) and from
    // what the last pass left.
    if (in.calcType == CalcType::ShortInlet)
        startShortInletRun(in, s);
    else
        startTunnelPass(in, s);
    // The loss sums depend on the segments alone: an impossible one is
    // named before any solver runs.
    if (run->regime || in.calcType == CalcType::Curve) {
        s.Pressure = pressureCoefficients(in);
        if (!possibleLosses(s.Pressure))
            return stopped(TunnelRunResult::NoSolution);
    }
    if (in.calcType == CalcType::Curve) {
        for (int pass = 1; pass <= 2; ++pass) {
            DischargeCurveRun curve = computeDischargeCurve(in, s);
            out.curveRow0 = curve.row0;
            if (curve.status != TunnelSolveStatus::Ok) {
                PassesEnd end = stopped(TunnelRunResult::NoSolution, curve.status);
                end.failedLevel = curve.failedLevel;
                return end;
            }
            if (!possibleResult(s))
                return stopped(TunnelRunResult::NoSolution);
            out.curveRows = curve.rows;
            out.curveSteps = dischargeCurveSteps(in);
        }
        // The chart leaves the largest discharge, as a whole number.
        s.TunnelDischarge = out.curveRows.isEmpty() ? 0.0
                                                     : std::round(out.curveRows.last().value(1).toDouble());
        out.after = s;
        return {};
    }
    if (!run->regime) {
        // The short pressurized entrance: one pass, no verdict to match.
        const TunnelSolveStatus st = run->solve(in, s);
        if (st != TunnelSolveStatus::Ok)
            return stopped(TunnelRunResult::NoSolution, st);
        out.after = s;
        return {};
    }
    for (int pass = 1; pass <= 2; ++pass) {
        const TunnelSolveStatus st = run->solve(in, s);
        if (st != TunnelSolveStatus::Ok)
            return stopped(TunnelRunResult::NoSolution, st);
        const Regime regime = JudgeFlowRegime(in, s).regime;
        if (!possibleResult(s))
            return stopped(TunnelRunResult::NoSolution);
        if (regime != *run->regime) {
            PassesEnd end = stopped(TunnelRunResult::Refused);
            end.regime = regime;
            return end;
        }
        out.curveRow0 = dischargeCurveStartRow(in);
    }
    out.after = s;
    return {};
}

// The message naming the loss sum and k2m of coefficients no tunnel has.
QString impossibleLossMessage(const PressureCoefficients& pc)
{
    return QStringLiteral("按分段参数表计算得隧洞的水头损失系数之和为%1（半有压流至有压流界限值k2m=%2），"
                          "超出实际可能的范围，请检查各分段的宽度、侧墙高度、半径与糙率！")
        .arg(double(pc.lossSum), 0, 'g', 6)
        .arg(double(pc.k2m), 0, 'g', 6);
}

// The title and message of how the passes ended.
void sayHowItEnded(const TunnelInput& in, const TunnelState& s, const PassesEnd& end, TunnelRunResult& out)
{
    out.kind = end.kind;
    switch (end.kind) {
    case TunnelRunResult::Done:
        return;
    case TunnelRunResult::NotAvailable:
        out.message = tunnelNotAvailableText();
        break;
    case TunnelRunResult::Refused:
        out.message = regimeMismatchText(end.regime);
        break;
    default:
        if (end.status == TunnelSolveStatus::Ok) {
            out.message = impossibleLossMessage(s.Pressure);
            break;
        }
        out.message = solveFailureText(end.status);
        if (end.status == TunnelSolveStatus::ChartRange)
            out.message = out.message.arg(double(lkChartSlopeLimit(in.entranceR / in.a)));
        if (end.failedLevel > 0 && end.status != TunnelSolveStatus::Unstable)
            out.message = QStringLiteral("上游水位%1m处：")
                              .arg(numfmt::fixed(end.failedLevel + in.inletFloor, 3, false))
                          + out.message;
        break;
    }
    out.title = QStringLiteral("提示");
}

}  // namespace

TunnelRunResult computeTunnelRun(const TunnelRunInput& input)
{
    TunnelState s = stateFromCarry(input.carry);
    TunnelRunResult out;
    const PassesEnd end = runPasses(input.in, s, out);
    out.carry = carryOf(s);
    sayHowItEnded(input.in, s, end, out);
    return out;
}

void writeTunnelRunReport(ReportWriter& rep, const TunnelReportHead& head, const TunnelGrids& g,
                          const TunnelInput& in, const TunnelRunResult& result)
{
    if (result.kind != TunnelRunResult::Done)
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
        out.kind = TunnelRunResult::InputError;
        out.title = InputChecker::title();
        out.message = error;
        return out;
    }
    TunnelRunResult out = computeTunnelRun({in, carry});
    carry = out.carry;
    if (out.kind == TunnelRunResult::Done && report) {
        ReportWriter rep;
        writeTunnelRunReport(rep, head, g, in, out);
        *report = rep.lines();
    }
    return out;
}
