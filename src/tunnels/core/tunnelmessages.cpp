/*
 * Turns the record of a stopped tunnel run into message-box text. tunnelRunStopMessage first sorts
 * by the stop reason: a type not built yet, a refused regime and impossible loss sums each get
 * their own text. Every other reason is worded from the solver status by solveFailureText. When a
 * discharge-curve pass stopped at a positive level, that text is prefixed with the absolute
 * upstream level, which is the level plus the inlet floor, printed with three decimals. A status
 * without a case gets an empty text.
 */
#include "tunnels/core/tunnelmessages.h"

#include "platform/core/report.h"
#include "tunnels/core/tunnelcharts.h"

using namespace tunnel;

QString tunnelNotAvailableText() { return QStringLiteral("该功能尚未提供，敬请期待！"); }

QString unstableFlowText()
{
    return QStringLiteral(" '陡坡半有压流长洞,出现不稳定流态！\r\n谢谢使用！");
}

// Only Pressure and SemiPressure have their own wording; any other regime gets the free-flow
// sentence.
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

// The message naming the loss sum and k2m of coefficients no tunnel has.
QString impossibleLossMessage(const PressureCoefficients& pc)
{
    // Both numbers use 'g' with six significant digits, so 0.5 prints as "0.5" and 1234567 as
    // "1.23457e+06".
    return QStringLiteral("按分段参数表计算得隧洞的水头损失系数之和为%1（半有压流至有压流界限值k2m=%2），"
                          "超出实际可能的范围，请检查各分段的宽度、侧墙高度、半径与糙率！")
        .arg(double(pc.lossSum), 0, 'g', 6)
        .arg(double(pc.k2m), 0, 'g', 6);
}

// Each listed status has fixed wording; Ok and any status without a case yield an empty QString.
QString solveFailureText(const TunnelInput& in, TunnelSolveStatus st)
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
    // The slope limit comes from the ratio entranceR / a, so it changes with the entrance radius;
    // the general input check requires a > 0.
    case TunnelSolveStatus::ChartRange:
        return QStringLiteral("洞身底坡超出长短洞长度界限图的范围（查图法适用于底坡0～%1），"
                              "请改用计算法或检查底坡！")
            .arg(double(lkChartSlopeLimit(in.entranceR / in.a)));
    default:
        return QString();
    }
}

}  // namespace

QString tunnelRunStopMessage(const TunnelInput& in, const TunnelRunStop& stop)
{
    switch (stop.reason) {
    case TunnelRunStop::Reason::NotAvailable:
        return tunnelNotAvailableText();
    case TunnelRunStop::Reason::Refused:
        return regimeMismatchText(stop.regime);
    case TunnelRunStop::Reason::ImpossibleCoefficients:
        return impossibleLossMessage(stop.coefficients);
    default:
        break;
    }
    // Only NoSolution and any unlisted reason reach this point; here the wording depends on the
    // solver status alone.
    const QString why = solveFailureText(in, stop.status);
    // The discharge curve names the level it stopped at (the unstable-flow
    // warning stands alone).
    if (stop.failedLevel > 0 && stop.status != TunnelSolveStatus::Unstable)
        return QStringLiteral("上游水位%1m处：").arg(numfmt::fixed(stop.failedLevel + in.inletFloor, 3, false))
               + why;
    return why;
}
