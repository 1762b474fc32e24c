// The discharge coefficient m: the handbook formulas at their worked
// values, the lookup paths, and the refusals that name their cause.
#include "platform/core/mdlcal.h"
#include "platform/core/gridreader.h"
#include "weirs/core/weircoef.h"
#include "weirs/core/weircoefparams.h"
#include "common/stalecells.h"

#include <gtest/gtest.h>

namespace {

// Builds a coefficient input from a type index and a second choice, with c, σφ, σH and kα all set
// to 1.
WeirCoefInput input(int type, int second, float H, float P, float delta)
{
    WeirCoefInput in;
    in.type = wc::weirTypeAt(type);
    in.second = second;
    in.H = H;
    in.P = P;
    in.delta = delta;
    in.c = 1, in.sigmaPhi = 1, in.sigmaH = 1, in.kAlpha = 1;
    return in;
}

// Four decimals, the precision the expected values are written in.
QString m4(float m) { return QString::number(double(m), 'f', 4); }

TEST(WeirCoefficient, FormulasGiveTheWorkedValues)
{
    struct Case {
        const char* what;
        WeirCoefInput in;
        const char* m;
    };
    WeirCoefInput rounded = input(0, 1, 10, 5, 30);
    // r/H = 2/10 = 0.2 sits exactly on the limit; 1.9 gives 0.19 and is refused below.
    rounded.r = 2;  // r/H exactly 0.2 passes
    WeirCoefInput wes = input(2, -1, 10, 20, 8);
    wes.Hd = 10;  // v 0: H0 = Hd
    WeirCoefInput humpB = input(5, 1, 10, 2, 0);
    const Case cases[] = {
        {"修圆", rounded, "0.3728"},
        {"直角 P/H 0.5", input(0, 0, 10, 5, 30), "0.3499"},
        {"直角 P/H 3", input(0, 0, 10, 30, 30), "0.3200"},
        {"锐缘 P/H 4", input(0, 4, 10, 40, 30), "0.3400"},
        {"克-奥 P/H 1", input(3, -1, 10, 10, 8), "0.4254"},
        {"克-奥 P/H 3", input(3, -1, 10, 30, 8), "0.5040"},
        {"驼峰 (a)", input(5, 0, 10, 2, 0), "0.4444"},
        {"驼峰 (b)", humpB, "0.4348"},
        {"WES high weir at its design head", wes, "0.5020"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must take the formula path, not a table or the chart.
        const WeirCoefResult r = computeWeirCoef(c.in);
        ASSERT_TRUE(r.ok) << r.refusalText.toStdString();
        EXPECT_EQ(r.path, CoefPath::Formula);
        EXPECT_EQ(m4(r.m), QString::fromUtf8(c.m));
    }
}

TEST(WeirCoefficient, RefusalsNameTheirCause)
{
    struct Case {
        const char* what;
        WeirCoefInput in;
        const char* title;
        const char* part;  // the message holds this
    };
    WeirCoefInput smallR = input(0, 1, 10, 5, 30);
    smallR.r = 1.9f;
    WeirCoefInput wesHigh = input(2, -1, 10, 20, 8);
    // Hd 12 against H 10 puts the high WES weir off its design head, which is only a notice and
    // not a result.
    wesHigh.Hd = 12;
    const Case cases[] = {
        {"r/H below 0.2", smallR, "重新选择", "r/H≥0.2"},
        {"克-奥 P/H 0.4", input(3, -1, 10, 4, 8), "重新选择", "P/H≥0.5"},
        {"驼峰 P 3", input(5, 0, 10, 3, 0), "超出范围", "堰高P<3m"},
        {"δ/H 0.8 is no broad crest", input(0, 1, 10, 5, 8), "重新选择", "在该条件下为实用堰流"},
        {"直角 without a sill", input(0, 0, 10, 0, 30), "重新选择", "P/H>0"},
        {"WES high weir off its design head", wesHigh, "提示", "H0≠Hd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetCal();
        // What another window left is neither read nor changed.
        plantStaleCells();
        const WeirCoefResult r = computeWeirCoef(c.in);
        // The refusal must leave the shared cells unchanged.
        EXPECT_TRUE(cellsStillStale());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.refusalTitle, QString::fromUtf8(c.title));
        EXPECT_TRUE(r.refusalText.contains(QString::fromUtf8(c.part))) << r.refusalText.toStdString();
        // Every refusal text ends with the closing line after CR LF.
        EXPECT_TRUE(r.refusalText.endsWith(QStringLiteral("\r\n谢谢使用！")));
    }
}

TEST(WeirCoefficient, TablesAndTheChartAreLookups)
{
    WeirCoefInput sloped = input(0, 2, 10, 5, 30);
    // A 45° slope sends the sloped choice to a table; the request carries θ in radians, 45° = π/4
    // ≈ 0.7853982.
    sloped.thetaDeg = 45;
    const WeirCoefResult r = computeWeirCoef(sloped);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.path, CoefPath::Table);
    const lookup::Request req = weirCoefRequest(sloped, r);
    EXPECT_EQ(req.caller, lookup::CoefficientWindow);
    EXPECT_EQ(req.typeIndex, 0);
    EXPECT_EQ(req.secondIndex, 2);
    EXPECT_NEAR(req.q.thetaRad, 0.7853982f, 1e-6);
    EXPECT_EQ(lookup::lookupSetUp(req).table->title, QStringLiteral("表3-2-1"));

    WeirCoefInput low = input(2, -1, 10, 8, 8);
    // H0 = H + v²/2g = 10 + 4/19.62 ≈ 10.203874.
    low.Hd = 20, low.v = 2;
    const WeirCoefResult w = computeWeirCoef(low);
    EXPECT_EQ(w.path, CoefPath::WesChart);
    EXPECT_FLOAT_EQ(w.H0, 10.203874f);

    // The type II section is 2 % above the type I table.
    EXPECT_EQ(m4(tableCoefficient(input(4, 1, 10, 5, 8), 0.40f)), QStringLiteral("0.4080"));
    EXPECT_EQ(m4(tableCoefficient(input(4, 0, 10, 5, 8), 0.40f)), QStringLiteral("0.4000"));
}

}  // namespace

namespace {

// The grid of a weir type and second choice with its load values, `row`
// holding `text`.
GridColumns coefGrid(int type, int second, int row, const char* text)
{
    // Starts with a blank label and value for every row of this type and choice.
    GridColumns g;
    const int rows = wc::rowCount(type, second);
    for (int k = 0; k < rows; ++k) {
        g.labels << QString();
        g.values << QString();
    }
    // The type's own rows fill the grid from its first type row.
    int k = wc::firstTypeRow(type);
    for (const wc::Row& r : wc::typeRows(type)) {
        g.labels[k] = r.label;
        g.values[k] = r.value;
        ++k;
    }
    const int choice = wc::choiceRowIndex(type);
    // A choice row is filled only when the type has one and its label for this choice is not
    // empty.
    if (choice > 0) {
        const wc::Row r = wc::choiceRow(type, second);
        if (!r.label.isEmpty()) {
            g.labels[choice] = r.label;
            g.values[choice] = r.value;
        }
    }
    // The row under test is overwritten last, so it wins over any default.
    g.values[row] = QString::fromUtf8(text);
    return g;
}

// Values the physics rules out are refused by the row's label; huge inputs
// never come out as a huge coefficient.
TEST(WeirCoefficient, ImpossibleValuesAreRefusedByLabel)
{
    struct Case {
        int type, second, row;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 2, "1e30"}, {0, 0, 3, "-1"},  {0, 0, 4, "1e30"}, {0, 1, 5, "-1"},  {0, 2, 5, "91"},
        {1, 0, 3, "1e30"}, {1, 0, 5, "-1"},  {1, 1, 6, "0"},    {2, -1, 1, "-1"}, {2, -1, 5, "1e30"},
        {2, -1, 6, "1e30"}, {3, -1, 5, "-1"}, {3, -1, 6, "-1"},  {3, -1, 8, "1e30"}, {3, -1, 9, "1e30"},
        {3, -1, 10, "1e-30"}, {3, -1, 11, "1e30"}, {4, 0, 3, "-1"}, {5, 0, 2, "1e30"}, {5, 0, 3, "-1"},
    };
    for (const Case& c : cases) {
        const GridColumns g = coefGrid(c.type, c.second, c.row, c.text);
        InputChecker ck;
        WeirCoefInput in;
        readWeirCoefGrid(g, c.type, c.second, ck, in);
        // Reading must fail for each single bad value.
        EXPECT_FALSE(ck.ok()) << c.type << " row " << c.row << " " << c.text;
        // The message quotes the row's label in full-width quotes.
        EXPECT_TRUE(ck.message().contains(QStringLiteral("“") + g.label(c.row) + QStringLiteral("”")))
            << c.type << " row " << c.row << ": " << ck.message().toStdString();
    }
    // A coefficient a formula gives outside (0, 1] is no result.
    WeirCoefInput huge = input(3, -1, 10, 10, 8);
    // With kα at 1e30 the formula's m falls outside (0, 1], and the refusal names the discharge
    // coefficient m.
    huge.kAlpha = 1e30f;
    const WeirCoefResult r = computeWeirCoef(huge);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.refusalText.contains(QStringLiteral("流量系数m"))) << r.refusalText.toStdString();
}

}  // namespace
