/*
 * Declares the parameter grid of each of the four surge-chamber types, and moves its cells into
 * surge::Input and to and from project files. Every table runs head rows (M, F, L, K0), then the
 * type's own rows, then tail rows closed by the flow-count row. The given turbine flows follow as
 * extra grid rows, as many as that count asks for. A type outside 1 to 4 is handled as type 1
 * throughout. readInput checks the values, then the level order, then the flow rows; the project
 * file holds the count twice, and readProject checks that the two agree.
 */
#include "waterhammer/core/surgeparams.h"

#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"

#include <cmath>

namespace surge {

namespace {

// Bounds the whole grid: base rows plus flow rows may not exceed it. The largest count is
// therefore this less the type's base rows, e.g. 32756 for type 3's 11 base rows.
constexpr int kMaxRows = 32767;

// Ranges: sizes and lengths of real works, levels signed. A tunnel, a
// chamber or an orifice has an area of at least 0.01 m² and a tunnel a
// length of at least 1 m; the diameters of the riser rim and the outer
// chamber at least 0.1 m. Below that the oscillation has no meaning (a
// head loss of kilometres, a period of microseconds).
const ParamRange kArea = ParamRange::closed(0.01, 1e6);
const ParamRange kLength = ParamRange::closed(1, 1e6);
const ParamRange kDiameter = ParamRange::closed(0.1, 1e3);
const ParamRange kCoef = ParamRange::nonNegative(1e4);       // loss coefficients
const ParamRange kDischarge = ParamRange::openClosed(0, 1);   // discharge coefficients
const ParamRange kLevel = ParamRange::closed(-1e5, 1e5);

// Rows every type shares at its top.
void head(ParamTable& t, const char* F, const char* L, const char* K0)
{
    // Each type passes its own defaults as UTF-8 text. M's range is the 1 to 32767 steps that
    // Common accepts, and the step tables are sized from it.
    t.whole("M", QStringLiteral("水位振荡计算时段个数M"), QStringLiteral("150"), ParamRange::closed(1, 32767));
    t.number("F", QStringLiteral("引水隧洞断面面积F（m2）"), QString::fromUtf8(F), kArea);
    t.number("L", QStringLiteral("引水隧洞长度L（m）"), QString::fromUtf8(L), kLength);
    t.number("K0", QStringLiteral("引水隧洞局部及沿程损失系数K0"), QString::fromUtf8(K0), kCoef);
}

// Rows every type shares at its bottom.
void tail(ParamTable& t, const char* Qo, const char* To, const char* Zo, const char* Z, const char* Zd)
{
    t.number("Qo", QStringLiteral("电站满负荷时引水隧洞流量Qo（m3/s）"), QString::fromUtf8(Qo),
             ParamRange::nonNegative(1e5));
    // To must be above zero, because the surge computation divides by To in the rejection and
    // acceptance laws; Qo may be 0.
    t.number("To", QStringLiteral("水轮机导水叶关闭时间To（s）"), QString::fromUtf8(To), ParamRange::positive(1e5));
    t.number("Zo", QStringLiteral("水库最高水位Zo（m）"), QString::fromUtf8(Zo), kLevel);
    t.number("Z", QStringLiteral("水库最低水位Z（m）"), QString::fromUtf8(Z), kLevel);
    t.number("Zd", QStringLiteral("水轮机导水叶安装高程Zd（m）"), QString::fromUtf8(Zd), kLevel);
    // The count is always the last base row, and writeProject finds it at baseRows − 1. Its
    // default 0 means no given series, so only the rejection and acceptance cases are computed.
    t.number(kCountKey, QStringLiteral("电站引水流量数据个数"), QStringLiteral("0"),
             ParamRange::nonNegative(kMaxRows));
}

// Both orifice labels serve types 1 and 2. Type 1 reads them as discharge coefficients within
// kDischarge, type 2 as loss coefficients within kCoef.
const QString kOrificeIn = QStringLiteral("水流通过阻抗孔口流入外室时的流量系数M1");
const QString kOrificeOut = QStringLiteral("水流通过阻抗孔口流入升管时的流量系数M2");

// Row order here is the grid's and the file's order: readInput pairs cell i with key i, so moving
// a row shifts every later value.
ParamTable differentialTable()
{
    ParamTable t;
    head(t, "38.46", "470", "2.43");
    t.number("Fc", QStringLiteral("升管断面面积Fc（m2）"), QStringLiteral("38.465"), kArea);
    t.number("D", QStringLiteral("升管溢流口平均直径D（m）"), QStringLiteral("7"), kDiameter);
    t.number("Zs", QStringLiteral("升管顶高程Zs（m）"), QStringLiteral("1425.5"), kLevel);
    t.number("Fp", QStringLiteral("外室断面面积Fp（m2）"), QStringLiteral("327.157"), kArea);
    t.number("Dp", QStringLiteral("升管顶以上外室直径Dp（m）"), QStringLiteral("22"), kDiameter);
    t.number("Fo", QStringLiteral("阻抗孔口断面面积Fo（m2）"), QStringLiteral("18"), kArea);
    t.number("M1", kOrificeIn, QStringLiteral("0.5"), kDischarge);
    t.number("M2", kOrificeOut, QStringLiteral("0.8"), kDischarge);
    t.number("M3", QStringLiteral("水流溢入外室时的流量系数M3"), QStringLiteral("0.33"), kDischarge);
    t.number("M4", QStringLiteral("水流溢入升管时的流量系数M4"), QStringLiteral("0.3"), kDischarge);
    tail(t, "225.4", "3", "1420", "1370", "1200");
    return t;
}

ParamTable throttledTable()
{
    ParamTable t;
    head(t, "50.27", "368", "0.7");
    t.number("Fc", QStringLiteral("调压室断面面积Fc（m2）"), QStringLiteral("254.47"), kArea);
    t.number("Fo", QStringLiteral("阻抗孔口断面面积Fo（m2）"), QStringLiteral("50.4"), kArea);
    t.number("M1", kOrificeIn, QStringLiteral("3.31"), kCoef);
    t.number("M2", kOrificeOut, QStringLiteral("3.41"), kCoef);
    tail(t, "292", "2.01", "275", "230", "232");
    return t;
}

ParamTable simpleTable()
{
    ParamTable t;
    head(t, "6.7", "1961", "12.753");
    t.number("Fc", QStringLiteral("调压室断面面积Fc（m2）"), QStringLiteral("132.732"), kArea);
    tail(t, "12", "4", "1800", "1748.86", "1700");
    return t;
}

// Type 4's levels, coefficients, To and Zd start with empty text, so a new type-4 grid carries no
// values for them.
ParamTable doubleTable()
{
    ParamTable t;
    head(t, "63.62", "885.535", "0.7854");
    t.number("F1", QStringLiteral("调压室上室断面面积F1（m2）"), QStringLiteral("113.1"), kArea);
    t.number("F2", QStringLiteral("调压室竖井断面面积F2（m2）"), QStringLiteral("132.73"), kArea);
    t.number("F3", QStringLiteral("调压室下室断面面积F3（m2）"), QStringLiteral("615.75"), kArea);
    t.number("Z1", QStringLiteral("调压室上室底高程Z1（m）"), QString(), kLevel);
    t.number("Z2", QStringLiteral("调压室下室顶高程Z2（m）"), QString(), kLevel);
    t.number("Z3", QStringLiteral("调压室下室底高程Z3（m）"), QString(), kLevel);
    t.number("M1", QStringLiteral("水流流入上室时的阻抗系数M1"), QString(), kCoef);
    t.number("M2", QStringLiteral("水流流出上室时的阻抗系数M2"), QString(), kCoef);
    t.number("M3", QStringLiteral("水流向上流出下室时的阻抗系数M3"), QString(), kCoef);
    t.number("M4", QStringLiteral("水流向下流入下室时的阻抗系数M4"), QString(), kCoef);
    t.number("M5", QStringLiteral("水流向上流入下室时的阻抗系数M5"), QString(), kCoef);
    t.number("M6", QStringLiteral("水流向下流出下室时的阻抗系数M6"), QString(), kCoef);
    tail(t, "273", "", "816", "797", "");
    return t;
}

} // namespace

// Maps any type outside 1 to 4 to 1, so type 7 gets the differential table, caption and ".tyj1".
int validType(int type)
{
    return type >= 1 && type <= 4 ? type : 1;
}

QString caption(int type)
{
    switch (validType(type)) {
    case 2: return QStringLiteral("阻抗式调压室");
    case 3: return QStringLiteral("圆筒式调压室");
    case 4: return QStringLiteral("双室式调压室");
    default: return QStringLiteral("差动式调压室");
    }
}

QString projectExtension(int type)
{
    return QStringLiteral(".tyj%1").arg(validType(type));
}

// The four tables are built once, on the first call, and live to the program's end, so the
// returned references stay valid.
const ParamTable& params(int type)
{
    static const ParamTable t1 = differentialTable();
    static const ParamTable t2 = throttledTable();
    static const ParamTable t3 = simpleTable();
    static const ParamTable t4 = doubleTable();
    switch (validType(type)) {
    case 2: return t2;
    case 3: return t3;
    case 4: return t4;
    default: return t1;
    }
}

QStringList rowKeys(int type)
{
    return params(type).keys();
}

int baseRows(int type)
{
    return params(type).size();
}

QString flowRowLabel(int j)
{
    return QStringLiteral("电站引水流量Q(%1)(m3/s)").arg(j);
}

// Unparsable or negative text gives no count; otherwise the rounded value must leave room under
// kMaxRows. For type 3 (11 base rows), "2.5" gives 2, "3.5" gives 4 and "32757" gives none.
std::optional<int> flowRowsFor(int type, const QString& countText)
{
    double v = 0;
    if (!parseNumber(countText, v) || v < 0)
        return std::nullopt;
    const double n = std::nearbyint(v);  // a half to the even neighbour
    if (n > kMaxRows - baseRows(type))
        return std::nullopt;
    return int(n);
}

// Every field is read before in.ok() is tested, and the level order and flow rows are checked only
// when all fields passed. out is reset first so that flows pushed by an earlier read do not
// remain; on failure, out holds what was read so far.
void readInput(int type, const QStringList& cells, InputChecker& in, Input& out)
{
    type = validType(type);
    const ParamTable& t = params(type);
    const QStringList keys = t.keys();
    ParamValues values;
    // QStringList::value gives an empty string for a missing cell, so a short list reads as empty
    // rows.
    for (int i = 0; i < keys.size(); ++i)
        values.set(keys[i], cells.value(i));
    ParamReader r(t, values, in);

    out = Input{};
    // Valid because validType keeps type within the enum's values 1 to 4.
    out.type = ChamberType(type);
    Common& c = out.common;
    c.M = r.whole("M");
    c.F = r.numberD("F");
    c.L = r.numberD("L");
    c.K0 = r.numberD("K0");
    switch (out.type) {
    case ChamberType::Differential: {
        DifferentialChamber& d = out.differential;
        d.Fc = r.numberD("Fc");
        d.D = r.numberD("D");
        d.Zs = r.numberD("Zs");
        d.Fp = r.numberD("Fp");
        d.Dp = r.numberD("Dp");
        d.Fo = r.numberD("Fo");
        d.M1 = r.numberD("M1");
        d.M2 = r.numberD("M2");
        d.M3 = r.numberD("M3");
        d.M4 = r.numberD("M4");
        break;
    }
    case ChamberType::Throttled: {
        ThrottledChamber& d = out.throttled;
        d.Fc = r.numberD("Fc");
        d.Fo = r.numberD("Fo");
        // Uses number rather than numberD, because these coefficients, like To, are float fields
        // that the method keeps in single precision.
        d.M1 = r.number("M1");
        d.M2 = r.number("M2");
        break;
    }
    case ChamberType::Simple: out.simple.Fc = r.numberD("Fc"); break;
    case ChamberType::Double: {
        DoubleChamber& d = out.twin;
        d.F1 = r.numberD("F1");
        d.F2 = r.numberD("F2");
        d.F3 = r.numberD("F3");
        d.Z1 = r.numberD("Z1");
        d.Z2 = r.numberD("Z2");
        d.Z3 = r.numberD("Z3");
        d.M1 = r.number("M1");
        d.M2 = r.number("M2");
        d.M3 = r.number("M3");
        d.M4 = r.number("M4");
        d.M5 = r.number("M5");
        d.M6 = r.number("M6");
        break;
    }
    }
    c.Qo = r.numberD("Qo");
    c.To = r.number("To");
    c.Zo = r.numberD("Zo");
    c.Z = r.numberD("Z");
    c.Zd = r.numberD("Zd");
    // Read only so that the count is range-checked under its own label; the row count itself comes
    // from the text, through flowRowsFor below.
    r.numberD(kCountKey);
    if (!in.ok())
        return;
    // Levels in the order the method needs them.
    auto above = [&](const char* hi, double h, const char* lo, double l, bool orEqual) {
        if (!in.ok() || (orEqual ? h >= l : h > l))
            return;
        in.fail(QStringLiteral("“%1”须%2“%3”，请重新输入！")
                    .arg(t.at(QString::fromLatin1(hi)).label,
                         orEqual ? QStringLiteral("不低于") : QStringLiteral("高于"),
                         t.at(QString::fromLatin1(lo)).label));
    };
    // A reservoir held at one level (Zo = Z) is a sound case.
    above("Zo", c.Zo, "Z", c.Z, true);
    if (out.type == ChamberType::Double) {
        // Z1 may equal Z2, but Z2 must lie strictly above Z3, so a lower chamber of no height is
        // refused.
        above("Z1", out.twin.Z1, "Z2", out.twin.Z2, true);
        above("Z2", out.twin.Z2, "Z3", out.twin.Z3, false);
    }
    if (!in.ok())
        return;
    const int base = keys.size();
    const std::optional<int> count = flowRowsFor(type, values.text(kCountKey));
    if (!count) {  // more rows than a grid holds
        // The range named is the one that fits this type, e.g. 0 to 32747 for type 1's 20 base
        // rows.
        in.fail(outOfRangeText(t.at(kCountKey).label, ParamRange::closed(0, kMaxRows - base)));
        return;
    }
    const int N = *count;
    for (int j = 0; j < N; ++j) {
        double q = 0;
        if (!parseNumber(cells.value(base + j), q)) {
            in.fail(inputNotNumberText(flowRowLabel(j)));
            return;
        }
        // Written negated so that a NaN, which fails both comparisons, is refused too.
        if (!(q >= 0 && q <= 1e5)) {
            in.fail(outOfRangeText(flowRowLabel(j), ParamRange::nonNegative(1e5)));
            return;
        }
        c.flows.push_back(q);
    }
}

// Writes the count first, then the base rows (the count again among them), then the flow rows.
// Type 3 with count "2" writes 1 + 11 + 2 = 14 entries, the flow rows labelled Q(0) and Q(1).
void writeProject(ProjectFileWriter& w, int type, const QStringList& labels, const QStringList& cells)
{
    const int base = baseRows(type);
    const int countRow = base - 1;
    const QString count = cells.value(countRow);
    w.add(count, labels.value(countRow));
    // The flow rows the count asks for, so that the file agrees with itself
    // even when the grid was not yet resized to a count just typed (a row
    // not in the grid is saved empty); a count that gives no number of rows
    // keeps the rows as they are.
    const std::optional<int> n = flowRowsFor(type, count);
    const int rows = n ? base + *n : int(cells.size());
    for (int i = 0; i < rows; ++i)
        w.add(cells.value(i), i < base ? labels.value(i) : flowRowLabel(i - base));
}

qint64 projectSizeLimit()
{
    // One leading count entry plus the largest grid of kMaxRows rows.
    return projectSizeBound(1 + kMaxRows);
}

// Reads the leading count, then the base rows, then as many flow rows as that count asks for.
// cells is replaced only on success, so a refused or short file leaves the grid as it was.
bool readProject(ProjectFileReader& r, int type, QStringList& cells, QString* error)
{
    const QString countLabel = params(type).at(kCountKey).label;
    QString count;
    if (!r.next(count, error))
        return false;
    const std::optional<int> N = flowRowsFor(type, count);
    if (!N)
        return r.refuseAt(0, QStringLiteral("的“%1”（%2）不是0～%3之间的个数")
                                 .arg(countLabel, count)
                                 .arg(kMaxRows - baseRows(type)),
                          error);
    QStringList got;
    const int base = baseRows(type);
    for (int i = 0; i < base; ++i) {
        QString v;
        if (!r.next(v, error))
            return false;
        got << v;
    }
    // The count stands twice: first and in its own row. Both must ask for
    // the same number of flow rows.
    const QString again = got[base - 1];
    // The count's own row is entry base of the file, after the leading count. Texts "2" and "2.0"
    // both give 2 rows and pass; "2" against "3", or an unparsable repeat, is refused.
    if (again != count && flowRowsFor(type, again) != N)
        return r.refuseAt(base, QStringLiteral("的“%1”（%2）与第%3行的个数（%4）不一致")
                                    .arg(countLabel, again)
                                    .arg(r.lineOf(0))
                                    .arg(count),
                          error);
    // Flow values stay text here; readInput checks their numbers.
    for (int j = 0; j < *N; ++j) {
        QString v;
        if (!r.next(v, error))
            return false;
        got << v;
    }
    cells = got;
    return true;
}

} // namespace surge
