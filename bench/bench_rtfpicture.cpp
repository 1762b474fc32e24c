// The river closure's chart as its rich-text report embeds it: encoded by
// the general PNG encoder (every row's filter chosen, deflated hard) and by
// encodePngFast (rows unfiltered, runs of the pixel before or the row above
// coded as matches in fixed codes). The counter "bytes" is the PNG's size.
#include "../tests/diversion/ldjlfixture.h"
#include "diversion/ldjlchart.h"
#include "platform/pngencode.h"
#include "benchapp.h"

#include <QApplication>
#include <QBuffer>
#include <benchmark/benchmark.h>

namespace {

QImage closureChartPicture()
{
    benchApp();
    const ldjl::Input in = ldjltest::defaultInput();
    return DrawClosureCharts(closureChart(ldjl::computeClosure(in), in.B0));
}

void BM_ChartPngGeneral(benchmark::State& state)
{
    const QImage chart = closureChartPicture();
    QByteArray png;
    for (auto _ : state) {
        png.clear();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        chart.save(&buffer, "PNG");
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(png.size());
}
BENCHMARK(BM_ChartPngGeneral)->Unit(benchmark::kMillisecond);

void BM_ChartPngFast(benchmark::State& state)
{
    const QImage chart = closureChartPicture();
    QByteArray png;
    for (auto _ : state) {
        png = encodePngFast(chart);
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(png.size());
}
BENCHMARK(BM_ChartPngFast)->Unit(benchmark::kMillisecond);

} // namespace
