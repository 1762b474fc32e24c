#include "tunnels/core/flowreports.h"

#include "platform/core/report.h"
#include "tunnels/core/tunnelparams.h"
#include "tunnels/core/tunnelsection.h"

using namespace numfmt;
using namespace tunnel;

QList<QPair<QString, QString>> tunnelConditionRows(const TunnelGrids& g)
{
    const bool formula = g.conditionValues.value(0) == lkMethodItems().value(0);
    const int last = formula ? 3 : ConditionRadiusRow;
    QList<QPair<QString, QString>> rows;
    for (int r = 0; r <= last; ++r)
        rows.append({g.conditionLabels.value(r), g.conditionValues.value(r)});
    return rows;
}

namespace {

// Results 1 to 7, common to both reports; `regimeText` ends the verdict.
void commonResults(ReportWriter& rep, const TunnelInput& in, const TunnelState& s, const QString& regimeText)
{
    const TunnelSegment& body = tunnelBodySegment(in);
    const double q = s.TunnelDischarge;
    rep.line(QStringLiteral("临界坡ik=") + f5(tunnelCriticalSlope(in, body, q)));
    if (s.Verdict.useK2sFlag == 0)
        rep.line(QStringLiteral("半有压流至有压流界限值k2m=") + f3(s.Pressure.k2m));
    rep.line(QStringLiteral("H/a=") + f3(s.UpstreamHead / in.a));
    if (in.downstream == Downstream::Curve)
        rep.line(QStringLiteral("隧洞下游水位为：") + f3(s.DownstreamDepth + in.outletFloor)
                 + QStringLiteral("(m)"));
    if (s.DownstreamDepth <= in.a)
        rep.line(QStringLiteral("由以上计算结果，可判别隧洞出口为自由出流，隧洞流态为") + regimeText);
    rep.line(QStringLiteral("正常水深h0=") + f3(tunnelNormalDepth(in, body, q)) + QStringLiteral("(m)"));
    rep.line(QStringLiteral("临界水深hk=") + f3(tunnelCriticalDepth(in, body, q)) + QStringLiteral("(m)"));
}

void lastLine(ReportWriter& rep, const TunnelInput& in, const TunnelState& s)
{
    if (in.target == Target::GivenQ)
        rep.line(QStringLiteral("隧洞上游水位为：") + f3Plain(s.UpstreamHead + in.inletFloor)
                 + QStringLiteral("(m)"));
    else
        rep.line(QStringLiteral("泄流量Q=") + fixed(s.TunnelDischarge, 3, false) + QStringLiteral("(m3/s)"));
}

}  // namespace

void writeSemiPressureReport(ReportWriter& rep, const TunnelReportHead& head,
                             const TunnelGrids& g, const TunnelInput& in, const TunnelState& s)
{
    writeTunnelReportFrame(rep, head, g, in.target, tunnelConditionRows(g));
    commonResults(rep, in, s, QStringLiteral("半有压流"));
    const QString m = g.conditionValues.value(0);
    if (m == lkMethodItems().value(0)) {
        rep.line(QStringLiteral("进口断面处水深hc'=") + f3(s.InletDepthHc) + QStringLiteral("(m)"));
        const bool mild = in.i < tunnelCriticalSlope(in, tunnelBodySegment(in), s.TunnelDischarge);
        rep.line((mild ? QStringLiteral("长短洞长度界限Lkm=") : QStringLiteral("长短洞长度界限Lks="))
                 + f3(s.LengthLkCalc) + QStringLiteral("(m)"));
    } else if (m == lkMethodItems().value(1)) {
        rep.line(QStringLiteral("长短洞长度界限Lk=") + f3(s.LengthLk) + QStringLiteral("(m)"));
    }
    lastLine(rep, in, s);
}

void writeFreeFlowReport(ReportWriter& rep, const TunnelReportHead& head, const TunnelGrids& g,
                         const TunnelInput& in, const TunnelState& s)
{
    writeTunnelReportFrame(rep, head, g, in.target);
    commonResults(rep, in, s, QStringLiteral("无压流"));
    rep.line(QStringLiteral("长短洞长度界限Lk=") + f3(s.LengthLk) + QStringLiteral("(m)"));
    rep.line(QStringLiteral("进口断面处水深hc'=") + f3(s.InletDepthHc) + QStringLiteral("(m)"));
    rep.line(QStringLiteral("淹没系数σs=") + f3(s.SigmaS));
    lastLine(rep, in, s);
}
