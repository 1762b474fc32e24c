// Gate outflow and side weir: the computations against the worked values
// and independent solutions.
#include "gates/core/gateflow.h"
#include "weirs/core/weirformulas.h"
#include "gates/core/gateform.h"
#include "gates/core/gateparams.h"
#include "platform/core/inputcheck.h"
#include "platform/core/interpolate.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "common/stalecells.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a grid as a freshly chosen layout shows it. Rows 0 and 1 hold the sill and gate item
// texts, and default k sits at row k + 2.
GridColumns layoutGrid(int s, int g)
{
    GridColumns grid;
    grid.labels = zkl::layoutLabels(s, g);
    grid.values = QStringList{zkl::sillItems()[s], zkl::gateItems()[g]} + zkl::layoutDefaults(s, g);
    return grid;
}

// Reads through an InputChecker; the tests treat an empty message as every cell accepted.
GateInput readGate(const GridColumns& grid, int s, int g, QString* message = nullptr)
{
    InputChecker in;
    GateInput gi;
    readGateGrid(grid, s, g, in, gi);
    if (message)
        *message = in.message();
    return gi;
}

void setRow(GridColumns& grid, int row, const char* text) { grid.values[row] = QString::fromUtf8(text); }

// Q = μ·e·n·b·√(19.62·H0), H0 = H + (Q/((P + H)·B))²/19.62, solved by
// bisection in double precision.
double independentQ(double mu, double e, double n, double b, double H, double P, double B)
{
    // g(Q) > 0 means the formula still yields more than Q, so lo moves up and the root stays
    // bracketed. Two hundred halvings of 1e6 go far below double resolution.
    auto g = [&](double Q) {
        const double v = Q / ((P + H) * B);
        return mu * e * n * b * std::sqrt(19.62 * (H + v * v / 19.62)) - Q;
    };
    double lo = 0, hi = 1e6;
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        (g(mid) > 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

TEST(GateLayouts, RowsLabelsDefaultsAndButtons)
{
    // Each case gives a sill and gate index pair, the expected row count, the ε and σs rows, and
    // the ε button top. The σs button is expected 290 below that top.
    struct Case {
        int s, g, rows, eps, sigma, epsTop;
        const char *delta, *phi, *row12;
    } cases[] = {
        {0, 0, 14, 12, 13, 3510, "30", "0.96", "0.645"},
        {1, 1, 16, 14, 15, 4040, "30", "0.96", "8"},
        {2, 0, 17, 15, 16, 4310, "10", "1.0", "15"},
        {2, 1, 19, 17, 18, 4840, "10", "0.96", "8"},
    };
    for (const Case& c : cases) {
        const zkl::LayoutRows r = zkl::layoutRows(c.s, c.g);
        EXPECT_EQ(r.rowCount, c.rows);
        EXPECT_EQ(r.eps, c.eps);
        EXPECT_EQ(r.sigma, c.sigma);
        EXPECT_EQ(r.epsButtonTop, c.epsTop);
        EXPECT_EQ(r.sigmaButtonTop, c.epsTop + 290);
        const QStringList d = zkl::layoutDefaults(c.s, c.g);
        const QStringList l = zkl::layoutLabels(c.s, c.g);
        // Defaults cover every row except the two selector rows.
        ASSERT_EQ(d.size() + 2, c.rows);
        ASSERT_EQ(l.size(), c.rows);
        // Delta and Phi are grid rows, so their defaults sit two entries earlier in the list.
        EXPECT_EQ(d[zkl::row::Delta - 2], QString::fromUtf8(c.delta));
        EXPECT_EQ(d[zkl::row::Phi - 2], QString::fromUtf8(c.phi));
        EXPECT_EQ(d[10], QString::fromUtf8(c.row12));
        EXPECT_EQ(d[c.eps - 2], QStringLiteral("0.645"));
        EXPECT_EQ(d[c.sigma - 2], QStringLiteral("1.00"));
        EXPECT_EQ(l[c.sigma], QStringLiteral("淹没系数σs"));
        EXPECT_EQ(l[zkl::row::Phi], QStringLiteral("流速系数\u0444"));
    }
    // Sill index 3 and gate index 2 lie outside their lists and yield no rows.
    EXPECT_EQ(zkl::layoutRows(3, 0).rowCount, 0);
    EXPECT_EQ(zkl::layoutRows(0, 2).rowCount, 0);
}

TEST(GateOutflow, DefaultsIterateToTheIndependentRootAndRepeat)
{
    resetCal();
    const GridColumns grid = layoutGrid(0, 0);
    const GateInput in = readGate(grid, 0, 0);
    // The first two single steps, as a press of one step each would give.
    const GateStep s1 = gateStep(in, 0.0f);
    // With no previous discharge there is no approach velocity: 0.51·5·3·12·√(19.62·10) =
    // 1285.856.
    EXPECT_EQ(numfmt::f3Plain(s1.Q), QStringLiteral("1285.856"));
    EXPECT_FLOAT_EQ(s1.hc2, 0.0f);
    EXPECT_TRUE(s1.submerged);
    // Feeding that Q back adds v = 1285.856/(15·40) ≈ 2.143 m/s, which lifts H0 to about 10.234
    // and Q to 1300.819.
    EXPECT_EQ(numfmt::f3Plain(gateStep(in, s1.Q).Q), QStringLiteral("1300.819"));

    // Inputs in, results out: whatever another window left in the shared
    // cells is neither read nor changed.
    plantStaleCells();
    const GateResult r = computeGateOutflow(in);
    EXPECT_TRUE(cellsStillStale());
    ASSERT_EQ(r.refusal, 0);
    EXPECT_TRUE(r.settled);
    // The iteration must take at least the two steps shown and settle within 50.
    EXPECT_GE(r.steps, 2);
    EXPECT_LE(r.steps, 50);
    EXPECT_FALSE(r.last.submerged);
    EXPECT_NEAR(r.last.hc, 3.225, 1e-6);
    EXPECT_NEAR(r.last.mu, 0.51, 1e-6);
    EXPECT_EQ(r.last.sigma, 1.0f);
    // The settled discharge matches the independent bisection root to within 0.001 m3/s.
    EXPECT_NEAR(r.last.Q, independentQ(0.51, 5, 3, 12, 10, 5, 40), 0.001);

    ReportWriter a, b;
    const QDateTime when(QDate(2026, 5, 1), QTime(9, 0, 0));
    writeGateReport(a, QStringLiteral("工程1"), when, in, r);
    writeGateReport(b, QStringLiteral("工程1"), when, in, computeGateOutflow(in));
    // A second run from the same input must write identical lines, so nothing carried between
    // calls alters the report.
    EXPECT_EQ(a.lines(), b.lines());
    const QStringList lines = a.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("收缩断面水深hc= 3.225(m)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("流量系数μo=0.510")));
    EXPECT_TRUE(lines.contains(QStringLiteral("淹没系数σs=1.000")));
    EXPECT_TRUE(lines.contains(QStringLiteral("泄流型式：自由出流")));
    EXPECT_TRUE(lines.contains(QStringLiteral("孔数n= 3 ")));
    // The report opens with an empty line and puts the calculation type on its fourth line.
    EXPECT_EQ(lines.value(0), QString());
    EXPECT_EQ(lines.value(3), QStringLiteral("计算类型：闸孔出流"));
}

TEST(GateOutflow, RejectionsAndTheRadialGate)
{
    // Cases edit the plane (g 0) or radial (g 1) grid on sill 0. Each passes the input check;
    // computeGateOutflow then proceeds with refusal 0 or refuses with a numbered reason. Row 10 at
    // 6.5 is accepted and 6.6 refused.
    struct Case {
        int g;
        std::vector<std::pair<int, const char*>> cells;
        int refusal;
        const char* detail;
    } cases[] = {
        {0, {{4, "10"}}, 2, "实用堰流"},
        {0, {{4, "10"}, {10, "0.9"}}, 1, nullptr},
        {0, {{10, "1"}}, 0, nullptr},
        {0, {{10, "6.5"}}, 0, nullptr},
        {0, {{10, "6.6"}}, 3, nullptr},
        {1, {{12, "15"}, {13, "15"}, {10, "1"}}, 4, "21.039"},
    };
    for (const Case& c : cases) {
        resetCal();
        GridColumns grid = layoutGrid(0, c.g);
        for (const auto& [row, text] : c.cells)
            setRow(grid, row, text);
        QString msg;
        const GateInput in = readGate(grid, 0, c.g, &msg);
        ASSERT_TRUE(msg.isEmpty()) << msg.toStdString();
        const GateResult r = computeGateOutflow(in);
        EXPECT_EQ(r.refusal, c.refusal);
        if (c.refusal) {
            // Every refusal shares one title and one closing phrase; only some cases pin part of
            // the body.
            EXPECT_EQ(r.refusalTitle, QStringLiteral("重新选择"));
            EXPECT_TRUE(r.refusalText.endsWith(QStringLiteral("谢谢使用！")));
        }
        if (c.detail) {
            EXPECT_TRUE(r.refusalText.contains(QString::fromUtf8(c.detail))) << r.refusalText.toStdString();
        }
    }
    resetCal();
    const GateInput radial = readGate(layoutGrid(0, 1), 0, 1);
    const GateStep s = gateStep(radial, 0.0f);
    EXPECT_NEAR(s.theta, 78.463, 0.0005);
    EXPECT_NEAR(s.mu, 0.513458, 1e-6);
    // μ·5·3·12·√196.2 with μ = 0.513458: 1294.5745 in single precision.
    EXPECT_NEAR(s.Q, 1294.5745, 0.0002);
    ReportWriter rep;
    writeGateReport(rep, QStringLiteral("p"), QDateTime::currentDateTime(), radial, computeGateOutflow(radial));
    EXPECT_TRUE(rep.lines().contains(QStringLiteral("夹角θ=78.463°")));
}

TEST(GateOutflow, UncheckedFailuresAreNamed)
{
    // Each value must be refused by the input check itself, with the message naming the cell's
    // label. On the radial gate, the axle height C equal to e, or farther than R from it, leaves
    // no gate angle.
    struct Case {
        int g, row;
        const char* text;
        const char* named;
    } cases[] = {
        {0, 2, "0", "堰前水头H(m)"},
        {0, 8, "0", "每孔净宽b(m)"},
        {0, 12, "0", "垂直收缩系数ε"},
        {0, 7, "40000", "孔数n"},
        {0, 9, "abc", "上游引渠宽B(m)"},
        {1, 13, "0", "弧形门的半径R(m)"},
        {1, 12, "5", "弧形门转轴高度C(m)"},   // C = e
        {1, 12, "25", "弧形门转轴高度C(m)"},  // |C − e| > R
    };
    for (const Case& c : cases) {
        GridColumns grid = layoutGrid(0, c.g);
        setRow(grid, c.row, c.text);
        QString msg;
        readGate(grid, 0, c.g, &msg);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.named))) << c.row << " " << msg.toStdString();
    }
    GridColumns grid = layoutGrid(0, 0);
    // A negative row 3 must be refused too, though its message is not pinned.
    setRow(grid, 3, "-10");
    QString msg;
    readGate(grid, 0, 0, &msg);
    EXPECT_FALSE(msg.isEmpty());
}

TEST(GateOutflow, BreastWallOpeningAndExitDepth)
{
    resetCal();
    // e ≥ D: the opening formula with the typed μ and Hz; free outflow
    // gives Hz = H − D/2.
    GridColumns grid = layoutGrid(2, 0);
    setRow(grid, 13, "4");  // D below e = 5
    const GateResult r = computeGateOutflow(readGate(grid, 2, 0));
    ASSERT_EQ(r.refusal, 0);
    EXPECT_TRUE(r.last.orificeOpening);
    ASSERT_FALSE(r.last.submerged);
    EXPECT_NEAR(r.last.Hz, 8.0, 1e-6);
    // Q = 0.7·D·n·b·√(19.62·Hz) with D = 4 and Hz = 10 − 4/2 = 8.
    EXPECT_NEAR(r.last.Q, 0.7 * 4 * 3 * 12 * std::sqrt(19.62 * 8.0), 0.01);

    // A submerged practical sill prints h = x·H for the current inputs,
    // and leaves it out where the formulas have no real root.
    resetCal();
    GridColumns p = layoutGrid(1, 0);
    setRow(p, 4, "10");  // a practical-weir crest
    setRow(p, 6, "12");
    setRow(p, 7, "1");  // one bay: a low unit discharge keeps the jump drowned
    setRow(p, 10, "2");
    setRow(p, 13, "0.777");
    const GateResult sub = computeGateOutflow(readGate(p, 1, 0));
    ASSERT_EQ(sub.refusal, 0);
    ASSERT_TRUE(sub.last.submerged);
    EXPECT_TRUE(sub.hasExitDepth);
    // The σ formula gives x = 0.68805 for these inputs, and x·H = 0.68805·10 = 6.8805.
    EXPECT_NEAR(sub.exitDepth, 6.8805, 0.001);
}

TEST(GateSigma, FormulaChartAndFree)
{
    // These inputs give σs 0.777 for the plane gate and 0.829 for the radial gate, the values the
    // window's σs button writes for a practical sill.
    const SigmaFormula plane = sigmaFormula(zkl::Gate::PlaneGate, 10, 5, 12, 2, 0.96f);
    EXPECT_NEAR(plane.mu, 0.6902, 1e-6);
    EXPECT_NEAR(plane.a, 2.4155, 1e-4);
    EXPECT_NEAR(plane.beta, -0.36016, 1e-5);
    EXPECT_NEAR(plane.gamma, -0.2256, 1e-5);
    EXPECT_NEAR(plane.x, 0.68805, 1e-5);
    EXPECT_EQ(numfmt::f3Plain(plane.sigma), QStringLiteral("0.777"));
    const SigmaFormula radial = sigmaFormula(zkl::Gate::RadialGate, 10, 5, 12, 2, 0.96f);
    EXPECT_EQ(numfmt::f3Plain(radial.sigma), QStringLiteral("0.829"));
    // Changing the third and fourth arguments to 7 and 5 gives x ≈ 2.5055 and sigmaOk false.
    const SigmaFormula none = sigmaFormula(zkl::Gate::PlaneGate, 10, 5, 7, 5, 0.96f);
    EXPECT_NEAR(none.x, 2.5055, 1e-3);
    EXPECT_FALSE(none.sigmaOk);

    // On a practical sill, a window discharge of 500 gives Free with hc2 8.987. At 300, hc2 falls
    // to 4.877 and the result is NoRoot with a message. The broad-crested sill goes to the chart
    // instead.
    SigmaButtonInput in{zkl::Sill::PracticalSill, zkl::Gate::PlaneGate, 10, 5, 7, 12, 5, 0.96f, 0.645f, 500};
    SigmaButtonResult r = sigmaButton(in);
    EXPECT_EQ(r.kind, SigmaButtonResult::Kind::Free);
    EXPECT_EQ(numfmt::f3Plain(r.hc2), QStringLiteral("8.987"));
    in.windowQ = 300;
    r = sigmaButton(in);
    EXPECT_EQ(numfmt::f3Plain(r.hc2), QStringLiteral("4.877"));
    EXPECT_EQ(r.kind, SigmaButtonResult::Kind::NoRoot);  // the defaults' x = 2.5055
    EXPECT_FALSE(r.message.isEmpty());
    in.sill = zkl::Sill::BroadCrest;
    EXPECT_EQ(sigmaButton(in).kind, SigmaButtonResult::Kind::Chart);
}

TEST(GateEps, TablesAndAngle)
{
    const EpsTable p = epsTable(zkl::Gate::PlaneGate), r = epsTable(zkl::Gate::RadialGate);
    EXPECT_EQ(p.axis.first(), QStringLiteral(" 0.10"));
    EXPECT_EQ(p.axis.last(), QStringLiteral(" 0.65"));
    EXPECT_EQ(p.values[8], QStringLiteral(" 0.645"));
    EXPECT_EQ(r.axis.last(), QStringLiteral(" 90"));
    EXPECT_EQ(r.values.first(), QStringLiteral(" 0.789"));
    // Picks under 0.45 and 0.55 at e/H = 0.500.
    float eps = 0;
    // 0.638 + (0.650 − 0.638)·(0.5 − 0.45)/(0.55 − 0.45) = 0.644, shown to four places.
    ASSERT_TRUE(interpolateLinear(0.5f, 0.638f, 0.45f, 0.650f, 0.55f, eps));
    EXPECT_EQ(numfmt::fixed(eps, 4, false), QStringLiteral("0.6440"));
    float theta = 0;
    ASSERT_TRUE(gateAngle(8, 5, 15, theta));
    EXPECT_EQ(numfmt::f3Plain(theta), QStringLiteral("78.463"));
    // Same refusals as the input-check cases: C equal to e, and C more than R away from e.
    EXPECT_FALSE(gateAngle(5, 5, 15, theta));
    EXPECT_FALSE(gateAngle(25, 5, 15, theta));
}

TEST(GateProjectFile, WritesAndReadsEveryLayout)
{
    for (int s = 0; s < 3; ++s)
        for (int g = 0; g < 2; ++g) {
            GateProject p{s, g, layoutGrid(s, g).values};
            ProjectFileWriter w;
            writeGateProject(w, p, zkl::layoutLabels(s, g));
            // A written project holds two more entries than the grid has rows.
            EXPECT_EQ(w.count(), zkl::layoutRows(s, g).rowCount + 2);
            ProjectFileReader r;
            ASSERT_TRUE(r.openBytes(w.bytes()));
            GateProject back;
            QString err;
            ASSERT_TRUE(readGateProject(r, back, &err)) << err.toStdString();
            EXPECT_EQ(back.values, p.values);
            EXPECT_EQ(back.sill, s);
            EXPECT_EQ(back.gate, g);
        }
    // Short file and an index out of its list: refused, nothing changed.
    for (const char* bytes : {"\"0\"\r\n\"0\"\r\n\"x\"\r\n", "\"3\"\r\n\"0\"\r\n"}) {
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(QByteArray(bytes)));
        // Starts with one marker value, so an untouched result is visible.
        GateProject back{1, 1, {QStringLiteral("keep")}};
        QString err;
        EXPECT_FALSE(readGateProject(r, back, &err));
        EXPECT_FALSE(err.isEmpty());
        EXPECT_EQ(back.values, QStringList{QStringLiteral("keep")});
    }
}

}  // namespace
