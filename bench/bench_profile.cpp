// One full water-surface profile by each method: an M1 backwater curve of
// some fifty sections in a trapezoidal channel.
#include "channels/core/profile.h"
#include "../tests/channels/test_profile_reference.h"

#include <benchmark/benchmark.h>

namespace {

// The trapezoid of the profile tests, backed up from a downstream control.
void setUpBackwater() { TrapezoidChannel().apply(3.0f, 3000, 2); }

void BM_ProfileStepMethod(benchmark::State& state)
{
    for (auto _ : state) {
        setUpBackwater();
        WordedProfile r = stepProfile(); // with its report lines
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ProfileStepMethod);

void BM_ProfileExponentMethod(benchmark::State& state)
{
    for (auto _ : state) {
        setUpBackwater();
        WordedProfile r = exponentProfile(); // with its report lines
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ProfileExponentMethod);

} // namespace
