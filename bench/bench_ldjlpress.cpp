// One press of "开始计算" in the river-closure window with its default gap
// and the ten-point diversion curve typed in: the project saved, the table
// computed, the report written with its chart (drawn, encoded as PNG into
// the rich-text report and saved) and shown. A press should stay well
// within one display frame (16 ms) on an idle machine. The first press in
// a fresh process (fonts and glyphs not yet loaded) is reported beside the
// later ones; the encoding of its chart alone is BM_ChartPngFast
// (bench_rtfpicture.cpp).
#include "benchapp.h"
#include "../tests/diversion/ldjlfixture.h"
#include "diversion/frmldjl.h"
#include "platform/paramgrid.h"

#include <QTabWidget>
#include <benchmark/benchmark.h>

namespace {

void BM_LdjlPress(benchmark::State& state)
{
    benchApp();
    PressFolder folder(QStringLiteral("unused.qh"), QString());
    {
        FrmLDJL w;
        w.show();
        if (auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("SSTab1")))
            tabs->setCurrentIndex(1);   // the report in front, as after a press
        QApplication::processEvents();
        auto* grid = w.findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
        const QStringList levels = ldjltest::curveLevels(), flows = ldjltest::curveDischarges();
        for (int k = 0; grid && k < levels.size(); ++k) {
            grid->setTextMatrix(k + 1, 0, levels[k]);
            grid->setTextMatrix(k + 1, 1, flows[k]);
        }
        const double firstMs = timedPress(w);
        for (auto _ : state) {
            w.CmdCAL1_Click();
            QApplication::processEvents();
        }
        state.counters["first_press_ms"] = firstMs;
        if (folder.quiet.completions < 2)
            state.SkipWithError("the default press did not complete");
    }
}
BENCHMARK(BM_LdjlPress)->Unit(benchmark::kMillisecond);

} // namespace
