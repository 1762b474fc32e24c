// One stilling-basin design of each structure in a basin that widens (the
// conjugate depth then runs a contracted-depth bisection inside each round
// of its own bisection), and the side-channel spillway profile of the
// defaults.
#include "dissipators/core/ccyprofile.h"
#include "dissipators/core/dxljump.h"

#include <benchmark/benchmark.h>

namespace {

BasinInput wideningBasin(BasinType type)
{
    BasinInput in;
    in.type = type;
    in.E0 = 7.08f;
    in.Q = 54.1f;
    in.ht = 3;
    in.B = 5;
    in.Bk = 6;
    in.phi = 0.95f;
    in.phiOut = 0.95f;
    in.phi1 = 0.9f;
    in.m = 0.42f;
    return in;
}

void BM_BasinDesign(benchmark::State& state)
{
    const BasinInput in = wideningBasin(BasinType(state.range(0)));
    for (auto _ : state) {
        BasinResult r = designBasin(in);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BasinDesign)->Arg(int(BasinType::Deepened))->Arg(int(BasinType::EndSill))->Arg(int(BasinType::Combined));

// The former worst case: a head width of 1e30 (refused by the window's
// range, still bounded in the computation), the contracted-depth search
// never meeting its tolerance, in a basin of equal width (arg 0) and in one
// that widens (arg 1), for the deepened design that repeats its pass up to
// 101 times; and the widest basin the window takes.
void BM_BasinWorstCase(benchmark::State& state)
{
    BasinInput in = wideningBasin(BasinType::Deepened);
    switch (state.range(0)) {
    case 0:
        in.B = in.Bk = 1e30f;
        break;
    case 1:
        in.B = 1e30f;
        in.Bk = 2e30f;
        break;
    default:
        in.B = 1e4f;
        in.Bk = 9999;
        break;
    }
    for (auto _ : state) {
        BasinResult r = designBasin(in);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BasinWorstCase)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SpillwayProfile(benchmark::State& state)
{
    const SpillwayInput in;
    for (auto _ : state) {
        SpillwayResult r = computeSpillway(in);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SpillwayProfile);

}  // namespace
