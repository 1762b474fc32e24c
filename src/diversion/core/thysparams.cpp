#include "diversion/core/thysparams.h"

#include "platform/core/countbox.h"
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"

#include <algorithm>
#include <cmath>

namespace thys {

QString caption() { return QStringLiteral("水库调洪演算"); }
QString projectExtension() { return QStringLiteral(".tqh"); }

const ParamTable& params()
{
    // The four boxes in box order; the counts are read as counts
    // (parseCount) within their ranges.
    static const ParamTable table = [] {
        ParamTable t;
        t.number(QStringLiteral("Z0"), QStringLiteral("起调水位（m）"), QStringLiteral("343"),
                 ParamRange::closed(kMinLevel, kMaxLevel));
        t.number(QStringLiteral("period"), QStringLiteral("时段间隔（小时）"), QStringLiteral("3"),
                 ParamRange::positive(kMaxPeriod));
        t.whole(QStringLiteral("NT"), QStringLiteral("设计洪水过程线时段数"), QStringLiteral("9"),
                ParamRange::closed(MinNT, MaxNT));
        t.whole(QStringLiteral("NP"), QStringLiteral("泄流与库容曲线点个数"), QStringLiteral("10"),
                ParamRange::closed(MinNP, MaxNP));
        return t;
    }();
    return table;
}

QString boxLabel(int box)
{
    return params().paramAt(box).label;
}

QString boxDefault(int box)
{
    return params().paramAt(box).defaultText;
}

QString boxLabelName(int box)
{
    static const int index[BoxCount] = {0, 1, 2, 5};
    return box >= 0 && box < BoxCount ? QStringLiteral("LblCS(%1)").arg(index[box]) : QString();
}

QStringList curveTitles()
{
    return {QStringLiteral("NO."), QStringLiteral("上游水位(m)"), QStringLiteral("泄流量Q(m3/s)"),
            QStringLiteral("库容量V(万m3)")};
}
QList<int> curveWidthsTwips() { return {500, 1400, 1400, 1400}; }
QStringList hydroTitles() { return {QStringLiteral("时段t(h)"), QStringLiteral("入库流量I(m3/s)")}; }
QList<int> hydroWidthsTwips() { return {900, 1500}; }
QString curveFrameTitle() { return QStringLiteral("泄流曲线与库容曲线"); }
QString hydroFrameTitle() { return QStringLiteral("设计洪水过程线"); }
QString inputTabTitle() { return QStringLiteral("基本参数"); }
QString reportTabTitle() { return QStringLiteral("计算说明书"); }

QString periodTime(int row, const QString& periodText)
{
    float p = 0;
    if (!parseNumber(periodText, p))
        return QString();
    const float t = static_cast<float>(row - 1) * p;
    return numfmt::generalText(t);
}

namespace {

int countMin(int box) { return int(params()[box].range.low); }
int countMax(int box) { return int(params()[box].range.high); }

}  // namespace

bool count(const Texts& t, int box, int& n)
{
    return parseCount(t.boxes[box], countMin(box), countMax(box), n);
}

Texts defaultTexts()
{
    Texts t;
    for (int b = 0; b < BoxCount; ++b)
        t.boxes[b] = boxDefault(b);
    const int np = boxDefault(BoxNP).toInt();
    const int nt = boxDefault(BoxNT).toInt();
    for (int k = 1; k <= np; ++k)
        t.curve << QStringList{QString::number(k), QString(), QString(), QString()};
    for (int r = 1; r <= nt + 1; ++r)
        t.hydro << QStringList{periodTime(r, t.boxes[BoxPeriod]), QString()};
    return t;
}

void writeProject(ProjectFileWriter& w, const Texts& t)
{
    for (int b = 0; b < BoxCount; ++b)
        w.add(t.boxes[b], boxLabel(b));
    const QStringList ct = curveTitles();
    for (int col = 0; col < 4; ++col)
        for (int k = 0; k < t.curve.size(); ++k)
            w.add(t.curve[k].value(col), QStringLiteral("第%1点的%2").arg(k + 1).arg(ct[col]));
    const QStringList ht = hydroTitles();
    for (int col = 0; col < 2; ++col)
        for (int r = 0; r < t.hydro.size(); ++r)
            w.add(t.hydro[r].value(col),
                  QStringLiteral("设计洪水过程线第%1行的%2").arg(r + 1).arg(ht[col]));
}

namespace {

bool readColumns(ProjectFileReader& r, QList<QStringList>& rows, int count, int columns,
                 QString* error)
{
    QList<QStringList> t(count);
    for (int col = 0; col < columns; ++col) {
        QStringList values;
        if (!readTextFields(r, count, values, error))
            return false;
        for (int k = 0; k < count; ++k)
            t[k] << values[k];
    }
    rows = t;
    return true;
}

}  // namespace

bool readProject(ProjectFileReader& r, Texts& t, QString* error)
{
    Texts n;
    QStringList boxes;
    if (!readTextFields(r, BoxCount, boxes, error))
        return false;
    for (int b = 0; b < BoxCount; ++b)
        n.boxes[b] = boxes[b];
    int counts[BoxCount] = {};
    for (int b : {BoxNT, BoxNP})
        if (!count(n, b, counts[b])) {
            if (error)
                *error = QStringLiteral("工程文件中的“%1”（%2）不是 %3～%4 之间的整数，无法打开。")
                             .arg(boxLabel(b), n.boxes[b]).arg(countMin(b)).arg(countMax(b));
            return false;
        }
    const int nt = counts[BoxNT], np = counts[BoxNP];
    if (!readColumns(r, n.curve, np, 4, error) || !readColumns(r, n.hydro, nt + 1, 2, error))
        return false;
    t = n;
    return true;
}

bool readInput(const Texts& t, ThysInput& in, QString& error)
{
    InputChecker c;
    ThysInput v;
    const ParamRange level = ParamRange::closed(kMinLevel, kMaxLevel);
    ParamValues values;
    for (int b = 0; b < BoxCount; ++b)
        values.set(params()[b].key, t.boxes[b]);
    ParamReader boxes(params(), values, c);
    v.Z0 = boxes.number(QStringLiteral("Z0"));
    v.periodHours = boxes.number(QStringLiteral("period"));
    int counts[BoxCount] = {};
    for (int b : {BoxNT, BoxNP})
        if (c.ok() && !count(t, b, counts[b]))
            c.fail(countOutOfRangeText(boxLabel(b), countMin(b), countMax(b)));
    const int nt = counts[BoxNT], np = counts[BoxNP];
    if (!c.ok()) {
        error = c.message();
        return false;
    }

    const QStringList ct = curveTitles();
    for (int k = 0; k < np && c.ok(); ++k) {
        const QStringList row = t.curve.value(k);
        auto label = [&](int col) { return QStringLiteral("第%1点的%2").arg(k + 1).arg(ct[col]); };
        v.Z.push_back(rangedNumber(c, label(1), row.value(1), level));
        v.Q.push_back(rangedNumber(c, label(2), row.value(2), ParamRange::nonNegative(kMaxFlow)));
        v.V.push_back(rangedNumber(c, label(3), row.value(3), ParamRange::nonNegative(kMaxStorage)));
        if (!c.ok() || k == 0)
            continue;
        if (!(v.Z[k] > v.Z[k - 1]))
            c.fail(QStringLiteral("“%1”必须大于第%2点的上游水位，水位应逐点升高，请重新输入！")
                       .arg(label(1)).arg(k));
        else if (v.Q[k] < v.Q[k - 1])
            c.fail(QStringLiteral("“%1”不能小于第%2点的泄流量，请重新输入！").arg(label(2)).arg(k));
        else if (v.V[k] < v.V[k - 1])
            c.fail(QStringLiteral("“%1”不能小于第%2点的库容量，请重新输入！").arg(label(3)).arg(k));
    }
    // The start level is looked up in the curve table: it must lie in it.
    if (c.ok() && (v.Z0 < v.Z.front() || v.Z0 > v.Z.back()))
        c.fail(QStringLiteral("“%1”%2 m不在泄流曲线与库容曲线的水位范围（%3～%4 m）内，请重新输入！")
                   .arg(boxLabel(BoxZ0), t.boxes[BoxZ0].trimmed())
                   .arg(double(v.Z.front()), 0, 'g', 7)
                   .arg(double(v.Z.back()), 0, 'g', 7));
    const QStringList ht = hydroTitles();
    for (int r = 0; r <= nt && c.ok(); ++r) {
        const QString row = QStringLiteral("设计洪水过程线第%1行的").arg(r + 1);
        // The time is printed beside the results: it must be the time of
        // its row, as the routing takes equal periods.
        const float time = c.number(row + ht[0], t.hydro.value(r).value(0));
        const float expected = float(r) * v.periodHours;
        if (c.ok() && std::fabs(time - expected) > 1e-4f * std::max(1.0f, std::fabs(expected)))
            c.fail(QStringLiteral("“%1”应为%2（第%3个时段的起点，时段长%4 h），请重新输入！")
                       .arg(row + ht[0], numfmt::generalText(expected))
                       .arg(r + 1)
                       .arg(t.boxes[BoxPeriod].trimmed()));
        v.I.push_back(rangedNumber(c, row + ht[1], t.hydro.value(r).value(1), ParamRange::nonNegative(kMaxFlow)));
    }
    if (c.ok()) {
        // The end level of a period is read off F1 = V/dt + Q/2 against the
        // level: F1 must rise strictly, or the inverse look-up divides by 0.
        const ThysTables tab = buildThysTables(v);
        for (int k = 1; k < np && c.ok(); ++k)
            if (!(tab.F1[k] > tab.F1[k - 1]))
                c.fail(QStringLiteral("第%1点与第%2点的库容量V/Δt+泄流量Q/2相同，无法由时段末库容反求水位，"
                                      "请检查泄流量与库容量！")
                           .arg(k).arg(k + 1));
    }
    if (!c.ok()) {
        error = c.message();
        return false;
    }
    in = v;
    return true;
}

}  // namespace thys
