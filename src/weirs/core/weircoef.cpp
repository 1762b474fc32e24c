#include "weirs/core/weircoef.h"

#include "platform/core/gridreader.h"
#include "weirs/core/weircoefparams.h"
#include "weirs/core/weirformulas.h"

#include <array>
#include <cmath>

namespace {

const QString kThanks = QStringLiteral("\r\n谢谢使用！");
const QString kChooseAgain = QStringLiteral("重新选择");

WeirCoefResult refuse(const QString& title, const QString& text)
{
    WeirCoefResult r;
    r.refusalTitle = title;
    r.refusalText = text + kThanks;
    return r;
}

WeirCoefResult done(double m)
{
    WeirCoefResult r;
    r.ok = true;
    r.m = static_cast<float>(m);
    return r;
}

WeirCoefResult viaLookup(CoefPath path)
{
    WeirCoefResult r;
    r.ok = true;
    r.path = path;
    return r;
}

// The weir type needs `needed` flow over its crest; the classification of
// δ/H decides.
bool flowIs(const WeirCoefInput& in, const QString& needed, WeirCoefResult& refusal)
{
    const QString flow = weirFlowType(in.delta, in.H);
    if (flow == needed)
        return true;
    if (flow.isEmpty()) {
        // Not reached through the grid's ranges (H > 0, δ finite).
        refusal = refuse(kChooseAgain, QStringLiteral("堰顶厚度δ与堰上水头H无法判别堰流类型，请检查参数！"));
        return false;
    }
    refusal = refuse(kChooseAgain, QStringLiteral("对不起，在该条件下为") + flow +
                                       QStringLiteral("，请重新选择其它计算模式！"));
    return false;
}

float toRadians(float deg) { return static_cast<float>(deg * 3.1415927 / 180); }

WeirCoefResult sillBroad(const WeirCoefInput& in)
{
    WeirCoefResult r;
    if (!flowIs(in, flowTypeBroadCrest(), r))
        return r;
    const float ph = in.P / in.H;
    if (wc::entranceAt(in.second) == wc::Entrance::Sloped) {
        r = viaLookup(CoefPath::Table);
        r.thetaRad = toRadians(in.thetaDeg);
        return r;
    }
    if (wc::entranceAt(in.second) == wc::Entrance::Bevelled)
        return viaLookup(CoefPath::Table);
    // The formulas hold for a sill above the floor only.
    if (!(ph > 0.0f))
        return refuse(kChooseAgain, QStringLiteral("对不起，本公式仅适用于P/H>0的情况，请重新选择其它计算模式！"));
    if (wc::entranceAt(in.second) == wc::Entrance::Rounded) {
        if (in.r / in.H < 0.2f)
            return refuse(kChooseAgain,
                          QStringLiteral("对不起，本公式仅适用于r/H≥0.2的情况，请重新选择其它计算模式！"));
        return done(ph < 3.0f ? 0.36 + 0.01 * (3 - ph) / (1.2 + 1.5 * ph) : 0.36);
    }
    if (wc::entranceAt(in.second) == wc::Entrance::SharpEdge)
        return done(ph <= 4.0f ? 0.34 + 0.01 * (4 - ph) / (0.89 + 2.24 * ph) : 0.34);
    return done(ph < 3.0f ? 0.32 + 0.01 * (3 - ph) / (0.46 + 0.75 * ph) : 0.32);
}

WeirCoefResult wes(const WeirCoefInput& in)
{
    const float H0 = static_cast<float>(double(in.v) * in.v / (2 * 9.81) + in.H);
    WeirCoefResult r;
    if (!flowIs(in, flowTypePractical(), r))
        return r;
    const float pHd = in.P / in.Hd;
    const float h0Hd = H0 / in.Hd;
    if (pHd >= 1.33f && h0Hd == 1.0f)
        r = done(0.502);
    else if (pHd < 1.33f)
        r = viaLookup(CoefPath::WesChart);
    else
        return refuse(QStringLiteral("提示"),
                      QStringLiteral("对不起，P/Hd≥1.33的高堰仅在H0=Hd时取m=0.502，"
                                     "H0≠Hd时本程序不能确定流量系数m，请重新输入！"));
    r.H0 = H0;
    return r;
}

WeirCoefResult creager(const WeirCoefInput& in)
{
    WeirCoefResult r;
    if (!flowIs(in, flowTypePractical(), r))
        return r;
    const float ph = in.P / in.H;
    const float dh = in.delta / in.H;
    if (ph < 0.5f)
        return refuse(kChooseAgain, QStringLiteral("对不起，本公式仅适用于P/H≥0.5的情况，请重新选择其它计算模式！"));
    if (ph >= 0.5f && ph <= 2.5f) {
        const float m = static_cast<float>(0.36 + 0.1 * (2.5 - dh) / (1 + 2 * dh));
        return done(m * in.kAlpha);
    }
    return done(0.504 * in.sigmaPhi * in.sigmaH);
}

WeirCoefResult hump(const WeirCoefInput& in)
{
    if (in.P >= 3.0f)
        return refuse(QStringLiteral("超出范围"),
                      QStringLiteral("对不起，计算适用条件为堰高P<3m低堰的情况，已超出范围！"));
    const float ph = in.P / in.H;
    if (in.second == 1)
        return done(ph <= 0.34f ? 0.385 + 0.224 * std::pow(double(ph), 0.934)
                                : 0.452 * std::pow(double(ph), -0.032));
    return done(ph <= 0.24f ? 0.385 + 0.171 * std::pow(double(ph), 0.657)
                            : 0.414 * std::pow(double(ph), -0.0652));
}

}  // namespace

static WeirCoefResult computeWeirCoefUnchecked(const WeirCoefInput& in);

void readWeirCoefGrid(const GridColumns& grid, int type, int second, InputChecker& checker,
                      WeirCoefInput& in)
{
    in.type = wc::weirTypeAt(type);
    in.second = second;
    ParamValues values;
    for (int row = 1; row < grid.values.size(); ++row) {
        const QString key = weirCoefRowKey(type, second, row);
        if (!key.isEmpty())
            values.set(key, grid.value(row));
    }
    ParamReader p(weirCoefParams(type, second), values, checker);
    auto at = [&](int row) { return p.number(weirCoefRowKey(type, second, row)); };
    switch (in.type) {
    case wc::WeirType::SillBroad:
        in.H = at(2);
        in.P = at(3);
        in.delta = at(4);
        if (wc::entranceAt(second) == wc::Entrance::Rounded)
            in.r = at(5);
        else if (wc::entranceAt(second) == wc::Entrance::Sloped)
            in.thetaDeg = at(5);
        else if (wc::entranceAt(second) == wc::Entrance::Bevelled)
            in.f = at(5);
        break;
    case wc::WeirType::NoSillBroad:
        in.H = at(2);
        in.B = at(3);
        in.delta = at(4);
        in.b = at(5);
        if (wc::wingWallAt(second) == wc::WingWall::Flared)
            in.thetaDeg = at(6);
        else if (wc::wingWallAt(second) == wc::WingWall::Arc)
            in.r = at(6);
        else if (wc::wingWallAt(second) == wc::WingWall::BevelledWalls)
            in.e = at(6);
        break;
    case wc::WeirType::Wes:
        in.Hd = at(1);
        in.H = at(2);
        in.P = at(3);
        in.delta = at(4);
        in.v = at(5);
        in.c = at(6);
        break;
    case wc::WeirType::Creager:
        in.Hd = at(1);
        in.H = at(2);
        in.P = at(3);
        in.delta = at(4);
        in.l = at(5);
        in.theta1 = at(6);
        in.theta2 = at(7);
        in.alpha = at(8);
        in.sigmaPhi = at(9);
        in.sigmaH = at(10);
        in.kAlpha = at(11);
        break;
    case wc::WeirType::Polyline:
        in.H = at(2);
        in.P = at(3);
        in.delta = at(4);
        break;
    case wc::WeirType::Hump:
        in.H = at(2);
        in.P = at(3);
        break;
    default:
        checker.fail(QStringLiteral("请选择堰流型式！"));
        break;
    }
}

WeirCoefResult computeWeirCoef(const WeirCoefInput& in)
{
    WeirCoefResult r = computeWeirCoefUnchecked(in);
    // A coefficient outside what any frontal weir has is no result.
    if (r.ok && r.path == CoefPath::Formula && !(r.m > 0.0f && r.m <= 1.0f))
        return refuse(QStringLiteral("超出范围"),
                      QStringLiteral("对不起，算得的流量系数m=") + QString::number(double(r.m), 'g', 6) +
                          QStringLiteral("不在0～1之间，输入超出了公式的适用范围，请检查输入参数！"));
    return r;
}

static WeirCoefResult computeWeirCoefUnchecked(const WeirCoefInput& in)
{
    switch (in.type) {
    case wc::WeirType::SillBroad:
        return sillBroad(in);
    case wc::WeirType::NoSillBroad: {
        WeirCoefResult r;
        if (!flowIs(in, flowTypeBroadCrest(), r))
            return r;
        r = viaLookup(CoefPath::Table);
        if (wc::wingWallAt(in.second) == wc::WingWall::Flared)
            r.thetaRad = toRadians(in.thetaDeg);
        return r;
    }
    case wc::WeirType::Wes:
        return wes(in);
    case wc::WeirType::Creager:
        return creager(in);
    case wc::WeirType::Polyline: {
        WeirCoefResult r;
        if (!flowIs(in, flowTypePractical(), r))
            return r;
        return viaLookup(CoefPath::Table);
    }
    case wc::WeirType::Hump:
        return hump(in);
    default:
        return refuse(kChooseAgain, QStringLiteral("请选择堰流型式！"));
    }
}

lookup::Request weirCoefRequest(const WeirCoefInput& in, const WeirCoefResult& r)
{
    lookup::Request req;
    req.caller = lookup::CoefficientWindow;
    req.kind = r.path == CoefPath::WesChart ? 1 : 0;
    req.typeIndex = wc::indexOf(in.type);
    req.secondIndex = in.second;
    req.coefC = in.c;
    lookup::Quantities& q = req.q;
    q.H = in.H;
    q.H0 = r.H0;
    q.P = in.P;
    q.thetaRad = r.thetaRad;
    q.f = in.f;
    q.b = in.b;
    q.B = in.B;
    q.r = in.r;
    q.e = in.e;
    q.delta = in.delta;
    q.Hd = in.Hd;
    q.alphaDeg = in.alpha;
    return req;
}

float tableCoefficient(const WeirCoefInput& in, float looked)
{
    if (in.type == wc::WeirType::Polyline && wc::sectionAt(in.second) == wc::Section::TypeII)
        return static_cast<float>(looked * 1.02);
    return looked;
}

QString noLookupResultText()
{
    return QStringLiteral("查表未得到流量系数m（需在表中点选同一行或同一列的两个数值），本次计算未完成！");
}

QString noChartResultText()
{
    return QStringLiteral("查图未得到m/md值（需在图上先后点取两点），本次计算未完成！");
}
