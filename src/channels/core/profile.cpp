#include "channels/core/profile.h"

#include "channels/core/section.h"
#include "platform/core/interpolate.h"
#include "platform/core/report.h"

#include <array>
#include <cmath>

namespace {

constexpr int kLastSection = 5000;       // sections 0..5000 at most
constexpr int kSimpsonIntervals = 10000;

// A row of the result grid: the depth, and the step's length kept to three
// decimals as the grid shows it (rounded by arithmetic: the march runs
// thousands of steps, and their texts are written only when the grid is).
ProfileRow gridRow(float depth, float length)
{
    ProfileRow r;
    r.depth = depth;
    r.length = numfmt::roundedTo3(std::fabs(length));
    return r;
}

void setRow(ProfileResult& res, int k, const ProfileRow& row)
{
    if (res.rows.size() < static_cast<size_t>(k) + 1)
        res.rows.resize(static_cast<size_t>(k) + 1);
    res.rows[static_cast<size_t>(k)] = row;
}

// Stops the march at a section, saying why.
void failAt(ProfileResult& res, int section, ProfileStop why, float depth = 0)
{
    res.stop = why;
    res.stopSection = section;
    res.stopDepth = depth;
    res.status = ProfileStatus::Failed;
}

// Stops before the table.
void failBefore(ProfileResult& res, ProfileStop why, DepthStatus st = DepthStatus::Ok)
{
    res.stop = why;
    res.depthStatus = st;
    res.status = ProfileStatus::Failed;
}

bool isFinite(double v) { return std::isfinite(v); }

using Inputs = ProfileData;

// The inputs every profile needs, checked before anything is computed.
bool checkInputs(const Inputs& in, ProfileResult& res)
{
    ProfileRefusal why = ProfileRefusal::None;
    if (!(isFinite(in.L) && in.L > 0))
        why = ProfileRefusal::LengthNotPositive;
    else if (!(isFinite(in.Q) && in.Q > 0))
        why = ProfileRefusal::DischargeNotPositive;
    else if (!(isFinite(in.n) && in.n > 0))
        why = ProfileRefusal::RoughnessNotPositive;
    else if (!(isFinite(in.h) && in.h > 0))
        why = ProfileRefusal::DepthNotPositive;
    else if (!isFinite(in.i))
        why = ProfileRefusal::SlopeNotANumber;
    if (why == ProfileRefusal::None)
        return true;
    res.status = ProfileStatus::Refused;
    res.refusal = why;
    return false;
}

// The characteristic depths, each checked. h0 is asked only for a falling bed.
struct Depths {
    float h0 = 0, hk = 0, ik = 0;
};

ChannelFlow flowOf(const Inputs& in)
{
    ChannelFlow f;
    f.section = in.section;
    f.Q = in.Q;
    f.n = in.n;
    f.i = in.i;
    f.alpha = in.alpha;
    return f;
}

bool computeDepths(const Inputs& in, Depths& d, ProfileResult& res)
{
    ChannelFlow flow = flowOf(in);
    if (in.i > 0) {
        const DepthResult normal = normalDepth(flow);
        res.iterations = normal.iterations;
        d.h0 = normal.h;
        if (normal.status != DepthStatus::Ok || !(d.h0 > 0)) {
            failBefore(res, ProfileStop::NormalDepth, normal.status);
            return false;
        }
        // Shape 7: the composite roughness of the normal depth from here on.
        flow.n = normal.n;
    }
    const DepthResult critical = criticalDepth(flow);
    res.iterations = critical.iterations;
    d.hk = critical.h;
    if (critical.status != DepthStatus::Ok || !(d.hk > 0)) {
        failBefore(res, ProfileStop::CriticalDepth, critical.status);
        return false;
    }
    const CriticalSlopeResult slope = criticalSlope(flow);
    res.iterations = slope.iterations;
    d.ik = slope.ik;
    if (slope.status != DepthStatus::Ok || !(isFinite(d.ik) && d.ik > 0)) {
        failBefore(res, ProfileStop::CriticalSlope, slope.status);
        return false;
    }
    return true;
}

bool limitPassed(const ProfileClass& cls, float h)
{
    if (!cls.hasLimit)
        return false;
    if (cls.limit > 0)
        return h > cls.limit;
    return h < -cls.limit;
}

// Classification shared by both methods: fills `cls` and the type. False
// when refused.
bool classify(const Inputs& in, const Depths& d, ProfileClass& cls, ProfileResult& res)
{
    cls = ClassifyProfile(in.i, d.ik, d.h0, d.hk, in.h, in.controlEnd);
    if (cls.refused) {
        res.status = ProfileStatus::Refused;
        res.refusal = cls.refusal;
        return false;
    }
    res.typed = true;
    res.type = cls.type;
    return true;
}

// What both methods do first: read and check the inputs, find the
// characteristic depths and classify the profile. False when the profile
// is refused or cannot be computed; `res` then says why.
bool prepare(const Inputs& in, Depths& d, ProfileClass& cls, ProfileResult& res)
{
    res.L = in.L;
    return checkInputs(in, res) && computeDepths(in, d, res) && classify(in, d, cls, res);
}

// A profile that has passed its limit depth ends there: the limit becomes
// the level at L.
float settleAtLimit(const ProfileClass& cls) { return std::fabs(cls.limit); }

// Closes the profile at section k: its row carries the level and the length
// of the last step, and no row follows it.
void closeAt(ProfileResult& res, int k, float level, float lastLength, bool atLimit)
{
    res.atLimit = atLimit;
    setRow(res, k, gridRow(level, lastLength));
    res.rows.resize(static_cast<size_t>(k) + 1);
    res.levelAtL = level;
    res.status = ProfileStatus::Ok;
}

// ---------------------------------------------------------------- step method

struct StepSection {
    float h = 0, A = 0, chi = 0, v = 0, R = 0, C = 0, E = 0;
};

// The march of the step method. With `keepTable` false it keeps no table rows
// (used to find where a profile ends); grid rows and the closing are
// computed either way.
void stepMarch(const Inputs& in, const ProfileClass& cls, bool keepTable, ProfileResult& res)
{
    const float hs = cls.startDepth;
    const float step = cls.step;
    const float L = in.L;
    float sum = 0;
    StepSection prev;

    auto closing = [&](int k, float level, float lastLength, bool atLimit) {
        closeAt(res, k, level, lastLength, atLimit);
        res.iterations = k;
    };

    for (int k = 0; k <= kLastSection; ++k) {
        const float h = hs + static_cast<float>(k) * step;
        if (limitPassed(cls, h)) {
            const float H = settleAtLimit(cls);
            closing(k, H, L - std::fabs(sum), true);
            return;
        }
        const SectionElements e = sectionElements(in.section, h);
        StepSection s;
        s.h = h;
        s.A = e.A;
        s.chi = e.chi;
        if (!e.ok || !(s.A > 0 && s.chi > 0 && isFinite(s.A) && isFinite(s.chi))) {
            res.iterations = k;
            failAt(res, k, ProfileStop::SectionElements, h);
            return;
        }
        s.v = in.Q / s.A;
        s.R = s.A / s.chi;
        s.C = static_cast<float>(std::pow(static_cast<double>(s.R), 1.0 / 6.0) / in.n);
        s.E = static_cast<float>(s.h + std::pow(static_cast<double>(s.v), 2.0) / 19.62);

        float dE = 0, J = 0, iJ = 0;  // the step from the section before
        float dl = 0;
        float prevSum = sum;
        if (k >= 1) {
            dE = s.E - prev.E;
            const float vm = (s.v + prev.v) / 2;
            const float Cm = (s.C + prev.C) / 2;
            const float Rm = (s.R + prev.R) / 2;
            J = static_cast<float>(std::pow(static_cast<double>(vm), 2.0)
                                   / (std::pow(static_cast<double>(Cm), 2.0) * Rm));
            iJ = in.i - J;
            if (iJ == 0) {
                res.iterations = k;
                failAt(res, k, ProfileStop::SlopeEqualsFriction);
                return;
            }
            dl = dE / iJ;
            if (!isFinite(dl) || !isFinite(sum + dl)) {
                res.iterations = k;
                failAt(res, k, ProfileStop::StepOutOfRange);
                return;
            }
            sum = sum + dl;
        }
        if (keepTable)
            res.stepRows.push_back({k, h, s.A, s.v, s.E, s.chi, s.R, s.C, sum, dE, J, iJ, dl});
        setRow(res, k, gridRow(h, dl));

        if (std::fabs(sum) >= L) {
            // Level at L between this section and the one before it.
            float level = 0;
            if (k == 0 || !interpolateLinear(L, prev.h, std::fabs(prevSum), h, std::fabs(sum), level)) {
                res.iterations = k;
                failAt(res, k, ProfileStop::Interpolation);
                return;
            }
            closing(k, level, L - std::fabs(prevSum), false);
            return;
        }
        prev = s;
    }
    res.iterations = kLastSection + 1;
    failAt(res, kLastSection, ProfileStop::TooManySections);
}

// -------------------------------------------------------- exponent method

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

// ------------------------------------------------------------- public API

ProfileClass ClassifyProfile(float i, float ik, float h0, float hk, float h, int controlEnd)
{
    ProfileClass c;
    auto refuse = [&c](ProfileRefusal why) {
        c.refused = true;
        c.refusal = why;
        return c;
    };
    auto type = [&c](ProfileType t, float start, float step, bool hasLimit, float limit) {
        c.type = t;
        c.startDepth = start;
        c.step = step;
        c.hasLimit = hasLimit;
        c.limit = limit;
        return c;
    };
    constexpr float up = 0.02f, down = -0.02f;
    const ProfileRefusal controlEndRefused = ProfileRefusal::ChooseControlEnd;
    const ProfileRefusal depthRefused = ProfileRefusal::ChooseControlEndOrDepth;
    if (controlEnd < 1 || controlEnd > 3)
        return refuse(controlEndRefused);

    if (i > 0 && ik > i) { // mild
        switch (controlEnd) {
        case 1:
            return refuse(controlEndRefused);
        case 2:
            if (h >= h0)
                return type(ProfileType::A1, h, down, true, -h0);
            if (h > hk)
                return type(ProfileType::B1, h, up, true, h0);
            return type(ProfileType::B1FromHk, hk, up, true, h0);
        default:
            return type(ProfileType::C1, h, up, true, hk);
        }
    }
    if (i > 0 && ik < i) { // steep
        switch (controlEnd) {
        case 1:
            if (h <= hk)
                return type(ProfileType::B2, h, down, true, -h0);
            return refuse(depthRefused);
        case 2:
            return type(ProfileType::A2, h, down, true, -hk);
        default:
            return type(ProfileType::C2, h, up, true, h0);
        }
    }
    if (i > 0) { // critical
        switch (controlEnd) {
        case 1:
            return type(ProfileType::C3, h, up, true, hk);
        case 2:
            if (h >= hk)
                return type(ProfileType::A3, h, down, true, -hk);
            return refuse(depthRefused);
        default:
            return refuse(controlEndRefused);
        }
    }
    const bool horizontal = (i == 0);
    switch (controlEnd) {
    case 1:
        return refuse(controlEndRefused);
    case 2:
        return type(horizontal ? ProfileType::B0 : ProfileType::BAdverse, h > hk ? h : hk, up, false, 0);
    default:
        return type(horizontal ? ProfileType::C0 : ProfileType::CAdverse, h, up, true, hk);
    }
}

SimpsonResult simpsonMinus(float a, float b, float x)
{
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    if (!(lo < 1.0f && hi < 1.0f) && !(lo > 1.0f && hi > 1.0f))
        return {};
    return simpson(a, b, x, true);
}

SimpsonResult simpsonPlus(float a, float b, float x) { return simpson(a, b, x, false); }

ProfileResult ProfileByStepMethod(const ProfileData& in)
{
    ProfileResult res;
    Depths d;
    ProfileClass cls;
    if (!prepare(in, d, cls, res))
        return res;
    stepMarch(in, cls, true, res);
    return res;
}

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
