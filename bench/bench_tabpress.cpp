// A Tab press in the windows with the most controls: the window keeper
// takes the reading order from what is shown at each press and moves the
// focus on, so a press costs one reading of the window. The press as a
// whole (the key event to the focused control, the focus moved, the
// control's focus events), and the reading alone.
#include "benchapp.h"
#include "platform/readingorder.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// The registered window `name`, shown, with the focus in it.
QWidget* shownWindow(const char* name)
{
    benchApp();
    static QTemporaryDir base;
    static const bool registered = [] {
        setBaseFolderForTests(base.path());
        registerAllWindows();
        return true;
    }();
    (void)registered;
    QWidget* w = showWindow(QString::fromLatin1(name));
    if (!w)
        return nullptr;
    w->activateWindow();
    QApplication::processEvents();
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != w) {
        const QList<QWidget*> stops = readingOrder(w);
        if (!stops.isEmpty())
            stops.first()->setFocus(Qt::TabFocusReason);
    }
    return w;
}

void tabPress(benchmark::State& state, const char* name)
{
    QWidget* w = shownWindow(name);
    if (!w) {
        state.SkipWithError("the window did not open");
        return;
    }
    for (auto _ : state) {
        QWidget* at = QApplication::focusWidget();
        if (!at)
            at = w;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(at, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &release);
    }
    state.counters["stops"] = double(readingOrder(w).size());
}

void readingAlone(benchmark::State& state, const char* name)
{
    QWidget* w = shownWindow(name);
    if (!w) {
        state.SkipWithError("the window did not open");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(readingOrder(w));
}

}  // namespace

BENCHMARK_CAPTURE(tabPress, tunnel, "FrmTunnel")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tabPress, uniformFlow, "FrmMQF")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(readingAlone, tunnel, "FrmTunnel")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(readingAlone, uniformFlow, "FrmMQF")->Unit(benchmark::kMicrosecond);
