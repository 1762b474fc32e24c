#include "channels/core/uniform.h"

#include <cmath>

namespace {


bool isFinite(double x) { return std::isfinite(x); }
bool positive(float v) { return isFinite(v) && v > 0.0f; }
bool nonNeg(float v) { return isFinite(v) && v >= 0.0f; }

double p23(float R) { return std::pow(static_cast<double>(R), 2.0 / 3.0); }

float chezy(float R, float n)
{
    return static_cast<float>((1 / n) * std::pow(static_cast<double>(R), 1.0 / 6.0));
}

bool isCompound(int shape) { return shape == 5 || shape == 7; }

// True when `value` equals `reference` to 0.1 % of the larger, both finite.
bool agrees(double value, double reference)
{
    return isFinite(value) && isFinite(reference)
        && withinRelative(value - reference, std::max(std::fabs(value), std::fabs(reference)), kEquationTolerance);
}

// True when the section elements A and chi carry Q at slope i and roughness
// n by Manning's formula, Q = A R^(2/3) sqrt(i) / n, to 0.1 %.
bool carriesByManning(float Q, float A, float chi, float i, float n)
{
    const double R = static_cast<double>(A) / chi;
    const double carried = A * std::pow(R, 2.0 / 3.0) * std::sqrt(static_cast<double>(i)) / n;
    return Q > 0.0f && agrees(Q, carried);
}

void fail(UniformResult& res, UniformFailure why)
{
    res.ok = false;
    res.failure = why;
}

void failNoSolution(UniformResult& res) { fail(res, UniformFailure::NoVelocitySolution); }

// The main results of a target solved at depth h: the depth, Q, i and n as
// given or found, and the mean velocity Q/A of the section last evaluated.
void setMain(UniformResult& res, const SectionElements& e, float h, float Q, float i, float n)
{
    res.h0 = h;
    res.Q = Q;
    res.i = i;
    res.n = n;
    res.V = Q / e.A;
    res.hasMain = true;
}

// The targets that evaluate the section at its own shape (0 to 3) take the
// shape and its dimensions; targets 4 to 6 compute a trapezoid of side slope
// m (its bottom width set by the target).
SectionDims targetSection(const UniformInput& in)
{
    const int t = static_cast<int>(in.target);
    if (t >= static_cast<int>(UniformTarget::BottomWidth)) {
        SectionDims d;
        d.shape = 1;
        d.m = in.section.m;
        return d;
    }
    return sectionDims(in.section);
}

// Checks what the target reads; returns the cause, or None.
UniformFailure checkInputs(const UniformInput& in, const SectionDims& dims)
{
    const UniformTarget t = in.target;
    const int shape = in.section.shape;
    const bool ownShape = static_cast<int>(t) <= static_cast<int>(UniformTarget::Roughness);
    if (ownShape && (shape < 1 || shape > 7))
        return UniformFailure::BadShape;
    if ((t == UniformTarget::BedSlope || t == UniformTarget::Roughness) && isCompound(shape))
        return UniformFailure::NotOffered;

    const bool usesQ = t != UniformTarget::Discharge;
    const bool usesI = t != UniformTarget::BedSlope;
    const bool usesN = t != UniformTarget::Roughness && !(ownShape && shape == 7);
    const bool givenDepth = t == UniformTarget::Discharge || t == UniformTarget::BedSlope
        || t == UniformTarget::Roughness || t == UniformTarget::BottomWidth;
    if (usesQ && !positive(in.Q))
        return UniformFailure::DischargeNotPositive;
    if (usesI && !positive(in.i))
        return UniformFailure::SlopeNotPositive;
    if (usesN && !positive(in.n))
        return UniformFailure::RoughnessNotPositive;
    if (t == UniformTarget::NormalDepth && !positive(in.alpha))
        return UniformFailure::AlphaNotPositive;
    if (givenDepth && !positive(in.h))
        return UniformFailure::DepthNotPositive;

    if (!ownShape) {
        if (!nonNeg(in.section.m))
            return UniformFailure::SideSlopeNegative;
        if (t == UniformTarget::WidthDepthRatio) {
            if (!nonNeg(in.beta))
                return UniformFailure::RatioNegative;
            if (in.beta + in.section.m <= 0.0f)
                return UniformFailure::RatioAndSideSlopeZero;
        }
        if (t == UniformTarget::PermittedVelocity && !positive(in.v))
            return UniformFailure::VelocityNotPositive;
        return UniformFailure::None;
    }

    const UniformSection& s = in.section;
    if (shape == 5) {
        const float berm = bermWidth(s.b1, s.b2, s.h1, s.m2);
        if (isFinite(berm) && berm < 0.0f)
            return UniformFailure::BermNegative;
    }
    if (!sectionDimsValid(dims))
        return UniformFailure::SectionInvalid;
    if (givenDepth && shape == 2 && in.h > s.D)
        return UniformFailure::DepthAboveDiameter;
    return UniformFailure::None;
}

// The elements of `e` with R = A/chi and C from n.
FlowElements elementsWithRC(const SectionElements& e, float n)
{
    const float R = e.A / e.chi;
    return {e.A, e.chi, e.B, R, chezy(R, n)};
}

bool elementsFinite(const FlowElements& e)
{
    return isFinite(e.A) && isFinite(e.chi) && isFinite(e.B) && isFinite(e.R) && isFinite(e.C);
}

ChannelFlow flowOf(const UniformInput& in, const SectionDims& dims)
{
    ChannelFlow f;
    f.section = dims;
    f.Q = in.Q;
    f.n = in.n;
    f.i = in.i;
    f.alpha = in.alpha;
    return f;
}

void normalDepthTarget(const UniformInput& in, const SectionDims& dims, UniformResult& res)
{
    ChannelFlow flow = flowOf(in, dims);
    const DepthResult normal = normalDepth(flow);
    res.iterations = normal.iterations;
    DepthStatus st = normal.status;
    const float h0 = normal.h;
    if (st == DepthStatus::Ok && h0 < kSmallestShownDepth)
        st = DepthStatus::TooSmall;
    if (st != DepthStatus::Ok) {
        res.depthStatus = st;
        fail(res, UniformFailure::NormalDepth);
        return;
    }
    const int shape = dims.shape;
    // Shape 7: the composite roughness of the normal depth from here on.
    const float n = normal.n;
    res.el = elementsWithRC(normal.el, n);
    res.showRC = !isCompound(shape);
    if (shape == 7) {
        res.hasCompositeN = true;
        res.compositeN = n;
    }
    setMain(res, normal.el, h0, in.Q, in.i, n);

    const DepthResult critical = criticalDepth(flow);
    res.iterations = critical.iterations;
    st = critical.status;
    res.hk = critical.h;
    if (st == DepthStatus::Ok && res.hk < kSmallestShownDepth)
        st = DepthStatus::TooSmall;
    CriticalSlopeResult slope;
    if (st == DepthStatus::Ok) {
        flow.n = n;
        slope = criticalSlope(flow);
        res.iterations = slope.iterations;
        res.ik = slope.ik;
        st = slope.status;
    }
    if (st != DepthStatus::Ok) {
        res.depthStatus = st;
        fail(res, UniformFailure::CriticalDepth);
        return;
    }
    res.critical = {slope.el.A, slope.el.chi, slope.el.B, slope.R, slope.C};
    res.hasCritical = true;
    res.ok = true;
}

// Evaluates the section at the depth h into `e`.
bool evaluateAt(UniformResult& res, const SectionDims& dims, float h, SectionElements& e)
{
    e = sectionElements(dims, h);
    if (!e.ok)
        fail(res, UniformFailure::ElementsAtDepth);
    return e.ok;
}

void dischargeTarget(const UniformInput& in, const SectionDims& dims, UniformResult& res)
{
    SectionElements e;
    if (!evaluateAt(res, dims, in.h, e))
        return;
    const int shape = dims.shape;
    const double sqrtI = std::sqrt(static_cast<double>(in.i));
    auto part = [&](size_t k, float n) {
        const float A = e.parts[k].A;
        const float chi = e.parts[k].chi;
        const float R = A / chi;
        return A * p23(R) * sqrtI / n;
    };
    double exactQ;
    float n = in.n;
    if (shape == 5) {
        exactQ = part(0, in.n) + 2 * part(1, in.n);
        res.el = {e.A, e.chi, e.B, 0, 0};
        res.showRC = false;
    } else if (shape == 7) {
        const float n1 = e.n1;
        const float n2 = e.n2;
        exactQ = part(0, n1) + part(1, n2) + part(2, n2);
        n = compositeRoughness(e);
        res.hasCompositeN = true;
        res.compositeN = n;
        res.el = {e.A, e.chi, e.B, 0, 0};
        res.showRC = false;
    } else {
        res.el = elementsWithRC(e, in.n);
        exactQ = e.A * p23(res.el.R) * sqrtI / in.n;
    }
    const float Q = static_cast<float>(exactQ);
    // Q as stored must be the sum it was formed from (not lost to the range
    // of single precision).
    if (!isFinite(Q) || !elementsFinite(res.el) || !(Q > 0.0f) || !agrees(Q, exactQ)) {
        fail(res, UniformFailure::DischargeAtDepth);
        return;
    }
    setMain(res, e, in.h, Q, in.i, n);
    res.ok = true;
}

void slopeTarget(const UniformInput& in, const SectionDims& dims, UniformResult& res)
{
    SectionElements e;
    if (!evaluateAt(res, dims, in.h, e))
        return;
    res.el = elementsWithRC(e, in.n);
    const double q = in.Q * in.n / (e.A * p23(res.el.R));
    const float i = static_cast<float>(std::pow(q, 2.0));
    if (!isFinite(i) || !elementsFinite(res.el) || !carriesByManning(in.Q, e.A, e.chi, i, in.n)) {
        fail(res, UniformFailure::SlopeAtDepth);
        return;
    }
    setMain(res, e, in.h, in.Q, i, in.n);
    res.ok = true;
}

void roughnessTarget(const UniformInput& in, const SectionDims& dims, UniformResult& res)
{
    SectionElements e;
    if (!evaluateAt(res, dims, in.h, e))
        return;
    const float R = e.A / e.chi;
    const float n = static_cast<float>(e.A * p23(R) * std::sqrt(static_cast<double>(in.i)) / in.Q);
    if (!positive(n) || !carriesByManning(in.Q, e.A, e.chi, in.i, n)) {
        fail(res, UniformFailure::RoughnessAtDepth);
        return;
    }
    res.el = elementsWithRC(e, n);
    setMain(res, e, in.h, in.Q, in.i, n);
    res.ok = true;
}

// Bottom width of a trapezoid at the given depth, by bisection on [0, 60] m
// counted like the depth searches. The elements reported are those of the
// last width evaluated.
void bottomWidthTarget(const UniformInput& in, SectionDims dims, UniformResult& res)
{
    const double need = in.Q * in.n / std::sqrt(static_cast<double>(in.i));
    SectionElements e;
    const RootResult root = bisectRoot(channelSearch(60.0), [&](double width) {
        dims.b = static_cast<float>(width);
        RootSample s;
        // A width the section cannot take keeps what it could not form
        // from the width before.
        if (evaluateSection(dims, in.h, e)) {
            const float R = e.A / e.chi;
            if (isFinite(R)) {
                const double carried = e.A * p23(R);
                s.ok = true;
                s.residual = need - carried;
                s.scale = std::max(need, carried);
            }
        }
        return s;
    });
    res.iterations = root.iterations;
    const float b = static_cast<float>(root.x);
    switch (root.status) {
    case RootStatus::Found:
        break;
    case RootStatus::NotEvaluable:
        fail(res, UniformFailure::ElementsAtDepth);
        return;
    case RootStatus::NoSignChange:
        res.depthStatus = DepthStatus::NoRoot;
        fail(res, root.rootAbove ? UniformFailure::WidthAboveBracket : UniformFailure::WidthBelowBracket);
        return;
    case RootStatus::NotConverged:
        res.depthStatus = DepthStatus::NotConverged;
        fail(res, UniformFailure::WidthNotConverged);
        return;
    }
    res.el = elementsWithRC(e, in.n);
    res.b = b;
    setMain(res, e, in.h, in.Q, in.i, in.n);
    res.ok = true;
}

void widthDepthRatioTarget(const UniformInput& in, SectionDims dims, UniformResult& res)
{
    const float m = in.section.m;
    const float K = static_cast<float>(in.Q / std::sqrt(static_cast<double>(in.i)));
    const float h0 = static_cast<float>(std::pow(static_cast<double>(in.n * K), 0.375)
                                        * std::pow(in.beta + 2 * std::sqrt(1 + double(m) * m), 0.25)
                                        / std::pow(static_cast<double>(in.beta + m), 0.625));
    if (!positive(h0)) {
        fail(res, UniformFailure::RatioDepth);
        return;
    }
    const float b = in.beta * h0;
    dims.b = b;
    SectionElements e;
    if (!evaluateAt(res, dims, h0, e))
        return;
    if (h0 < kSmallestShownDepth || !carriesByManning(in.Q, e.A, e.chi, in.i, in.n)) {
        fail(res, UniformFailure::RatioDepth);
        return;
    }
    res.el = elementsWithRC(e, in.n);
    res.b = b;
    setMain(res, e, h0, in.Q, in.i, in.n);
    res.ok = true;
}

void velocityTarget(const UniformInput& in, SectionDims dims, UniformResult& res)
{
    const float m = in.section.m;
    const float A = in.Q / in.v;
    const float R = static_cast<float>(std::pow(in.n * in.v / std::sqrt(static_cast<double>(in.i)), 1.5));
    const float chi = A / R;
    const double side = std::sqrt(1 + double(m) * m);
    const float k = static_cast<float>(2 * side - m);
    const double disc = 1 - 4 * A * k / std::pow(static_cast<double>(chi), 2.0);
    if (!isFinite(disc) || disc < 0) {
        failNoSolution(res);
        return;
    }
    const double root = std::sqrt(std::max(0.0, std::pow(static_cast<double>(chi), 2.0) - 4 * A * k));
    const float C = chezy(R, in.n);
    bool any = false;
    bool unusable = false;
    for (size_t s = 0; s < 2; ++s) {
        VelocitySolution& sol = res.solutions[s];
        const float h = static_cast<float>((s == 0 ? chi + root : chi - root) / (2 * k));
        const float b = static_cast<float>(chi - 2 * side * h);
        dims.b = b;
        sol.h0 = h;
        sol.b = b;
        const SectionElements e = sectionElements(dims, h);
        sol.el = {e.A, e.chi, e.B, R, C};
        // A negative bottom width is no trapezoid: the root is not a section.
        sol.accepted = e.ok && b >= 0.0f && elementsFinite(sol.el);
        // A root that is a trapezoid must carry Q at v: otherwise the
        // quadratic's digits were lost and there is no solution to show.
        if (sol.accepted && (h < kSmallestShownDepth || !agrees(e.A, A)
                             || !carriesByManning(in.Q, e.A, e.chi, in.i, in.n)))
            unusable = true;
        any = any || sol.accepted;
    }
    res.Q = in.Q;
    res.i = in.i;
    res.n = in.n;
    if (!any || unusable) {
        // No solution is shown when one of them is no answer.
        for (VelocitySolution& sol : res.solutions)
            sol.accepted = false;
        failNoSolution(res);
        return;
    }
    res.ok = true;
}

} // namespace

float bermWidth(float b1, float b2, float h1, float m2) { return (b2 - b1 - 2 * m2 * h1) / 2; }

SectionDims sectionDims(const UniformSection& s)
{
    SectionDims d;
    d.shape = s.shape;
    switch (s.shape) {
    case 1:
        d.b = s.b;
        d.m = s.m;
        break;
    case 2:
        d.D = s.D;
        break;
    case 3:
        d.r = s.r;
        break;
    case 5:
        d.b1 = s.b1;
        d.h1 = s.h1;
        d.m = s.m1;
        d.m2 = s.m2;
        // The section routine wants the width of each berm.
        d.b = bermWidth(s.b1, s.b2, s.h1, s.m2);
        break;
    case 6:
        d.b = s.b;
        d.m = s.m;
        d.f = s.f;
        break;
    case 7:
        d.compound2 = s.compound2;
        break;
    default:
        break;
    }
    return d;
}

UniformResult computeUniform(const UniformInput& in)
{
    UniformResult res;
    res.Q = in.Q;
    res.i = in.i;
    res.n = in.n;
    const SectionDims dims = targetSection(in);
    const UniformFailure bad = checkInputs(in, dims);
    if (bad != UniformFailure::None) {
        fail(res, bad);
        return res;
    }
    switch (in.target) {
    case UniformTarget::NormalDepth: normalDepthTarget(in, dims, res); break;
    case UniformTarget::Discharge: dischargeTarget(in, dims, res); break;
    case UniformTarget::BedSlope: slopeTarget(in, dims, res); break;
    case UniformTarget::Roughness: roughnessTarget(in, dims, res); break;
    case UniformTarget::BottomWidth: bottomWidthTarget(in, dims, res); break;
    case UniformTarget::WidthDepthRatio: widthDepthRatioTarget(in, dims, res); break;
    case UniformTarget::PermittedVelocity: velocityTarget(in, dims, res); break;
    }
    return res;
}
