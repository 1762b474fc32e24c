// The single-pipe characteristics march: the default pipe, and a long run of
// a finely cut pipe (n = 100, Tmax = 40 s). The march and the table's texts
// (the report's lines) are timed apart. The report of the long run must stay
// under 50 ms, on fresh memory too: its cells are appended in place
// (numfmt::appendFixed), its rows kept as ASCII bytes, and each section's
// elevation is worked out once per column.
#include "platform/core/report.h"
#include "waterhammer/core/sjcalc.h"
#include "waterhammer/core/sjparams.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

sj::Input pipe(int n, float tmax)
{
    sj::Input in;
    in.ho = 40.0f;
    in.q = 45;
    in.l = 395;
    in.d = 4.6f;
    in.lambda = 0.025f;
    in.ts = 7;
    in.tmax = tmax;
    in.n = n;
    in.ew = 2060000000.0f;
    in.rho = 999.6f;
    in.k = 741020794.0f;
    in.m = 1;
    return in;
}

void marchOnly(benchmark::State& state, int n, float tmax)
{
    sj::Result res;
    res.in = pipe(n, tmax);
    res.p = sj::prepare(res.in);
    for (auto _ : state) {
        sj::march(res);
        benchmark::DoNotOptimize(res.h.data());
    }
    state.counters["cells"] = double(res.h.size());
}

// `fresh`: the memory the previous report freed is handed back to the
// system before each build (untimed), so the build pays for new pages as a
// press does, rather than reusing the pages of the one before.
void tableTexts(benchmark::State& state, int n, float tmax, bool fresh = false)
{
    const sj::Result res = sj::computeWaterHammer(pipe(n, tmax));
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            malloc_trim(0);
            state.ResumeTiming();
        }
        ReportWriter rep;
        sjwin::writeReport(rep, QStringLiteral("工程1"), QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                           ParamValues::defaults(sjwin::params()), res);
        benchmark::DoNotOptimize(rep.reportLines().size());
    }
}

}  // namespace

BENCHMARK_CAPTURE(marchOnly, defaults, 5, 16.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(marchOnly, n100_tmax40, 100, 40.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tableTexts, defaults, 5, 16.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tableTexts, n100_tmax40, 100, 40.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tableTexts, n100_tmax40_fresh, 100, 40.0f, true)->Unit(benchmark::kMillisecond);
