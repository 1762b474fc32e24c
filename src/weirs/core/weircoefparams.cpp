#include "weirs/core/weircoefparams.h"

#include <array>

namespace wc {

QString caption() { return QStringLiteral("正堰流量系数m计算"); }
QString folderName() { return QStringLiteral("流量系数m"); }
QString projectExtension() { return QStringLiteral(".mm"); }

QStringList weirTypeItems()
{
    return {QStringLiteral("有底坎宽顶堰"), QStringLiteral("无底坎宽顶堰"),
            QStringLiteral("实用堰：WES标准型剖面"), QStringLiteral("实用堰：克-奥型剖面"),
            QStringLiteral("实用堰：折线型低堰"), QStringLiteral("实用堰：驼峰堰")};
}

bool hasSecondList(int type)
{
    return type == SillBroad || type == NoSillBroad || type == Polyline || type == Hump;
}

QStringList secondItems(int type)
{
    switch (type) {
    case SillBroad:
        return {QStringLiteral("直角"), QStringLiteral("修圆"), QStringLiteral("斜坡式"),
                QStringLiteral("斜角式"), QStringLiteral("锐缘进口，下游面1:0.7斜坡")};
    case NoSillBroad:
        return {QStringLiteral("直角形"), QStringLiteral("八字形"), QStringLiteral("圆弧形"),
                QStringLiteral("斜角形")};
    case Polyline:
        return {QStringLiteral("Ⅰ型"), QStringLiteral("Ⅱ型"), QStringLiteral("Ⅲ型")};
    case Hump:
        return {QStringLiteral("（a）型"), QStringLiteral("（b）型")};
    default:
        return {};
    }
}

int preselectedSecond(int type) { return type == Hump ? 0 : hasSecondList(type) ? 1 : -1; }

QString secondRowLabel(int type)
{
    switch (type) {
    case SillBroad:
        return QStringLiteral("进口边缘形状");
    case NoSillBroad:
        return QStringLiteral("进口翼墙型式");
    case Polyline:
    case Hump:
        return QStringLiteral("断面型式");
    default:
        return QString();
    }
}

QList<Row> typeRows(int type)
{
    auto r = [](const char* label, const char* value) {
        return Row{QString::fromUtf8(label), QString::fromUtf8(value)};
    };
    switch (type) {
    case SillBroad:
        return {r("堰前水头H(m)", "10"), r("上游堰高P(m)", "5"), r("堰顶厚度δ(m)", "30")};
    case NoSillBroad:
        return {r("堰前水头H(m)", "10"), r("上游引渠宽B(m)", "15"), r("堰顶厚度δ(m)", "30"),
                r("两墩间净宽b(m)", "12")};
    case Wes:
        return {r("设计水头Hd(m)", "20"), r("堰前水头H(m)", "10"), r("上游堰高P(m)", "8"),
                r("堰顶厚度δ(m)", "8"), r("行近流速v(m/s)", "2"), r("上游面坡度修正系数c", "1.00")};
    case Creager:
        return {r("设计水头Hd(m)", "20"), r("堰前水头H(m)", "10"), r("上游堰高P(m)", "10"),
                r("堰顶厚度δ(m)", "8"), r("迎水面斜长l(m)", "18"), r("θ1(°)", "45"),
                r("θ2(°)", "60"), r("迎水面倾角α(°)", "60"), r("形状系数σφ", "1.00"),
                r("水头差度系数σH", "1.00"), r("迎水面倾角系数kα", "1.00")};
    case Polyline:
        return {r("堰前水头H(m)", "10"), r("上游堰高P1(m)", "5"), r("堰顶厚度δ(m)", "8")};
    case Hump:
        return {r("堰前水头H(m)", "10"), r("上游堰高P(m)", "2")};
    default:
        return {};
    }
}

int firstTypeRow(int type) { return hasSecondList(type) ? 2 : 1; }

Row choiceRow(int type, int second)
{
    if (type == SillBroad) {
        switch (second) {
        case Rounded:
            return {QStringLiteral("修圆半径r(m)"), QStringLiteral("2")};
        case Sloped:
            return {QStringLiteral("上游斜坡倾角θ(°)"), QStringLiteral("25")};
        case Bevelled:
            return {QStringLiteral("上游斜角高度f(m)"), QStringLiteral("1")};
        default:
            return {};
        }
    }
    if (type == NoSillBroad) {
        switch (second) {
        case Flared:
            return {QStringLiteral("上游翼墙倾角θ(°)"), QStringLiteral("15")};
        case Arc:
            return {QStringLiteral("上游圆弧半径r(m)"), QStringLiteral("1")};
        case BevelledWalls:
            return {QStringLiteral("上游斜角宽度e(m)"), QStringLiteral("1")};
        default:
            return {};
        }
    }
    return {};
}

int choiceRowIndex(int type) { return type == SillBroad ? 5 : type == NoSillBroad ? 6 : -1; }

int rowCount(int type, int second)
{
    if (type < 0 || type >= TypeCount)
        return 0;
    const int base = firstTypeRow(type) + int(typeRows(type).size());
    return choiceRow(type, second).label.isEmpty() ? base : base + 1;
}

}  // namespace wc

namespace {

// The key of each row by weir type (rows 0 ..); the row a second choice
// adds takes the key of that choice.
const char* const kRowKeys[wc::TypeCount] = {
    "||H|P|delta", "||H|B|delta|b", "|Hd|H|P|delta|v|c",
    "|Hd|H|P|delta|l|theta1|theta2|alpha|sigmaPhi|sigmaH|kAlpha", "||H|P|delta", "||H|P"};

// What the physics allows: no negative head, height or width, nothing
// beyond any real weir, angles within what the formulas take, the
// correction coefficients near 1.
ParamRange rangeOf(const QString& key)
{
    if (key == QLatin1String("H") || key == QLatin1String("Hd"))
        return ParamRange::positive(100.0);
    if (key == QLatin1String("P"))
        return ParamRange::nonNegative(300.0);
    if (key == QLatin1String("delta") || key == QLatin1String("l"))
        return ParamRange::nonNegative(1000.0);
    if (key == QLatin1String("r") || key == QLatin1String("f") || key == QLatin1String("e"))
        return ParamRange::nonNegative(100.0);
    if (key == QLatin1String("B") || key == QLatin1String("b"))
        return ParamRange::positive(10000.0);
    if (key == QLatin1String("v"))
        return ParamRange::nonNegative(50.0);
    if (key == QLatin1String("c") || key.startsWith(QLatin1String("sigma")) || key == QLatin1String("kAlpha"))
        return ParamRange::closed(0.5, 1.5);
    return ParamRange::openClosed(0.0, 90.0);  // θ, θ1, θ2, α (°)
}

}  // namespace

QString weirCoefRowKey(int type, int second, int row)
{
    if (type < 0 || type >= wc::TypeCount)
        return {};
    if (row == wc::choiceRowIndex(type)) {
        if (type == wc::SillBroad)
            return second == wc::Rounded ? QStringLiteral("r")
                   : second == wc::Sloped ? QStringLiteral("thetaDeg")
                   : second == wc::Bevelled ? QStringLiteral("f") : QString();
        if (type == wc::NoSillBroad)
            return second == wc::Flared ? QStringLiteral("thetaDeg")
                   : second == wc::Arc ? QStringLiteral("r")
                   : second == wc::BevelledWalls ? QStringLiteral("e") : QString();
    }
    return QString::fromLatin1(kRowKeys[type]).split(QLatin1Char('|')).value(row);
}

const ParamTable& weirCoefParams(int type, int second)
{
    constexpr int kSeconds = 5;
    static const std::array<ParamTable, wc::TypeCount * kSeconds> tables = [] {
        std::array<ParamTable, wc::TypeCount * kSeconds> all;
        for (int t = 0; t < wc::TypeCount; ++t)
            for (int s = 0; s < kSeconds; ++s) {
                ParamTable& table = all[size_t(t * kSeconds + s)];
                int row = wc::firstTypeRow(t);
                auto put = [&](int r, const wc::Row& def) {
                    const QString key = weirCoefRowKey(t, s, r);
                    if (!key.isEmpty() && !table.contains(key))
                        table.number(key, def.label, def.value, rangeOf(key));
                };
                for (const wc::Row& def : wc::typeRows(t))
                    put(row++, def);
                if (wc::choiceRowIndex(t) > 0)
                    put(wc::choiceRowIndex(t), wc::choiceRow(t, s));
            }
        return all;
    }();
    const int t = type >= 0 && type < wc::TypeCount ? type : 0;
    const int s = second >= 0 && second < kSeconds ? second : 0;
    return tables[size_t(t * kSeconds + s)];
}
