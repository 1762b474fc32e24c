// A screen reader's word question on a long text, as it asks one for every
// Ctrl+Right of its user: the word at the middle of a line edit of
// `range(0)` characters (up to the 32,767 a box takes) and of a text edit
// of `range(0)` characters in lines of a window's instructions, and the
// word at the middle of a report of `range(0)` lines; and a character
// question. The time per question stays about the same however long the
// text: a question costs the item (or the line holding it), not the text.
#include "benchapp.h"
#include "platform/accessiblekit.h"
#include "platform/reportpage.h"
#include "platform/reportview.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// `length` characters of mixed text: Chinese, numbers with units and
// exponents, punctuation, spaces.
QString mixedText(int length, bool withLineBreaks)
{
    const QString piece = QStringLiteral("流量Q=12.50(m3/s)，水深h=3.000m, i=1.25e-3; ");
    QString text;
    while (text.size() < length) {
        text += piece;
        if (withLineBreaks && text.size() % 80 < piece.size())
            text += QLatin1Char('\n');
    }
    text.truncate(length);
    return text;
}

// Asks the item of `type` at the middle of `box`'s text (a few offsets
// about it in turn, as a caret moving on asks).
void askItems(benchmark::State& state, QWidget* box, QAccessible::TextBoundaryType type)
{
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
    const int middle = text->characterCount() / 2;
    int step = 0;
    for (auto _ : state) {
        int start = 0;
        int end = 0;
        benchmark::DoNotOptimize(text->textAtOffset(middle + step, type, &start, &end));
        step = (step + 7) % 64;
    }
    state.counters["chars"] = text->characterCount();
}

void BM_WordQuestionInALineEdit(benchmark::State& state)
{
    benchApp();
    installKitAccessibility();
    QLineEdit box;
    box.setMaxLength(32767);
    box.setText(mixedText(int(state.range(0)), false));
    askItems(state, &box, QAccessible::WordBoundary);
}
BENCHMARK(BM_WordQuestionInALineEdit)->Arg(1000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMicrosecond);

// The character at the middle of a line edit: of mixed text, and of digits
// alone (no letter in the whole line).
void BM_CharacterQuestionInALineEdit(benchmark::State& state)
{
    benchApp();
    installKitAccessibility();
    QLineEdit box;
    box.setMaxLength(32767);
    const int length = int(state.range(0));
    box.setText(state.range(1) ? QString(length, QLatin1Char('7')) : mixedText(length, false));
    askItems(state, &box, QAccessible::CharBoundary);
}
BENCHMARK(BM_CharacterQuestionInALineEdit)
    ->ArgsProduct({{1000, 32000}, {0, 1}})
    ->ArgNames({"chars", "digits"})
    ->Unit(benchmark::kMicrosecond);

void BM_WordQuestionInATextEdit(benchmark::State& state)
{
    benchApp();
    installKitAccessibility();
    QTextEdit box;
    box.setPlainText(mixedText(int(state.range(0)), true));
    askItems(state, &box, QAccessible::WordBoundary);
}
BENCHMARK(BM_WordQuestionInATextEdit)->Arg(10000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMicrosecond);

void BM_WordQuestionInTheReportBox(benchmark::State& state)
{
    benchApp();
    QWidget page;
    ReportView* box = makeReportBox(&page);
    QStringList lines;
    for (int k = 0; k < state.range(0); ++k)
        lines << QStringLiteral("第%1断面：水深h=%2(m)，流速v=0.370(m/s)，i=1.25e-3").arg(k).arg(3.0 - k * 0.0001);
    showReportLines(box, lines, QImage());
    askItems(state, box, QAccessible::WordBoundary);
}
BENCHMARK(BM_WordQuestionInTheReportBox)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
