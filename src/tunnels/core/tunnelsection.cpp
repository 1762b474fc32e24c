#include "tunnels/core/tunnelsection.h"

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

void store(TunnelState& s, double A, double chi, double B)
{
    s.FlowArea = static_cast<float>(A);
    s.WettedPerimeter = static_cast<float>(chi);
    s.TopWidth = static_cast<float>(B);
}

void dry(TunnelState& s) { store(s, 0, 0, 0); }

void circle(TunnelState& s, double h)
{
    const double r = s.Radius;
    const double pi = Pi;
    if (h >= 2 * r) {
        s.ArchHalfAngle = 0;
        store(s, r * r * pi, 2 * pi * r, 0);
        return;
    }
    if (h > r) {
        const double th = acosClamped((h - r) / r);
        s.ArchSineRatio = (h - r) / r;
        s.ArchHalfAngle = static_cast<float>(th);
        store(s, r * r * (pi - th) + r * (h - r) * std::sin(th), 2 * pi * r - 2 * r * th,
              2 * r * std::sin(th));
    } else {
        const double th = acosClamped((r - h) / r);
        s.ArchSineRatio = (r - h) / r;
        s.ArchHalfAngle = static_cast<float>(th);
        store(s, r * r * th - r * (r - h) * std::sin(th), 2 * r * th, 2 * r * std::sin(th));
    }
}

void gateHole(TunnelState& s, double h)
{
    const double b = s.BottomWidth, di = s.Diameter, r = s.Radius;
    if (h < di) {
        store(s, b * h, 2 * h + b, b);
        return;
    }
    const double th = asinClamped(b * 0.5 / r);
    s.ArchHalfAngle = static_cast<float>(th);
    const double crown = di + r - r * std::cos(th);
    const double x = h >= crown ? 1.0 : (h + r * std::cos(th) - di) / r;
    s.ArchSineRatio = x;
    const double th2 = acosClamped(x);
    s.SurfaceHalfAngle = static_cast<float>(th2);
    const double B = 2 * r * std::sin(th2);
    const double A = b * di - (b / 2) * r * std::cos(th) + r * r * (th - th2)
                     + (B / 2) * r * std::cos(th2);
    store(s, A, 2 * di + b + 2 * r * (th - th2), B);
}

void stdGateHole(TunnelState& s, double h)
{
    const double r = s.Radius, q = r / 4;
    const double pi = Pi;
    if (h <= q) {
        const double th = acosClamped((q - h) / q);
        s.ArchHalfAngle = static_cast<float>(th);
        store(s, 1.5 * r * h + q * q * th - q * (q - h) * std::sin(th), 2 * q * th + 1.5 * r,
              1.5 * r + 2 * q * std::sin(th));
    } else if (h <= r) {
        store(s, 2 * r * (h - q) + (pi / 2) * q * q + 1.5 * r * q, 2 * (h - q) + pi * q + 1.5 * r,
              2 * r);
    } else {
        const double x = h >= 2 * r ? 1.0 : (h - r) / r;
        const double th = acosClamped(x);
        s.ArchHalfAngle = static_cast<float>(th);
        const double hr = h >= 2 * r ? r : h - r;
        store(s,
              r * hr * std::sin(th) + r * r * (pi / 2 - th) + (pi / 2) * q * q + 1.5 * r * q
                  + 2 * r * (r - q),
              (pi * r - 2 * r * th) + pi * q + 1.5 * r + 2 * (r - q), 2 * r * std::sin(th));
    }
}

void horseshoe(TunnelState& s, double h)
{
    const double r = s.Radius;
    const double pi = Pi;
    if (h <= 0.0898 * r) {
        const double th = acosClamped((3 * r - h) / (3 * r));
        s.ArchHalfAngle = static_cast<float>(th);
        store(s, (3 * r) * (3 * r) * th - 3 * r * (3 * r - h) * std::sin(th), 6 * r * th,
              6 * r * std::sin(th));
    } else if (h <= 0.2716 * r) {
        const double d = 0.2425 * r - (h - 0.0898 * r);
        const double th = acosClamped(d / (0.25 * r)) - 0.2453;
        s.ArchHalfAngle = static_cast<float>(th);
        const double sn = std::sin(th + 0.2453);
        const double t = std::tan(0.2453);
        const double A = (0.25 * r) * (0.25 * r) * th - (0.25 * r * sn - t * d) * d
                         + (h - 0.0898 * r) * (t * d + 0.0607 * r)
                         + (h - 0.0898 * r) * (1.4568 * r - 2 * 0.0607 * r) + 0.0875 * r * r;
        store(s, A, 2 * th * 0.25 * r + 1.4715 * r, 1.3354 * r + 2 * 0.25 * r * sn);
    } else if (h <= r) {
        const double th = asinClamped((r - h) / (3 * r));
        s.ArchHalfAngle = static_cast<float>(th);
        const double Bs = 2 * r - 6 * r * (1 - std::cos(th));
        const double A =
            1.8113 * r * r - (9 * r * r * th - 3 * r * (r - h) * std::cos(th) + (r - h) * Bs);
        store(s, A, 3.4832 * r - 6 * r * th, Bs);
    } else {
        const double x = h >= 2 * r ? 1.0 : (h - r) / r;
        const double th = acosClamped(x);
        s.ArchHalfAngle = static_cast<float>(th);
        const double hr = h >= 2 * r ? r : h - r;
        store(s, r * hr * std::sin(th) + r * r * (pi / 2 - th) + 1.8113 * r * r,
              (pi * r - 2 * r * th) + 3.4832 * r, 2 * r * std::sin(th));
    }
}

}  // namespace

const QStringList& tunnelShapeTexts()
{
    static const QStringList texts = {QStringLiteral("矩形"), QStringLiteral("圆形"),
                                      QStringLiteral("门洞形"),
                                      QStringLiteral("标准门洞形(底角修圆)"),
                                      QStringLiteral("标准马蹄形")};
    return texts;
}

int16_t tunnelShapeCode(const QString& text)
{
    return static_cast<int16_t>(tunnelShapeTexts().indexOf(text) + 1);
}

float tunnelSectionHeight(const TunnelSegment& seg)
{
    switch (seg.shape) {
    case ShapeRectangle:
        return seg.di;
    case ShapeGateHole: {
        const double r = seg.r, b = seg.b;
        return static_cast<float>((r + seg.di) - std::sqrt(std::max(0.0, r * r - b * b / 4)));
    }
    case ShapeCircle:
    case ShapeStdGateHole:
    case ShapeHorseshoe:
        return 2 * seg.r;
    default:
        return 0;
    }
}

void loadTunnelSegment(TunnelState& s, const TunnelSegment& seg, bool formHeight)
{
    s.BottomWidth = seg.b;
    s.Diameter = seg.di;
    s.Radius = seg.r;
    s.SegZeta = seg.zeta;
    s.LengthL = seg.l;
    s.Roughness = seg.n;
    s.SegShapeCode = seg.shape;
    if (!formHeight)
        return;
    switch (seg.shape) {
    case ShapeRectangle:
        s.SegHeight = seg.di;
        break;
    case ShapeGateHole: {
        const double x = seg.b * 0.5 / seg.r;
        s.ArchSineRatio = x;
        s.ArchHalfAngle = static_cast<float>(std::atan(x / std::sqrt(1 - x * x)));
        s.SegHeight = seg.di + seg.r * (1 - std::cos(double(s.ArchHalfAngle)));
        break;
    }
    default:
        s.SegHeight = 2 * seg.r;
        break;
    }
}

void CalcTunnelSection(TunnelState& s, float hf)
{
    const double h = hf;
    switch (s.SegShapeCode) {
    case ShapeRectangle:
        store(s, double(s.BottomWidth) * h, 2 * h + s.BottomWidth, s.BottomWidth);
        return;
    case ShapeCircle:
        if (h < 0)
            return dry(s);
        return circle(s, h);
    case ShapeGateHole:
        if (h < 0)
            return dry(s);
        return gateHole(s, h);
    case ShapeStdGateHole:
        if (h < 0)
            return dry(s);
        return stdGateHole(s, h);
    case ShapeHorseshoe:
        if (h < 0)
            return dry(s);
        return horseshoe(s, h);
    default:
        return;
    }
}

namespace {

// The depth bisection both depth routines share: between 0 and just under
// twice the outlet height, single-precision trials, tolerance 0.001 on the
// residual, passes 0..2000. `residual` evaluates the
// section at the trial depth and is positive when the depth must grow.
float depthBisection(const TunnelInput& in, const std::function<double(float)>& residual)
{
    BisectionSpec spec;
    spec.lo = 0;
    spec.hi = 1.9999999f * in.outletHeight;
    spec.absTolerance = 0.001;
    spec.lastIteration = 2000;
    spec.precision = RootPrecision::Single;
    const RootResult r = bisectRoot(spec, [&](double h) {
        RootSample sample;
        sample.residual = residual(static_cast<float>(h));
        sample.ok = std::isfinite(sample.residual);
        sample.scale = std::fabs(sample.residual);
        return sample;
    });
    return static_cast<float>(r.x);
}

}  // namespace

float CalcTunnelNormalDepth(const TunnelInput& in, TunnelState& s)
{
    if (!(in.i > 0)) {
        // No uniform flow on a flat or adverse bed: the first midpoint.
        return (1.9999999f * in.outletHeight + 0) / 2;
    }
    const double target = double(s.Roughness) * s.TunnelDischarge / std::sqrt(double(in.i));
    return depthBisection(in, [&](float h) {
        CalcTunnelSection(s, h);
        s.HydraulicRadius = s.WettedPerimeter > 0 ? s.FlowArea / s.WettedPerimeter : 0;
        return target - double(s.FlowArea) * std::pow(double(s.HydraulicRadius), 2.0 / 3.0);
    });
}

float CalcTunnelCriticalDepth(const TunnelInput& in, TunnelState& s)
{
    const double q2g = s.TunnelDischarge * s.TunnelDischarge / 9.81;
    // A^3 - B Q^2/g above zero: the depth is too large.
    return depthBisection(in, [&](float h) {
        CalcTunnelSection(s, h);
        const double A = s.FlowArea;
        return -(A * A * A - double(s.TopWidth) * q2g);
    });
}

float CalcTunnelCriticalSlope(const TunnelInput& in, TunnelState& s)
{
    const float hk = CalcTunnelCriticalDepth(in, s);
    CalcTunnelSection(s, hk);
    if (!(s.WettedPerimeter > 0) || !(s.Roughness > 0))
        return 0;
    s.HydraulicRadius = s.FlowArea / s.WettedPerimeter;
    s.ChezyC = static_cast<float>(std::pow(double(s.HydraulicRadius), 1.0 / 6.0) / s.Roughness);
    const double C = s.ChezyC;
    if (s.TopWidth == 0)
        return 0;
    return static_cast<float>(9.81 * s.WettedPerimeter / (C * 1.0 * C * s.TopWidth));
}
