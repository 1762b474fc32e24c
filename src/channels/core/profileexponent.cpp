// The hydraulic-exponent method of a gradually varied profile: the
// exponents x and y fitted over the profile's depth range, the varied-flow
// functions by Simpson's rule, and the step lengths from their differences.
#include "channels/core/profile.h"

#include "channels/core/section.h"
#include "platform/core/interpolate.h"

#include <array>
#include <cmath>

using namespace profilemarch;

namespace {

constexpr int kSimpsonIntervals = 10000;

bool isFinite(double v) { return std::isfinite(v); }

SimpsonResult simpson(float a, float b, float x, bool minus)
{
    SimpsonResult res;
    static std::array<float, kSimpsonIntervals + 1> F;
    const float d = (b - a) / kSimpsonIntervals;
    int k = 0;
    for (k = 0; k <= kSimpsonIntervals; ++k) {
        const float t = a + static_cast<float>(k) * d;
        const double p = std::pow(static_cast<double>(t), static_cast<double>(x));
        F[static_cast<size_t>(k)] = static_cast<float>(1.0 / (minus ? 1.0 - p : 1.0 + p));
    }
    double odd = 0;
    for (k = 1; k <= kSimpsonIntervals - 1; k += 2)
        odd += F[static_cast<size_t>(k)];
    double even = 0;
    for (k = 2; k <= kSimpsonIntervals - 2; k += 2)
        even += F[static_cast<size_t>(k)];
    res.loops = k;
    const double r = (static_cast<double>(F[0]) + F[kSimpsonIntervals] + 4 * odd + 2 * even)
                     * static_cast<double>(b - a) / 30000;
    if (!isFinite(r) || !isFinite(static_cast<float>(r)))
        return res;
    res.value = static_cast<float>(r);
    res.ok = true;
    return res;
}

struct Exponents {
    float x = 0, y = 0;
};

// K = C·A·√R and W = A·√(A/B) at depth h.
bool conveyance(const SectionDims& section, float h, float n, double& lgK, double& lgW)
{
    const SectionElements e = sectionElements(section, h);
    if (!e.ok)
        return false;
    const float A = e.A, chi = e.chi, B = e.B;
    if (!(A > 0 && chi > 0 && B > 0))
        return false;
    const float R = A / chi;
    const float C = static_cast<float>(std::pow(static_cast<double>(R), 1.0 / 6.0) / n);
    const float K = static_cast<float>(C * A * std::sqrt(static_cast<double>(R)));
    const float W = static_cast<float>(A * std::sqrt(static_cast<double>(A / B)));
    lgK = std::log10(static_cast<double>(K));
    lgW = std::log10(static_cast<double>(W));
    return isFinite(lgK) && isFinite(lgW);
}

// Value of a varied-flow function at the depths of one section, kept so that
// the next section integrates on from it.
struct FlowFunction {
    bool minus = true;     // 1/(1 - t^p) or 1/(1 + t^p)
    float p = 0;           // exponent of the integrand
    bool fromControl = false; // above 1: counted from the control section
    float arg = 0;         // argument at the last section
    float value = 0;       // value at the last section
    bool reachedOne = false; // refused because the argument reached 1
    int* loops = nullptr;    // the last integration's loop count goes here

    // First section: from 0; at or above 1, where the integral from 0 does
    // not exist, the value is counted from here (0).
    bool start(float a)
    {
        arg = a;
        fromControl = minus && a >= 1.0f;
        if (fromControl) {
            value = 0;
            return true;
        }
        return fromZero(a);
    }
    // Next section. False when the step would reach or cross 1.
    bool next(float a)
    {
        if (minus) {
            const float lo = a < arg ? a : arg;
            const float hi = a < arg ? arg : a;
            if ((fromControl && lo <= 1.0f) || (!fromControl && hi >= 1.0f)) {
                reachedOne = true;
                return false;
            }
        }
        bool ok;
        if (fromControl) {
            const SimpsonResult r = count(simpsonMinus(arg, a, p));
            ok = r.ok;
            if (ok)
                value = value + r.value;
        } else {
            ok = fromZero(a);
        }
        arg = a;
        return ok;
    }

private:
    // The integral from 0 to a as the value.
    bool fromZero(float a)
    {
        const SimpsonResult r = count(minus ? simpsonMinus(0, a, p) : simpsonPlus(0, a, p));
        if (!r.ok)
            return false;
        value = r.value;
        return true;
    }
    SimpsonResult count(const SimpsonResult& r)
    {
        if (r.loops != 0 && loops)
            *loops = r.loops;
        return r;
    }
};

} // namespace

SimpsonResult simpsonMinus(float a, float b, float x)
{
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    if (!(lo < 1.0f && hi < 1.0f) && !(lo > 1.0f && hi > 1.0f))
        return {};
    return simpson(a, b, x, true);
}

SimpsonResult simpsonPlus(float a, float b, float x) { return simpson(a, b, x, false); }

ProfileResult ProfileByExponentMethod(const ProfileData& in)
{
    ProfileResult res;
    res.exponentMethod = true;
    Depths d;
    ProfileClass cls;
    if (!prepare(in, d, cls, res))
        return res;

    const bool adverse = in.i < 0;
    const bool horizontal = in.i == 0;
    res.bed = horizontal ? ProfileBed::Horizontal : adverse ? ProfileBed::Adverse : ProfileBed::Falling;
    const float slope = std::fabs(in.i); // the bed slope itself stays as entered

    // On an adverse bed the functions are those of the normal depth that the
    // magnitude of the slope would give.
    float h0 = d.h0;
    if (adverse) {
        ChannelFlow flow = flowOf(in);
        flow.i = slope;
        const DepthResult normal = normalDepth(flow);
        res.iterations = normal.iterations;
        h0 = normal.h;
        if (normal.status != DepthStatus::Ok || !(h0 > 0)) {
            failBefore(res, ProfileStop::AdverseNormalDepth, normal.status);
            return res;
        }
    }

    // The exponents are fitted over the depth range of this profile, from
    // the control depth to the depth where the profile ends (found by a march
    // of the step method that keeps no table). On a horizontal bed the
    // friction slope is expressed through the critical depth, so there the
    // fit runs from hk to the middle of the profile.
    const float hs = cls.startDepth;
    float hEnd = hs;
    {
        ProfileResult probe;
        stepMarch(in, cls, false, probe);
        res.iterations = probe.iterations;
        if (probe.ok())
            hEnd = probe.levelAtL;
        else if (!probe.rows.empty())
            hEnd = probe.rows.back().depth;
    }
    float h1 = hs;
    float h2 = horizontal ? (hs + hEnd) / 2 : hEnd;
    if (horizontal)
        h1 = d.hk;
    if (std::fabs(h2 - h1) < 0.5f * std::fabs(cls.step)) {
        // Too narrow a range to fit: take one depth step beside the first.
        h2 = h1 + std::fabs(cls.step);
    }

    Exponents e;
    {
        double lgK1, lgW1, lgK2, lgW2;
        const bool ok1 = conveyance(in.section, h1, in.n, lgK1, lgW1);
        const bool ok2 = conveyance(in.section, h2, in.n, lgK2, lgW2);
        const double lgh = std::log10(static_cast<double>(h1)) - std::log10(static_cast<double>(h2));
        if (ok1 && ok2 && lgh != 0) {
            e.x = static_cast<float>(std::fabs(2 * (lgK2 - lgK1) / lgh));
            e.y = static_cast<float>(std::fabs(2 * (lgW2 - lgW1) / lgh));
        }
        const float e1 = e.x - e.y + 1;
        if (!(ok1 && ok2 && lgh != 0 && isFinite(e.x) && isFinite(e.y) && e.x > 0
              && std::fabs(e1) > 1e-4f)) {
            failBefore(res, ProfileStop::Exponents);
            res.stopDepth = h1;
            res.stopDepth2 = h2;
            return res;
        }
    }
    const float x = e.x, y = e.y;
    const float e1 = x - y + 1;
    const float j = x / e1;
    const double ry = horizontal ? 0.0 : std::pow(static_cast<double>(d.hk) / h0, static_cast<double>(y));
    const float L = in.L;

    res.hasExponents = true;
    res.x = x;
    res.y = y;
    if (!horizontal && !adverse) {
        const float eta = hs / h0;
        const double u = std::pow(static_cast<double>(eta), static_cast<double>(e1));
        // Above 1 the integral from 0 does not exist; the functions are
        // then counted from the control section (their differences, which
        // give the step lengths, are exact).
        res.fromControl = eta >= 1.0f || u >= 1.0;
    }

    // Varied-flow functions: ∫dη/(1 - η^x) and ∫du/(1 - u^j) on a falling
    // bed; on an adverse bed the flow is decelerated by the slope as well as
    // by friction, and the functions are ∫dη/(1 + η^x) and ∫du/(1 + u^j).
    FlowFunction f{!adverse, x};
    FlowFunction g{!adverse, j};
    f.loops = &res.iterations;
    g.loops = &res.iterations;
    float sum = 0;
    float hPrev = hs;
    for (int k = 0; k <= kLastSection; ++k) {
        const float h = hs + static_cast<float>(k) * cls.step;
        if (limitPassed(cls, h)) {
            const float H = settleAtLimit(cls);
            closeAt(res, k, H, L - std::fabs(sum), true);
            return res;
        }

        float dl = 0;
        float eta = 0, u = 0, xi = 0;
        if (horizontal) {
            xi = h / d.hk;
            if (k >= 1) {
                const double xp = hPrev / d.hk;
                dl = static_cast<float>((static_cast<double>(d.hk) / d.ik)
                                        * ((std::pow(xi, e1) - std::pow(xp, e1)) / e1
                                           - (std::pow(xi, x + 1.0) - std::pow(xp, x + 1.0)) / (x + 1.0)));
            }
        } else {
            eta = h / h0;
            u = static_cast<float>(std::pow(static_cast<double>(eta), static_cast<double>(e1)));
            const float fPrev = f.value, gPrev = g.value;
            const float etaPrev = f.arg;
            const bool ok = (k == 0) ? (f.start(eta) && g.start(u)) : (f.next(eta) && g.next(u));
            if (!ok) {
                failAt(res, k,
                       (f.reachedOne || g.reachedOne) ? ProfileStop::ReachesOne : ProfileStop::IntegralOutOfRange,
                       h);
                return res;
            }
            if (k >= 1) {
                const double dEta = static_cast<double>(eta) - static_cast<double>(etaPrev);
                const double dF = static_cast<double>(f.value - fPrev);
                const double dG = static_cast<double>(g.value - gPrev);
                const double v = adverse ? -(static_cast<double>(h0) / slope) * (dEta - dF - ry * dG / e1)
                                         : (static_cast<double>(h0) / slope) * (dEta - dF + ry * dG / e1);
                dl = static_cast<float>(v);
            }
        }
        const float prevSum = sum;
        if (k >= 1) {
            if (!isFinite(dl) || !isFinite(sum + dl)) {
                failAt(res, k, ProfileStop::StepOutOfRange);
                return res;
            }
            sum = sum + dl;
        }
        res.exponentRows.push_back({k, h, xi, eta, u, f.value, g.value, dl, sum});
        setRow(res, k, gridRow(h, dl));

        if (std::fabs(sum) >= L) {
            float level = 0;
            if (k == 0 || !interpolateLinear(L, hPrev, std::fabs(prevSum), h, std::fabs(sum), level)) {
                failAt(res, k, ProfileStop::Interpolation);
                return res;
            }
            closeAt(res, k, level, L - std::fabs(prevSum), false);
            return res;
        }
        hPrev = h;
    }
    failAt(res, kLastSection, ProfileStop::TooManySections);
    return res;
}
