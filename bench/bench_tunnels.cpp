// A pressurized tunnel run for a given discharge with the downstream
// stage-discharge curve: every pass of the head bisection reads the curve and
// judges the regime (the pressure coefficients, the body's full-flow
// discharge and its critical depth).
#include "tunnels/core/tunnelparams.h"
#include "tunnels/core/tunnelrun.h"

#include <benchmark/benchmark.h>

namespace {

TunnelGrids pressurizedTunnel()
{
    using namespace tunnel;
    ParamLayout l = loadedLayout();
    optTargetClick(l, Target::GivenQ);
    TunnelGrids g;
    g.calcType = CalcType::Pressure;
    g.target = Target::GivenQ;
    g.downstream = Downstream::Curve;
    g.paramLabels = l.labels;
    g.paramValues = l.values;
    g.paramValues[0] = "396.205";
    int k = 1;
    for (const auto& p : exampleCurve())
        g.curveRows << QStringList{QString::number(k++), p.first, p.second};
    g.segmentRows << QStringList{"1", "20", "圆形", "0", "0", "3.2", "0.5", "0.014", ""}
                  << QStringList{"2", "260", "门洞形", "6", "4.5", "3.5", "0.1", "0.014", ""}
                  << QStringList{"3", "20", "矩形", "6", "6", "0", "1.0", "0.014", ""};
    g.conditionLabels = conditionLabels();
    g.conditionValues = conditionDefaults();
    return g;
}

void BM_PressurizedRunGivenQWithCurve(benchmark::State& state)
{
    const TunnelGrids g = pressurizedTunnel();
    const TunnelReportHead head{QStringLiteral("工程1"), QDateTime(QDate(2026, 1, 1), QTime(8, 0))};
    for (auto _ : state) {
        TunnelCarry s;
        QStringList report;
        const TunnelRunResult out = runTunnelCalculation(s, g, head, &report);
        if (out.kind != TunnelRunResult::Kind::Done) {
            state.SkipWithError("the example tunnel was not computed as pressurized");
            break;
        }
        benchmark::DoNotOptimize(report.size());
    }
}
BENCHMARK(BM_PressurizedRunGivenQWithCurve)->Unit(benchmark::kMillisecond);

// A discharge no head within 50 tunnel heights carries: the head bisection
// used to run all its 10,001 passes before saying so; it now stops when its
// bracket no longer shrinks.
void BM_PressurizedRunWithoutAHead(benchmark::State& state)
{
    TunnelGrids g = pressurizedTunnel();
    g.paramValues[0] = "99999";
    const TunnelReportHead head{QStringLiteral("工程1"), QDateTime(QDate(2026, 1, 1), QTime(8, 0))};
    for (auto _ : state) {
        TunnelCarry s;
        QStringList report;
        const TunnelRunResult out = runTunnelCalculation(s, g, head, &report);
        if (out.kind != TunnelRunResult::Kind::NoSolution) {
            state.SkipWithError("the discharge found a head");
            break;
        }
        benchmark::DoNotOptimize(out.message.size());
    }
}
BENCHMARK(BM_PressurizedRunWithoutAHead)->Unit(benchmark::kMillisecond);

}  // namespace
