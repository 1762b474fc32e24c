#include "lookup/core/interpolationboxes.h"
#include "weirs/core/weircoeflookups.h"

#include <gtest/gtest.h>

namespace {

// The value column of the Creager-Ofitserov defaults (rows 0 .. 11).
GridColumns creagerGrid()
{
    GridColumns g;
    g.labels = {"堰型", "设计水头Hd(m)", "堰前水头H(m)", "上游堰高P(m)", "堰顶厚度δ(m)", "迎水面斜长l(m)", "θ1(°)",
                "θ2(°)", "迎水面倾角α(°)", "形状系数σφ", "水头差度系数σH", "迎水面倾角系数kα"};
    g.values = {"实用堰：克-奥型剖面", "20", "10", "10", "8", "18", "45", "60", "60", "1", "1", "1"};
    return g;
}

GridColumns wesGrid()
{
    GridColumns g;
    g.labels = {"堰型", "设计水头Hd(m)", "堰前水头H(m)", "上游堰高P(m)", "堰顶厚度δ(m)", "行近流速v(m/s)",
                "上游面坡度修正系数c"};
    g.values = {"实用堰：WES标准型剖面", "20", "10", "8", "8", "2", "1.00"};
    return g;
}

TEST(CoefTables, ListsAndBlocksAsTheHandbookLaysThemOut)
{
    const struct {
        const char* name;
        QString list;
        LookupTable table;
        int items, rows, cols, fixedCols;
    } tables[] = {
        {"3-3-3", wc::shapeCoefList(), wc::shapeCoefTable(), 216, 39, 7, 2},
        {"3-3-4", wc::headCoefList(), wc::headCoefTable(), 323, 22, 17, 1},
        {"3-3-5", wc::inclineCoefList(), wc::inclineCoefTable(), 21, 6, 8, 2},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        const QStringList items = t.list.split(QStringLiteral("\r\n"));
        EXPECT_EQ(items.size(), t.items);
        EXPECT_FALSE(items.first().startsWith(QLatin1Char(' ')));
        for (int k = 1; k < items.size(); ++k)
            ASSERT_TRUE(items[k].startsWith(QLatin1Char(' ')) && !items[k].startsWith(QStringLiteral("  "))) << k;
        EXPECT_EQ(t.table.rows, t.rows);
        EXPECT_EQ(t.table.cols, t.cols);
        EXPECT_EQ(t.table.fixedRows, 3);
        EXPECT_EQ(t.table.fixedCols, t.fixedCols);
        // The last item fills the bottom-right cell.
        EXPECT_EQ(t.table.text(t.rows - 1, t.cols - 1), items.last());
    }

    const LookupTable s = wc::shapeCoefTable();
    EXPECT_EQ(s.text(3, 1), QStringLiteral("15"));
    EXPECT_EQ(s.text(7, 1), QStringLiteral(" 15"));
    EXPECT_EQ(s.text(6, 1), QStringLiteral(" ≥60"));
    EXPECT_EQ(s.text(3, 2), QStringLiteral(" 0.880"));
    for (int row = 35; row <= 38; ++row) {
        EXPECT_EQ(s.text(row, 0), QStringLiteral("90"));
        for (int col = 3; col <= 5; ++col)
            EXPECT_EQ(s.text(row, col), QStringLiteral(" --")) << row << "," << col;
    }
    EXPECT_EQ(s.text(31, 0), QStringLiteral("85"));
    EXPECT_TRUE(s.spans.contains(CellSpan{0, 0, 1, 2}));
    EXPECT_TRUE(s.spans.contains(CellSpan{0, 2, 1, 5}));
    EXPECT_TRUE(s.spans.contains(CellSpan{1, 0, 2, 1}));
    EXPECT_TRUE(s.spans.contains(CellSpan{35, 0, 4, 1}));

    const LookupTable h = wc::headCoefTable();
    EXPECT_EQ(h.text(2, 1), QStringLiteral("15"));
    EXPECT_EQ(h.text(2, 16), QStringLiteral("90"));
    EXPECT_EQ(h.text(3, 0), QStringLiteral("0.2"));
    EXPECT_EQ(h.text(21, 0), QStringLiteral(" 2.0"));
    EXPECT_EQ(h.text(7, 1), QStringLiteral(" 0.948"));  // as the handbook prints it
    EXPECT_TRUE(h.spans.contains(CellSpan{0, 1, 1, 16}));
    EXPECT_TRUE(h.spans.contains(CellSpan{1, 0, 2, 1}));

    const LookupTable k = wc::inclineCoefTable();
    EXPECT_EQ(k.text(1, 2), QStringLiteral("1.5～2.5"));
    EXPECT_EQ(k.text(1, 7), QStringLiteral("0.5～0.8"));
    EXPECT_EQ(k.text(4, 1), QStringLiteral(" 60"));
    EXPECT_EQ(k.text(4, 4), QStringLiteral(" 0.995"));
    EXPECT_TRUE(k.spans.contains(CellSpan{3, 0, 3, 1}));
    EXPECT_TRUE(k.spans.contains(CellSpan{1, 5, 1, 3}));
}

TEST(CoefTables, PairsInterpolateOverTheirAxis)
{
    lookup::Request req;
    ASSERT_TRUE(wc::coefButtonRequest(wc::CoefButton::HeadSigmaH, creagerGrid(), req, nullptr));
    const LookupTable t = *req.table;
    const InterpolationBoxes::Axes axes{*req.rowAxisCol, *req.colAxisRow, *req.rowQuery, *req.colQuery};
    using B = InterpolationBoxes;

    // One column (θ1 45): over H/Hd at 0.5, between 0.4 and 0.6.
    InterpolationBoxes col;
    col.pick(t, axes, 5, 7);
    col.pick(t, axes, 7, 7);
    EXPECT_EQ(col.text(B::X1), QStringLiteral(" 0.4"));
    EXPECT_EQ(col.text(B::X2), QStringLiteral(" 0.6"));
    EXPECT_EQ(col.text(B::X), QStringLiteral("0.500"));
    EXPECT_EQ(col.result(), QStringLiteral("0.9370"));  // (0.921 + 0.953) / 2

    // One row (H/Hd 0.5): over θ1 at 45, between 40 and 50.
    InterpolationBoxes row;
    row.pick(t, axes, 6, 6);
    row.pick(t, axes, 6, 8);
    EXPECT_EQ(row.text(B::X1), QStringLiteral("40"));
    EXPECT_EQ(row.text(B::X2), QStringLiteral("50"));
    EXPECT_EQ(row.result(), QStringLiteral("0.9380"));
}

TEST(CoefButtons, RequestsFromTheDefaults)
{
    lookup::Request r;
    ASSERT_TRUE(wc::coefButtonRequest(wc::CoefButton::ShapeSigmaPhi, creagerGrid(), r, nullptr));
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.caller, lookup::CoefficientWindow);
    EXPECT_FLOAT_EQ(*r.rowQuery, 60.0f);
    EXPECT_FLOAT_EQ(*r.colQuery, 1.8f);
    EXPECT_EQ(*r.rowAxisCol, 1);
    EXPECT_EQ(*r.colAxisRow, 2);
    EXPECT_EQ(*r.queryLine0, QStringLiteral("θ2=60°"));
    EXPECT_EQ(*r.queryLine7, QStringLiteral("l/P=1.800"));
    EXPECT_EQ(*r.queryLine8, QStringLiteral("θ1=45°"));
    EXPECT_EQ(r.table->title, QStringLiteral("表3-3-3"));

    ASSERT_TRUE(wc::coefButtonRequest(wc::CoefButton::HeadSigmaH, creagerGrid(), r, nullptr));
    EXPECT_EQ(r.kind, 2);
    EXPECT_FLOAT_EQ(*r.rowQuery, 0.5f);
    EXPECT_FLOAT_EQ(*r.colQuery, 45.0f);
    EXPECT_EQ(*r.rowAxisCol, 0);
    EXPECT_EQ(*r.queryLine7, QStringLiteral("H/Hd=0.500"));
    EXPECT_EQ(*r.queryLine0, QStringLiteral("θ1=45°"));
    EXPECT_FALSE(r.queryLine8);

    ASSERT_TRUE(wc::coefButtonRequest(wc::CoefButton::InclineKalpha, creagerGrid(), r, nullptr));
    EXPECT_EQ(r.kind, 3);
    EXPECT_FLOAT_EQ(*r.rowQuery, 60.0f);
    EXPECT_FLOAT_EQ(*r.colQuery, 0.8f);
    EXPECT_EQ(*r.queryLine0, QStringLiteral("α=60°"));
    EXPECT_EQ(*r.queryLine7, QStringLiteral("δ/H=0.800"));
    EXPECT_EQ(*r.queryLine8, QStringLiteral("P/H=1.000"));

    ASSERT_TRUE(wc::coefButtonRequest(wc::CoefButton::WesSlopeC, wesGrid(), r, nullptr));
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.typeIndex, 2);
    EXPECT_NEAR(r.q.H0, 10.20387, 1e-5);
    const lookup::SetUp s = lookup::lookupSetUp(r);
    EXPECT_EQ(s.chart, lookup::Chart::Wes);
    EXPECT_EQ(s.queryLine0, QStringLiteral("P/Hd=0.400"));
    EXPECT_EQ(s.queryLine7, QStringLiteral("H0/Hd=0.510"));
    EXPECT_EQ(s.x, QStringLiteral("0.400"));

    EXPECT_EQ(wc::angleText(22.5f), QStringLiteral("22.5"));
}

TEST(CoefButtons, ANonNumberOrAZeroDivisorIsNamedAndAsksNothing)
{
    const struct {
        wc::CoefButton button;
        bool wes;
        int row;
        const char* text;
        const char* named;
    } bad[] = {
        {wc::CoefButton::ShapeSigmaPhi, false, 3, "0", "上游堰高P(m)"},
        {wc::CoefButton::ShapeSigmaPhi, false, 7, "", "θ2(°)"},
        {wc::CoefButton::HeadSigmaH, false, 1, "0", "设计水头Hd(m)"},
        {wc::CoefButton::HeadSigmaH, false, 2, "1..2", "堰前水头H(m)"},
        {wc::CoefButton::InclineKalpha, false, 2, "0", "堰前水头H(m)"},
        {wc::CoefButton::InclineKalpha, false, 8, "-", "迎水面倾角α(°)"},
        {wc::CoefButton::WesSlopeC, true, 1, "0", "设计水头Hd(m)"},
        {wc::CoefButton::WesSlopeC, true, 5, "x", "行近流速v(m/s)"},
    };
    for (const auto& b : bad) {
        GridColumns g = b.wes ? wesGrid() : creagerGrid();
        g.values[b.row] = QString::fromUtf8(b.text);
        lookup::Request r;
        r.kind = 99;
        QString why;
        EXPECT_FALSE(wc::coefButtonRequest(b.button, g, r, &why)) << b.named;
        EXPECT_TRUE(why.contains(QString::fromUtf8(b.named))) << why.toStdString();
        EXPECT_EQ(r.kind, 99);
    }
}

}  // namespace
