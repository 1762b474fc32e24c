// The diversion-system solver calls its table look-ups inside its searches:
// a variable-speed turbine run makes some 10^8 of them. A full 30 × 30
// turbine table and a pump table, queried at random interior points.
#include "waterhammer/core/sjflookup.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

sjf::CharTable fullTable(float rowStep, float colStep, float colStart)
{
    sjf::CharTable t;
    t.rows = sjf::kMaxTableRows;
    t.cols = sjf::kMaxTableGroups;
    for (int r = 1; r <= t.rows; ++r)
        t.rowAxis[size_t(r)] = float(r - 1) * rowStep;
    for (int c = 1; c <= t.cols; ++c)
        t.colAxis[size_t(c)] = colStart + float(c - 1) * colStep;
    for (int r = 1; r <= t.rows; ++r)
        for (int c = 1; c <= t.cols; ++c) {
            t.a[size_t(r)][size_t(c)] = 0.1f * float(r) + 0.01f * float(c * c);
            t.b[size_t(r)][size_t(c)] = 0.9f - 0.001f * float(r * c);
        }
    return t;
}

std::vector<std::pair<float, float>> queries(float rowMax, float colMin, float colMax)
{
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> row(0, rowMax), col(colMin, colMax);
    std::vector<std::pair<float, float>> q(4096);
    for (auto& p : q)
        p = {row(gen), col(gen)};
    return q;
}

void BM_TurbineLookup30x30(benchmark::State& state)
{
    sjf::PipeTables p;
    p.turbine = fullTable(1.0f / 29, 5, 40);
    const auto q = queries(1, 40, 40 + 29 * 5);
    size_t k = 0;
    for (auto _ : state) {
        const auto& x = q[k++ & 4095];
        benchmark::DoNotOptimize(sjf::InterpUnitDischarge(p, x.first, x.second));
    }
}
BENCHMARK(BM_TurbineLookup30x30);

void BM_PumpLookup30x30(benchmark::State& state)
{
    sjf::PipeTables p;
    for (auto& t : p.pump)
        t = fullTable(0.05f, 0.1f, -1.5f);
    const auto q = queries(1.45f, -1.5f, 1.4f);
    size_t k = 0;
    for (auto _ : state) {
        const auto& x = q[k++ & 4095];
        benchmark::DoNotOptimize(sjf::CalcPumpBoundary(p, x.first, x.second, 0.8f));
    }
}
BENCHMARK(BM_PumpLookup30x30);

} // namespace
