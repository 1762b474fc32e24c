/*
 * Checks the closure chart that closureChart builds from a computeClosure result and a starting
 * width B0: the width axis with its ticks, labels and arrow, the scales taken from row 11 or from
 * the series maxima, and the four coloured curves with their names. Two helpers search the chart's
 * text and line lists by position within 1e-9, so each expectation states exact chart coordinates.
 * The last test feeds a hand-built one-row result and a steep input to show how curves are drawn
 * when there is only one row and when some widths are unsettled.
 */
#include "diversion/ldjlchart.h"
#include "ldjlfixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ldjl;

namespace {

// Matches on both the string and the position, allowing 1e-9 on each coordinate.
bool hasText(const ClosureChart& c, const QString& text, QPointF at)
{
    return std::any_of(c.texts.begin(), c.texts.end(), [&](const ChartText& t) {
        return t.text == text && std::abs(t.at.x() - at.x()) < 1e-9 && std::abs(t.at.y() - at.y()) < 1e-9;
    });
}

// Direction matters: a must match the line's start and b its end, so a segment stored the other
// way round is not found.
bool hasLine(const ClosureChart& c, QPointF a, QPointF b)
{
    return std::any_of(c.lines.begin(), c.lines.end(), [&](const ChartLine& l) {
        return QLineF(l.a, a).length() < 1e-9 && QLineF(l.b, b).length() < 1e-9;
    });
}

// Width-axis tick labels: the texts printed 0.2 below the axis.
QStringList widthLabels(const ClosureChart& c)
{
    // The labels are collected in drawing order, so comparing lists also checks that the ticks run
    // left to right and that B comes last.
    QStringList out;
    for (const ChartText& t : c.texts)
        if (t.at.y() == -0.2)
            out << t.text;
    return out;
}

}  // namespace

TEST(LdjlChart, WidthAxisTicksAndArrow)
{
    // axisEnd is B0 + 5 in both cases: 80 gives 85 and 82 gives 87.
    struct Case {
        float B0;
        double axisEnd;
    } cases[] = {{80, 85}, {82, 87}};
    for (const Case& cs : cases) {
        Input in = ldjltest::defaultInput();
        in.B0 = cs.B0;
        const ClosureChart c = closureChart(computeClosure(in), in.B0);
        SCOPED_TRACE(cs.B0);
        EXPECT_TRUE(hasLine(c, {0, 0}, {cs.axisEnd, 0}));
        QStringList ticks;
        // The labels run 0, 5, …, 80 whatever B0 is, so with B0 = 82 there is still no label 85.
        for (int v = 0; v <= 80; v += 5)
            ticks << QString::number(v);
        EXPECT_EQ(widthLabels(c), ticks + QStringList{"B"});
        // The tick at 80 rises 0.2. At 85 there is no tick but an arrowhead of two strokes back to
        // 84 at ±0.1, and it stays at 85 even when the axis reaches 87.
        EXPECT_TRUE(hasLine(c, {80, 0}, {80, 0.2}));
        EXPECT_FALSE(hasLine(c, {85, 0}, {85, 0.2}));
        EXPECT_TRUE(hasLine(c, {85, 0}, {84, 0.1}));
        EXPECT_TRUE(hasLine(c, {85, 0}, {84, -0.1}));
        EXPECT_TRUE(hasText(c, "B", {85, -0.2}));
        // The frame: left is -15, beyond the Z title at x = -13; right is B0 + 10 (90 for 80);
        // bottom is -1.
        EXPECT_EQ(c.left, -15);
        EXPECT_EQ(c.right, cs.B0 + 10.0);
        EXPECT_EQ(c.bottom, -1);
    }
}

TEST(LdjlChart, ScalesFromTheTransitionWidthAndCurvesInTheirColours)
{
    const Result res = computeClosure(ldjltest::defaultInput());
    const ClosureChart c = closureChart(res, 80);
    // Row 11 supplies the velocity, N and q that every scale below is checked against.
    const Row& T = res.rows[11];
    const ChartScales& s = c.scales;
    EXPECT_FALSE(s.derived);
    // VT is the velocity truncated to int, and each ratio is a floored series value divided by VT.
    // For example N = 1338.9 with VT = 5 gives rN = 1338 / 5 = 267.6.
    EXPECT_EQ(s.VT, int(T.V));
    EXPECT_DOUBLE_EQ(s.rN, std::floor(T.N) / s.VT);
    EXPECT_DOUBLE_EQ(s.rq, std::floor(T.q) / s.VT);
    // rZ is compared in single precision, and top leaves 0.2 above the titles placed at VT + 1.3.
    EXPECT_FLOAT_EQ(s.rZ, std::floor(res.Zlast) / s.VT);
    EXPECT_EQ(c.top, s.VT + 1.5);

    // Axis titles and the labels of the first step.
    EXPECT_TRUE(hasText(c, "V", {0, s.VT + 1.3}));
    EXPECT_TRUE(hasText(c, "Z", {-13, s.VT + 1.3}));
    // The first step is labelled 1 on the V axis at x = -1.5, and on the N axis at x = -7 with
    // floor(N)/VT printed without decimals.
    EXPECT_TRUE(hasText(c, "1", {-1.5, 1}));
    EXPECT_TRUE(hasText(c, QString::number(std::floor(T.N) / s.VT, 'f', 0), {-7, 1}));

    // y0 is the first row's value in chart units: V is drawn unscaled, and the other series are
    // divided by their ratio.
    struct Curve {
        QColor color;
        const char* name;
        double y0;
    } curves[] = {{QColor(0, 0, 255), "V～B", res.rows[0].V},
                  {QColor(255, 0, 0), "N～B", res.rows[0].N / s.rN},
                  {QColor(0, 255, 0), "q～B", res.rows[0].q / s.rq},
                  {QColor(0, 255, 255), "Z～B", res.rows[0].Z / s.rZ}};
    for (const Curve& cv : curves) {
        SCOPED_TRACE(cv.name);
        const long segments = std::count_if(c.lines.begin(), c.lines.end(),
                                            [&](const ChartLine& l) { return l.color == cv.color; });
        // A curve has one segment per pair of neighbouring rows, so n rows give n - 1 segments of
        // its colour.
        EXPECT_EQ(segments, res.rowCount() - 1);
        auto name = std::find_if(c.texts.begin(), c.texts.end(),
                                 [&](const ChartText& t) { return t.text == QString::fromUtf8(cv.name); });
        ASSERT_NE(name, c.texts.end());
        EXPECT_EQ(name->color, cv.color);
        // Each name sits at x = 82, level with its curve's first point within 1e-5.
        EXPECT_DOUBLE_EQ(name->at.x(), 82);
        EXPECT_NEAR(name->at.y(), cv.y0, 1e-5);
    }
    EXPECT_FALSE(DrawClosureCharts(c).isNull());
}

TEST(LdjlChart, OneRowDrawsNamesOnlyAndNoStepIsZero)
{
    Result res;
    res.widths = gapWidths(80, 25.2f);
    Row r;
    r.B = 80;
    r.V = 0.6f;
    r.q = 0.4f;
    r.Z = 0.2f;
    r.N = 0.8f;
    res.rows = {r};
    res.Zlast = r.Z;
    res.hasLast = true;
    // No transition width tabulated and a velocity below 1 m/s: the scales
    // come from the series maxima.
    const ClosureChart c = closureChart(res, 80);
    EXPECT_TRUE(c.scales.derived);
    // V = 0.6 would truncate to 0, but VT comes out as 1.
    EXPECT_EQ(c.scales.VT, 1);
    EXPECT_GT(c.scales.rN, 0);
    EXPECT_GT(c.scales.rq, 0);
    EXPECT_GT(c.scales.rZ, 0);
    // A single row gives no curve segment, so every line is black, yet all four curve names are
    // still placed.
    for (const ChartLine& l : c.lines)
        EXPECT_EQ(l.color, QColor(0, 0, 0));
    for (const char* name : {"V～B", "N～B", "q～B", "Z～B"})
        EXPECT_TRUE(std::any_of(c.texts.begin(), c.texts.end(),
                                [&](const ChartText& t) { return t.text == QString::fromUtf8(name); }))
            << name;

    // An unsettled width is left out of the curves.
    Result steep = computeClosure(ldjltest::steepInput());
    const ClosureChart cs = closureChart(steep, 80);
    // The blue V curve joins only the settled rows, so it has one segment fewer than the settled
    // count.
    long settled = 0;
    for (const Row& row : steep.rows)
        settled += row.settled ? 1 : 0;
    EXPECT_EQ(std::count_if(cs.lines.begin(), cs.lines.end(),
                            [](const ChartLine& l) { return l.color == QColor(0, 0, 255); }),
              settled - 1);
}
