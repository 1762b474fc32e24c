#include "channels/core/section.h"

#include "platform/core/mdlcal.h"

#include <algorithm>
#include <array>
#include <cmath>

// Arithmetic follows the single-precision rules of the shared state: an
// operation on two floats stays float, a square root, a power, an arc tangent
// or a decimal literal makes the expression double, and each result is
// rounded to float when it is stored. Every step that can fail (a root of a
// negative number, a division by zero, a logarithm of a non-positive number,
// an overflow) is checked before its result is stored.

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kG = 9.81f;
constexpr float kBracket = 60.0f;
// The smallest depth a search reports: below it no depth is given.
constexpr float kSmallestDepth = 1e-6f;

bool isFinite(double x) { return std::isfinite(x); }

// Stores a part value in a SubSection slot as the float it was computed as.
void slot(int k, float v) { cal().SubSection[static_cast<size_t>(k)] = static_cast<double>(v); }
float slotf(int k) { return static_cast<float>(cal().SubSection[static_cast<size_t>(k)]); }

double sq(float x) { return static_cast<double>(x) * static_cast<double>(x); }

// Stores a value in a cell of the shared state when it is a finite number;
// otherwise leaves the cell as it was and says so.
bool store(float& cell, float v)
{
    if (!isFinite(v))
        return false;
    cell = v;
    return true;
}

// Area, top width and wetted perimeter of a trapezoid of bottom width b and
// side slope m filled to depth h.
struct TrapezoidValues {
    float A, B, chi;
};

TrapezoidValues trapezoidValues(float b, float m, float h)
{
    const float A = h * (b + m * h);
    const float B = b + 2 * m * h;
    const float chi = static_cast<float>(b + 2 * h * std::sqrt(1 + sq(m)));
    return {A, B, chi};
}

// Stores the parts of a compound section (top widths in slots 11.., areas in
// 1.., wetted perimeters in 7..) and its totals.
template <size_t N>
void storeParts(const std::array<float, N>& B, const std::array<float, N>& A,
                const std::array<float, N>& chi, float Bt, float At, float chit)
{
    mdlCAL& c = cal();
    for (size_t k = 0; k < N; ++k) {
        slot(static_cast<int>(11 + k), B[k]);
        slot(static_cast<int>(1 + k), A[k]);
        slot(static_cast<int>(7 + k), chi[k]);
    }
    c.TopWidth = Bt;
    c.FlowArea = At;
    c.WettedPerimeter = chit;
}

// Circular segment of radius r filled to depth h < r (shared by the circle
// and the U shape). Writes TopWidth, HalfAngle, FlowArea, WettedPerimeter.
bool segmentBelowCentre(float r, float h)
{
    mdlCAL& c = cal();
    const float rh = r - h;
    const double t = sq(r) - sq(rh);
    if (!(t >= 0.0))
        return false;
    const float B = static_cast<float>(2 * std::sqrt(t));
    if (!store(c.TopWidth, B))
        return false;
    const float q = B / 2 / rh;
    if (!isFinite(q))
        return false;
    const float theta = static_cast<float>(std::atan(q));
    c.HalfAngle = theta;
    const float A = static_cast<float>(sq(r) * theta - rh * B / 2);
    if (!store(c.FlowArea, A))
        return false;
    const float chi = 2 * r * theta;
    return store(c.WettedPerimeter, chi);
}

bool trapezoid(float h)
{
    mdlCAL& c = cal();
    const TrapezoidValues t = trapezoidValues(c.BottomWidth, c.SideSlope, h);
    return store(c.FlowArea, t.A) && store(c.TopWidth, t.B) && store(c.WettedPerimeter, t.chi);
}

bool circle(float h)
{
    mdlCAL& c = cal();
    const float D = c.Diameter;
    const float r = D / 2;
    if (!store(c.Radius, r))
        return false;
    if (h > r) {
        const float hr = h - r;
        const double t = sq(r) - sq(hr);
        if (!(t >= 0.0))
            return false;  // above the crown
        const float B = static_cast<float>(2 * std::sqrt(t));
        c.TopWidth = B;
        const float q = B / 2 / hr;
        if (!isFinite(q))
            return false;
        const float theta = static_cast<float>(std::atan(q));
        c.HalfAngle = theta;
        const float A = static_cast<float>(kPi * sq(r) - (sq(r) * theta - hr * B / 2));
        if (!store(c.FlowArea, A))
            return false;
        const float chi = kPi * D - 2 * r * theta;
        return store(c.WettedPerimeter, chi);
    }
    if (h < r)
        return segmentBelowCentre(r, h);
    // Exactly half full: the segment formulas would divide by zero.
    const float A = static_cast<float>(kPi * sq(r) / 2);
    if (!store(c.FlowArea, A))
        return false;
    c.TopWidth = 2 * r;
    c.WettedPerimeter = kPi * r;
    return true;
}

bool uShape(float h)
{
    mdlCAL& c = cal();
    const float r = c.Radius;
    if (h >= r) {
        const float A = static_cast<float>(kPi * sq(r) / 2 + 2 * r * (h - r));
        if (!store(c.FlowArea, A))
            return false;
        c.TopWidth = 2 * r;
        const float chi = kPi * r + 2 * (h - r);
        return store(c.WettedPerimeter, chi);
    }
    return segmentBelowCentre(r, h);
}

bool parabola(float h)
{
    mdlCAL& c = cal();
    if (!(h >= 0.0f))
        return false;
    const float B = static_cast<float>(2 * std::sqrt(static_cast<double>(h)));
    if (!store(c.TopWidth, B))
        return false;
    const float A = static_cast<float>(2.0 / 3.0 * B * h);
    if (!store(c.FlowArea, A))
        return false;
    const double hd = h;
    const double logArg = std::sqrt(4 * hd + 1) + B;
    if (!(logArg > 0.0))
        return false;
    const float chi = static_cast<float>(std::sqrt(hd * (4 * hd + 1)) + 0.5 * std::log(logArg));
    return store(c.WettedPerimeter, chi);
}

bool twoStage(float h)
{
    mdlCAL& c = cal();
    const float b1 = c.SubWidth;
    const float h1 = c.SubHeight;
    const float m2 = c.SubSlope;
    const float b = c.BottomWidth;
    const float m = c.SideSlope;
    if (h <= h1) {
        // Water in the trench alone; the berm parts are dry.
        const TrapezoidValues t = trapezoidValues(b1, m2, h);
        if (!isFinite(t.A) || !isFinite(t.B) || !isFinite(t.chi))
            return false;
        storeParts<2>({t.B, 0.0f}, {t.A, 0.0f}, {t.chi, 1.0f}, t.B, t.A, t.chi);
        return true;
    }
    // The trench full to the berms, the water above it, and the berm parts.
    const TrapezoidValues trench = trapezoidValues(b1, m2, h1);
    const float d = h - h1;
    const float B1 = trench.B;
    const float B2 = b + m * d;
    const float B = B1 + 2 * B2;
    const float A1 = trench.A + B1 * d;
    const float A2 = d * (b + m * d / 2);
    const float A = A1 + 2 * A2;
    const float chi1 = trench.chi;
    const float chi2 = static_cast<float>(b + d * std::sqrt(1 + sq(m)));
    const float chi = chi1 + 2 * chi2;
    if (!isFinite(B) || !isFinite(A) || !isFinite(chi))
        return false;
    storeParts<2>({B1, B2}, {A1, A2}, {chi1, chi2}, B, A, chi);
    return true;
}

bool arcBottom(float h)
{
    mdlCAL& c = cal();
    const float b = c.BottomWidth;
    const float f = c.SubHeight;
    const float m = c.SideSlope;
    const float q = b / (2 * f);
    if (!isFinite(q))
        return false;  // no rise
    const float phi = static_cast<float>(kPi - 2 * std::atan(q));
    c.ArcHalfAngle = phi;
    const float R = static_cast<float>(b / 2 / std::sin(static_cast<double>(phi)));
    if (!store(c.Radius, R))
        return false;
    if (h > f) {
        const float d = h - f;
        const float A = static_cast<float>(sq(R) * phi - (R - f) * b / 2 + (b + m * d) * d);
        const float B = b + 2 * m * d;
        const float chi = static_cast<float>(2 * R * phi + 2 * d * std::sqrt(1 + sq(m)));
        return store(c.FlowArea, A) && store(c.TopWidth, B) && store(c.WettedPerimeter, chi);
    }
    // Within the arc: psi = arccos((R - h)/R), written through the arc
    // tangent so that c = 1 (a depth of exactly 0) fails like a division by 0.
    const float cc = (R - h) / R;
    if (!store(c.Diameter, cc))
        return false;
    const double root = std::sqrt(1 - sq(cc));
    if (!(root > 0.0))
        return false;
    const float psi = static_cast<float>(std::atan(-cc / root) + 2 * std::atan(1.0));
    c.WettedArcHalfAngle = psi;
    const double s = std::sin(static_cast<double>(psi));
    const float A = static_cast<float>(sq(R) * psi - (R - h) * R * s);
    if (!store(c.FlowArea, A))
        return false;
    const float chi = 2 * R * psi;
    if (!store(c.WettedPerimeter, chi))
        return false;
    const float B = static_cast<float>(2 * R * s);
    c.TopWidth = B;
    return true;
}

struct Compound2 {
    float b, hL, bL, mL, mLu, hH, bH, mH, mHu;
};

Compound2 compound2Sides()
{
    const auto& d = cal().Compound2Dims;
    const float b = d[0], b1 = d[1], b2 = d[2], h1 = d[3], h2 = d[4];
    const float m1 = d[5], m2 = d[6], m3 = d[7], m4 = d[8];
    // The right berm is the low side unless it lies higher than the left.
    if (h2 > h1)
        return {b, h1, b1, m1, m3, h2, b2, m2, m4};
    return {b, h2, b2, m2, m4, h1, b1, m1, m3};
}

bool compoundWithBerms(float h)
{
    mdlCAL& c = cal();
    const auto& d = c.Compound2Dims;
    for (float v : d)
        if (!isFinite(v))
            return false;
    c.BottomWidth = d[0];
    slot(14, d[9]);
    c.FloodplainN = d[10];
    const Compound2 s = compound2Sides();
    const float b = s.b;
    const double sL = std::sqrt(1 + sq(s.mL));
    const double sH = std::sqrt(1 + sq(s.mH));
    const float mm = s.mL + s.mH;

    float B1, B2 = 0, B3 = 0, A1, A2 = 0, A3 = 0, chi1, chi2 = 1, chi3 = 1;
    float B, A, chi;
    if (h <= s.hL) {
        B1 = b + mm * h;
        A1 = h * (b + mm * h / 2);
        chi1 = static_cast<float>(b + h * (sL + sH));
        B = B1;
        A = A1;
        chi = chi1;
    } else if (h <= s.hH) {
        const float dL = h - s.hL;
        B1 = b + mm * s.hL;
        B2 = s.bL + s.mLu * dL;
        A1 = s.hL * (b + mm * s.hL / 2) + B1 * dL;
        A2 = dL * (s.bL + s.mLu * dL / 2);
        chi1 = static_cast<float>(b + s.hL * (sL + sH));
        chi2 = static_cast<float>(s.bL + dL * std::sqrt(1 + sq(s.mLu)));
        B = B1 + B2;
        A = A1 + A2;
        chi = chi1 + chi2;
    } else {
        const float dL = h - s.hL;
        const float dH = h - s.hH;
        const float band = s.hH - s.hL;
        B1 = b + s.mL * s.hL + s.mH * s.hH;
        B2 = s.bL + s.mLu * dL;
        B3 = s.bH + s.mHu * dH;
        A1 = s.hL * (b + mm * s.hL / 2) + band * (B1 - band * s.mH / 2) + B1 * dH;
        A2 = dL * (s.bL + s.mLu * dL / 2);
        A3 = dH * (s.bH + s.mHu * dH / 2);
        chi1 = static_cast<float>(b + s.hL * sL + s.hH * sH);
        chi2 = static_cast<float>(s.bL + dL * std::sqrt(1 + sq(s.mLu)));
        chi3 = static_cast<float>(s.bH + dH * std::sqrt(1 + sq(s.mHu)));
        B = B1 + B2 + B3;
        A = A1 + A2 + A3;
        chi = chi1 + chi2 + chi3;
    }
    if (!isFinite(B) || !isFinite(A) || !isFinite(chi))
        return false;
    storeParts<3>({B1, B2, B3}, {A1, A2, A3}, {chi1, chi2, chi3}, B, A, chi);
    return true;
}

bool evalSection(float h)
{
    switch (cal().CalcSubType) {
    case 1: return trapezoid(h);
    case 2: return circle(h);
    case 3: return uShape(h);
    case 4: return parabola(h);
    case 5: return twoStage(h);
    case 6: return arcBottom(h);
    case 7: return compoundWithBerms(h);
    default: return false;
    }
}

bool nonNeg(float v) { return isFinite(v) && v >= 0.0f; }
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
// HydraulicRadius is left at the part's R, as the callers expect.
double partDischarge(float A, float chi, double sqrtI, float n)
{
    const float R = A / chi;
    cal().HydraulicRadius = R;
    return A * std::pow(static_cast<double>(R), 2.0 / 3.0) * sqrtI / n;
}

// Critical discharge of one part, sqrt(g A^3 / (alpha B)); 0 for a dry part.
double partCriticalDischarge(float A, float B, float alpha)
{
    if (B == 0.0f)
        return 0.0;
    return std::sqrt(kG * std::pow(static_cast<double>(A), 3.0) / (static_cast<double>(alpha) * B));
}

Trial normalTrial()
{
    mdlCAL& c = cal();
    const int shape = c.CalcSubType;
    const float Q = c.DischargeQ;
    const double sqrtI = std::sqrt(static_cast<double>(c.BedSlope));
    Trial t;
    if (shape == 5 || shape == 7) {
        const float n1 = shape == 5 ? c.Roughness : slotf(14);
        const float n2 = shape == 5 ? c.Roughness : c.FloodplainN;
        const double q1 = partDischarge(slotf(1), slotf(7), sqrtI, n1);
        const double q2 = partDischarge(slotf(2), slotf(8), sqrtI, n2);
        double carried = q1;
        if (shape == 5) {
            carried += 2 * q2;
        } else {
            const double q3 = partDischarge(slotf(3), slotf(9), sqrtI, n2);
            carried += q2 + q3;
        }
        t.excess = Q - carried;
        t.scale = std::max(static_cast<double>(Q), carried);
    } else {
        const float R = c.FlowArea / c.WettedPerimeter;
        if (!isFinite(R))
            return t;
        c.HydraulicRadius = R;
        const double need = Q * c.Roughness / sqrtI;
        const double carried = c.FlowArea * std::pow(static_cast<double>(R), 2.0 / 3.0);
        t.excess = need - carried;
        t.scale = std::max(std::fabs(need), carried);
    }
    t.ok = isFinite(t.excess);
    return t;
}

Trial criticalTrial()
{
    mdlCAL& c = cal();
    const int shape = c.CalcSubType;
    const float Q = c.DischargeQ;
    const float alpha = c.EnergyCoefAlpha;
    Trial t;
    if (shape == 5 || shape == 7) {
        double qc = partCriticalDischarge(slotf(1), slotf(11), alpha);
        const double qc2 = partCriticalDischarge(slotf(2), slotf(12), alpha);
        if (shape == 5)
            qc += 2 * qc2;
        else
            qc += qc2 + partCriticalDischarge(slotf(3), slotf(13), alpha);
        t.excess = Q - qc;
        t.scale = std::max(static_cast<double>(Q), qc);
    } else {
        // A^3/B compared with alpha Q^2/g, multiplied through by B; a
        // positive A^3 - alpha Q^2 B/g means the trial lies above hk.
        const double a3 = std::pow(static_cast<double>(c.FlowArea), 3.0);
        const double rhs = alpha * std::pow(static_cast<double>(Q), 2.0) * c.TopWidth / kG;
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

// The shared cells that evaluating the section and a trial write.
struct SectionCells {
    float FlowArea, WettedPerimeter, TopWidth, HydraulicRadius, Radius, HalfAngle, ArcHalfAngle,
        WettedArcHalfAngle, Diameter, BottomWidth, FloodplainN;
    std::array<double, 15> SubSection;

    static SectionCells save()
    {
        const mdlCAL& c = cal();
        return {c.FlowArea,  c.WettedPerimeter, c.TopWidth,           c.HydraulicRadius,
                c.Radius,    c.HalfAngle,       c.ArcHalfAngle,       c.WettedArcHalfAngle,
                c.Diameter,  c.BottomWidth,     c.FloodplainN,        c.SubSection};
    }
    void restore() const
    {
        mdlCAL& c = cal();
        c.FlowArea = FlowArea;
        c.WettedPerimeter = WettedPerimeter;
        c.TopWidth = TopWidth;
        c.HydraulicRadius = HydraulicRadius;
        c.Radius = Radius;
        c.HalfAngle = HalfAngle;
        c.ArcHalfAngle = ArcHalfAngle;
        c.WettedArcHalfAngle = WettedArcHalfAngle;
        c.Diameter = Diameter;
        c.BottomWidth = BottomWidth;
        c.FloodplainN = FloodplainN;
        c.SubSection = SubSection;
    }
};

// True when the equation is already met or passed at the smallest depth a
// search reports, so the depth sought lies below it. Evaluating there leaves
// the shared state as it was.
template <class TrialFn>
bool rootBelowSmallestDepth(TrialFn trialAt)
{
    const SectionCells saved = SectionCells::save();
    bool below = false;
    if (evalSection(kSmallestDepth)) {
        const Trial t = trialAt();
        below = t.ok && t.excess <= 0;
    }
    saved.restore();
    return below;
}

// The bisection shared by both depth routines. A trial the geometry cannot
// evaluate (a circle above its crown) repeats the residual of the trial
// before it. It stops at a trial that meets the absolute tolerance and
// satisfies its equation to 0.1 % of the largest term; a depth below
// kSmallestDepth is refused before iterating.
template <class TrialFn>
float bisectDepth(TrialFn trialAt, DepthStatus& status)
{
    mdlCAL& c = cal();
    if (rootBelowSmallestDepth(trialAt)) {
        c.LoopIndex = 0;
        status = DepthStatus::TooSmall;
        return 0.0f;
    }
    const BisectionSpec spec =
        channelSearch(c.CalcSubType == 2 ? static_cast<float>(1.9999999 * c.Diameter) : kBracket);
    const RootResult r = bisectRoot(spec, [&](double h) {
        RootSample s;
        if (evalSection(static_cast<float>(h))) {
            const Trial t = trialAt();
            s.ok = t.ok;
            s.residual = t.excess;
            s.scale = t.scale;
        }
        return s;
    });
    c.LoopIndex = static_cast<int16_t>(r.iterations);
    status = depthStatus(r.status);
    return static_cast<float>(r.x);
}

void setStatus(DepthStatus* out, DepthStatus s)
{
    if (out)
        *out = s;
}

} // namespace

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

float CalcSectionElements(float h, bool* ok)
{
    const bool done = evalSection(h);
    if (ok)
        *ok = done;
    return 0.0f;
}

bool SectionDimsValid()
{
    const mdlCAL& c = cal();
    switch (c.CalcSubType) {
    case 1:
        return nonNeg(c.BottomWidth) && nonNeg(c.SideSlope)
            && (c.BottomWidth > 0.0f || c.SideSlope > 0.0f);
    case 2:
        return positive(c.Diameter);
    case 3:
        return positive(c.Radius);
    case 4:
        return true;
    case 5:
        return nonNeg(c.SubWidth) && nonNeg(c.SubHeight) && nonNeg(c.SubSlope)
            && nonNeg(c.BottomWidth) && nonNeg(c.SideSlope)
            && (c.SubWidth > 0.0f || c.SubSlope > 0.0f);
    case 6:
        return positive(c.BottomWidth) && positive(c.SubHeight) && nonNeg(c.SideSlope);
    case 7: {
        const auto& d = c.Compound2Dims;
        for (size_t k = 0; k < 9; ++k)
            if (!nonNeg(d[k]))
                return false;
        const float m1 = d[5], m2 = d[6];
        return (d[0] > 0.0f || m1 > 0.0f || m2 > 0.0f) && positive(d[9]) && positive(d[10]);
    }
    default:
        return false;
    }
}

float CompositeRoughness()
{
    const mdlCAL& c = cal();
    const double n1 = slotf(14);
    const double n2 = c.FloodplainN;
    double sum = 0;
    if (slotf(1) != 0.0f)
        sum += slotf(7) * std::pow(n1, 1.5);
    if (slotf(2) != 0.0f)
        sum += slotf(8) * std::pow(n2, 1.5);
    if (slotf(3) != 0.0f)
        sum += slotf(9) * std::pow(n2, 1.5);
    return static_cast<float>(std::pow(sum / c.WettedPerimeter, 2.0 / 3.0));
}

float CalcNormalDepth(DepthStatus* status)
{
    mdlCAL& c = cal();
    const int shape = c.CalcSubType;
    const bool roughOk = shape == 7 ? true : positive(c.Roughness);
    if (!SectionDimsValid() || !positive(c.DischargeQ) || !roughOk) {
        c.LoopIndex = 0;
        setStatus(status, DepthStatus::BadInput);
        return 0.0f;
    }
    if (!(c.BedSlope > 0.0f) || !isFinite(c.BedSlope)) {
        c.LoopIndex = 0;
        setStatus(status, DepthStatus::NonPositiveSlope);
        return 0.0f;
    }
    DepthStatus st = DepthStatus::Ok;
    const float h = bisectDepth(normalTrial, st);
    if (shape == 7 && st != DepthStatus::BadInput) {
        const float n = CompositeRoughness();
        if (isFinite(n))
            c.Roughness = n;
    }
    setStatus(status, st);
    return h;
}

float CalcCriticalDepth(DepthStatus* status)
{
    mdlCAL& c = cal();
    if (!SectionDimsValid() || !positive(c.DischargeQ) || !positive(c.EnergyCoefAlpha)) {
        c.LoopIndex = 0;
        setStatus(status, DepthStatus::BadInput);
        return 0.0f;
    }
    DepthStatus st = DepthStatus::Ok;
    const float h = bisectDepth(criticalTrial, st);
    setStatus(status, st);
    return h;
}

float CalcCriticalSlope(DepthStatus* status)
{
    mdlCAL& c = cal();
    if (!positive(c.Roughness)) {
        c.LoopIndex = 0;
        setStatus(status, DepthStatus::BadInput);
        return 0.0f;
    }
    DepthStatus st = DepthStatus::Ok;
    const float hk = CalcCriticalDepth(&st);
    if (st != DepthStatus::Ok) {
        setStatus(status, st);
        return 0.0f;
    }
    if (!evalSection(hk)) {
        setStatus(status, DepthStatus::BadInput);
        return 0.0f;
    }
    const float R = c.FlowArea / c.WettedPerimeter;
    const float C = static_cast<float>(std::pow(static_cast<double>(R), 1.0 / 6.0) * (1 / c.Roughness));
    const float ik = static_cast<float>(kG * c.WettedPerimeter
                                        / (c.EnergyCoefAlpha * std::pow(static_cast<double>(C), 2.0)
                                           * c.TopWidth));
    if (!isFinite(R) || !isFinite(C) || !isFinite(ik) || !(ik > 0.0f)) {
        setStatus(status, DepthStatus::BadInput);
        return 0.0f;
    }
    // ik as stored must satisfy ik*alpha*C^2*B = g*chi (an ik that lost its
    // digits to the range of single precision does not).
    const double gChi = kG * static_cast<double>(c.WettedPerimeter);
    const double lhs = static_cast<double>(ik) * c.EnergyCoefAlpha * sq(C) * c.TopWidth;
    if (!withinRelative(lhs - gChi, std::max(std::fabs(lhs), gChi), kEquationTolerance)) {
        setStatus(status, DepthStatus::BadInput);
        return 0.0f;
    }
    c.HydraulicRadius = R;
    c.ChezyC = C;
    setStatus(status, DepthStatus::Ok);
    return ik;
}
