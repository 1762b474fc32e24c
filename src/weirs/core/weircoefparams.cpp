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
    const WeirType t = weirTypeAt(type);
    return t == WeirType::SillBroad || t == WeirType::NoSillBroad || t == WeirType::Polyline ||
           t == WeirType::Hump;
}

QStringList secondItems(int type)
{
    switch (weirTypeAt(type)) {
    case WeirType::SillBroad:
        return {QStringLiteral("直角"), QStringLiteral("修圆"), QStringLiteral("斜坡式"),
                QStringLiteral("斜角式"), QStringLiteral("锐缘进口，下游面1:0.7斜坡")};
    case WeirType::NoSillBroad:
        return {QStringLiteral("直角形"), QStringLiteral("八字形"), QStringLiteral("圆弧形"),
                QStringLiteral("斜角形")};
    case WeirType::Polyline:
        return {QStringLiteral("Ⅰ型"), QStringLiteral("Ⅱ型"), QStringLiteral("Ⅲ型")};
    case WeirType::Hump:
        return {QStringLiteral("（a）型"), QStringLiteral("（b）型")};
    default:
        return {};
    }
}

int preselectedSecond(int type)
{
    return weirTypeAt(type) == WeirType::Hump ? 0 : hasSecondList(type) ? 1 : -1;
}

QString secondRowLabel(int type)
{
    switch (weirTypeAt(type)) {
    case WeirType::SillBroad:
        return QStringLiteral("进口边缘形状");
    case WeirType::NoSillBroad:
        return QStringLiteral("进口翼墙型式");
    case WeirType::Polyline:
    case WeirType::Hump:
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
    switch (weirTypeAt(type)) {
    case WeirType::SillBroad:
        return {r("堰前水头H(m)", "10"), r("上游堰高P(m)", "5"), r("堰顶厚度δ(m)", "30")};
    case WeirType::NoSillBroad:
        return {r("堰前水头H(m)", "10"), r("上游引渠宽B(m)", "15"), r("堰顶厚度δ(m)", "30"),
                r("两墩间净宽b(m)", "12")};
    case WeirType::Wes:
        return {r("设计水头Hd(m)", "20"), r("堰前水头H(m)", "10"), r("上游堰高P(m)", "8"),
                r("堰顶厚度δ(m)", "8"), r("行近流速v(m/s)", "2"), r("上游面坡度修正系数c", "1.00")};
    case WeirType::Creager:
        return {r("设计水头Hd(m)", "20"), r("堰前水头H(m)", "10"), r("上游堰高P(m)", "10"),
                r("堰顶厚度δ(m)", "8"), r("迎水面斜长l(m)", "18"), r("θ1(°)", "45"),
                r("θ2(°)", "60"), r("迎水面倾角α(°)", "60"), r("形状系数σφ", "1.00"),
                r("水头差度系数σH", "1.00"), r("迎水面倾角系数kα", "1.00")};
    case WeirType::Polyline:
        return {r("堰前水头H(m)", "10"), r("上游堰高P1(m)", "5"), r("堰顶厚度δ(m)", "8")};
    case WeirType::Hump:
        return {r("堰前水头H(m)", "10"), r("上游堰高P(m)", "2")};
    default:
        return {};
    }
}

int firstTypeRow(int type) { return hasSecondList(type) ? 2 : 1; }

Row choiceRow(int type, int second)
{
    if (weirTypeAt(type) == WeirType::SillBroad) {
        switch (entranceAt(second)) {
        case Entrance::Rounded:
            return {QStringLiteral("修圆半径r(m)"), QStringLiteral("2")};
        case Entrance::Sloped:
            return {QStringLiteral("上游斜坡倾角θ(°)"), QStringLiteral("25")};
        case Entrance::Bevelled:
            return {QStringLiteral("上游斜角高度f(m)"), QStringLiteral("1")};
        default:
            return {};
        }
    }
    if (weirTypeAt(type) == WeirType::NoSillBroad) {
        switch (wingWallAt(second)) {
        case WingWall::Flared:
            return {QStringLiteral("上游翼墙倾角θ(°)"), QStringLiteral("15")};
        case WingWall::Arc:
            return {QStringLiteral("上游圆弧半径r(m)"), QStringLiteral("1")};
        case WingWall::BevelledWalls:
            return {QStringLiteral("上游斜角宽度e(m)"), QStringLiteral("1")};
        default:
            return {};
        }
    }
    return {};
}

int choiceRowIndex(int type)
{
    const WeirType t = weirTypeAt(type);
    return t == WeirType::SillBroad ? 5 : t == WeirType::NoSillBroad ? 6 : -1;
}

int rowCount(int type, int second)
{
    if (type < 0 || type >= kWeirTypeCount)
        return 0;
    const int base = firstTypeRow(type) + int(typeRows(type).size());
    return choiceRow(type, second).label.isEmpty() ? base : base + 1;
}

}  // namespace wc

namespace {

// The key of each row by weir type (rows 0 ..); the row a second choice
// adds takes the key of that choice.
const char* const kRowKeys[wc::kWeirTypeCount] = {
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
    if (type < 0 || type >= wc::kWeirTypeCount)
        return {};
    if (row == wc::choiceRowIndex(type)) {
        if (wc::weirTypeAt(type) == wc::WeirType::SillBroad) {
            const wc::Entrance e = wc::entranceAt(second);
            return e == wc::Entrance::Rounded ? QStringLiteral("r")
                   : e == wc::Entrance::Sloped ? QStringLiteral("thetaDeg")
                   : e == wc::Entrance::Bevelled ? QStringLiteral("f") : QString();
        }
        if (wc::weirTypeAt(type) == wc::WeirType::NoSillBroad) {
            const wc::WingWall w = wc::wingWallAt(second);
            return w == wc::WingWall::Flared ? QStringLiteral("thetaDeg")
                   : w == wc::WingWall::Arc ? QStringLiteral("r")
                   : w == wc::WingWall::BevelledWalls ? QStringLiteral("e") : QString();
        }
    }
    return QString::fromLatin1(kRowKeys[type]).split(QLatin1Char('|')).value(row);
}

const ParamTable& weirCoefParams(int type, int second)
{
    constexpr int kSeconds = 5;
    static const std::array<ParamTable, wc::kWeirTypeCount * kSeconds> tables = [] {
        std::array<ParamTable, wc::kWeirTypeCount * kSeconds> all;
        for (int t = 0; t < wc::kWeirTypeCount; ++t)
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
    const int t = type >= 0 && type < wc::kWeirTypeCount ? type : 0;
    const int s = second >= 0 && second < kSeconds ? second : 0;
    return tables[size_t(t * kSeconds + s)];
}
