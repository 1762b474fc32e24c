// One full water-surface profile by each method: an M1 backwater curve of
// some fifty sections in a trapezoidal channel.
#include "channels/profile.h"
#include "shell/mdlcal.h"

#include <benchmark/benchmark.h>

namespace {

void setUpBackwater()
{
    resetCal();
    mdlCAL& c = cal();
    c.CalcSubType = 1;
    c.BottomWidth = 3;
    c.SideSlope = 1.5f;
    c.DischargeQ = 10;
    c.Roughness = 0.025f;
    c.BedSlope = 0.0005f;
    c.EnergyCoefAlpha = 1;
    c.FlowDepth = 3.0f;
    c.LengthL = 3000;
    c.ControlEnd = 2;
}

void BM_ProfileStepMethod(benchmark::State& state)
{
    for (auto _ : state) {
        setUpBackwater();
        ProfileResult r = ProfileByStepMethod();
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ProfileStepMethod);

void BM_ProfileExponentMethod(benchmark::State& state)
{
    for (auto _ : state) {
        setUpBackwater();
        ProfileResult r = ProfileByExponentMethod();
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ProfileExponentMethod);

} // namespace
