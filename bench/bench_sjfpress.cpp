// One press of "开始计算" in the diversion-system window on the chamber
// fixture (intake, tunnel, surge-chamber branch, penstock, valve): the
// inputs read, the project saved, the march, the report written and shown
// and the result table filled. The first press is reported beside the
// later ones.
#include "benchapp.h"
#include "../tests/waterhammer/sjffixtures.h"
#include "platform/core/folders.h"
#include "platform/resulttable.h"
#include "waterhammer/frmsjf.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_SjfChamberPress(benchmark::State& state)
{
    benchApp();
    PressFolder folder(QStringLiteral("surge.sjf"), surgeValveFixture());
    if (!folder.written) {
        state.SkipWithError("the fixture could not be written");
        return;
    }
    {
        FrmSjf w;
        w.show();
        QApplication::processEvents();
        w.CmdOpen_Click();
        // The shortest pipe's reaches n and Tmax (hundredths of a second)
        // as the arguments give them.
        if (auto* n = w.findChild<QLineEdit*>(QStringLiteral("TxtCS(4)")))
            n->setText(QString::number(state.range(0)));
        if (auto* tmax = w.findChild<QLineEdit*>(QStringLiteral("TxtCS(2)")))
            tmax->setText(QString::number(double(state.range(1)) / 100));
        const double firstMs = timedPress(w);
        for (auto _ : state) {
            w.CmdCAL1_Click();
            QApplication::processEvents();
        }
        const ResultTableModel* table = w.resultTable()->table();
        state.counters["first_press_ms"] = firstMs;
        state.counters["levels"] = table->rowCount() - 2;
        state.counters["columns"] = table->columnCount();
        if (folder.quiet.completions < 2)
            state.SkipWithError("the fixture did not compute");
    }
}
// The fixture as saved (n 4, Tmax 3 s: 242 levels × 192 columns) and a
// coarser one (n 1, Tmax 8.15 s: 164 levels × 50 columns).
BENCHMARK(BM_SjfChamberPress)->Args({4, 300})->Args({1, 815})->Unit(benchmark::kMillisecond);

} // namespace
