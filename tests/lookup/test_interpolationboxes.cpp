// The six boxes and the two-click pick, without the window.
#include "lookup/core/interpolationboxes.h"
#include "platform/core/mdlcal.h"
#include "common/stalecells.h"

#include <gtest/gtest.h>

namespace {

using B = InterpolationBoxes;

// A small table: abscissae 1 and 2 across row 0, 10 and 20 down column 0.
LookupTable smallTable()
{
    LookupTable t;
    t.fixedRows = 1;
    t.fixedCols = 1;
    t.resize(3, 3);
    const char* cells[3][3] = {{"", "1", "2"}, {"10", "0.30", "0.40"}, {"20", "0.50", "≥2.5"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t.setText(r, c, QString::fromUtf8(cells[r][c]));
    return t;
}

const B::Axes kAxes{0, 0, 12.5f, 1.25f};

TEST(InterpolationBoxes, APairInOneRowOrColumnInterpolatesAtItsQuery)
{
    const LookupTable t = smallTable();
    struct Case {
        int r1, c1, r2, c2;
        const char* x;
        const char* x1;
        const char* x2;
        const char* y;
    } cases[] = {
        {1, 1, 1, 2, "1.250", "1", "2", "0.3250"},    // one row: the column query
        {1, 1, 2, 1, "12.500", "10", "20", "0.3500"}, // one column: the row query
        {1, 2, 1, 2, "1.250", "2", "2", "0.40"},      // one cell twice: its text
    };
    for (const Case& c : cases) {
        B b;
        b.pick(t, kAxes, c.r1, c.c1);
        EXPECT_FALSE(b.hasResult());  // one point alone gives nothing
        EXPECT_TRUE(b.text(B::Y).isEmpty());
        b.pick(t, kAxes, c.r2, c.c2);
        EXPECT_EQ(b.text(B::X), QString::fromUtf8(c.x));
        EXPECT_EQ(b.text(B::X1), QString::fromUtf8(c.x1));
        EXPECT_EQ(b.text(B::X2), QString::fromUtf8(c.x2));
        EXPECT_EQ(b.result(), QString::fromUtf8(c.y));
    }
}

TEST(InterpolationBoxes, TheSharedCellsAreNeitherReadNorWritten)
{
    plantStaleCells();
    B b;
    b.pick(smallTable(), kAxes, 1, 1);
    b.pick(smallTable(), kAxes, 1, 2);
    EXPECT_EQ(b.result(), QStringLiteral("0.3250"));
    EXPECT_TRUE(cellsStillStale());
    resetCal();
}

TEST(InterpolationBoxes, DiagonalPairsHeadersAndFailuresGiveNoStaleResult)
{
    const LookupTable t = smallTable();
    B b;
    b.pick(t, kAxes, 1, 1);
    b.pick(t, kAxes, 1, 2);
    ASSERT_EQ(b.result(), QStringLiteral("0.3250"));
    // A header cell is no pick; a diagonal pair leaves the boxes alone.
    b.pick(t, kAxes, 0, 1);
    b.pick(t, kAxes, 2, 1);  // third click: replaces the first, (2,1)-(1,2) is diagonal
    EXPECT_EQ(b.result(), QStringLiteral("0.3250"));
    EXPECT_EQ(b.text(B::Y1), QStringLiteral("0.30"));
    // A cell that is no number empties y instead of keeping 0.3250.
    b.pick(t, kAxes, 2, 2);  // the pair (2,1)-(2,2) in one row
    EXPECT_EQ(b.text(B::Y2), QStringLiteral("≥2.5"));
    EXPECT_TRUE(b.text(B::Y).isEmpty());
    EXPECT_FALSE(b.hasResult());
}

TEST(InterpolationBoxes, TypedPointsEvaluateAndExtrapolate)
{
    B b;
    b.preset(B::X, QStringLiteral("1.250"));  // the set-up's query: no result
    EXPECT_TRUE(b.text(B::Y).isEmpty());
    b.type(B::X1, QStringLiteral("1"));
    b.type(B::Y1, QStringLiteral("0.30"));
    EXPECT_TRUE(b.text(B::Y).isEmpty());  // the second point is still missing
    b.type(B::X2, QStringLiteral("2"));
    b.type(B::Y2, QStringLiteral("0.40"));
    EXPECT_EQ(b.result(), QStringLiteral("0.3250"));
    b.type(B::X, QStringLiteral("3"));  // outside [x1, x2]: the same line
    EXPECT_EQ(b.result(), QStringLiteral("0.5000"));
    b.type(B::Y, QStringLiteral("9"));  // y is the evaluation's, not typed
    EXPECT_EQ(b.result(), QStringLiteral("0.5000"));
    // Equal in value, not in text: y1, as for equal texts.
    b.type(B::X1, QStringLiteral(" 15"));
    b.type(B::X2, QStringLiteral("15"));
    EXPECT_EQ(b.result(), QStringLiteral("0.30"));
    b.type(B::X2, QStringLiteral("-"));
    EXPECT_FALSE(b.hasResult());
}

}  // namespace
