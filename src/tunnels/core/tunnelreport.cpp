#include "tunnels/core/tunnelreport.h"

#include "platform/core/report.h"
#include "tunnels/core/tunnelparams.h"
#include "tunnels/core/tunnelsection.h"

#include <cmath>

using namespace numfmt;
using namespace tunnel;

namespace {

QString f3Ungrouped(double v) { return fixed(v, 3, false); }

// The rows a count cell announces, no more than the grid holds.
int rowsOf(const QString& countText, int available)
{
    int rows = 0;
    if (!countRows(countText, rows))
        return 0;
    return std::min(rows, available);
}

void tableRow(ReportWriter& rep, const QStringList& cells, const QVector<int>& columns)
{
    ColumnLine l;
    for (int c = 0; c < columns.size(); ++c)
        l.at(columns[c], cells.value(c));
    rep.line(l);
}

}  // namespace

QString tunnelReferenceLine()
{
    return QStringLiteral("参考资料：") + hydraulicsHandbookReference();
}

void writeTunnelReportFrame(ReportWriter& rep, const TunnelReportHead& head,
                            const TunnelGrids& g, Target target,
                            const QList<QPair<QString, QString>>& extraRows,
                            const QString& calcTypeText)
{
    rep.header(head.projectName, calcTypeText.isEmpty() ? windowCaption() : calcTypeText, head.when);
    rep.line(tunnelReferenceLine());
    rep.line(QStringLiteral("计算目标：") + targetCaptions().value(target == Target::GivenQ ? 0 : 1));
    rep.blank();
    rep.line(QStringLiteral("一、已知参数"));
    const int last = std::min<int>(reportLastParamRow(g.calcType), g.paramValues.size() - 1);
    for (int r = 0; r <= last; ++r)
        rep.line(g.paramLabels.value(r) + QStringLiteral("=") + g.paramValues.value(r));
    for (const auto& row : extraRows)
        rep.line(row.first + QStringLiteral("=") + row.second);
    rep.blank();
    if (g.downstream == Downstream::Curve) {
        rep.line(QStringLiteral("【下游水位流量关系曲线】"));
        tableRow(rep, tunnelCurveHeaders(), {1, 5, 15});
        const int k = rowsOf(g.paramValues.value(RowDownstream), g.curveRows.size());
        for (int j = 0; j < k; ++j)
            tableRow(rep, g.curveRows[j], {1, 10, 25});
        rep.blank();
    }
    rep.line(QStringLiteral("【分段参数】"));
    tableRow(rep, tunnelSegmentHeaders(), {1, 5, 15, 25, 35, 45, 55, 70, 80});
    const int n = rowsOf(g.paramValues.value(RowSegmentCount), g.segmentRows.size());
    for (int j = 0; j < n; ++j)
        tableRow(rep, g.segmentRows[j], {1, 8, 20, 35, 50, 63, 80, 93, 103});
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
}

QString pressureSlopeTitle()
{
    return QStringLiteral("断面编号 分段长度(m) 局部水头损失hji(m) 沿程水头损失hfi(m) 总水头(m) "
                          "测压管水头z+p/γ(m)");
}

void writePressureSlopeRows(ReportWriter& rep, const TunnelGrids& g, const TunnelInput& in,
                            double q, float startHead)
{
    float E = startHead;
    const int n = std::min<int>(static_cast<int>(in.segments.size()), g.segmentRows.size());
    for (int k = 0; k < n; ++k) {
        const TunnelSegment& seg = in.segments[k];
        const SectionElements e = tunnelSectionAt(seg, static_cast<float>(tunnelFullHeight(seg)));
        const float w = e.area;
        const float R = w / e.perimeter;
        const float C = static_cast<float>(std::pow(double(R), 1.0 / 6.0) / seg.n);
        const float v = static_cast<float>(q / w);
        const float velocityHead = v * v / TwoG;
        const float hj = seg.zeta * velocityHead;
        const float hf = (TwoG * seg.l / (C * C * R)) * velocityHead;
        E = E - hj - hf;
        const float p = E - velocityHead;
        ColumnLine l;
        l.put(QString::number(k + 1));
        l.at(20, g.segmentRows[k].value(1));
        l.at(40, f3(hj));
        l.at(80, f3(hf));
        l.at(110, f3Plain(E + in.outletFloor));
        l.at(130, f3Plain(p + in.outletFloor));
        rep.line(l);
    }
}

void writePressureFlowReport(ReportWriter& rep, const TunnelReportHead& head,
                             const TunnelGrids& g, const TunnelInput& in, const TunnelState& s)
{
    writeTunnelReportFrame(rep, head, g, in.target);
    rep.line(QStringLiteral("临界坡ik=") + f5(tunnelCriticalSlope(in, tunnelBodySegment(in), s.TunnelDischarge)));
    if (s.Verdict.useK2sFlag == 0)
        rep.line(QStringLiteral("半有压流至有压流界限值k2m=") + f3(s.Pressure.k2m));
    rep.line(QStringLiteral("H/a=") + f3(s.UpstreamHead / in.a));
    if (in.downstream == Downstream::Curve) {
        rep.line(QStringLiteral("隧洞下游水位为：") + f3(s.DownstreamDepth + in.outletFloor)
                 + QStringLiteral("(m)"));
        if (s.Downstream.extrapolated)
            rep.line(QStringLiteral("注意：泄流量超出下游水位流量关系曲线的范围，"
                                    "下游水位由曲线端部两点外延求得。"));
    }
    if (s.DownstreamDepth > in.a)
        rep.line(QStringLiteral("由以上计算结果，可判别隧洞出口为淹没出流，隧洞流态为有压流"));
    else
        rep.line(QStringLiteral("由以上计算结果，可判别隧洞出口为自由出流，隧洞流态为有压流"));
    rep.line(QStringLiteral("流量系数μ=") + f3(s.FlowCoefMu));
    if (in.target == Target::GivenQ) {
        rep.line(QStringLiteral("隧洞上游水位为：") + f3Plain(s.UpstreamHead + in.inletFloor)
                 + QStringLiteral("(m)"));
    } else {
        rep.line(QStringLiteral("泄流量Q=") + f3Ungrouped(s.TunnelDischarge) + QStringLiteral("(m3/s)"));
        if (s.NoHeadAtCrown)
            rep.line(QStringLiteral("注意：上游水位不足以使隧洞在出口洞顶以上出流，隧洞不过流。"));
    }
    rep.blank();
    rep.line(QStringLiteral("【压坡线】"));
    rep.line(pressureSlopeTitle());
    // Total head above the outlet floor: the still upstream level.
    writePressureSlopeRows(rep, g, in, s.TunnelDischarge, s.UpstreamHead + in.inletFloor - in.outletFloor);
}
