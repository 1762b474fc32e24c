// The section geometry of a prismatic channel: area, top width, wetted
// perimeter (and the parts of a compound section) at a depth, for each shape.
// The depth searches over it are in sectiondepths.cpp.
#include "channels/core/section.h"

#include <algorithm>
#include <array>
#include <cmath>

// Arithmetic follows the single-precision rules of the calculators: an
// operation on two floats stays float, a square root, a power, an arc tangent
// or a decimal literal makes the expression double, and each result is
// rounded to float when it is stored. Every step that can fail (a root of a
// negative number, a division by zero, a logarithm of a non-positive number,
// an overflow) is checked before its result is stored.

namespace {

constexpr float kPi = 3.1415927f;

bool isFinite(double x) { return std::isfinite(x); }

double sq(float x) { return static_cast<double>(x) * static_cast<double>(x); }

// Stores a value in an element when it is a finite number; otherwise leaves
// the element as it was and says so.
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

// Stores the parts of a compound section and its totals.
template <size_t N>
void storeParts(SectionElements& e, const std::array<float, N>& B, const std::array<float, N>& A,
                const std::array<float, N>& chi, float Bt, float At, float chit)
{
    for (size_t k = 0; k < N; ++k)
        e.parts[k] = {A[k], chi[k], B[k]};
    e.B = Bt;
    e.A = At;
    e.chi = chit;
}

// Circular segment of radius r filled to depth h < r (shared by the circle
// and the U shape). Writes B, halfAngle, A, chi.
bool segmentBelowCentre(SectionElements& e, float r, float h)
{
    const float rh = r - h;
    const double t = sq(r) - sq(rh);
    if (!(t >= 0.0))
        return false;
    const float B = static_cast<float>(2 * std::sqrt(t));
    if (!store(e.B, B))
        return false;
    const float q = B / 2 / rh;
    if (!isFinite(q))
        return false;
    const float theta = static_cast<float>(std::atan(q));
    e.halfAngle = theta;
    const float A = static_cast<float>(sq(r) * theta - rh * B / 2);
    if (!store(e.A, A))
        return false;
    const float chi = 2 * r * theta;
    return store(e.chi, chi);
}

bool trapezoid(const SectionDims& s, SectionElements& e, float h)
{
    const TrapezoidValues t = trapezoidValues(s.b, s.m, h);
    return store(e.A, t.A) && store(e.B, t.B) && store(e.chi, t.chi);
}

bool circle(const SectionDims& s, SectionElements& e, float h)
{
    const float D = s.D;
    const float r = D / 2;
    if (!store(e.radius, r))
        return false;
    if (h > r) {
        const float hr = h - r;
        const double t = sq(r) - sq(hr);
        if (!(t >= 0.0))
            return false;  // above the crown
        const float B = static_cast<float>(2 * std::sqrt(t));
        e.B = B;
        const float q = B / 2 / hr;
        if (!isFinite(q))
            return false;
        const float theta = static_cast<float>(std::atan(q));
        e.halfAngle = theta;
        const float A = static_cast<float>(kPi * sq(r) - (sq(r) * theta - hr * B / 2));
        if (!store(e.A, A))
            return false;
        const float chi = kPi * D - 2 * r * theta;
        return store(e.chi, chi);
    }
    if (h < r)
        return segmentBelowCentre(e, r, h);
    // Exactly half full: the segment formulas would divide by zero.
    const float A = static_cast<float>(kPi * sq(r) / 2);
    if (!store(e.A, A))
        return false;
    e.B = 2 * r;
    e.chi = kPi * r;
    return true;
}

bool uShape(const SectionDims& s, SectionElements& e, float h)
{
    const float r = s.r;
    if (h >= r) {
        const float A = static_cast<float>(kPi * sq(r) / 2 + 2 * r * (h - r));
        if (!store(e.A, A))
            return false;
        e.B = 2 * r;
        const float chi = kPi * r + 2 * (h - r);
        return store(e.chi, chi);
    }
    return segmentBelowCentre(e, r, h);
}

bool parabola(SectionElements& e, float h)
{
    if (!(h >= 0.0f))
        return false;
    const float B = static_cast<float>(2 * std::sqrt(static_cast<double>(h)));
    if (!store(e.B, B))
        return false;
    const float A = static_cast<float>(2.0 / 3.0 * B * h);
    if (!store(e.A, A))
        return false;
    const double hd = h;
    const double logArg = std::sqrt(4 * hd + 1) + B;
    if (!(logArg > 0.0))
        return false;
    const float chi = static_cast<float>(std::sqrt(hd * (4 * hd + 1)) + 0.5 * std::log(logArg));
    return store(e.chi, chi);
}

bool twoStage(const SectionDims& s, SectionElements& e, float h)
{
    const float b1 = s.b1;
    const float h1 = s.h1;
    const float m2 = s.m2;
    const float b = s.b;
    const float m = s.m;
    if (h <= h1) {
        // Water in the trench alone; the berm parts are dry.
        const TrapezoidValues t = trapezoidValues(b1, m2, h);
        if (!isFinite(t.A) || !isFinite(t.B) || !isFinite(t.chi))
            return false;
        storeParts<2>(e, {t.B, 0.0f}, {t.A, 0.0f}, {t.chi, 1.0f}, t.B, t.A, t.chi);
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
    storeParts<2>(e, {B1, B2}, {A1, A2}, {chi1, chi2}, B, A, chi);
    return true;
}

bool arcBottom(const SectionDims& s, SectionElements& e, float h)
{
    const float b = s.b;
    const float f = s.f;
    const float m = s.m;
    const float q = b / (2 * f);
    if (!isFinite(q))
        return false;  // no rise
    const float phi = static_cast<float>(kPi - 2 * std::atan(q));
    e.arcHalfAngle = phi;
    const float R = static_cast<float>(b / 2 / std::sin(static_cast<double>(phi)));
    if (!store(e.radius, R))
        return false;
    if (h > f) {
        const float d = h - f;
        const float A = static_cast<float>(sq(R) * phi - (R - f) * b / 2 + (b + m * d) * d);
        const float B = b + 2 * m * d;
        const float chi = static_cast<float>(2 * R * phi + 2 * d * std::sqrt(1 + sq(m)));
        return store(e.A, A) && store(e.B, B) && store(e.chi, chi);
    }
    // Within the arc: psi = arccos((R - h)/R), written through the arc
    // tangent so that c = 1 (a depth of exactly 0) fails like a division by 0.
    const float cc = (R - h) / R;
    if (!store(e.arcCos, cc))
        return false;
    const double root = std::sqrt(1 - sq(cc));
    if (!(root > 0.0))
        return false;
    const float psi = static_cast<float>(std::atan(-cc / root) + 2 * std::atan(1.0));
    e.wettedArcHalfAngle = psi;
    const double sn = std::sin(static_cast<double>(psi));
    const float A = static_cast<float>(sq(R) * psi - (R - h) * R * sn);
    if (!store(e.A, A))
        return false;
    const float chi = 2 * R * psi;
    if (!store(e.chi, chi))
        return false;
    const float B = static_cast<float>(2 * R * sn);
    e.B = B;
    return true;
}

struct Compound2 {
    float b, hL, bL, mL, mLu, hH, bH, mH, mHu;
};

Compound2 compound2Sides(const std::array<float, 11>& d)
{
    const float b = d[0], b1 = d[1], b2 = d[2], h1 = d[3], h2 = d[4];
    const float m1 = d[5], m2 = d[6], m3 = d[7], m4 = d[8];
    // The right berm is the low side unless it lies higher than the left.
    if (h2 > h1)
        return {b, h1, b1, m1, m3, h2, b2, m2, m4};
    return {b, h2, b2, m2, m4, h1, b1, m1, m3};
}

bool compoundWithBerms(const SectionDims& sd, SectionElements& e, float h)
{
    const auto& d = sd.compound2;
    for (float v : d)
        if (!isFinite(v))
            return false;
    e.n1 = d[9];
    e.n2 = d[10];
    const Compound2 s = compound2Sides(d);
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
    storeParts<3>(e, {B1, B2, B3}, {A1, A2, A3}, {chi1, chi2, chi3}, B, A, chi);
    return true;
}

// Evaluates the section at depth h into `e`, which keeps the values of the
// depth evaluated before where a step cannot be formed.
bool evalSection(const SectionDims& s, SectionElements& e, float h)
{
    switch (s.shape) {
    case 1: return trapezoid(s, e, h);
    case 2: return circle(s, e, h);
    case 3: return uShape(s, e, h);
    case 4: return parabola(e, h);
    case 5: return twoStage(s, e, h);
    case 6: return arcBottom(s, e, h);
    case 7: return compoundWithBerms(s, e, h);
    default: return false;
    }
}

bool nonNeg(float v) { return isFinite(v) && v >= 0.0f; }
bool positive(float v) { return isFinite(v) && v > 0.0f; }

}  // namespace

SectionElements sectionElements(const SectionDims& s, float h)
{
    SectionElements e;
    evaluateSection(s, h, e);
    return e;
}

bool evaluateSection(const SectionDims& s, float h, SectionElements& e)
{
    e.ok = evalSection(s, e, h);
    return e.ok;
}

bool sectionDimsValid(const SectionDims& s)
{
    switch (s.shape) {
    case 1:
        return nonNeg(s.b) && nonNeg(s.m) && (s.b > 0.0f || s.m > 0.0f);
    case 2:
        return positive(s.D);
    case 3:
        return positive(s.r);
    case 4:
        return true;
    case 5:
        return nonNeg(s.b1) && nonNeg(s.h1) && nonNeg(s.m2) && nonNeg(s.b) && nonNeg(s.m)
            && (s.b1 > 0.0f || s.m2 > 0.0f);
    case 6:
        return positive(s.b) && positive(s.f) && nonNeg(s.m);
    case 7: {
        const auto& d = s.compound2;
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
