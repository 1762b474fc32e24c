// Window probe: what a user's session costs in time and memory, measured on
// the real windows (offscreen or on a display), printed against the goals.
//
//   window_probe presses [repeats [window]]   every calculator (or the one
//       named) opened, then its "开始计算" pressed with the window's
//       defaults `repeats` times (7 by default); one line per window: the
//       median and the fastest press in ms and the median processor time
//       of a press, beside one display frame (16 ms); the verdict goes by
//       the median press.
//   window_probe memory [-v [window]]   the main window, then every
//       calculator (or the one named) opened once (the calendar not: it
//       holds the browser engine), the events settled; prints the resident
//       memory now and at its peak, and what it is made of: the open
//       windows' own pictures (backing stores), the resident pages of
//       mapped files (libraries, fonts), the rest, and the heap's figures.
//       -v: what each window added, split the same way (PROBE_TRIM=1
//       trims the allocator before and after each window, to tell memory
//       in use from memory freed but held).
//   window_probe pictures folder [window]   every calculator (or the one
//       named) opened, its picture saved as folder/<window>.png, and one
//       more for every other page of each tab or page stack in it
//       (<window>-<n>.png), then all of them again after "开始计算" with the
//       window's defaults: a change meant to save memory is checked to
//       leave every window looking as it did, pixel for pixel.
//
// Messages are answered without a box; projects go to a temporary base
// folder. scripts/presses.sh and scripts/memory.sh run it.
#include "platform/uifont.h"

#include "platform/core/clock.h"
#include "platform/core/folders.h"
#include "platform/core/mdlcal.h"
#include "platform/paramgrid.h"
#include "platform/uiservices.h"
#include "platform/windowregistry.h"
#include "shell/frmhydraulics.h"
#include "shell/readerinterfaces.h"

#include <QAbstractButton>
#include <QDir>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTabWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <functional>
#include <ctime>
#include <malloc.h>
#include <vector>

namespace {

// The figures below are read from /proc line by line into a fixed buffer:
// reading them must not itself leave memory behind in the heap that the
// next window would then reuse.

// Resident set size in kB now and at its peak, from /proc.
std::pair<long, long> residentKb()
{
    long now = 0, peak = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "VmRSS:", 6) == 0)
                now = std::atol(line + 6);
            else if (std::strncmp(line, "VmHWM:", 6) == 0)
                peak = std::atol(line + 6);
        }
        std::fclose(f);
    }
    return {now, peak};
}

// Processor time of this thread in ms: a loaded machine stretches the
// wall-clock time of a press, not this.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Where the resident memory lies: kB by mapping (a library's file, or the
// anonymous memory of the heap and the pictures), largest first.
void printMappings(int count)
{
    QFile f(QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    QMap<QString, long> byMapping;
    QString current;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 5 && parts[0].contains('-') && !line.endsWith(" kB")) {
            current = parts.size() >= 6 ? QString::fromLocal8Bit(parts.mid(5).join(' ')) : QString();
            if (current.isEmpty() || current.startsWith(QLatin1Char('[')))
                current = QStringLiteral("(anonymous: heap, pictures, window buffers)");
        } else if (line.startsWith("Rss:")) {
            byMapping[current] += parts.value(1).toLong();
        }
    }
    QList<QPair<long, QString>> sorted;
    for (auto it = byMapping.cbegin(); it != byMapping.cend(); ++it)
        sorted.append({it.value(), it.key()});
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("resident memory by mapping (kB):\n");
    for (int k = 0; k < std::min<int>(count, int(sorted.size())); ++k)
        std::printf("  %8ld  %s\n", sorted[k].first, qPrintable(sorted[k].second));
}

// The picture a top-level window holds of itself (its backing store), in
// kB: four bytes a pixel at its size.
long pictureKb(const QWidget* w)
{
    return long(w->width()) * w->height() * 4 / 1024;
}

// The resident pages of mapped files (libraries, fonts) in kB.
long fileBackedKb()
{
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/smaps", "r")) {
        char line[512];
        bool file = false;
        while (std::fgets(line, sizeof line, f)) {
            // A mapping's first line: "start-end perms offset dev inode [path]".
            if (std::isxdigit(static_cast<unsigned char>(line[0])) && std::strchr(line, '-')
                && !std::strstr(line, " kB\n")) {
                file = std::strchr(line, '/') != nullptr;
            } else if (file && std::strncmp(line, "Rss:", 4) == 0) {
                kb += std::atol(line + 4);
            }
        }
        std::fclose(f);
    }
    return kb;
}

// The C heap in kB: what the program's allocations hold (the big ones,
// pictures among them, each in a mapping of its own), and what the
// allocator keeps although freed (given back to the system only when
// trimmed).
struct HeapKb {
    long used = 0, mapped = 0, heldFree = 0;
};
// (Big blocks are mapped on their own only above the allocator's threshold,
// which grows as such blocks are freed: a window's picture may lie in
// either.)
HeapKb heapKb()
{
    const struct mallinfo2 m = mallinfo2();
    return {long((m.uordblks) / 1024), long(m.hblkhd / 1024), long(m.fordblks / 1024)};
}

void settle()
{
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();
}

// Every message, input box and dialog answered at once; the last title kept.
class SilentUi : public UiServices {
public:
    QString lastTitle, lastText;
    void message(QWidget*, const QString& title, const QString& text, MsgIcon) override
    {
        lastTitle = title;
        lastText = text;
    }
    bool inputBox(QWidget*, const QString&, const QString&, const QString& defaultText, QString& answer) override
    {
        answer = defaultText;
        return true;
    }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFolder(QWidget*, const QString& callerFolder) override { return callerFolder; }
};

// Windows that are not calculators, or that hold the browser engine.
bool skipped(const QString& name)
{
    return name == QLatin1String("FrmCalendar") || name == QLatin1String("frmAbout") || name == QLatin1String("FrmTS");
}


// Windows whose defaults leave a table empty get the worked example of
// their tests typed in first (the river closure's ten-point curve).
void typeWorkedExample(const QString& name, QWidget* w)
{
    if (name == QLatin1String("FrmLDJL")) {
        auto* g = w->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
        const QStringList levels{"104", "104.5", "105", "105.5", "106", "106.5", "107", "107.5", "108", "109"};
        const QStringList flows{"0", "100", "250", "400", "550", "700", "850", "1000", "1200", "1600"};
        for (int k = 0; g && k < levels.size(); ++k) {
            g->setTextMatrix(k + 1, 0, levels[k]);
            g->setTextMatrix(k + 1, 1, flows[k]);
        }
    }
}

int presses(int repeats, const QString& only)
{
    registerAllWindows();
    SilentUi ui;
    setUi(&ui);
    constexpr double frameMs = 16.0;
    int over = 0, measured = 0;
    std::printf("%-12s %9s %9s %9s  %s\n", "window", "median", "fastest", "cpu", "against one frame (16 ms)");
    // Every window in its default mode, and the open-channel window's
    // profile mode too.
    QList<QPair<QString, int>> visits;
    for (const QString& name : registeredWindowNames()) {
        if (!only.isEmpty() && name != only)
            continue;
        if (!skipped(name))
            visits.append({name, -1});
        if (name == QLatin1String("FrmMQF"))
            visits.append({name, 1});
    }
    for (const auto& [name, mode] : visits) {
        resetCal();
        QWidget* w = mode < 0 ? showWindow(name) : reloadWindowInMode(name, mode);
        if (!w)
            continue;
        w->show();
        settle();
        typeWorkedExample(name, w);
        const QString label = mode < 0 ? name : name + QStringLiteral("(%1)").arg(mode);
        QAbstractButton* press = shownComputeButton(w);
        if (!press) {
            std::printf("%-12s %9s %9s %9s  no 开始计算 button shown\n", qPrintable(label), "-", "-", "-");
            unloadWindow(name);
            continue;
        }
        std::vector<double> ms, cpu;
        for (int k = 0; k < repeats; ++k) {
            QElapsedTimer t;
            const double cpu0 = threadCpuMs();
            t.start();
            press->click();
            QApplication::processEvents();  // the report box's layout and paint
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
            cpu.push_back(threadCpuMs() - cpu0);
        }
        std::sort(ms.begin(), ms.end());
        std::sort(cpu.begin(), cpu.end());
        const double median = ms[ms.size() / 2];
        ++measured;
        over += median > frameMs;
        std::printf("%-12s %9.2f %9.2f %9.2f  %s  (%s)\n", qPrintable(label), median, ms.front(), cpu[cpu.size() / 2],
                    median <= frameMs ? "within" : "OVER  ",
                    qPrintable(ui.lastTitle == QStringLiteral("好消息")
                                   ? ui.lastTitle
                                   : ui.lastTitle + QStringLiteral("：") + ui.lastText.simplified().left(40)));
        unloadWindow(name);
        settle();
    }
    std::printf("%d of %d presses over one frame (median)\n", over, measured);
    setUi(nullptr);
    return 0;
}

int memory(bool verbose, const QString& only)
{
    registerAllWindows();
    SilentUi ui;
    setUi(&ui);
    const bool trim = qEnvironmentVariableIsSet("PROBE_TRIM");
    const auto start = residentKb();
    auto* main = new FrmHydraulics;
    main->show();
    settle();
    const auto withMain = residentKb();
    int opened = 0;
    for (const QString& name : registeredWindowNames()) {
        if (name == QLatin1String("FrmCalendar") || (!only.isEmpty() && name != only))
            continue;
        if (trim)
            malloc_trim(0);
        const long before = residentKb().first;
        const long filesBefore = verbose ? fileBackedKb() : 0;
        const HeapKb heapBefore = heapKb();
        QWidget* w = showWindow(name);
        opened += w != nullptr;
        settle();
        if (trim)
            malloc_trim(0);
        const HeapKb heapAfter = heapKb();
        if (verbose && w) {
            const long added = residentKb().first - before, picture = pictureKb(w);
            const long files = fileBackedKb() - filesBefore;
            std::printf("  %-12s +%6ld kB = its picture %5ld (%dx%d) + library pages %+5ld + the rest %+5ld  "
                        "(heap %+5ld, mapped blocks %+5ld, held free %+5ld)\n",
                        qPrintable(name), added, picture, w->width(), w->height(), files,
                        added - picture - files, heapAfter.used - heapBefore.used,
                        heapAfter.mapped - heapBefore.mapped, heapAfter.heldFree - heapBefore.heldFree);
        }
    }
    settle();
    const auto all = residentKb();
    std::printf("started: %ld kB; with the main window: %ld kB; with %d windows opened: %ld kB (peak %ld kB)\n",
                start.first, withMain.first, opened, all.first, all.second);
    // What the figure is made of: the open windows' own pictures (each top
    // level window holds one at its full size: a floor set by the window
    // sizes), the resident pages of mapped files, and the rest.
    long pictures = 0;
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            pictures += pictureKb(w);
            ++windows;
        }
    }
    const long files = fileBackedKb();
    std::printf("windows' own pictures (backing stores): %ld kB in %d windows\n", pictures, windows);
    std::printf("mapped files (libraries, fonts): %ld kB\n", files);
    std::printf("the rest (widgets, sketches, grids, text; the heap beyond the pictures): %ld kB\n",
                all.first - pictures - files);
    const HeapKb heap = heapKb();
    std::printf("heap: %ld kB in the allocator's heap, %ld kB in blocks mapped on their own (big pictures), %ld "
                "kB freed and held by the allocator\n",
                heap.used, heap.mapped, heap.heldFree);
    if (verbose)
        printMappings(15);
    std::fflush(stdout);
    // Leave at once: the figures are taken, and a shutdown would only add
    // the main window's closing steps.
    std::_Exit(0);
}

// Every window's picture, and every page of its tabs and page stacks.
int pictures(const QString& folder, const QString& only)
{
    registerAllWindows();
    SilentUi ui;
    setUi(&ui);
    QDir().mkpath(folder);
    int saved = 0;
    for (const QString& name : registeredWindowNames()) {
        if (name == QLatin1String("FrmCalendar") || (!only.isEmpty() && name != only))
            continue;
        QWidget* w = showWindow(name);
        if (!w)
            continue;
        settle();
        auto save = [&](const QString& suffix) {
            w->grab().toImage().save(QStringLiteral("%1/%2%3.png").arg(folder, name, suffix));
            ++saved;
        };
        int n = 0;
        auto visit = [&](int count, int current, const std::function<void(int)>& turn) {
            for (int k = 0; k < count; ++k) {
                if (k == current)
                    continue;
                turn(k);
                settle();
                save(QStringLiteral("-%1").arg(++n));
            }
            turn(current);
            settle();
        };
        bool first = true;
        auto visitAll = [&] {
            save(first ? QString() : QStringLiteral("-%1").arg(++n));
            first = false;
            for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
                visit(tabs->count(), tabs->currentIndex(), [tabs](int k) { tabs->setCurrentIndex(k); });
            for (QStackedWidget* stack : w->findChildren<QStackedWidget*>()) {
                if (qobject_cast<QTabWidget*>(stack->parentWidget()))
                    continue;  // a tab widget's own stack: visited above
                visit(stack->count(), stack->currentIndex(), [stack](int k) { stack->setCurrentIndex(k); });
            }
            for (QStackedLayout* stack : w->findChildren<QStackedLayout*>()) {
                if (qobject_cast<QStackedWidget*>(stack->parentWidget()))
                    continue;  // a page stack's own layout: visited above
                visit(stack->count(), stack->currentIndex(), [stack](int k) { stack->setCurrentIndex(k); });
            }
        };
        visitAll();
        // And once more after "开始计算" with the window's defaults: the
        // results in the grids, the report and its chart.
        typeWorkedExample(name, w);
        if (QAbstractButton* press = shownComputeButton(w)) {
            press->click();
            settle();
            visitAll();
        }
        unloadWindow(name);
        settle();
    }
    std::printf("%d pictures saved in %s\n", saved, qPrintable(folder));
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorbel"));
    installReaderInterfaces();  // as the program does
    useChineseUiFont();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("presses");
    QTemporaryDir base;
    setBaseFolderForTests(base.path());
    // The windows show the project folder: the pictures get one fixed
    // folder, the same in every run.
    const QString fixedBase = QDir::tempPath() + QStringLiteral("/quorbel-probe-pictures");
    if (mode == QLatin1String("pictures")) {
        QDir(fixedBase).removeRecursively();
        QDir().mkpath(fixedBase);
        setBaseFolderForTests(fixedBase);
        QApplication::setCursorFlashTime(0);  // the text cursor steady, not blinking
        setClockForTests(QDateTime(QDate(2026, 1, 5), QTime(9, 30)));  // the reports' date
    }
    if (mode == QLatin1String("presses"))
        return presses(argc > 2 ? std::max(1, atoi(argv[2])) : 7,
                       argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (mode == QLatin1String("memory"))
        return memory(argc > 2 && QByteArray(argv[2]) == "-v",
                      argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (mode == QLatin1String("pictures") && argc > 2)
        return pictures(QString::fromLocal8Bit(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    std::fprintf(stderr, "usage: window_probe presses [repeats] | memory | pictures folder\n");
    return 2;
}
