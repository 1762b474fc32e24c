// The characteristic depths of a prismatic channel (normal depth, critical
// depth, critical slope): bisections on the depth over the section geometry
// of section.cpp. Single-precision arithmetic as stated there.
#include "channels/core/section.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kG = 9.81f;
// The upper end of the depth bracket (m); a circle searches below its crown.
constexpr float kBracket = 60.0f;
// The smallest depth a search reports: below it no depth is given.
constexpr float kSmallestDepth = 1e-6f;

bool isFinite(double x) { return std::isfinite(x); }

double sq(float x) { return static_cast<double>(x) * static_cast<double>(x); }

bool positive(float v) { return isFinite(v) && v > 0.0f; }

// One trial of a bisection: `excess` > 0 means the trial depth is too low
// (lo moves up to it), otherwise too high. `scale` is the size of the terms
// whose difference the residual is.
struct Trial {
    bool ok = false;
    double excess = 0;
    double scale = 0;
};

// Discharge of one part by Manning's formula; a dry part (area 0) adds none.
double partDischarge(const SectionPart& p, double sqrtI, float n)
{
    const float R = p.A / p.chi;
    return p.A * std::pow(static_cast<double>(R), 2.0 / 3.0) * sqrtI / n;
}

// Critical discharge of one part, sqrt(g A^3 / (alpha B)); 0 for a dry part.
double partCriticalDischarge(const SectionPart& p, float alpha)
{
    if (p.B == 0.0f)
        return 0.0;
    return std::sqrt(kG * std::pow(static_cast<double>(p.A), 3.0) / (static_cast<double>(alpha) * p.B));
}

Trial normalTrial(const ChannelFlow& in, const SectionElements& e)
{
    const int shape = in.section.shape;
    const float Q = in.Q;
    const double sqrtI = std::sqrt(static_cast<double>(in.i));
    Trial t;
    if (shape == 5 || shape == 7) {
        const float n1 = shape == 5 ? in.n : e.n1;
        const float n2 = shape == 5 ? in.n : e.n2;
        const double q1 = partDischarge(e.parts[0], sqrtI, n1);
        const double q2 = partDischarge(e.parts[1], sqrtI, n2);
        double carried = q1;
        if (shape == 5) {
            carried += 2 * q2;
        } else {
            const double q3 = partDischarge(e.parts[2], sqrtI, n2);
            carried += q2 + q3;
        }
        t.excess = Q - carried;
        t.scale = std::max(static_cast<double>(Q), carried);
    } else {
        const float R = e.A / e.chi;
        if (!isFinite(R))
            return t;
        const double need = Q * in.n / sqrtI;
        const double carried = e.A * std::pow(static_cast<double>(R), 2.0 / 3.0);
        t.excess = need - carried;
        t.scale = std::max(std::fabs(need), carried);
    }
    t.ok = isFinite(t.excess);
    return t;
}

Trial criticalTrial(const ChannelFlow& in, const SectionElements& e)
{
    const int shape = in.section.shape;
    const float Q = in.Q;
    const float alpha = in.alpha;
    Trial t;
    if (shape == 5 || shape == 7) {
        double qc = partCriticalDischarge(e.parts[0], alpha);
        const double qc2 = partCriticalDischarge(e.parts[1], alpha);
        if (shape == 5)
            qc += 2 * qc2;
        else
            qc += qc2 + partCriticalDischarge(e.parts[2], alpha);
        t.excess = Q - qc;
        t.scale = std::max(static_cast<double>(Q), qc);
    } else {
        // A^3/B compared with alpha Q^2/g, multiplied through by B; a
        // positive A^3 - alpha Q^2 B/g means the trial lies above hk.
        const double a3 = std::pow(static_cast<double>(e.A), 3.0);
        const double rhs = alpha * std::pow(static_cast<double>(Q), 2.0) * e.B / kG;
        t.excess = -(a3 - rhs);
        t.scale = std::max(a3, std::fabs(rhs));
    }
    t.ok = isFinite(t.excess);
    return t;
}

DepthStatus depthStatus(RootStatus s)
{
    switch (s) {
    case RootStatus::Found: return DepthStatus::Ok;
    case RootStatus::NoSignChange: return DepthStatus::NoRoot;
    case RootStatus::NotConverged: return DepthStatus::NotConverged;
    case RootStatus::NotEvaluable: return DepthStatus::BadInput;
    }
    return DepthStatus::BadInput;
}

using TrialFn = Trial (*)(const ChannelFlow&, const SectionElements&);

// True when the equation is already met or passed at the smallest depth a
// search reports, so the depth sought lies below it. Evaluates on a copy:
// the search's elements stay as they were.
bool rootBelowSmallestDepth(const ChannelFlow& in, const SectionElements& e, TrialFn trialAt)
{
    SectionElements probe = e;
    if (evaluateSection(in.section, kSmallestDepth, probe)) {
        const Trial t = trialAt(in, probe);
        return t.ok && t.excess <= 0;
    }
    return false;
}

// The bisection shared by both depth routines. A trial the geometry cannot
// evaluate (a circle above its crown) repeats the residual of the trial
// before it. It stops at a trial that meets the absolute tolerance and
// satisfies its equation to 0.1 % of the largest term; a depth below
// kSmallestDepth is refused before iterating. `res.el` holds the elements of
// the last depth evaluated.
void bisectDepth(const ChannelFlow& in, TrialFn trialAt, DepthResult& res)
{
    if (rootBelowSmallestDepth(in, res.el, trialAt)) {
        res.iterations = 0;
        res.status = DepthStatus::TooSmall;
        res.h = 0.0f;
        return;
    }
    const BisectionSpec spec =
        channelSearch(in.section.shape == 2 ? static_cast<float>(1.9999999 * in.section.D) : kBracket);
    const RootResult r = bisectRoot(spec, [&](double h) {
        RootSample s;
        if (evaluateSection(in.section, static_cast<float>(h), res.el)) {
            const Trial t = trialAt(in, res.el);
            s.ok = t.ok;
            s.residual = t.excess;
            s.scale = t.scale;
        }
        return s;
    });
    res.iterations = r.iterations;
    res.status = depthStatus(r.status);
    res.h = static_cast<float>(r.x);
}

}  // namespace

BisectionSpec channelSearch(double hi)
{
    BisectionSpec spec;
    spec.lo = 0.0;
    spec.hi = hi;
    spec.absTolerance = 0.001;
    spec.relTolerance = kEquationTolerance;
    spec.lastIteration = 2000;
    spec.precision = RootPrecision::Single;
    spec.pinnedRelResidual = 1e-4;
    return spec;
}

float compositeRoughness(const SectionElements& e)
{
    const double n1 = e.n1;
    const double n2 = e.n2;
    double sum = 0;
    if (e.parts[0].A != 0.0f)
        sum += e.parts[0].chi * std::pow(n1, 1.5);
    if (e.parts[1].A != 0.0f)
        sum += e.parts[1].chi * std::pow(n2, 1.5);
    if (e.parts[2].A != 0.0f)
        sum += e.parts[2].chi * std::pow(n2, 1.5);
    return static_cast<float>(std::pow(sum / e.chi, 2.0 / 3.0));
}

DepthResult normalDepth(const ChannelFlow& in)
{
    DepthResult res;
    res.n = in.n;
    const int shape = in.section.shape;
    const bool roughOk = shape == 7 ? true : positive(in.n);
    if (!sectionDimsValid(in.section) || !positive(in.Q) || !roughOk) {
        res.status = DepthStatus::BadInput;
        return res;
    }
    if (!(in.i > 0.0f) || !isFinite(in.i)) {
        res.status = DepthStatus::NonPositiveSlope;
        return res;
    }
    bisectDepth(in, normalTrial, res);
    if (shape == 7 && res.status != DepthStatus::BadInput) {
        const float n = compositeRoughness(res.el);
        if (isFinite(n))
            res.n = n;
    }
    return res;
}

DepthResult criticalDepth(const ChannelFlow& in)
{
    DepthResult res;
    res.n = in.n;
    if (!sectionDimsValid(in.section) || !positive(in.Q) || !positive(in.alpha)) {
        res.status = DepthStatus::BadInput;
        return res;
    }
    bisectDepth(in, criticalTrial, res);
    return res;
}

CriticalSlopeResult criticalSlope(const ChannelFlow& in)
{
    CriticalSlopeResult res;
    if (!positive(in.n)) {
        res.status = DepthStatus::BadInput;
        return res;
    }
    const DepthResult hk = criticalDepth(in);
    res.iterations = hk.iterations;
    res.el = hk.el;
    if (hk.status != DepthStatus::Ok) {
        res.status = hk.status;
        return res;
    }
    res.hk = hk.h;
    SectionElements& e = res.el;
    if (!evaluateSection(in.section, hk.h, e)) {
        res.status = DepthStatus::BadInput;
        return res;
    }
    const float R = e.A / e.chi;
    const float C = static_cast<float>(std::pow(static_cast<double>(R), 1.0 / 6.0) * (1 / in.n));
    const float ik = static_cast<float>(kG * e.chi
                                        / (in.alpha * std::pow(static_cast<double>(C), 2.0) * e.B));
    if (!isFinite(R) || !isFinite(C) || !isFinite(ik) || !(ik > 0.0f)) {
        res.status = DepthStatus::BadInput;
        return res;
    }
    // ik as stored must satisfy ik*alpha*C^2*B = g*chi (an ik that lost its
    // digits to the range of single precision does not).
    const double gChi = kG * static_cast<double>(e.chi);
    const double lhs = static_cast<double>(ik) * in.alpha * sq(C) * e.B;
    if (!withinRelative(lhs - gChi, std::max(std::fabs(lhs), gChi), kEquationTolerance)) {
        res.status = DepthStatus::BadInput;
        return res;
    }
    res.R = R;
    res.C = C;
    res.ik = ik;
    res.status = DepthStatus::Ok;
    return res;
}
