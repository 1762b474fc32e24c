// Filling a window's report box after a press: the open-channel profile's
// report (some 130 lines of a wide fixed-layout table) and its chart, as
// the profile window shows them, each time into a box that already shows
// the previous report. And a screen reader reading a long report line by
// line, as it does when the user reads on: each line costs about the
// same, however far down the report it is.
#include "platform/reportpage.h"

#include "benchapp.h"
#include "platform/reportview.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

QString profileReport()
{
    QString text = QStringLiteral("【计算说明书】\r\n");
    for (int k = 0; k < 60; ++k)
        text += QStringLiteral("  %1   3.000   27.000   0.370   3.007   13.817   1.954   44.880   0.000   0.000\r\n").arg(k);
    for (int k = 0; k < 60; ++k)
        text += QStringLiteral("第%1断面：水深h=%2(m)，流速v=0.370(m/s)，断面比能E=3.007(m)\r\n").arg(k).arg(3.0 - k * 0.02);
    return text;
}

QImage chart()
{
    QImage img(800, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.drawLine(0, 0, 800, 300);
    return img;
}

// A window's page showing the report box.
struct ShownBox {
    QApplication& app = benchApp();
    QWidget page;
    ReportView* box = makeReportBox(&page);
    ShownBox()
    {
        page.resize(700, 500);
        page.show();
    }
};

void BM_ReportBoxFill(benchmark::State& state)
{
    ShownBox shown;
    ReportView* box = shown.box;
    const QString text = profileReport();
    const QImage picture = chart();
    showReport(box, text, picture);
    for (auto _ : state) {
        showReport(box, text, picture);
        QApplication::processEvents();
        benchmark::DoNotOptimize(box->lineCount());
    }
}
BENCHMARK(BM_ReportBoxFill)->Unit(benchmark::kMillisecond);

// Every line of a report of `range(0)` lines of a wide table, read through
// the text interface one after the other; the time is per line read.
void BM_ReportBoxReadByLine(benchmark::State& state)
{
    ShownBox shown;
    ReportView* box = shown.box;
    QStringList lines;
    for (int k = 0; k < state.range(0); ++k)
        lines << QStringLiteral("  %1   3.000   27.000   0.370   3.007   13.817   1.954   44.880   0.000   0.000").arg(k);
    showReportLines(box, lines, QImage());
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
    const int count = text->characterCount();
    int offset = 0;
    for (auto _ : state) {
        int start = 0;
        int end = 0;
        benchmark::DoNotOptimize(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end));
        offset = end + 1 < count ? end + 1 : 0;
    }
}
BENCHMARK(BM_ReportBoxReadByLine)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
