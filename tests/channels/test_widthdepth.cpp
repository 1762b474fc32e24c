#include "channels/core/widthdepth.h"

#include <gtest/gtest.h>

namespace {

TEST(WidthDepthRatio, BestAndPracticalSections)
{
    struct Case {
        float m, alpha;
        double betaM, beta, eta;
    };
    const Case cases[] = {
        {0.5f, 1.04f, 1.236, 3.374, 0.683},
        {0.5f, 1.0f, 1.236, 1.236, 1.0},  // alpha = 1 is the best section itself
        {0.0f, 1.04f, 2.000, 4.463, 0.683},
        {1.0f, 1.04f, 0.828, 3.080, 0.683},
    };
    for (const auto& c : cases) {
        const WidthDepthRatios r = widthDepthRatios(c.m, c.alpha);
        ASSERT_TRUE(r.ok) << c.m << " " << c.alpha;
        EXPECT_TRUE(r.betaMValid);
        EXPECT_NEAR(r.betaM, c.betaM, 5e-4) << c.m;
        EXPECT_NEAR(r.beta, c.beta, 5e-4) << c.m << " " << c.alpha;
        EXPECT_NEAR(r.eta, c.eta, 5e-4);
        EXPECT_TRUE(r.message.isEmpty());
    }
}

TEST(WidthDepthRatio, AreaRatioBelowOneGivesNoSection)
{
    for (float alpha : {0.99f, 0.5f, 0.0f, -1.0f}) {
        const WidthDepthRatios r = widthDepthRatios(0.5f, alpha);
        EXPECT_FALSE(r.ok) << alpha;
        EXPECT_TRUE(r.betaMValid);
        EXPECT_NEAR(r.betaM, 1.236, 5e-4);  // the best section does not depend on alpha
        EXPECT_TRUE(r.message.contains(QStringLiteral("不小于1"))) << alpha;
    }
    const WidthDepthRatios r = widthDepthRatios(-0.5f, 1.04f);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.betaMValid);
    EXPECT_FALSE(r.message.isEmpty());
}

} // namespace
