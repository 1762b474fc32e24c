// Channel sections for the tests: a plain description that gives the
// section routines' inputs, and a reference geometry in double precision written
// from the shapes themselves (chord-and-rise, arc cosine, arc length), not
// from the routine's formulas, to check the depths the routines return.
#pragma once

#include "channels/core/section.h"

#include <array>
#include <cmath>
#include <string>

namespace chantest {

struct Section {
    const char* name = "";
    int shape = 1;
    float b = 0, m = 0;           // shapes 1, 6 (shape 5: berm width b, upper slope m)
    float D = 0;                  // shape 2
    float r = 0;                  // shape 3
    float b1 = 0, h1 = 0, m2 = 0; // shape 5 trench
    float f = 0;                  // shape 6 rise
    std::array<float, 11> c7{};   // shape 7: b, b1, b2, h1, h2, m1, m2, m3, m4, n1, n2
};

inline SectionDims dims(const Section& s)
{
    SectionDims d;
    d.shape = s.shape;
    switch (s.shape) {
    case 1: d.b = s.b; d.m = s.m; break;
    case 2: d.D = s.D; break;
    case 3: d.r = s.r; break;
    case 5:
        d.b1 = s.b1; d.h1 = s.h1; d.m2 = s.m2;
        d.b = s.b; d.m = s.m;
        break;
    case 6: d.b = s.b; d.f = s.f; d.m = s.m; break;
    case 7: d.compound2 = s.c7; break;
    default: break;
    }
    return d;
}

// The section with a flow: what the depth searches read.
inline ChannelFlow flow(const Section& s, float Q, float n, float i, float alpha = 1.0f)
{
    ChannelFlow f;
    f.section = dims(s);
    f.Q = Q;
    f.n = n;
    f.i = i;
    f.alpha = alpha;
    return f;
}

// The sections by shape, named for the test's messages.
inline Section rect(float b) { Section s; s.name = "rectangle"; s.shape = 1; s.b = b; return s; }
inline Section trap(float b, float m) { Section s; s.name = "trapezoid"; s.shape = 1; s.b = b; s.m = m; return s; }
inline Section circ(float D) { Section s; s.name = "circle"; s.shape = 2; s.D = D; return s; }
inline Section ushape(float r) { Section s; s.name = "U"; s.shape = 3; s.r = r; return s; }
inline Section parab() { Section s; s.name = "parabola"; s.shape = 4; return s; }
inline Section twoStage(float b1, float h1, float m2, float berm, float m)
{
    Section s; s.name = "two-stage"; s.shape = 5;
    s.b1 = b1; s.h1 = h1; s.m2 = m2; s.b = berm; s.m = m;
    return s;
}
inline Section arc(float b, float f, float m) { Section s; s.name = "arc-bottom"; s.shape = 6; s.b = b; s.f = f; s.m = m; return s; }
// b, left berm b1 at h1, right berm b2 at h2, lower slopes m1 (left) m2
// (right), upper slopes m3 (left) m4 (right), roughness n1, n2.
inline Section berms(float b, float b1, float b2, float h1, float h2, float m1, float m2, float m3,
                     float m4, float n1 = 0.02f, float n2 = 0.03f)
{
    Section s; s.name = "compound with berms"; s.shape = 7;
    s.c7 = {b, b1, b2, h1, h2, m1, m2, m3, m4, n1, n2};
    return s;
}

// Area, wetted perimeter and top width of one part (or of the whole section).
struct Part {
    double A = 0, P = 0, B = 0;
};

// The whole section and, for the compound shapes, its parts: main channel,
// then the part over the lower berm, then the part over the higher one (for
// shape 5 the two equal berm parts are parts 1 and 2).
struct Geometry {
    Part whole;
    std::array<Part, 3> parts{};
    int partCount = 1;
    // Roughness of each part (shape 7), or 0 where the caller's n applies.
    std::array<double, 3> n{};
};

inline Part segment(double R, double h)  // circular segment of radius R filled to h <= 2R
{
    const double psi = std::acos((R - h) / R);
    return {R * R * (psi - std::sin(psi) * std::cos(psi)), 2 * R * psi, 2 * R * std::sin(psi)};
}

inline Geometry geometry(const Section& s, double h)
{
    Geometry g;
    switch (s.shape) {
    case 1: {
        const double k = std::sqrt(1.0 + double(s.m) * s.m);
        g.whole = {h * (s.b + s.m * h), s.b + 2 * h * k, s.b + 2 * s.m * h};
        break;
    }
    case 2:
        g.whole = segment(s.D / 2.0, h);
        break;
    case 3:
        if (h < s.r)
            g.whole = segment(s.r, h);
        else
            g.whole = {M_PI * s.r * s.r / 2 + 2 * s.r * (h - s.r), M_PI * s.r + 2 * (h - s.r), 2.0 * s.r};
        break;
    case 4: {
        // y = x^2: half width sqrt(h); arc length of the wetted curve.
        const double x = std::sqrt(h);
        g.whole = {4.0 / 3.0 * h * x, 2 * (x * std::sqrt(1 + 4 * h) / 2 + std::asinh(2 * x) / 4),
                   2 * x};
        break;
    }
    case 5: {
        const double k2 = std::sqrt(1.0 + double(s.m2) * s.m2);
        const double k = std::sqrt(1.0 + double(s.m) * s.m);
        if (h <= s.h1) {
            g.parts[0] = {h * (s.b1 + s.m2 * h), s.b1 + 2 * h * k2, s.b1 + 2 * s.m2 * h};
        } else {
            const double top = s.b1 + 2.0 * s.m2 * s.h1;
            const double d = h - s.h1;
            g.parts[0] = {s.h1 * (s.b1 + s.m2 * s.h1) + top * d, s.b1 + 2 * s.h1 * k2, top};
            g.parts[1] = {d * (s.b + s.m * d / 2), s.b + d * k, s.b + s.m * d};
            g.parts[2] = g.parts[1];
        }
        g.partCount = 3;
        break;
    }
    case 6: {
        // Circle through the chord ends and the lowest point, its radius
        // from chord and rise.
        const double R = (s.b * s.b / 4.0 + double(s.f) * s.f) / (2.0 * s.f);
        if (h <= s.f) {
            g.whole = segment(R, h);
        } else {
            const double d = h - s.f;
            const double k = std::sqrt(1.0 + double(s.m) * s.m);
            const Part arc = segment(R, s.f);
            g.whole = {arc.A + (s.b + s.m * d) * d, arc.P + 2 * d * k, s.b + 2 * s.m * d};
        }
        break;
    }
    case 7: {
        const auto& c = s.c7;
        const double b = c[0];
        double hL = c[4], bL = c[2], mL = c[6], mLu = c[8];
        double hH = c[3], bH = c[1], mH = c[5], mHu = c[7];
        if (c[4] > c[3]) {
            hL = c[3]; bL = c[1]; mL = c[5]; mLu = c[7];
            hH = c[4]; bH = c[2]; mH = c[6]; mHu = c[8];
        }
        auto k = [](double m) { return std::sqrt(1 + m * m); };
        if (h <= hL) {
            g.parts[0] = {h * (b + (mL + mH) * h / 2), b + h * (k(mL) + k(mH)), b + (mL + mH) * h};
        } else if (h <= hH) {
            // Above the low berm the main channel is taken as straight-sided.
            const double top = b + (mL + mH) * hL;
            const double d = h - hL;
            g.parts[0] = {hL * (b + (mL + mH) * hL / 2) + top * d, b + hL * (k(mL) + k(mH)), top};
            g.parts[1] = {d * (bL + mLu * d / 2), bL + d * k(mLu), bL + mLu * d};
        } else {
            const double top = b + mL * hL + mH * hH;
            const double dL = h - hL, dH = h - hH;
            const double lowTrap = hL * (b + (mL + mH) * hL / 2);
            const double band = (hH - hL) * (top - (hH - hL) * mH / 2);
            g.parts[0] = {lowTrap + band + top * dH, b + hL * k(mL) + hH * k(mH), top};
            g.parts[1] = {dL * (bL + mLu * dL / 2), bL + dL * k(mLu), bL + mLu * dL};
            g.parts[2] = {dH * (bH + mHu * dH / 2), bH + dH * k(mHu), bH + mHu * dH};
        }
        g.partCount = 3;
        g.n = {c[9], c[10], c[10]};
        break;
    }
    default:
        break;
    }
    if (g.partCount == 3)
        for (const Part& p : g.parts) {
            g.whole.A += p.A;
            g.whole.B += p.B;
            if (p.A > 0)
                g.whole.P += p.P;
        }
    return g;
}

inline double manning(const Part& p, double n, double i)
{
    if (p.A <= 0)
        return 0;
    return p.A * std::pow(p.A / p.P, 2.0 / 3.0) * std::sqrt(i) / n;
}

// Discharge the section carries at depth h in uniform flow.
inline double carried(const Section& s, double h, double n, double i)
{
    const Geometry g = geometry(s, h);
    if (g.partCount == 1)
        return manning(g.whole, n, i);
    double q = 0;
    for (size_t k = 0; k < 3; ++k)
        q += manning(g.parts[k], g.n[k] > 0 ? g.n[k] : n, i);
    return q;
}

inline std::string label(const Section& s) { return s.name; }

} // namespace chantest
