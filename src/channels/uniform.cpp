#include "channels/uniform.h"

#include "platform/core/mdlcal.h"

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
void setMain(UniformResult& res, float h, float Q, float i, float n)
{
    res.h0 = h;
    res.Q = Q;
    res.i = i;
    res.n = n;
    res.V = Q / cal().FlowArea;
    res.hasMain = true;
}

// The targets that evaluate the section at its own shape (0 to 3) put the
// shape and its dimensions into the shared state; targets 4 to 6 compute a
// trapezoid of side slope m.
void applySection(const UniformInput& in)
{
    const int t = static_cast<int>(in.target);
    if (t >= static_cast<int>(UniformTarget::BottomWidth)) {
        mdlCAL& c = cal();
        c.CalcSubType = 1;
        c.SideSlope = in.section.m;
        return;
    }
    applySectionToState(in.section);
}

// Checks what the target reads; returns the cause, or None.
UniformFailure checkInputs(const UniformInput& in)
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
    if (!SectionDimsValid())
        return UniformFailure::SectionInvalid;
    if (givenDepth && shape == 2 && in.h > s.D)
        return UniformFailure::DepthAboveDiameter;
    return UniformFailure::None;
}

// The elements the section routine left, with R = A/chi and C from n.
FlowElements elementsWithRC(float n)
{
    mdlCAL& c = cal();
    c.HydraulicRadius = c.FlowArea / c.WettedPerimeter;
    c.ChezyC = chezy(c.HydraulicRadius, n);
    return {c.FlowArea, c.WettedPerimeter, c.TopWidth, c.HydraulicRadius, c.ChezyC};
}

bool elementsFinite(const FlowElements& e)
{
    return isFinite(e.A) && isFinite(e.chi) && isFinite(e.B) && isFinite(e.R) && isFinite(e.C);
}

void normalDepthTarget(const UniformInput& in, UniformResult& res)
{
    mdlCAL& c = cal();
    DepthStatus st = DepthStatus::Ok;
    const float h0 = CalcNormalDepth(&st);
    if (st == DepthStatus::Ok && h0 < kSmallestShownDepth)
        st = DepthStatus::TooSmall;
    if (st != DepthStatus::Ok) {
        res.depthStatus = st;
        fail(res, UniformFailure::NormalDepth);
        return;
    }
    const int shape = c.CalcSubType;
    res.el = elementsWithRC(c.Roughness);
    res.showRC = !isCompound(shape);
    if (shape == 7) {
        res.hasCompositeN = true;
        res.compositeN = c.Roughness;
    }
    setMain(res, h0, in.Q, in.i, c.Roughness);

    res.hk = CalcCriticalDepth(&st);
    if (st == DepthStatus::Ok && res.hk < kSmallestShownDepth)
        st = DepthStatus::TooSmall;
    if (st == DepthStatus::Ok)
        res.ik = CalcCriticalSlope(&st);
    if (st != DepthStatus::Ok) {
        res.depthStatus = st;
        fail(res, UniformFailure::CriticalDepth);
        return;
    }
    res.critical = {c.FlowArea, c.WettedPerimeter, c.TopWidth, c.HydraulicRadius, c.ChezyC};
    res.hasCritical = true;
    res.ok = true;
}

// Makes h the current depth and evaluates the section there.
bool evaluateAt(UniformResult& res, float h)
{
    cal().FlowDepth = h;
    bool ok = false;
    CalcSectionElements(h, &ok);
    if (!ok)
        fail(res, UniformFailure::ElementsAtDepth);
    return ok;
}

void dischargeTarget(const UniformInput& in, UniformResult& res)
{
    mdlCAL& c = cal();
    if (!evaluateAt(res, in.h))
        return;
    const int shape = c.CalcSubType;
    const double sqrtI = std::sqrt(static_cast<double>(in.i));
    auto part = [&](int areaSlot, int chiSlot, float n) {
        const float A = static_cast<float>(c.SubSection[static_cast<size_t>(areaSlot)]);
        const float chi = static_cast<float>(c.SubSection[static_cast<size_t>(chiSlot)]);
        const float R = A / chi;
        return A * p23(R) * sqrtI / n;
    };
    double exactQ;
    if (shape == 5) {
        exactQ = part(1, 7, in.n) + 2 * part(2, 8, in.n);
        res.el = {c.FlowArea, c.WettedPerimeter, c.TopWidth, 0, 0};
        res.showRC = false;
    } else if (shape == 7) {
        const float n1 = static_cast<float>(c.SubSection[14]);
        const float n2 = c.FloodplainN;
        exactQ = part(1, 7, n1) + part(2, 8, n2) + part(3, 9, n2);
        c.Roughness = CompositeRoughness();
        res.hasCompositeN = true;
        res.compositeN = c.Roughness;
        res.el = {c.FlowArea, c.WettedPerimeter, c.TopWidth, 0, 0};
        res.showRC = false;
    } else {
        res.el = elementsWithRC(in.n);
        exactQ = c.FlowArea * p23(c.HydraulicRadius) * sqrtI / in.n;
    }
    const float Q = static_cast<float>(exactQ);
    // Q as stored must be the sum it was formed from (not lost to the range
    // of single precision).
    if (!isFinite(Q) || !elementsFinite(res.el) || !(Q > 0.0f) || !agrees(Q, exactQ)) {
        fail(res, UniformFailure::DischargeAtDepth);
        return;
    }
    c.DischargeQ = Q;
    setMain(res, in.h, Q, in.i, shape == 7 ? c.Roughness : in.n);
    res.ok = true;
}

void slopeTarget(const UniformInput& in, UniformResult& res)
{
    mdlCAL& c = cal();
    if (!evaluateAt(res, in.h))
        return;
    res.el = elementsWithRC(in.n);
    const double q = in.Q * in.n / (c.FlowArea * p23(c.HydraulicRadius));
    const float i = static_cast<float>(std::pow(q, 2.0));
    if (!isFinite(i) || !elementsFinite(res.el)
        || !carriesByManning(in.Q, c.FlowArea, c.WettedPerimeter, i, in.n)) {
        fail(res, UniformFailure::SlopeAtDepth);
        return;
    }
    c.BedSlope = i;
    setMain(res, in.h, in.Q, i, in.n);
    res.ok = true;
}

void roughnessTarget(const UniformInput& in, UniformResult& res)
{
    mdlCAL& c = cal();
    if (!evaluateAt(res, in.h))
        return;
    c.HydraulicRadius = c.FlowArea / c.WettedPerimeter;
    const float n = static_cast<float>(c.FlowArea * p23(c.HydraulicRadius)
                                       * std::sqrt(static_cast<double>(in.i)) / in.Q);
    if (!positive(n) || !carriesByManning(in.Q, c.FlowArea, c.WettedPerimeter, in.i, n)) {
        fail(res, UniformFailure::RoughnessAtDepth);
        return;
    }
    c.Roughness = n;
    res.el = elementsWithRC(n);
    setMain(res, in.h, in.Q, in.i, n);
    res.ok = true;
}

// Bottom width of a trapezoid at the given depth, by bisection on [0, 60] m
// counted in LoopIndex like the depth searches.
void bottomWidthTarget(const UniformInput& in, UniformResult& res)
{
    mdlCAL& c = cal();
    c.FlowDepth = in.h;
    const double need = in.Q * in.n / std::sqrt(static_cast<double>(in.i));
    const RootResult root = bisectRoot(channelSearch(60.0), [&](double width) {
        c.BottomWidth = static_cast<float>(width);
        RootSample s;
        bool ok = false;
        CalcSectionElements(in.h, &ok);
        if (ok) {
            const float R = c.FlowArea / c.WettedPerimeter;
            if (isFinite(R)) {
                c.HydraulicRadius = R;
                const double carried = c.FlowArea * p23(R);
                s.ok = true;
                s.residual = need - carried;
                s.scale = std::max(need, carried);
            }
        }
        return s;
    });
    c.LoopIndex = static_cast<int16_t>(root.iterations);
    const float b = static_cast<float>(root.x);
    c.BottomWidth = b;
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
    res.el = elementsWithRC(in.n);
    res.b = b;
    setMain(res, in.h, in.Q, in.i, in.n);
    res.ok = true;
}

void widthDepthRatioTarget(const UniformInput& in, UniformResult& res)
{
    mdlCAL& c = cal();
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
    c.BottomWidth = b;
    if (!evaluateAt(res, h0))
        return;
    if (h0 < kSmallestShownDepth || !carriesByManning(in.Q, c.FlowArea, c.WettedPerimeter, in.i, in.n)) {
        fail(res, UniformFailure::RatioDepth);
        return;
    }
    res.el = elementsWithRC(in.n);
    res.b = b;
    setMain(res, h0, in.Q, in.i, in.n);
    res.ok = true;
}

void velocityTarget(const UniformInput& in, UniformResult& res)
{
    mdlCAL& c = cal();
    const float m = in.section.m;
    const float A = in.Q / in.v;
    c.FlowArea = A;
    const float R = static_cast<float>(std::pow(in.n * in.v / std::sqrt(static_cast<double>(in.i)), 1.5));
    c.HydraulicRadius = R;
    const float chi = A / R;
    c.WettedPerimeter = chi;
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
        c.FlowDepth = h;
        c.BottomWidth = b;
        sol.h0 = h;
        sol.b = b;
        bool ok = false;
        CalcSectionElements(h, &ok);
        c.ChezyC = C;
        sol.el = {c.FlowArea, c.WettedPerimeter, c.TopWidth, R, C};
        // A negative bottom width is no trapezoid: the root is not a section.
        sol.accepted = ok && b >= 0.0f && elementsFinite(sol.el);
        // A root that is a trapezoid must carry Q at v: otherwise the
        // quadratic's digits were lost and there is no solution to show.
        if (sol.accepted && (h < kSmallestShownDepth || !agrees(c.FlowArea, A)
                             || !carriesByManning(in.Q, c.FlowArea, c.WettedPerimeter, in.i, in.n)))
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

void applySectionToState(const UniformSection& s)
{
    mdlCAL& c = cal();
    c.CalcSubType = static_cast<int16_t>(s.shape);
    switch (s.shape) {
    case 1:
        c.BottomWidth = s.b;
        c.SideSlope = s.m;
        break;
    case 2:
        c.Diameter = s.D;
        break;
    case 3:
        c.Radius = s.r;
        break;
    case 5:
        c.SubWidth = s.b1;
        c.SubHeight = s.h1;
        c.SideSlope = s.m1;
        c.SubSlope = s.m2;
        // The section routine wants the width of each berm.
        c.BottomWidth = bermWidth(s.b1, s.b2, s.h1, s.m2);
        break;
    case 6:
        c.BottomWidth = s.b;
        c.SideSlope = s.m;
        c.SubHeight = s.f;
        break;
    case 7:
        c.Compound2Dims = s.compound2;
        break;
    default:
        break;
    }
}

UniformResult computeUniform(const UniformInput& in)
{
    UniformResult res;
    res.Q = in.Q;
    res.i = in.i;
    res.n = in.n;
    mdlCAL& c = cal();
    applySection(in);
    c.EnergyCoefAlpha = in.alpha;
    const UniformFailure bad = checkInputs(in);
    if (bad != UniformFailure::None) {
        fail(res, bad);
        return res;
    }
    switch (in.target) {
    case UniformTarget::NormalDepth:
        c.DischargeQ = in.Q;
        c.BedSlope = in.i;
        c.Roughness = in.n;
        normalDepthTarget(in, res);
        break;
    case UniformTarget::Discharge:
        c.BedSlope = in.i;
        c.Roughness = in.n;
        dischargeTarget(in, res);
        break;
    case UniformTarget::BedSlope:
        c.DischargeQ = in.Q;
        c.Roughness = in.n;
        slopeTarget(in, res);
        break;
    case UniformTarget::Roughness:
        c.DischargeQ = in.Q;
        c.BedSlope = in.i;
        roughnessTarget(in, res);
        break;
    case UniformTarget::BottomWidth:
    case UniformTarget::WidthDepthRatio:
    case UniformTarget::PermittedVelocity:
        c.DischargeQ = in.Q;
        c.BedSlope = in.i;
        c.Roughness = in.n;
        if (in.target == UniformTarget::BottomWidth)
            bottomWidthTarget(in, res);
        else if (in.target == UniformTarget::WidthDepthRatio)
            widthDepthRatioTarget(in, res);
        else
            velocityTarget(in, res);
        break;
    }
    return res;
}
