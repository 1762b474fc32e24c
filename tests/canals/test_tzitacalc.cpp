#include "canals/core/tzitacalc.h"
#include "platform/core/report.h"

#include <gtest/gtest.h>

namespace {

TBranchInput defaults(bool combining)
{
    TBranchInput in;
    in.combining = combining;
    in.D = 5.6f; in.D2 = 4; in.thetaDeg = 60; in.r = 2; in.Q = 70; in.Q2 = 30;
    return in;
}

using numfmt::f3;
using numfmt::f5;

}  // namespace

TEST(TBranchCalc, DefaultsForBothFlowCases)
{
    struct Case {
        bool combining;
        const char* zeta2;
        const char* zeta3;
        const char* zeta32;
        const char* H21;
        const char* H31;
        const char* H32;
    };
    const Case cases[] = {
        {false, "-1.08083", "-0.02510", "1.05573", "-0.44496", "-0.01033", "0.43463"},
        {true, "0.34345", "-0.22891", "-0.57236", "0.14139", "-0.09424", "-0.23563"},
    };
    for (const Case& c : cases) {
        const TBranchResult r = computeTBranch(defaults(c.combining));
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(f3(r.v), "2.842");
        EXPECT_EQ(f3(r.psi), "0.510");
        EXPECT_EQ(f5(r.rho), "0.35714");
        EXPECT_EQ(numfmt::fixed(r.zeta2, 5, true), c.zeta2) << c.combining;
        EXPECT_EQ(numfmt::fixed(r.zeta3, 5, true), c.zeta3) << c.combining;
        EXPECT_EQ(f5(r.zeta32), c.zeta32) << c.combining;
        EXPECT_EQ(numfmt::fixed(r.H21, 5, true), c.H21) << c.combining;
        EXPECT_EQ(numfmt::fixed(r.H31, 5, true), c.H31) << c.combining;
        EXPECT_EQ(numfmt::fixed(r.H32, 5, true), c.H32) << c.combining;
    }
}

// Without branch flow both cases reduce to the straight pipe, and zeta32 is
// zeta3 - zeta2 to five decimals over a spread of inputs.
TEST(TBranchCalc, NoBranchFlowAndTheDifferenceCoefficient)
{
    for (bool combining : {false, true}) {
        TBranchInput in = defaults(combining);
        in.Q2 = 0;
        const TBranchResult r = computeTBranch(in);
        EXPECT_EQ(numfmt::fixed(r.zeta2, 5, true), "-0.95000");
        EXPECT_EQ(numfmt::fixed(r.zeta3, 5, true), "-0.03000");
        EXPECT_EQ(f5(r.zeta32), "0.92000");

        for (float theta : {30.0f, 45.0f, 90.0f, 120.0f})
            for (float Q2 : {10.0f, 35.0f, 69.0f, 90.0f})  // q > 1 computed as it stands
                for (float D2 : {2.0f, 4.0f, 6.5f}) {      // psi > 1 too
                    in.thetaDeg = theta; in.Q2 = Q2; in.D2 = D2;
                    const TBranchResult t = computeTBranch(in);
                    EXPECT_NEAR(t.zeta32, t.zeta3 - t.zeta2, 0.000005 + 1e-6 * std::abs(t.zeta32))
                        << combining << " " << theta << " " << Q2 << " " << D2;
                }
    }
}

TEST(TBranchCalc, OverflowingRatiosAreNotAResult)
{
    TBranchInput in = defaults(false);
    in.D2 = 1e-25f;  // psi underflows to zero
    EXPECT_FALSE(computeTBranch(in).ok);
}
