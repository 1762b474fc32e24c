#include "tunnels/core/dischargecurve.h"

#include "platform/core/report.h"
#include "tunnels/core/flowreports.h"
#include "tunnels/core/freeflow.h"
#include "tunnels/core/semipressure.h"

#include <cmath>

using namespace tunnel;

QString curveRegimeText(Regime regime)
{
    switch (regime) {
    case Regime::Pressure:
        return QStringLiteral(" 有压流");
    case Regime::SemiPressure:
        return QStringLiteral("半有压流");
    default:
        return QStringLiteral(" 无压流");
    }
}

int dischargeCurveSteps(const TunnelInput& in)
{
    return static_cast<int>(std::floor(in.row0)) - static_cast<int>(std::floor(in.inletFloor));
}

QStringList dischargeCurveStartRow(const TunnelInput& in)
{
    return {numfmt::fixed(in.inletFloor, 0, false), QStringLiteral("0.000"), curveRegimeText(Regime::Free)};
}

DischargeCurveRun computeDischargeCurve(const TunnelInput& in, const PassStart& start, TunnelState& s)
{
    DischargeCurveRun out;
    // The judgement of the first level starts from the known downstream
    // depth and the starting point's discharge 0, whatever an earlier pass
    // left.
    if (start.downstreamDepth)
        s.DownstreamDepth = *start.downstreamDepth;
    s.TunnelDischarge = 0;
    const int n = dischargeCurveSteps(in);
    out.row0 = dischargeCurveStartRow(in);
    // A highest level below the inlet floor leaves the table without rows.
    if (n >= 0)
        out.rows.append(out.row0);
    for (int k = 1; k <= n; ++k) {
        s.UpstreamHead = static_cast<float>(k);
        const Regime regime = JudgeFlowRegime(in, s).regime;
        // The level is solved from the known downstream depth.
        if (start.downstreamDepth)
            s.DownstreamDepth = *start.downstreamDepth;
        TunnelSolveStatus st;
        if (regime == Regime::Pressure)
            st = SolvePressureFlow(in, s);
        else if (regime == Regime::SemiPressure)
            st = SolveSemiPressureFlow(in, s);
        else
            st = SolveFreeFlow(in, s);
        s.UpstreamHead = static_cast<float>(k);
        if (st != TunnelSolveStatus::Ok) {
            out.status = st;
            out.failedLevel = k;
            return out;
        }
        out.rows.append({numfmt::fixed(k + in.inletFloor, 0, false),
                         numfmt::fixed(s.TunnelDischarge, 3, false), curveRegimeText(regime)});
    }
    return out;
}

void writeDischargeCurveReport(ReportWriter& rep, const TunnelReportHead& head,
                               const TunnelGrids& g, const TunnelState& s,
                               const QList<QStringList>& rows)
{
    writeTunnelReportFrame(rep, head, g, Target::GivenLevel, tunnelConditionRows(g));
    if (s.Verdict.useK2sFlag == 0)
        rep.line(QStringLiteral("半有压流至有压流界限值k2m=") + numfmt::f3(s.Pressure.k2m));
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

