// Balancing a looped pipe network to closure: square grids of loops (3 × 3
// = 9 loops, 20 × 20 = 400 loops), fed at one corner, every node taking
// 1 l/s, every loop corrected from the same flows pass after pass until
// each closes within 1 mm. Each size is timed against a minimal
// loop-correction kernel in the same binary (flat arrays, the same passes
// and the same single-precision arithmetic): the counter "ratio" is the
// balancing's time over the kernel's.
#include "canals/core/gwnet.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

struct Grid {
    int cells;
    int side() const { return cells + 1; }
    int nodeId(int r, int c) const { return r * side() + c + 1; }
    int across(int r, int c) const { return r * cells + c + 1; }                   // (r,c)-(r,c+1)
    int down(int r, int c) const { return side() * cells + r * side() + c + 1; }    // (r,c)-(r+1,c)
};

gw::Network gridNetwork(int cells)
{
    const Grid g{cells};
    const int side = g.side();
    gw::NodeLists nodes;
    nodes.supply.assign(side * side + 1, 1.0f);
    nodes.pipeCount.assign(side * side + 1, 0);
    nodes.supply[0] = 0;
    nodes.supply[1] = -float(side * side - 1);
    QStringList pipes;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            QList<int> at;
            if (c > 0) at << g.across(r, c - 1);
            if (c < cells) at << g.across(r, c);
            if (r > 0) at << g.down(r - 1, c);
            if (r < cells) at << g.down(r, c);
            nodes.pipeCount[g.nodeId(r, c)] = at.size();
            for (int i : at)
                pipes << QString::number(i);
        }
    }
    const gw::Distribution d = gw::distributeInitialFlows(nodes, pipes);

    gw::Network in;
    in.loops.pipeCount.assign(cells * cells + 1, 4);
    in.loops.pipeCount[0] = 0;
    for (int r = 0; r < cells; ++r) {
        for (int c = 0; c < cells; ++c) {
            const int j = r * cells + c + 1;
            const int legs[4][2] = {{g.across(r, c), g.nodeId(r, c)},
                                    {g.down(r, c + 1), g.nodeId(r, c + 1)},
                                    {g.across(r + 1, c), g.nodeId(r + 1, c + 1)},
                                    {g.down(r, c), g.nodeId(r + 1, c)}};
            for (const auto& leg : legs) {
                gw::LoopColumn col;
                col.loop = j;
                col.startNode = leg[1];
                col.pipe = leg[0];
                col.flow = d.initFlowOf(leg[0]);
                col.coef = d.signAt(leg[0], leg[1]);
                col.length = 400 + 10 * ((leg[0] * 7) % 11);
                col.diameterMm = leg[0] % 3 == 0 ? 300 : 250;
                col.roughness = 0.013f;
                in.columns.push_back(col);
            }
        }
    }
    return in;
}

// The minimal kernel: pipes' s·l and the loops' members prepared once, then
// the passes only.
int kernel(const gw::Network& in, std::vector<float>& q)
{
    const int cols = int(in.columns.size());
    const int loops = in.loops.loopTotal();
    std::vector<float> sl(cols + 1, 0.0f);
    q.assign(cols + 1, 0.0f);
    std::vector<int> start(loops + 2, 0), pipe, coef;
    for (const gw::LoopColumn& c : in.columns) {
        q[c.pipe] = c.flow / 1000;
        sl[c.pipe] = gw::pipeCoefficient(c.roughness, c.diameterMm / 1000) * c.length;
    }
    for (int j = 1; j <= loops; ++j) {
        start[j] = int(pipe.size());
        for (const gw::LoopColumn& c : in.columns) {
            if (c.loop == j) {
                pipe.push_back(c.pipe);
                coef.push_back(c.coef);
            }
        }
    }
    start[loops + 1] = int(pipe.size());
    std::vector<float> dq(loops + 1, 0.0f);
    for (int pass = 1; pass <= gw::kMaxPasses; ++pass) {
        bool closed = true;
        for (int j = 1; j <= loops; ++j) {
            float w = 0, dsum = 0;
            for (int m = start[j]; m < start[j + 1]; ++m) {
                const int i = pipe[m];
                const float h = sl[i] * q[i] * std::fabs(q[i]);
                w = w + float(coef[m]) * h;
                if (q[i] != 0)
                    dsum = dsum + float(std::abs(coef[m])) * (h / q[i]);
            }
            dq[j] = dsum != 0 ? -w / (2 * dsum) : 0.0f;
            closed = closed && std::fabs(w) <= gw::kClosureTolerance;
        }
        for (int j = 1; j <= loops; ++j)
            for (int m = start[j]; m < start[j + 1]; ++m)
                q[pipe[m]] = q[pipe[m]] + float(coef[m]) * dq[j];
        if (closed)
            return pass;
    }
    return gw::kMaxPasses;
}

void BM_BalanceAgainstKernel(benchmark::State& state)
{
    const gw::Network in = gridNetwork(int(state.range(0)));
    using clock = std::chrono::steady_clock;
    double balanceTime = 0, kernelTime = 0;
    gw::BalanceResult r;
    std::vector<float> q;
    int kernelPasses = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        r = gw::balanceLoops(in);
        const auto t1 = clock::now();
        kernelPasses = kernel(in, q);
        const auto t2 = clock::now();
        benchmark::DoNotOptimize(r.flow.data());
        benchmark::DoNotOptimize(q.data());
        balanceTime += std::chrono::duration<double>(t1 - t0).count();
        kernelTime += std::chrono::duration<double>(t2 - t1).count();
    }
    if (!r.closed)
        state.SkipWithError("the network did not close");
    state.counters["loops"] = double(in.loops.loopTotal());
    state.counters["passes"] = r.passes;
    state.counters["kernel_passes"] = kernelPasses;
    state.counters["ratio"] = kernelTime > 0 ? balanceTime / kernelTime : 0.0;
}
BENCHMARK(BM_BalanceAgainstKernel)->Arg(3)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace
