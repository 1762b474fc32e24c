// Combined discharge curves at the default counts (10 cases, 3 structures,
// 10 points) with every case asking for more than the structures pass at
// the top of its bracket, so every case runs to the 10002-evaluation limit.
#include "diversion/core/lhxlcalc.h"
#include "platform/core/mdlcal.h"

#include <benchmark/benchmark.h>

namespace {

lhxl::Data everyCaseToTheLimit()
{
    lhxl::Data d = lhxl::defaultData();
    for (int c = 0; c < d.cases; ++c) {
        d.tailLevel[c] = 90.0f + c;
        d.tailDischarge[c] = 1.0e6f;
        for (int s = 0; s < d.structures; ++s)
            for (int p = 0; p < d.points; ++p) {
                d.level(c, s, p) = 100.0f + p + 0.1f * s;
                d.discharge(c, s, p) = 40.0f * p * p + 10.0f * s;
            }
    }
    return d;
}

void BM_CombinedCurvesToTheLimit(benchmark::State& state)
{
    resetCal();
    const lhxl::Data d = everyCaseToTheLimit();
    for (auto _ : state) {
        auto res = computeAllCases(d);
        benchmark::DoNotOptimize(res);
    }
}
BENCHMARK(BM_CombinedCurvesToTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace
