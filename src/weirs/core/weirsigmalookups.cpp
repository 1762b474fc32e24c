#include "weirs/core/weirsigmalookups.h"

#include "lookup/core/chartcalibration.h"
#include "lookup/core/interpolationboxes.h"
#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "weirs/core/weircoeflookups.h"
#include "weirs/core/ylcompute.h"
#include "weirs/core/ylparams.h"

namespace yl {

namespace {

const QString kSigmaTip = QStringLiteral("淹没系数σs，点击可以选取σs值");

// A caption: the name and the value in three decimals.
QString caption(const char* name, float v) { return QString::fromUtf8(name) + queryText(v); }

// The value as its three-decimal text reads back, so that a query equals
// what the window shows.
float shown(float v)
{
    float out = v;
    parseNumber(queryText(v), out);
    return out;
}

lookup::Request weirRequest(const SigmaInputs& in, int kind)
{
    lookup::Request r;
    r.caller = lookup::WeirFlowWindow;
    r.kind = kind;
    r.typeIndex = in.type;
    r.secondIndex = in.second;
    r.q.H = in.H;
    r.q.H0 = in.H0;
    r.q.P = in.P;
    r.q.b = in.b;
    r.q.B = in.B;
    r.q.delta = in.delta;
    r.q.Hd = in.Hd;
    r.q.hs = in.hs;
    r.q.a = in.a;
    r.q.alphaDeg = in.alpha;
    return r;
}

}  // namespace

LookupTable pierShapeTable()
{
    LookupTable t = titledTable(QStringLiteral("表3-3-8"), QStringLiteral("闸墩形状系数ξo"), QStringLiteral("闸墩形状系数ξ0，点击可以选取ξ0值"), 8, 8, 4, 1);
    t.setBlock(1, 0, 3, 1, QStringLiteral("墩头形状"));
    t.setBlock(1, 1, 1, 3, QStringLiteral("hs/Ho＜0.75"));
    t.setBlock(1, 4, 1, 4, QStringLiteral("hs/Ho≥0.75"));
    t.setBlock(2, 1, 1, 3, QStringLiteral("a/Ho"));
    t.setBlock(2, 4, 1, 4, QStringLiteral("hs/Ho"));
    const QStringList axis = tableWords("1 0.5 0 0.75 0.80 0.85 0.90");
    for (int c = 0; c < axis.size(); ++c)
        t.setText(3, 1 + c, axis[c]);
    t.layBody(4, 7, joinValueList(tableWords("直角形 0.20 0.40 0.80 0.80 0.86 0.92 0.98 "
                                   "半圆形 0.15 0.30 0.45 0.45 0.51 0.57 0.63 "
                                   "楔形 0.15 0.30 0.45 0.45 0.51 0.57 0.63 "
                                   "尖圆形 0.10 0.15 0.25 0.25 0.32 0.39 0.46")));
    return t;
}

LookupTable broadCrestedSigmaTable()
{
    LookupTable t = titledTable(QStringLiteral("表3-2-8"), QStringLiteral("宽顶堰淹没系数σs表"), kSigmaTip, 3, 20, 2, 1);
    t.layBody(1, 2, joinValueList(tableWords("Hs/H0 ≤0.80 0.81 0.82 0.83 0.84 0.85 0.86 0.87 0.88 0.89 0.90 0.91 "
                                   "0.92 0.93 0.94 0.95 0.96 0.97 0.98 "
                                   "σs 1.00 0.995 0.990 0.98 0.97 0.96 0.95 0.93 0.90 0.87 0.84 0.82 "
                                   "0.78 0.74 0.70 0.65 0.59 0.50 0.40")));
    return t;
}

LookupTable creagerSigmaTable()
{
    LookupTable t = titledTable(QStringLiteral("表3-3-6"), QStringLiteral("克-奥型堰淹没系数σs表"), kSigmaTip, 3, 22, 2, 1);
    QStringList items{QStringLiteral("hs/Ho")};
    for (int k = 0; k <= 20; ++k)
        items << QString::number(k * 0.05, 'f', 2);
    items << tableWords("σs 1.000 0.999 0.998 0.997 0.996 0.994 0.991 0.988 0.983 0.978 0.972 0.965 0.957 "
                   "0.947 0.933 0.910～0.800 0.760 0.700 0.590 0.410 0.000");
    t.layBody(1, 2, joinValueList(items));
    return t;
}

LookupTable lowCreagerSigmaTable()
{
    LookupTable t = titledTable(QStringLiteral("表3-3-7"), QStringLiteral("克-奥型低堰淹没系数σs表"), kSigmaTip, 18, 5, 3, 2);
    t.setBlock(1, 0, 2, 1, QStringLiteral("hs/Ho"));
    t.setBlock(1, 1, 2, 1, QStringLiteral("δ/H"));
    t.setBlock(1, 2, 1, 3, QStringLiteral("α(°)"));
    const QStringList alpha = tableWords("90 60 30");
    for (int c = 0; c < 3; ++c)
        t.setText(2, 2 + c, alpha[c]);
    t.layBody(3, 17, joinValueList(tableWords(
        "0.5 0.3 0.991 0.996 0.997 0.5 0.7 0.994 0.996 0.997 0.5 1.2 0.996 0.997 0.998 "
        "0.6 0.3 0.980 0.987 0.991 0.6 0.7 0.988 0.992 0.995 0.6 1.2 0.993 0.995 0.997 "
        "0.7 0.3 0.959 0.970 0.977 0.7 0.7 0.974 0.982 0.988 0.7 1.2 0.981 0.989 0.994 "
        "0.8 0.3 0.906 0.921 0.937 0.8 0.7 0.948 0.961 0.969 0.8 1.2 0.959 0.969 0.978 "
        "0.9 0.3 0.578～0.814 0.656～0.850 0.722～0.872 0.9 0.7 0.850～0.900 0.878～0.917 0.900～0.928 "
        "0.9 1.2 0.891～0.897 0.911～0.917 0.922～0.931")));
    // hs/Ho is no axis, but each of its values stands once over its rows.
    for (int g = 0; g < 5; ++g)
        t.spans.push_back({3 + 3 * g, 0, 3, 1});
    return t;
}

bool readSigmaInputs(SigmaButton button, int type, int second, const GridColumns& grid, float alpha,
                     SigmaInputs& in, QString* error)
{
    GridReader r(grid);
    // A divisor of 0 leaves no ratio to look up at.
    auto divisor = [&r](int row) {
        const float v = r.at(row);
        r.checker().require(!r.ok() || v != 0.0f,
                            QStringLiteral("“%1”不能为0，请重新输入！").arg(r.label(row)));
        return v;
    };
    SigmaInputs s;
    s.type = type;
    s.second = second;
    s.alpha = alpha;
    switch (button) {
    case SigmaButton::PierShape:
        s.H = divisor(1);
        s.P2 = r.at(4);
        s.ht = r.at(5);
        s.a = r.at(12);
        break;
    case SigmaButton::PierK:
        s.Hd = divisor(9);
        s.H = r.at(1);
        s.P = r.at(2);
        s.B = r.at(8);
        break;
    case SigmaButton::Sigma: {
        s.H = divisor(1);
        s.P = r.at(2);
        s.delta = r.at(3);
        const WeirType t = weirTypeAt(type);
        s.P2 = t == WeirType::Creager || t == WeirType::Polyline ? divisor(4) : r.at(4);
        s.ht = r.at(5);
        const float n = r.at(6);
        s.b = r.at(7);
        s.B = r.at(8);
        r.checker().require(!r.ok() || (n >= -32768.0f && n <= 32767.0f),
                            QStringLiteral("“%1”超出整数范围，请重新输入！").arg(r.label(6)));
        s.n = r.ok() ? static_cast<int16_t>(n) : int16_t(0);
        if (weirTypeAt(type) == WeirType::Creager) {
            s.alpha = r.at(14);
            s.m = r.at(10);
        } else if (weirTypeAt(type) == WeirType::Polyline) {
            s.Hd = divisor(11);
            s.crestB = r.at(12);
            s.m = r.at(9);
        }
        break;
    }
    }
    if (!r.ok()) {
        if (error)
            *error = r.message();
        return false;
    }
    // The approach velocity is that of Q = 0, as the computation takes it
    // before a discharge is known: H0 = H.
    s.hs = s.ht - s.P2;
    s.v0 = 0.0f;
    s.H0 = static_cast<float>(double(s.H) + double(s.v0) * double(s.v0) / 19.62);
    s.dz = s.H0 - s.hs;
    in = s;
    return true;
}

lookup::Request pierShapeRequest(const SigmaInputs& in)
{
    lookup::Request r = weirRequest(in, lookup::WeirPierShape);
    r.typeIndex = indexOf(WeirType::Creager);
    r.table = pierShapeTable();
    r.rowAxisCol = 0;
    r.colAxisRow = 3;
    r.queryLine0 = caption("hs/Ho=", in.hs / in.H0);
    r.queryLine7 = caption("a/Ho=", in.a / in.H0);
    return r;
}

lookup::Request wesPierRequest(const SigmaInputs& in)
{
    lookup::Request r = weirRequest(in, 0);
    r.typeIndex = indexOf(WeirType::Wes);
    const float h0Hd = in.H0 / in.Hd;
    r.chart = chart::wesPierChart(in.second);
    r.queryLine7 = caption("Ho/Hd=", h0Hd);
    r.chartQuery = h0Hd;
    r.magnifier = true;
    r.showMagnifier = true;
    return r;
}

lookup::Request wesSigmaRequest(const SigmaInputs& in)
{
    lookup::Request r = weirRequest(in, 0);
    r.typeIndex = indexOf(WeirType::Wes);
    r.chart = lookup::Chart::WesSubmerged;
    r.queryLine0 = caption("Δz/Ho=", in.dz / in.H0);
    r.queryLine7 = caption("(Δz+ht)/Ho=", (in.dz + in.ht) / in.H0);
    r.magnifier = true;
    r.showMagnifier = true;
    return r;
}

lookup::Request broadCrestedSigmaRequest(const SigmaInputs& in)
{
    lookup::Request r = weirRequest(in, lookup::WeirBroadCrestedSigma);
    const float hsH0 = in.hs / in.H0;
    r.table = broadCrestedSigmaTable();
    r.rowAxisCol = 2;
    r.colAxisRow = 1;
    r.colQuery = shown(hsH0);
    r.chartQuery = hsH0;
    r.queryLine7 = caption("hs/H0=", hsH0);
    return r;
}

lookup::Request creagerDropRequest(const SigmaInputs& in)
{
    lookup::Request r = weirRequest(in, lookup::WeirCreagerDrop);
    r.chart = lookup::Chart::CreagerDrop;
    r.queryLine0 = caption("mq=", in.m);
    r.queryLine7 = caption("H/P2=", in.H / in.P2);
    // The chart's curves are for m: each click interpolates at the weir's m.
    r.chartQuery = in.m;
    return r;
}

lookup::Request creagerSigmaRequest(const SigmaInputs& in)
{
    const float pH = in.P / in.H;
    const float hsH0 = in.hs / in.H0;
    if (pH >= 3.0f) {
        lookup::Request r = weirRequest(in, lookup::WeirCreagerSigma);
        r.table = creagerSigmaTable();
        r.rowAxisCol = 2;
        r.colAxisRow = 1;
        r.colQuery = shown(hsH0);
        r.queryLine7 = caption("hs/H0=", hsH0);
        r.chartQuery = hsH0;
        return r;
    }
    if (pH <= 2.5f) {
        lookup::Request r = weirRequest(in, lookup::WeirLowCreagerSigma);
        r.table = lowCreagerSigmaTable();
        r.rowAxisCol = 1;
        r.colAxisRow = 2;
        r.queryLine0 = caption("hs/H0=", hsH0);
        r.queryLine7 = caption("δ/H=", in.delta / in.H);
        r.queryLine8 = QStringLiteral("α=") + wc::angleText(in.alpha) + QStringLiteral("°");
        return r;
    }
    return weirRequest(in, lookup::WeirCreagerNoTable);
}

SigmaOutcome LookupSigmaSBroadCrested(const SigmaInputs& in, SigmaLookupService& svc)
{
    SigmaOutcome out;
    out.opened = true;
    const QString y = svc.lookUp(broadCrestedSigmaRequest(in));
    float v = 0;
    if (!parseNumber(y, v))
        return out;  // closed without a value: the row keeps its own
    out.sigma = v;
    switch (weirTypeAt(in.type)) {
    case WeirType::BroadCrestSill:
        out.row = 13;
        out.text = y;
        break;
    case WeirType::BroadCrestNoSill:
        out.row = 12;
        out.text = y;
        break;
    case WeirType::Polyline:
        // The computation reads σs from its row, so it goes there as the
        // Creager-Ofitserov way writes it.
        out.row = 13;
        out.text = numfmt::fixed(v, 3, false);
        break;
    default:
        break;
    }
    return out;
}

SigmaOutcome LookupSigmaSCreager(const SigmaInputs& in, SigmaLookupService& svc)
{
    SigmaOutcome out;
    out.opened = true;
    const QString reading = svc.lookUp(creagerDropRequest(in));
    float drop = 0;
    const bool read = parseNumber(reading, drop);
    QString regime;
    float sigma = 1.0f;
    const float dzH = in.dz / in.H;
    if (in.hs <= 0.0f || dzH >= 1.0f) {
        regime = ylRegimeFree();
    } else if (!read) {
        out.message = QStringLiteral("没有从图上读得下游发生临界水跃时的(Δz/P2)k值，未能判别泄流型式。");
        return out;
    } else if (in.dz / in.P2 >= drop) {
        regime = ylRegimeFree();
    } else {
        regime = ylRegimeSubmerged();
        const QString y = svc.lookUp(creagerSigmaRequest(in));
        if (!parseNumber(y, sigma)) {
            out.message = QStringLiteral("没有得到淹没系数σs值，泄流型式和淹没系数均未改变。");
            return out;
        }
    }
    out.decided = true;
    out.regime = regime;
    if (read)
        out.drop = drop;
    out.sigma = sigma;
    if (weirTypeAt(in.type) == WeirType::Creager || weirTypeAt(in.type) == WeirType::Polyline) {
        out.row = weirTypeAt(in.type) == WeirType::Creager ? 15 : 13;
        out.text = numfmt::fixed(sigma, 3, false);
    }
    return out;
}

PolylinePath polylineSigmaPath(int section, float r, float s)
{
    PolylinePath p;
    if (section == 2) {
        if (r >= 0.5f && r <= 0.7f) {
            p.way = PolylinePath::Creager;
            p.alpha = 90.0f;
        } else if (r >= 2.5f && r <= 2.7f && s >= 2.3f && s <= 2.7f) {
            p.way = PolylinePath::BroadCrested;
        }
        return p;
    }
    if (section > 2)
        return p;
    if (r >= 0.67f && r <= 2.5f) {
        p.way = PolylinePath::Creager;
        if (section == 0)
            p.alpha = 90.0f;
        else if (section == 1)
            p.alpha = 60.0f;
    } else if (r > 2.5f && r <= 10.0f) {
        p.way = PolylinePath::BroadCrested;
    }
    return p;
}

SigmaOutcome sigmaLookup(SigmaInputs in, SigmaLookupService& svc)
{
    switch (weirTypeAt(in.type)) {
    case WeirType::BroadCrestSill:
    case WeirType::BroadCrestNoSill:
        return LookupSigmaSBroadCrested(in, svc);
    case WeirType::Creager:
        return LookupSigmaSCreager(in, svc);
    case WeirType::Polyline: {
        const PolylinePath p = polylineSigmaPath(in.second, in.delta / in.H, in.crestB / in.Hd);
        if (p.alpha)
            in.alpha = *p.alpha;
        if (p.way == PolylinePath::Creager)
            return LookupSigmaSCreager(in, svc);
        if (p.way == PolylinePath::BroadCrested)
            return LookupSigmaSBroadCrested(in, svc);
        return {};
    }
    default:
        return {};
    }
}

}  // namespace yl
