// The set-up of a request (queries, query lines, box x, the table or chart)
// and where a closed lookup's value goes.
#include "lookup/core/lookuprequest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace lookup;

Request coefficient(int type, int second, int kind = 0)
{
    Request r;
    r.caller = CoefficientWindow;
    r.typeIndex = type;
    r.secondIndex = second;
    r.kind = kind;
    return r;
}

TEST(LookupSetUp, RequestsOfTheDischargeCoefficientWindow)
{
    struct Case {
        const char* what;
        Request req;
        const char* title;  // "" no table
        const char* line0;
        const char* line7;
        const char* x;      // "" not written
        float rowQuery, colQuery;
        int rowAxisCol, colAxisRow;
    };
    Request square = coefficient(0, 0);
    square.q.P = 5, square.q.H = 10;
    Request sloped = coefficient(0, 2);
    sloped.q.P = 5, sloped.q.H = 10, sloped.q.thetaRad = float(M_PI / 4);
    Request noWall = coefficient(1, -1);
    noWall.q.b = 6, noWall.q.B = 15;
    Request flared = coefficient(1, 1);
    flared.q.b = 6, flared.q.B = 15, flared.q.thetaRad = float(M_PI / 4);
    Request polyII = coefficient(4, 1);
    polyII.q.P = 5, polyII.q.H = 10, polyII.q.delta = 8;
    Request wesC = coefficient(2, -1, 0);
    wesC.q.P = 4, wesC.q.Hd = 5, wesC.q.H0 = 3;
    Request wesM = wesC;
    wesM.kind = 1;
    const Case cases[] = {
        {"直角: P/H stored, nothing shown", square, "", "", "", "", 0.5f, 0, 0, 0},
        {"斜坡式", sloped, "表3-2-1", "P/H=0.500", "ctgθ=1.000", "", 0.5f, 1.0f, 0, 2},
        {"no wing wall: 3-2-3", noWall, "表3-2-3", "b/B=0.400", "", "", 0, 0.4f, 0, 1},
        {"八字形: the column query first", flared, "表3-2-4", "b/B=0.400", "ctgθ=1.000", "", 1.0f, 0.4f, 0, 2},
        {"Ⅱ型", polyII, "表3-3-9", "P1/H=0.500", "δ/H=0.800", "", 0.5f, 0.8f, 1, 2},
        {"WES c", wesC, "", "P/Hd=0.800", "H0/Hd=0.600", "0.800", 0, 0, 0, 0},
        {"WES m/md", wesM, "", "P/Hd=0.800", "H0/Hd=0.600", "0.600", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const lookup::SetUp s = lookupSetUp(c.req);
        EXPECT_EQ(s.table ? s.table->title : QString(), QString::fromUtf8(c.title));
        EXPECT_EQ(s.queryLine0, QString::fromUtf8(c.line0));
        EXPECT_EQ(s.queryLine7, QString::fromUtf8(c.line7));
        EXPECT_EQ(s.x.value_or(QString()), QString::fromUtf8(c.x));
        EXPECT_NEAR(s.rowQuery, c.rowQuery, 1e-6);
        EXPECT_NEAR(s.colQuery, c.colQuery, 1e-6);
        EXPECT_EQ(s.rowAxisCol, c.rowAxisCol);
        EXPECT_EQ(s.colAxisRow, c.colAxisRow);
    }
    const lookup::SetUp wes = lookupSetUp(wesC);
    EXPECT_EQ(wes.chart, Chart::Wes);
    EXPECT_TRUE(wes.magnifier);
    EXPECT_EQ(lookupSetUp(polyII).table->rows, 9);
}

TEST(LookupSetUp, RequestsOfTheWeirFlowAndGateWindows)
{
    struct Case {
        const char* what;
        Request req;
        const char* x;
        float rowQuery, colQuery;
    };
    Request yl0;
    yl0.caller = WeirFlowWindow, yl0.typeIndex = 0, yl0.q.hs = 0.81234f, yl0.q.H0 = 1;
    Request xiLow;
    xiLow.caller = WeirFlowWindow, xiLow.typeIndex = 3, xiLow.kind = 0;
    xiLow.q.hs = 1, xiLow.q.H0 = 5, xiLow.q.a = 2.5f;
    Request xiHigh = xiLow;
    xiHigh.q.hs = 3, xiHigh.q.H0 = 4;  // hs/H0 exactly 0.75: the "or more" row
    Request radial;
    radial.caller = GateOutflowWindow, radial.kind = 0, radial.secondIndex = 1;
    radial.q.gateThetaDeg = 47.35f;
    Request plane;
    plane.caller = GateOutflowWindow, plane.kind = 0, plane.secondIndex = 0;
    plane.q.gateE = 1, plane.q.H = 4;
    Request none;
    none.caller = 3;
    const Case cases[] = {
        {"weir type 0: x and the column query hs/H0", yl0, "0.812", 0, 0.812f},
        {"ξ0 below 0.75", xiLow, "0.500", 0.2f, 0.5f},
        {"ξ0 at 0.75", xiHigh, "0.750", 0.625f, 0.75f},
        {"radial gate", radial, "47.350", 0, 47.35f},
        {"plane gate", plane, "0.250", 0, 0.25f},
        {"no such caller", none, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const lookup::SetUp s = lookupSetUp(c.req);
        EXPECT_EQ(s.x.value_or(QString()), QString::fromUtf8(c.x));
        EXPECT_FLOAT_EQ(s.rowQuery, c.rowQuery);
        EXPECT_FLOAT_EQ(s.colQuery, c.colQuery);
        EXPECT_FALSE(s.table.has_value());
        EXPECT_TRUE(s.queryLine0.isEmpty());
    }
}

TEST(LookupSetUp, TheAskersOwnTableAndCaptionsReplaceTheSetUps)
{
    Request r;
    r.caller = WeirFlowWindow, r.typeIndex = 3, r.kind = 0;
    r.q.hs = 1, r.q.H0 = 5, r.q.a = 0;
    LookupTable own;
    own.title = QStringLiteral("表3-3-8");
    own.resize(4, 4);
    r.table = own;
    r.rowAxisCol = 0;
    r.colAxisRow = 3;
    r.queryLine0 = QStringLiteral("hs/Ho=0.200");
    r.queryLine7 = QStringLiteral("a/Ho=0.000");
    const lookup::SetUp s = lookupSetUp(r);
    EXPECT_EQ(s.table->title, QStringLiteral("表3-3-8"));
    EXPECT_EQ(s.colAxisRow, 3);
    EXPECT_EQ(s.queryLine0, QStringLiteral("hs/Ho=0.200"));
    EXPECT_EQ(s.queryLine7, QStringLiteral("a/Ho=0.000"));
    EXPECT_EQ(s.x.value_or(QString()), QStringLiteral("0.000"));
}

TEST(LookupHandBack, EachCallerTypeAndKindHasItsTarget)
{
    struct Case {
        int caller, type, kind;
        const char* y;
        Target target;
        int row;
        float value;
    };
    const Case cases[] = {
        {0, 3, 1, "0.95", Target::AskerRow, 9, 0},
        {0, 3, 2, "0.95", Target::AskerRow, 10, 0},
        {0, 3, 3, "0.95", Target::AskerRow, 11, 0},
        {0, 2, 0, "0.980", Target::AskerRow, 6, 0},
        {0, 2, 1, "0.950", Target::WeirCoefM, -1, 0.4769f},
        {0, 0, 0, "0.3725", Target::WeirCoefM, -1, 0.3725f},
        {0, 1, 0, "0.351", Target::WeirCoefM, -1, 0.351f},
        {0, 4, 0, "0.40", Target::WeirCoefM, -1, 0.40f},
        {0, 5, 0, "0.40", Target::Nothing, -1, 0},
        {1, 0, 0, "0.97", Target::AskerRow, 13, 0},
        {1, 1, 0, "0.97", Target::AskerRow, 12, 0},
        {1, 3, 0, "0.80", Target::AskerRow, 13, 0},
        {1, 3, 1, "0.97", Target::SubmergenceSigma, -1, 0.97f},
        {1, 3, -1, "0.97", Target::Nothing, -1, 0},
        {1, 4, 2, "0.97", Target::SubmergenceSigma, -1, 0.97f},
        {1, 4, 5, "0.97", Target::SubmergenceSigma, -1, 0.97f},
        {1, 3, 3, "1.70", Target::Nothing, -1, 0},  // the chart of the critical drop
        {1, 3, 4, "0.97", Target::Nothing, -1, 0},  // the σs window without a table
        {1, 4, 3, "1.70", Target::Nothing, -1, 0},
        {1, 2, 0, "0.97", Target::Nothing, -1, 0},
        {2, -1, 0, "0.615", Target::ContractionEps, -1, 0.615f},
        {2, -1, 1, "0.85", Target::SubmergenceSigma, -1, 0.85f},
        {0, 3, 1, "", Target::Nothing, -1, 0},   // no result
        {1, 0, 0, "≥2.5", Target::Nothing, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.caller << "/" << c.type << "/" << c.kind << " " << c.y);
        Request r;
        r.caller = c.caller, r.typeIndex = c.type, r.kind = c.kind, r.coefC = 1.0f;
        const HandBack h = handBackFor(r, QString::fromUtf8(c.y));
        EXPECT_EQ(h.target, c.target);
        EXPECT_EQ(h.row, c.row);
        if (h.target == Target::AskerRow)
            EXPECT_EQ(h.text, QString::fromUtf8(c.y));
        else
            EXPECT_NEAR(h.value, c.value, 5e-5);
    }
}

}  // namespace
