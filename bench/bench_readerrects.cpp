// A screen reader asking where a range of a long text stands on screen (for
// mouse review, flat review, a magnifier following the text): the bridge
// builds the range's rectangle from every character's rectangle in turn,
// so the cost of a range must follow its length. Each benchmark asks the
// rectangle of the whole text of `range(0)` characters, as the bridge does,
// in a box whose text has just changed (its places measured anew each
// time): the time per range is linear in its length (the fitted complexity
// shows it).
#include "benchapp.h"
#include "platform/accessiblekit.h"
#include "platform/reportpage.h"
#include "platform/reportview.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// The application, with the kit's text interfaces a reader meets.
void readerApp()
{
    benchApp();
    installKitAccessibility();
}

// The rectangle of characters [start, end) as the bridge builds it.
QRect rangeRect(QAccessibleTextInterface* text, int start, int end)
{
    QRect rect = text->characterRect(start);
    for (int i = start + 1; i <= end; ++i)
        rect = rect | text->characterRect(i);
    return rect;
}

// A text of `n` characters, Chinese and Latin, that differs by `round`.
QString longText(int n, int round)
{
    const QString piece = QStringLiteral("工程%1 abc ").arg(round % 10);
    QString text;
    while (text.size() < n)
        text += piece;
    text.truncate(n);
    return text;
}

void BM_LineEditRangeRect(benchmark::State& state)
{
    readerApp();
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setMaxLength(32767);
    box->resize(400, box->sizeHint().height());
    window.show();
    QApplication::processEvents();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
    const int n = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box->setText(longText(n, ++round));
        state.ResumeTiming();
        benchmark::DoNotOptimize(rangeRect(text, 0, n));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_LineEditRangeRect)->RangeMultiplier(4)->Range(512, 32767)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The report box's longest line: a row of a wide table of numbers.
void BM_ReportLineRangeRect(benchmark::State& state)
{
    readerApp();
    QWidget page;
    ReportView* box = makeReportBox(&page);
    page.resize(700, 500);
    page.show();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
    const int n = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString line;
        for (int k = 0; line.size() < n; ++k)
            line += QStringLiteral("  %1.%2").arg(k).arg(round % 1000, 3, 10, QLatin1Char('0'));
        line.truncate(n);
        showReportLines(box, QStringList{QStringLiteral("第%1断面").arg(++round), line}, QImage());
        const int start = text->characterCount() - n;
        state.ResumeTiming();
        benchmark::DoNotOptimize(rangeRect(text, start, start + n));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ReportLineRangeRect)->RangeMultiplier(4)->Range(512, 32768)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// A text edit's paragraph, wrapped at the box's width.
void BM_TextEditRangeRect(benchmark::State& state)
{
    readerApp();
    QWidget window;
    auto* edit = new QTextEdit(&window);
    edit->resize(400, 300);
    window.resize(400, 300);
    window.show();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    const int n = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edit->setPlainText(longText(n, ++round));
        QApplication::processEvents();
        state.ResumeTiming();
        benchmark::DoNotOptimize(rangeRect(text, 0, n));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_TextEditRangeRect)->RangeMultiplier(4)->Range(512, 32768)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace
