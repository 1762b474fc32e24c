#include "platform/core/report.h"
#include "tunnels/core/dischargecurve.h"
#include "tunnels/dischargechart.h"
#include "tunnels/core/freeflow.h"
#include "tunnels/core/semipressure.h"
#include "tunnels/core/tunnelcharts.h"
#include "tunnels/core/tunnelinput.h"
#include "tunnels/core/tunnelparams.h"
#include "tunnels/core/tunnelrun.h"
#include "tunnels/core/tunnelsection.h"
#include "tunnelfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace tunnel;

namespace {

const TunnelReportHead kHead{QStringLiteral("工程1"),
                             QDateTime(QDate(2026, 12, 12), QTime(9, 5, 3))};

using tuntest::tunnelT;

// The checked input of grids that pass the checks.
TunnelInput checkedInput(const TunnelGrids& g)
{
    TunnelInput in;
    QString err;
    EXPECT_TRUE(checkTunnelInputs(g, in, err)) << err.toStdString();
    return in;
}

QString lineStarting(const QStringList& lines, const QString& start)
{
    for (const QString& l : lines)
        if (l.startsWith(start))
            return l;
    return QString();
}

// ---- Lookup tables ----

TEST(TunnelLkChart, CurvesAndTheirLimits)
{
    struct Case {
        float r, i, lkOverA;
    } cases[] = {
        {0.18f, 0.0275f, 10.35f},   // r/a 0.03, halfway between 10.1 and 10.6
        {0.0f, 0.0f, 10.8f},        // i = 0: the first point
        {0.36f, 0.0f, 4.17f},       // r/a 0.06
        {0.12f, 0.02f, 13.1f},      // r/a 0.02 reads the 0.02 curve
        {0.6f, 0.05f, 4.17f},       // r/a 0.1 reads the 0.06 curve
        {0.03f, 0.0025f, (19.15f + 10.625f) / 2},   // r/a 0.005 between 0 and 0.01
    };
    for (const Case& c : cases) {
        TunnelInput in;
        in.a = 6;
        in.entranceR = c.r;
        in.i = c.i;
        TunnelState s;
        ASSERT_TRUE(LookupLkChart(in, s)) << c.r << " " << c.i;
        EXPECT_NEAR(s.LengthLk, c.lkOverA * 6, 0.001) << c.r << " " << c.i;
    }
    // Below 0 or beyond the last point of a curve used: refused, Lk unchanged.
    for (const Case& c : {Case{0.0f, -0.001f, 0}, Case{0.0f, 0.0064f, 0}, Case{0.03f, 0.0064f, 0},
                          Case{0.6f, 0.091f, 0}}) {
        TunnelInput in;
        in.a = 6;
        in.entranceR = c.r;
        in.i = c.i;
        TunnelState s;
        s.LengthLk = 7;
        EXPECT_FALSE(LookupLkChart(in, s)) << c.r << " " << c.i;
        EXPECT_EQ(s.LengthLk, 7);
    }
    EXPECT_FLOAT_EQ(lkChartSlopeLimit(0.005f), 0.0063f);
    EXPECT_FLOAT_EQ(lkChartSlopeLimit(0.1f), 0.09f);
}

TEST(TunnelSubmergence, Table)
{
    struct Case {
        float hc, H, sigma;
    } cases[] = {{7.5f, 10, 1.0f}, {-2, 10, 1.0f}, {7.7f, 10, 0.9825f}, {10, 10, 0.1f},
                 {13, 10, 0.1f},   {9.85f, 10, 0.31f}, {9.95f, 10, 0.175f}};
    for (const Case& c : cases) {
        TunnelState s;
        s.InletDepthHc = c.hc;
        s.UpstreamHead = c.H;
        LookupSubmergenceCoefficient(s);
        EXPECT_NEAR(s.SigmaS, c.sigma, 1e-5) << c.hc;
    }
}

// ---- Profiles against a fine integration ----

struct Box {
    double b = 6, n = 0.014, i = 0.001, q = 100;
    // dl/dh of a gradually varied flow in the rectangle.
    double slope(double h) const
    {
        const double A = b * h, R = A / (b + 2 * h), v = q / A;
        const double J = n * n * v * v / std::pow(R, 4.0 / 3.0);
        return (1 - q * q * b / (9.81 * A * A * A)) / (i - J);
    }
    // Length from h1 to h2 by RK4 in h.
    double length(double h1, double h2) const
    {
        const int steps = 20000;
        const double dh = (h2 - h1) / steps;
        double l = 0, h = h1;
        for (int k = 0; k < steps; ++k) {
            // dl/dh depends on h alone: the two midpoint stages coincide.
            const double k1 = slope(h), k2 = slope(h + dh / 2), k4 = slope(h + dh);
            l += dh * (k1 + 4 * k2 + k4) / 6;
            h += dh;
        }
        return l;
    }
};

TunnelInput boxInput(const Box& box)
{
    TunnelInput in;
    in.i = static_cast<float>(box.i);
    in.a = 6;
    in.outletHeight = 6;
    return in;
}

TunnelSegment boxSegment()
{
    TunnelSegment seg;
    seg.shape = TunnelShape::Rectangle;
    seg.b = 6;
    seg.di = 6;
    seg.n = 0.014f;
    return seg;
}

TunnelState boxState(const Box& box)
{
    TunnelState s;
    s.TunnelDischarge = box.q;
    return s;
}

TEST(TunnelProfiles, StepMethodAgainstRungeKutta)
{
    const Box box;
    // Semi: from the entrance depth up to hk (below h0 on this mild slope).
    TunnelInput in = boxInput(box);
    const TunnelSegment seg = boxSegment();
    TunnelState s = boxState(box);
    const float hk = tunnelCriticalDepth(in, seg, box.q);
    s.ProfileDepth = 1.2;
    s.ProfileEndDepth = hk;
    s.DepthStep = 0.05f;
    ASSERT_TRUE(StepProfileLengthSemi(in, seg, s));
    const double semi = box.length(1.2, hk);
    EXPECT_NEAR(s.LengthLkCalc, std::fabs(semi), 0.005 * std::fabs(semi));

    // At or above the end depth: length 0, whatever an earlier run left.
    s.LengthLkCalc = 99;
    s.ProfileDepth = hk;
    ASSERT_TRUE(StepProfileLengthSemi(in, seg, s));
    EXPECT_EQ(s.LengthLkCalc, 0);

    // Free: backwater from the outlet depth 6.2 upstream over the length to
    // 5.2; the inlet depth found there gives back that length.
    s = boxState(box);
    const float h0 = tunnelNormalDepth(in, seg, box.q);
    ASSERT_LT(h0, 5.2f);
    const double along = std::fabs(box.length(5.2, 6.2));
    in.L = static_cast<float>(along);
    s.ProfileDepth = 6.2;
    s.DepthStep = -0.05f;
    ASSERT_TRUE(StepProfileLengthFree(in, seg, s, h0));
    EXPECT_NEAR(std::fabs(box.length(s.InletDepthHc, 6.2)), along, 0.005 * along);

    // A tunnel longer than the profile to h0: the inlet runs at h0.
    in.L = 100000;
    s.ProfileDepth = 6.2;
    ASSERT_TRUE(StepProfileLengthFree(in, seg, s, h0));
    EXPECT_EQ(s.InletDepthHc, h0);

    // 501 sections that reach neither L nor h0: refused.
    s.ProfileDepth = 60;
    s.InletDepthHc = 1;
    EXPECT_FALSE(StepProfileLengthFree(in, seg, s, h0));
}

// ---- Runs ----

TEST(TunnelSemiRun, ChartMethodShortTunnel)
{
    TunnelGrids g = tunnelT(CalcType::SemiPressure, Target::GivenQ, {10, 10, 10}, "186.207", "103");
    g.conditionValues[0] = "查图法";
    g.conditionValues[ConditionRadiusRow] = "0.12";
    TunnelCarry s;
    QStringList r;
    const TunnelRunResult out = runTunnelCalculation(s, g, kHead, &r);
    ASSERT_EQ(out.kind, TunnelRunResult::Kind::Done) << out.message.toStdString();
    const double H = out.after.UpstreamHead;
    EXPECT_NEAR(H, 8.4, 0.0001);
    EXPECT_NEAR(0.576 * 36 * std::sqrt(19.62 * (H - 0.715 * 6)), 186.207, 0.0001);
    const int known = r.indexOf("一、已知参数");
    const int blank = r.indexOf("", known);
    EXPECT_EQ(r.mid(blank - 5, 5),
              (QStringList{"半有压流长短洞计算条件=查图法", "进口首部类型=走廊式", "流量系数μ=0.576",
                           "洞口水流收缩系数η=0.715", "进口圆角半径r或斜角高度w(m)=0.12"}));
    EXPECT_TRUE(r.contains("长短洞长度界限Lk=55.640(m)"));
    EXPECT_TRUE(lineStarting(r, "进口断面处水深hc'").isEmpty());
    EXPECT_TRUE(r.contains("由以上计算结果，可判别隧洞出口为自由出流，隧洞流态为半有压流"));
    EXPECT_EQ(r.last(), QStringLiteral("隧洞上游水位为：%1(m)").arg(numfmt::fixed(H + 100.3f, 3, false)));

    // The formula method: four conditions rows, hc' and Lkm.
    g.conditionValues[0] = "计算法";
    r.clear();
    const TunnelRunResult calc = runTunnelCalculation(s, g, kHead, &r);
    ASSERT_EQ(calc.kind, TunnelRunResult::Kind::Done) << calc.message.toStdString();
    const int b2 = r.indexOf("", r.indexOf("一、已知参数"));
    EXPECT_EQ(r[b2 - 1], "洞口水流收缩系数η=0.715");
    EXPECT_EQ(r[b2 - 4], "半有压流长短洞计算条件=计算法");
    EXPECT_FALSE(lineStarting(r, "进口断面处水深hc'=").isEmpty());
    EXPECT_FALSE(lineStarting(r, "长短洞长度界限Lkm=").isEmpty());
    EXPECT_TRUE(lineStarting(r, "长短洞长度界限Lks=").isEmpty());
    EXPECT_TRUE(lineStarting(r, "长短洞长度界限Lk=").isEmpty());

    // Given the level back: the discharge.
    TunnelGrids lv = tunnelT(CalcType::SemiPressure, Target::GivenLevel, {10, 10, 10},
                             numfmt::fixed(H + 100.3f, 4, false), "103");
    lv.conditionValues = g.conditionValues;
    lv.conditionValues[0] = "查图法";
    lv.conditionValues[ConditionRadiusRow] = "0.12";
    r.clear();
    const TunnelRunResult q = runTunnelCalculation(s, lv, kHead, &r);
    ASSERT_EQ(q.kind, TunnelRunResult::Kind::Done) << q.message.toStdString();
    EXPECT_NEAR(q.after.TunnelDischarge, 186.207, 0.01);

    // 300 m is beyond Lk: a long tunnel, the pressurized formula with the
    // entrance mu and the downstream depth as it stands (3 m, below the crown).
    TunnelGrids longer = tunnelT(CalcType::SemiPressure, Target::GivenLevel, {100, 100, 100}, "108.7", "103");
    longer.conditionValues = lv.conditionValues;
    r.clear();
    const TunnelRunResult lq = runTunnelCalculation(s, longer, kHead, &r);
    ASSERT_EQ(lq.kind, TunnelRunResult::Kind::Done) << lq.message.toStdString();
    EXPECT_EQ(lq.after.LongShortState, 1);
    EXPECT_NEAR(lq.after.TunnelDischarge, 0.576 * 36 * std::sqrt(19.62 * (0.3 + 8.4 - 3)), 0.01);
}

TEST(TunnelFreeRun, ShortTunnelBothTargets)
{
    TunnelGrids g = tunnelT(CalcType::Free, Target::GivenLevel, {0, 50, 0}, "106.3", "103");
    TunnelCarry s;
    QStringList r;
    const TunnelRunResult out = runTunnelCalculation(s, g, kHead, &r);
    ASSERT_EQ(out.kind, TunnelRunResult::Kind::Done) << out.message.toStdString();
    const double q = 0.32 * 6 * std::sqrt(19.62) * std::pow(6.0, 1.5);
    EXPECT_NEAR(out.after.TunnelDischarge, q, 0.001);
    EXPECT_TRUE(r.contains("长短洞长度界限Lk=71.040(m)"));
    EXPECT_TRUE(r.contains("进口断面处水深hc'=2.700(m)"));
    EXPECT_TRUE(r.contains("淹没系数σs=1.000"));
    EXPECT_TRUE(r.contains("隧洞进口流量系数 m=0.32"));   // row 12 is listed
    EXPECT_TRUE(r.contains("由以上计算结果，可判别隧洞出口为自由出流，隧洞流态为无压流"));
    EXPECT_EQ(r.last(), "泄流量Q=124.991(m3/s)");

    TunnelGrids back = tunnelT(CalcType::Free, Target::GivenQ, {0, 50, 0}, "124.991", "103");
    r.clear();
    const TunnelRunResult h = runTunnelCalculation(s, back, kHead, &r);
    ASSERT_EQ(h.kind, TunnelRunResult::Kind::Done) << h.message.toStdString();
    EXPECT_EQ(r.last(), "隧洞上游水位为：106.300(m)");
}

TEST(TunnelFreeRun, LongTunnelProfileBoundsTheInletDepth)
{
    // 300 m at i 0.001, downstream level below hk: the profile rises from hk
    // and the inlet depth stays at or below h0.
    TunnelGrids g = tunnelT(CalcType::Free, Target::GivenLevel, {100, 100, 100}, "106.3", "100.5");
    g.paramValues[12] = "0.42";   // Lk < 0: every mild tunnel is long
    TunnelCarry s;
    QStringList r;
    const TunnelRunResult out = runTunnelCalculation(s, g, kHead, &r);
    ASSERT_EQ(out.kind, TunnelRunResult::Kind::Done) << out.message.toStdString();
    const TunnelInput in = checkedInput(g);
    const double q = out.after.TunnelDischarge;
    const float h0 = tunnelNormalDepth(in, tunnelBodySegment(in), q);
    const float hk = tunnelCriticalDepth(in, tunnelBodySegment(in), q);
    EXPECT_LT(out.after.LengthLk, 0);
    EXPECT_GE(out.after.InletDepthHc, hk - 0.001f);
    EXPECT_LE(out.after.InletDepthHc, h0);
    // The discharge satisfies the weir formula with what the solve left.
    const TunnelState& a = out.after;
    EXPECT_NEAR(a.TunnelDischarge,
                0.42 * a.SigmaS * a.InletWidthB * std::sqrt(19.62) * std::pow(6.0, 1.5), 0.01);
}

TEST(TunnelRunStops, RefusalUnstableAndBadSlope)
{
    TunnelCarry s;
    QStringList r;
    // Judged semi-pressurized: the free-surface type refuses.
    TunnelGrids g = tunnelT(CalcType::Free, Target::GivenLevel, {100, 100, 100}, "107.9", "103");
    TunnelRunResult out = runTunnelCalculation(s, g, kHead, &r);
    EXPECT_EQ(out.kind, TunnelRunResult::Kind::Refused);
    EXPECT_TRUE(out.message.startsWith("经计算该隧洞为半有压流，"));
    EXPECT_TRUE(r.isEmpty());

    // Steep, long, h0 above the tunnel: unstable flow, no report.
    g = tunnelT(CalcType::SemiPressure, Target::GivenQ, {1000, 1000, 1000}, "1000", "40");
    g.paramValues[6] = "0.02";
    g.paramValues[8] = "40.3";
    out = runTunnelCalculation(s, g, kHead, &r);
    EXPECT_EQ(out.kind, TunnelRunResult::Kind::NoSolution);
    EXPECT_EQ(out.title, "提示");
    EXPECT_EQ(out.message, " '陡坡半有压流长洞,出现不稳定流态！\r\n谢谢使用！");
    EXPECT_TRUE(r.isEmpty());
    // ... and the same tunnel as a discharge curve stops too.
    TunnelGrids c = tunnelT(CalcType::Curve, Target::GivenLevel, {1000, 1000, 1000}, "160", "40");
    c.paramValues[6] = "0.02";
    c.paramValues[8] = "40.3";
    out = runTunnelCalculation(s, c, kHead, &r);
    EXPECT_EQ(out.kind, TunnelRunResult::Kind::NoSolution);
    EXPECT_EQ(out.message, " '陡坡半有压流长洞,出现不稳定流态！\r\n谢谢使用！");

    // No slope: no normal depth, refused in types 1, 2 and 4.
    for (CalcType type : {CalcType::SemiPressure, CalcType::Free, CalcType::Curve}) {
        g = tunnelT(type, Target::GivenLevel, {100, 100, 100}, "110", "103");
        g.paramValues[6] = "0";
        out = runTunnelCalculation(s, g, kHead, &r);
        EXPECT_EQ(out.kind, TunnelRunResult::Kind::InputError) << static_cast<int>(type);
        EXPECT_TRUE(out.message.contains("洞身底坡i")) << out.message.toStdString();
    }

    // The chart beyond its slopes: a message naming the range.
    g = tunnelT(CalcType::SemiPressure, Target::GivenLevel, {100, 100, 100}, "108.7", "103");
    g.conditionValues[0] = "查图法";
    g.conditionValues[ConditionRadiusRow] = "0";
    g.paramValues[6] = "0.007";
    out = runTunnelCalculation(s, g, kHead, &r);
    EXPECT_EQ(out.kind, TunnelRunResult::Kind::NoSolution);
    EXPECT_TRUE(out.message.contains("0.0063")) << out.message.toStdString();
    // ... and in the discharge curve, naming the level where it stopped.
    c = tunnelT(CalcType::Curve, Target::GivenLevel, {100, 100, 100}, "150", "103");
    c.conditionValues = g.conditionValues;
    c.paramValues[6] = "0.007";
    out = runTunnelCalculation(s, c, kHead, &r);
    EXPECT_EQ(out.kind, TunnelRunResult::Kind::NoSolution);
    EXPECT_TRUE(out.message.startsWith("上游水位1")) << out.message.toStdString();
    EXPECT_TRUE(out.message.contains("0.0063")) << out.message.toStdString();

    // A long/short method the list does not hold is refused by name.
    g.conditionValues[0] = "估算法";
    out = runTunnelCalculation(s, g, kHead, &r);
    EXPECT_EQ(out.kind, TunnelRunResult::Kind::InputError);
    EXPECT_TRUE(out.message.contains("半有压流长短洞计算条件")) << out.message.toStdString();
}

TEST(TunnelCurveRun, LevelsRowsAndReport)
{
    TunnelGrids g = tunnelT(CalcType::Curve, Target::GivenLevel, {100, 100, 100}, "150", "105");
    TunnelCarry s;
    QStringList r;
    const TunnelRunResult out = runTunnelCalculation(s, g, kHead, &r);
    ASSERT_EQ(out.kind, TunnelRunResult::Kind::Done) << out.message.toStdString();
    ASSERT_EQ(out.curveRows.size(), 51);
    EXPECT_EQ(out.curveSteps, 50);
    EXPECT_EQ(out.curveRows[0], (QStringList{"100", "0.000", " 无压流"}));
    EXPECT_EQ(out.curveRows[50][0], "150");
    EXPECT_EQ(out.curveRows[50][2], " 有压流");
    const PressureCoefficients p = pressureCoefficients(checkedInput(g));
    EXPECT_NEAR(out.curveRows[50][1].toDouble(), p.mu * 36 * std::sqrt(19.62 * (0.3 + 50 - 6)),
                0.01);
    EXPECT_NEAR(out.curveRows[50][1].toDouble(), 879.02, 0.01);
    // Discharges rise with the level, each row solved by its own regime.
    QStringList regimes;
    for (int k = 1; k <= 50; ++k) {
        EXPECT_GT(out.curveRows[k][1].toDouble(), out.curveRows[k - 1][1].toDouble()) << k;
        if (!regimes.contains(out.curveRows[k][2]))
            regimes << out.curveRows[k][2];
    }
    EXPECT_EQ(regimes, (QStringList{" 无压流", "半有压流", " 有压流"}));

    EXPECT_EQ(r.value(r.indexOf("", r.indexOf("一、已知参数")) - 1), "洞口水流收缩系数η=0.715");
    EXPECT_TRUE(r.contains("隧洞进口流量系数 m=0.32"));
    EXPECT_TRUE(r.contains("计算目标：已知上游水位求泄流量"));
    const int t = r.indexOf("------------【泄流曲线】------------");
    ASSERT_GT(t, 0);
    EXPECT_EQ(r[t + 1], "上游水位(m)  泄流量Q(m3/s)  水流流态");
    EXPECT_EQ(r[t + 2], QString(36, '-'));
    EXPECT_EQ(r[t + 3], QStringLiteral("100") + QString(11, ' ') + "0.000" + QString(9, ' ') + " 无压流");
    EXPECT_EQ(r[t + 54], QString(36, '-'));
    EXPECT_EQ(r.mid(t + 55), (QStringList{"", "三、图形结果"}));

    // N = 0: the starting row only; N < 0: no rows at all.
    g.paramValues[0] = "100.9";
    const TunnelRunResult zero = runTunnelCalculation(s, g, kHead, &r);
    ASSERT_EQ(zero.kind, TunnelRunResult::Kind::Done);
    EXPECT_EQ(zero.curveRows.size(), 1);
    g.paramValues[0] = "98";
    r.clear();
    const TunnelRunResult below = runTunnelCalculation(s, g, kHead, &r);
    ASSERT_EQ(below.kind, TunnelRunResult::Kind::Done);
    EXPECT_EQ(below.curveSteps, -2);
    EXPECT_TRUE(below.curveRows.isEmpty());
    EXPECT_EQ(below.curveRow0, (QStringList{"100", "0.000", " 无压流"}));
    const int t2 = r.indexOf("------------【泄流曲线】------------");
    EXPECT_EQ(r[t2 + 3], QString(36, '-'));   // the closing rule right after the header's

    // Without a level, a fresh window's report still gives this tunnel's
    // k2m (it once printed whatever an earlier run had left, 0 at first).
    const QString k2m = lineStarting(r, "半有压流至有压流界限值k2m=");
    ASSERT_FALSE(k2m.isEmpty());
    EXPECT_EQ(k2m, QStringLiteral("半有压流至有压流界限值k2m=")
                       + numfmt::f3(pressureCoefficients(checkedInput(g)).k2m));
    TunnelCarry fresh;
    QStringList fr;
    ASSERT_EQ(runTunnelCalculation(fresh, g, kHead, &fr).kind, TunnelRunResult::Kind::Done);
    EXPECT_EQ(lineStarting(fr, "半有压流至有压流界限值k2m="), k2m);
}

// A downstream curve of a large river (discharges beyond 10,000 m3/s) under
// a curve whose last level is pressurized: the run reports the curve. The
// check of the loss sums once read the curve's discharges instead and
// refused the tunnel.
TEST(TunnelCurveRun, LargeDownstreamCurveIsNotTakenForTheLossSums)
{
    // The example curve (up to 500 m3/s at 118 m) and a point far beyond.
    TunnelGrids g = tunnelT(CalcType::Curve, Target::GivenLevel, {100, 100, 100}, "150", "11");
    g.downstream = Downstream::Curve;
    int k = 1;
    for (const auto& p : exampleCurve())
        g.curveRows << QStringList{QString::number(k++), p.first, p.second};
    g.curveRows << QStringList{"11", "130", "20000"};
    TunnelCarry carry;
    QStringList r;
    const TunnelRunResult out = runTunnelCalculation(carry, g, kHead, &r);
    ASSERT_EQ(out.kind, TunnelRunResult::Kind::Done) << out.message.toStdString();
    ASSERT_EQ(out.curveRows.size(), 51);
    EXPECT_EQ(out.curveRows[50][2], " 有压流");
    // Beyond 500 m3/s: the depth from the pair (500, 118) - (20000, 130),
    // and the pressurized formula balances with it.
    const double q = out.curveRows[50][1].toDouble();
    ASSERT_GT(q, 500);
    const double hd = 118 + (q - 500) * 12 / 19500 - 100;
    const PressureCoefficients pc = pressureCoefficients(checkedInput(g));
    EXPECT_NEAR(q, pc.mu * pc.outletArea * std::sqrt(19.62 * (0.3 + 50 - hd)), 0.01);
}

// What an earlier run left never decides a result: the free-surface first
// guess without net head, the first curve level's judgement, the orifice
// with no head above the jet.
TEST(TunnelRunStops, ResultsDoNotDependOnEarlierRuns)
{
    // Downstream level above the upstream one: the full-flow guess has no
    // net head; the weir with sigma_s 0.1 still discharges a little.
    const TunnelGrids g = tunnelT(CalcType::Free, Target::GivenLevel, {0, 50, 0}, "105.8", "105.9");
    const TunnelGrids other = tunnelT(CalcType::SemiPressure, Target::GivenQ, {10, 10, 10}, "186.207", "103");
    const TunnelGrids curve = tunnelT(CalcType::Curve, Target::GivenLevel, {100, 100, 100}, "130", "103");
    QStringList r;
    TunnelCarry fresh;
    const TunnelRunResult a = runTunnelCalculation(fresh, g, kHead, &r);
    ASSERT_EQ(a.kind, TunnelRunResult::Kind::Done) << a.message.toStdString();
    EXPECT_FLOAT_EQ(a.after.SigmaS, 0.1f);
    EXPECT_GT(a.after.TunnelDischarge, 0);
    const TunnelRunResult c1 = runTunnelCalculation(fresh, curve, kHead, &r);

    TunnelCarry used;
    ASSERT_EQ(runTunnelCalculation(used, other, kHead, &r).kind, TunnelRunResult::Kind::Done);
    const TunnelRunResult b = runTunnelCalculation(used, g, kHead, &r);
    ASSERT_EQ(b.kind, TunnelRunResult::Kind::Done);
    EXPECT_EQ(b.after.TunnelDischarge, a.after.TunnelDischarge);
    ASSERT_EQ(runTunnelCalculation(used, other, kHead, &r).kind, TunnelRunResult::Kind::Done);
    const TunnelRunResult c2 = runTunnelCalculation(used, curve, kHead, &r);
    ASSERT_EQ(c1.kind, TunnelRunResult::Kind::Done);
    EXPECT_EQ(c2.curveRows, c1.curveRows);

    TunnelInput in;
    in.a = 6;
    TunnelState s;
    s.EntranceEta = 0.715f;
    s.FlowCoefMu = 0.576f;
    s.OutletArea = 36;
    for (float H : {0.0f, 4.0f, 4.29f}) {
        s.UpstreamHead = H;
        EXPECT_EQ(CalcSemiPressureQ(in, s), 0) << H;
    }
    s.UpstreamHead = 8.4f;
    s.TunnelDischarge = CalcSemiPressureQ(in, s);
    EXPECT_NEAR(s.TunnelDischarge, 186.207, 0.001);
    EXPECT_NEAR(CalcSemiPressureHead(in, s), 8.4, 0.0001);
}

TEST(TunnelCurveChart, Scales)
{
    struct Case {
        double q;
        int qs;
    } q[] = {{350, 400}, {400, 400}, {401, 500}, {5, 20}, {0, 20}, {879, 1000},
             {15000, 15000}, {16000, 20000}, {30000, 50000}};
    for (const Case& c : q)
        EXPECT_EQ(dischargeFullScale(c.q), c.qs) << c.q;
    struct HCase {
        int n, hs;
    } h[] = {{50, 50}, {5, 10}, {-3, 10}, {51, 80}, {500, 500}, {501, 1000}, {2500, 5000}};
    for (const HCase& c : h)
        EXPECT_EQ(headFullScale(c.n), c.hs) << c.n;

    // The curve is drawn in red and the title in blue.
    QList<QStringList> rows{{"100", "0.000", " 无压流"}, {"101", "200.000", " 无压流"}};
    const QImage img = DrawDischargeCurve(rows, 1, 100.3f);
    ASSERT_FALSE(img.isNull());
    bool red = false, blue = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            red = red || (c.red() > 200 && c.green() < 80 && c.blue() < 80);
            blue = blue || (c.blue() > 200 && c.red() < 80 && c.green() < 80);
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}

}  // namespace
