// One stilling-basin design of each structure in a basin that widens (the
// conjugate depth then runs a contracted-depth bisection inside each round
// of its own bisection), and the side-channel spillway profile of the
// defaults.
#include "outlets/ccyprofile.h"
#include "outlets/dxljump.h"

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
