// One crosshair move over the largest lookup chart (the tall σs chart of
// the WES weir): the reading under the pointer, then the picture repainted
// from the chart drawn once, with the crosshair over it.
#include "lookup/chartart.h"
#include "lookup/chartview.h"

#include "benchapp.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QApplication& app() { return benchApp(); }

void BM_ChartCrosshairMove(benchmark::State& state)
{
    app();
    ChartView view(lookup::Chart::WesSubmerged);
    chart::cachedChart(lookup::Chart::WesSubmerged);  // drawn once, before timing
    int step = 0;
    for (auto _ : state) {
        const QPointF at(40 + step % 380, 60 + (step * 7) % 640);
        view.trackAt(at);
        QImage shown = view.shownPicture();
        benchmark::DoNotOptimize(shown.constBits());
        ++step;
    }
}
BENCHMARK(BM_ChartCrosshairMove);

}  // namespace
