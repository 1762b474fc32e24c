// A discharge-curve run of 50 levels (each level judged, then solved as
// free-surface, semi-pressurized or pressurized flow, twice over) and a
// semi-pressurized given-discharge solve by the calculation method (every
// pass of the head bisection searches hc' and steps a profile).
#include "tunnels/core/tunnelparams.h"
#include "tunnels/core/tunnelrun.h"

#include <benchmark/benchmark.h>

namespace {

TunnelGrids boxTunnel(tunnel::CalcType type, tunnel::Target target, const QString& row0, double segmentLength)
{
    using namespace tunnel;
    ParamLayout l = loadedLayout();
    optTypeClick(l, type);
    if (type != CalcType::Curve)
        optTargetClick(l, target);
    optDownstreamClick(l, Downstream::Level);
    TunnelGrids g;
    g.calcType = l.calcType;
    g.target = l.target;
    g.downstream = l.downstream;
    g.paramLabels = l.labels;
    g.paramValues = l.values;
    g.paramValues[0] = row0;
    g.paramValues[5] = QString::number(3 * segmentLength);
    g.paramValues[RowDownstream] = QStringLiteral("103");
    for (int k = 1; k <= 3; ++k)
        g.segmentRows << QStringList{QString::number(k), QString::number(segmentLength), "矩形", "6", "6",
                                     "0", "0", "0.014", ""};
    g.conditionLabels = conditionLabels();
    g.conditionValues = conditionDefaults();
    return g;
}

void runUntilDone(benchmark::State& state, const TunnelGrids& g)
{
    const TunnelReportHead head{QStringLiteral("工程1"), QDateTime(QDate(2026, 1, 1), QTime(8, 0))};
    for (auto _ : state) {
        TunnelCarry s;
        QStringList report;
        const TunnelRunResult out = runTunnelCalculation(s, g, head, &report);
        if (out.kind != TunnelRunResult::Kind::Done) {
            state.SkipWithError(out.message.toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(report.size());
    }
}

void BM_DischargeCurve50Levels(benchmark::State& state)
{
    runUntilDone(state, boxTunnel(tunnel::CalcType::Curve, tunnel::Target::GivenLevel, "150", 100));
}
BENCHMARK(BM_DischargeCurve50Levels)->Unit(benchmark::kMillisecond);

void BM_SemiPressureGivenQCalculationMethod(benchmark::State& state)
{
    runUntilDone(state, boxTunnel(tunnel::CalcType::SemiPressure, tunnel::Target::GivenQ, "186.207", 10));
}
BENCHMARK(BM_SemiPressureGivenQCalculationMethod)->Unit(benchmark::kMillisecond);

}  // namespace
