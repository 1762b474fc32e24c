// Long runs of the diversion-system window, pressed as a user does them
// ("打开工程数据", then "开始计算"), each in a fresh window:
//
//   - one pipe of 1000 m (D 1 m, c 1000 m/s, closed by a valve in 4 s),
//     n 10, Tmax 3000 s: 30,001 levels;
//   - ten such pipes in series, n 20, Tmax 1600 s: 32,001 levels × 212
//     columns;
//   - the largest run the window accepts (ten pipes, n 200, and a hundred
//     pipes, n 20: the memory bound, not the level count, sets their Tmax),
//     and one step beyond it, which is refused before computing.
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
#include "platform/core/folders.h"
#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "platform/resulttable.h"
#include "waterhammer/core/divinput.h"
#include "waterhammer/core/divreport.h"
#include "waterhammer/core/divtable.h"
#include "waterhammer/frmsjf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

// The process's resident size now and at its peak (KiB), from the kernel.
long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return 0;
}
long rssKb() { return statusKb("VmRSS:"); }
long peakKb() { return statusKb("VmHWM:"); }

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The kernel's peak resident size starts again from the present one.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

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

// `pipes` pipes of 1000 m in series from the intake, the last closed by a
// valve from 1 to 0 in 4 s; the shortest pipe's reaches n and Tmax.
QString seriesProject(int pipes, int n, const QString& tmax)
{
    QStringList l;
    auto q = [](const QString& s) { return QStringLiteral("\"%1\"").arg(s); };
    for (const QString& s : {QStringLiteral("100"), QStringLiteral("0"), tmax, QString::number(pipes),
                             QString::number(n), QStringLiteral("2060000000"), QStringLiteral("999.6"),
                             QStringLiteral("0")})
        l << q(s);
    for (int r = 0; r < sjf::kPipeTableRows; ++r)
        for (int p = 1; p <= pipes; ++p) {
            QString v;
            switch (r) {
            case 0: v = QString::number(p); break;
            case 1: v = QStringLiteral("0.785"); break;
            case 2: v = QStringLiteral("1000"); break;
            case 3: v = QStringLiteral("1"); break;
            case 4: v = QStringLiteral("1000"); break;
            case 6: v = QStringLiteral("0.02"); break;
            case 7: v = p == 1 ? QStringLiteral("0.5") : QStringLiteral("0"); break;
            case 10: v = QString::number(p - 1); break;
            case 11: v = p == 1 ? QStringLiteral("引水系统进水口") : QStringLiteral("串联管联接处"); break;
            case 12: v = p == pipes ? QStringLiteral("冲击式水轮机(或阀门)") : QStringLiteral("串联管联接处"); break;
            case 13: v = p == pipes ? QStringLiteral("0.785") : QStringLiteral("--"); break;
            default: v = QStringLiteral("0"); break;
            }
            l << q(v);
        }
    for (int p = 1; p <= pipes; ++p) {
        l << q(p == 1 ? QStringLiteral("0") : QStringLiteral("2"));
        if (p < pipes)
            l << q(QStringLiteral("2"));
        else
            l << q("5") << q("2") << q("0") << q("1") << q("4") << q("0");
    }
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

struct Press {
    double pressMs = 0, reportMs = 0, sortMs = 0, firstStepMs = -1, dialogMs = -1;
    double growthMB = 0, resultMB = 0, reportMB = 0, peakMB = 0;
    int rows = 0, cols = 0;
    QString refusal;   // the message of a refused press
};

// Opens `project` in a fresh window and presses "开始计算" once.
Press pressOnce(const QString& project)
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
                const sjf::DivResultTable t(in, s, result);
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

// The largest run accepted: `pipes` pipes of n as given, Tmax just below
// the one the refusal of a longer run advises; then a step beyond it.
void BM_SjfLargestAcceptedRun(benchmark::State& state)
{
    benchApp();
    const int pipes = int(state.range(0)), n = int(state.range(1));
    const Press refused = pressOnce(seriesProject(pipes, n, QStringLiteral("100000")));
    const int at = int(refused.refusal.indexOf(QStringLiteral("减小到")));
    const int end = int(refused.refusal.indexOf(QStringLiteral("以下"), at));
    float fit = 0;
    if (at < 0 || end < 0 || !parseNumber(refused.refusal.mid(at + 3, end - at - 3), fit)) {
        state.SkipWithError("no longest Tmax was stated");
        return;
    }
    fit -= 0.001f;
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
