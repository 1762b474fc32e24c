// The headrace unsteady-flow march: the window's example by each scheme
// (360 steps over 11 sections), and a long channel of 100 reaches at
// Δt = 15 s (1440 steps over 101 sections); the march and the formatting of
// the result tables apart.
#include "platform/core/inputcheck.h"
#include "platform/core/mdlcal.h"
#include "unsteady/core/headrace.h"
#include "unsteady/core/headraceparams.h"

#include <benchmark/benchmark.h>

using namespace headrace;

namespace {

Input example(Scheme scheme)
{
    InputChecker in;
    Input out;
    readInput(0, headrace::example(0), exampleSections(), scheme, in, out);
    return out;
}

// 100 reaches of 150 m: the computed step lies between 15 and 30 s. A load
// rejection of 10 m3/s, which both schemes carry through the six hours
// (the diffusive scheme needs a Courant number below about 0.7).
Input longChannel(Scheme scheme)
{
    Input in = example(scheme);
    in.dq = -10.0f;
    const int ns = 101;
    in.dx.assign(ns, 150.0f);
    in.dx.back() = 0.0f;
    in.zd.resize(ns);
    in.zo.resize(ns);
    for (int k = 0; k < ns; ++k) {
        in.zd[size_t(k)] = 12.0f - 0.02f * float(k);
        in.zo[size_t(k)] = 16.5f - 0.01f * float(k);
    }
    return in;
}

void BM_HeadraceExample(benchmark::State& state)
{
    resetCal();
    const Input in = example(state.range(0) == 0 ? Scheme::Characteristics : Scheme::Diffusive);
    for (auto _ : state)
        benchmark::DoNotOptimize(computeHeadrace(in));
}

void BM_HeadraceLongChannel(benchmark::State& state)
{
    resetCal();
    const Input in = longChannel(state.range(0) == 0 ? Scheme::Characteristics : Scheme::Diffusive);
    if (!computeHeadrace(in).ok()) {
        state.SkipWithError("the march did not run through");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(computeHeadrace(in));
}

void BM_HeadraceTables(benchmark::State& state)
{
    resetCal();
    const Result r = computeHeadrace(longChannel(Scheme::Characteristics));
    for (auto _ : state) {
        benchmark::DoNotOptimize(seriesRows(r));
        benchmark::DoNotOptimize(profileRows(r));
    }
}

} // namespace

BENCHMARK(BM_HeadraceExample)->Arg(0)->Arg(1);
BENCHMARK(BM_HeadraceLongChannel)->Arg(0)->Arg(1);
BENCHMARK(BM_HeadraceTables);
