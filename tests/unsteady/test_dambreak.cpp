// The simplified dam-break model: routing curves, unit conversion, the
// width law, the breach outflow with its submergence correction and the
// section loop.
#include "unsteady/core/dambreak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace dambreak;

namespace {

// The worked reservoir: B1 292 m, H 26.1 m, TF 87 min, AS 65E+6 m²,
// W 6.038E+8 m³, Qo 19300 m³/s, and a valley of `n1` reaches whose
// sections are all `width` m wide at every depth.
Input reservoir(float damWidth, int n1 = 1, float TF = 87)
{
    Input in;
    in.n1 = n1;
    in.n2 = 4;
    in.B = 2020;
    in.B1 = 292;
    in.H = 26.1f;
    in.TF = TF;
    in.AS = 65e6f;
    in.W = 6.038e8f;
    in.Qo = 19300;
    in.HH = {1, 3, 6, 10};
    in.BB.assign(size_t(n1 + 1), std::vector<float>(4, damWidth));
    for (int i = 1; i <= n1; ++i)
        in.BB[size_t(i)] = {300, 450, 600, 800};
    in.XX.assign(size_t(n1 + 1), 0.0f);
    in.NN.assign(size_t(n1 + 1), 0.04f);
    in.S.assign(size_t(n1 + 1), 0.001f);
    in.HV.assign(size_t(n1 + 1), 30.0f);
    in.R1.assign(size_t(n1 + 1), 0.5f);
    in.QQ.assign(size_t(n1 + 1), 0.0f);
    in.HF.assign(size_t(n1 + 1), 3.0f);
    for (int i = 1; i <= n1; ++i)
        in.XX[size_t(i)] = 8000.0f * float(i);
    return in;
}

TEST(DamBreakCurves, RoutingRatiosFromTheCurveTable)
{
    struct Case {
        double x;
        float vx;
        double fc;
        double percent;  // < 0: not checked
        double ratio;
    };
    const Case cases[] = {
        {2, 1, 0.25, 42.33, 0.42},
        {17.5, 1, 0.25, 7.5, 0.08},
        {5, 2.5f, 0.6, 65.3, 0.65},
        {1, 2, 0.5, 83, 0.83},
        // FC outside 0.25 .. 0.75 takes the 0.75 family.
        {2, 1, 0.9, -1, 0.67},
        {2, 1, 0.2, -1, 0.67},
        {2, 1, 0.75, -1, 0.67},
        // At the dam every curve gives the whole peak; beyond the table the
        // nearest value holds.
        {0.00001, 3, 0.4, 100, 1.0},
        {0, 3, 0.4, 100, 1.0},
        {35, 1, 0.25, 7, 0.07},
        {20, 7, 0.25, 31, 0.31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.vx << " " << c.fc);
        double percent = 0;
        EXPECT_DOUBLE_EQ(routingRatio(c.x, c.vx, c.fc, &percent), c.ratio);
        if (c.percent >= 0) {
            EXPECT_NEAR(percent, c.percent, 0.005);
        }
    }
}

TEST(DamBreakCurves, FamilyValuesAtTheTableEdgesAndBetween)
{
    const CurveTable& t = curveTable();
    for (int c0 : {0, 5, 10})
        for (int vx = 1; vx <= 5; ++vx) {
            const int c = c0 + vx - 1;
            EXPECT_DOUBLE_EQ(curveFamily(15, float(vx), c0), double(t.at(c, 7)));
            EXPECT_DOUBLE_EQ(curveFamily(20, float(vx), c0), double(t.at(c, 8)));
            EXPECT_DOUBLE_EQ(curveFamily(4, float(vx), c0), double(t.at(c, 3)));
        }
    // X = 12.5 by the parabola through 10, 15 and 20 (curve 0: 12, 8, 7).
    EXPECT_DOUBLE_EQ(curveFamily(12.5, 1, 0), 12 * 0.375 + 8 * 0.75 - 7 * 0.125);
    // Linear between neighbouring curves in VX.
    EXPECT_DOUBLE_EQ(curveFamily(5, 4.5f, 5), (79 + 84) / 2.0);
}

TEST(DamBreakModel, ConversionTruncatesToFeetAndCubicFeet)
{
    Input m = reservoir(2000);
    m.XX[1] = 0.2f;
    const Input f = toFootUnits(m);
    EXPECT_EQ(f.H, 85.0f);
    EXPECT_EQ(f.B1, 958.0f);
    EXPECT_EQ(f.Qo, 681483.0f);
    EXPECT_NEAR(f.AS, 16061.28, 0.005);
    EXPECT_EQ(f.BB[0][0], 6562.0f);
    EXPECT_EQ(f.HH[1], 9.0f);   // 3 m
    EXPECT_EQ(f.XX[1], 0.0f);   // 0.2 m
    EXPECT_EQ(f.TF, 87.0f);
    EXPECT_EQ(f.S[1], 0.001f);
}

TEST(DamBreakModel, EqualWidthsGiveAConstantWidthLaw)
{
    const WidthLaw law = fitWidthLaw({3, 9, 19, 32}, {6562, 6562, 6562, 6562});
    EXPECT_DOUBLE_EQ(law.m, 0);
    EXPECT_DOUBLE_EQ(law.k, 6562);
    // A width growing as the square root of the depth.
    const WidthLaw root = fitWidthLaw({1, 4, 9, 16}, {10, 20, 30, 40});
    EXPECT_DOUBLE_EQ(root.m, 0.5);
    EXPECT_DOUBLE_EQ(root.k, 10);
}

TEST(DamBreakModel, DepthFromDischargeInvertsTheStageDischargeLaw)
{
    const WidthLaw law{0.5, 100};
    const double S = 0.001, HV = 20;
    const float n = 0.04f;
    // Below HV: Q = K h^(m + 1.67).
    const DepthResult low = depthFromDischarge(5000, law, S, n, HV);
    ASSERT_TRUE(low.belowHV());
    EXPECT_NEAR(double(low.K) * std::pow(low.h, 0.5 + 1.67), 5000, 0.01);
    // Above HV the section is rectangular at the width of HV.
    const DepthResult high = depthFromDischarge(float(low.Qv * 4), law, S, n, HV);
    EXPECT_FALSE(high.belowHV());
    EXPECT_GT(high.h, HV);
}

TEST(DamBreakModel, TimeDependentBreachOfTheWorkedReservoir)
{
    const Input ft = toFootUnits(reservoir(2000));
    const Breach b = breachOutflow(ft, WidthLaw{0, 6562});
    EXPECT_NEAR(b.G, 8.925, 0.001);
    EXPECT_NEAR(b.QM, 2793116, 1.5);
    EXPECT_NEAR(b.HW, 79.66, 0.005);
    EXPECT_EQ(b.correctionSteps, 0);   // HM / HW below 0.67

    const Result r = calcDamBreak(reservoir(2000));
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_FALSE(r.instantaneous);
    EXPECT_EQ(r.QM, 79102);
    EXPECT_DOUBLE_EQ(r.HW, 24.3);
    EXPECT_LT(r.breach.HM / r.breach.HW, 0.67);
}

TEST(DamBreakModel, FailureDurationChoosesTheFormula)
{
    // 0.001f widened to double lies above 0.001: the test is made in single
    // precision, so TF = 0.001 breaks the dam at once.
    const Result instant = calcDamBreak(reservoir(2000, 1, 0.001f));
    EXPECT_TRUE(instant.instantaneous);
    EXPECT_EQ(instant.status, Status::Ok);
    EXPECT_GT(instant.QM, 0);
    const Result timed = calcDamBreak(reservoir(2000, 1, 0.002f));
    EXPECT_FALSE(timed.instantaneous);
    EXPECT_GT(timed.HW, 0);
}

TEST(DamBreakModel, SubmergenceCorrection)
{
    // A dam site about 775 m wide keeps HM / HW between 0.67 and 0.82: the
    // first correction step already meets the 5 % test, so the formula's
    // values stand.
    const Result mild = calcDamBreak(reservoir(775));
    ASSERT_EQ(mild.status, Status::Ok);
    EXPECT_GE(mild.breach.HM / mild.breach.HW, 0.67);
    EXPECT_EQ(mild.breach.correctionSteps, 1);
    EXPECT_EQ(mild.breach.stepTaken, 0);
    EXPECT_EQ(mild.QM, 79102);
    EXPECT_DOUBLE_EQ(mild.HW, 24.3);

    // A narrow dam site drowns the breach: the corrected peak is lower, the
    // breach depth grows by the drawdown (cubic feet over square feet) and
    // stays realistic.
    const Result narrow = calcDamBreak(reservoir(200));
    ASSERT_EQ(narrow.status, Status::Ok);
    EXPECT_GT(narrow.breach.correctionSteps, 1);
    EXPECT_LT(narrow.QM, 79102);
    EXPECT_GT(narrow.QM, 0);
    EXPECT_GT(narrow.HW, 24.3);
    EXPECT_LT(narrow.HW, 30);
    EXPECT_GT(narrow.HM, 0);
}

TEST(DamBreakModel, SectionsDownTheValley)
{
    const Result r = calcDamBreak(reservoir(2000, 3));
    ASSERT_EQ(r.status, Status::Ok);
    ASSERT_EQ(r.rows.size(), 3u);
    double lastQ = r.QM, lastTP = 87.0 / 60;
    int belowOne = 0;
    for (const SectionRow& row : r.rows) {
        SCOPED_TRACE(row.p);
        EXPECT_LE(row.Qx, lastQ);
        EXPECT_GT(row.TP, lastTP);
        // VX below 1 is read as 1 (printed "1.00").
        EXPECT_EQ(row.VX, float(std::max(1.0, roundTo(row.VXcomputed, 1))));
        belowOne += row.VXcomputed < 0.95;
        EXPECT_GT(row.Hx, 0);
        EXPECT_TRUE(row.timesValid);
        EXPECT_LE(row.Tt, row.TP);
        EXPECT_GE(row.TD, row.TP);
        EXPECT_LT(row.passes, kWeightPasses);
        lastQ = row.Qx;
        lastTP = row.TP;
    }
    EXPECT_GT(belowOne, 0);
}

TEST(DamBreakModel, PeakNotAboveTheInitialFlowHasNoFloodingTimes)
{
    Input in = reservoir(2000, 3);
    in.Qo = 400000;
    const Result r = calcDamBreak(in);
    ASSERT_EQ(r.status, Status::Ok);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_LT(r.rows.back().Qx, 400000);
    EXPECT_FALSE(r.rows.back().timesValid);
}

TEST(DamBreakModel, ValuesThatAreNotFiniteStopTheRun)
{
    // Widths shrinking faster than 1/depth leave the width law no stage
    // discharge relation (m + 1 below zero).
    Input dam = reservoir(2000, 2);
    dam.BB[0] = {1000, 800, 200, 50};
    const Result atDam = calcDamBreak(dam);
    EXPECT_EQ(atDam.status, Status::DamNotFinite);

    Input section = reservoir(2000, 2);
    section.BB[2] = {1000, 800, 200, 50};
    const Result inValley = calcDamBreak(section);
    EXPECT_EQ(inValley.status, Status::SectionNotFinite);
    EXPECT_EQ(inValley.badSection, 2);
    EXPECT_EQ(inValley.rows.size(), 1u);

    // A reach widening as the square of the depth with HV at the reservoir
    // depth gives a distance parameter Xc below zero.
    Input widening = reservoir(2000, 1);
    widening.BB[0] = widening.BB[1] = {10, 90, 360, 1000};
    widening.HV = {26, 26};
    const Result noXc = calcDamBreak(widening);
    EXPECT_EQ(noXc.status, Status::SectionNotFinite);
    EXPECT_STREQ(noXc.badQuantity, "Xc");
}

} // namespace

#include "platform/core/report.h"
#include "unsteady/core/dambreakparams.h"

namespace {

// The report's dam lines and result rows, from a result made by hand.
TEST(DamBreakReport, DamLinesAndRowsFollowTheResult)
{
    Result r;
    r.QM = 79102;
    r.HW = 24.3;
    r.HM = 11.2;
    SectionRow row;
    row.p = 1;
    row.FC = 0.3;
    row.VX = 1;
    row.Qx = 60321;
    row.Hx = 10.25;
    row.TP = 2.1;
    row.Tt = -0.3;
    row.TD = 40.5;
    r.rows = {row, row};
    r.rows[1].p = 2;
    r.rows[1].timesValid = false;
    ParamValues boxes = ParamValues::defaults(params());
    GridText grid;
    grid.cells = {{"a", "b"}};

    for (bool instant : {false, true}) {
        SCOPED_TRACE(instant);
        r.instantaneous = instant;
        ReportWriter rep;
        writeReport(rep, QStringLiteral("工程1"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), boxes, grid, grid, r);
        const QStringList& lines = rep.lines();
        const int qm = int(lines.indexOf(QStringLiteral("QM=79102.00(m3/s)")));
        ASSERT_GT(qm, 0);
        EXPECT_TRUE(lines.contains(QStringLiteral("HW --口门最大水深(m)")));
        EXPECT_EQ(lines.contains(QStringLiteral("HW=24.30(m)")), !instant);
        EXPECT_EQ(lines[qm + (instant ? 1 : 2)], QStringLiteral("HM=11.20(m)"));
        EXPECT_EQ(lines[qm + (instant ? 5 : 6)],
                  QStringLiteral("1\t0.30\t1.00\t60321\t10.25\t2.10\t-0.30\t40.50\t\r2\t0.30\t1.00\t60321\t10.25\t2.10\t—\t—\t"));
        EXPECT_TRUE(lines.last().contains(QStringLiteral("第2断面")));
        EXPECT_EQ(lines[int(lines.indexOf(QStringLiteral("【各断面水深河宽值表】"))) + 1], QStringLiteral("a\tb\t\r"));
    }
}

// The worked reservoir on a dam site 2000 m wide: the dam lines as printed.
TEST(DamBreakReport, WorkedReservoirDamLines)
{
    const Result r = calcDamBreak(reservoir(2000, 1));
    ReportWriter rep;
    GridText grid;
    writeReport(rep, QStringLiteral("工程1"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)),
                ParamValues::defaults(params()), grid, grid, r);
    const int qm = int(rep.lines().indexOf(QStringLiteral("QM=79102.00(m3/s)")));
    ASSERT_GT(qm, 0);
    EXPECT_EQ(rep.lines()[qm + 1], QStringLiteral("HW=24.30(m)"));
    EXPECT_TRUE(rep.lines()[qm + 2].startsWith(QStringLiteral("HM=")));
    EXPECT_TRUE(rep.lines()[qm + 6].startsWith(QStringLiteral("1\t")));
}

} // namespace
