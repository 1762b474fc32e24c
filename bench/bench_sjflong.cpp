// Long runs of the diversion-system window, pressed as a user does them
// ("打开工程数据", then "开始计算"), each in a fresh window:
//
//   - one pipe of 1000 m (D 1 m, c 1000 m/s, closed by a valve in 4 s),
//     n 10, Tmax 3000 s: 30,001 levels;
//   - ten such pipes in series, n 20, Tmax 1600 s: 32,001 levels × 212
//     columns;
//   - the largest run the window accepts (ten pipes, n 200, and a hundred
//     pipes, n 20), and one step beyond it, which is refused before
//     computing;
//   - the ten-pipe run with a screen reader listening and without
//     (BM_SjfLongPressWithReader).
//
// Counters: the press (ms); the time from the press to the run's first
// progress step and to its progress dialog (ms: from then on the window
// repaints and the run can be cancelled); the report text alone (ms): the
// same report written from the same result and saved, nothing else;
// press_vs_report; the process's resident growth over the press and the
// budget it must stay within (the result's bytes plus 1.5 times the report
// file); the peak resident size over the press; the time to sort the table
// by a column.
#include "benchapp.h"
#include "sjfbench.h"
#include "platform/core/folders.h"
#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "platform/resulttable.h"
#include "waterhammer/core/divinput.h"
#include "waterhammer/core/divreport.h"
#include "waterhammer/core/divresultcells.h"
#include "waterhammer/frmsjf.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using namespace sjfbench;

// The press's dialogs answered as QuietUi answers them, its progress the
// program's own, with the times of its first step and of its dialog's first
// appearance kept (ms after `pressed`).
class TimedProgressUi : public QuietUi {
public:
    std::chrono::steady_clock::time_point pressed;
    double firstStepMs = -1, dialogMs = -1;

    std::unique_ptr<RunProgress> progress(QWidget* parent, const QString& title) override
    {
        return std::make_unique<Timed>(*this, UiServices::progress(parent, title));
    }

private:
    class Timed : public RunProgress {
    public:
        Timed(TimedProgressUi& ui, std::unique_ptr<RunProgress> inner) : m_ui(ui), m_inner(std::move(inner)) {}
        bool step(const QString& what, qint64 done, qint64 total) override
        {
            if (m_ui.firstStepMs < 0)
                m_ui.firstStepMs = msSince(m_ui.pressed);
            const bool go = m_inner->step(what, done, total);
            if (m_ui.dialogMs < 0)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                        m_ui.dialogMs = msSince(m_ui.pressed);
            return go;
        }

    private:
        TimedProgressUi& m_ui;
        std::unique_ptr<RunProgress> m_inner;
    };
};

struct Press {
    double pressMs = 0, reportMs = 0, sortMs = 0, firstStepMs = -1, dialogMs = -1;
    double growthMB = 0, resultMB = 0, reportMB = 0, peakMB = 0;
    int rows = 0, cols = 0;
    QString refusal;   // the message of a refused press
};

// Opens `project` in a fresh window and presses "开始计算" `presses` times;
// the figures are the last press's.
Press pressOnce(const QString& project, int presses = 1)
{
    Press out;
    PressFolder folder(QStringLiteral("long.sjf"), project);
    TimedProgressUi quiet;
    quiet.file = folder.quiet.file;
    setUi(&quiet);
    const QTemporaryDir& base = folder.base;
    {
        FrmSjf w;
        w.show();
        QApplication::processEvents();
        w.CmdOpen_Click();
        QApplication::processEvents();
        for (int k = 1; k < presses; ++k)
            timedPress(w);
        const long before = rssKb();
        resetPeak();
        quiet.pressed = std::chrono::steady_clock::now();
        out.pressMs = timedPress(w);
        out.growthMB = double(rssKb() - before) / 1024.0;
        out.peakMB = double(peakKb()) / 1024.0;
        out.firstStepMs = quiet.firstStepMs;
        out.dialogMs = quiet.dialogMs;
        const ResultTableModel* table = w.resultTable()->table();
        out.rows = table->rowCount();
        out.cols = table->columnCount();
        const QString report = QDir(base.path()).filePath(QStringLiteral("水击计算/工程1.txt"));
        out.reportMB = double(QFileInfo(report).size()) / 1048576.0;
        if (quiet.completions == 0) {
            out.refusal = quiet.last;
        } else {
            // The report text alone: the same report from the same result.
            InputChecker check;
            sjf::DivInput in;
            sjf::DivSetup s;
            const sjf::SjfProject p = w.currentProject();
            sjf::readDivInput(check, p, in, s);
            out.resultMB = s.resultBytes / 1048576.0;
            auto result = std::make_shared<sjf::DivResult>(sjf::CalcDiversionTransient(in, s));
            const auto start = std::chrono::steady_clock::now();
            {
                const DivResultCells t(in, s, result);
                ReportWriter rep;
                sjf::writeDivReport(rep, {QStringLiteral("工程1"), w.windowTitle(), QDateTime()}, p, in, s, *result, t);
                rep.save(QDir(base.path()).filePath(QStringLiteral("alone.txt")));
            }
            out.reportMs = msSince(start);
            // A click on a head column sorts the table.
            const auto sort = std::chrono::steady_clock::now();
            w.MSFlexGrid2_Click(2, out.cols / 2);
            QApplication::processEvents();
            out.sortMs = msSince(sort);
        }
    }
    return out;
}

void report(benchmark::State& state, const Press& p)
{
    state.counters["press_ms"] = p.pressMs;
    state.counters["first_step_ms"] = p.firstStepMs;
    state.counters["dialog_ms"] = p.dialogMs;
    state.counters["report_alone_ms"] = p.reportMs;
    state.counters["press_vs_report"] = p.reportMs > 0 ? p.pressMs / p.reportMs : 0;
    state.counters["growth_MB"] = p.growthMB;
    state.counters["growth_budget_MB"] = p.resultMB + 1.5 * p.reportMB;
    state.counters["report_MB"] = p.reportMB;
    state.counters["result_MB"] = p.resultMB;
    state.counters["peak_MB"] = p.peakMB;
    state.counters["sort_ms"] = p.sortMs;
    state.counters["rows"] = p.rows;
    state.counters["cols"] = p.cols;
}

void BM_SjfLongPress(benchmark::State& state)
{
    benchApp();
    const QString project = seriesProject(int(state.range(0)), int(state.range(1)), QString::number(state.range(2)));
    Press p;
    for (auto _ : state)
        p = pressOnce(project);
    if (!p.refusal.isEmpty())
        state.SkipWithError("the project was refused");
    report(state, p);
}
// One pipe, n 10, Tmax 3000 s; ten pipes, n 20, Tmax 1600 s.
BENCHMARK(BM_SjfLongPress)->Args({1, 10, 3000})->Args({10, 20, 1600})->Unit(benchmark::kMillisecond)->Iterations(1);

// A screen reader listening: accessibility on, every event taken by a
// listener that does with a text change what a reader's bridge does (on
// Linux it sends the event's texts over D-Bus: here they are encoded as the
// bus carries them). The ten-pipe press is timed without a listener and
// with one: in a fresh window (range 1), and replacing the report of a
// first press (range 2). told_chars: the characters the events of the
// listened run carried (of both its presses for range 2).
qint64 g_toldChars = 0;
qint64 g_toldBytes = 0;

void listen(QAccessibleEvent* event)
{
    auto told = [](const QString& text) {
        g_toldChars += text.size();
        g_toldBytes += text.toUtf8().size();
    };
    switch (event->type()) {
    case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        told(e->textRemoved());
        told(e->textInserted());
        break;
    }
    case QAccessible::TextInserted:
        told(static_cast<QAccessibleTextInsertEvent*>(event)->textInserted());
        break;
    case QAccessible::TextRemoved:
        told(static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved());
        break;
    default:
        break;
    }
}

// The platform's accessibility on or off, as a screen reader switches it.
void setAccessibilityActive(bool on)
{
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(on);
}

void BM_SjfLongPressWithReader(benchmark::State& state)
{
    benchApp();
    const int presses = int(state.range(0));
    const QString project = seriesProject(10, 20, QStringLiteral("1600"));
    Press alone, listened;
    for (auto _ : state) {
        alone = pressOnce(project, presses);
        g_toldChars = g_toldBytes = 0;
        QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(listen);
        setAccessibilityActive(true);
        listened = pressOnce(project, presses);
        setAccessibilityActive(false);
        QAccessible::installUpdateHandler(before);
    }
    if (!alone.refusal.isEmpty() || !listened.refusal.isEmpty())
        state.SkipWithError("the project was refused");
    state.counters["press_ms"] = alone.pressMs;
    state.counters["press_with_reader_ms"] = listened.pressMs;
    state.counters["with_vs_without"] = alone.pressMs > 0 ? listened.pressMs / alone.pressMs : 0;
    state.counters["told_chars"] = double(g_toldChars);
    state.counters["report_MB"] = listened.reportMB;
}
BENCHMARK(BM_SjfLongPressWithReader)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

// The largest run accepted: `pipes` pipes of n as given, Tmax just below
// the one the refusal of a longer run advises; then a step beyond it.
void BM_SjfLargestAcceptedRun(benchmark::State& state)
{
    benchApp();
    const int pipes = int(state.range(0)), n = int(state.range(1));
    const Press refused = pressOnce(seriesProject(pipes, n, QStringLiteral("100000")));
    float fit = 0;
    if (!statedLongestTmax(refused.refusal, fit)) {
        state.SkipWithError("no longest Tmax was stated");
        return;
    }
    Press p;
    for (auto _ : state)
        p = pressOnce(seriesProject(pipes, n, numfmt::generalText(fit)));
    if (!p.refusal.isEmpty())
        state.SkipWithError("the stated Tmax was refused");
    // A step (Δt ≈ 0.005 s for n 200, 0.05 s for n 20) more is refused
    // before computing.
    const Press beyond = pressOnce(seriesProject(pipes, n, numfmt::generalText(fit + (n >= 200 ? 0.01f : 0.1f))));
    report(state, p);
    state.counters["tmax"] = fit;
    state.counters["beyond_refused"] = beyond.refusal.startsWith(QStringLiteral("计算时段数过多")) ? 1 : 0;
    state.SetLabel(refused.refusal.toStdString());
}
// Ten pipes of n 200; a hundred pipes of n 20.
BENCHMARK(BM_SjfLargestAcceptedRun)->Args({10, 200})->Args({100, 20})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
