// Opening project files that must be refused, and the largest valid ones:
// a 100 MB file (refused by its size before it is read), a headrace file of
// 10⁶ sections (refused by its size bound), one of 2 001 sections (the most
// typing allows, read whole), a surge-chamber file of 32 000 flow rows, and a
// 100 MB wave sub-report, and a 50 MB diversion-system file (under its size
// bound) whose values go on after its two pipes, and a single-pipe file
// whose first value is 3.9 MB of digits (refused at its first line). Each reports the growth of the process's peak
// resident memory over the run ("peak_rss_growth_MB"): a refusal must stay
// far below 100 MB, and the time per open far below a second.
#include "platform/core/paramtable.h"
#include "platform/core/projectfile.h"
#include "unsteady/core/headraceparams.h"
#include "wave/core/subreport.h"
#include "waterhammer/core/sjfparams.h"
#include "waterhammer/core/sjfproject.h"
#include "waterhammer/core/sjparams.h"
#include "waterhammer/core/surgeparams.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Writes `lines` quoted lines, each `line(k)`, to `path` without building
// the whole file in memory.
template <class Line>
void writeLines(const QString& path, qint64 lines, Line line)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QByteArray chunk;
    for (qint64 k = 0; k < lines; ++k) {
        chunk += '"' + line(k) + "\"\r\n";
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
}

// A headrace project of `sections` sections (trapezoid; every section alike).
void writeHeadrace(const QString& path, int sections)
{
    const QStringList keys = headrace::layoutKeys(0);
    const qint64 head = 1 + keys.size();
    writeLines(path, head + qint64(headrace::kSectionRows) * sections, [&](qint64 k) -> QByteArray {
        if (k == 0)
            return headrace::shapeItems().value(0).toUtf8();
        if (k < head)
            return keys[int(k - 1)] == QStringLiteral("N") ? QByteArray::number(sections - 1) : "5";
        return "11.018";
    });
}

// The files, each written on its first use (so that writing one does not
// raise the peak memory another run reports).
QString file(const char* name)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (QFile::exists(path))
        return path;
    const QByteArray n(name);
    if (n == "big.kbm")  // 104.9 MB of one long value on a line of its own, as measured
        writeLines(path, 10, [](qint64) { return QByteArray(10'485'760, '7'); });
    else if (n == "million.fhd")
        writeHeadrace(path, 1'000'000);
    else if (n == "largest.fhd")
        writeHeadrace(path, headrace::maxSections());
    else if (n == "largest.tyj1") {
        const int base = surge::baseRows(1);
        writeLines(path, 1 + base + 32000, [&](qint64 k) -> QByteArray {
            return k == 0 || k == base ? QByteArray("32000") : QByteArray("225.4");
        });
    } else if (n == "big_Fe.txt")
        writeLines(path, 10, [](qint64) { return QByteArray(10'485'760, 'x'); });
    else if (n == "long.sjf") {  // the fresh two-pipe project, then values up to 50 MB
        sjf::SjfProject p;
        for (size_t k = 0; k < p.mainBoxes.size(); ++k)
            p.mainBoxes[k] = sjf::boxDefault(QStringLiteral("TxtCS"), sjf::kMainBoxOrder[k]);
        for (int r = 0; r < sjf::kPipeTableRows; ++r)
            p.table << (r == 0 ? QStringList{QStringLiteral("1"), QStringLiteral("2")} : QStringList{QString(), QString()});
        p.model.create(2);
        ProjectFileWriter w;
        sjf::writeSjfProject(w, p);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(w.bytes());
            const QByteArray values = QByteArray("1\r\n").repeated(1 << 18);
            while (f.size() + values.size() <= 50 * 1024 * 1024)
                f.write(values);
        }
    } else if (n == "hostile.sj")  // 3.9 MB of digits, then the twelve other values
        writeLines(path, 13, [](qint64 k) { return k == 0 ? QByteArray(3'900'000, '4') : QByteArray("1"); });
    else if (n == "cap.sj")  // just under the general cap, in the shortest values
        writeLines(path, (kMaxProjectFileBytes - 16) / 5, [](qint64) { return QByteArray("1"); });
    return path;
}

void report(benchmark::State& state, long rssBefore)
{
    state.counters["peak_rss_growth_MB"] = double(peakRssKb() - rssBefore) / 1024.0;
}

void BM_Refuse100MBProject(benchmark::State& state)
{
    const QString path = file("big.kbm");
    static const long before = peakRssKb();  // at rest: before the first run
    for (auto _ : state) {
        ProjectFileReader r;
        QString err;
        benchmark::DoNotOptimize(r.open(path, &err));
    }
    report(state, before);
}
BENCHMARK(BM_Refuse100MBProject)->Unit(benchmark::kMillisecond);

void BM_RefuseMillionSectionHeadrace(benchmark::State& state)
{
    const QString path = file("million.fhd");
    static const long before = peakRssKb();  // at rest: before the first run
    for (auto _ : state) {
        ProjectFileReader r;
        QString err;
        headrace::Project p;
        benchmark::DoNotOptimize(r.open(path, &err, headrace::projectSizeLimit())
                                 && headrace::readProject(r, p, &err) && r.finish(&err));
    }
    report(state, before);
}
BENCHMARK(BM_RefuseMillionSectionHeadrace)->Unit(benchmark::kMillisecond);

void BM_OpenLargestHeadrace(benchmark::State& state)
{
    const QString path = file("largest.fhd");
    static const long before = peakRssKb();  // at rest: before the first run
    for (auto _ : state) {
        ProjectFileReader r;
        QString err;
        headrace::Project p;
        const bool ok = r.open(path, &err, headrace::projectSizeLimit()) && headrace::readProject(r, p, &err)
            && r.finish(&err);
        if (!ok)
            state.SkipWithError(err.toStdString().c_str());
        benchmark::DoNotOptimize(p);
    }
    report(state, before);
}
BENCHMARK(BM_OpenLargestHeadrace)->Unit(benchmark::kMillisecond);

void BM_OpenLargestSurge(benchmark::State& state)
{
    const QString path = file("largest.tyj1");
    static const long before = peakRssKb();  // at rest: before the first run
    for (auto _ : state) {
        ProjectFileReader r;
        QString err;
        QStringList cells;
        const bool ok = r.open(path, &err, surge::projectSizeLimit()) && surge::readProject(r, 1, cells, &err)
            && r.finish(&err);
        if (!ok)
            state.SkipWithError(err.toStdString().c_str());
        benchmark::DoNotOptimize(cells);
    }
    report(state, before);
}
BENCHMARK(BM_OpenLargestSurge)->Unit(benchmark::kMillisecond);

void BM_RefuseCapSizedProjectOfShortValues(benchmark::State& state)
{
    const QString path = file("cap.sj");
    static const long before = peakRssKb();  // at rest: before the first run
    for (auto _ : state) {
        ProjectFileReader r;
        QString err, v;
        bool ok = r.open(path, &err);
        // A fixed layout of 13 values: the rest is refused at the end check.
        for (int k = 0; k < 13; ++k)
            ok = ok && r.next(v, &err);
        benchmark::DoNotOptimize(ok && r.finish(&err));
    }
    report(state, before);
}
BENCHMARK(BM_RefuseCapSizedProjectOfShortValues)->Unit(benchmark::kMillisecond);

// Opens file `name` with `read` as a window does, run after run; the
// benchmark stops with `why` unless the file is refused with `expected` in
// the message.
template <class Read>
void refusal(benchmark::State& state, const char* name, qint64 maxBytes, Read read, const QString& expected,
             const char* why)
{
    const QString path = file(name);
    static const long before = peakRssKb();  // at rest: before the first run
    for (auto _ : state) {
        ProjectFileReader r;
        QString err;
        const bool ok = r.open(path, &err, maxBytes) && read(r, &err) && r.finish(&err);
        if (ok || !err.contains(expected))
            state.SkipWithError(why);
    }
    report(state, before);
}

void BM_RefuseLongSjfWithValuesLeftOver(benchmark::State& state)
{
    refusal(
        state, "long.sjf", sjf::sjfSizeBound(),
        [](ProjectFileReader& r, QString* err) {
            sjf::SjfProject p;
            return sjf::readSjfProject(r, p, err);
        },
        QStringLiteral("第43行起有多余的数据"), "the values left over were not refused at line 43");
}
BENCHMARK(BM_RefuseLongSjfWithValuesLeftOver)->Unit(benchmark::kMillisecond);

void BM_RefuseSjWithAMegabytesLongValue(benchmark::State& state)
{
    refusal(
        state, "hostile.sj", kMaxProjectFileBytes,
        [](ProjectFileReader& r, QString* err) {
            ParamValues v;
            return readParams(r, sjwin::params(), v, err);
        },
        QStringLiteral("第1行"), "the long value was not refused at line 1");
}
BENCHMARK(BM_RefuseSjWithAMegabytesLongValue)->Unit(benchmark::kMillisecond);

void BM_Refuse100MBSubReport(benchmark::State& state)
{
    const QString path = file("big_Fe.txt");
    static const long before = peakRssKb();  // at rest: before the first run
    for (auto _ : state) {
        QStringList lines;
        QString err;
        benchmark::DoNotOptimize(wave::takeSubReport(path, wave::SubReport::Fetch, lines, &err));
    }
    report(state, before);
}
BENCHMARK(BM_Refuse100MBSubReport)->Unit(benchmark::kMillisecond);

} // namespace
