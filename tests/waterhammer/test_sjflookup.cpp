// The solver's curve and table look-ups of the diversion system, and the
// building of their tables from a pipe's boundary data.
#include "waterhammer/core/sjflookup.h"

#include <gtest/gtest.h>
#include <functional>

using namespace sjf;

namespace {

// Fills the curve from index 1: n is raised before each write, so slot 0 stays unused.
CurveTable curve(std::initializer_list<std::pair<float, float>> pts)
{
    CurveTable c;
    for (const auto& p : pts) {
        ++c.n;
        c.x[size_t(c.n)] = p.first;
        c.y[size_t(c.n)] = p.second;
    }
    return c;
}

// A table over the given axes with a(r, c) = f(τ, n1'), b = g(τ, n1').
template <class F, class G>
CharTable table(std::initializer_list<float> rows, std::initializer_list<float> cols, F f, G g)
{
    // Rows and columns are filled 1-based in the same way, and both the a and b grids are
    // evaluated on the same axis values.
    CharTable t;
    for (float r : rows)
        t.rowAxis[size_t(++t.rows)] = r;
    for (float c : cols)
        t.colAxis[size_t(++t.cols)] = c;
    for (int r = 1; r <= t.rows; ++r)
        for (int c = 1; c <= t.cols; ++c) {
            t.a[size_t(r)][size_t(c)] = f(t.rowAxis[size_t(r)], t.colAxis[size_t(c)]);
            t.b[size_t(r)][size_t(c)] = g(t.rowAxis[size_t(r)], t.colAxis[size_t(c)]);
        }
    return t;
}

// The same number can be given as typed text (txt) or as a stored number (nb), so the builders are
// tested with both forms.
CellValue txt(const char* s) { return CellValue::fromText(QString::fromLatin1(s)); }
CellValue nb(float v) { return CellValue::fromNumber(v); }

} // namespace

TEST(SjfLookup, TurbineWorkedExample)
{
    PipeTables p;
    // At τ 0.2 the a values are 0.5 and 0.6, at τ 0.6 they are 0.9 and 1.0, for n1' 60 and 80. The
    // b value is n1'/100.
    p.turbine = table({0.2f, 0.6f}, {60, 80}, [](float r, float c) { return r == 0.2f ? (c == 60 ? 0.5f : 0.6f) : (c == 60 ? 0.9f : 1.0f); },
                      [](float, float c) { return c / 100; });
    // τ 0.4 and n1' 70 both lie halfway between their neighbours, so the result is the mean of the
    // four corners, 0.75.
    const Lookup q = InterpUnitDischarge(p, 0.4f, 70);
    EXPECT_NEAR(q.value, 0.75f, 1e-6);
    EXPECT_FALSE(q.clamped);
    // Columns 70 and 80: the query equals column 1, whose value stands.
    p.turbine.colAxis[1] = 70;
    // With the columns at 70 and 80, the query sits on column 1. Only the rows are mixed: (0.5 +
    // 0.9)/2 = 0.7.
    EXPECT_NEAR(InterpUnitDischarge(p, 0.4f, 70).value, 0.7f, 1e-6);
    // Below column 1: the first column at τ, flagged.
    const Lookup below = InterpUnitDischarge(p, 0.4f, 10);
    // n1' = 10 lies below the first column, so the value is clamped to column 1 at the same τ and
    // flagged.
    EXPECT_NEAR(below.value, 0.7f, 1e-6);
    EXPECT_TRUE(below.clamped);
}

TEST(SjfLookup, TablesAreBilinearAndShareBrackets)
{
    // A plane a + bτ + c·n1' on an uneven 5 × 6 grid comes back inside.
    auto plane = [](float r, float c) { return 0.3f + 1.7f * r + 0.004f * c; };
    auto other = [](float r, float c) { return 2.0f - 0.5f * r + 0.01f * c; };
    PipeTables p;
    p.turbine = table({0.1f, 0.15f, 0.3f, 0.65f, 1.0f}, {40, 52, 55, 70, 81, 99}, plane, other);
    // The queries include points on grid lines (τ 0.3, n1' 55 and 81) and points just inside the
    // last row and column.
    const float qs[][2] = {{0.12f, 45}, {0.3f, 55}, {0.5f, 60.5f}, {0.99f, 98}, {0.15f, 81}, {0.7f, 41}};
    for (const auto& q : qs) {
        const Lookup a = InterpUnitDischarge(p, q[0], q[1]);
        const Lookup b = InterpTurbineEfficiency(p, q[0], q[1]);
        EXPECT_NEAR(a.value, plane(q[0], q[1]), 5e-6f) << q[0] << " " << q[1];
        EXPECT_NEAR(b.value, other(q[0], q[1]), 5e-6f) << q[0] << " " << q[1];
        EXPECT_FALSE(a.clamped);
        // The wrapper's value is identical to the raw table's, so the wrapper adds no arithmetic
        // of its own.
        EXPECT_EQ(interpTable(p.turbine, q[0], q[1]).a, a.value);
    }
    // Equal to row k and column k: that row's and column's value.
    for (int r = 1; r < 5; ++r)
        for (int c = 1; c < 6; ++c)
            EXPECT_EQ(InterpUnitDischarge(p, p.turbine.rowAxis[size_t(r)], p.turbine.colAxis[size_t(c)]).value,
                      p.turbine.a[size_t(r)][size_t(c)]);
}

TEST(SjfLookup, EverySideClampsAndFlags)
{
    PipeTables p;
    // With a = τ + n1', a clamped result shows which row and column were used. For example, τ 0.1
    // at n1' 70 gives 0.2 + 70 = 70.2.
    p.turbine = table({0.2f, 0.6f, 1.0f}, {60, 80}, [](float r, float c) { return r + c; },
                      [](float r, float c) { return r * c; });
    struct Case {
        float tau, n1;
        float want;
        bool clamped;
    } cases[] = {
        {0.1f, 70, 70.2f, true},   // below the first row
        {1.2f, 70, 71.0f, true},   // beyond the last row
        {1.0f, 70, 71.0f, false},  // on the last row: exact
        {0.2f, 90, 80.2f, true},   // beyond the last column
        {0.6f, 80, 80.6f, false},  // on the last column
        {0.6f, 50, 60.6f, true},   // below the first column
        {-5, -5, 60.2f, true},     // a corner
        {5, 500, 81.0f, true},
    };
    for (const Case& c : cases) {
        const Lookup l = InterpUnitDischarge(p, c.tau, c.n1);
        // A value on the last row or column counts as exact, while anything past it is flagged.
        // Corners clamp on both axes: (−5, −5) gives 0.2 + 60.
        EXPECT_NEAR(l.value, c.want, 1e-4f) << c.tau << " " << c.n1;
        EXPECT_EQ(l.clamped, c.clamped) << c.tau << " " << c.n1;
    }
    const CurveTable law = curve({{0, 1}, {5, 0.5f}, {10, 0}});
    // Below the first point a curve returns the first y and flags it. At the last x it is exact,
    // beyond it it is flagged, and an empty curve is always flagged.
    EXPECT_EQ(interpCurve(law, -1).value, 1.0f);
    EXPECT_TRUE(interpCurve(law, -1).clamped);
    EXPECT_EQ(interpCurve(law, 10).value, 0.0f);
    EXPECT_FALSE(interpCurve(law, 10).clamped);
    EXPECT_TRUE(interpCurve(law, 12).clamped);
    EXPECT_TRUE(interpCurve(CurveTable(), 1).clamped);
}

TEST(SjfLookup, CurvesInterpolateBetweenTheirPoints)
{
    PipeTables p;
    p.opening = curve({{0, 1}, {5, 0.5f}, {10, 0}});
    // At 2.5 s the time lies halfway between (0, 1) and (5, 0.5), giving 0.75.
    EXPECT_FLOAT_EQ(InterpValveOpening(p, 2.5f).value, 0.75f);
    EXPECT_FLOAT_EQ(InterpValveOpening(p, 5).value, 0.5f);
    p.runaway = curve({{100, 20}, {140, 60}});
    EXPECT_FLOAT_EQ(InterpRunawayCurve(p, 120).value, 40.0f);
    p.surgeLevel = curve({{0, 100}, {10, 110}, {20, 104}});
    p.surgeTunnel = curve({{0, 30}, {10, 20}, {20, 0}});
    // Both surge curves are read at the same x. Between 10 and 20 the level goes from 110 to 104,
    // giving 107, and the tunnel flow from 20 to 0, giving 10.
    const SurgeNow s = InterpSurgeChamberCurve(p, 15);
    EXPECT_FLOAT_EQ(s.level, 107.0f);
    EXPECT_FLOAT_EQ(s.tunnelFlow, 10.0f);
    EXPECT_FALSE(s.clamped);
}

TEST(SjfLookup, PumpZonesAndTables)
{
    PipeTables p;
    // Each zone's table is a plane of its own: n = k + h + v, m = k − h + 2v.
    for (int z = 0; z < 3; ++z) {
        // The offsets k are 10, 20 and 30, so the speed minus h + v shows which zone's table
        // answered.
        const float k = float(10 * (z + 1));
        p.pump[size_t(z)] = table({0, 0.5f, 1.0f, 1.5f}, {-1.2f, -0.6f, 0, 0.6f, 1.2f},
                                  [k](float h, float v) { return k + h + v; },
                                  [k](float h, float v) { return k - h + 2 * v; });
    }
    struct Case {
        float h, v, alpha;
        int zone;
    } cases[] = {{0.7f, 0.3f, -1, 0}, {0.7f, 0.3f, 0, 0}, {0.7f, 0, 0.5f, 1},
                 {0.7f, -0.3f, 0, 2}, {0.7f, 0, 0, 2},  {1.2f, -1.1f, 2, 1}};
    for (const Case& c : cases) {
        // For each case the expected zone is given and the value at (h, v) must come out of that
        // zone's plane unclamped. The zone depends on the signs of v and α as listed.
        const PumpLookup l = CalcPumpBoundary(p, c.h, c.v, c.alpha);
        const float k = float(10 * (c.zone + 1));
        EXPECT_EQ(l.zone, c.zone) << c.h << " " << c.v << " " << c.alpha;
        EXPECT_NEAR(l.speed, k + c.h + c.v, 1e-5f);
        EXPECT_NEAR(l.torque, k - c.h + 2 * c.v, 1e-5f);
        EXPECT_FALSE(l.clamped);
    }
    // h = 2 lies beyond the last row (1.5), and v = −2 lies below the first column (−1.2).
    EXPECT_TRUE(CalcPumpBoundary(p, 2, 0.1f, 1).clamped);
    EXPECT_TRUE(CalcPumpBoundary(p, 0.5f, -2, 1).clamped);
}

TEST(SjfLookup, BuildingTakesCountsAndChecksTheData)
{
    // A constant-speed turbine: counts from BoundaryParams items 4 to 6.
    PipeBoundary t;
    t.OutletBoundaryCode = BoundaryCode::TurbineConstSpeed;
    // For a constant-speed turbine the counts come from BoundaryParams, stored as text.
    t.BoundaryParams.set(bp::OpeningCount, QStringLiteral("2"));
    t.BoundaryParams.set(bp::UnitSpeedCount, QStringLiteral("2"));
    t.BoundaryParams.set(bp::VanePoints, QStringLiteral("3"));
    // The times are written as text and the τ values as numbers; the builder must accept both.
    const float times[] = {0, 5, 10}, taus[] = {1, 0.5f, 0};
    for (int k = 1; k <= 3; ++k) {
        t.OpeningCurveTime.set(k, txt(QByteArray::number(times[k - 1]).constData()));
        t.OpeningCurveTau.set(k, nb(taus[k - 1]));
    }
    t.OpeningCurveTime.set(4, txt("99"));   // beyond the count: not read
    t.TurbineRelOpening.set(1, txt("0.2"));
    t.TurbineRelOpening.set(2, txt("0.6"));
    t.TurbineUnitSpeed.set(1, txt("60"));
    t.TurbineUnitSpeed.set(2, txt("80"));
    t.TurbineUnitFlow.set(1, 1, txt("0.5"));
    t.TurbineUnitFlow.set(1, 2, txt("0.6"));
    t.TurbineUnitFlow.set(2, 1, txt("0.9"));
    t.TurbineUnitFlow.set(2, 2, txt("1.0"));
    PipeTables out;
    ASSERT_EQ(buildPipeTables(t, 2, out), QString());
    EXPECT_EQ(out.opening.n, 3);
    // At 2.5 s the vane curve lies between (0, 1) and (5, 0.5), giving 0.75.
    EXPECT_FLOAT_EQ(InterpVaneOpeningConstSpeed(out, 2.5f).value, 0.75f);
    // These are the same axes and values as the worked example, so the same 0.75 comes back.
    EXPECT_NEAR(InterpUnitDischarge(out, 0.4f, 70).value, 0.75f, 1e-6);

    // A variable-speed turbine: counts from VarSpeedParams 0 and 1 (halves
    // to even), its runaway curve only with the flag.
    PipeBoundary v;
    v.OutletBoundaryCode = BoundaryCode::TurbineVarSpeed;
    // 2.5 rounds half to even to 2 points, so the third time "x" is never read.
    v.VarSpeedParams[vs::VanePoints] = 2.5f;   // 2 points
    v.VarSpeedParams[vs::RunawayPoints] = 2;
    v.VarSpeedParams[vs::OpeningCount] = 1;
    v.VarSpeedParams[vs::UnitSpeedCount] = 1;
    v.OpeningCurveTime.set(1, nb(0));
    v.OpeningCurveTau.set(1, nb(1));
    v.OpeningCurveTime.set(2, nb(4));
    v.OpeningCurveTau.set(2, nb(0));
    v.OpeningCurveTime.set(3, txt("x"));
    v.RunawayUnitSpeed.set(1, nb(100));
    v.RunawayOpening.set(1, nb(20));
    v.RunawayUnitSpeed.set(2, nb(140));
    v.RunawayOpening.set(2, nb(60));
    v.TurbineRelOpening.set(1, nb(0.5f));
    v.TurbineUnitSpeed.set(1, nb(70));
    v.TurbineUnitFlow.set(1, 1, nb(0.8f));
    v.TurbineEfficiency.set(1, 1, nb(0.9f));
    v.HasRunawayCurve = nb(1);
    ASSERT_EQ(buildPipeTables(v, 1, out), QString());
    EXPECT_EQ(out.opening.n, 2);
    // Between (0, 1) and (4, 0), the opening at 1 s is 0.75.
    EXPECT_FLOAT_EQ(InterpVaneOpeningVarSpeed(out, 1).value, 0.75f);
    EXPECT_FLOAT_EQ(InterpRunawayCurve(out, 120).value, 40.0f);
    EXPECT_FLOAT_EQ(InterpTurbineEfficiency(out, 0.5f, 70).value, 0.9f);
    v.HasRunawayCurve = nb(0);
    v.RunawayUnitSpeed.set(2, txt("bad"));
    // Without the flag the runaway curve is not built, so its bad second value raises no error and
    // the curve stays empty.
    ASSERT_EQ(buildPipeTables(v, 1, out), QString());
    EXPECT_EQ(out.runaway.n, 0);

    // The first problem, naming pipe and grid.
    struct Bad {
        const char* what;
        std::function<void(PipeBoundary&)> spoil;
        const char* says;
    } bads[] = {
        {"count 0", [](PipeBoundary& b) { b.BoundaryParams.set(bp::VanePoints, QStringLiteral("0")); },
         "管段2的“导叶开关时间曲线”曲线点个数为0"},
        {"count beyond the points", [](PipeBoundary& b) { b.BoundaryParams.set(bp::VanePoints, QStringLiteral("5")); },
         "管段2的“导叶开关时间曲线”中第4点的相对开度τ未输入数值"},
        {"no number", [](PipeBoundary& b) { b.TurbineUnitFlow.set(2, 1, txt("0.9x")); },
         "管段2的“水轮机综合特性曲线”中第2行第1组的单位流量Q1'“0.9x”不是数字"},
        {"falling axis", [](PipeBoundary& b) { b.TurbineUnitSpeed.set(2, txt("50")); },
         "管段2的“水轮机综合特性曲线”中单位转速n1'未按从小到大的顺序排列"},
        {"equal times", [](PipeBoundary& b) { b.OpeningCurveTime.set(2, txt("0")); },
         "管段2的“导叶开关时间曲线”中时间tc(s)未按从小到大的顺序排列"},
        {"empty table", [](PipeBoundary& b) { b.BoundaryParams.set(bp::OpeningCount, QString()); },
         "管段2的“水轮机综合特性曲线”开度a个数“”不是数字"},
    };
    for (const Bad& b : bads) {
        // Each case spoils a fresh copy of the good turbine, so the faults do not add up.
        PipeBoundary s = t;
        b.spoil(s);
        const QString got = buildPipeTables(s, 2, out);
        // Only the start of the message is compared. It is the first problem found, naming the
        // pipe number passed in (2) and the grid.
        EXPECT_TRUE(got.startsWith(QString::fromUtf8(b.says))) << b.what << ": " << got.toStdString();
    }
    // A pump whose braking table is empty.
    PipeBoundary pump;
    pump.OutletBoundaryCode = BoundaryCode::Pump;
    // Only the first zone's table is filled, so building stops at the next table, which has a
    // count of 0, and names pipe 3.
    pump.PumpParams[pp::H1Count] = 1;
    pump.PumpParams[pp::V1Count] = 1;
    pump.PumpTables[0].H.set(1, nb(0));
    pump.PumpTables[0].V.set(1, nb(0));
    pump.PumpTables[0].N.set(1, 1, nb(1));
    pump.PumpTables[0].M.set(1, 1, nb(1));
    EXPECT_TRUE(buildPipeTables(pump, 3, out).startsWith(
        QStringLiteral("管段3的“水泵全面特性曲线（制动工况特性）”相对压强h个数为0")));
}
