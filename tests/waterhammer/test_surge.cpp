// The surge-chamber oscillation: periods and time steps of the four types,
// the load cases and their turbine-flow laws, the stage routines at their
// thresholds, an independent integration of the simple chamber, the report
// lines, the flow-row count, the input checks and the project file.
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "waterhammer/core/surge.h"
#include "waterhammer/core/surgeparams.h"
#include "waterhammer/core/surgereport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QMap>
#include <cmath>

using namespace surge;

namespace {

// Type 4 leaves its chamber levels, coefficients, To and Zd empty; these
// make a sound double chamber for the reservoir between 797 and 816.
const QMap<QString, QString> kDoubleFilled{
    {"Z1", "820"}, {"Z2", "790"}, {"Z3", "780"}, {"M1", "0.5"}, {"M2", "0.6"}, {"M3", "0.7"},
    {"M4", "0.8"}, {"M5", "0.9"}, {"M6", "1.0"}, {"To", "5"}, {"Zd", "700"}};

QStringList defaultCells(int type, const QMap<QString, QString>& set = {}, const QStringList& flows = {})
{
    QStringList cells;
    for (const QString& k : rowKeys(type))
        cells << set.value(k, params(type).at(k).defaultText);
    if (!flows.isEmpty())
        cells.last() = QString::number(flows.size());
    return cells + flows;
}

Input input(int type, const QMap<QString, QString>& set = {}, const QStringList& flows = {})
{
    InputChecker in;
    Input x;
    readInput(type, defaultCells(type, type == 4 && set.isEmpty() ? kDoubleFilled : set, flows), in, x);
    EXPECT_TRUE(in.ok()) << in.message().toStdString();
    return x;
}

QStringList reportLines(const Input& x, const Result& r)
{
    ReportWriter rep;
    const int type = int(x.type);
    const QStringList cells = defaultCells(type, type == 4 ? kDoubleFilled : QMap<QString, QString>{});
    QStringList labels;
    for (const QString& k : rowKeys(type))
        labels << params(type).at(k).label;
    writeReport(rep, QStringLiteral("工程1"), caption(type), QDateTime(QDate(2026, 5, 4), QTime(9, 5, 3)), labels,
                cells, x, r);
    return rep.lines();
}

// The lines of the case block that starts with "计算工况：<name>".
QStringList block(const QStringList& lines, const QString& name)
{
    const int start = lines.indexOf(QStringLiteral("计算工况：") + name);
    if (start < 0)
        return {};
    QStringList b;
    for (int i = start; i < lines.size() && lines[i] != QStringLiteral("-*-").repeated(30); ++i)
        b << lines[i];
    return b;
}

} // namespace

TEST(SurgePeriod, DefaultsGiveTheirPeriodAndStep)
{
    const struct {
        int type;
        const char* T;
        const char* dt;
    } cases[] = {{1, "136.73", "1.3673"}, {2, "86.58", "0.8658"}, {3, "395.40", "3.9540"}, {4, "79.59", "0.7959"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const Input x = input(c.type);
        const float T = period(x);
        EXPECT_EQ(fn2(T), QString::fromUtf8(c.T));
        EXPECT_EQ(fn4(timeStep(T, x.common.M)), QString::fromUtf8(c.dt));
    }
}

TEST(SurgeCases, SimpleChamberRejectionAndAcceptance)
{
    const Input x = input(3);
    const Result r = computeSurge(x);
    ASSERT_EQ(r.cases.size(), 2u);
    const CaseResult& rej = r.cases[0];
    const CaseResult& acc = r.cases[1];
    EXPECT_EQ(rej.which, LoadCase::Rejection);
    EXPECT_EQ(acc.which, LoadCase::Acceptance);
    EXPECT_NEAR(rej.zc[0], -12.753 * std::pow(12 / 6.7, 2) / 19.62, 1e-12);
    EXPECT_NEAR(rej.zc[0], -2.085, 0.0005);
    EXPECT_EQ(rej.Q[0], 12.0);

    // Rejection: the turbine flow is 0 from the first step whose time
    // reaches To; acceptance starts at rest and never exceeds Qo.
    for (int i = 0; i <= x.common.M; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rej.q[size_t(i)] == 0.0, i * r.dt >= x.common.To);
        EXPECT_LE(acc.q[size_t(i)], x.common.Qo);
        EXPECT_GE(acc.q[size_t(i)], 0.0);
    }
    EXPECT_EQ(acc.q[0], 0.0);
    EXPECT_EQ(acc.zc[0], 0.0);
    EXPECT_EQ(acc.q[size_t(x.common.M)], x.common.Qo);
    EXPECT_TRUE(r.plausible);
}

// The same two equations integrated here with RK4 at a tenth of the step:
// the highest level agrees within 0.02 m and stays below the frictionless
// bound (Q0/F)·√(L·F/(g·Fc)).
TEST(SurgeCases, SimpleChamberRejectionAgreesWithAFinerIntegration)
{
    const Input x = input(3);
    const Result r = computeSurge(x);
    const Common& c = x.common;
    const double Fc = x.simple.Fc, g = 9.81;
    const double z0 = -c.K0 * std::pow(c.Qo / c.F, 2) / (2 * g);
    auto turbine = [&](double t, double z) {
        return std::max(0.0, 1 - t / c.To) * c.Qo * std::sqrt((c.Zo + z - c.Zd) / (c.Zo + z0 - c.Zd));
    };
    auto deriv = [&](double t, double Q, double z, double& dQ, double& dz) {
        dQ = -(g * c.F * z / c.L + c.K0 * Q * std::fabs(Q) / (2 * c.F * c.L));
        dz = (Q - turbine(t, z)) / Fc;
    };
    const double h = r.dt / 10;
    double Q = c.Qo, z = z0, zmax = z0;
    for (int n = 0; n < 10 * c.M; ++n) {
        const double t = n * h;
        double a1, b1, a2, b2, a3, b3, a4, b4;
        deriv(t, Q, z, a1, b1);
        deriv(t + h / 2, Q + h * a1 / 2, z + h * b1 / 2, a2, b2);
        deriv(t + h / 2, Q + h * a2 / 2, z + h * b2 / 2, a3, b3);
        deriv(t + h, Q + h * a3, z + h * b3, a4, b4);
        Q += h * (a1 + 2 * a2 + 2 * a3 + a4) / 6;
        z += h * (b1 + 2 * b2 + 2 * b3 + b4) / 6;
        zmax = std::max(zmax, z);
    }
    const double bound = (c.Qo / c.F) * std::sqrt(c.L * c.F / (g * Fc));
    EXPECT_NEAR(bound, 5.69, 0.005);
    EXPECT_NEAR(r.cases[0].zcMax.value, zmax, 0.02);
    EXPECT_LT(r.cases[0].zcMax.value, bound);
    EXPECT_GT(r.cases[0].zcMax.value, 0.0f);
}

// One step over one and a half periods with a huge loss coefficient: the
// explicit scheme runs away, and the result says so instead of reporting it.
TEST(SurgeCases, RunawayResultIsNotPlausible)
{
    // The distributor far below, so that both cases start with a head.
    EXPECT_FALSE(computeSurge(input(3, {{"M", "1"}, {"K0", "10000"}, {"Zd", "0"}})).plausible);
    EXPECT_TRUE(computeSurge(input(3, {{"M", "1"}, {"Zd", "0"}})).plausible);
}

// The turbine law scales the full-gate flow by the root of the head over the
// head at the start. A case whose reservoir level (less the tunnel's head
// loss, in a rejection) does not stand above the distributor has no head to
// start from: it is not computed, its block says why, naming the levels,
// and the other case runs as before.
TEST(SurgeTurbineLaw, CaseWithoutAStartingHeadIsNotComputed)
{
    auto with = [](int type, QMap<QString, QString> set) {
        if (type == 4)
            for (auto it = kDoubleFilled.begin(); it != kDoubleFilled.end(); ++it)
                if (!set.contains(it.key()))
                    set.insert(it.key(), it.value());
        return set;
    };
    const struct {
        int type;
        QMap<QString, QString> set;
        LoadCase skipped;
        const char* says;
    } cases[] = {
        {2, {}, LoadCase::Acceptance, "水库最低水位Z（230.00m）不高于水轮机导水叶安装高程Zd（232.00m）"},
        {1, {{"Z", "-1"}}, LoadCase::Acceptance, "水库最低水位Z（-1.00m）不高于水轮机导水叶安装高程Zd（1200.00m）"},
        {3, {{"Z", "0"}}, LoadCase::Acceptance, "水库最低水位Z（0.00m）不高于水轮机导水叶安装高程Zd（1700.00m）"},
        {4, {{"Z", "1e-30"}}, LoadCase::Acceptance, "水库最低水位Z（0.00m）不高于水轮机导水叶安装高程Zd（700.00m）"},
        // Zo stands 1 m above Zd, but the tunnel loses 2.09 m at full load.
        {3, {{"Zo", "1800"}, {"Z", "1800"}, {"Zd", "1799"}}, LoadCase::Rejection,
         "水库最高水位Zo（1800.00m）减去引水隧洞水头损失（2.09m）后为1797.91m，不高于水轮机导水叶安装高程Zd（1799.00m）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const Input x = input(c.type, with(c.type, c.set));
        const Result r = computeSurge(x);
        ASSERT_EQ(r.cases.size(), 2u);
        EXPECT_TRUE(r.plausible);
        for (const CaseResult& k : r.cases) {
            EXPECT_EQ(k.computed, k.which != c.skipped);
            if (k.computed) {
                EXPECT_GT(k.startHead, 0.0);
            }
        }
        const bool rejectionSkipped = c.skipped == LoadCase::Rejection;
        ReportWriter rep;
        QStringList labels;
        for (const QString& k : rowKeys(c.type))
            labels << params(c.type).at(k).label;
        writeReport(rep, QStringLiteral("工程1"), caption(c.type), QDateTime(QDate(2026, 5, 4), QTime(9, 5, 3)),
                    labels, defaultCells(c.type, with(c.type, c.set)), x, r);
        const QStringList skipped =
            block(rep.lines(), rejectionSkipped ? QStringLiteral("突然丢弃满负荷工况") : QStringLiteral("突然开启满负荷工况"));
        ASSERT_EQ(skipped.size(), 2) << skipped.join('\n').toStdString();
        EXPECT_TRUE(skipped[1].startsWith(QString::fromUtf8(c.says))) << skipped[1].toStdString();
        EXPECT_TRUE(skipped[1].endsWith(QStringLiteral("水轮机起始水头不为正，本工况不计算，请检查")
                                        + (rejectionSkipped ? QStringLiteral("Zo") : QStringLiteral("Z"))
                                        + QStringLiteral("和Zd！")));
        const QStringList other =
            block(rep.lines(), rejectionSkipped ? QStringLiteral("突然开启满负荷工况") : QStringLiteral("突然丢弃满负荷工况"));
        EXPECT_GT(other.size(), 30);
        EXPECT_TRUE(other.last().startsWith(QStringLiteral("150 ")));
        EXPECT_EQ(notComputedNotice(x, r),
                  (rejectionSkipped ? QStringLiteral("突然丢弃满负荷工况：") : QStringLiteral("突然开启满负荷工况："))
                      + skipped[1]);
    }
}

// A head that is positive at the start and turns non-positive during the
// run gives no root: the full-gate flow keeps the value of the step before,
// the case runs to its end and its block says from which time.
TEST(SurgeTurbineLaw, FlowKeepsItsValueWhileTheHeadIsNotPositive)
{
    // The distributor 0.86 m below the lowest reservoir level: the chamber
    // falls below it while the guide vanes still open.
    const Input x = input(3, {{"Zd", "1748"}, {"To", "60"}});
    const Result r = computeSurge(x);
    ASSERT_EQ(r.cases.size(), 2u);
    EXPECT_EQ(r.cases[0].headHeldStep, -1);
    const CaseResult& acc = r.cases[1];
    const Common& c = x.common;
    ASSERT_TRUE(acc.computed);
    EXPECT_NEAR(acc.startHead, 0.86, 1e-9);
    const int h = acc.headHeldStep;
    ASSERT_EQ(h, 12);
    auto head = [&](int i) { return c.Z + acc.zc[size_t(i)] - c.Zd; };
    EXPECT_GT(head(h - 1), 0.0);
    EXPECT_LE(head(h), 0.0);
    // While the head stays non-positive the turbine flow follows the
    // opening law with the full-gate flow of step h-1; the case runs on.
    const double held = c.Qo * std::sqrt(head(h - 1) / acc.startHead);
    int i = h;
    for (; i <= c.M && head(i) <= 0; ++i)
        EXPECT_DOUBLE_EQ(acc.q[size_t(i)], std::min(c.Qo, i * r.dt * held / c.To)) << i;
    EXPECT_GT(i, h + 1);
    EXPECT_LT(acc.q[size_t(h + 1)], c.Qo);
    EXPECT_NE(acc.zc[size_t(c.M)], 0.0);
    EXPECT_TRUE(r.plausible);

    const QStringList b = block(reportLines(x, r), QStringLiteral("突然开启满负荷工况"));
    ASSERT_GT(b.size(), 1);
    EXPECT_EQ(b[1], QStringLiteral("注：自t=47.45s（第12时段）起，水轮机水头（Z+调压室水位-Zd）不为正，"
                                   "水轮机导水叶全开流量保持前一时段的值。"));
    EXPECT_TRUE(b.last().startsWith(QStringLiteral("150 ")));
}

TEST(SurgeCases, GivenSeriesComesFirstAndItsLastDatumHolds)
{
    QStringList flows;
    for (int j = 0; j < 12; ++j)
        flows << QString::number(12 - j);
    const Input x = input(3, {}, flows);
    const Result r = computeSurge(x);
    ASSERT_EQ(r.cases.size(), 3u);
    EXPECT_EQ(r.cases[0].which, LoadCase::GivenSeries);
    EXPECT_EQ(r.cases[1].which, LoadCase::Rejection);
    EXPECT_EQ(r.cases[2].which, LoadCase::Acceptance);
    const CaseResult& g = r.cases[0];
    EXPECT_EQ(g.Q[0], 12.0);
    for (int i = 0; i <= x.common.M; ++i)
        EXPECT_EQ(g.q[size_t(i)], i < 12 ? 12.0 - i : 1.0) << i;

    // Data beyond the step tables (steps 0 … 19 for M = 15) are ignored.
    QStringList many;
    for (int j = 0; j < 25; ++j)
        many << QString::number(j < 20 ? 5 : 99);
    const Result s = computeSurge(input(3, {{"M", "15"}}, many));
    for (int i = 0; i <= 15; ++i)
        EXPECT_EQ(s.cases[0].q[size_t(i)], 5.0);
}

// The reservoir level of a given series: the highest for a falling series,
// the lowest otherwise, a series that neither falls nor rises by step 5
// included; the "Zmin=" line adds the level the case used.
TEST(SurgeCases, GivenSeriesTakesItsReservoirLevelByItsTrend)
{
    const struct {
        int type;
        QStringList flows;
        bool highest;
    } cases[] = {
        {1, {"225.4", "200", "150", "100", "50", "0"}, true},
        {1, {"100", "100", "100", "100", "100", "100"}, false},
        {4, {"273", "273", "273", "273", "273", "273"}, false},
        {4, {"0", "50", "100", "150", "200", "273"}, false},
        {4, {"273", "200", "100", "50", "0", "0"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flows.join(',').toStdString());
        const Input x = input(c.type, c.type == 4 ? kDoubleFilled : QMap<QString, QString>{}, c.flows);
        const Result r = computeSurge(x);
        const CaseResult& g = r.cases[0];
        const double level = c.highest ? x.common.Zo : x.common.Z;
        EXPECT_EQ(g.reservoirLevel, level);
        const QStringList b = block(reportLines(x, r), QStringLiteral("给定的任意使用工况"));
        EXPECT_TRUE(b.contains(QStringLiteral("调压井最低水位Zmin=") + fn2(level + double(g.zcMin.value))))
            << b.join('\n').toStdString();
        // The same series gives the same result whatever was computed before.
        const Result again = computeSurge(x);
        EXPECT_EQ(again.cases[0].zc, g.zc);
    }
}

TEST(SurgeStages, DifferentialChamberAboveTheRiserTop)
{
    // Both stage levels above the riser top: the overflow comes from the
    // outer chamber's level, into the riser.
    const Input x = input(1);
    const DifferentialChamber& d = x.differential;
    CaseLevels lv;
    lv.hs = 1;
    StageIn s;
    s.zc = 2;
    s.zp = 3;
    const StageOut o = stepDifferential(x, lv, 1.0, s);
    EXPECT_EQ(o.Qov, float(-d.M4 * d.D * 13.915518 * std::pow(2.0, 1.5)));
    EXPECT_LT(o.Qov, 0.0f);
    EXPECT_DOUBLE_EQ(o.Qp, -d.M2 * d.Fo * 4.429447);
    // Only the riser above it: overflow into the outer chamber.
    s.zp = 0.5;
    EXPECT_GT(stepDifferential(x, lv, 1.0, s).Qov, 0.0f);

    // In a rejection with the riser top 1 m above the reservoir both levels
    // rise above it: at such a step's start the riser takes the outer level
    // and the step records no orifice flow and no overflow.
    const Input low = input(1, {{"Zs", "1421"}});
    const Result r = computeSurge(low);
    const CaseResult& rej = r.cases[0];
    const float hs = float(1421.0 - 1420.0);
    int above = 0;
    for (int i = 0; i < low.common.M; ++i) {
        if (rej.zc[size_t(i)] > hs && rej.zp[size_t(i)] > hs) {
            ++above;
            EXPECT_EQ(rej.zc[size_t(i)], rej.zp[size_t(i)]) << i;
            EXPECT_EQ(rej.Qp[size_t(i)], 0.0) << i;
            EXPECT_EQ(rej.Qov[size_t(i)], 0.0f) << i;
        }
    }
    EXPECT_GT(above, 0);
    EXPECT_TRUE(r.plausible);
}

TEST(SurgeStages, DoubleChamberAreaAtItsThresholds)
{
    const Input x = input(4);
    CaseLevels lv;
    lv.h1 = 2;
    lv.h2 = 1;
    lv.h3 = -1;
    const struct {
        double zc;
        double area;
    } cases[] = {{2.5, x.twin.F1}, {2, x.twin.F2}, {1.5, x.twin.F2}, {1, x.twin.F3},
                 {0, x.twin.F3}, {-1, x.twin.F2}, {-3, x.twin.F2}};
    for (const auto& c : cases) {
        StageIn s;
        s.zc = c.zc;
        s.Qs = 10;
        EXPECT_EQ(stepSingleLevel(x, lv, 1.0, s).area, c.area) << c.zc;
    }
}

TEST(SurgeReport, SimpleChamberLines)
{
    const Input x = input(3);
    const Result r = computeSurge(x);
    const QStringList lines = reportLines(x, r);
    EXPECT_EQ(lines[0], QStringLiteral("本工程采用《TarnwickQuorbel 2010》进行计算"));
    EXPECT_TRUE(lines.contains(QStringLiteral("计算类型：圆筒式调压室")));
    EXPECT_TRUE(lines.contains(QStringLiteral("引水隧洞断面面积F（m2）:  6.7")));
    EXPECT_TRUE(lines.contains(QStringLiteral("电站引水流量数据个数:  0")));

    const QStringList rej = block(lines, QStringLiteral("突然丢弃满负荷工况"));
    ASSERT_FALSE(rej.isEmpty());
    const int t = rej.indexOf(QStringLiteral("    T=395.40"));
    ASSERT_GT(t, 0);
    EXPECT_TRUE(rej[t - 1].startsWith(QStringLiteral("调压井最高水位Zman=")));
    EXPECT_EQ(rej[t + 1], QStringLiteral("   dt=3.9540"));
    EXPECT_EQ(rej[t + 3], QStringLiteral("时段(s)    水位   隧洞流量  隧洞流速"));
    EXPECT_EQ(rej[t + 4], QString(36, '-'));
    EXPECT_EQ(rej[t + 5], QStringLiteral("0     -2.09     12.00     1.79"));
    EXPECT_EQ(rej.size(), t + 5 + 31);  // steps 0, 5, …, 150
    EXPECT_TRUE(rej[1].startsWith(QStringLiteral("引水隧洞最大流量QE(0)= 12.00")));

    const QStringList acc = block(lines, QStringLiteral("突然开启满负荷工况"));
    const int ta = acc.indexOf(QStringLiteral("    T=395.40"));
    ASSERT_GT(ta, 0);
    EXPECT_TRUE(acc[ta - 1].startsWith(QStringLiteral("调压井最低水位Zmin=")));
    EXPECT_EQ(acc[ta + 5], QStringLiteral("0     0.00     0.00     0.00"));  // zc(0) is -0
    EXPECT_EQ(lines.count(QStringLiteral("-*-").repeated(30)), 4);
}

TEST(SurgeReport, DifferentialChamberTableEndsWithStepM)
{
    const Input x = input(1);
    const QStringList lines = reportLines(x, computeSurge(x));
    const QStringList rej = block(lines, QStringLiteral("突然丢弃满负荷工况"));
    ASSERT_FALSE(rej.isEmpty());
    EXPECT_TRUE(rej.contains(QStringLiteral("时段(s)     升管水位    外室水位   隧洞流量   阻抗孔流量     溢流量")));
    EXPECT_TRUE(rej.contains(QString(67, '-')));
    EXPECT_TRUE(rej[3].startsWith(QStringLiteral("升管最高水位Zc(")));
    EXPECT_TRUE(rej[5].startsWith(QStringLiteral("外室最高水位Zp(")));
    EXPECT_TRUE(rej.last().startsWith(QStringLiteral("150      "))) << rej.last().toStdString();
    EXPECT_TRUE(rej.last().endsWith(QStringLiteral("      0.00      0.00"))) << rej.last().toStdString();
}

TEST(SurgeParams, FlowRowCount)
{
    const struct {
        const char* text;
        int rows;  // -1: the rows stay as they are
    } cases[] = {{"3", 3}, {"2.5", 2}, {"3.5", 4}, {"0", 0}, {"-1", -1}, {"", -1}, {"-", -1}, {"abc", -1},
                 {"1e9", -1}};
    for (const auto& c : cases) {
        const std::optional<int> n = flowRowsFor(1, QString::fromUtf8(c.text));
        EXPECT_EQ(n.value_or(-1), c.rows) << c.text;
    }
    EXPECT_EQ(flowRowLabel(12), QStringLiteral("电站引水流量Q(12)(m3/s)"));
    EXPECT_EQ(baseRows(1), 20);
    EXPECT_EQ(baseRows(2), 14);
    EXPECT_EQ(baseRows(3), 11);
    EXPECT_EQ(baseRows(4), 22);
}

TEST(SurgeParams, InputsAreCheckedByTheirRow)
{
    const struct {
        int type;
        QMap<QString, QString> set;
        QStringList flows;
        const char* named;
    } cases[] = {
        {3, {{"M", "0"}}, {}, "水位振荡计算时段个数M"},
        {3, {{"M", "1.5"}}, {}, "水位振荡计算时段个数M"},
        {3, {{"M", "40000"}}, {}, "水位振荡计算时段个数M"},
        {3, {{"F", "0"}}, {}, "引水隧洞断面面积F（m2）"},
        {3, {{"Fc", "-"}}, {}, "调压室断面面积Fc（m2）"},
        {1, {{"Dp", "0"}}, {}, "升管顶以上外室直径Dp（m）"},
        {1, {{"M3", "1.5"}}, {}, "水流溢入外室时的流量系数M3"},
        {2, {{"Fo", "0"}}, {}, "阻抗孔口断面面积Fo（m2）"},
        {2, {{"To", "0"}}, {}, "水轮机导水叶关闭时间To（s）"},
        {4, {}, {}, "调压室上室底高程Z1（m）"},
        {3, {{"N", "-1"}}, {}, "电站引水流量数据个数"},
        {1, {{"N", "32760"}}, {}, "电站引水流量数据个数"},
        {3, {{"N", "2"}}, {}, "电站引水流量Q(0)(m3/s)"},
        {3, {}, {"5", "x"}, "电站引水流量Q(1)(m3/s)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        InputChecker in;
        Input x;
        readInput(c.type, defaultCells(c.type, c.set, c.flows), in, x);
        ASSERT_FALSE(in.ok());
        EXPECT_TRUE(in.message().contains(QStringLiteral("“") + QString::fromUtf8(c.named) + QStringLiteral("”")))
            << in.message().toStdString();
    }
}

// Sizes no tunnel, chamber or orifice has are refused by their own row
// before the run (they used to stop it with a message about the levels);
// a reservoir held at one level is a sound case.
TEST(SurgeParams, TinySizesAreRefusedByTheirRow)
{
    const struct {
        int type;
        const char* key;
        const char* named;
    } cases[] = {
        {3, "F", "引水隧洞断面面积F（m2）"},   {3, "L", "引水隧洞长度L（m）"},
        {3, "Fc", "调压室断面面积Fc（m2）"},   {2, "Fc", "调压室断面面积Fc（m2）"},
        {2, "Fo", "阻抗孔口断面面积Fo（m2）"}, {1, "Fc", "升管断面面积Fc（m2）"},
        {1, "Fp", "外室断面面积Fp（m2）"},     {1, "Fo", "阻抗孔口断面面积Fo（m2）"},
        {1, "D", "升管溢流口平均直径D（m）"},  {1, "Dp", "升管顶以上外室直径Dp（m）"},
        {4, "F1", "调压室上室断面面积F1（m2）"}, {4, "F2", "调压室竖井断面面积F2（m2）"},
        {4, "F3", "调压室下室断面面积F3（m2）"}, {4, "L", "引水隧洞长度L（m）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        QMap<QString, QString> set = c.type == 4 ? kDoubleFilled : QMap<QString, QString>{};
        set.insert(QString::fromLatin1(c.key), QStringLiteral("1e-30"));
        InputChecker in;
        Input x;
        readInput(c.type, defaultCells(c.type, set), in, x);
        ASSERT_FALSE(in.ok());
        EXPECT_TRUE(in.message().startsWith(QStringLiteral("“") + QString::fromUtf8(c.named) + QStringLiteral("”")))
            << in.message().toStdString();
    }

    const struct {
        const char* zo;
        bool ok;
    } levels[] = {{"1748.86", true}, {"1748.85", false}};
    for (const auto& l : levels) {
        InputChecker in;
        Input x;
        readInput(3, defaultCells(3, {{"Zo", QString::fromLatin1(l.zo)}}), in, x);
        EXPECT_EQ(in.ok(), l.ok) << l.zo << " " << in.message().toStdString();
        if (!l.ok) {
            EXPECT_TRUE(in.message().contains(QStringLiteral("“水库最高水位Zo（m）”须不低于“水库最低水位Z（m）”")));
        }
    }
}

TEST(SurgeParams, ProjectFileRoundTrip)
{
    const QStringList cells = defaultCells(1, {}, {"100", "90.5"});
    QStringList labels;
    for (const QString& k : rowKeys(1))
        labels << params(1).at(k).label;
    labels << flowRowLabel(0) << flowRowLabel(1);
    ProjectFileWriter w;
    writeProject(w, 1, labels, cells);
    const QByteArray bytes = w.bytes();
    EXPECT_EQ(bytes.count("\r\n"), 23);
    EXPECT_TRUE(bytes.startsWith("\"2\"\r\n\"150\"\r\n\"38.46\"\r\n"));
    EXPECT_TRUE(bytes.endsWith("\"2\"\r\n\"100\"\r\n\"90.5\"\r\n"));

    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(bytes));
    QStringList back;
    QString err;
    ASSERT_TRUE(readProject(r, 1, back, &err)) << err.toStdString();
    EXPECT_EQ(back, cells);

    // A file saved while the typed count had not yet sized the flow rows
    // ends after the parameter rows: its flow data come back empty.
    ProjectFileWriter early;
    writeProject(early, 1, labels.mid(0, 20), cells.mid(0, 20));
    ProjectFileReader e;
    ASSERT_TRUE(e.openBytes(early.bytes()));
    ASSERT_TRUE(readProject(e, 1, back, &err)) << err.toStdString();
    EXPECT_EQ(back, cells.mid(0, 20) + QStringList({"", ""}));

    // A count that is no number, or a file that ends inside the parameter
    // rows, is refused.
    for (const QByteArray& bad : {QByteArray("\"x\"\r\n\"150\"\r\n"), QByteArray("\"0\"\r\n\"150\"\r\n")}) {
        ProjectFileReader b;
        ASSERT_TRUE(b.openBytes(bad));
        QStringList none;
        EXPECT_FALSE(readProject(b, 1, none, &err));
        EXPECT_FALSE(err.isEmpty());
    }
}
