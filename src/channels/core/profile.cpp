// The step method of a gradually varied profile, the profile's
// classification, and what both methods share (`profilemarch`, declared at
// the end of profile.h); the exponent method is in profileexponent.cpp.
#include "channels/core/profile.h"

#include "channels/core/section.h"
#include "platform/core/interpolate.h"
#include "platform/core/report.h"

#include <cmath>

using namespace profilemarch;

namespace {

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

// Classification shared by both methods: fills `cls` and the type. False
// when refused.
bool classify(const Inputs& in, const Depths& d, ProfileClass& cls, ProfileResult& res)
{
    cls = ClassifyProfile(in.i, d.ik, d.h0, d.hk, in.h, in.controlEnd);
    if (cls.refused) {
        res.status = ProfileStatus::Refused;
        res.refusal = cls.refusal;
        res.startDepth = in.h;
        res.boundDepth = d.hk;
        return false;
    }
    res.typed = true;
    res.type = cls.type;
    // A start already past the limit depth would give no section: the
    // profile is refused rather than closed over an empty table.
    if (limitPassed(cls, cls.startDepth)) {
        res.status = ProfileStatus::Refused;
        res.refusal = ProfileRefusal::StartPastLimit;
        res.startDepth = cls.startDepth;
        res.boundDepth = settleAtLimit(cls);
        return false;
    }
    return true;
}

// One section of the step method's march.
struct StepSection {
    float h = 0, A = 0, chi = 0, v = 0, R = 0, C = 0, E = 0;
};

} // namespace

namespace profilemarch {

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
void failAt(ProfileResult& res, int section, ProfileStop why, float depth)
{
    res.stop = why;
    res.stopSection = section;
    res.stopDepth = depth;
    res.status = ProfileStatus::Failed;
}

// Stops before the table.
void failBefore(ProfileResult& res, ProfileStop why, DepthStatus st)
{
    res.stop = why;
    res.depthStatus = st;
    res.status = ProfileStatus::Failed;
}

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

bool limitPassed(const ProfileClass& cls, float h)
{
    if (!cls.hasLimit)
        return false;
    if (cls.limit > 0)
        return h > cls.limit;
    return h < -cls.limit;
}

bool prepare(const Inputs& in, Depths& d, ProfileClass& cls, ProfileResult& res)
{
    res.L = in.L;
    return checkInputs(in, res) && computeDepths(in, d, res) && classify(in, d, cls, res);
}

float settleAtLimit(const ProfileClass& cls) { return std::fabs(cls.limit); }

void closeAt(ProfileResult& res, int k, float level, float lastLength, bool atLimit)
{
    res.atLimit = atLimit;
    setRow(res, k, gridRow(level, lastLength));
    res.rows.resize(static_cast<size_t>(k) + 1);
    res.levelAtL = level;
    res.status = ProfileStatus::Ok;
}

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

} // namespace profilemarch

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
    // Below a gate the flow at the contracted section is supercritical: a
    // depth at or above hk there gives no c-type profile (the critical bed,
    // which has none, is refused by its control end).
    const bool critical = i > 0 && ik == i;
    if (controlEnd == 3 && !critical && !(h < hk))
        return refuse(ProfileRefusal::ContractedNotSupercritical);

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
