/*
 * Describes the weir-flow parameter grid for each of the seven weir types: list texts, row labels,
 * defaults, button placements, and every row's key and allowed range. Rows 0 to 8 are common to
 * all types. Rows from 9 on come from per-type strings split on '|', so a type's labels, defaults
 * and keys must keep the same order. ylParams combines all of this into one ParamTable per type,
 * built once on first use, and readYlGrid reads the grid through it.
 */
#include "weirs/core/ylparams.h"

#include <array>

namespace yl {

namespace {

// An empty source gives an empty list rather than a list with one empty item.
QStringList split(const char* s)
{
    const QString t = QString::fromUtf8(s);
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('|'));
}

// rows counts the grid rows including row 0; labels then has rows − 9 entries and defaults rows −
// 1.
struct TypeRows {
    int rows;
    const char* labels;    // rows 9 .. rows-1
    const char* defaults;  // rows 1 .. rows-1; "*" = the second list's first item
};

// Indexed by weir type. The i-th default belongs to row i + 1, so the sixth (3 or 1) is n, and the
// labels start at row 9.
const std::array<TypeRows, kWeirTypeCount> kTypes = {{
    {14, "墩厚d(m)|流量系数m|闸墩形状系数α|边墩形状系数α|淹没系数σs",
     "10|5|30|5|7|3|12|40|1.0|0.32|0.10|0.10|1.00"},
    {13, "墩厚d(m)|中孔流量系数mm|边孔流量系数ms|淹没系数σs",
     "10|5|30|5|7|3|12|40|1.0|0.32|0.32|1.00"},
    {14, "设计水头Hd(m)|墩型|墩型收缩系数k|流量系数m|淹没系数σs",
     "10|5|20|5|7|3|12|40|20|*|0|0.32|1.00"},
    {16,
     "墩厚d(m)|流量系数m|边墩形状系数ξk|墩平面位置a(m)|闸墩形状系数ξ0|迎水面倾角α(°)|淹没系数σs",
     "10|5|20|5|7|3|12|40|1.0|0.32|1.0|0|0.8|60|1.00"},
    {15, "流量系数m|断面型式|设计水头Hd|堰顶水平段长度b|淹没系数σs|侧收缩系数σc",
     "10|5|25|5|7|3|12|40|0.32|*|10|25|1.00|1.00"},
    {12, "流量系数m|淹没系数σs|侧收缩系数σc", "10|2.5|20|5|7|3|12|40|0.32|1.00|1.00"},
    {11, "上游面坡度m1|下游面坡度m2", "10|2.5|20|5|7|1|20|20|0.75|1.5"},
}};

bool validType(int type) { return type >= 0 && type < kWeirTypeCount; }

}  // namespace

QString caption() { return QStringLiteral("堰流"); }
QString projectExtension() { return QStringLiteral(".dyl"); }

QStringList weirTypeItems()
{
    return split("有底坎宽顶堰|无底坎宽顶堰|实用堰：WES标准型剖面|实用堰：克-奥型剖面|"
                 "实用堰：折线型低堰|实用堰：驼峰堰|台形堰");
}

// An out-of-range index yields an empty string through QStringList::value.
QString weirTypeName(int type) { return weirTypeItems().value(type); }

QStringList secondListItems(int type)
{
    if (weirTypeAt(type) == WeirType::Wes)
        return split("高坝圆形墩头|低坝圆形墩头|高坝各种墩头");
    if (weirTypeAt(type) == WeirType::Polyline)
        return split("Ⅰ型|Ⅱ型|Ⅲ型");
    return {};
}

bool hasSecondList(int type)
{
    const WeirType t = weirTypeAt(type);
    return t == WeirType::Wes || t == WeirType::Polyline;
}

// 0 for an unknown type, so loops over its rows do nothing.
int rowCount(int type) { return validType(type) ? kTypes[size_t(type)].rows : 0; }

QStringList commonLabels()
{
    return split("堰流型式|堰前水头H(m)|上游堰高P(m)|堰顶厚度δ(m)|下游堰高P2(m)|下游水深ht(m)|"
                 "孔数n|每孔净宽b(m)|上游引渠宽B(m)");
}

QStringList typeLabels(int type)
{
    return validType(type) ? split(kTypes[size_t(type)].labels) : QStringList();
}

QStringList typeDefaults(int type)
{
    if (!validType(type))
        return {};
    QStringList values = split(kTypes[size_t(type)].defaults);
    // '*' becomes the type's first second-list item, so the WES weir starts on its first pier type
    // and the polyline weir on its first section.
    for (QString& v : values)
        if (v == QLatin1String("*"))
            v = secondListItems(type).value(0);
    return values;
}

int variantType(int variant)
{
    if (variant == 0)
        return indexOf(WeirType::BroadCrestSill);
    if (variant == 1)
        return indexOf(WeirType::Trapezoidal);
    return -1;
}

// Variant 0 uses the broad-crested sill's table defaults. Variant 1 has its own trapezoidal list,
// with P = 5 and δ = 30 where the type table has 2.5 and 20.
QStringList loadDefaults(int variant)
{
    if (variant == 0)
        return typeDefaults(indexOf(WeirType::BroadCrestSill));
    if (variant == 1)
        return split("10|5|30|5|7|1|20|20|0.75|1.5");
    return {};
}

// Rows 11 and 12 of type 0 are the pier and abutment shape coefficients α, the rows that alphaHint
// describes.
bool isAlphaRow(int type, int row)
{
    return weirTypeAt(type) == WeirType::BroadCrestSill && (row == 11 || row == 12);
}

QString alphaHint()
{
    return QStringLiteral("闸墩(或边墩)墩头为矩形,宽顶堰进口边缘为直角时,α=0.19\n"
                          "闸墩(或边墩)墩头为曲线形,宽顶堰进口边缘为直角或圆弧时,α=0.10\n"
                          "当孔数n=1时,请将两栏α值填写一致,以免计算出错");
}

ButtonPlace buttonPlace(int type, Button button)
{
    const QString coefM = QStringLiteral("计算流量系数m");
    const QString sigma = QStringLiteral("淹没系数σs查表");
    ButtonPlace p;
    switch (button) {
    case Cmd5: {
        // Cmd5's row per type; −1 where the button has no place (trapezoidal).
        static const int rows[kWeirTypeCount] = {10, 10, 12, 10, 9, 9, -1};
        p.row = validType(type) ? rows[type] : -1;
        if (weirTypeAt(type) != WeirType::BroadCrestNoSill)
            p.tip = coefM;  // type 1: the bay-width tips
        break;
    }
    case Cmd6:
        if (weirTypeAt(type) == WeirType::BroadCrestNoSill)
            p.row = 11;
        else if (weirTypeAt(type) == WeirType::Creager) {
            p.row = 13;
            p.tip = QStringLiteral("闸墩形状系数ξo查表");
        }
        break;
    case Cmd7:
        if (weirTypeAt(type) == WeirType::Wes) {
            p.row = 11;
            p.tip = QStringLiteral("查图求墩型收缩系数k");
        }
        break;
    case Cmd8: {
        // Cmd8 sits on each type's σs row; −1 for the hump and trapezoidal weirs.
        static const int rows[kWeirTypeCount] = {13, 12, 13, 15, 13, -1, -1};
        p.row = validType(type) ? rows[type] : -1;
        p.tip = sigma;
        break;
    }
    case Cmd2:
        if (weirTypeAt(type) == WeirType::Creager) {
            p.row = Cmd2Row;
            p.tip = QStringLiteral("边墩形状及形状系数");
        }
        break;
    case Cmd4:
        if (weirTypeAt(type) == WeirType::Creager) {
            p.row = Cmd4Row;
            p.tip = QStringLiteral("墩头形状及形状系数取值示意图");
        }
        break;
    default:
        break;
    }
    return p;
}

QString diagramFrameTip() { return QStringLiteral("点击退出示意图"); }

// Row holding the discharge coefficient; for type 1, row 10 is mm.
int coefficientRow(int type)
{
    switch (weirTypeAt(type)) {
    case WeirType::BroadCrestSill:
    case WeirType::BroadCrestNoSill:
    case WeirType::Creager:
        return 10;
    case WeirType::Wes:
        return 12;
    case WeirType::Polyline:
    case WeirType::Hump:
        return 9;
    default:
        return -1;
    }
}

}  // namespace yl

using namespace yl;

namespace {

// What the physics allows for each row, beyond what keeps the formulas
// defined: no negative height, depth or width, nothing beyond any real weir,
// the coefficients within their handbook ranges.
const ParamRange kHead = ParamRange::positive(100.0);          // H, Hd (m)
const ParamRange kHeight = ParamRange::nonNegative(300.0);     // P, P2 (m)
// P on the trapezoidal weir divides H in m = m0 + mH·H/P, and P2 on the Creager weir divides Δz,
// so both need a positive lower bound.
const ParamRange kPositiveHeight = ParamRange::closed(0.01, 300.0);  // P, P2 in a ratio
const ParamRange kDepth = ParamRange::nonNegative(500.0);      // ht (m)
const ParamRange kThickness = ParamRange::nonNegative(1000.0); // δ, crest length (m)
const ParamRange kWidth = ParamRange::positive(10000.0);       // b, B (m)
// The trapezoidal weir computes its width as n·b, so its B row accepts any value.
const ParamRange kAnyWidth = ParamRange::closed(-10000.0, 10000.0);  // B unused (n·b)
const ParamRange kPier = ParamRange::nonNegative(100.0);       // d (m)
const ParamRange kPierPosition = ParamRange::closed(-100.0, 100.0);  // a (m)
const ParamRange kCoefM = ParamRange::closed(0.1, 1.0);        // m, mm, ms
const ParamRange kShape = ParamRange::closed(0.0, 1.0);        // α, ξ, k
const ParamRange kFraction = ParamRange::positive(1.0);        // σs, σc
const ParamRange kFaceAngle = ParamRange::closed(0.0, 90.0);   // α (°)
const ParamRange kSlope = ParamRange::nonNegative(100.0);      // m1, m2

// Keys of rows 9 and up per type, in the order of kTypes' labels; readYlGrid and rangeOf both look
// rows up by these keys.
const char* const kTypeKeys[kWeirTypeCount] = {
    "d|m|alphaPier|alphaAbut|sigma",
    "d|mm|ms|sigma",
    "Hd|pierType|k|m|sigma",
    "d|m|xiK|a|xi0|faceAlpha|sigma",
    "m|section|Hd|crestB|sigma|sigmaC",
    "m|sigma|sigmaC",
    "m1|m2",
};

// Matches the key by name; anything unmatched falls to kShape, so a new key gets [0, 1] unless it
// is added here.
ParamRange rangeOf(int type, const QString& key)
{
    if (key == QLatin1String("H") || key == QLatin1String("Hd"))
        return kHead;
    if (key == QLatin1String("P"))
        return weirTypeAt(type) == WeirType::Trapezoidal ? kPositiveHeight : kHeight;
    if (key == QLatin1String("P2"))
        return weirTypeAt(type) == WeirType::Creager ? kPositiveHeight : kHeight;
    if (key == QLatin1String("ht"))
        return kDepth;
    if (key == QLatin1String("delta") || key == QLatin1String("crestB"))
        return kThickness;
    // The bay count's range matches the int16_t it is parsed into.
    if (key == QLatin1String("n"))
        return ParamRange::closed(1.0, 32767.0);
    if (key == QLatin1String("b"))
        return kWidth;
    if (key == QLatin1String("B"))
        return weirTypeAt(type) == WeirType::Trapezoidal ? kAnyWidth : kWidth;
    if (key == QLatin1String("d"))
        return kPier;
    if (key == QLatin1String("a"))
        return kPierPosition;
    if (key == QLatin1String("m") || key == QLatin1String("mm") || key == QLatin1String("ms"))
        return kCoefM;
    if (key == QLatin1String("sigma") || key == QLatin1String("sigmaC"))
        return kFraction;
    if (key == QLatin1String("faceAlpha"))
        return kFaceAngle;
    if (key == QLatin1String("m1") || key == QLatin1String("m2"))
        return kSlope;
    return kShape;  // α, ξk, ξ0, k
}

}  // namespace

QString ylRowKey(int type, int row)
{
    static const char* const common[] = {"type", "H", "P", "delta", "P2", "ht", "n", "b", "B"};
    if (row >= 0 && row < 9)
        return QString::fromLatin1(common[row]);
    if (type < 0 || type >= kWeirTypeCount)
        return {};
    // Row 9 maps to the type's first key; a row past the type's keys returns an empty key.
    return QString::fromLatin1(kTypeKeys[type]).split(QLatin1Char('|')).value(row - 9);
}

const ParamTable& ylParams(int type)
{
    // Built on the first call in a static local. pierType and section rows become lists of the
    // second-list items at index 0; every other row becomes a number with its default and range.
    static const std::array<ParamTable, kWeirTypeCount> tables = [] {
        std::array<ParamTable, kWeirTypeCount> all;
        for (int t = 0; t < kWeirTypeCount; ++t) {
            ParamTable& table = all[size_t(t)];
            const QStringList labels = commonLabels() + typeLabels(t);
            const QStringList defaults = typeDefaults(t);
            table.list(ylRowKey(t, 0), labels[0], weirTypeItems(), t);
            for (int row = 1; row < rowCount(t); ++row) {
                const QString key = ylRowKey(t, row);
                if (key == QLatin1String("pierType") || key == QLatin1String("section"))
                    table.list(key, labels[row], secondListItems(t), 0);
                else
                    table.number(key, labels[row], defaults.value(row - 1), rangeOf(t, key));
            }
        }
        return all;
    }();
    // An invalid type falls back to type 0's table.
    return tables[size_t(type >= 0 && type < kWeirTypeCount ? type : 0)];
}
