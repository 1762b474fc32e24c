#include "weirs/core/sideweir.h"

#include "platform/core/interpolate.h"
#include "platform/core/report.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLongestWeir = 1e4f;  // m

}  // namespace

namespace {

float f(double v) { return static_cast<float>(v); }
constexpr double kG = 9.81;
constexpr double kPi = 3.1415927;

QString curveRangeText(float Q2)
{
    return QStringLiteral("下游河渠流量Q2=%1(m3/s)超出下游水位～流量关系曲线的流量范围，请补充曲线点！")
        .arg(numfmt::f3Plain(Q2));
}

}  // namespace

bool sideWeirCurveDepth(const SideWeirInput& in, float Q2, float& depth)
{
    for (int k = 1; k < in.Q.size(); ++k) {
        if (Q2 <= in.Q[k]) {
            return interpolateLinear(Q2, in.hs[k - 1], in.Q[k - 1], in.hs[k], in.Q[k], depth);
        }
    }
    return false;
}

float sideWeirUpstreamDepth(float E, float Q1, float B, int limit)
{
    float h = 1.0f, h1 = h;
    for (int k = 0; k < limit; ++k) {
        h1 = f(double(E) - double(Q1) * double(Q1) / (2.0 * kG * double(B) * double(B) * double(h) * double(h)));
        if (std::fabs(h1 - h) < 0.00001f)
            break;
        h = h1;
    }
    return h1;
}

double deMarchiPhi(double E, double P, double h)
{
    const double r = std::sqrt((E - h) / (h - P));
    return ((2.0 * E - 3.0 * P) / (E - P)) * r - 3.0 * std::atan(r);
}

SideWeirResult computeSideWeir(const SideWeirInput& in)
{
    SideWeirResult r;
    const float alphaRad = f(double(in.alpha) * kPi / 180.0);
    const bool square = in.alpha == 90.0f;
    if (square) {
        r.hasC = true;
        r.C = f(0.95 * double(in.m));
    }
    const double sin_a = std::sin(double(alphaRad));
    const float hsMax = *std::max_element(in.hs.begin(), in.hs.end());
    const float qMax = *std::max_element(in.Q.begin(), in.Q.end());
    if (in.type == 0) {
        r.b = in.given;
        r.Q2 = qMax;
        r.Q = in.Q1 - r.Q2;
        r.converged = false;
        for (int round = 1; round <= 100; ++round) {
            r.rounds = round;
            r.Q2 = in.Q1 - r.Q;
            if (!sideWeirCurveDepth(in, r.Q2, r.h2)) {
                r.message = curveRangeText(r.Q2);
                return r;
            }
            // A depth below the crest would give no overflow: a head of
            // `round` per cent of the curve's depth range is taken instead.
            if (r.h2 < in.P)
                r.h2 = f(double(in.P) + double(hsMax - in.P) * round / 100.0);
            r.v2 = r.Q2 / (in.B * r.h2);
            r.E = f(double(r.h2) + double(r.v2) * double(r.v2) / (2.0 * kG));
            r.h1 = sideWeirUpstreamDepth(r.E, in.Q1, in.B, 100);
            if (r.h1 < in.P)
                r.h1 = f(double(in.P) + double(hsMax - in.P) * round / 100.0);
            const float Qprev = r.Q;
            if (square) {
                r.Q = f(double(r.C) * double(r.b) * std::sqrt(2.0 * kG) *
                        std::pow(((double(r.h1) - in.P) + (double(r.h2) - in.P)) / 2.0, 1.5));
            } else {
                r.v1 = in.Q1 / (in.B * r.h1);
                r.Q = f(std::sqrt(2.0 * kG) * (1.0 - double(r.v1) * sin_a / std::sqrt(kG * double(r.h1))) *
                        double(in.m) * double(r.b) * std::pow(double(r.h1) - in.P, 1.5));
            }
            if (!std::isfinite(r.Q) || !std::isfinite(r.h1)) {
                r.message = QStringLiteral("第%1次迭代时侧堰首端水深h1无有效解，无法计算泄流量，请检查参数！").arg(round);
                return r;
            }
            if (std::fabs(r.Q - Qprev) < 0.00001f) {
                r.converged = true;
                break;
            }
        }
        r.ok = true;
        return r;
    }

    r.Q = in.given;
    r.Q2 = in.Q1 - r.Q;
    if (!sideWeirCurveDepth(in, r.Q2, r.h2)) {
        r.message = curveRangeText(r.Q2);
        return r;
    }
    r.v2 = r.Q2 / (in.B * r.h2);
    r.E = f(double(r.h2) + double(r.v2) * double(r.v2) / (2.0 * kG));
    r.h1 = sideWeirUpstreamDepth(r.E, in.Q1, in.B, 1000);
    for (const auto& [name, h] : {std::pair{QStringLiteral("首端水深h1"), r.h1}, std::pair{QStringLiteral("末端水深h2"), r.h2}}) {
        if (!(h > in.P) || !(h <= r.E)) {
            r.message = QStringLiteral("侧堰%1=%2(m)不在堰高P=%3(m)与断面比能E=%4(m)之间，堰顶不过流或无解，请检查参数！")
                            .arg(name, numfmt::f3Plain(h), numfmt::f3Plain(in.P), numfmt::f3Plain(r.E));
            return r;
        }
    }
    if (square) {
        r.b = f((double(in.B) / double(r.C)) * (deMarchiPhi(r.E, in.P, r.h2) - deMarchiPhi(r.E, in.P, r.h1)));
        r.Qcheck = f(double(r.C) * double(r.b) * std::sqrt(2.0 * kG) *
                     std::pow(((double(r.h1) - in.P) + (double(r.h2) - in.P)) / 2.0, 1.5));
    } else {
        r.v1 = in.Q1 / (in.B * r.h1);
        const double K = std::sqrt(2.0 * kG) * (1.0 - double(r.v1) * sin_a / std::sqrt(kG * double(r.h1))) * double(in.m);
        r.b = f(double(r.Q) / (K * std::pow(double(r.h1) - in.P, 1.5)));
        r.Qcheck = f(K * double(r.b) * std::pow(double(r.h1) - in.P, 1.5));
    }
    if (!std::isfinite(r.b) || !std::isfinite(r.Qcheck) || r.b <= 0.0f) {
        r.message = QStringLiteral("侧堰堰宽b无有效解（b=%1），请检查参数！").arg(numfmt::f3Plain(r.b));
        return r;
    }
    // A length beyond any real side weir is no result either.
    if (r.b > kLongestWeir) {
        r.message = QStringLiteral("算得的侧堰堰宽b=%1(m)超出实际工程范围，请检查参数！")
                        .arg(numfmt::generalText(r.b));
        return r;
    }
    r.ok = true;
    return r;
}
