/*
 * Writes the type-3 report from a finished run. It gives the shared frame, the downstream level
 * from the curve when one is used, mu, and the solved level or discharge. Then comes the
 * aerated-depth table, and last the pressure-slope rows. The table is recomputed on every write,
 * from the normal depth of the free-surface rectangle and a march that starts at the gate-hole
 * height a in 0.05 m steps.
 */
#include "tunnels/core/shortinletreport.h"

#include "platform/core/report.h"
#include "tunnels/core/shortinlet.h"

using namespace numfmt;
using namespace tunnel;

namespace {

// Why the aerated-depth table ends before the tunnel end or the normal depth.
QString aeratedEndText(const AeratedTable& t, float start, float h0)
{
    // ReachedLength and ReachedNormal need no note, so they fall to the empty default, which the
    // writer skips.
    switch (t.end) {
    case AeratedTable::End::StartAtNormal:
        return QStringLiteral("注：起始水深%1(m)不低于无压泄流隧洞的正常水深h0=%2(m)，无需推算掺气水深。")
            .arg(f3(start), f3(h0));
    case AeratedTable::End::TooManySections:
        return QStringLiteral("注：推算501个断面后仍未到达隧洞末端或正常水深h0=%1(m)，掺气水深表至此结束。")
            .arg(f3(h0));
    case AeratedTable::End::RunsBack:
        return QStringLiteral("注：水深增至%1(m)时水面线已越过临界水深，距离开始回退，"
                              "无法继续向下游推算，掺气水深表至此结束。")
            .arg(f3(t.stopDepth));
    case AeratedTable::End::NoProfile:
        return QStringLiteral("注：起始水深%1(m)介于临界水深与正常水深h0=%2(m)之间（缓坡），水面沿程降低，"
                              "不存在由起始水深增至正常水深的水面线，掺气水深未能推算。")
            .arg(f3(start), f3(h0));
    case AeratedTable::End::Failed:
        return QStringLiteral("注：水深为%1(m)时水面线推算无法进行（水力坡度等于底坡），掺气水深表至此结束。")
            .arg(f3(t.stopDepth));
    default:
        return QString();
    }
}

}  // namespace

QString shortInletTypeText() { return QStringLiteral("进口段设有压短洞的无压泄流隧洞计算"); }

void writeShortInletReport(ReportWriter& rep, const TunnelReportHead& head, const TunnelGrids& g,
                           const TunnelInput& in, const TunnelState& s)
{
    writeTunnelReportFrame(rep, head, g, in.target, {}, shortInletTypeText());
    // The downstream level the curve gives for the discharge found.
    const std::optional<DownstreamPoint> below =
        in.downstream == Downstream::Curve ? downstreamFromCurve(in, s.TunnelDischarge) : std::nullopt;
    if (in.downstream == Downstream::Curve) {
        // When the curve gives no point for the discharge, the depth the run left in
        // DownstreamDepth is printed instead.
        const float hd = below ? below->depth : s.DownstreamDepth;
        rep.line(QStringLiteral("隧洞下游水位为：") + f3(hd + in.outletFloor) + QStringLiteral("(m)"));
        if (below && below->extrapolated)
            rep.line(QStringLiteral("注意：泄流量超出下游水位流量关系曲线的范围，"
                                    "下游水位由曲线端部两点外延求得。"));
    }
    rep.line(QStringLiteral("流量系数μ=") + f3(s.FlowCoefMu));
    const float upstreamLevel = s.UpstreamLevel;
    if (in.target == Target::GivenQ)
        rep.line(QStringLiteral("隧洞上游水位为：") + f3Plain(upstreamLevel) + QStringLiteral("(m)"));
    else
        rep.line(QStringLiteral("泄流量Q=") + fixed(s.TunnelDischarge, 3, false) + QStringLiteral("(m3/s)"));

    rep.blank();
    rep.line(QStringLiteral("【掺气水流的水深计算】"));
    ColumnLine title;
    title.at(1, QStringLiteral("断面编号"))
        .at(10, QStringLiteral("距起始断面距离(m)"))
        .at(25, QStringLiteral("未掺气水流的水深h(m)"))
        .at(45, QStringLiteral("掺气后的水深ha(m)"));
    rep.line(title);

    // The free-surface tunnel: the rectangle of width b with roughness n.
    float h0 = 0;
    // Without a normal depth no march is tried, and the table keeps only its title.
    if (!CalcShortInletNormalDepth(in, s.TunnelDischarge, h0)) {
        rep.line(QStringLiteral("注：按所给参数求不出无压泄流隧洞的正常水深，掺气水深未能推算。"));
    } else {
        const float start = in.a;
        const AeratedTable t = CalcAeratedDepths(in, s.TunnelDischarge, start, 0.05f, h0);
        for (const AeratedRow& r : t.rows) {
            ColumnLine l;
            l.put(QStringLiteral(" %1 ").arg(r.section));
            l.at(20, f3(r.distance));
            l.at(40, f3(r.depth));
            l.at(65, f3(r.aerated));
            rep.line(l);
        }
        const QString why = aeratedEndText(t, start, h0);
        if (!why.isEmpty())
            rep.line(why);
    }
    // Printed whether or not the table was computed, with lc taken as 1.4 a.
    rep.line(QStringLiteral("注：起始断面从闸后收缩断面位置开始，lc≈") + fixed(1.4 * in.a, 3, true)
             + QStringLiteral("(m)"));

    rep.blank();
    rep.line(QStringLiteral("【压坡线】"));
    rep.line(pressureSlopeTitle());
    // The head of the pressure-slope rows is the upstream level above the outlet floor.
    // UpstreamLevel holds the given level or the solved one, so both targets work the same way.
    writePressureSlopeRows(rep, g, in, s.TunnelDischarge, upstreamLevel - in.outletFloor);
}
