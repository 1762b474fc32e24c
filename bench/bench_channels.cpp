// Normal and critical depth of every section shape: each search evaluates
// the section geometry up to 2001 times, and the profile routines call the
// searches for every profile.
#include "channels/section.h"
#include "platform/core/mdlcal.h"

#include <benchmark/benchmark.h>

namespace {

void setShape(int shape)
{
    resetCal();
    mdlCAL& c = cal();
    c.CalcSubType = static_cast<int16_t>(shape);
    c.DischargeQ = 8;
    c.Roughness = 0.022f;
    c.BedSlope = 0.0008f;
    c.EnergyCoefAlpha = 1.0f;
    switch (shape) {
    case 1: c.BottomWidth = 3; c.SideSlope = 1.5f; break;
    case 2: c.Diameter = 4; break;
    case 3: c.Radius = 1.2f; break;
    case 5: c.SubWidth = 2; c.SubHeight = 1; c.SubSlope = 1; c.BottomWidth = 3; c.SideSlope = 2; break;
    case 6: c.BottomWidth = 3; c.SubHeight = 0.4f; c.SideSlope = 1.25f; break;
    case 7: c.Compound2Dims = {4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, 0.02f, 0.035f}; break;
    default: break;
    }
}

void BM_NormalDepth(benchmark::State& state)
{
    setShape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DepthStatus st;
        benchmark::DoNotOptimize(CalcNormalDepth(&st));
    }
}

void BM_CriticalDepth(benchmark::State& state)
{
    setShape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DepthStatus st;
        benchmark::DoNotOptimize(CalcCriticalDepth(&st));
    }
}

} // namespace

BENCHMARK(BM_NormalDepth)->DenseRange(1, 7);
BENCHMARK(BM_CriticalDepth)->DenseRange(1, 7);
