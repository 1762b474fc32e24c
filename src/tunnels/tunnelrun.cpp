#include "tunnels/tunnelrun.h"

#include "platform/inputcheck.h"
#include "platform/report.h"
#include "tunnels/pressureflow.h"

using namespace tunnel;

namespace {

// What a calculation type runs: its solver, the verdict it requires and its
// report writer. Types not built yet have no entry.
struct TypeRun {
    TunnelSolveStatus (*solve)(TunnelState&);
    int regime;
    void (*report)(ReportWriter&, const TunnelReportHead&, const TunnelGrids&, TunnelState);
};

const TypeRun* typeRun(int calcType)
{
    static const TypeRun pressure{&SolvePressureFlow, RegimePressure, &writePressureFlowReport};
    switch (calcType) {
    case TypePressure:
        return &pressure;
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
    default:
        return QString();
    }
}

}  // namespace

bool tunnelTypeAvailable(int calcType) { return typeRun(calcType) != nullptr; }

QString tunnelNotAvailableText() { return QStringLiteral("该功能尚未提供，敬请期待！"); }

QString regimeMismatchText(int regime)
{
    QString first;
    switch (regime) {
    case RegimePressure:
        first = QStringLiteral("经计算该隧洞为有压流，");
        break;
    case RegimeSemiPressure:
        first = QStringLiteral("经计算该隧洞为半有压流，");
        break;
    default:
        first = QStringLiteral("经计算该隧洞为无压流，");
        break;
    }
    return first + QStringLiteral("\r\n请重新选择参数后计算！");
}

TunnelRunResult computeTunnelRun(TunnelState& s, const TunnelInputs& in)
{
    TunnelRunResult out;
    const TypeRun* run = typeRun(in.calcType);
    if (!run) {
        out.kind = TunnelRunResult::NotAvailable;
        out.title = QStringLiteral("提示");
        out.message = tunnelNotAvailableText();
        return out;
    }
    s.in = in;
    for (int pass = 1; pass <= 2; ++pass) {
        const TunnelSolveStatus st = run->solve(s);
        if (st != TunnelSolveStatus::Ok) {
            out.kind = TunnelRunResult::NoSolution;
            out.title = QStringLiteral("提示");
            out.message = solveFailureText(st);
            return out;
        }
        JudgeFlowRegime(s);
        if (s.FlowRegime != run->regime) {
            out.kind = TunnelRunResult::Refused;
            out.title = QStringLiteral("提示");
            out.message = regimeMismatchText(s.FlowRegime);
            return out;
        }
        out.curveRow0 = {numfmt::fixed(s.InletFloorLevel, 0, false), QStringLiteral("0.000"),
                         QStringLiteral(" 无压流")};
    }
    out.kind = TunnelRunResult::Done;
    out.after = s;
    return out;
}

void writeTunnelRunReport(ReportWriter& rep, const TunnelReportHead& head, const TunnelGrids& g,
                          const TunnelRunResult& result)
{
    const TypeRun* run = typeRun(result.after.in.calcType);
    if (run && result.kind == TunnelRunResult::Done)
        run->report(rep, head, g, result.after);
}

TunnelRunResult runTunnelCalculation(TunnelState& s, const TunnelGrids& g,
                                     const TunnelReportHead& head, QStringList* report)
{
    if (!tunnelTypeAvailable(g.calcType)) {
        TunnelInputs in;
        in.calcType = g.calcType;
        return computeTunnelRun(s, in);
    }
    TunnelInputs in;
    QString error;
    if (!checkTunnelInputs(g, in, error)) {
        TunnelRunResult out;
        out.kind = TunnelRunResult::InputError;
        out.title = InputChecker::title();
        out.message = error;
        return out;
    }
    TunnelRunResult out = computeTunnelRun(s, in);
    if (out.kind == TunnelRunResult::Done && report) {
        ReportWriter rep;
        writeTunnelRunReport(rep, head, g, out);
        *report = rep.lines();
    }
    return out;
}
