#include "diversion/core/ldjlcalc.h"
#include "diversion/core/ldjlparams.h"
#include "ldjlfixture.h"
#include "platform/core/mdlcal.h"
#include "common/stalecells.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ldjl;

TEST(LdjlWidths, DefaultsInsertTheTransitionWidthAndNarrowB0GivesTrianglesOnly)
{
    const Input in = ldjltest::defaultInput();
    const Geometry g = geometry(in);
    EXPECT_FLOAT_EQ(g.Bt, 25.2f);
    const Widths w = gapWidths(in.B0, g.Bt);
    EXPECT_EQ(w.n, 18);
    EXPECT_EQ(w.transition, 12);
    const std::vector<float> expected = {80, 75, 70, 65, 60, 55, 50, 45, 40,
                                         35, 30, g.Bt, 25, 20, 15, 10, 5, 0};
    EXPECT_EQ(w.B, expected);

    const Widths narrow = gapWidths(20, g.Bt);
    EXPECT_EQ(narrow.n, 6);
    EXPECT_EQ(narrow.transition, 0);
    EXPECT_EQ(narrow.B, (std::vector<float>{20, 15, 10, 5, 0, -5}));
    for (float B : narrow.B)
        EXPECT_LE(B, g.Bt);

    // Bt equal to a regular width is not inserted a second time.
    const Widths equal = gapWidths(80, 25);
    EXPECT_EQ(equal.transition, 0);
    EXPECT_EQ(equal.B[11], 25.0f);
    // B0 not a multiple of 5: n = Int(82/5) + 2.
    EXPECT_EQ(gapWidths(82, g.Bt).n, 18);
}

TEST(LdjlGap, SubmergedTableAtAbscissasAndBetween)
{
    struct Case {
        float r, k;
    } cases[] = {{0.0f, 0.0f},     {0.05f, 0.035f}, {0.15f, 0.095f}, {0.4f, 0.206f},
                 {0.65f, 0.225f},  {0.175f, 0.11f}, {0.69f, 0.229f}};
    for (const Case& c : cases)
        EXPECT_NEAR(submergedCoef(c.r), c.k, 1e-6) << "r = " << c.r;
    EXPECT_EQ(submergedCoef(0.15f), 0.095f);
}

namespace {

// A straight curve: H = 100 + Qd/100, so every level is reached exactly.
Input straightCurve()
{
    Input in = ldjltest::defaultInput();
    in.L = {100, 120};
    in.D = {0, 2000};
    return in;
}

}  // namespace

TEST(LdjlGap, ThresholdsDropsAndHeadsAsATable)
{
    struct Case {
        const char* what;
        float mo, B, Qd;
        bool triangular, free;
        float k, m;
        bool noFlow;
    } cases[] = {
        // H 111: h 10, Z 7, Z/h exactly 0.7 in a trapezoid.
        {"Z/h = 0.7 trapezoid", 1.4f, 80, 1100, false, true, 0.23f, 0.385f, false},
        // H 106: h 5, Z 2, r 0.4: submerged.
        {"Z/h = 0.4 trapezoid", 1.4f, 80, 600, false, false, 0.206f, 0.37947332f, false},
        // mo 0.5: Bt 9; B 7 puts the vertex 2 m up: hs' 1, h 1.25, ratio 0.8.
        {"hs'/h = 0.8 triangle", 0.5f, 7, 425, true, true, 0.23f, 0.385f, false},
        // H 104.2: h 1.2, hs' 1, ratio 0.833: submerged at r = 0.2/1.2.
        {"hs'/h > 0.8 triangle", 0.5f, 7, 420, true, false, 0.105f, 0.34021f, false},
        // B = Bt is a triangle with its vertex on the bed: h 5, hs' 3, free.
        {"B = Bt triangle", 0.5f, 9, 600, true, true, 0.23f, 0.385f, false},
        {"Z = 0 trapezoid", 1.4f, 80, 400, false, false, 0, 0, true},
        {"Z < 0 trapezoid", 1.4f, 80, 300, false, false, 0, 0, true},
        {"Z < 0 triangle", 0.5f, 7, 350, true, false, 0, 0, true},
        {"h <= 0 trapezoid", 1.4f, 80, 50, false, false, 0, 0, true},
        {"vertex above the level", 0.5f, 7, 250, true, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        Input in = straightCurve();
        in.mo = c.mo;
        const Geometry g = geometry(in);
        const Gap e = gapDischarge(in, g, c.B, c.Qd);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(e.triangular, c.triangular);
        EXPECT_EQ(e.free, c.free);
        EXPECT_NEAR(e.k, c.k, 1e-4);
        EXPECT_NEAR(e.m, c.m, 1e-4);
        if (c.noFlow) {
            EXPECT_EQ(e.Qg, 0.0f);
            continue;
        }
        // Qg = m·b̄·√(2g)·h^1.5 with b̄ the mean width of the flow section.
        const double b = c.triangular ? 0.0 : double(c.B) - double(g.Bt);
        const double bbar = b + double(in.mo) * e.h * (1 - double(e.k));
        EXPECT_NEAR(e.bbar, bbar, 1e-4);
        EXPECT_NEAR(e.Qg, double(e.m) * bbar * std::sqrt(19.62) * std::pow(double(e.h), 1.5),
                    1e-4 * e.Qg);
    }
}

TEST(LdjlGap, CurveLevelsAtPointsAndBeyondTheEnds)
{
    const Input in = ldjltest::defaultInput();
    const size_t np = in.D.size();
    for (size_t j = 0; j < np; ++j) {
        float H = 0;
        bool outside = true;
        ASSERT_TRUE(diversionLevel(in.D[j], in.L, in.D, H, &outside));
        EXPECT_EQ(H, in.L[j]) << "point " << j + 1;
        EXPECT_FALSE(outside);
    }
    // Beyond the ends the end segments are extended: 100 m3/s per 0.5 m
    // below the curve, 400 m3/s per metre above it.
    struct Case {
        float Qd, H;
    } beyond[] = {{-100, 103.5f}, {2000, 110.0f}};
    for (const Case& c : beyond) {
        float H = 0;
        bool outside = false;
        ASSERT_TRUE(diversionLevel(c.Qd, in.L, in.D, H, &outside));
        EXPECT_FLOAT_EQ(H, c.H);
        EXPECT_TRUE(outside);
    }
    float H = 0;
    EXPECT_FALSE(diversionLevel(10, {104}, {0}, H));
}

namespace {

// The surface-drop table in double, for the independent check.
double tableK(double r)
{
    static const double k[15] = {0,     0.035, 0.08,  0.095, 0.125, 0.156, 0.18, 0.195,
                                 0.206, 0.217, 0.22,  0.225, 0.225, 0.225, 0.23};
    const int j = std::min(13, int(std::floor(r / 0.05)));
    const double x1 = 0.05 * j;
    return k[j] + (k[j + 1] - k[j]) * (r - x1) / 0.05;
}

// The gap discharge formed in double from the upstream level H.
double gapDischargeFromLevel(const Input& in, float Bt, float B, double H)
{
    double h = H - in.Zb - in.t;
    const double Z = H - in.Zd;
    double b = 0;
    bool submerged = false;
    if (B > Bt) {
        b = double(B) - Bt;
        submerged = Z / h < 0.7;
    } else {
        const double e = (double(Bt) - B) / (2 * double(in.mo));
        h -= e;
        submerged = (double(in.Zd) - in.Zb - in.t - e) / h > 0.8;
    }
    const double r = Z / h;
    const double k = submerged ? tableK(r) : 0.23;
    const double m = submerged ? (1 - r) * std::sqrt(r) : 0.385;
    const double bbar = b + double(in.mo) * h * (1 - k);
    return m * bbar * std::sqrt(19.62) * std::pow(h, 1.5);
}

}  // namespace

TEST(LdjlClosure, EveryTabulatedWidthDividesQAndAgreesWithAnIndependentGapDischarge)
{
    // With the steep curve the fixed point is unstable at the narrow widths;
    // a width that ends within 0.1 % of Q (single-precision noise) counts.
    struct Case {
        Input in;
        double tolerance;
    } cases[] = {{ldjltest::defaultInput(), 1e-5}, {ldjltest::steepInput(), 1e-3}};
    for (const Case& c : cases) {
        const Input& in = c.in;
        const Result res = computeClosure(in);
        ASSERT_GT(res.rowCount(), 10);
        for (const Row& r : res.rows) {
            if (!r.settled)
                continue;
            SCOPED_TRACE(r.B);
            EXPECT_NEAR(double(r.Qd) + r.Qg, in.Q, c.tolerance * in.Q);
            float H = 0;
            ASSERT_TRUE(diversionLevel(r.Qd, in.L, in.D, H));
            EXPECT_EQ(r.H, H);
            EXPECT_NEAR(r.Qg, gapDischargeFromLevel(in, res.geo.Bt, r.B, r.H), 1e-3 * r.Qg + 1e-3);
            EXPECT_FLOAT_EQ(r.Z, r.H - in.Zd);
            EXPECT_NEAR(r.N, 10 * r.q * r.Z, 1e-3 * std::fabs(r.N) + 1e-4);
        }
    }
}

TEST(LdjlClosure, DefaultTableEndsWhereTheVertexReachesTheLevel)
{
    const Result res = computeClosure(ldjltest::defaultInput());
    // Width 0 puts the vertex at 110 m, above the converged level: the
    // table ends after width 5.
    ASSERT_EQ(res.rowCount(), 17);
    EXPECT_EQ(res.rows.back().B, 5.0f);
    EXPECT_TRUE(res.allSettled());
    EXPECT_EQ(res.chartTransition(), 12);
    EXPECT_FLOAT_EQ(res.rows[11].B, 25.2f);
    EXPECT_TRUE(res.rows[11].triangular);
    EXPECT_FALSE(res.rows[10].triangular);
    EXPECT_EQ(res.Zlast, res.rows.back().Z);
    // A width stuck at single-precision noise at the limit is a result.
    bool ranToLimit = false;
    for (const Row& r : res.rows)
        ranToLimit = ranToLimit || r.evaluations == MaxEvaluations;
    EXPECT_TRUE(ranToLimit);
}

// The closure is a function of its inputs: the shared cells other windows
// read keep what they held, and what they hold does not change the table.
TEST(LdjlClosure, LeavesTheSharedCellsAlone)
{
    plantStaleCells();
    Input above = ldjltest::defaultInput();
    above.L.resize(8);  // the narrow widths divert past the curve's end
    above.D.resize(8);
    const Result first = computeClosure(above);
    EXPECT_TRUE(cellsStillStale());
    resetCal();
    const Result second = computeClosure(above);
    ASSERT_EQ(first.rowCount(), second.rowCount());
    for (int i = 0; i < first.rowCount(); ++i) {
        EXPECT_EQ(first.rows[size_t(i)].H, second.rows[size_t(i)].H);
        EXPECT_EQ(first.rows[size_t(i)].Qg, second.rows[size_t(i)].Qg);
    }
}

TEST(LdjlClosure, AWidthWhoseDivisionSwingsIsNoResult)
{
    const Input in = ldjltest::steepInput();
    const Result res = computeClosure(in);
    EXPECT_FALSE(res.allSettled());
    int unsettled = 0;
    for (const Row& r : res.rows) {
        if (r.settled)
            continue;
        ++unsettled;
        EXPECT_EQ(r.evaluations, MaxEvaluations);
        // The last two estimates differ by more than 0.1 % of Q.
        const Division d = divideDischarge(in, res.geo, r.B);
        EXPECT_GT(std::fabs(double(d.Qd) - d.next), 0.001 * in.Q);
    }
    EXPECT_GT(unsettled, 0);
    // The widths after a swinging one are still computed.
    EXPECT_TRUE(res.rows.back().settled);
}

TEST(LdjlClosure, AToleranceAboveTheDischargeItselfMakesNoResult)
{
    Input in = ldjltest::defaultInput();
    in.Q = 1e-6f;
    const Result res = computeClosure(in);
    ASSERT_GT(res.rowCount(), 0);
    for (const Row& r : res.rows)
        EXPECT_FALSE(r.settled) << r.B;
    EXPECT_FALSE(res.hasLast);
}

TEST(LdjlClosure, CurveEndsAreExtendedAndMarkedPerWidth)
{
    // A curve that stops at 1000 m3/s: the narrow widths divert more.
    Input in = ldjltest::defaultInput();
    in.L.resize(8);
    in.D.resize(8);
    const Result res = computeClosure(in);
    bool anyOutside = false, anyInside = false;
    for (const Row& r : res.rows) {
        EXPECT_EQ(r.outside, r.Qd > 1000) << r.B;
        anyOutside = anyOutside || r.outside;
        anyInside = anyInside || !r.outside;
    }
    EXPECT_TRUE(anyOutside);
    EXPECT_TRUE(anyInside);
}

// A first width of 12 m once stepped on to a gap of −3 m; the table now
// ends with the closed gap. A curve whose level at the first width stays on
// the protected bed gives no table and says why.
TEST(LdjlClosure, NoNegativeWidthAndAnEmptyTableIsExplained)
{
    Input in = ldjltest::defaultInput();
    in.B0 = 12;
    const Result r = computeClosure(in);
    ASSERT_FALSE(r.rows.empty());
    for (const Row& row : r.rows)
        EXPECT_GE(row.B, 0.0f);
    EXPECT_TRUE(emptyTableReason(in, r).isEmpty());

    Input low = ldjltest::defaultInput();
    for (float& l : low.L)
        l -= 10;  // 94 .. 99 m, below the protection top at 101 m
    const Result none = computeClosure(low);
    EXPECT_TRUE(none.rows.empty());
    const QString why = emptyTableReason(low, none);
    EXPECT_TRUE(why.contains(QStringLiteral("101"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("龙口不过流")));
}
