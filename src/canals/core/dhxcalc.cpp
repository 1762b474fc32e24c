#include "canals/core/dhxcalc.h"

#include "canals/core/dhxfixedpoint.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr double kTwoG = 19.62;

double sq(float x) { return static_cast<double>(x) * static_cast<double>(x); }

bool isFiniteValue(double x) { return std::isfinite(x); }

// Composite section of a segment: pi*r^2 + b*d.
float segmentArea(const SiphonSegment& s)
{
    return static_cast<float>(kPi * sq(s.r) + s.b * s.d);
}

// One evaluation of the inlet drop for the previous estimate `prev`.
bool inletDrop(const SiphonInput& in, SiphonResult& r, float prev)
{
    const float h2 = in.h - prev;
    if (!(h2 > 0.0f)) {
        r.error = QStringLiteral("进口渐变段末端水深h2=h-ΔZ1在迭代中降至0或以下（ΔZ1估计值%1m），"
                                 "无法计算。请检查进口渐变段末端底宽B3、边坡系数m3和设计流量Q！")
                      .arg(static_cast<double>(prev), 0, 'g', 6);
        return false;
    }
    const float A2 = h2 * (in.m3 * h2 + in.B3);
    const float v2 = in.Q / A2;
    const float dZ1 = static_cast<float>((1 + in.zeta1) * (sq(v2) - sq(r.v1)) / kTwoG);
    if (!(A2 > 0.0f) || !isFiniteValue(v2) || !isFiniteValue(dZ1)) {
        r.error = QStringLiteral("进口渐变段末端断面面积为0，无法计算。"
                                 "请检查进口渐变段末端底宽B3和边坡系数m3！");
        return false;
    }
    r.h2 = h2;
    r.A2 = A2;
    r.v2 = v2;
    r.dZ1 = dZ1;
    return true;
}

bool pipeLoss(const SiphonInput& in, SiphonResult& r)
{
    float S = 0;
    for (size_t i = 0; i < in.segments.size(); ++i) {
        const SiphonSegment& s = in.segments[i];
        const float A = segmentArea(s);
        const float chi = 2 * s.b + 2 * s.d + kTwoPi * s.r;
        const float R = A / chi;
        const float C = static_cast<float>(std::pow(static_cast<double>(R), 1.0 / 6.0) / in.n);
        const float ratio = r.omega / A;
        S = static_cast<float>(S + s.zeta * sq(ratio) + kTwoG * s.l * sq(ratio) / (sq(C) * R));
        if (!(A > 0.0f) || !(chi > 0.0f) || !isFiniteValue(S)) {
            r.error = QStringLiteral("第%1段管身断面的面积或湿周为0，无法计算管身水头损失！")
                          .arg(i + 1);
            return false;
        }
    }
    r.S = S;
    r.dZ2 = static_cast<float>((sq(r.v) - sq(r.v2)) / kTwoG + S * sq(r.v) / kTwoG);
    const double bracket = 1 + S - sq(r.omega / r.A2);
    if (!(bracket > 0.0)) {
        r.error = QStringLiteral("1+Σζ-(ω/A2)²=%1≤0，流量系数μ无法计算。"
                                 "请检查管身断面尺寸、局部水头损失系数和进口渐变段末端断面！")
                      .arg(bracket, 0, 'f', 5);
        return false;
    }
    r.mu = static_cast<float>(1 / std::sqrt(bracket));
    if (!(r.dZ2 >= 0.0f)) {
        r.error = QStringLiteral("管身段水面落差ΔZ2为负值，校核流量无法计算！");
        return false;
    }
    r.Qc = static_cast<float>(r.mu * r.omega * std::sqrt(kTwoG * r.dZ2));
    return true;
}

}  // namespace

SiphonResult computeSiphon(const SiphonInput& in)
{
    SiphonResult r;
    if (in.segments.empty()) {
        r.error = QStringLiteral("管身段分段数必须至少为1！");
        return r;
    }
    const SiphonSegment& last = in.segments.back();
    r.omega = segmentArea(last);
    r.v = in.Q / r.omega;
    r.A1 = in.h * (in.m1 * in.h + in.B1);
    r.v1 = in.Q / r.A1;
    if (!(r.omega > 0.0f) || !(r.A1 > 0.0f)) {
        r.error = QStringLiteral("管道出口断面或上游渠道断面的面积为0，无法计算！");
        return r;
    }

    // Fixed point on the inlet drop from 0.5 m.
    const FixedPointOutcome fp = relativeFixedPoint(0.5f, [&](float prev, float& next) {
        if (!inletDrop(in, r, prev))
            return false;
        next = r.dZ1;
        return true;
    });
    if (!fp.ok)
        return r;
    if (!(in.h - r.dZ1 > 0.0f)) {
        // The evaluations ran out on an estimate no depth can carry.
        r.error = QStringLiteral("进口水面降落值ΔZ1迭代%1次未收敛，且其估计值%2m已不小于上游水深h，"
                                 "无法计算。请检查进口渐变段末端底宽B3、边坡系数m3和设计流量Q！")
                      .arg(fp.evaluations)
                      .arg(static_cast<double>(r.dZ1), 0, 'g', 6);
        return r;
    }
    r.evaluations = fp.evaluations;
    r.dZ1Change = fp.lastChange;
    r.settled = fp.settled;

    r.Ad = in.hs * (in.m2 * in.hs + in.B2);
    r.vd = in.Q / r.Ad;
    if (!(r.Ad > 0.0f)) {
        r.error = QStringLiteral("下游渠道断面面积为0，无法计算！");
        return r;
    }
    r.dZ3 = static_cast<float>((1 - in.zeta2) * (sq(r.v) - sq(r.vd)) / kTwoG);

    if (!pipeLoss(in, r))
        return r;

    r.dZ = r.dZ1 + r.dZ2 - r.dZ3;
    r.Zd = in.Z0 + in.h - r.dZ - in.hs;
    for (float x : {r.dZ1, r.dZ2, r.dZ3, r.dZ, r.omega, r.mu, r.Qc, r.Zd})
        if (!isFiniteValue(x)) {
            r.error = QStringLiteral("计算结果超出数值范围：请检查设计流量和各断面尺寸的取值！");
            return r;
        }
    // Results no real siphon has.
    const std::pair<const char*, float> speeds[] = {
        {"上游渠道流速v1", r.v1}, {"进口渐变段末端流速v2", r.v2},
        {"管道出口流速v", r.v}, {"下游渠道流速vd", r.vd}};
    for (const auto& sp : speeds) {
        if (std::fabs(sp.second) > kMaxSiphonVelocity) {
            r.error = QStringLiteral("%1=%2 m/s，超出实际工程的范围（不大于%3 m/s），"
                                     "请检查设计流量和断面尺寸！")
                          .arg(QString::fromUtf8(sp.first))
                          .arg(double(sp.second), 0, 'g', 6)
                          .arg(kMaxSiphonVelocity);
            return r;
        }
    }
    const std::pair<const char*, float> drops[] = {
        {"ΔZ1", r.dZ1}, {"ΔZ2", r.dZ2}, {"ΔZ3", r.dZ3}, {"总水面落差ΔZ", r.dZ}};
    for (const auto& d : drops) {
        if (std::fabs(d.second) > kMaxSiphonDrop) {
            r.error = QStringLiteral("水面落差%1=%2 m，超出实际工程的范围，请检查管身分段参数和局部水头损失系数！")
                          .arg(QString::fromUtf8(d.first))
                          .arg(double(d.second), 0, 'g', 6);
            return r;
        }
    }
    r.ok = true;
    return r;
}

std::optional<float> siphonPipeDiameter(float Q, float v)
{
    const double q = 4 * Q / (kPi * v);
    const float D = static_cast<float>(std::pow(q, 0.5));
    if (!isFiniteValue(q) || q < 0 || !isFiniteValue(D))
        return std::nullopt;
    return D;
}

std::optional<float> siphonPipeArea(float Q, float v)
{
    const float A = Q / v;
    if (!isFiniteValue(A))
        return std::nullopt;
    return A;
}

std::optional<float> siphonWallHeight(float Q, float v, float B1)
{
    const float d = Q / v / B1;
    if (!isFiniteValue(d))
        return std::nullopt;
    return d;
}

std::optional<float> settlingVelocity(const SettlingInput& in)
{
    const float dg = in.gammaS - in.gamma;
    const float stokes = static_cast<float>(dg * sq(in.D) / (1800 * in.mu));
    if (!isFiniteValue(stokes))
        return std::nullopt;
    float w0 = stokes;
    double w = 0;
    if (in.D > 0.15f && in.D <= 1.5f)
        w = 6.77 * dg * in.D / in.gamma + dg * (in.t / 26 - 1) / (1.92 * in.gamma);
    else if (in.D > 1.5f)
        w = 33.1 * std::pow(dg * in.D / (10.0 * in.gamma), 0.5);
    else
        return w0;
    if (isFiniteValue(w) && isFiniteValue(static_cast<float>(w)))
        w0 = static_cast<float>(w);
    return w0;
}

std::optional<float> sedimentCarryingVelocity(float w0, float rho, float d75, float Q)
{
    const double flux = std::pow(4 * Q / (kPi * sq(d75)), 0.5);
    const double base = w0 * std::pow(static_cast<double>(rho), 4.0 / 6.0) * flux;
    const double vnp = std::pow(base, 1 / 1.25);
    if (!isFiniteValue(flux) || !isFiniteValue(base) || !isFiniteValue(vnp) || !isFiniteValue(static_cast<float>(vnp)))
        return std::nullopt;
    return static_cast<float>(vnp);
}
