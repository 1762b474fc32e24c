#include "platform/core/inputcheck.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseNumber, AcceptsPlainNumbersOnly)
{
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"350", true, 350.0f},   {" 0.001 ", true, 0.001f}, {"-0.5", true, -0.5f},
        {".5", true, 0.5f},      {"1e3", true, 1000.0f},    {"", false, 0},
        {"   ", false, 0},       {"abc", false, 0},         {"1,5", false, 0},
        {"1,000", false, 0},     {"1.2.3", false, 0},       {"12m", false, 0},
        {"1e40", false, 0},      // overflows single precision
    };
    for (const auto& c : cases) {
        float v = -99.0f;
        EXPECT_EQ(parseNumber(QString::fromUtf8(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        } else {
            EXPECT_EQ(v, -99.0f) << "a refused text must leave the value alone: " << c.text;
        }
    }
}

TEST(InputChecker, FirstFailureNamesItsLabelAndSticks)
{
    InputChecker in;
    EXPECT_EQ(in.number(QStringLiteral("流量Q(m3/s)"), QStringLiteral("350"), Need::Positive),
              350.0f);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.number(QStringLiteral("底坡i"), QStringLiteral("0"), Need::Positive), 0.0f);
    EXPECT_FALSE(in.ok());
    const QString first = in.message();
    EXPECT_TRUE(first.contains(QStringLiteral("底坡i"))) << first.toStdString();
    // A later bad value does not replace the first message.
    in.number(QStringLiteral("糙率n"), QString(), Need::Positive);
    in.fail(QStringLiteral("other"));
    EXPECT_EQ(in.message(), first);
}

TEST(InputChecker, RangeRules)
{
    struct Case {
        const char* text;
        Need need;
        bool ok;
    };
    const Case cases[] = {
        {"0", Need::NonNegative, true},  {"-0.1", Need::NonNegative, false},
        {"0", Need::Positive, false},    {"1e-6", Need::Positive, true},
        {"-3", Need::Any, true},         {"", Need::Any, false},
        // As typed, then as stored: negative though stored as -0, positive
        // though stored as 0.
        {"-1e-50", Need::NonNegative, false}, {"1e-50", Need::Positive, false},
    };
    for (const auto& c : cases) {
        InputChecker in;
        in.number(QStringLiteral("边坡系数m"), QString::fromUtf8(c.text), c.need);
        EXPECT_EQ(in.ok(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_TRUE(in.message().contains(QStringLiteral("边坡系数m")));
        }
    }
}

}  // namespace
