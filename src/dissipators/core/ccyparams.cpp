#include "dissipators/core/ccyparams.h"

#include "platform/core/gridreader.h"
#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/core/reporthead.h"

#include <cmath>

namespace ccy {

QString caption() { return QStringLiteral("侧槽式溢洪道"); }
QString calcType() { return QStringLiteral("侧槽式变量流水面曲线计算"); }
QString folderName() { return QStringLiteral("溢洪道"); }
QString projectExtension() { return QStringLiteral(".ccy"); }

const ParamTable& spillwayParams()
{
    static const ParamTable t = [] {
        ParamTable t;
        // The segment count is taken as its nearest whole number (halves to
        // the even one) by the reader, so it is declared as a number.
        t.number("Z", QStringLiteral("侧槽分段数 Z"), QStringLiteral("6"), ParamRange::closed(1, 32767));
        t.number("M", QStringLiteral("侧槽内边坡系数 M"), QStringLiteral("0.5"), ParamRange::nonNegative(100));
        t.number("i0", QStringLiteral("侧槽内底坡 i0"), QStringLiteral("0.024"), ParamRange::closed(-1, 1));
        t.number("n", QStringLiteral("侧槽内糙率 n"), QStringLiteral("0.018"), ParamRange::positive(0.5));
        t.number("Lm", QStringLiteral("侧槽长度 Lm（m）"), QStringLiteral("60"), ParamRange::positive(1e4));
        t.number("BU", QStringLiteral("侧槽首端底宽 BU（m）"), QStringLiteral("5"), ParamRange::nonNegative(1e4));
        t.number("B0", QStringLiteral("侧槽末端底宽 B0（m）"), QStringLiteral("15"), ParamRange::positive(1e4));
        t.number("Q", QStringLiteral("侧槽末端处流量 Q（m3/s）"), QStringLiteral("240"), ParamRange::positive(1e5));
        t.number("H0", QStringLiteral("起端水深 H0（m）"), QStringLiteral("3.8"), ParamRange::positive(1000));
        return t;
    }();
    return t;
}

QStringList spillwayKeys() { return spillwayParams().keys(); }

QString rowLabel(int r) { return spillwayParams().paramAt(r).label; }
QString rowDefault(int r) { return spillwayParams().paramAt(r).defaultText; }
ParamRange rowRange(int r) { return spillwayParams().paramAt(r).range; }

QString h0Tip() { return QStringLiteral("控制断面起端的水深，H0＝(1～1.5)HK"); }

}  // namespace ccy

bool readSpillwayGrid(const GridColumns& grid, InputChecker& c, SpillwayInput& in)
{
    using namespace ccy;
    GridReader r(grid, c);
    SpillwayInput t;
    // The segment count: the nearest whole number, halves to the even one;
    // at least one segment, and no more than a 16-bit count holds.
    double z = 0;
    if (r.ok() && !parseNumber(r.text(row::Z), z))
        c.fail(inputNotNumberText(r.label(row::Z)));
    if (r.ok()) {
        const double rounded = std::nearbyint(z);
        c.require(rounded >= 1 && rounded <= 32767,
                  QStringLiteral("“%1”应为1至32767的整数，请重新输入！").arg(r.label(row::Z)));
        if (r.ok())
            t.Z = roundSegments(z);
    }
    // The other eight through the table, keyed by row.
    ParamValues values;
    const QStringList keys = spillwayKeys();
    for (int k = 0; k < RowCount; ++k)
        values.set(keys[k], r.text(k));
    ParamReader p(spillwayParams(), values, c);
    p.number("M");
    t.i0 = p.number("i0");
    t.n = p.number("n");
    t.Lm = p.number("Lm");
    p.number("BU");
    p.number("B0");
    t.Q = p.number("Q");
    t.H0 = p.number("H0");
    if (!r.ok())
        return false;
    // M, BU and B0 enter the arithmetic in double precision as typed.
    parseNumber(r.text(row::M), t.M);
    parseNumber(r.text(row::BU), t.BU);
    parseNumber(r.text(row::B0), t.B0);
    in = t;
    return true;
}

void writeSpillwayProject(ProjectFileWriter& w, const QStringList& cells)
{
    for (int k = 0; k < ccy::RowCount; ++k)
        w.add(cells.value(k), ccy::rowLabel(k));
}

bool readSpillwayProject(ProjectFileReader& r, QStringList& cells, QString* error)
{
    return readTextFields(r, ccy::RowCount, cells, error);
}

QString spillwayTroubleText(const SpillwayResult& r)
{
    switch (r.status) {
    case SpillwayStatus::Ok:
        return {};
    case SpillwayStatus::NoCriticalDepth:
        return QStringLiteral("侧槽末端断面的临界水深HK在100次牛顿迭代内求不出，请检查输入的参数！");
    case SpillwayStatus::ImpossibleResult:
        return QStringLiteral("断面%1的%2计算得%3，超出实际可能的范围，水面曲线计算在此停止，请检查输入的参数！")
            .arg(r.failedSegment)
            .arg(r.impossibleVelocity ? QStringLiteral("流速") : QStringLiteral("水深"))
            .arg(r.impossibleValue, 0, 'g', 6);
    case SpillwayStatus::SegmentFailed:
        return QStringLiteral("断面%1至断面%2之间的分段：101次试算均未达到0.005(m)的精度，"
                              "水面曲线计算在此停止。")
            .arg(r.failedSegment)
            .arg(r.failedSegment - 1);
    }
    return {};
}

void writeSpillwayReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                         const QStringList& cells, const SpillwayResult& r)
{
    using namespace ccy;
    writeEmptyLineHead(rep, when, ReportDateForm::DateBlankTime,
                       {QStringLiteral("工程名称：") + projectName, QStringLiteral("计算类型：") + calcType(),
                        QStringLiteral("参考资料：(1)《水利水电工程设计计算程序集》"),
                        QStringLiteral("          (2)《水力计算手册》(水利出版社，1980)")});
    rep.line();
    rep.line(QStringLiteral("一、已知参数"));
    for (int k = 0; k < RowCount; ++k)
        rep.line(rowLabel(k) + QStringLiteral("=") + cells.value(k));
    rep.line();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line();
    if (r.status == SpillwayStatus::NoCriticalDepth) {
        rep.line(QStringLiteral("注意：") + spillwayTroubleText(r));
        return;
    }
    rep.line(QStringLiteral("临界水深HK=") + numfmt::fixed(r.HK, 3, false) + QStringLiteral("(m)"));
    rep.line(QStringLiteral("临界底坡IK=") + numfmt::fixed(r.IK, 4, false));
    const QString rule(69, QLatin1Char('-'));
    rep.line(rule);
    rep.line(QStringLiteral(" NO           距离(m)        流量(m3/s)     水深(m)        流速(m/s) "));
    rep.line(rule);
    const QString gap(10, QLatin1Char(' '));
    for (const SpillwaySection& s : r.rows) {
        auto f2 = [](double v) { return numfmt::fixed(v, 2, false); };
        rep.line(QStringLiteral(" ") + QString::number(s.k) + gap + f2(s.X) + gap + f2(s.Q) + gap + f2(s.H) + gap
                 + f2(s.V));
    }
    rep.line(rule);
    if (r.status != SpillwayStatus::Ok)
        rep.line(QStringLiteral("注意：") + spillwayTroubleText(r));
}
