#include "channels/core/section.h"
#include "channels/core/mqfreport.h"
#include "channels/channelfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using chantest::Section;
using chantest::flow;
using chantest::arc;
using chantest::berms;
using chantest::circ;
using chantest::parab;
using chantest::trap;
using chantest::twoStage;
using chantest::ushape;

namespace {

constexpr double kG = 9.81;

// The midpoint formed at iteration k of a bisection that starts from
// [0, top] has the form top * odd / 2^(k+1).
bool isBisectionMidpoint(float h, float top, int k)
{
    const double scaled = double(h) / top * std::ldexp(1.0, k + 1);
    return scaled == std::floor(scaled) && std::fmod(scaled, 2.0) == 1.0;
}

struct WorkedCase {
    const char* what;
    Section s;
    float Q, n, i;
    float h0, hk, ik;
    double tolH0, tolHk, tolIk;
};

TEST(Depths, WorkedRectangleAndTrapezoid)
{
    const WorkedCase cases[] = {
        {"rectangle", trap(2, 0), 5, 0.014f, 0.001f, 1.544f, 0.8605f, 0.00463f, 5e-4, 5e-4, 5e-6},
        {"trapezoid", trap(3, 1.5f), 10, 0.025f, 0.0005f, 1.831f, 0.892f, 0.00786f, 5e-4, 5e-4, 5e-6},
    };
    for (const auto& c : cases) {
        const ChannelFlow f = flow(c.s, c.Q, c.n, c.i);
        const DepthResult normal = normalDepth(f);
        const float h0 = normal.h;
        EXPECT_EQ(normal.status, DepthStatus::Ok) << c.what;
        EXPECT_NEAR(h0, c.h0, c.tolH0) << c.what;
        EXPECT_EQ(normal.n, c.n) << c.what;
        const int k0 = normal.iterations;
        EXPECT_GT(k0, 0);
        EXPECT_LE(k0, 2000);
        EXPECT_TRUE(isBisectionMidpoint(h0, 60, k0)) << c.what << " k=" << k0;

        const DepthResult critical = criticalDepth(f);
        const float hk = critical.h;
        EXPECT_EQ(critical.status, DepthStatus::Ok) << c.what;
        EXPECT_NEAR(hk, c.hk, c.tolHk) << c.what;
        EXPECT_TRUE(isBisectionMidpoint(hk, 60, critical.iterations)) << c.what;

        const CriticalSlopeResult slope = criticalSlope(f);
        EXPECT_EQ(slope.status, DepthStatus::Ok) << c.what;
        EXPECT_NEAR(slope.ik, c.ik, c.tolIk) << c.what;
        EXPECT_EQ(slope.hk, hk) << c.what;
        // It gives R and C of the critical depth.
        const auto g = chantest::geometry(c.s, hk);
        const double R = g.whole.A / g.whole.P;
        EXPECT_NEAR(slope.R, R, 1e-6);
        EXPECT_NEAR(slope.C, std::pow(R, 1.0 / 6.0) / c.n, 1e-4);
    }
    // The rectangle's critical depth has a closed form.
    EXPECT_NEAR(criticalDepth(flow(trap(2, 0), 5, 0.014f, 0.001f)).h, std::cbrt(25.0 / (kG * 4)), 1e-4);
}

struct Channel {
    Section s;
    std::vector<float> discharges;
};

std::vector<Channel> everyShape()
{
    return {
        {trap(3, 1.5f), {0.05f, 1, 10, 80, 400}},
        {trap(1.2f, 0), {0.02f, 0.5f, 3, 12}},
        {circ(1.5f), {0.01f, 0.3f, 0.8f, 1.1f}},
        {ushape(0.6f), {0.05f, 0.4f, 1.5f, 6}},
        {parab(), {0.02f, 0.5f, 4, 20}},
        {twoStage(2, 1, 1, 3, 2), {0.5f, 2, 4.5f, 20, 120}},
        {arc(3, 0.4f, 1.25f), {0.1f, 1, 8, 50}},
        {berms(4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, 0.02f, 0.035f), {1, 10, 15, 60, 300}},
        {berms(2, 6, 1, 0.5f, 1.5f, 2, 1, 3, 0, 0.018f, 0.04f), {0.3f, 2, 8, 30}},
    };
}

// For every shape over a range of discharges the normal depth satisfies
// Manning's formula and the critical depth alpha Q^2 B = g A^3 (for the
// compound shapes: the part discharges add up to Q), checked with the
// reference geometry of the test.
TEST(Depths, NormalDepthCarriesTheDischargeForEveryShape)
{
    const float n = 0.022f, i = 0.0008f;
    for (const Channel& ch : everyShape()) {
        for (float Q : ch.discharges) {
            const DepthResult r = normalDepth(flow(ch.s, Q, n, i));
            const float h0 = r.h;
            ASSERT_EQ(r.status, DepthStatus::Ok) << ch.s.name << " Q=" << Q;
            if (ch.s.shape == 5 || ch.s.shape == 7) {
                EXPECT_NEAR(chantest::carried(ch.s, h0, n, i), Q, 1e-3 + 2e-6 * Q)
                    << ch.s.name << " Q=" << Q << " h0=" << h0;
            } else {
                const auto g = chantest::geometry(ch.s, h0).whole;
                const double need = Q * n / std::sqrt(double(i));
                const double have = g.A * std::pow(g.A / g.P, 2.0 / 3.0);
                EXPECT_NEAR(have, need, 1e-3 + 2e-6 * need) << ch.s.name << " Q=" << Q << " h0=" << h0;
            }
        }
    }
}

TEST(Depths, CriticalDepthSatisfiesTheCriticalConditionForEveryShape)
{
    for (float alpha : {1.0f, 1.1f}) {
        for (const Channel& ch : everyShape()) {
            for (float Q : ch.discharges) {
                const DepthResult r = criticalDepth(flow(ch.s, Q, 0.02f, 0.001f, alpha));
                const float hk = r.h;
                ASSERT_EQ(r.status, DepthStatus::Ok) << ch.s.name << " Q=" << Q;
                const auto g = chantest::geometry(ch.s, hk);
                if (ch.s.shape == 5 || ch.s.shape == 7) {
                    double qc = 0;
                    for (const auto& p : g.parts)
                        if (p.B > 0)
                            qc += std::sqrt(kG * p.A * p.A * p.A / (alpha * p.B));
                    EXPECT_NEAR(qc, Q, 1e-3 + 2e-6 * Q) << ch.s.name << " Q=" << Q;
                } else {
                    const double a3 = std::pow(g.whole.A, 3);
                    const double rhs = alpha * double(Q) * Q * g.whole.B / kG;
                    // Large sections cannot meet 0.001 m^6 in single
                    // precision; there the root is pinned to float accuracy.
                    EXPECT_NEAR(a3, rhs, std::max(1e-3, 1e-5 * a3)) << ch.s.name << " Q=" << Q;
                }
            }
        }
    }
}

TEST(Depths, LargeSectionIsPinnedToSinglePrecision)
{
    const DepthResult r = criticalDepth(flow(trap(50, 0), 2000, 0.02f, 0.001f));
    const float hk = r.h;
    EXPECT_EQ(r.status, DepthStatus::Ok);
    EXPECT_NEAR(hk, std::cbrt(2000.0 * 2000 / (kG * 2500)), 2e-6 * hk);
}

TEST(Depths, FirstTrialThatMeetsTheToleranceIsReturnedAtOnce)
{
    // Q chosen so that the first trial carries it: 30 m in a 1 m rectangle,
    // 0.99999995 D in a circle.
    struct Case {
        Section s;
        float first;
    };
    const Case cases[] = {{trap(1, 0), 30.0f}, {circ(1.2f), float(1.9999999f * 1.2f / 2)}};
    for (const auto& c : cases) {
        const double n = 0.014, i = 0.001;
        const float Q = float(chantest::carried(c.s, c.first, n, i));
        const DepthResult r = normalDepth(flow(c.s, Q, float(n), float(i)));
        EXPECT_EQ(r.h, c.first) << c.s.name;
        EXPECT_EQ(r.status, DepthStatus::Ok);
        EXPECT_EQ(r.iterations, 0);
    }
}

TEST(Depths, NoDepthIsReportedAsSuch)
{
    struct Case {
        const char* what;
        Section s;
        float Q, n, i;
        bool critical;
        DepthStatus expected;
        float bracketEnd;  // the value left, when the search ran out
        int16_t loops;
    };
    const Case cases[] = {
        {"level bed", trap(2, 1), 5, 0.014f, 0.0f, false, DepthStatus::NonPositiveSlope, 0, 0},
        {"adverse bed", trap(2, 1), 5, 0.014f, -0.001f, false, DepthStatus::NonPositiveSlope, 0, 0},
        {"adverse bed, two-stage", twoStage(2, 1, 1, 3, 2), 5, 0.02f, -0.001f, false,
         DepthStatus::NonPositiveSlope, 0, 0},
        {"more than 60 m carry", trap(1, 0), 1e6f, 0.014f, 0.001f, false, DepthStatus::NoRoot, 60, 2001},
        {"more than a full pipe carries", circ(1), 50, 0.014f, 0.001f, false, DepthStatus::NoRoot,
         float(1.9999999 * 1), 2001},
        {"critical above 60 m", trap(1, 0), 1e6f, 0.014f, 0.001f, true, DepthStatus::NoRoot, 60, 2001},
        {"no discharge", trap(2, 1), 0, 0.014f, 0.001f, false, DepthStatus::BadInput, 0, 0},
        {"no roughness", trap(2, 1), 5, 0, 0.001f, false, DepthStatus::BadInput, 0, 0},
        {"no width", trap(0, 0), 5, 0.014f, 0.001f, true, DepthStatus::BadInput, 0, 0},
        {"no diameter", circ(0), 5, 0.014f, 0.001f, false, DepthStatus::BadInput, 0, 0},
        {"arc without rise", arc(2, 0, 1), 5, 0.014f, 0.001f, true, DepthStatus::BadInput, 0, 0},
        {"no berm roughness", berms(4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, 0.02f, 0), 5, 0.02f, 0.001f, false,
         DepthStatus::BadInput, 0, 0},
        // The equation already holds at 1e-6 m: told before iterating.
        {"normal depth of a discharge of 1e-30", trap(10, 0.5f), 1e-30f, 0.014f, 0.001f, false,
         DepthStatus::TooSmall, 0, 0},
        {"normal depth on a slope of 1e30", trap(10, 0.5f), 350, 0.014f, 1e30f, false, DepthStatus::TooSmall, 0, 0},
        {"critical depth of a discharge of 1e-30", circ(2), 1e-30f, 0.014f, 0.001f, true,
         DepthStatus::TooSmall, 0, 0},
        {"normal depth of a tiny discharge, two-stage", twoStage(2, 1, 1, 3, 2), 1e-25f, 0.02f, 0.001f, false,
         DepthStatus::TooSmall, 0, 0},
    };
    for (const auto& c : cases) {
        const ChannelFlow f = flow(c.s, c.Q, c.n, c.i);
        const DepthResult r = c.critical ? criticalDepth(f) : normalDepth(f);
        const DepthStatus st = r.status;
        const float h = r.h;
        EXPECT_EQ(st, c.expected) << c.what;
        EXPECT_EQ(r.iterations, c.loops) << c.what;
        if (c.loops == 0) {
            // Refused before iterating: no section was evaluated.
            EXPECT_EQ(r.el.A, 0.0f) << c.what;
            EXPECT_EQ(h, 0.0f) << c.what;
        }
        if (c.expected == DepthStatus::NoRoot) {
            EXPECT_NEAR(h, c.bracketEnd, 1e-5 * c.bracketEnd) << c.what;
        }
        EXPECT_FALSE(depthStatusText(st).isEmpty()) << c.what;
    }
    ChannelFlow bad = flow(trap(2, 1), 5, 0.014f, 0.001f);
    bad.section.shape = 9;
    EXPECT_EQ(normalDepth(bad).status, DepthStatus::BadInput);
    EXPECT_TRUE(depthStatusText(DepthStatus::Ok).isEmpty());
}

// Above the lower berm the main channel is taken as straight-sided, so at
// the higher berm's height the carried discharge jumps (here upwards, a deep
// band between the berms). A discharge inside that jump has no normal depth:
// the search pins the jump and says so.
TEST(Depths, DischargeInsideAGeometryJumpIsNotAResult)
{
    const Section s = berms(1, 1, 1, 3, 0.5f, 2, 0.5f, 1, 1, 0.02f, 0.03f);
    const double n = 0.02, i = 0.001;
    const double below = chantest::carried(s, 3.0, n, i);
    const double above = chantest::carried(s, 3.0 + 1e-6, n, i);
    ASSERT_GT(above - below, 1.0);
    const DepthResult r = normalDepth(flow(s, float((below + above) / 2), float(n), float(i)));
    EXPECT_EQ(r.status, DepthStatus::NotConverged);
    EXPECT_EQ(r.iterations, 2001);
    EXPECT_NEAR(r.h, 3.0f, 1e-5);
}

TEST(Depths, BermsCompositeRoughnessCountsOnlyWettedParts)
{
    const float n1 = 0.02f, n2 = 0.035f;
    const Section s = berms(4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, n1, n2);
    const double i = 0.001;
    struct Case {
        const char* what;
        double depth;  // where the discharge is taken
    };
    for (const Case& c : {Case{"main channel only", 0.8}, Case{"over the low berm", 1.6},
                          Case{"over both berms", 2.8}}) {
        const float Q = float(chantest::carried(s, c.depth, n1, i));
        const DepthResult r = normalDepth(flow(s, Q, 0.5f, float(i)));
        const float h0 = r.h;
        ASSERT_EQ(r.status, DepthStatus::Ok) << c.what;
        const auto g = chantest::geometry(s, h0);
        double sum = 0, chi = 0;
        for (size_t k = 0; k < 3; ++k)
            if (g.parts[k].A > 0) {
                sum += g.parts[k].P * std::pow(g.n[k], 1.5);
                chi += g.parts[k].P;
            }
        const double expected = std::pow(sum / chi, 2.0 / 3.0);
        EXPECT_NEAR(r.n, expected, 1e-6) << c.what;
        if (c.depth < 1) {
            EXPECT_FLOAT_EQ(r.n, n1);
        }
    }
}

TEST(Depths, TwoStageCriticalDepthBelowTheBermsIsTheTrenchAlone)
{
    const float compound = criticalDepth(flow(twoStage(2, 1.5f, 1, 3, 2), 2, 0.02f, 0.001f)).h;
    ASSERT_LT(compound, 1.5f);
    EXPECT_NEAR(criticalDepth(flow(trap(2, 1), 2, 0.02f, 0.001f)).h, compound, 2e-4);
}

TEST(Depths, IterationCountIsWhereTheSearchStopped)
{
    const ChannelFlow f = flow(trap(3, 1.5f), 10, 0.025f, 0.0005f);
    const DepthResult normal = normalDepth(f);
    EXPECT_GT(normal.iterations, 0);
    // The same search gives the same count: nothing is carried between calls.
    EXPECT_EQ(normalDepth(f).iterations, normal.iterations);

    // The critical slope counts through the critical depth.
    const DepthResult critical = criticalDepth(f);
    EXPECT_EQ(criticalSlope(f).iterations, critical.iterations);
    ChannelFlow noN = f;
    noN.n = 0;
    EXPECT_EQ(criticalSlope(noN).iterations, 0);
    EXPECT_EQ(criticalSlope(noN).status, DepthStatus::BadInput);
}

} // namespace
