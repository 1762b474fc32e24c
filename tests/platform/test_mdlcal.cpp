#include "platform/core/mdlcal.h"

#include <gtest/gtest.h>

namespace {

struct InterpCase {
    float x, y1, x1, y2, x2, expected;
};

TEST(Interpolate, StraightLineThroughTwoPointsWithoutClamping)
{
    const InterpCase cases[] = {
        {5.0f, 1.0f, 2.0f, 7.0f, 5.0f, 7.0f},    // x = x2 gives y2 exactly
        {2.0f, 1.0f, 2.0f, 7.0f, 5.0f, 1.0f},    // x = x1 gives y1
        {3.5f, 1.0f, 2.0f, 7.0f, 5.0f, 4.0f},    // midway
        {8.0f, 1.0f, 2.0f, 7.0f, 5.0f, 13.0f},   // beyond x2 extrapolates
        {-1.0f, 1.0f, 2.0f, 7.0f, 5.0f, -5.0f},  // before x1 extrapolates
        {42.0f, 3.0f, 1.0f, 3.0f, 2.0f, 3.0f},   // y1 = y2: flat
    };
    for (const auto& c : cases) {
        resetCal();
        ASSERT_TRUE(Interpolate(c.x, c.y1, c.x1, c.y2, c.x2));
        EXPECT_FLOAT_EQ(cal().InterpResult, c.expected) << "x=" << c.x;
    }
}

TEST(Interpolate, EqualAbscissaeLeaveThePreviousResult)
{
    resetCal();
    cal().InterpResult = 1.25f;
    EXPECT_FALSE(Interpolate(1.0f, 2.0f, 3.0f, 4.0f, 3.0f));
    EXPECT_EQ(cal().InterpResult, 1.25f);
}

TEST(Interpolate, TextArgumentsAreConverted)
{
    resetCal();
    ASSERT_TRUE(Interpolate(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4"), QStringLiteral("5")));
    EXPECT_FLOAT_EQ(cal().InterpResult, 0.0f);
    cal().InterpResult = 9.0f;
    EXPECT_FALSE(Interpolate(QStringLiteral("a"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"), QStringLiteral("5")));
    EXPECT_EQ(cal().InterpResult, 9.0f);
}

TEST(SharedState, FreshStateStartsAtZero)
{
    cal().LoopIndex = 7;
    cal().ChannelMode = 1;
    resetCal();
    EXPECT_EQ(cal().LoopIndex, 0);
    EXPECT_EQ(cal().ChannelMode, 0);
    EXPECT_EQ(cal().ParamP, 0.0f);
    EXPECT_TRUE(cal().FlowTypeText.isEmpty());
}

} // namespace
