#include "weirs/core/weirformulas.h"

#include <gtest/gtest.h>

namespace {

TEST(WeirFormulas, DischargesOfTheWorkedExamplesAndZeroCases)
{
    struct Case {
        bool gate;
        float m, eps, sigma, e;
        int16_t n;
        float b, H0, Q;
    };
    const Case cases[] = {
        {false, 0.36f, 1.0f, 1.0f, 0.0f, 1, 12.0f, 10.0f, 605.1085f},
        {true, 0.6f, 0.0f, 1.0f, 1.5f, 2, 5.0f, 4.0f, 79.73005f},
        // ε does not enter the gate formula.
        {true, 0.6f, 123.0f, 1.0f, 1.5f, 2, 5.0f, 4.0f, 79.73005f},
        {false, 0.36f, 1.0f, 1.0f, 0.0f, 1, 12.0f, 0.0f, 0.0f},
        {false, 0.36f, 1.0f, 1.0f, 0.0f, 0, 12.0f, 10.0f, 0.0f},
        {true, 0.6f, 1.0f, 1.0f, 1.5f, 2, 5.0f, 0.0f, 0.0f},
        {true, 0.6f, 1.0f, 1.0f, 1.5f, 0, 5.0f, 4.0f, 0.0f},
    };
    for (const Case& c : cases) {
        float Q = -1.0f;
        ASSERT_TRUE(c.gate ? gateFlowDischarge(c.m, c.sigma, c.e, c.n, c.b, c.H0, Q)
                           : weirFlowDischarge(c.eps, c.sigma, c.m, c.n, c.b, c.H0, Q));
        EXPECT_FLOAT_EQ(Q, c.Q) << "gate " << c.gate << " H0 " << c.H0 << " n " << c.n;
    }
}

TEST(WeirFormulas, NegativeHeadOrOverflowLeavesTheDischarge)
{
    auto formula = [](bool gate, float b, float H0, float& Q) {
        return gate ? gateFlowDischarge(1.0f, 1.0f, 1.0f, 1, b, H0, Q)
                    : weirFlowDischarge(1.0f, 1.0f, 1.0f, 1, b, H0, Q);
    };
    for (bool gate : {false, true}) {
        float Q = 7.0f;
        EXPECT_FALSE(formula(gate, 1.0f, -1.0f, Q));
        EXPECT_EQ(Q, 7.0f);
        EXPECT_FALSE(formula(gate, 3e38f, 3e38f, Q));
        EXPECT_EQ(Q, 7.0f);
    }
}

TEST(WeirFormulas, ClassificationByCrestRatioWithSinglePrecisionLimits)
{
    struct Case {
        float delta, H;
        const char* type;
    };
    const Case cases[] = {
        {0.67f, 1.0f, "实用堰流"},   // each limit belongs to the thicker class
        {25.0f, 10.0f, "宽顶堰流"},
        {100.0f, 10.0f, "短渠水流"},
        {6.7f, 10.0f, "薄壁堰流"},   // the single-precision quotient lies below 0.67f
        {0.0f, 2.0f, "薄壁堰流"},
        {-3.0f, 2.0f, "薄壁堰流"},
        {3.0f, -2.0f, "薄壁堰流"},
        {2.4f, 1.0f, "实用堰流"},
        {9.99f, 1.0f, "宽顶堰流"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(weirFlowType(c.delta, c.H), QString::fromUtf8(c.type)) << c.delta << "/" << c.H;
}

TEST(WeirFormulas, ZeroHeadHasNoFlowType)
{
    for (float delta : {5.0f, 0.0f})
        EXPECT_TRUE(weirFlowType(delta, 0.0f).isEmpty());
}

}  // namespace
