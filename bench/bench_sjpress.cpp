// One press of "开始计算" in the single-pipe water-hammer window, with the
// report tab in front: the project saved, the march, the report written,
// saved and shown, the result table filled. At n 100 and Tmax 40 s the
// report has some 7,900 lines and 8.9 MB; the press should stay under
// 100 ms and the process should grow by less than 40 MB, on an idle
// machine. Printed beside the time of the later presses: the first press's
// time in a fresh process, and how much the process grew (resident set)
// from just before it, over the first press and over all of them.
#include "benchapp.h"
#include "platform/core/folders.h"
#include "platform/paramgrid.h"
#include "platform/reportview.h"
#include "waterhammer/core/sjparams.h"
#include "waterhammer/frmsj.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// The resident set of the process, in MB.
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// What the first run of each size saw: google-benchmark runs the function
// more than once, and a later run starts on memory the earlier ones freed.
struct FirstRun {
    double baselineMb = -1;  // before the first press of that size, its window shown
    double pressMs = 0;
    double growthMb = 0;
};

void BM_SjPress(benchmark::State& state)
{
    benchApp();
    static std::map<std::pair<int64_t, int64_t>, FirstRun> firstRuns;
    FirstRun& first = firstRuns[{state.range(0), state.range(1)}];
    const bool firstRun = first.baselineMb < 0;
    QTemporaryDir base;
    setBaseFolderForTests(base.path());
    QuietUi quiet;
    setUi(&quiet);
    {
        FrmSJ w;
        w.resize(900, 650);
        w.show();
        if (auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("SSTab1")))
            tabs->setCurrentIndex(1);
        QApplication::processEvents();
        auto* grid = w.findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
        grid->setTextMatrix(sjwin::row::N, 1, QString::number(state.range(0)));
        grid->setTextMatrix(sjwin::row::Tmax, 1, QString::number(state.range(1)));

        if (firstRun)
            first.baselineMb = residentMb();
        const double pressMs = timedPress(w);
        if (firstRun) {
            first.pressMs = pressMs;
            first.growthMb = residentMb() - first.baselineMb;
        }
        for (auto _ : state) {
            w.CmdCAL1_Click();
            QApplication::processEvents();
        }
        // The first press in a fresh process; how much the process grew over
        // it, and over every press of this size since.
        state.counters["first_press_ms"] = first.pressMs;
        state.counters["growth_first_mb"] = first.growthMb;
        state.counters["growth_all_mb"] = residentMb() - first.baselineMb;
        if (auto* box = w.findChild<ReportView*>(QStringLiteral("Txt2")))
            state.counters["report_lines"] = box->lineCount();
        if (quiet.completions < 2)
            state.SkipWithError("the pipe did not compute");
    }
    setUi(nullptr);
    setBaseFolderForTests(QString());
}
BENCHMARK(BM_SjPress)->Args({100, 40})->Args({5, 16})->Unit(benchmark::kMillisecond);

} // namespace
