#include "gates/core/gateparams.h"

#include "platform/core/inputcheck.h"
#include "platform/core/report.h"

namespace zkl {

namespace {

const char* const kCommonLabels[] = {
    "堰流型式", "闸门型式", "堰前水头H(m)", "上游堰高P(m)", "堰顶厚度δ(m)", "下游堰高P2(m)",
    "下游水深ht(m)", "孔数n", "每孔净宽b(m)", "上游引渠宽B(m)", "闸门开启高度e(m)",
    "流速系数ф"};

bool validPair(int s, int g) { return s >= 0 && s < SillCount && g >= 0 && g < GateCount; }

}  // namespace

LayoutRows layoutRows(int s, int g)
{
    LayoutRows r;
    if (!validPair(s, g))
        return r;
    const bool radial = Gate(g) == Gate::RadialGate;
    const bool wall = Sill(s) == Sill::BreastWall;
    int next = 12;
    if (radial) {
        r.C = next++;
        r.R = next++;
    }
    if (wall) {
        r.Hd = next++;
        r.D = next++;
        r.mu = next++;
    }
    r.eps = next++;
    r.sigma = next++;
    r.rowCount = next;
    // Layouts A to D: the buttons stand beside ε and σs, always 290 apart.
    const int epsTop = !wall ? (radial ? 4040 : 3510) : (radial ? 4840 : 4310);
    r.epsButtonTop = epsTop;
    r.sigmaButtonTop = epsTop + 290;
    return r;
}

QStringList layoutLabels(int s, int g)
{
    const LayoutRows r = layoutRows(s, g);
    if (r.rowCount == 0)
        return {};
    QStringList l;
    for (const char* t : kCommonLabels)
        l << QString::fromUtf8(t);
    while (l.size() < r.rowCount)
        l << QString();
    auto put = [&l](int row, const char* t) {
        if (row >= 0)
            l[row] = QString::fromUtf8(t);
    };
    put(r.C, "弧形门转轴高度C(m)");
    put(r.R, "弧形门的半径R(m)");
    put(r.Hd, "设计水头Hd(m)");
    put(r.D, "孔高D(m)");
    put(r.mu, "流量系数μ");
    put(r.eps, "垂直收缩系数ε");
    put(r.sigma, "淹没系数σs");
    return l;
}

QStringList layoutDefaults(int s, int g)
{
    const LayoutRows r = layoutRows(s, g);
    if (r.rowCount == 0)
        return {};
    const bool wall = Sill(s) == Sill::BreastWall;
    // The breast wall's crest is thinner; layout C alone starts φ at 1.0.
    QStringList d{QStringLiteral("10"), QStringLiteral("5"), wall ? QStringLiteral("10") : QStringLiteral("30"),
                  QStringLiteral("5"),  QStringLiteral("7"), QStringLiteral("3"),
                  QStringLiteral("12"), QStringLiteral("40"), QStringLiteral("5"),
                  (wall && Gate(g) == Gate::PlaneGate) ? QStringLiteral("1.0") : QStringLiteral("0.96")};
    while (d.size() < r.rowCount - 2)
        d << QString();
    auto put = [&d](int row, const char* t) {
        if (row >= 0)
            d[row - 2] = QString::fromUtf8(t);
    };
    put(r.C, "8");
    put(r.R, "15");
    put(r.Hd, "15");
    put(r.D, "6");
    put(r.mu, "0.70");
    put(r.eps, "0.645");
    put(r.sigma, "1.00");
    return d;
}

QStringList sillItems()
{
    return {QStringLiteral("宽顶堰底坎"), QStringLiteral("实用堰底坎"), QStringLiteral("带胸墙的实用堰")};
}

QStringList gateItems() { return {QStringLiteral("平板闸门"), QStringLiteral("弧形闸门")}; }

QString caption() { return QStringLiteral("闸孔出流"); }
QString projectExtension() { return QStringLiteral(".zkl"); }

QString phiHint() { return QStringLiteral("流速系数ф=0.85～0.95"); }

QString breastWallMuTooltip()
{
    return QStringLiteral("μ——闸门全开胸墙流量系数，当P1/Hd>0.6(Pl为上游堰高)、H/D=2～3(H为堰顶以上水头，\r\n"
                          "     D为孔高)时，取μ=O.70～0.80；当P1/Hd>O.6、H/D=1.5～2.0时，取μ=0.60～0.70。");
}

QString breastWallMuGridTip(const QString& H, const QString& P, const QString& Hd, const QString& D)
{
    float h = 0, p = 0, hd = 0, d = 0;
    if (!parseNumber(H, h) || !parseNumber(P, p) || !parseNumber(Hd, hd) || !parseNumber(D, d) || hd == 0.0f ||
        d == 0.0f)
        return QString();
    return QStringLiteral("P1/Hd=") + numfmt::f3Plain(p / hd) + QStringLiteral(",H/D=") +
           numfmt::f3Plain(h / d);
}

}  // namespace zkl

using namespace zkl;

const ParamTable& gateParams()
{
    static const ParamTable t = [] {
        ParamTable t;
        const QStringList labels = zkl::layoutLabels(int(zkl::Sill::BreastWall), int(zkl::Gate::RadialGate));
        const QStringList defaults = zkl::layoutDefaults(int(zkl::Sill::BreastWall), int(zkl::Gate::RadialGate));
        const zkl::LayoutRows rows = zkl::layoutRows(int(zkl::Sill::BreastWall), int(zkl::Gate::RadialGate));
        const std::pair<int, ParamRange> numbers[] = {
            {zkl::row::H, kHead},     {zkl::row::P, kHeight},       {zkl::row::Delta, kThickness},
            {zkl::row::P2, kHeight},  {zkl::row::Ht, kDepth},       {zkl::row::B, kWidth},
            {zkl::row::ApproachB, kWidth}, {zkl::row::E, kOpening}, {zkl::row::Phi, kCoefficient},
            {rows.C, kHeight},        {rows.R, kRadius},            {rows.Hd, kHead},
            {rows.D, kOpeningPositive}, {rows.mu, kCoefficient},    {rows.eps, kContraction},
            {rows.sigma, kCoefficient}};
        for (const auto& [row, range] : numbers)
            t.number(gateRowKey(rows, row), labels[row], defaults[row - 2], range);
        return t;
    }();
    return t;
}

QString gateRowKey(const zkl::LayoutRows& rows, int row)
{
    using namespace zkl;
    static const char* const common[] = {"sill", "gate", "H", "P", "delta", "P2", "ht", "n", "b", "B", "e", "phi"};
    if (row >= 0 && row < 12)
        return QString::fromLatin1(common[row]);
    const std::pair<int, const char*> own[] = {{rows.C, "C"},   {rows.R, "R"},   {rows.Hd, "Hd"},
                                               {rows.D, "D"},   {rows.mu, "mu"}, {rows.eps, "eps"},
                                               {rows.sigma, "sigma"}};
    for (const auto& [r, key] : own)
        if (r == row)
            return QString::fromLatin1(key);
    return {};
}
