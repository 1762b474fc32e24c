// The river-closure table: the default gap with a ten-point diversion curve
// (a few dozen gap evaluations per width), and a curve so steep that the
// division swings at every width and each of the 18 widths runs to the
// limit of 5001 evaluations.
#include "diversion/core/ldjlcalc.h"
#include "../tests/diversion/ldjlfixture.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ClosureDefaults(benchmark::State& state)
{
    const ldjl::Input in = ldjltest::defaultInput();
    int evaluations = 0;
    for (auto _ : state) {
        const ldjl::Result res = ldjl::computeClosure(in);
        evaluations = 0;
        for (const ldjl::Row& r : res.rows)
            evaluations += r.evaluations;
        benchmark::DoNotOptimize(res);
    }
    // Time per counted gap evaluation (whole turns of a cycle are counted
    // but not evaluated): compare with the limit case below.
    state.counters["evaluations"] = evaluations;
    state.counters["per_evaluation"] =
        benchmark::Counter(double(evaluations), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClosureDefaults);

void BM_ClosureEveryWidthAtTheLimit(benchmark::State& state)
{
    ldjl::Input in = ldjltest::defaultInput();
    for (int k = 0; k < 10; ++k) {
        in.L[size_t(k)] = 104.0f + 10.0f * float(k);
        in.D[size_t(k)] = 200.0f * float(k);
    }
    for (auto _ : state) {
        const ldjl::Result res = ldjl::computeClosure(in);
        for (const ldjl::Row& r : res.rows)
            if (r.evaluations != ldjl::MaxEvaluations)
                state.SkipWithError("a width settled before the limit");
        benchmark::DoNotOptimize(res);
    }
    state.counters["per_evaluation"] = benchmark::Counter(
        18.0 * ldjl::MaxEvaluations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClosureEveryWidthAtTheLimit);

}  // namespace
