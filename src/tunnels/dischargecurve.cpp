#include "tunnels/dischargecurve.h"

#include "platform/chartcanvas.h"
#include "platform/core/report.h"
#include "tunnels/flowreports.h"
#include "tunnels/freeflow.h"
#include "tunnels/semipressure.h"
#include "tunnels/tunnelinput.h"

#include <cmath>

using namespace tunnel;

QString curveRegimeText(int regime)
{
    switch (regime) {
    case RegimePressure:
        return QStringLiteral(" 有压流");
    case RegimeSemiPressure:
        return QStringLiteral("半有压流");
    default:
        return QStringLiteral(" 无压流");
    }
}

int dischargeCurveSteps(const TunnelInputs& in)
{
    return static_cast<int>(std::floor(in.row0)) - static_cast<int>(std::floor(in.inletFloor));
}

DischargeCurveRun computeDischargeCurve(TunnelState& s)
{
    DischargeCurveRun out;
    s.in.target = TargetGivenLevel;
    // The judgement of the first level needs the tunnel's inputs, and the
    // starting point's discharge 0, whatever an earlier pass left.
    ReadTunnelInputs(s);
    s.TunnelDischarge = 0;
    const int n = dischargeCurveSteps(s.in);
    out.row0 = {numfmt::fixed(s.InletFloorLevel, 0, false), QStringLiteral("0.000"),
                curveRegimeText(RegimeFree)};
    // A highest level below the inlet floor leaves the table without rows.
    if (n >= 0)
        out.rows.append(out.row0);
    for (int k = 1; k <= n; ++k) {
        s.UpstreamHead = static_cast<float>(k);
        JudgeFlowRegime(s);
        const int regime = s.FlowRegime;
        TunnelSolveStatus st;
        if (regime == RegimePressure)
            st = SolvePressureFlow(s);
        else if (regime == RegimeSemiPressure)
            st = SolveSemiPressureFlow(s);
        else
            st = SolveFreeFlow(s);
        s.UpstreamHead = static_cast<float>(k);
        if (st != TunnelSolveStatus::Ok) {
            out.status = st;
            out.failedLevel = k;
            return out;
        }
        out.rows.append({numfmt::fixed(k + s.InletFloorLevel, 0, false),
                         numfmt::fixed(s.TunnelDischarge, 3, false), curveRegimeText(regime)});
    }
    return out;
}

void writeDischargeCurveReport(ReportWriter& rep, const TunnelReportHead& head,
                               const TunnelGrids& g, const TunnelState& s,
                               const QList<QStringList>& rows)
{
    writeTunnelReportFrame(rep, head, g, TargetGivenLevel, tunnelConditionRows(g));
    if (s.UseK2sFlag == 0)
        rep.line(QStringLiteral("半有压流至有压流界限值k2m=") + numfmt::f3(s.LimitK2m));
    rep.blank();
    rep.line(QStringLiteral("------------【泄流曲线】------------"));
    rep.line(QStringLiteral("上游水位(m)  泄流量Q(m3/s)  水流流态"));
    const QString rule(36, QLatin1Char('-'));
    rep.line(rule);
    for (const QStringList& row : rows) {
        ColumnLine l;
        l.at(1, row.value(0));
        l.at(15, row.value(1));
        l.at(29, row.value(2));
        rep.line(l);
    }
    rep.line(rule);
    rep.blank();
    rep.line(QStringLiteral("三、图形结果"));
}

QString dischargeCurveDocumentText(const ReportWriter& rep)
{
    QString text = rep.windowText();
    for (int k = 0; k < 13; ++k)
        text += QLatin1Char('\n') + QString(58, QLatin1Char(' '));
    return text;
}

namespace {

// The smallest of `list` (rising) not below v; beyond it the next
// 1, 2 or 5 x 10^k.
int fullScale(double v, std::initializer_list<int> list)
{
    for (int s : list)
        if (v <= s)
            return s;
    for (double decade = 10;; decade *= 10) {
        for (int m : {1, 2, 5}) {
            const double s = m * decade;
            if (v <= s && s > *(list.end() - 1))
                return static_cast<int>(s);
        }
        if (decade > 1e9)
            return 2000000000;
    }
}

}  // namespace

int dischargeFullScale(double qmax)
{
    return fullScale(qmax, {20, 50, 80, 100, 150, 200, 300, 400, 500, 800, 1000, 2000, 5000, 8000,
                            10000, 12000, 15000});
}

int headFullScale(int steps)
{
    return fullScale(steps, {10, 20, 50, 80, 100, 120, 150, 180, 200, 220, 250, 300, 400, 500});
}

QImage DrawDischargeCurve(const QList<QStringList>& rows, int steps, float inletFloor)
{
    // The picture box: 8000 x 6000 twips.
    ChartCanvas c(QSize(533, 400));
    const double qmax = rows.isEmpty() ? 0 : std::round(rows.last().value(1).toDouble());
    const int qScale = dischargeFullScale(qmax);
    const float hScale = static_cast<float>(headFullScale(steps));
    const double ky = 6000.0 / hScale;
    const double kx = 8000.0 / qScale;
    c.setScale(-0.1 * kx, 1.1 * ky, 1.2 * kx, -0.1 * ky);
    const QColor black(0, 0, 0);
    c.setColor(black);
    auto whole = [](double v) { return QStringLiteral(" ") + QString::number(std::llround(v)); };

    c.line(0, 0, 1.1 * kx, 0);
    for (int k = 0; k <= 10; ++k) {
        c.line(k * kx / 10, 0, k * kx / 10, kx / 16);
        c.text(k * kx / 10 - 0.02 * kx, -0.02 * kx, whole(double(k) * qScale / 10));
    }
    c.line(1.1 * kx, 0, 1.08 * kx, 0.015 * kx);
    c.line(1.1 * kx, 0, 1.08 * kx, -0.015 * kx);
    c.text(1.1 * kx, -0.02 * ky, QStringLiteral("Q(m3/s)"));

    c.line(0, 0, 0, 1.05 * ky);
    for (int k = 0; k <= 10; ++k) {
        c.line(0, k * ky / 10, ky / 300, k * ky / 10);
        c.text(-0.08 * kx, (k / 10.0 + 0.02) * ky, whole(inletFloor + k * hScale / 10));
    }
    c.line(0, 1.05 * ky, -0.002 * ky, 1.03 * ky);
    c.line(0, 1.05 * ky, 0.002 * ky, 1.03 * ky);
    c.text(-0.09 * kx, 1.09 * ky, QStringLiteral("Hu(m)"));

    const QColor red(255, 0, 0);
    auto point = [&](const QStringList& row) {
        return QPointF(kx * row.value(1).toDouble() / qScale,
                       ky * (row.value(0).toDouble() - inletFloor) / hScale);
    };
    for (int k = 1; k <= steps && k < rows.size(); ++k) {
        const QPointF a = point(rows[k - 1]);
        const QPointF b = point(rows[k]);
        c.line(a.x(), a.y(), b.x(), b.y(), red);
    }

    c.setColor(QColor(0, 0, 255));
    c.setFont(ChartCanvas::cjkFont(c.font().pointSizeF() > 0 ? c.font().pointSizeF() : 9));
    c.text(0.4 * kx, -0.05 * ky, QStringLiteral("隧 洞 泄 流 曲 线 图"));
    c.setColor(black);
    return c.image();
}
