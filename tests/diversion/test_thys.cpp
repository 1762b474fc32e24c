/*
 * Exercises reservoir flood routing from typed texts to results. thys::readInput checks
 * thys::Texts and fills a ThysInput, routeFlood routes it, and thys::writeReport prints the texts
 * with the result. thys::writeProject and thys::readProject carry the same texts to and from a
 * project file. The fixtures are a three-point worked example and a ten-point reservoir. Tests
 * check fixed worked numbers, an independent continuity balance, stops for levels off the table,
 * refusals that name the bad value, and the column-by-column project layout. Every test that
 * routes calls resetCal first.
 */
#include "diversion/core/thysparams.h"
#include "diversion/core/thysreport.h"
#include "platform/core/mdlcal.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The worked example: 1 h periods, three curve points, inflows 0, 250,
// 100, 0 from Z0 = 100.
thys::Texts workedTexts()
{
    // Curve rows hold point number, level Z (m), outflow Q (m3/s) and storage V (万m3). Hydrograph
    // rows hold time (h) and inflow.
    thys::Texts t;
    t.boxes[thys::BoxZ0] = "100";
    t.boxes[thys::BoxPeriod] = "1";
    t.boxes[thys::BoxNT] = "3";
    t.boxes[thys::BoxNP] = "3";
    t.curve = {{"1", "100", "0", "0"}, {"2", "101", "100", "72"}, {"3", "102", "300", "180"}};
    t.hydro = {{"0", "0"}, {"1", "250"}, {"2", "100"}, {"3", "0"}};
    return t;
}

// The worked example's curve with another start level and hydrograph (times
// every `step` hours).
thys::Texts workedWith(const char* z0, const QStringList& inflows, int step)
{
    // Keeps the worked curve and its point count; only the start level, the period and the
    // hydrograph change.
    thys::Texts t = workedTexts();
    t.boxes[thys::BoxZ0] = z0;
    t.boxes[thys::BoxPeriod] = QString::number(step);
    // NT counts periods, one fewer than the inflow values, so a single inflow means zero periods.
    t.boxes[thys::BoxNT] = QString::number(inflows.size() - 1);
    t.hydro.clear();
    // Times run 0, step, 2·step and so on, so each row sits on its own period boundary, which the
    // input check demands.
    for (int r = 0; r < inflows.size(); ++r)
        t.hydro << QStringList{QString::number(step * r), inflows[r]};
    return t;
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning void.
// On a refusal the caller still gets the partly filled input, and the error text is printed.
ThysInput inputOf(const thys::Texts& t)
{
    ThysInput in;
    QString err;
    EXPECT_TRUE(thys::readInput(t, in, err)) << err.toStdString();
    return in;
}

TEST(FloodRouting, WorkedExampleRowsAndClosingLines)
{
    resetCal();
    const thys::Texts t = workedTexts();
    const ThysResult r = routeFlood(inputOf(t));
    ASSERT_TRUE(r.ok());
    EXPECT_FLOAT_EQ(r.tables.dt, 3600);
    // Per curve point F1 = V·10000/dt + Q/2 and F2 = V·10000/dt − Q/2. Point 2 gives 200 + 50 =
    // 250 and 200 − 50 = 150; point 3 gives 500 + 150 = 650 and 500 − 150 = 350.
    EXPECT_EQ(r.tables.F1, (std::vector<float>{0, 250, 650}));
    EXPECT_EQ(r.tables.F2, (std::vector<float>{0, 150, 350}));
    ASSERT_EQ(r.rows.size(), 4u);
    // The rows follow F1(end) = F2(start) + mean inflow, with Z and Q read off the F1 column.
    // Period 1: 0 + 125 is halfway to 250, giving Z 100.5, Q 50, F2 75. Period 2: 75 + 175 = 250
    // lands on point 2. Period 3: 150 + 50 = 200 is 0.8 of the way, giving Z 100.8, Q 80.
    const float expect[4][2] = {{100, 0}, {100.5f, 50}, {101, 100}, {100.8f, 80}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(r.rows[i].Z, expect[i][0], 1e-4) << i;
        EXPECT_NEAR(r.rows[i].Q, expect[i][1], 1e-3) << i;
    }
    // Row 3 is found by exact equality on both look-ups.
    EXPECT_EQ(r.rows[2].Z, 101.0f);
    EXPECT_EQ(r.rows[2].Q, 100.0f);

    ReportWriter rep;
    thys::writeReport(rep, "工程1", QDateTime(QDate(2026, 12, 12), QTime(9, 5, 3)), t, r);
    // QStringList::value returns an empty string past the end, so a short report fails these
    // comparisons instead of crashing.
    const QStringList& L = rep.lines();
    EXPECT_EQ(L.value(2), "计算类型：水库调洪演算");
    EXPECT_EQ(L.value(3), "工程名称：工程1");
    EXPECT_EQ(L.value(7), "起调水位（m）：100");
    EXPECT_EQ(L.value(8), "时段间隔（小时）：1");
    EXPECT_EQ(L.value(9), "设计洪水过程线时段数：3");
    EXPECT_EQ(L.value(10), "");
    // Curve and hydrograph rows are echoed as typed; routed rows show Z and Q to three decimals.
    EXPECT_TRUE(L.contains("2     101            100          72"));
    EXPECT_TRUE(L.contains("1               250"));
    EXPECT_TRUE(L.contains("0               0        100.000      0.000"));
    EXPECT_TRUE(L.contains("1               250        100.500      50.000"));
    EXPECT_TRUE(L.contains("2               100        101.000      100.000"));
    EXPECT_TRUE(L.contains("3               0        100.800      80.000"));
    // The report closes with 53 asterisks, then the maximum outflow and the maximum level, both
    // taken from row 3 here.
    EXPECT_EQ(L.value(L.size() - 3), QString(53, '*'));
    EXPECT_EQ(L.value(L.size() - 2), "最大下泄流量：          100.000 m3/s");
    EXPECT_EQ(L.value(L.size() - 1), "水库最高水位：          101.000 m");
}

// A reservoir of ten points and a flood of nine 3-hour periods.
thys::Texts reservoirTexts()
{
    // Levels run from 343 to 352 in 1 m steps, with outflow and storage both rising. Inflow peaks
    // at 1150 m3/s on the fourth time.
    thys::Texts t;
    t.boxes[thys::BoxZ0] = "343";
    t.boxes[thys::BoxPeriod] = "3";
    t.boxes[thys::BoxNT] = "9";
    t.boxes[thys::BoxNP] = "10";
    const char* const Q[] = {"0", "35", "98", "180", "278", "390", "515", "652", "800", "960"};
    const char* const V[] = {"1200", "1450", "1720", "2010", "2320", "2650", "3000", "3370", "3760", "4170"};
    for (int k = 0; k < 10; ++k)
        t.curve << QStringList{QString::number(k + 1), QString::number(343 + k), Q[k], V[k]};
    const char* const I[] = {"20", "180", "620", "1150", "980", "700", "420", "250", "120", "60"};
    for (int r = 0; r < 10; ++r)
        t.hydro << QStringList{QString::number(3 * r), I[r]};
    return t;
}

// Linear interpolation in double precision, independent of the code under
// test.
double interp(const std::vector<float>& X, const std::vector<float>& Y, double x)
{
    // Returns NaN for a level above the last point, so a routed level off the table fails every
    // comparison built on it.
    for (size_t k = 1; k < X.size(); ++k)
        if (x <= X[k])
            return Y[k - 1] + (Y[k] - Y[k - 1]) * (x - X[k - 1]) / double(X[k] - X[k - 1]);
    return NAN;
}

TEST(FloodRouting, EveryPeriodKeepsContinuity)
{
    resetCal();
    const ThysInput in = inputOf(reservoirTexts());
    const ThysResult r = routeFlood(in);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.rows.size(), in.I.size());
    // The 3 h period in seconds, matching storage converted from 万m3 to m3 by the factor 10000.
    const double dt = 3 * 3600.0;
    double scale = 0;
    // The tolerance scales with the largest V/dt + Q on the curve, the size of the terms being
    // balanced, so float rounding alone cannot fail it.
    for (size_t k = 0; k < in.V.size(); ++k)
        scale = std::max(scale, in.V[k] * 10000.0 / dt + in.Q[k]);
    for (size_t p = 1; p < r.rows.size(); ++p) {
        SCOPED_TRACE(p);
        const double Z1 = r.rows[p - 1].Z, Z2 = r.rows[p].Z;
        const double V1 = interp(in.Z, in.V, Z1) * 10000, V2 = interp(in.Z, in.V, Z2) * 10000;
        const double Q1 = interp(in.Z, in.Q, Z1), Q2 = interp(in.Z, in.Q, Z2);
        const double meanI = (in.I[p - 1] + in.I[p]) / 2.0;
        // Continuity over each period: storage change per second equals mean inflow minus mean
        // outflow. V and Q are recomputed from the routed levels in double precision.
        EXPECT_NEAR((V2 - V1) / dt, meanI - (Q1 + Q2) / 2, 2e-6 * scale);
        // The stored outflow must also equal the curve's outflow at the stored level.
        EXPECT_NEAR(r.rows[p].Q, Q2, 2e-6 * scale);
    }
    const auto top = std::max_element(r.rows.begin(), r.rows.end(),
                                      [](const ThysRow& a, const ThysRow& b) { return a.Z < b.Z; });
    // Qmax is checked as the outflow of the highest-level row, not taken on its own.
    EXPECT_EQ(r.Zmax, top->Z);
    EXPECT_EQ(r.Qmax, top->Q);
    EXPECT_GT(r.Zmax, 343.0f);
}

TEST(FloodRouting, StartAndMaximumEdgeCases)
{
    // Case 1: F2 at 101 is 150, and adding mean inflow 100 gives F1 = 250 again, so the level
    // holds on point 2. Case 2: F2 at 100.5 is 75, and with no inflow F1 = 75 is a lower level, so
    // the maxima stay on the start row.
    struct Case {
        const char* what;
        const char* z0;
        QStringList inflows;
        float startQ, zmax, qmax;
    } cases[] = {
        {"start on point 2 takes Q(2) exactly", "101", {"100", "100"}, 100, 101, 100},
        {"a flood that never lifts the level keeps Z0 and the start outflow", "100.5", {"0", "0", "0"}, 50, 100.5f, 50},
        {"no periods: one row", "100.5", {"0"}, 50, 100.5f, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetCal();
        const thys::Texts t = workedWith(c.z0, c.inflows, 1);
        const ThysResult r = routeFlood(inputOf(t));
        ASSERT_TRUE(r.ok());
        // One row per inflow value, the start row included.
        ASSERT_EQ(r.rows.size(), size_t(c.inflows.size()));
        EXPECT_FLOAT_EQ(r.rows[0].Q, c.startQ);
        EXPECT_FLOAT_EQ(r.Zmax, c.zmax);
        EXPECT_FLOAT_EQ(r.Qmax, c.qmax);
    }
}

TEST(FloodRouting, AFloodAboveTheTableStopsNamingThePeriod)
{
    // Third case: the first period reaches F1 = 450, giving Z 101.5 and F2 250. The second needs
    // 250 + 900 = 1150, beyond the top F1 of 650, so routing stops at row 3 with two rows done.
    struct Case {
        const char* what;
        const char* z0;
        QStringList inflows;
        ThysStop stop;
        int row;
        int rowsDone;
    } cases[] = {
        // The input check refuses a start level outside the table; the
        // routing still stops on one rather than extending the table.
        {"start level above the table", "102.5", {"0", "0"}, ThysStop::StartAbove, 1, 0},
        {"start level below the table", "99.5", {"0", "0"}, ThysStop::LevelBelow, 1, 0},
        {"end-of-period F1 above the top", "100", {"0", "900", "900"}, ThysStop::IndicationAbove, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetCal();
        const thys::Texts t = workedWith("100", c.inflows, 1);
        ThysInput in = inputOf(t);
        // readInput would refuse 102.5 and 99.5, so the checked start level is overwritten
        // afterwards to reach routeFlood's own stops.
        in.Z0 = QString::fromLatin1(c.z0).toFloat();
        const ThysResult r = routeFlood(in);
        EXPECT_EQ(r.stop, c.stop);
        EXPECT_EQ(r.stopRow, c.row);
        EXPECT_EQ(int(r.rows.size()), c.rowsDone);
        ReportWriter rep;
        thys::writeReport(rep, "p", QDateTime::currentDateTime(), t, r);
        const QString last = rep.lines().last();
        // The stop line names the 1-based row and its time, which is row − 1 hours with a 1 h
        // period.
        EXPECT_TRUE(last.startsWith(QStringLiteral("计算中止于第%1行（时段t=%2h）").arg(c.row).arg(c.row - 1)))
            << last.toStdString();
        // A stopped run prints no maxima.
        EXPECT_FALSE(rep.lines().join('\n').contains("最大下泄流量"));
    }
}

TEST(FloodRoutingInput, RefusalsNameTheValue)
{
    // Each case edits the valid worked texts once. readInput must refuse, and its message must
    // quote the cell's label with its point or row number. "F1 flat" zeroes point 2's Q and V so
    // its F1 equals point 1's, and the message names the pair.
    struct Case {
        const char* what;
        void (*edit)(thys::Texts&);
        const char* mention;
    } cases[] = {
        {"empty level", [](thys::Texts& t) { t.curve[1][1].clear(); }, "第2点的上游水位(m)"},
        {"levels not rising", [](thys::Texts& t) { t.curve[2][1] = "101"; }, "第3点的上游水位(m)"},
        {"outflow falling", [](thys::Texts& t) { t.curve[2][2] = "90"; }, "第3点的泄流量Q(m3/s)"},
        {"storage falling", [](thys::Texts& t) { t.curve[1][3] = "-1"; }, "第2点的库容量V(万m3)"},
        {"F1 flat", [](thys::Texts& t) { t.curve[1][2] = "0"; t.curve[1][3] = "0"; }, "第1点与第2点"},
        {"zero period", [](thys::Texts& t) { t.boxes[thys::BoxPeriod] = "0"; }, "时段间隔（小时）"},
        {"one point", [](thys::Texts& t) { t.boxes[thys::BoxNP] = "1"; }, "泄流与库容曲线点个数"},
        {"inflow not a number", [](thys::Texts& t) { t.hydro[3][1] = "-"; }, "第4行的入库流量I(m3/s)"},
        {"start level empty", [](thys::Texts& t) { t.boxes[thys::BoxZ0].clear(); }, "起调水位（m）"},
        {"start level below the table", [](thys::Texts& t) { t.boxes[thys::BoxZ0] = "-1"; }, "起调水位（m）"},
        {"start level above the table", [](thys::Texts& t) { t.boxes[thys::BoxZ0] = "102.5"; }, "起调水位（m）"},
        {"time not a number", [](thys::Texts& t) { t.hydro[2][0] = "abc"; }, "第3行的时段t(h)"},
        {"time not of its period", [](thys::Texts& t) { t.hydro[2][0] = "9"; }, "第3行的时段t(h)"},
        {"negative inflow", [](thys::Texts& t) { t.hydro[1][1] = "-1"; }, "第2行的入库流量I(m3/s)"},
        {"huge inflow", [](thys::Texts& t) { t.hydro[1][1] = "1e30"; }, "第2行的入库流量I(m3/s)"},
        {"negative outflow", [](thys::Texts& t) { t.curve[0][2] = "-1"; }, "第1点的泄流量Q(m3/s)"},
        {"huge level", [](thys::Texts& t) { t.curve[2][1] = "1e30"; }, "第3点的上游水位(m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh texts for each case, so edits never pile up.
        thys::Texts t = workedTexts();
        c.edit(t);
        ThysInput in;
        QString err;
        EXPECT_FALSE(thys::readInput(t, in, err));
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.mention))) << err.toStdString();
    }
}

TEST(FloodRoutingProject, ColumnByColumnAndBack)
{
    thys::Texts t = reservoirTexts();
    // Project files carry texts rather than checked values, so a non-number must survive the round
    // trip.
    t.curve[4][3] = "abc";  // kept as typed
    ProjectFileWriter w;
    thys::writeProject(w, t);
    const QByteArray bytes = w.bytes();
    // Splitting on '\n' leaves one empty element after the last line ending, hence size − 1. Every
    // line keeps the "\r" of its CRLF ending.
    const QList<QByteArray> lines = bytes.split('\n');
    // Four boxes, then four curve columns of ten points, then two hydrograph columns of ten rows.
    ASSERT_EQ(lines.size() - 1, 4 + 4 * 10 + 2 * 10);
    EXPECT_EQ(lines[0], "\"343\"\r");
    EXPECT_EQ(lines[4], "\"1\"\r");         // point numbers first
    EXPECT_EQ(lines[4 + 10], "\"343\"\r");  // then the levels
    EXPECT_EQ(lines[4 + 40], "\"0\"\r");    // then the times
    EXPECT_EQ(lines[4 + 40 + 10], "\"20\"\r");

    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(bytes));
    thys::Texts back;
    QString err;
    ASSERT_TRUE(thys::readProject(r, back, &err)) << err.toStdString();
    for (int b = 0; b < thys::BoxCount; ++b)
        EXPECT_EQ(back.boxes[b], t.boxes[b]);
    EXPECT_EQ(back.curve, t.curve);
    EXPECT_EQ(back.hydro, t.hydro);
}

TEST(FloodRoutingProject, BadFilesLeaveTheTextsAlone)
{
    // The first file ends before the entries its counts declare, the second has a non-numeric
    // count, and the third declares a single curve point.
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"short", "\"100\"\r\n\"1\"\r\n\"3\"\r\n\"3\"\r\n\"1\"\r\n"},
        {"count not a number", "\"100\"\r\n\"1\"\r\n\"x\"\r\n\"3\"\r\n"},
        {"one curve point", "\"100\"\r\n\"1\"\r\n\"0\"\r\n\"1\"\r\n\"1\"\r\n\"100\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n\"0\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(c.bytes));
        // Pre-filled with the worked texts, so a failed read visibly leaves the curve and boxes
        // untouched.
        thys::Texts t = workedTexts();
        QString err;
        EXPECT_FALSE(thys::readProject(r, t, &err));
        EXPECT_FALSE(err.isEmpty());
        EXPECT_EQ(t.curve, workedTexts().curve);
        EXPECT_EQ(t.boxes[0], "100");
    }
}

TEST(FloodRoutingLayout, PeriodTimesUseThePeriodAsTyped)
{
    // Row n's time is (n − 1) times the period, with no trailing zeros: row 4 at 2.5 h gives 3 ×
    // 2.5 = 7.5.
    EXPECT_EQ(thys::periodTime(1, "1.5"), "0");
    EXPECT_EQ(thys::periodTime(2, "1.5"), "1.5");
    EXPECT_EQ(thys::periodTime(3, "1.5"), "3");
    EXPECT_EQ(thys::periodTime(4, "2.5"), "7.5");
    EXPECT_EQ(thys::periodTime(10, "3"), "27");
    // An empty period gives a null string, not "0".
    EXPECT_TRUE(thys::periodTime(2, "").isNull());
    // The defaults hold ten curve points and ten hydrograph rows, ending at 27 h, which is nine 3
    // h periods.
    const thys::Texts d = thys::defaultTexts();
    EXPECT_EQ(d.curve.size(), 10);
    EXPECT_EQ(d.hydro.size(), 10);
    EXPECT_EQ(d.hydro.last().value(0), "27");
}

}  // namespace
