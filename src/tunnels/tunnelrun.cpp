#include "tunnels/tunnelrun.h"

#include "platform/inputcheck.h"
#include "platform/report.h"
#include "tunnels/pressureflow.h"

using namespace tunnel;

namespace {

// One pass of a calculation type: solve, judge, and say whether the verdict
// fits the type. Types not built yet have no entry.
struct TypeRun {
    TunnelSolveStatus (*solve)(TunnelState&);
    int regime;   // the verdict the type requires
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

TunnelRunOutcome runTunnelCalculation(TunnelState& s, const TunnelGrids& g,
                                      const TunnelReportHead& head)
{
    TunnelRunOutcome out;
    const TypeRun* run = typeRun(g.calcType);
    if (!run) {
        out.kind = TunnelRunOutcome::NotAvailable;
        return out;
    }
    TunnelInputs in;
    QString error;
    if (!checkTunnelInputs(g, in, error)) {
        out.kind = TunnelRunOutcome::InputError;
        out.title = InputChecker::title();
        out.message = error;
        return out;
    }
    s.in = in;
    for (int pass = 1; pass <= 2; ++pass) {
        const TunnelSolveStatus st = run->solve(s);
        if (st != TunnelSolveStatus::Ok) {
            out.kind = TunnelRunOutcome::NoSolution;
            out.title = QStringLiteral("提示");
            out.message = solveFailureText(st);
            return out;
        }
        JudgeFlowRegime(s);
        if (s.FlowRegime != run->regime) {
            out.kind = TunnelRunOutcome::Refused;
            out.title = QStringLiteral("提示");
            out.message = regimeMismatchText(s.FlowRegime);
            return out;
        }
        out.curveRow0 = {numfmt::fixed(s.InletFloorLevel, 0, false), QStringLiteral("0.000"),
                         QStringLiteral(" 无压流")};
    }
    ReportWriter rep;
    run->report(rep, head, g, s);
    out.report = rep.lines();
    out.kind = TunnelRunOutcome::Done;
    return out;
}
