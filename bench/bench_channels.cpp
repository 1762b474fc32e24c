// Normal and critical depth of every section shape: each search evaluates
// the section geometry up to 2001 times, and the profile routines call the
// searches for every profile.
#include "channels/core/section.h"

#include <benchmark/benchmark.h>

namespace {

ChannelFlow channel(int shape)
{
    ChannelFlow f;
    f.section.shape = shape;
    f.Q = 8;
    f.n = 0.022f;
    f.i = 0.0008f;
    f.alpha = 1.0f;
    SectionDims& d = f.section;
    switch (shape) {
    case 1: d.b = 3; d.m = 1.5f; break;
    case 2: d.D = 4; break;
    case 3: d.r = 1.2f; break;
    case 5: d.b1 = 2; d.h1 = 1; d.m2 = 1; d.b = 3; d.m = 2; break;
    case 6: d.b = 3; d.f = 0.4f; d.m = 1.25f; break;
    case 7: d.compound2 = {4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, 0.02f, 0.035f}; break;
    default: break;
    }
    return f;
}

void BM_NormalDepth(benchmark::State& state)
{
    const ChannelFlow f = channel(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(normalDepth(f));
}

void BM_CriticalDepth(benchmark::State& state)
{
    const ChannelFlow f = channel(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(criticalDepth(f));
}

} // namespace

BENCHMARK(BM_NormalDepth)->DenseRange(1, 7);
BENCHMARK(BM_CriticalDepth)->DenseRange(1, 7);
