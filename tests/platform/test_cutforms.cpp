// The number forms of the reports that cut instead of rounding.
#include "platform/core/report.h"

#include <gtest/gtest.h>

TEST(CutForms, ItemsAndCuts)
{
    EXPECT_EQ(numfmt::itemText(0.306f), QStringLiteral(" 0.306 "));
    EXPECT_EQ(numfmt::itemText(-1.5f), QStringLiteral("-1.5 "));
    EXPECT_EQ(numfmt::itemText(2.07f), QStringLiteral(" 2.07 "));
    EXPECT_EQ(numfmt::itemText(0.0f), QStringLiteral(" 0 "));

    struct Case {
        float v;
        int n;
        const char* text;
    } cases[] = {
        {0.28999999f, 2, "0.29"},   // cut on the decimal text, not on the binary value
        {1.2f, 3, "1.2"},           // no trailing zeros
        {0.30699f, 3, "0.306"},
        {652.34567f, 4, "652.3456"},
        {1.9999999f, 3, "2"},       // seven digits first ("2"), then the cut
        {-1.2345f, 3, "-1.235"},    // toward minus infinity
        {-0.0004f, 3, "-0.001"},
        {0.0004f, 3, "0"},
        {1343.79f, 1, "1343.7"},
        {5.0f, 2, "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numfmt::cutText(c.v, c.n), QString::fromLatin1(c.text)) << c.v << " " << c.n;
    EXPECT_FLOAT_EQ(numfmt::cutValue(0.28999999f, 2), 0.29f);
    EXPECT_EQ(numfmt::cutText(1.354999999999999, 3), QStringLiteral("1.355"));  // 15 digits first
    EXPECT_EQ(numfmt::cutText(1.3549512, 3), QStringLiteral("1.354"));
}
