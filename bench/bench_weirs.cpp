// One press of the weir-flow calculator on the defaults of the broad-crested
// weir with sill (three bays): the discharge and the approach velocity head
// iterated until Q settles, for three weir types.
#include "weirs/core/ylcompute.h"
#include "weirs/core/ylparams.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WeirFlowPress(benchmark::State& state)
{
    const int type = int(state.range(0));
    YlGrid grid;
    grid.labels = yl::commonLabels() + yl::typeLabels(type);
    grid.values = QStringList{yl::weirTypeName(type)} + yl::typeDefaults(type);
    YlInput in;
    QString error;
    if (!readYlGrid(grid, type, in, error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        int16_t runs = 0;
        YlResult r = computeWeirFlow(in, runs);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_WeirFlowPress)
    ->Arg(yl::indexOf(yl::WeirType::BroadCrestSill))
    ->Arg(yl::indexOf(yl::WeirType::Creager))
    ->Arg(yl::indexOf(yl::WeirType::Trapezoidal));

}  // namespace
