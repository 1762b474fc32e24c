// The diversion-system transient on the window's end-to-end system (intake,
// tunnel, surge-chamber branch, penstock, valve; Tmax 3 s), on the largest
// system of four pipes with a chamber and a valve that the window accepts
// (n = 10, Tmax as long as the level and memory limits allow), and on 1, 10
// and 100 pipes in series. Each is reported with the ratio of its time to
// a minimal characteristics kernel (interior sections only, same pipes and
// levels), timed with the result storage reused from run to run,
// the first run's (fresh storage) beside it, and the result arrays' size.
#include "waterhammer/core/divhammer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace sjf;

DivPipe pipe(float L, float D, float Q, float c, int pred, BoundaryCode in, BoundaryCode out, float lambda = 0.01f)
{
    DivPipe d;
    d.L = L;
    d.D = D;
    d.Q = Q;
    d.c = c;
    d.pred = pred;
    d.inCode = in;
    d.outCode = out;
    d.lambda = lambda;
    d.zeta = 0.2f;
    return d;
}

CurveTable curve(std::initializer_list<std::pair<float, float>> pts)
{
    CurveTable c;
    for (const auto& p : pts) {
        ++c.n;
        c.x[size_t(c.n)] = p.first;
        c.y[size_t(c.n)] = p.second;
    }
    return c;
}

DivInput defaultSystem()
{
    DivInput in;
    in.upstreamLevel = 120;
    in.datum = 10;
    in.maxTime = 3;
    in.shortestReaches = 4;
    in.pipes = {pipe(2000, 3, 10, 1000, 0, BoundaryCode::Intake, BoundaryCode::BranchJunction),
                pipe(50, 8, 0, 1000, 1, BoundaryCode::BranchJunction, BoundaryCode::SurgeChamber),
                pipe(400, 2, 10, 1100, 1, BoundaryCode::BranchJunction, BoundaryCode::Valve, 0.012f)};
    in.pipes[2].ratedQ = 10;
    in.tables.resize(3);
    in.tables[1].surgeLevel = curve({{0, 118}, {2, 121}, {4, 119}});
    in.tables[1].surgeTunnel = curve({{0, 10}, {2, 6}, {4, 4}});
    in.tables[2].opening = curve({{0, 1}, {2, 0.2f}});
    return in;
}

// The same pipes as largeSystem() had, run for the longest time the window
// accepts: Tmax grown while the checks before computing pass (at most
// kMaxTimeStepCount levels, kMaxResultBytes of results).
DivInput largeSystem()
{
    DivInput in;
    in.upstreamLevel = 150;
    in.datum = 0;
    in.maxTime = 600;
    in.shortestReaches = 10;
    in.pipes = {pipe(3000, 4, 20, 1000, 0, BoundaryCode::Intake, BoundaryCode::SeriesJunction),
                pipe(2500, 3.5f, 20, 1050, 1, BoundaryCode::SeriesJunction, BoundaryCode::BranchJunction),
                pipe(80, 10, 0, 1000, 2, BoundaryCode::BranchJunction, BoundaryCode::SurgeChamber),
                pipe(600, 2.5f, 20, 1150, 2, BoundaryCode::BranchJunction, BoundaryCode::Valve, 0.012f)};
    in.pipes[3].ratedQ = 20;
    in.tables.resize(4);
    in.tables[2].surgeLevel = curve({{0, 148}, {300, 152}, {700, 149}});
    in.tables[2].surgeTunnel = curve({{0, 20}, {300, 5}, {700, 0}});
    in.tables[3].opening = curve({{0, 1}, {10, 0}});
    float lo = 1, hi = in.maxTime;
    for (int k = 0; k < 40; ++k) {
        in.maxTime = (lo + hi) / 2;
        if (checkDivTransient(in, setupDivTransient(in)).isEmpty())
            lo = in.maxTime;
        else
            hi = in.maxTime;
    }
    in.maxTime = lo;
    return in;
}

// `count` pipes in series (intake, series junctions, a valve at the end),
// each 500 m, for 2 s.
DivInput seriesSystem(int count)
{
    DivInput in;
    in.upstreamLevel = 120;
    in.datum = 0;
    in.maxTime = 2;
    in.shortestReaches = 4;
    // Little friction and no junction loss, so that the heads stay
    // positive along 100 pipes and every junction settles as it does in a
    // real system.
    for (int p = 1; p <= count; ++p) {
        in.pipes.push_back(pipe(500, 2, 10, 1000, p - 1,
                                p == 1 ? BoundaryCode::Intake : BoundaryCode::SeriesJunction,
                                p == count ? BoundaryCode::Valve : BoundaryCode::SeriesJunction, 0.001f));
        in.pipes.back().zeta = 0;
    }
    in.pipes.back().ratedQ = 10;
    in.tables.resize(size_t(count));
    in.tables.back().opening = curve({{0, 1}, {2, 0.2f}});
    return in;
}

// The interior sections of every pipe over every level, nothing else.
float kernel(const DivInput& in, const DivSetup& s, std::vector<float>& H, std::vector<float>& V)
{
    const int m = int(in.pipes.size());
    const int S = 2 * s.maxReach;
    const int T = s.timeStepCount + 1;
    H.assign(size_t(2 * m * S), 100.0f);
    V.assign(size_t(2 * m * S), 1.0f);
    for (int t = 2; t <= T; ++t) {
        const size_t cur = size_t((t & 1) * m * S), old = size_t(((t + 1) & 1) * m * S);
        for (int p = 0; p < m; ++p) {
            const DivPipe& d = in.pipes[size_t(p)];
            const float c = d.c, r = s.dtOverDx[size_t(p + 1)], cg = float(c / 9.81), gc = 1 / cg;
            const float* h = &H[old + size_t(p * S)];
            const float* v = &V[old + size_t(p * S)];
            float* hn = &H[cur + size_t(p * S)];
            float* vn = &V[cur + size_t(p * S)];
            for (int j = 1; j < s.reaches[size_t(p + 1)]; ++j) {
                const float VR = (v[j] - c * r * (v[j] - v[j - 1])) / (1 + r * (v[j] - v[j - 1]));
                const float HR = h[j] - (h[j] - h[j - 1]) * (c + VR) * r;
                const float VS = (v[j] - c * r * (v[j] - v[j + 1])) / (1 + r * (v[j] - v[j + 1]));
                const float HS = h[j] + (h[j] - h[j + 1]) * (VS - c) * r;
                hn[j] = 0.5f * ((HR + HS) + cg * (VR - VS));
                vn[j] = 0.5f * ((VS + VR) + (HR - HS) * gc);
            }
        }
    }
    return H[1];
}

double kernelSeconds(const DivInput& in, const DivSetup& s)
{
    std::vector<float> H, V;
    const auto start = std::chrono::steady_clock::now();
    int runs = 0;
    double elapsed = 0;
    do {
        benchmark::DoNotOptimize(kernel(in, s, H, V));
        ++runs;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < 0.2);
    return elapsed / runs;
}

void runSolver(benchmark::State& state, const DivInput& in)
{
    const DivSetup s = setupDivTransient(in);
    if (!checkDivTransient(in, s).isEmpty()) {
        state.SkipWithError("the system is one the window refuses");
        return;
    }
    const double kernelTime = kernelSeconds(in, s);
    // The first run allocates the result arrays; the timed ones reuse
    // them.
    DivResult r;
    const auto first = std::chrono::steady_clock::now();
    CalcDiversionTransient(in, s, r);
    const double firstTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
    const auto start = std::chrono::steady_clock::now();
    int64_t runs = 0;
    for (auto _ : state) {
        CalcDiversionTransient(in, s, r);
        benchmark::DoNotOptimize(r.head(r.levels(), 1, 1));
        ++runs;
    }
    const double solverTime =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(std::max<int64_t>(runs, 1));
    state.counters["vs_kernel"] = solverTime / kernelTime;
    state.counters["first_run_vs_kernel"] = firstTime / kernelTime;
    state.counters["result_MB"] = s.resultBytes / 1048576.0;
    state.counters["levels"] = s.timeStepCount + 1;
    state.counters["pipes"] = double(in.pipes.size());
}

void BM_DivSolverDefaultSystem(benchmark::State& state) { runSolver(state, defaultSystem()); }
BENCHMARK(BM_DivSolverDefaultSystem)->Unit(benchmark::kMicrosecond);

void BM_DivSolverLargeSystem(benchmark::State& state) { runSolver(state, largeSystem()); }
BENCHMARK(BM_DivSolverLargeSystem)->Unit(benchmark::kMillisecond)->Iterations(2);

// 1, 10 and 100 pipes in series: the time per pipe stays flat when each
// junction finds its successor without a search over every pipe.
void BM_DivSolverSeries(benchmark::State& state)
{
    runSolver(state, seriesSystem(int(state.range(0))));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DivSolverSeries)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

} // namespace

namespace {

// A variable-speed turbine with the editor's default-sized table (8
// openings × 4 unit speeds) at the end of a penstock; passes per level of
// the speed search and of the head search inside it.
DivInput variableSpeedSystem(float tmax)
{
    DivInput in;
    in.upstreamLevel = 100;
    in.maxTime = tmax;
    in.shortestReaches = 4;
    DivPipe a = pipe(500, 2, 8, 1000, 0, BoundaryCode::Intake, BoundaryCode::TurbineVarSpeed);
    a.ratedQ = 8;
    a.n0 = 240;
    a.D1 = 1.4f;
    a.amax = 40;
    a.GD2 = 140;
    a.runawayCurve = true;
    in.pipes = {a};
    in.tables.resize(1);
    PipeTables& t = in.tables[0];
    t.opening = curve({{0, 1}, {3, 0.2f}, {tmax + 1, 0.2f}});
    t.runaway = curve({{10, 5}, {40, 20}, {80, 35}, {150, 40}});
    CharTable& c = t.turbine;
    c.rows = 8;
    c.cols = 4;
    for (int r = 1; r <= 8; ++r)
        c.rowAxis[size_t(r)] = float(r - 1) / 7;
    for (int k = 1; k <= 4; ++k)
        c.colAxis[size_t(k)] = 20.0f + 20.0f * float(k);
    const float q1r = float(8 / (1.4 * 1.4 * 10));
    for (int r = 1; r <= 8; ++r)
        for (int k = 1; k <= 4; ++k) {
            c.a[size_t(r)][size_t(k)] = c.rowAxis[size_t(r)] * q1r * (1.1f - 0.05f * float(k));
            c.b[size_t(r)][size_t(k)] = 0.9f - 0.02f * float(k) - 0.1f * (1 - c.rowAxis[size_t(r)]);
        }
    return in;
}

void BM_DivVariableSpeedTurbine(benchmark::State& state)
{
    const DivInput in = variableSpeedSystem(float(state.range(0)));
    const DivSetup s = setupDivTransient(in);
    long long speed = 0, head = 0, levels = 0;
    for (auto _ : state) {
        DivResult r = CalcDiversionTransient(in, s);
        speed = r.speedPasses;
        head = r.turbinePasses;
        levels = r.levelsComputed - 1;
        benchmark::DoNotOptimize(r.speed(r.levels(), 1));
    }
    state.counters["speed_passes_per_level"] = double(speed) / double(std::max(levels, 1LL));
    state.counters["head_passes_per_level"] = double(head) / double(std::max(levels, 1LL));
}
BENCHMARK(BM_DivVariableSpeedTurbine)->Arg(4)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace
