// The side weir's computation: its worked values against an independent
// integration of the side-weir equation, the type that keeps its rounds,
// refused inputs, and the project file.
#include "weirs/core/sideweir.h"
#include "weirs/core/sideweirparams.h"
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "common/stalecells.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Inputs shared by the side-weir tests: Q1 = 2500, P = 7, B = 50 and m = 0.316, with a five-point
// curve from 4.5 m to 15 m and 500 to 2500 m3/s. alpha defaults to 90°.
SideWeirInput sideWeirDefaults(int type, float given, float alpha = 90)
{
    SideWeirInput in;
    in.type = type;
    in.Q1 = 2500;
    in.given = given;
    in.P = 7;
    in.B = 50;
    in.m = 0.316f;
    in.alpha = alpha;
    in.hs = {4.5f, 7.5f, 10, 12, 15};
    in.Q = {500, 1000, 1500, 2000, 2500};
    return in;
}

// b from dQ/dx = −C·√19.62·(h − P)^1.5 at constant energy E, integrated by
// RK4 in h from h1 to h2: dh/dx follows from d(Q) with E fixed:
// dQ/dh = d/dh [B·h·√(2g(E − h))] = B·√(2g)·(E − 1.5h)/√(E − h).
double integratedLength(double E, double P, double B, double C, double h1, double h2)
{
    // dx/dh = (dQ/dh)/(dQ/dx), both taken at the same depth h.
    auto dxdh = [&](double h) {
        const double dQdh = B * std::sqrt(19.62) * (E - 1.5 * h) / std::sqrt(E - h);
        return dQdh / (-C * std::sqrt(19.62) * std::pow(h - P, 1.5));
    };
    // 20000 steps make the discretisation error far smaller than the 0.01 tolerance used with it.
    const int n = 20000;
    const double step = (h2 - h1) / n;
    double x = 0, h = h1;
    for (int k = 0; k < n; ++k) {
        // Since dx/dh depends only on h, each RK4 step reduces to Simpson's rule with the midpoint
        // weighted 4, and k3 is not needed.
        const double k1 = dxdh(h), k2 = dxdh(h + step / 2), k4 = dxdh(h + step);
        x += step * (k1 + 4 * k2 + k4) / 6;
        h += step;
    }
    return x;
}

TEST(SideWeir, TypeOneAgainstWorkedValuesAndIntegration)
{
    resetCal();
    // Type 1 with a given discharge of 500.
    const SideWeirResult r = computeSideWeir(sideWeirDefaults(1, 500));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(numfmt::f3Plain(r.h1), QStringLiteral("11.623"));
    EXPECT_EQ(numfmt::f3Plain(r.h2), QStringLiteral("12.000"));
    EXPECT_EQ(numfmt::f3Plain(r.b), QStringLiteral("35.535"));
    EXPECT_EQ(numfmt::f3Plain(r.Qcheck), QStringLiteral("498.702"));
    EXPECT_TRUE(r.hasC);
    // fabs compares magnitudes, so the sign that comes from the direction of integration does not
    // matter.
    EXPECT_NEAR(std::fabs(integratedLength(r.E, 7, 50, r.C, r.h1, r.h2)), r.b, 0.01);

    // At 60° no C is used and the check discharge equals the given 500, while at exactly 90° C =
    // 0.95·0.316 ≈ 0.300 is used and the check gives 498.702.
    const SideWeirResult a60 = computeSideWeir(sideWeirDefaults(1, 500, 60));
    ASSERT_TRUE(a60.ok);
    EXPECT_FALSE(a60.hasC);
    EXPECT_EQ(numfmt::f3Plain(a60.b), QStringLiteral("55.191"));
    EXPECT_EQ(numfmt::f3Plain(a60.Qcheck), QStringLiteral("500.000"));
    // 89.9° already falls outside the 90° path that uses C.
    const SideWeirResult a899 = computeSideWeir(sideWeirDefaults(1, 500, 89.9f));
    ASSERT_TRUE(a899.ok);
    EXPECT_FALSE(a899.hasC);
    EXPECT_NEAR(a899.Qcheck, 500.0, 0.01);

    ReportWriter rep;
    cy::writeSideWeirReport(rep, QStringLiteral("工程1"), QDateTime::currentDateTime(), cy::typeItems()[1],
                        sideWeirDefaults(1, 500), r);
    const QStringList lines = rep.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("侧堰流量系数C=0.300(取C=0.95m)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("分水角α=90(°)")));
    EXPECT_EQ(lines.last(), QStringLiteral("验算侧堰泄流量Q=498.702(m3/s)"));
}

TEST(SideWeir, TypeZeroKeepsItsRoundsAndSaysItDidNotConverge)
{
    plantStaleCells();
    // Type 0 with 35; its iteration runs the full 100 rounds without converging and still returns
    // ok.
    const SideWeirResult r = computeSideWeir(sideWeirDefaults(0, 35));
    ASSERT_TRUE(r.ok);
    // Inputs in, results out: the shared cells are neither read nor written.
    EXPECT_TRUE(cellsStillStale());
    EXPECT_EQ(r.rounds, 100);
    EXPECT_FALSE(r.converged);
    EXPECT_NEAR(r.Q, 491, 15);
    EXPECT_NEAR(r.h1, 11.62, 0.05);
    EXPECT_NEAR(r.h2, 12.0, 0.1);
    ReportWriter rep;
    cy::writeSideWeirReport(rep, QStringLiteral("工程1"), QDateTime::currentDateTime(), cy::typeItems()[0],
                        sideWeirDefaults(0, 35), r);
    const QStringList lines = rep.lines();
    // The notice is expected two lines after the results heading.
    const int head = int(lines.indexOf(QStringLiteral("二、计算结果")));
    ASSERT_GT(head, 0);
    EXPECT_EQ(lines.value(head + 2), QStringLiteral("特别提示："));
    // The last line mentions the 100 rounds.
    EXPECT_TRUE(lines.last().contains(QStringLiteral("100")));
}

TEST(SideWeir, RefusedInputs)
{
    struct Case {
        const char* what;
        SideWeirInput in;
        const char* named;
    };
    SideWeirInput above = sideWeirDefaults(1, 100);  // Q2 2400 above… fine, then 2600:
    // 2700 is beyond the curve's largest discharge of 2500, so it is refused as out of range.
    above.Q1 = 2700;
    SideWeirInput belowCrest = sideWeirDefaults(1, 500);
    // A crest of 12.5 m is above the downstream depth of about 12 m found in the worked case, so
    // the message names P.
    belowCrest.P = 12.5f;
    const Case cases[] = {
        {"above the curve", above, "超出"},
        {"depth below the crest", belowCrest, "堰高P"},
    };
    for (const Case& c : cases) {
        resetCal();
        const SideWeirResult r = computeSideWeir(c.in);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.named))) << c.what << r.message.toStdString();
    }
    // The reader: short and unordered curves, a bad cell named.
    GridColumns grid;
    // The default type-1 grid; each case below changes only the curve or one value row.
    grid.labels = cy::paramLabels(1);
    grid.values = cy::paramDefaults(1);
    struct RCase {
        cy::Curve curve;
        int valueRow;
        const char* value;
        const char* named;
    } rcases[] = {
        {{{"4.5"}, {"500"}}, -1, nullptr, "两个点"},
        {{{"4.5", "7.5"}, {"500", "500"}}, -1, nullptr, "由小到大"},
        {{{"4.5", ""}, {"500", "600"}}, -1, nullptr, "第2点下游水深hs(m)"},
        {{cy::defaultCurveHs(), cy::defaultCurveQ()}, 5, "x", "正堰流量系数m"},
    };
    for (const RCase& c : rcases) {
        GridColumns g = grid;
        // A valueRow of −1 leaves the grid at its defaults.
        if (c.valueRow >= 0)
            g.values[c.valueRow] = QString::fromUtf8(c.value);
        InputChecker in;
        SideWeirInput si;
        cy::readSideWeirInputs(g, 1, c.curve, in, si);
        EXPECT_TRUE(in.message().contains(QString::fromUtf8(c.named))) << in.message().toStdString();
    }
}

TEST(SideWeir, ProjectFileAndPointCount)
{
    int rows = 0;
    // For whole counts the curve takes three rows more than the count (8 → 11, 3 → 6).
    struct C { const char* text; int rows; } counts[] = {{"8", 11}, {"5.5", 8}, {"3", 6}, {"6.5", 10}};
    for (const C& c : counts) {
        ASSERT_TRUE(cy::curveRowsForCount(QString::fromUtf8(c.text), rows));
        EXPECT_EQ(rows, c.rows) << c.text;
    }
    // Non-numeric and zero counts are refused.
    EXPECT_FALSE(cy::curveRowsForCount(QStringLiteral("a"), rows));
    EXPECT_FALSE(cy::curveRowsForCount(QStringLiteral("0"), rows));

    cy::SideWeirProject p;
    p.countText = QStringLiteral("5");
    p.params = cy::paramDefaults(0);
    p.curveCells = cy::curveFixedTexts();
    for (int k = 0; k < 5; ++k)
        p.curveCells << QString::number(k + 1) << cy::defaultCurveHs()[k] << cy::defaultCurveQ()[k];
    ProjectFileWriter w;
    cy::writeSideWeirProject(w, p, cy::paramLabels(0));
    // The writer's value count is pinned at 32 for five points.
    EXPECT_EQ(w.count(), 32);
    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(w.bytes()));
    cy::SideWeirProject back;
    QString err;
    ASSERT_TRUE(cy::readSideWeirProject(r, back, &err)) << err.toStdString();
    EXPECT_EQ(back.type, 0);
    EXPECT_EQ(back.params, p.params);
    EXPECT_EQ(back.curveCells, p.curveCells);
    // A count of 5 reads back as 8 curve rows, as curveRowsForCount gives.
    EXPECT_EQ(back.curveRows, 8);
}

}  // namespace
