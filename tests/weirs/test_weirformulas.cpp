#include "platform/core/mdlcal.h"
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
        resetCal();
        mdlCAL& s = cal();
        s.DischargeQ = -1.0f;
        s.WeirCoefM = c.m;
        s.ContractionEps = c.eps;
        s.SubmergenceSigma = c.sigma;
        s.GateOpening = c.e;
        s.BayCount = c.n;
        s.BayWidth = c.b;
        s.HeadH0 = c.H0;
        ASSERT_TRUE(c.gate ? CalcGateFlow() : CalcWeirFlow());
        EXPECT_FLOAT_EQ(s.DischargeQ, c.Q) << "gate " << c.gate << " H0 " << c.H0 << " n " << c.n;
        // Nothing accumulates: a second call gives the same discharge.
        ASSERT_TRUE(c.gate ? CalcGateFlow() : CalcWeirFlow());
        EXPECT_FLOAT_EQ(s.DischargeQ, c.Q);
    }
}

TEST(WeirFormulas, NegativeHeadOrOverflowLeavesTheDischarge)
{
    for (bool gate : {false, true}) {
        resetCal();
        mdlCAL& s = cal();
        s.WeirCoefM = s.ContractionEps = s.SubmergenceSigma = s.GateOpening = 1.0f;
        s.BayCount = 1;
        s.BayWidth = 1.0f;
        s.DischargeQ = 7.0f;
        s.HeadH0 = -1.0f;
        EXPECT_FALSE(gate ? CalcGateFlow() : CalcWeirFlow());
        EXPECT_EQ(s.DischargeQ, 7.0f);
        s.HeadH0 = 3e38f;
        s.BayWidth = 3e38f;
        EXPECT_FALSE(gate ? CalcGateFlow() : CalcWeirFlow());
        EXPECT_EQ(s.DischargeQ, 7.0f);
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
    for (const Case& c : cases) {
        resetCal();
        ASSERT_TRUE(ClassifyWeirFlow(c.delta, c.H));
        EXPECT_EQ(cal().FlowTypeText, QString::fromUtf8(c.type)) << c.delta << "/" << c.H;
        EXPECT_EQ(cal().CrestHeadRatio, static_cast<float>(double(c.delta) / double(c.H)));
        EXPECT_EQ(weirFlowType(c.delta, c.H), QString::fromUtf8(c.type));
    }
}

TEST(WeirFormulas, ZeroHeadKeepsThePreviousClassification)
{
    resetCal();
    ASSERT_TRUE(ClassifyWeirFlow(30.0f, 10.0f));
    for (float delta : {5.0f, 0.0f}) {
        EXPECT_FALSE(ClassifyWeirFlow(delta, 0.0f));
        EXPECT_EQ(cal().FlowTypeText, flowTypeBroadCrest());
        EXPECT_EQ(cal().CrestHeadRatio, 3.0f);
        EXPECT_TRUE(weirFlowType(delta, 0.0f).isEmpty());
    }
}

}  // namespace
