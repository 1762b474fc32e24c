// Balancing a looped pipe network to closure: a 10 × 10 grid of loops
// (121 nodes, 220 pipes, 400 loop-table columns), every loop corrected from
// the same flows pass after pass until each closes within 1 mm.
#include "canals/gwnet.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCells = 10;          // loops per side
constexpr int kSide = kCells + 1;   // nodes per side

int nodeId(int r, int c) { return r * kSide + c + 1; }
int across(int r, int c) { return r * kCells + c + 1; }                  // (r,c)-(r,c+1)
int down(int r, int c) { return kSide * kCells + r * kSide + c + 1; }     // (r,c)-(r+1,c)

gw::BalanceInput gridNetwork()
{
    gw::NodeLists nodes;
    nodes.supply.assign(kSide * kSide + 1, 1.0f);  // 1 l/s taken at every node
    nodes.pipeCount.assign(kSide * kSide + 1, 0);
    nodes.supply[0] = 0;
    nodes.supply[1] = -float(kSide * kSide - 1);   // fed at one corner
    QStringList pipes;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            QList<int> at;
            if (c > 0) at << across(r, c - 1);
            if (c < kCells) at << across(r, c);
            if (r > 0) at << down(r - 1, c);
            if (r < kCells) at << down(r, c);
            nodes.pipeCount[nodeId(r, c)] = at.size();
            for (int i : at)
                pipes << QString::number(i);
        }
    }
    const gw::Distribution d = gw::distributeInitialFlows(nodes, pipes);

    gw::BalanceInput in;
    in.loopTotal = kCells * kCells;
    for (int r = 0; r < kCells; ++r) {
        for (int c = 0; c < kCells; ++c) {
            const int j = r * kCells + c + 1;
            // Clockwise on screen (rows downward): top, right, bottom, left.
            const int legs[4][2] = {{across(r, c), nodeId(r, c)},
                                    {down(r, c + 1), nodeId(r, c + 1)},
                                    {across(r + 1, c), nodeId(r + 1, c + 1)},
                                    {down(r, c), nodeId(r + 1, c)}};
            for (const auto& leg : legs) {
                gw::LoopColumn col;
                col.loop = j;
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

void BM_BalanceGridOfLoops(benchmark::State& state)
{
    const gw::BalanceInput in = gridNetwork();
    gw::BalanceResult r;
    for (auto _ : state) {
        r = gw::balanceLoops(in);
        benchmark::DoNotOptimize(r.flow.data());
    }
    if (!r.closed)
        state.SkipWithError("the network did not close");
    state.counters["passes"] = r.passes;
}
BENCHMARK(BM_BalanceGridOfLoops)->Unit(benchmark::kMillisecond);

} // namespace
