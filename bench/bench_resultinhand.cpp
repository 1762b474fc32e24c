// What a user does with the largest result the diversion-system window
// accepts, as one sequence after the run: "复制计算结果表", Ctrl+A in the
// report, Ctrl+C, Ctrl+C again, Shift+Up, "复制计算结果表" again, Ctrl+A,
// Ctrl+C; then a click, Shift+PgDn, Ctrl+Shift+End and Shift+PgUp; then a
// paste of what the clipboard holds, as another program's paste asks for
// it (the plain text as bytes), and of the table copied again.
//
// The shapes: ten pipes of 1000 m, n 200, and a hundred such pipes, n 20;
// each at the longest Tmax the window accepts, taken from the window's own
// refusal of a longer one, so the figures follow wherever the bound moves.
//
// Counters: the press (ms); each step (ms) and the slowest; the process's
// peak resident size over the run and the sequence, and over the paste;
// what the sequence left held (resident growth from the end of the run);
// the report's size; the resident size before the pastes; for a paste of
// the report's copy and one of the table's, its time (ms), the bytes it
// gave and the process's peak while it ran.
#include "benchapp.h"
#include "sjfbench.h"
#include "platform/reportview.h"
#include "waterhammer/frmsjf.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace {

using namespace sjfbench;

// Opens `project` in a fresh window and presses "开始计算"; the refusal's
// text when the window refuses it.
QString refusalOf(const QString& project)
{
    PressFolder folder(QStringLiteral("long.sjf"), project);
    FrmSjf w;
    w.show();
    QApplication::processEvents();
    w.CmdOpen_Click();
    QApplication::processEvents();
    timedPress(w);
    return folder.quiet.completions == 0 ? folder.quiet.last : QString();
}

void key(QWidget* to, Qt::Key k, Qt::KeyboardModifiers mods)
{
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods);
    QApplication::sendEvent(to, &release);
}

void click(QWidget* to, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, to->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(to, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, to->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(to, &release);
}

void BM_SjfResultInHand(benchmark::State& state)
{
    benchApp();
    const int pipes = int(state.range(0));
    const int n = int(state.range(1));
    float tmax = 0;
    if (!statedLongestTmax(refusalOf(seriesProject(pipes, n, QStringLiteral("100000"))), tmax)) {
        state.SkipWithError("no longest Tmax was stated");
        return;
    }
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    for (auto _ : state) {
        QGuiApplication::clipboard()->clear();
        PressFolder folder(QStringLiteral("long.sjf"), seriesProject(pipes, n, numfmt::generalText(tmax)));
        FrmSjf w;
        w.show();
        QApplication::processEvents();
        w.CmdOpen_Click();
        QApplication::processEvents();
        resetPeak();
        state.counters["press_ms"] = timedPress(w);
        if (folder.quiet.completions == 0) {
            state.SkipWithError("the stated Tmax was refused");
            return;
        }
        const long afterRun = rssKb();
        ReportView* box = w.findChild<ReportView*>();
        const QString report = QDir(folder.base.path()).filePath(QStringLiteral("水击计算/工程1.txt"));
        state.counters["report_MB"] = double(QFileInfo(report).size()) / 1048576.0;
        state.counters["run_peak_MB"] = double(peakKb()) / 1024.0;
        const Step steps[] = {
            {"1_copy_table_ms", [&] { w.Cmdxle_Click(); }},
            {"2_ctrl_a_ms", [&] { key(box, Qt::Key_A, Qt::ControlModifier); }},
            {"3_ctrl_c_ms", [&] { key(box, Qt::Key_C, Qt::ControlModifier); }},
            {"4_ctrl_c_again_ms", [&] { key(box, Qt::Key_C, Qt::ControlModifier); }},
            {"5_shift_up_ms", [&] { key(box, Qt::Key_Up, Qt::ShiftModifier); }},
            {"6_copy_table_again_ms", [&] { w.Cmdxle_Click(); }},
            {"7_ctrl_a_ms", [&] { key(box, Qt::Key_A, Qt::ControlModifier); }},
            {"8_ctrl_c_ms", [&] { key(box, Qt::Key_C, Qt::ControlModifier); }},
            // More of what a user selects with: a click, a page, to the end.
            {"9_click_ms", [&] { click(box->viewport(), QPoint(40, 40)); }},
            {"10_shift_pgdown_ms", [&] { key(box, Qt::Key_PageDown, Qt::ShiftModifier); }},
            {"11_ctrl_shift_end_ms", [&] { key(box, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier); }},
            {"12_shift_pgup_ms", [&] { key(box, Qt::Key_PageUp, Qt::ShiftModifier); }},
        };
        double slowest = 0;
        for (const Step& s : steps) {
            const auto start = std::chrono::steady_clock::now();
            s.act();
            QApplication::processEvents();
            const double ms = msSince(start);
            state.counters[s.name] = ms;
            slowest = std::max(slowest, ms);
        }
        state.counters["slowest_step_ms"] = slowest;
        state.counters["peak_MB"] = double(peakKb()) / 1024.0;
        state.counters["held_after_MB"] = double(rssKb() - afterRun) / 1024.0;
        // Another program's paste of the report's copy, then of the
        // table's: the plain text, as bytes.
        state.counters["before_paste_MB"] = double(rssKb()) / 1024.0;
        const auto paste = [&](const std::string& what) {
            resetPeak();
            const auto start = std::chrono::steady_clock::now();
            qsizetype pasted = 0;
            if (const QMimeData* m = QGuiApplication::clipboard()->mimeData())
                pasted = m->data(QStringLiteral("text/plain")).size();
            state.counters[what + "_paste_ms"] = msSince(start);
            state.counters[what + "_paste_MB"] = double(pasted) / 1048576.0;
            state.counters[what + "_paste_peak_MB"] = double(peakKb()) / 1024.0;
        };
        paste("report");
        w.Cmdxle_Click();
        paste("table");
        state.counters["tmax"] = tmax;
        QGuiApplication::clipboard()->clear();
    }
}
// Ten pipes, n 200; a hundred pipes, n 20.
BENCHMARK(BM_SjfResultInHand)->Args({10, 200})->Args({100, 20})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
