#include "canals/core/dhxcalc.h"
#include "platform/core/report.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The window's parameter defaults.
SiphonInput defaults()
{
    SiphonInput in;
    in.Q = 100; in.h = 6; in.hs = 5; in.Z0 = 100;
    in.B1 = 8; in.m1 = 1.5f; in.B2 = 8; in.m2 = 1.5f; in.B3 = 6; in.m3 = 0.5f;
    in.zeta1 = 0.15f; in.zeta2 = 0.2f; in.n = 0.014f;
    return in;
}

SiphonSegment rect(float l, float b, float d, float zeta) { return {l, b, d, 0, zeta}; }
SiphonSegment circ(float l, float r, float zeta) { return {l, 0, 0, r, zeta}; }

// The handbook example: Q = 60, three rectangular segments 3 x 3.5 m.
SiphonInput workedExample()
{
    SiphonInput in = defaults();
    in.Q = 60;
    in.segments = {rect(0, 3, 3.5f, 0.1f), rect(150, 3, 3.5f, 0.3f), rect(0, 3, 3.5f, 0.1f)};
    return in;
}

}  // namespace

TEST(SiphonCalc, WorkedExampleReproducesTheReportedValues)
{
    const SiphonResult r = computeSiphon(workedExample());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.evaluations, 6);
    EXPECT_TRUE(r.settled);
    EXPECT_EQ(numfmt::f3(r.dZ1), "0.054");
    EXPECT_EQ(numfmt::f3(r.dZ2), "3.708");
    EXPECT_EQ(numfmt::f3(r.dZ3), "1.307");
    EXPECT_EQ(numfmt::f3(r.dZ), "2.455");
    EXPECT_EQ(numfmt::f3(r.omega), "10.500");
    EXPECT_EQ(numfmt::f3(r.mu), "0.670");
    EXPECT_EQ(numfmt::f3(r.Qc), "60.000");
    EXPECT_EQ(numfmt::f3(r.Zd), "98.545");
}

// The check discharge closes the energy balance: mu*omega*sqrt(2g*dZ2) gives
// Q back whatever the segments, and the inlet drop satisfies its own
// equation at the depth it settled on.
TEST(SiphonCalc, CheckDischargeAndInletDropCloseTheirEquations)
{
    struct Case {
        const char* name;
        float Q;
        float B3, m3;  // end of the inlet transition
        std::vector<SiphonSegment> segs;
        bool rise;     // the end section is wider than the canal: v2 < v1
    };
    const Case cases[] = {
        {"one segment", 60, 6, 0.5f, {rect(80, 3, 3.5f, 0.4f)}, false},
        {"circles", 35, 6, 0.5f, {circ(0, 1.8f, 0.2f), circ(200, 1.5f, 0.1f), circ(10, 1.6f, 0.3f)}, false},
        {"mixed", 100, 6, 0.5f, {rect(0, 4, 3, 0.1f), {120, 2, 1, 1.5f, 0.2f}, circ(0, 2.2f, 0.1f)}, false},
        {"slower at the inlet end", 20, 12, 1.5f, {rect(40, 4, 4, 0.1f)}, true},
    };
    for (const Case& c : cases) {
        SiphonInput in = defaults();
        in.Q = c.Q;
        in.B3 = c.B3;
        in.m3 = c.m3;
        in.segments = c.segs;
        const SiphonResult r = computeSiphon(in);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error.toStdString();
        EXPECT_NEAR(r.Qc, c.Q, 1e-4 * c.Q) << c.name;
        const double h2 = in.h - r.dZ1;
        const double A2 = h2 * (in.m3 * h2 + in.B3);
        const double v1 = in.Q / (in.h * (in.m1 * in.h + in.B1));
        const double expect = (1 + in.zeta1) * (in.Q * in.Q / (A2 * A2) - v1 * v1) / 19.62;
        EXPECT_NEAR(r.dZ1, expect, 1e-5) << c.name;
        EXPECT_NEAR(r.dZ, r.dZ1 + r.dZ2 - r.dZ3, 1e-5) << c.name;
        EXPECT_EQ(r.dZ1 < 0.0f, c.rise) << c.name;
    }
}

// A circular segment forms A = pi*r^2 and chi = 2*pi*r (R = r/2); its loss
// term is zeta*(omega/A)^2 + 2g*l*(omega/A)^2/(C^2*R), worked here by hand.
TEST(SiphonCalc, CircularSegmentsByHand)
{
    SiphonInput in = defaults();
    in.Q = 30;
    in.segments = {circ(50, 1.5f, 0.2f), circ(100, 1.25f, 0.3f)};
    const SiphonResult r = computeSiphon(in);
    ASSERT_TRUE(r.ok) << r.error.toStdString();

    const double pi = 3.14159265358979;
    const double omega = pi * 1.25 * 1.25;
    double S = 0;
    for (const auto& s : in.segments) {
        const double A = pi * s.r * s.r;
        const double R = s.r / 2.0;
        const double C = std::pow(R, 1.0 / 6.0) / 0.014;
        S += s.zeta * (omega / A) * (omega / A) + 19.62 * s.l * (omega / A) * (omega / A) / (C * C * R);
    }
    EXPECT_NEAR(r.omega, omega, 1e-5);
    EXPECT_NEAR(r.S, S, 1e-5 * S);
    const double v = 30 / omega;
    EXPECT_NEAR(r.dZ2, (v * v - double(r.v2) * r.v2) / 19.62 + S * v * v / 19.62, 1e-4);
    EXPECT_NEAR(r.mu, 1 / std::sqrt(1 + S - (omega / r.A2) * (omega / r.A2)), 1e-5);
    EXPECT_NEAR(r.dZ3, (1 - 0.2) * (v * v - double(r.vd) * r.vd) / 19.62, 1e-5);
}

TEST(SiphonCalc, FormulasThatCannotGoOnGiveAReasonAndNoResult)
{
    // A huge discharge through a narrow inlet end: the end depth falls to 0.
    SiphonInput dry = defaults();
    dry.Q = 2000;
    dry.B3 = 1; dry.m3 = 0;
    dry.segments = {rect(10, 30, 30, 0.1f)};
    SiphonResult r = computeSiphon(dry);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("h2"))) << r.error.toStdString();

    // A negative loss coefficient large enough to make 1 + S - (w/A2)^2 <= 0.
    SiphonInput mu = defaults();
    mu.Q = 60;
    mu.segments = {rect(0, 6, 6, -3.0f)};
    r = computeSiphon(mu);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("μ"))) << r.error.toStdString();
}

// Equal canal and transition-end sections: the inlet drop settles at 0,
// which is a result, not a failure to converge.
TEST(SiphonCalc, InletDropThatSettlesAtZeroIsAResult)
{
    SiphonInput in = defaults();
    in.B3 = 8; in.m3 = 1.5f;  // the end section is the canal's own
    in.zeta1 = -1;            // (1 + zeta1) = 0: no drop at all
    in.segments = {rect(20, 4, 4, 0.1f)};
    const SiphonResult r = computeSiphon(in);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.settled);
    EXPECT_EQ(numfmt::f3(r.dZ1), "0.000");
}

TEST(SiphonAids, PipeSizeAndSedimentVelocity)
{
    EXPECT_EQ(numfmt::f3(*siphonPipeDiameter(100, 2.0f)), "7.979");
    EXPECT_EQ(numfmt::f3(*siphonPipeArea(100, 2.0f)), "50.000");
    EXPECT_EQ(numfmt::f3(*siphonWallHeight(100, 2.0f, 8)), "6.250");
    EXPECT_EQ(numfmt::f3(*siphonPipeDiameter(100, 2.0f) / 2), "3.989");
    EXPECT_FALSE(siphonPipeDiameter(100, 0).has_value());
    EXPECT_FALSE(siphonPipeArea(100, 0).has_value());
    EXPECT_FALSE(siphonWallHeight(100, 2, 0).has_value());

    struct Grain { float D; const char* w0; };
    const Grain grains[] = {{0.1f, "0.092"}, {0.12f, "0.132"}, {0.15f, "0.206"},
                            {0.2f, "2.036"}, {1.5f, "16.557"}, {1.6f, "17.007"}};
    for (const Grain& g : grains) {
        const auto w0 = settlingVelocity({g.D, 0.0001f, 2.65f, 1.0f, 20});
        ASSERT_TRUE(w0.has_value());
        EXPECT_EQ(numfmt::f3(*w0), g.w0) << g.D;
    }
    EXPECT_FALSE(settlingVelocity({0.1f, 0, 2.65f, 1.0f, 20}).has_value());

    const auto w0 = settlingVelocity({0.1f, 0.0001f, 2.65f, 1.0f, 20});
    EXPECT_EQ(numfmt::f3(*sedimentCarryingVelocity(*w0, 15, 1.6f, 100)), "2.990");
    EXPECT_EQ(numfmt::f3(*sedimentCarryingVelocity(0.005f, 15, 0.1f, 100)), "2.682");
    EXPECT_FALSE(sedimentCarryingVelocity(0.005f, 15, 0, 100).has_value());
    EXPECT_FALSE(sedimentCarryingVelocity(-0.005f, 15, 0.1f, 100).has_value());
}

// Near the largest discharge for which the inlet drop still has a fixed
// point, the iteration creeps: its evaluations run out before the estimates
// settle, and the result says so. Just beyond it, the end depth falls to 0.
TEST(SiphonCalc, IterationThatRunsOutIsFlaggedAsUnsettled)
{
    SiphonInput in = defaults();
    in.segments = {rect(10, 6, 6, 0.1f)};
    float lo = 100, hi = 1000;
    for (int k = 0; k < 60; ++k) {
        const float mid = (lo + hi) / 2;
        in.Q = mid;
        (computeSiphon(in).ok ? lo : hi) = mid;
    }
    in.Q = lo;
    const SiphonResult r = computeSiphon(in);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.evaluations, 102);
    EXPECT_FALSE(r.settled);
    EXPECT_GE(std::fabs(r.dZ1Change), 0.0005f);
    in.Q = hi;
    EXPECT_FALSE(computeSiphon(in).ok);
}
