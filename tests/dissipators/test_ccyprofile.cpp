// Side-channel spillway profile: critical depth and slope, the march
// upstream, the upstream end, and a segment that finds no depth.
#include "dissipators/core/ccyprofile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SpillwayProfile, DefaultsGiveTheWorkedProfile)
{
    const SpillwayResult r = computeSpillway(SpillwayInput{});
    ASSERT_EQ(r.status, SpillwayStatus::Ok);
    EXPECT_DOUBLE_EQ(r.HK, 2.96);
    EXPECT_DOUBLE_EQ(r.IK, 0.0905);
    EXPECT_EQ(r.newtonSteps, 7);
    const double rows[7][5] = {{6, 60, 240, 3.80, 3.74}, {5, 50, 200, 3.94, 3.32}, {4, 40, 160, 4.05, 2.88},
                               {3, 30, 120, 4.14, 2.40}, {2, 20, 80, 4.21, 1.82},  {1, 10, 40, 4.22, 1.08},
                               {0, 0, 0, 4.10, 0}};
    ASSERT_EQ(r.rows.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.rows[k].k, int(rows[k][0]));
        EXPECT_NEAR(r.rows[k].X, rows[k][1], 0.005);
        EXPECT_NEAR(r.rows[k].Q, rows[k][2], 0.005);
        EXPECT_NEAR(r.rows[k].H, rows[k][3], 0.005);
        EXPECT_NEAR(r.rows[k].V, rows[k][4], 0.005);
    }
}

TEST(SpillwayProfile, CriticalDepthSatisfiesTheCriticalFlowCondition)
{
    // 1.1·Q²·T = g·A³ at HK, by a bisection of our own.
    const double Q = 240, B0 = 15, M = 0.5, g = 9.810001;
    auto f = [&](double h) {
        const double A = B0 * h + M * h * h, T = B0 + 2 * M * h;
        return 1.1 * Q * Q * T - g * A * A * A;
    };
    double a = 0.1, b = 10;
    for (int k = 0; k < 200; ++k) {
        const double c = (a + b) / 2;
        ((f(a) > 0) == (f(c) > 0) ? a : b) = c;
    }
    EXPECT_NEAR(computeSpillway(SpillwayInput{}).HK, a, 0.005);
}

TEST(SpillwayProfile, OneSegmentGoesStraightToTheUpstreamEnd)
{
    SpillwayInput in;
    in.Z = 1;
    const SpillwayResult r = computeSpillway(in);
    ASSERT_EQ(r.status, SpillwayStatus::Ok);
    ASSERT_EQ(r.rows.size(), 2u);
    const double V = 240 / (15 * 3.8 + 0.5 * 3.8 * 3.8);
    EXPECT_NEAR(r.rows[1].H, 3.8 + V * V / 9.810001 - 0.024 * 60, 1e-5);
}

TEST(SpillwayProfile, SegmentWithoutAnAcceptedTrialStopsThere)
{
    // Finer segments of the default channel: one of them finds no trial
    // within 0.005.
    int failed = 0;
    for (int Z = 7; Z <= 60 && !failed; ++Z) {
        SpillwayInput in;
        in.Z = Z;
        const SpillwayResult r = computeSpillway(in);
        if (r.status == SpillwayStatus::SegmentFailed) {
            failed = r.failedSegment;
            // The rows end at the last section found: none at distance 0.
            EXPECT_EQ(int(r.rows.size()), Z - failed + 1);
            EXPECT_GT(r.rows.back().X, 0);
        }
    }
    EXPECT_GT(failed, 1);
}

TEST(SpillwayProfile, SegmentCountRoundsHalvesToEven)
{
    EXPECT_EQ(roundSegments(6.5), 6);
    EXPECT_EQ(roundSegments(7.5), 8);
    EXPECT_EQ(roundSegments(6.4), 6);
}

}  // namespace
