/*
 * Gives the area, wetted perimeter and top width of five tunnel section shapes, and builds depth
 * searches and step-method water-surface profiles on them. tunnelSectionAt() sends a depth to one
 * helper per shape, each computing in double and narrowing to float through elements(). The normal
 * and critical depths both bisect a residual of tunnelSectionAt() through depthBisection(), and
 * tunnelCriticalFlow() derives the critical slope from the section at the critical depth. The two
 * profile routines walk the depth by DepthStep from ProfileDepth, call tunnelSectionAt() at each
 * section, and write ProfileDepth and their result back into the TunnelState.
 */
#include "tunnels/core/tunnelsection.h"

#include "platform/core/interpolate.h"
#include "platform/core/rootfind.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace tunnel;

namespace {

// arccos and arcsin of an argument that rounding may have pushed just past
// +-1 (a depth at the floor or at the crown).
double acosClamped(double x) { return std::acos(x > 1 ? 1.0 : (x < -1 ? -1.0 : x)); }
double asinClamped(double x) { return std::asin(x > 1 ? 1.0 : (x < -1 ? -1.0 : x)); }

// Narrows the double results to float in the order area, perimeter, top width, which is the order
// of SectionElements' fields.
SectionElements elements(double A, double chi, double B)
{
    return {static_cast<float>(A), static_cast<float>(chi), static_cast<float>(B)};
}

// Three bands: full at or above 2r (top width 0), the upper half, and the lower half. For r = 1, h
// = 1 the lower branch gives th = pi/2, A = 1.5708, chi = 3.1416, B = 2.
SectionElements circle(const TunnelSegment& seg, double h)
{
    const double r = seg.r;
    const double pi = Pi;
    if (h >= 2 * r)
        return elements(r * r * pi, 2 * pi * r, 0);
    if (h > r) {
        const double th = acosClamped((h - r) / r);
        return elements(r * r * (pi - th) + r * (h - r) * std::sin(th), 2 * pi * r - 2 * r * th,
                        2 * r * std::sin(th));
    }
    const double th = acosClamped((r - h) / r);
    return elements(r * r * th - r * (r - h) * std::sin(th), 2 * r * th, 2 * r * std::sin(th));
}

// Below di the section is a rectangle. Above it, th is the arch's half angle and crown is the top
// of the arch. At or above the crown, x = 1 gives th2 = 0 and so B = 0. For b = 2, di = 1, r = 2
// at h = 1: th = th2 = 0.5236, which gives A = 2, chi = 4, B = 2, the rectangle's values at di.
SectionElements gateHole(const TunnelSegment& seg, double h)
{
    const double b = seg.b, di = seg.di, r = seg.r;
    if (h < di)
        return elements(b * h, 2 * h + b, b);
    const double th = asinClamped(b * 0.5 / r);
    const double crown = di + r - r * std::cos(th);
    const double x = h >= crown ? 1.0 : (h + r * std::cos(th) - di) / r;
    const double th2 = acosClamped(x);
    const double B = 2 * r * std::sin(th2);
    const double A = b * di - (b / 2) * r * std::cos(th) + r * r * (th - th2)
                     + (B / 2) * r * std::cos(th2);
    return elements(A, 2 * di + b + 2 * r * (th - th2), B);
}

// The corner radius is q = r/4. There are three bands: rounded corners beside a 1.5r flat floor up
// to q, vertical walls 2r apart up to r, then the semicircular top. At h = q the first band gives
// B = 1.5r + 2q = 2r, meeting the wall band.
SectionElements stdGateHole(const TunnelSegment& seg, double h)
{
    const double r = seg.r, q = r / 4;
    const double pi = Pi;
    if (h <= q) {
        const double th = acosClamped((q - h) / q);
        return elements(1.5 * r * h + q * q * th - q * (q - h) * std::sin(th), 2 * q * th + 1.5 * r,
                        1.5 * r + 2 * q * std::sin(th));
    }
    if (h <= r)
        return elements(2 * r * (h - q) + (pi / 2) * q * q + 1.5 * r * q, 2 * (h - q) + pi * q + 1.5 * r,
                        2 * r);
    const double x = h >= 2 * r ? 1.0 : (h - r) / r;
    const double th = acosClamped(x);
    const double hr = h >= 2 * r ? r : h - r;
    return elements(r * hr * std::sin(th) + r * r * (pi / 2 - th) + (pi / 2) * q * q + 1.5 * r * q
                        + 2 * r * (r - q),
                    (pi * r - 2 * r * th) + pi * q + 1.5 * r + 2 * (r - q), 2 * r * std::sin(th));
}

// Four bands split at 0.0898r, 0.2716r and r. At h = r the third band gives A = 1.8113 r^2, chi =
// 3.4832 r and B = 2r, and the top band adds the semicircle to exactly these.
SectionElements horseshoe(const TunnelSegment& seg, double h)
{
    const double r = seg.r;
    const double pi = Pi;
    // The lowest band is a circular segment of radius 3r.
    if (h <= 0.0898 * r) {
        const double th = acosClamped((3 * r - h) / (3 * r));
        return elements((3 * r) * (3 * r) * th - 3 * r * (3 * r - h) * std::sin(th), 6 * r * th,
                        6 * r * std::sin(th));
    }
    if (h <= 0.2716 * r) {
        const double d = 0.2425 * r - (h - 0.0898 * r);
        const double th = acosClamped(d / (0.25 * r)) - 0.2453;
        const double sn = std::sin(th + 0.2453);
        const double t = std::tan(0.2453);
        const double A = (0.25 * r) * (0.25 * r) * th - (0.25 * r * sn - t * d) * d
                         + (h - 0.0898 * r) * (t * d + 0.0607 * r)
                         + (h - 0.0898 * r) * (1.4568 * r - 2 * 0.0607 * r) + 0.0875 * r * r;
        return elements(A, 2 * th * 0.25 * r + 1.4715 * r, 1.3354 * r + 2 * 0.25 * r * sn);
    }
    if (h <= r) {
        const double th = asinClamped((r - h) / (3 * r));
        const double Bs = 2 * r - 6 * r * (1 - std::cos(th));
        const double A =
            1.8113 * r * r - (9 * r * r * th - 3 * r * (r - h) * std::cos(th) + (r - h) * Bs);
        return elements(A, 3.4832 * r - 6 * r * th, Bs);
    }
    const double x = h >= 2 * r ? 1.0 : (h - r) / r;
    const double th = acosClamped(x);
    const double hr = h >= 2 * r ? r : h - r;
    return elements(r * hr * std::sin(th) + r * r * (pi / 2 - th) + 1.8113 * r * r,
                    (pi * r - 2 * r * th) + 3.4832 * r, 2 * r * std::sin(th));
}

}  // namespace

const QStringList& tunnelShapeTexts()
{
    // The list order fixes the enum values: index plus one is the TunnelShape.
    static const QStringList texts = {QStringLiteral("矩形"), QStringLiteral("圆形"),
                                      QStringLiteral("门洞形"),
                                      QStringLiteral("标准门洞形(底角修圆)"),
                                      QStringLiteral("标准马蹄形")};
    return texts;
}

TunnelShape tunnelShapeOf(const QString& text)
{
    // indexOf() gives -1 for any other text, so the cast yields 0, None. For example, "圆形" has
    // index 1 and gives Circle.
    return static_cast<TunnelShape>(tunnelShapeTexts().indexOf(text) + 1);
}

float tunnelSectionHeight(const TunnelSegment& seg)
{
    switch (seg.shape) {
    case TunnelShape::Rectangle:
        return seg.di;
    case TunnelShape::GateHole: {
        const double r = seg.r, b = seg.b;
        // The max() keeps the root real when b/2 exceeds r; the height is then di + r.
        return static_cast<float>((r + seg.di) - std::sqrt(std::max(0.0, r * r - b * b / 4)));
    }
    case TunnelShape::Circle:
    case TunnelShape::StdGateHole:
    case TunnelShape::Horseshoe:
        return 2 * seg.r;
    default:
        return 0;
    }
}

double tunnelFullHeight(const TunnelSegment& seg)
{
    switch (seg.shape) {
    case TunnelShape::Rectangle:
        return seg.di;
    case TunnelShape::GateHole: {
        const double x = seg.b * 0.5 / seg.r;
        // atan(x / sqrt(1 - x^2)) is the half angle asin(b / 2r). It is rounded to float, so the
        // result can differ in the last digits from tunnelSectionHeight().
        const float halfAngle = static_cast<float>(std::atan(x / std::sqrt(1 - x * x)));
        return seg.di + seg.r * (1 - std::cos(double(halfAngle)));
    }
    default:
        return 2 * seg.r;
    }
}

const TunnelSegment& tunnelBodySegment(const TunnelInput& in)
{
    // A static default segment stays valid for the returned reference when there are no segments.
    static const TunnelSegment none;
    if (in.segments.empty())
        return none;
    // With one segment, back() is that segment.
    return in.segments.size() >= 2 ? in.segments[1] : in.segments.back();
}

SectionElements tunnelSectionAt(const TunnelSegment& seg, float hf)
{
    // The rectangle takes any depth as given, because it has no crown. The closed shapes give a
    // dry section below 0.
    const double h = hf;
    switch (seg.shape) {
    case TunnelShape::Rectangle:
        return elements(double(seg.b) * h, 2 * h + seg.b, seg.b);
    case TunnelShape::Circle:
        return h < 0 ? SectionElements() : circle(seg, h);
    case TunnelShape::GateHole:
        return h < 0 ? SectionElements() : gateHole(seg, h);
    case TunnelShape::StdGateHole:
        return h < 0 ? SectionElements() : stdGateHole(seg, h);
    case TunnelShape::Horseshoe:
        return h < 0 ? SectionElements() : horseshoe(seg, h);
    default:
        return {};
    }
}

namespace {

// The depth bisection both depth routines share: between 0 and just under
// twice the outlet height, single-precision trials, tolerance 0.001 on the
// residual, passes 0..2000. `residual` evaluates the section at the trial
// depth and is positive when the depth must grow.
float depthBisection(const TunnelInput& in, const std::function<double(float)>& residual)
{
    // The upper bound stays just under twice the outlet height, and trials are taken in single
    // precision.
    BisectionSpec spec;
    spec.lo = 0;
    spec.hi = 1.9999999f * in.outletHeight;
    spec.absTolerance = 0.001;
    spec.lastIteration = 2000;
    spec.precision = RootPrecision::Single;
    const RootResult r = bisectRoot(spec, [&](double h) {
        RootSample sample;
        sample.residual = residual(static_cast<float>(h));
        // A non-finite residual, such as one from a dry or zero-area trial, is marked not usable,
        // and its magnitude is the sample's scale.
        sample.ok = std::isfinite(sample.residual);
        sample.scale = std::fabs(sample.residual);
        return sample;
    });
    return static_cast<float>(r.x);
}

}  // namespace

float tunnelNormalDepth(const TunnelInput& in, const TunnelSegment& seg, double q)
{
    // The negated test also catches a NaN slope. The return is half the upper bound, 0.9999999 x
    // outletHeight.
    if (!(in.i > 0)) {
        // No uniform flow on a flat or adverse bed: the first midpoint.
        return (1.9999999f * in.outletHeight + 0) / 2;
    }
    // From Manning's Q = A R^(2/3) sqrt(i) / n. The residual is positive while A R^(2/3) falls
    // short, so the depth must grow.
    const double target = double(seg.n) * q / std::sqrt(double(in.i));
    return depthBisection(in, [&](float h) {
        const SectionElements e = tunnelSectionAt(seg, h);
        // A dry section has no perimeter and is given R = 0 rather than a division by zero.
        const float R = e.perimeter > 0 ? e.area / e.perimeter : 0;
        return target - double(e.area) * std::pow(double(R), 2.0 / 3.0);
    });
}

float tunnelCriticalDepth(const TunnelInput& in, const TunnelSegment& seg, double q)
{
    // g is taken as 9.81 here in double, not as the float constant.
    const double q2g = q * q / 9.81;
    // A^3 - B Q^2/g above zero: the depth is too large.
    return depthBisection(in, [&](float h) {
        const SectionElements e = tunnelSectionAt(seg, h);
        const double A = e.area;
        return -(A * A * A - double(e.topWidth) * q2g);
    });
}

CriticalFlow tunnelCriticalFlow(const TunnelInput& in, const TunnelSegment& seg, double q)
{
    CriticalFlow c;
    c.depth = tunnelCriticalDepth(in, seg, q);
    const SectionElements e = tunnelSectionAt(seg, c.depth);
    c.area = e.area;
    // With no perimeter or roughness, only the depth and area are filled and the slope stays 0.
    if (!(e.perimeter > 0) || !(seg.n > 0))
        return c;
    const float R = e.area / e.perimeter;
    // The Chezy coefficient R^(1/6) / n is rounded to float before it is squared.
    const double C = static_cast<float>(std::pow(double(R), 1.0 / 6.0) / seg.n);
    if (e.topWidth == 0)
        return c;
    c.slope = static_cast<float>(9.81 * e.perimeter / (C * 1.0 * C * e.topWidth));
    return c;
}

float tunnelCriticalSlope(const TunnelInput& in, const TunnelSegment& seg, double q)
{
    return tunnelCriticalFlow(in, seg, q).slope;
}

namespace {

// A section of a stepped profile: velocity, hydraulic radius, Chezy
// coefficient and specific energy.
struct ProfilePoint {
    float v, R, C, e;
};

// The length of one step between two sections of a tunnel of slope i, with
// the friction slope of their means.
float stepLength(const ProfilePoint& before, const ProfilePoint& at, float i)
{
    // The means of the two sections give the friction slope j = v^2 / (C^2 R). The step length is
    // the change in specific energy over (i - j).
    const float vm = (at.v + before.v) / 2;
    const float cm = (at.C + before.C) / 2;
    const float rm = (at.R + before.R) / 2;
    const float j = vm * vm / (cm * cm * rm);
    return (at.e - before.e) / (i - j);
}

}  // namespace

bool StepProfileLengthSemi(const TunnelInput& in, const TunnelSegment& seg, TunnelState& s)
{
    // ProfileDepth is overwritten with each trial depth, so it ends at the last section tried.
    const float start = static_cast<float>(s.ProfileDepth);
    const float end = s.ProfileEndDepth;
    const float step = s.DepthStep;
    s.LengthLkCalc = 0;
    // Already at the end depth: no length to go.
    if (start >= end)
        return true;
    float length = 0, previous = 0;
    float hBefore = start, vBefore = 0, rBefore = 0, cBefore = 0, eBefore = 0;
    // Sections k = 0..500, so at most 501 of them.
    for (int k = 0; k <= 500; ++k) {
        const float h = start + k * step;
        s.ProfileDepth = h;
        const SectionElements sec = tunnelSectionAt(seg, h);
        const float v = static_cast<float>(s.TunnelDischarge / sec.area);
        const float R = sec.area / sec.perimeter;
        const float C = static_cast<float>(std::pow(double(R), 1.0 / 6.0) * (1 / seg.n));
        // The specific energy is h + v^2/2g, with 2g = 19.62.
        const float e = static_cast<float>(double(v) * v / 19.62 + h);
        if (k > 0) {
            const float dl = stepLength({vBefore, rBefore, cBefore, eBefore}, {v, R, C, e}, in.i);
            previous = length;
            length = length + dl;
            if (!std::isfinite(length))
                return false;
        }
        // The first section whose depth magnitude reaches the end depth is interpolated back to
        // the end depth between this section and the one before.
        if (std::fabs(h) >= end) {
            // A start whose magnitude already reaches the end, such as a negative start, gives
            // length 0.
            if (k == 0)
                return true;
            float at = 0;
            if (!interpolateLinear(end, std::fabs(previous), hBefore, std::fabs(length), h, at))
                return false;
            s.LengthLkCalc = at;
            return true;
        }
        hBefore = h;
        vBefore = v;
        rBefore = R;
        cBefore = C;
        eBefore = e;
    }
    return false;
}

bool StepProfileLengthFree(const TunnelInput& in, const TunnelSegment& seg, TunnelState& s, float h0)
{
    const float start = static_cast<float>(s.ProfileDepth);
    const float step = s.DepthStep;
    const float L = in.L;
    float sum = 0, sumBefore = 0;
    float v = 0, r = 0, c = 0, e = 0;
    for (int k = 0; k <= 500; ++k) {
        // This is read before ProfileDepth is overwritten, so it is the previous section's depth;
        // at k = 0 it is the start itself.
        const float hBefore = static_cast<float>(s.ProfileDepth);
        const float h = start + k * step;
        s.ProfileDepth = h;
        // The profile tends to the normal depth and never passes it: once a
        // step reaches it, the rest of the tunnel runs at h0.
        if (k > 0 && (step > 0 ? h >= h0 : h <= h0)) {
            s.InletDepthHc = h0;
            return true;
        }
        const SectionElements sec = tunnelSectionAt(seg, h);
        // At k = 0 the previous values are the zero initialisers, but no step is taken from them.
        const float vBefore = v, rBefore = r, cBefore = c, eBefore = e;
        v = static_cast<float>(s.TunnelDischarge / sec.area);
        r = sec.area / sec.perimeter;
        c = static_cast<float>(std::pow(double(r), 1.0 / 6.0) / seg.n);
        e = static_cast<float>(h + double(v) * v / 19.62);
        if (k > 0) {
            const float ds = stepLength({vBefore, rBefore, cBefore, eBefore}, {v, r, c, e}, in.i);
            sumBefore = sum;
            sum = sum + ds;
            // An infinite or NaN accumulated length is also treated as reaching the normal depth.
            if (!std::isfinite(sum)) {
                s.InletDepthHc = h0;
                return true;
            }
        }
        // The depth at length L is interpolated between the last two sections. When k = 0 with L
        // <= 0, the start depth itself is taken.
        if (std::fabs(sum) >= L) {
            float hc = h;
            if (k > 0)
                interpolateLinear(L, hBefore, std::fabs(sumBefore), h, std::fabs(sum), hc);
            s.InletDepthHc = hc;
            return true;
        }
    }
    return false;
}
