/*
 * Checks the tunnel cross-section geometry and the depth solvers against hand-worked values.
 * tunnelSectionAt gives the area, wetted perimeter and top width of a segment at depth h for five
 * shapes. tunnelSectionHeight gives each shape's full height. tunnelNormalDepth,
 * tunnelCriticalDepth and tunnelCriticalSlope solve for a discharge. Each check feeds a segment
 * built by the shape helper and compares within tolerances scaled to the value.
 */
#include "tunnels/core/tunnelsection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using S = TunnelShape;

// Fills in only the shape, width b, wall height di, radius r and roughness n of a fresh segment;
// every other field keeps its default.
TunnelSegment shape(TunnelShape code, float b, float di, float r, float n = 0.014f)
{
    TunnelSegment s;
    s.shape = code;
    s.b = b;
    s.di = di;
    s.r = r;
    s.n = n;
    return s;
}

// One table row: the inputs b, di and r, the depth h, and the expected area A, perimeter chi and
// top width B. For example, the rectangle with b 6 at h 4 gives A 6·4 = 24, chi 6 + 2·4 = 14 and B
// 6.
struct SectionCase {
    const char* what;
    TunnelShape code;
    float b, di, r, h;
    float A, chi, B;
};

TEST(TunnelSection, ElementsOfTheFiveShapes)
{
    const float pi = tunnel::Pi;
    const SectionCase cases[] = {
        {"rectangle", S::Rectangle, 6, 6, 0, 4, 24, 14, 6},
        {"rectangle above its height keeps widening", S::Rectangle, 6, 6, 0, 8, 48, 22, 6},
        {"circle below centre", S::Circle, 0, 0, 3, 1.5f, 5.5277f, 6.2832f, 5.1962f},
        {"circle at the crown", S::Circle, 0, 0, 3, 6, pi * 9, 6 * pi, 0},
        {"circle above the crown: full section", S::Circle, 0, 0, 3, 7, pi * 9, 6 * pi, 0},
        {"circle dry", S::Circle, 0, 0, 3, 0, 0, 0, 0},
        {"gate-hole in the walls", S::GateHole, 2, 1.5f, 1.5f, 1.0f, 2, 4, 2},
        {"gate-hole at the springing", S::GateHole, 2, 1.5f, 1.5f, 1.5f, 3, 5, 2},
        {"gate-hole in the arch", S::GateHole, 2, 1.5f, 1.5f, 1.8f, 3.4701f, 6.1928f, 0.9781f},
        {"standard gate-hole corner", S::StdGateHole, 0, 0, 1, 0.1f, 0.17796f, 1.9636f, 1.9},
        {"standard gate-hole walls", S::StdGateHole, 0, 0, 1, 0.6f, 1.17317f, 2.9854f, 2},
        {"standard gate-hole arch", S::StdGateHole, 0, 0, 1, 1.5f, 2.92979f, 4.8326f, 1.7321f},
        {"horseshoe invert", S::Horseshoe, 0, 0, 1, 0.05f, 0.03642f, 1.0970f, 1.0909f},
        {"horseshoe corner", S::Horseshoe, 0, 0, 1, 0.2f, 0.26931f, 1.8554f, 1.7596f},
        {"horseshoe sides", S::Horseshoe, 0, 0, 1, 0.5f, 0.82525f, 2.4785f, 1.9161f},
        {"horseshoe springing", S::Horseshoe, 0, 0, 1, 1, 1.8113f, 3.4832f, 2},
        {"horseshoe arch", S::Horseshoe, 0, 0, 1, 1.5f, 2.76791f, 4.5304f, 1.7321f},
    };
    for (const auto& c : cases) {
        const SectionElements e = tunnelSectionAt(shape(c.code, c.b, c.di, c.r), c.h);
        // The tolerance is 0.2% of the expected value but never below 2e-3 absolute, so near-zero
        // rows such as the dry circle still pass on rounding.
        EXPECT_NEAR(e.area, c.A, 2e-3 * std::max(1.0f, c.A)) << c.what;
        EXPECT_NEAR(e.perimeter, c.chi, 2e-3 * std::max(1.0f, c.chi)) << c.what;
        EXPECT_NEAR(e.topWidth, c.B, 2e-3 * std::max(1.0f, c.B)) << c.what;
    }
}

// Area and width run on continuously across every zone boundary, and a
// closed section above its crown keeps its full elements with no top width.
TEST(TunnelSection, ContinuousAtZoneBoundariesAndFullAboveTheCrown)
{
    // Here h is a zone boundary of the shape and crown is its full height.
    struct Edge {
        const char* what;
        TunnelShape code;
        float b, di, r, h, crown;
    };
    const Edge edges[] = {
        {"horseshoe 0.0898r", S::Horseshoe, 0, 0, 2, 0.0898f * 2, 4},
        {"horseshoe 0.2716r", S::Horseshoe, 0, 0, 2, 0.2716f * 2, 4},
        {"horseshoe r", S::Horseshoe, 0, 0, 2, 2, 4},
        {"standard gate-hole r/4", S::StdGateHole, 0, 0, 2, 0.5f, 4},
        {"standard gate-hole r", S::StdGateHole, 0, 0, 2, 2, 4},
        {"gate-hole springing", S::GateHole, 6, 4.5f, 3.5f, 4.5f, 6.19722f},
        {"circle centre", S::Circle, 0, 0, 3, 3, 6},
    };
    for (const auto& e : edges) {
        const TunnelSegment seg = shape(e.code, e.b, e.di, e.r);
        // Samples 0.01% either side of the boundary, e.g. 1.9998 and 2.0002 for h 2, so a jump
        // between zone formulas would show.
        const SectionElements lo = tunnelSectionAt(seg, e.h * (1 - 1e-4f));
        const SectionElements hi = tunnelSectionAt(seg, e.h * (1 + 1e-4f));
        // The small absolute term lets boundaries where a value is near zero pass.
        EXPECT_NEAR(lo.area, hi.area, 5e-3 * hi.area + 1e-4) << e.what;
        EXPECT_NEAR(lo.topWidth, hi.topWidth, 5e-3 * hi.topWidth + 1e-3) << e.what;
        EXPECT_NEAR(lo.perimeter, hi.perimeter, 5e-3 * hi.perimeter) << e.what;

        const SectionElements crown = tunnelSectionAt(seg, e.crown);
        // At 1.5 times the crown a closed section must match its full elements and report a top
        // width of exactly 0.
        const SectionElements above = tunnelSectionAt(seg, e.crown * 1.5f);
        EXPECT_NEAR(above.area, crown.area, 1e-3 * crown.area) << e.what;
        EXPECT_NEAR(above.perimeter, crown.perimeter, 1e-3 * crown.perimeter) << e.what;
        EXPECT_EQ(above.topWidth, 0.0f) << e.what;
    }
}

TEST(TunnelSection, SectionHeightOfTheOutletShapes)
{
    TunnelSegment rect{0, TunnelShape::Rectangle, 6, 6, 0, 0, 0.014f};
    TunnelSegment circle{0, TunnelShape::Circle, 0, 0, 3, 0, 0.014f};
    TunnelSegment gate{0, TunnelShape::GateHole, 6, 4.5f, 3.5f, 0, 0.014f};
    TunnelSegment stdGate{0, TunnelShape::StdGateHole, 5, 5, 2, 0, 0.014f};   // unused cells ignored
    EXPECT_FLOAT_EQ(tunnelSectionHeight(rect), 6);
    EXPECT_FLOAT_EQ(tunnelSectionHeight(circle), 6);
    EXPECT_NEAR(tunnelSectionHeight(gate), 6.197f, 5e-4);
    // The standard gate-hole height is 2r = 4, not its b or di of 5. The gate-hole height is di
    // plus the arch rise r − √(r² − (b/2)²) = 4.5 + 3.5 − √3.25 ≈ 6.197.
    EXPECT_FLOAT_EQ(tunnelSectionHeight(stdGate), 4);
}

// Rectangle b 6, Q 100, n 0.014, i 0.001 against the closed forms.
TEST(TunnelDepths, RectangleNormalCriticalDepthAndCriticalSlope)
{
    TunnelInput in;
    in.outletHeight = 6;
    in.i = 0.001f;
    const TunnelSegment s = shape(TunnelShape::Rectangle, 6, 6, 0);
    const float h0 = tunnelNormalDepth(in, s, 100);
    EXPECT_NEAR(h0, 4.882, 2e-3);
    // Puts h0 back into Manning's formula Q = A·R^(2/3)·√i / n to confirm that it carries 100.
    const double A = 6 * h0, R = A / (6 + 2.0 * h0);
    EXPECT_NEAR(A * std::pow(R, 2.0 / 3) * std::sqrt(0.001) / 0.014, 100, 0.1);
    const float hk = tunnelCriticalDepth(in, s, 100);
    // For a rectangle hk = ∛(Q²/(g·b²)) = ∛(10000/353.16) ≈ 3.048.
    EXPECT_NEAR(hk, std::cbrt(100.0 * 100 / (9.81 * 36)), 1e-3);
    EXPECT_NEAR(hk, 3.048, 1e-3);
    // A critical slope of 0.00338 is above i 0.001, so this channel is mild and h0 lies above hk.
    EXPECT_NEAR(tunnelCriticalSlope(in, s, 100), 0.00338, 1e-5);
}

// A circle that cannot carry the discharge full: the normal-depth bisection
// keeps moving up (no stale angle pulls it back) and ends near the top of
// its bracket; the critical depth stays inside the section.
TEST(TunnelDepths, ClosedSectionAboveItsCrown)
{
    TunnelInput in;
    in.outletHeight = 2;
    in.i = 0.001f;
    // The diameter is 2. A normal depth above 3.99 is twice the crown, while hk must stay just
    // under 2.
    const TunnelSegment s = shape(TunnelShape::Circle, 0, 0, 1);
    EXPECT_GT(tunnelNormalDepth(in, s, 50), 3.99f);
    const float hk = tunnelCriticalDepth(in, s, 50);
    EXPECT_GT(hk, 1.9f);
    EXPECT_LT(hk, 2.0f);
}

}  // namespace
