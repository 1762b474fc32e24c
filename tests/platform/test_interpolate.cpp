#include "platform/core/interpolate.h"

#include <QString>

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
        float out = -1;
        ASSERT_TRUE(interpolateLinear(c.x, c.y1, c.x1, c.y2, c.x2, out));
        EXPECT_FLOAT_EQ(out, c.expected) << "x=" << c.x;
    }
}

TEST(Interpolate, EqualAbscissaeLeaveTheOutputUntouched)
{
    float out = 1.25f;
    EXPECT_FALSE(interpolateLinear(1.0f, 2.0f, 3.0f, 4.0f, 3.0f, out));
    EXPECT_EQ(out, 1.25f);
}

TEST(Interpolate, TextArgumentsAreConverted)
{
    float out = -1;
    ASSERT_TRUE(interpolateTexts(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4"), QStringLiteral("5"), out));
    EXPECT_FLOAT_EQ(out, 0.0f);
    out = 9.0f;
    EXPECT_FALSE(interpolateTexts(QStringLiteral("a"), QStringLiteral("2"), QStringLiteral("3"),
                                  QStringLiteral("4"), QStringLiteral("5"), out));
    EXPECT_EQ(out, 9.0f);
}

} // namespace
