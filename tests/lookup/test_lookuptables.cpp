// The handbook tables the lookup window builds: every body cell laid in from
// its CR LF text, the header blocks merged as the handbook prints them.
#include "lookup/core/lookuptable.h"

#include <gtest/gtest.h>

namespace {

struct TableCase {
    HandbookTable which;
    int rows, cols, fixedRows, fixedCols;
    int pieces;  // body cells the text carries
    const char* title;
};

TEST(HandbookTables, EveryBodyCellComesFromItsText)
{
    const TableCase cases[] = {
        {HandbookTable::SlopedEntrance, 14, 6, 3, 1, 66, "表3-2-1"},
        {HandbookTable::BevelledEntrance, 13, 5, 3, 1, 50, "表3-2-2"},
        {HandbookTable::SquareWingWalls, 3, 12, 2, 1, 24, "表3-2-3"},
        {HandbookTable::FlaredWingWalls, 7, 12, 3, 1, 48, "表3-2-4"},
        {HandbookTable::ArcWingWalls, 10, 12, 3, 1, 84, "表3-2-5"},
        {HandbookTable::BevelledWingWalls, 8, 12, 3, 1, 60, "表3-2-6"},
        {HandbookTable::PolylineTypeI, 8, 6, 3, 2, 30, "表3-3-9"},
        {HandbookTable::PolylineTypeIII, 8, 6, 3, 2, 30, "表3-3-10"},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.title);
        const LookupTable t = handbookTable(c.which);
        EXPECT_EQ(t.title, QString::fromUtf8(c.title));
        EXPECT_EQ(t.rows, c.rows);
        EXPECT_EQ(t.cols, c.cols);
        EXPECT_EQ(t.fixedRows, c.fixedRows);
        EXPECT_EQ(t.fixedCols, c.fixedCols);
        // Laying the text into a fresh table of the same size uses exactly
        // the body's cells and leaves no body cell empty.
        const int firstBody = c.fixedRows == 3 ? 3 : 1;
        LookupTable fresh = t;
        fresh.resize(t.rows, t.cols);
        EXPECT_EQ(fresh.layBody(firstBody, t.rows - 1, handbookBodyText(c.which)), c.pieces);
        for (int r = firstBody; r < t.rows; ++r)
            for (int col = 0; col < t.cols; ++col) {
                EXPECT_FALSE(t.text(r, col).isEmpty()) << r << "," << col;
                EXPECT_EQ(fresh.text(r, col), t.text(r, col));
            }
        EXPECT_EQ(t.tooltip, t.coefLabel + QStringLiteral("，点击可以选取m值"));
    }
}

TEST(HandbookTables, CellsStandAsTheHandbookWritesThem)
{
    const LookupTable t321 = handbookTable(HandbookTable::SlopedEntrance);
    EXPECT_EQ(t321.text(13, 5), QStringLiteral("0.375"));
    EXPECT_EQ(t321.text(2, 5), QStringLiteral("≥2.5"));
    EXPECT_EQ(t321.text(13, 0), QStringLiteral("∞"));
    // Its text ends with CR LF: one empty piece more than it has cells.
    EXPECT_EQ(handbookBodyText(HandbookTable::SlopedEntrance).split(QStringLiteral("\r\n")).size(), 67);

    const LookupTable t323 = handbookTable(HandbookTable::SquareWingWalls);
    EXPECT_EQ(t323.text(1, 0), QStringLiteral("b/B"));
    EXPECT_EQ(t323.text(1, 1), QStringLiteral("≈0.0"));
    EXPECT_EQ(t323.text(2, 11), QStringLiteral("0.385"));

    // Kept as printed: 3-2-4's rows 1.0 and 3.0 are equal, 3-2-5 dips.
    const LookupTable t324 = handbookTable(HandbookTable::FlaredWingWalls);
    for (int c = 1; c < 12; ++c)
        EXPECT_EQ(t324.text(4, c), t324.text(6, c));
    const LookupTable t325 = handbookTable(HandbookTable::ArcWingWalls);
    EXPECT_EQ(t325.text(5, 3), QStringLiteral("0.345"));
    EXPECT_EQ(t325.text(5, 4), QStringLiteral("0.343"));
}

TEST(HandbookTables, HeadersAreMergedBlocksAndNoPicks)
{
    const LookupTable t = handbookTable(HandbookTable::SlopedEntrance);
    EXPECT_EQ(t.text(0, 0), QStringLiteral("表3-2-1"));
    EXPECT_EQ(t.text(0, 3), QStringLiteral("上游斜坡式进口流量系数m"));
    EXPECT_EQ(t.text(1, 0), QStringLiteral("P/H"));
    EXPECT_EQ(t.text(1, 2), QStringLiteral("ctgθ"));
    EXPECT_TRUE(t.spans.contains(CellSpan{0, 1, 1, 5}));
    EXPECT_TRUE(t.spans.contains(CellSpan{1, 0, 2, 1}));
    EXPECT_TRUE(t.spans.contains(CellSpan{1, 1, 1, 5}));
    EXPECT_FALSE(t.isPick(2, 3));
    EXPECT_FALSE(t.isPick(5, 0));
    EXPECT_TRUE(t.isPick(3, 1));

    const LookupTable two = handbookTable(HandbookTable::PolylineTypeII);
    EXPECT_EQ(two.rows, 9);
    EXPECT_EQ(two.tooltip, QStringLiteral("Ⅰ型折线实用堰流量系数m，点击可以选取m值"));
    EXPECT_EQ(two.text(8, 1), QStringLiteral("当上游坡为1:0.5时，"));
    EXPECT_EQ(two.text(8, 2), QStringLiteral("Ⅱ型断面按Ⅰ型相应断面的流量系数加大2%"));
    EXPECT_TRUE(two.spans.contains(CellSpan{8, 0, 1, 2}));
    EXPECT_TRUE(two.spans.contains(CellSpan{8, 2, 1, 4}));
    EXPECT_FALSE(two.isPick(8, 3));
    const LookupTable one = handbookTable(HandbookTable::PolylineTypeI);
    for (int r = 3; r <= 7; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(two.text(r, c), one.text(r, c));
    EXPECT_EQ(one.text(0, 1), QStringLiteral("表3-3-9"));
    EXPECT_EQ(one.text(2, 0), QStringLiteral("下游坡"));
    EXPECT_EQ(one.text(2, 1), QStringLiteral("P1/H"));
}

}  // namespace
