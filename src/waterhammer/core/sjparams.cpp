/*
 * Declares the texts and the thirteen number parameters of the single-pipe water-hammer window,
 * reads them into sj::Input, and formats the result table and the report. params() builds the
 * table once, with labels, defaults, ranges and report lines, and uses keys() as the file order.
 * readInput reads each key through ParamReader, rounding the counts n and m half to even.
 * tableHeaders, cellText and cellValue give the grid its columns: time, one head per section, then
 * the valve opening. writeReport writes the same table as ASCII rows.
 */
#include "waterhammer/core/sjparams.h"

#include "platform/core/report.h"

#include <cmath>
#include <vector>

namespace sjwin {

QString caption() { return QStringLiteral("水击计算(特征性法)"); }
QString topic() { return QStringLiteral("水击计算"); }
QString extension() { return QStringLiteral(".sj"); }
QString statusNote() { return QStringLiteral("适应条件：单一管道；阀门关闭规律为τ=（1-t/Ts）^m。"); }
QString tableTitle() { return QStringLiteral("全管道各计算断面水击压强水头及阀门开度计算结果"); }

const QStringList& keys()
{
    // This order is also the file order given to setFileOrder and the order of the report's
    // known-data lines.
    static const QStringList k{"Ho", "Q", "L", "D", "theta", "lambda", "Ts", "Tmax", "n", "Ew", "rho", "K", "m"};
    return k;
}

const ParamTable& params()
{
    // The lambda runs once, on the first call, and every later call returns the same table.
    static const ParamTable t = [] {
        ParamTable t;
        auto add = [&t](const char* key, const QString& label, const QString& def, const ParamRange& range) {
            // Each parameter's report line is its label followed by "=" and its value.
            t.number(QString::fromLatin1(key), label, def, range).line(label + QStringLiteral("=%1"));
        };
        // Heads and angles are signed; the steady head at the valve is
        // checked with the computation. Sizes, moduli and the density lie
        // within what real pipes and water reach, so that the wave speed
        // they give can be one.
        add("Ho", QStringLiteral("恒定流时管道进口压强水头Ho(m)"), QStringLiteral("40.0"), ParamRange::closed(-1e4, 1e4));
        add("Q", QStringLiteral("恒定流时最大流量Q(m3/s)"), QStringLiteral("45"), ParamRange::positive(1e4));
        add("L", QStringLiteral("管道全长L(m)"), QStringLiteral("395"), ParamRange::closed(1, 1e5));
        add("D", QStringLiteral("管道内径D(m)"), QStringLiteral("4.6"), ParamRange::closed(0.01, 30));
        add("theta", QStringLiteral("管道轴线与水平线的夹角θ(°)"), QStringLiteral("0"), ParamRange::open(-90, 90));
        add("lambda", QStringLiteral("沿程水头损失系数λ"), QStringLiteral("0.025"), ParamRange::nonNegative(1));
        add("Ts", QStringLiteral("阀门关闭时间Ts(s)"), QStringLiteral("7"), ParamRange::nonNegative(1e4));
        add("Tmax", QStringLiteral("计算最长时间Tmax(s)"), QStringLiteral("16"), ParamRange::nonNegative(1e5));
        // Counts are typed as numbers and rounded (halves to even); the
        // rounded value is checked by the reader.
        add("n", QStringLiteral("管道分段数n"), QStringLiteral("5"), ParamRange::any());
        add("Ew", QStringLiteral("水的体积弹性模量Ew(N/m2)"), QStringLiteral("2060000000"), ParamRange::closed(1e9, 3e9));
        add("rho", QStringLiteral("水的密度ρ(kg/m3)"), QStringLiteral("999.6"), ParamRange::closed(900, 1300));
        add("K", QStringLiteral("管道的抗力系数K(N/m3)"), QStringLiteral("741020794"), ParamRange::closed(1e5, 1e14));
        add("m", QStringLiteral("阀门关闭规律指数m"), QStringLiteral("1"), ParamRange::any());
        t.setFileOrder(keys());
        return t;
    }();
    return t;
}

sj::Input readInput(const ParamValues& values, InputChecker& in)
{
    ParamReader r(params(), values, in);
    sj::Input s;
    s.ho = r.number("Ho");
    s.q = r.number("Q");
    s.l = r.number("L");
    s.d = r.number("D");
    s.theta = r.number("theta");
    s.lambda = r.number("lambda");
    s.ts = r.number("Ts");
    s.tmax = r.number("Tmax");
    const float n = r.number("n");
    // The rounding and its check run only while every read so far has succeeded, so a bad earlier
    // box is not followed by a second message. For example, 4.5 rounds to 4 and 5.5 to 6.
    if (r.ok()) {
        s.n = sj::roundHalfEven(double(n));
        r.checker().require(s.n >= 1 && s.n <= sj::kMaxSteps - 1,
                            QStringLiteral("“%1”取整后须在1～%2之间，请重新输入！")
                                .arg(r.label("n"))
                                .arg(sj::kMaxSteps - 1));
    }
    s.ew = r.number("Ew");
    s.rho = r.number("rho");
    s.k = r.number("K");
    const float m = r.number("m");
    if (r.ok()) {
        // With half-even rounding, 2.5 gives 2. The rounded exponent must lie in 0..1000.
        s.m = sj::roundHalfEven(double(m));
        r.checker().require(s.m >= 0 && s.m <= 1000,
                            QStringLiteral("“%1”取整后须在0～1000之间，请重新输入！").arg(r.label("m")));
    }
    return s;
}

QStringList tableHeaders(int n)
{
    // The columns are time, the valve end, then j/n of the length for j = 1..n, then the opening.
    // With n=4 they are t, 0, 0.250L, 0.500L, 0.750L, 1.000L and 开度, which is n+3 headers.
    QStringList h{QStringLiteral("t     "), QStringLiteral("0    ")};
    for (int j = 1; j <= n; ++j)
        h << numfmt::fixed(double(j) / double(n), 3, true) + QLatin1Char('L');
    h << QStringLiteral("开度");
    return h;
}

QString cellText(double v) { return numfmt::fixed(v, 3, true); }

double cellValue(const sj::Result& r, int level, int col)
{
    // Column 0 is time, columns 1..sections are the pressure heads of section col-1, and any later
    // column is the opening τ at that level.
    if (col == 0)
        return r.time(level);
    if (col <= r.sections)
        return r.pressureHead(level, col - 1);
    return double(r.tau[size_t(level)]);
}

void writeReport(ReportWriter& rep, const QString& projectName, const QDateTime& started,
                 const ParamValues& values, const sj::Result& res)
{
    rep.header(projectName, caption(), started);
    rep.line(QStringLiteral("参考资料：") + hydraulicsHandbookReference());
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));
    for (const QString& l : knownDataLines(params(), values, keys()))
        rep.line(l);
    rep.line();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line(QStringLiteral("波速c=") + numfmt::fixed(res.p.c, 3, false) + QStringLiteral("m/s"));
    rep.line();
    rep.line(QStringLiteral("【") + tableTitle() + QStringLiteral("】"));
    // One line per table row: each cell appended in place to one byte
    // string (the cells are ASCII), kept by the report as those bytes.
    const QString gap(5, QLatin1Char(' '));
    QString line;
    for (const QString& h : tableHeaders(res.in.n))
        line += h + gap;
    rep.line(line);
    // Each section's elevation above the valve, as Result::pressureHead
    // forms it, worked out once per column rather than once per cell.
    const int n = res.in.n;
    const double sinT = std::sin(double(res.p.theta));
    std::vector<double> rise(size_t(res.sections));
    for (int j = 0; j < res.sections; ++j)
        rise[size_t(j)] = double(res.in.l) / double(n) * sinT * double(n - j);
    const std::string spaces(5, ' ');
    std::string row;
    for (int i = 0; i < res.levels; ++i) {
        row.clear();
        numfmt::appendFixed(row, res.time(i), 3, true);
        row += spaces;
        for (int j = 0; j < res.sections; ++j) {
            // Subtracting the section's rise from its head gives the same pressure head as
            // pressureHead, without recomputing the sine for each cell.
            numfmt::appendFixed(row, double(res.head(i, j)) - rise[size_t(j)], 3, true);
            row += spaces;
        }
        numfmt::appendFixed(row, double(res.tau[size_t(i)]), 3, true);
        row += spaces;
        // The row is handed over as its bytes and their length. It is cleared and refilled for
        // each level, so its buffer is reused across rows.
        rep.asciiRow(row.data(), qsizetype(row.size()));
    }
}

}  // namespace sjwin
