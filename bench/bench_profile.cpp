// One full water-surface profile by each method: an M1 backwater curve of
// some fifty sections in a trapezoidal channel. The step method's routine is
// also timed against a bare step-method kernel on the same channel (the
// same depth steps and formulas in single precision, no table kept, no
// checks), alone and with the routine's own normal- and critical-depth
// searches: the counters vs_kernel and vs_kernel_with_depths are the
// routine's time over the kernel's (goal: within 20 times).
#include "channels/core/profile.h"
#include "channels/core/section.h"
#include "../tests/channels/test_profile_reference.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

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

// The bare march: sections `step` apart in depth from hs until the length
// reaches L or the depth passes `limit`; the level at L interpolated.
float kernel(const ProfileData& d, float hs, float step, float limit)
{
    const float b = d.section.b, m = d.section.m;
    const float side = std::sqrt(1 + m * m);
    float sum = 0, prevSum = 0, prevH = hs, prevE = 0, prevV = 0, prevC = 0, prevR = 0;
    for (int k = 0; k <= 5000; ++k) {
        const float h = hs + float(k) * step;
        if ((step < 0 && h < limit) || (step > 0 && h > limit))
            return limit;
        const float A = h * (b + m * h), chi = b + 2 * h * side;
        const float v = d.Q / A, R = A / chi;
        const float C = float(std::pow(double(R), 1.0 / 6.0) / d.n);
        const float E = float(h + double(v) * v / 19.62);
        if (k > 0) {
            const float vm = (v + prevV) / 2, Cm = (C + prevC) / 2, Rm = (R + prevR) / 2;
            const float J = float(double(vm) * vm / (double(Cm) * Cm * Rm));
            prevSum = sum;
            sum += (E - prevE) / (d.i - J);
            if (std::fabs(sum) >= d.L)
                return prevH + (h - prevH) * (d.L - std::fabs(prevSum)) / (std::fabs(sum) - std::fabs(prevSum));
        }
        prevH = h, prevE = E, prevV = v, prevC = C, prevR = R;
    }
    return 0;
}

ChannelFlow flowOf(const ProfileData& d)
{
    ChannelFlow f;
    f.section = d.section;
    f.Q = d.Q;
    f.n = d.n;
    f.i = d.i;
    f.alpha = d.alpha;
    return f;
}

void BM_ProfileAgainstKernel(benchmark::State& state)
{
    const ProfileData d = TrapezoidChannel().data(3.0f, 3000, 2);
    const ChannelFlow flow = flowOf(d);
    const float h0 = normalDepth(flow).h, hk = criticalDepth(flow).h;
    const ProfileClass cls = ClassifyProfile(d.i, criticalSlope(flow).ik, h0, hk, d.h, d.controlEnd);
    using clock = std::chrono::steady_clock;
    double routine = 0, bare = 0, withDepths = 0;
    ProfileResult r;
    for (auto _ : state) {
        const auto t0 = clock::now();
        r = ProfileByStepMethod(d);
        const auto t1 = clock::now();
        benchmark::DoNotOptimize(kernel(d, cls.startDepth, cls.step, std::fabs(cls.limit)));
        const auto t2 = clock::now();
        const float h0k = normalDepth(flow).h, hkk = criticalDepth(flow).h;
        benchmark::DoNotOptimize(h0k + hkk + kernel(d, cls.startDepth, cls.step, std::fabs(cls.limit)));
        const auto t3 = clock::now();
        benchmark::DoNotOptimize(r.rows.data());
        routine += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
        withDepths += std::chrono::duration<double>(t3 - t2).count();
    }
    if (!r.ok())
        state.SkipWithError("the profile did not close");
    state.counters["sections"] = double(r.rows.size());
    state.counters["vs_kernel"] = bare > 0 ? routine / bare : 0.0;
    state.counters["vs_kernel_with_depths"] = withDepths > 0 ? routine / withDepths : 0.0;
}
BENCHMARK(BM_ProfileAgainstKernel)->Unit(benchmark::kMicrosecond);

} // namespace
