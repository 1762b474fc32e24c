// The local-loss chooser's formulas, chart reading and running sum, and the
// gate tables' ratio labels, without widgets.
#include "tunnels/core/gatetables.h"
#include "tunnels/core/zetachooser.h"

#include <gtest/gtest.h>

using namespace zeta;

namespace {

TEST(ZetaChooser, FittingFormulas)
{
    struct Case {
        int type;
        QStringList params;
        const char* zeta;   // nullptr: no value
    };
    const Case cases[] = {
        {0, {"1", "2"}, "0.250"},           // sudden expansion
        {1, {"4", "1"}, "0.375"},           // sudden contraction
        {3, {"1", "2"}, "0.250"},           // exit into a channel
        {4, {"1", "2", "0.3"}, "0.300"},    // conical diffuser
        {5, {"0.4", "0.3"}, "0.120"},       // conical contraction
        {8, {"1", "2", "90"}, "0.145"},     // gentle bend
        {9, {"90"}, "0.986"},               // mitre bend
        {9, {"60"}, "0.365"},
        {16, {"1", "5", "2.42", "90"}, "0.283"},   // trash rack
        {5, {"0", "0"}, "0.000"},           // zeros multiply to 0
        {9, {"0"}, "0.000"},
        {0, {"0", "0"}, nullptr},           // 0/0
        {8, {"1", "0", "90"}, nullptr},     // no bend radius
        {8, {"1", "2", "-90"}, nullptr},    // root of a negative angle
        {16, {"-1", "5", "2.42", "90"}, nullptr},
        {1, {"", "1"}, nullptr},            // an empty box
        {2, {}, nullptr},                   // typed, not computed
    };
    for (const Case& c : cases) {
        QString z = "unchanged";
        const bool ok = fittingZeta(c.type, c.params, z);
        if (c.zeta) {
            EXPECT_TRUE(ok) << c.type;
            EXPECT_EQ(z, c.zeta) << c.type;
        } else {
            EXPECT_FALSE(ok) << c.type;
            EXPECT_EQ(z, "unchanged");
        }
    }
}

TEST(ZetaChooser, ChartReadingFollowsTheCalibration)
{
    EXPECT_EQ(chartReadout(0.5, 0.1), "0.566, 0.120");
    EXPECT_EQ(chartReadout(-0.046, -0.021), "0.100, 0.000");
    EXPECT_EQ(chartReadout(1.009, 0.232), "1.000, 0.250");
    // Outside the frame the read-out still follows, negative or above 0.25.
    EXPECT_EQ(chartReadout(-1, 0.3), "-0.714, 0.317");
    // The sketched curves: zero at 0.15 and 1.0, peaks in order near 0.4.
    const auto curves = chartCurves();
    ASSERT_EQ(curves.size(), 4);
    const double peaks[] = {0.11, 0.13, 0.155, 0.18};
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(curves[c].front().y(), 0, 1e-9);
        EXPECT_NEAR(curves[c].back().x(), 1.0, 1e-9);
        EXPECT_NEAR(curves[c].back().y(), 0, 1e-9);
        double top = 0, at = 0;
        for (const QPointF& p : curves[c])
            if (p.y() > top) {
                top = p.y();
                at = p.x();
            }
        EXPECT_NEAR(top, peaks[c], 1e-9);
        EXPECT_NEAR(at, 0.4, 1e-9);
    }
}

// Entrance 0.5 plus a gentle bend computed from d, R and theta.
TEST(ZetaChooser, RunningSum)
{
    Chooser ch;
    ch.choose(2);
    ch.setTicked(true);
    ch.setZetaText("0.5");
    EXPECT_EQ(ch.label(), "Σζ=0.500");
    ch.choose(8);
    ch.setTicked(true);   // parameters still 0: 0/0 leaves the box
    EXPECT_EQ(ch.zetaText(8), "0");
    EXPECT_EQ(ch.label(), "Σζ=0.500");
    ch.setParamText(8, 0, "1");
    ch.setParamText(8, 1, "2");
    ch.setParamText(8, 2, "90");
    EXPECT_EQ(ch.zetaText(8), "0.145");
    EXPECT_EQ(ch.label(), "Σζ=0.645");

    // Back to the entrance: a new value replaces the old one from the first
    // change on; unticking takes exactly its value out.
    ch.choose(2);
    ch.setZetaText("0.7");
    EXPECT_EQ(ch.label(), "Σζ=0.845");
    ch.setZetaText("0.25");
    EXPECT_EQ(ch.label(), "Σζ=0.395");
    ch.setTicked(false);
    EXPECT_EQ(ch.label(), "Σζ=0.145");
    EXPECT_EQ(ch.zetaText(2), "0");

    // Emptying a box takes its value out; the empty box counts as 0 when
    // its type is chosen again.
    ch.choose(8);
    ch.setZetaText("");
    EXPECT_EQ(ch.label(), "Σζ=0.000");
    ch.choose(2);
    ch.choose(8);
    ch.setZetaText("0.2");
    EXPECT_EQ(ch.label(), "Σζ=0.200");

    EXPECT_EQ(ch.finish(), "0.200");
    EXPECT_EQ(ch.label(), "Σζ=0");
    EXPECT_FALSE(ch.anyTicked());
    for (int t = 0; t < FittingCount; ++t)
        EXPECT_EQ(ch.zetaText(t), "0") << t;
    EXPECT_EQ(ch.paramText(8, 1), "2");   // parameters survive
    // Nothing ticked hands back nothing.
    EXPECT_EQ(ch.finish(), "");
}

TEST(ZetaChooser, LargeSumsComeBackUngrouped)
{
    Chooser ch;
    ch.choose(19);
    ch.setTicked(true);
    ch.setZetaText("751");
    ch.choose(20);
    ch.setTicked(true);
    ch.setZetaText("249.5");
    EXPECT_EQ(ch.label(), "Σζ=1,000.500");
    ch.choose(21);   // the base is read back through the grouping
    ch.setTicked(true);
    ch.setZetaText("1");
    EXPECT_EQ(ch.label(), "Σζ=1,001.500");
    EXPECT_EQ(ch.finish(), "1001.500");
}

TEST(ZetaChooser, ChartClickOnlyWhileTicked)
{
    Chooser ch;
    ch.choose(RadialGate);
    ch.chartClick(0.1);
    EXPECT_EQ(ch.zetaText(RadialGate), "0");
    EXPECT_EQ(ch.label(), "Σζ=0");
    ch.setTicked(true);
    ch.chartClick(0.1);
    EXPECT_EQ(ch.zetaText(RadialGate), "0.120");
    EXPECT_EQ(ch.label(), "Σζ=0.120");
}

TEST(GateTables, RatioLabelsAndCopiedCells)
{
    using namespace gatetables;
    QString label = "e/a=";
    EXPECT_TRUE(ratioLabel("e/a=", "3", "6", label));
    EXPECT_EQ(label, "e/a=0.500");
    EXPECT_TRUE(ratioLabel("c/a=", "9", "6", label));
    EXPECT_EQ(label, "c/a=1.500");
    for (const char* a : {"", "0", "x"}) {
        label = "kept";
        EXPECT_FALSE(ratioLabel("e/a=", "3", a, label)) << a;
        EXPECT_EQ(label, "kept");
    }
    // Only coefficients are copied: never a heading, a ratio or the corner.
    EXPECT_EQ(planeTable()[3 * PlaneCols + 2], "0.645");
    EXPECT_TRUE(isPlaneCoefficient(3, 2));
    for (auto rc : {std::pair{0, 1}, {1, 0}, {2, 3}, {4, 0}})
        EXPECT_FALSE(isPlaneCoefficient(rc.first, rc.second)) << rc.first << rc.second;
    EXPECT_EQ(radialTable()[2 * RadialCols + 4], "0.712");
    EXPECT_TRUE(isRadialCoefficient(2, 4));
    EXPECT_TRUE(isRadialCoefficient(9, 1));
    for (auto rc : {std::pair{0, 0}, {0, 2}, {5, 0}})
        EXPECT_FALSE(isRadialCoefficient(rc.first, rc.second)) << rc.first << rc.second;
}

}  // namespace
