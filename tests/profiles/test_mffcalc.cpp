// The reach profile: the section forms, the depth searches, the curve types
// and the march against the direct-step method.
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "profiles/core/mffcalc.h"
#include "profiles/core/mffparams.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;

// Builds a type of the plain trapezoid form from bottom width B, one side slope M1 and roughness
// n; every other field keeps its default, so the compound and arc fields stay unset.
MffType trapezoid(float B, float M, float n)
{
    MffType t;
    t.form = MffForm::Trapezoid;
    t.B = B;
    t.M1 = M;
    t.n = n;
    return t;
}

TEST(ReachSectionForms, GeometryTable)
{
    MffType circle;
    circle.form = MffForm::Circle;
    circle.B = 1.5f;
    // The expectations treat B as the circle's radius: at depth 3.0 (twice B) the pipe is full, so
    // the area is pi·1.5², the wetted perimeter is the whole circumference and the top width is
    // zero.
    MffElements e = ReachSectionElements(circle, 3.0);
    EXPECT_NEAR(e.A, kPi * 1.5 * 1.5, 1e-5);
    EXPECT_NEAR(e.Bt, 0.0, 1e-6);
    EXPECT_NEAR(e.chi, 2 * kPi * 1.5, 1e-5);
    // At half depth the area halves and the top width is the diameter, 3.0.
    e = ReachSectionElements(circle, 1.5);
    EXPECT_NEAR(e.A, kPi * 1.5 * 1.5 / 2, 1e-5);
    EXPECT_NEAR(e.Bt, 3.0, 1e-6);

    // Vertical sides: a half-circle bottom of radius B/2.
    const MffArc half = reachArc(4.0f, 0.0f);
    EXPECT_NEAR(half.R, 2.0, 1e-9);
    EXPECT_NEAR(half.f, 2.0, 1e-9);
    MffType arcTrap = trapezoid(4.0f, 0.0f, 0.02f);
    arcTrap.form = MffForm::ArcTrapezoid;
    e = ReachSectionElements(arcTrap, 3.0);
    // At depth 3 over an arc of f = 2: a half-circle of area pi·2²/2 plus a 4 m wide rectangle 1 m
    // high; the perimeter is the half-circumference 2·pi plus two vertical sides of 1 m.
    EXPECT_NEAR(e.A, kPi * 4 / 2 + 4 * 1.0, 1e-6);
    EXPECT_NEAR(e.chi, kPi * 2 + 2 * 1.0, 1e-6);
    EXPECT_NEAR(e.Bt, 4.0, 1e-6);

    // At the arc height both branches give the same elements.
    MffType a = trapezoid(4.0f, 1.0f, 0.02f);
    a.form = MffForm::ArcTrapezoid;
    MffType c = a;
    c.form = MffForm::Compound;
    c.arc = true;
    c.M2 = 1.0f;
    c.HA = c.HBo = 3.0f;
    // With side slope 1 the arc height works out to 2√2(1 − √0.5), about 0.83 m, which the next
    // line checks.
    const double f = reachArc(4.0f, 1.0f).f;
    EXPECT_NEAR(f, 2 * std::sqrt(2.0) * (1 - std::sqrt(0.5)), 1e-6);
    // Compared exactly at f, where the compound branch with arc = true must meet the arc-trapezoid
    // branch; its berms at 3 m lie above this depth.
    const MffElements ea = ReachSectionElements(a, f), ec = ReachSectionElements(c, f);
    EXPECT_NEAR(ea.A, ec.A, 1e-6);
    EXPECT_NEAR(ea.chi, ec.chi, 1e-6);
    EXPECT_NEAR(ea.Bt, ec.Bt, 1e-6);

    // A compound section below its lower berm is the trapezoid of M1, M2.
    MffType comp;
    comp.form = MffForm::Compound;
    comp.B = 5;
    comp.M1 = 1;
    comp.M2 = 2;
    comp.HA = 2;
    comp.HBo = 3;
    comp.BA = comp.BBo = 1;
    comp.MA = comp.MB = 1;
    e = ReachSectionElements(comp, 1.0);
    // Below the lower berm the width grows by M1 + M2 = 3 per metre: the top width is 5 + 3 = 8,
    // the area is (5 + 8)/2 · 1 = 6.5, and each side adds h·√(1 + M²).
    EXPECT_NEAR(e.A, 6.5, 1e-9);
    EXPECT_NEAR(e.chi, 5 + std::sqrt(2.0) + std::sqrt(5.0), 1e-9);
    EXPECT_NEAR(e.Bt, 8.0, 1e-9);
    // Above both berms: the area is the integral of the widths.
    e = ReachSectionElements(comp, 4.0);
    // Widths as the test builds them: X = 11 at 2 m; one berm of 1 m is added, then 3 per metre up
    // to 3 m gives Y = 15; the second berm adds 1, then 2 per metre up to 4 m, so the top width is
    // 18.
    const double X = 5 + 3 * 2.0, Y = X + 1 + (1 + 2) * 1.0;
    EXPECT_NEAR(e.A, (5 + X) / 2 * 2 + (X + 1 + Y) / 2 * 1 + (Y + 1 + Y + 1 + 2) / 2 * 1, 1e-9);
    EXPECT_NEAR(e.Bt, Y + 1 + 2, 1e-9);
}

// Manning's uniform discharge and the critical condition, solved apart.
TEST(ReachDepths, NormalAndCriticalDepthSatisfyTheirEquations)
{
    const MffType t = trapezoid(10, 1.5f, 0.025f);
    // The last argument picks the equation: false solves Manning's uniform flow, true the critical
    // condition.
    const MffDepth h0 = SolveReachDepth(t, 50, 0.001f, 1.0f, false);
    ASSERT_EQ(h0.status, MffSolve::Found);
    const MffElements e = ReachSectionElements(t, h0.h);
    // Manning's discharge at the found depth must come back to Q = 50 within 0.5 m³/s.
    EXPECT_NEAR(e.A * std::pow(e.A / e.chi, 2.0 / 3) * std::sqrt(0.001) / 0.025, 50, 0.5);
    const MffDepth hk = SolveReachDepth(t, 50, 0.001f, 1.0f, true);
    ASSERT_EQ(hk.status, MffSolve::Found);
    const MffElements k = ReachSectionElements(t, hk.h);
    // Critical flow means A³/Bt = αQ²/g, here 1 · 2500 / 9.81 ≈ 254.8.
    EXPECT_NEAR(k.A * k.A * k.A / k.Bt, 2500 / 9.81, 5.0);
    // A discharge the 20 m bracket cannot carry gives no depth.
    EXPECT_EQ(SolveReachDepth(t, 1e6f, 0.001f, 1.0f, false).status, MffSolve::NoSignChange);
}

TEST(ReachCurves, ClassificationTable)
{
    const MffType t = trapezoid(10, 1, 0.02f);
    MffType circ;
    circ.form = MffForm::Circle;
    circ.B = 1;
    // Each row gives a depth hp, a normal depth h0, a critical depth hk, a bed slope i, and the
    // curve name with the depth range [lo, hi] that ClassifyCurve must return; i = 0 marks a flat
    // bed and i < 0 an adverse one.
    const struct {
        double hp, h0, hk;
        float i;
        const MffType* type;
        const char* name;
        double lo, hi;
    } cases[] = {
        {2.0, 0.0, 1.0, 0.0f, &t, "bo", 1.1, 12.0},
        {1.0005, 0.0, 1.0, -0.001f, &t, "Co", 0.0, 0.9},
        {3.0, 2.0, 1.0, 0.001f, &t, "a1", 1.0, 12.0},
        {1.5, 2.0, 1.0, 0.001f, &t, "b1", 1.0, 3.0},
        {0.5, 2.0, 1.0, 0.001f, &t, "C1", 0.0, 0.9},
        {2.0, 1.0, 1.0, 0.01f, &t, "a3", 1.0, 11.0},
        {0.5, 1.0, 1.0, 0.01f, &t, "C3", 0.0, 1.0},
        {2.0, 1.0, 1.5, 0.01f, &t, "a2", 1.5, 11.5},
        {1.2, 1.0, 1.5, 0.01f, &t, "b2", 0.5, 1.5},
        {0.8, 1.0, 1.5, 0.01f, &t, "C2", 0.0, 1.0},
        {1.5, 1.2, 0.6, 0.001f, &circ, "a1", 0.6, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MffCurve k = ClassifyCurve(c.hp, c.h0, c.hk, c.i, *c.type);
        EXPECT_EQ(k.name, QString::fromLatin1(c.name));
        EXPECT_NEAR(k.lo, c.lo, 1e-9);
        EXPECT_NEAR(k.hi, c.hi, 1e-9);
    }
}

// dL between two depths by the direct-step formula over the same means.
double directStep(const MffType& t, double Q, double i, double alpha, double h1, double h2)
{
    // Only a trapezoid's elements are used here. C is Chezy's coefficient R^(1/6)/n, and E is the
    // specific energy, with 2g taken as 19.62.
    auto el = [&](double h, double& v, double& R, double& C, double& E) {
        const double A = (t.B + t.M1 * h) * h;
        const double chi = t.B + 2 * h * std::sqrt(1 + double(t.M1) * t.M1);
        v = Q / A;
        R = A / chi;
        C = std::pow(R, 1.0 / 6) / t.n;
        E = h + alpha * v * v / 19.62;
    };
    double v1, R1, C1, E1, v2, R2, C2, E2;
    el(h1, v1, R1, C1, E1);
    el(h2, v2, R2, C2, E2);
    // The step uses arithmetic means of v, R and C over the two depths, so dL = ΔE / (i −
    // v²/(C²R)).
    const double v = (v1 + v2) / 2, R = (R1 + R2) / 2, C = (C1 + C2) / 2;
    return (E2 - E1) / (i - v * v / (C * C * R));
}

TEST(ReachMarch, PrismaticTrapezoidFollowsTheDirectStep)
{
    const MffType t = trapezoid(10, 1.5f, 0.025f);
    // The depths fall upstream from the downstream start H0 = 3.5. They lie above normal depth, so
    // ΔE and the step come out negative.
    const double depths[] = {3.5, 3.2, 2.9, 2.6, 2.4};
    MffInput in;
    in.Q = 50;
    in.H0 = 3.5f;
    in.alpha = 1.0f;
    in.types = {t};
    in.sections.push_back({0, 0, 0.001f});
    double L = 0;
    // Each section's length is the direct-step length between neighbouring depths, so the march
    // has to return those depths to within 0.01 m.
    for (int k = 1; k < 5; ++k) {
        const float dL = float(directStep(t, 50, 0.001, 1.0, depths[k - 1], depths[k]));
        in.sections.push_back({0, dL, 0.001f});
        L += dL;
    }
    const MffResult r = computeReachProfile(in);
    ASSERT_TRUE(r.ok()) << mffStopText(r).toStdString();
    ASSERT_EQ(r.rows.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(r.rows[k].h, depths[k], 0.01) << k;
        EXPECT_EQ(r.rows[k].curve, QStringLiteral("a1"));
    }
    EXPECT_LT(in.sections[1].dL, 0);  // computed upstream: L decreases
    EXPECT_NEAR(r.rows[4].L, L, 1e-3);
    EXPECT_LT(r.rows[4].L, r.rows[1].L);
    // Velocity at the start: 50 / ((10 + 1.5·3.5)·3.5) = 50/53.375 ≈ 0.937 m/s.
    EXPECT_NEAR(r.rows[0].v, 50 / ((10 + 1.5 * 3.5) * 3.5), 1e-4);

    // Started at its normal depth, a uniform reach stays there.
    MffInput u = in;
    // Sixty halvings of [0.5, 5] shrink the bracket far below a float's resolution, so lo is
    // Manning's normal depth.
    double lo = 0.5, hi = 5;  // Manning's normal depth, to the float's resolution
    for (int k = 0; k < 60; ++k) {
        const double h = (lo + hi) / 2, A = (10 + 1.5 * h) * h, chi = 10 + 2 * h * std::sqrt(3.25);
        (A * std::pow(A / chi, 2.0 / 3) * std::sqrt(0.001) / 0.025 < 50 ? lo : hi) = h;
    }
    u.H0 = float(lo);
    EXPECT_NEAR(SolveReachDepth(t, 50, 0.001f, 1.0f, false).h, u.H0, 0.005);
    for (int k = 1; k < 5; ++k)
        u.sections[k].dL = 200;
    const MffResult ru = computeReachProfile(u);
    ASSERT_TRUE(ru.ok());
    for (const MffRow& row : ru.rows)
        EXPECT_NEAR(row.h, u.H0, 0.005);
}

TEST(ReachMarch, FlatReachesAndStops)
{
    MffInput in;
    in.Q = 20;
    in.H0 = 2.0f;
    in.types = {trapezoid(6, 1, 0.02f)};
    // Both sections have zero slope; the second lies 100 m upstream, at L = −100.
    in.sections = {{0, 0, 0.0f}, {0, -100, 0.0f}};
    MffResult r = computeReachProfile(in);
    ASSERT_TRUE(r.ok());
    // On a flat bed no normal depth exists, and the row reports it as 0.
    EXPECT_EQ(r.rows[0].h0, 0.0);
    EXPECT_EQ(r.rows[0].curve, QStringLiteral("bo"));
    EXPECT_NEAR(r.rows[1].L, -100, 1e-9);
    EXPECT_GT(r.rows[1].h, 2.0);  // upstream of a flat reach the water stands higher

    // A depth below critical on a flat reach: "Co"; with hk < 0.1 m its
    // bracket is empty and the march stops there.
    in.Q = 0.05f;
    in.H0 = 0.01f;
    r = computeReachProfile(in);
    EXPECT_EQ(r.stop, MffStop::EmptyBracket);
    EXPECT_EQ(r.stopSection, 1);
    EXPECT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].curve, QStringLiteral("Co"));

    ReportWriter rep;
    writeMffReport(rep, QStringLiteral("工程1"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)),
                   {"0.05", "1", "1", "0.01", "1.1"}, {}, {}, r);
    EXPECT_TRUE(rep.lines().contains(QStringLiteral("0     0.010     0.000     %1     %2     0.000     0.000     Co")
                                         .arg(numfmt::fixed(r.rows[0].hk, 3, false), numfmt::fixed(r.rows[0].v, 3, false))));
    // The stop message is written as the last line but one of the report.
    EXPECT_EQ(rep.lines()[rep.lines().size() - 2], mffStopText(r));
}

}  // namespace

namespace {

TEST(ReachProject, RoundTripAndRefusals)
{
    // One circular type of 13 columns, where "--" fills the columns a circle does not use, and two
    // reaches of 4 columns each.
    const MffColumns types = {{"1", "圆    形", "0.014", "1.5", "--", "--", "--", "--", "--", "--", "--", "--", "--"}};
    const MffColumns reaches = {{"0", "1", "0", "0.002"}, {"1", "1", "100", "0.002"}};
    ProjectFileWriter w;
    writeMffProject(w, QStringLiteral("p"), {"3", "1", "1", "0.8", "1.0"}, types, reaches);
    // 6 header items, 13 type columns and 2 × 4 reach columns, which is 27 items in all.
    EXPECT_EQ(w.count(), 6 + 13 + 8);
    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(w.bytes()));
    MffProject p;
    ASSERT_TRUE(readMffProject(r, p, nullptr));
    EXPECT_EQ(p.types, types);
    EXPECT_EQ(p.reaches, reaches);

    const QByteArray whole = w.bytes();
    // One file cut 10 bytes short, and one whose third parameter has been replaced by text that is
    // not a number.
    const QByteArray bad[] = {
        whole.left(whole.size() - 10),                                   // ends early
        QByteArray(whole).replace("\"1\"\r\n\"1\"\r\n\"0.8\"", "\"x\"\r\n\"1\"\r\n\"0.8\""),  // K no number
    };
    for (const QByteArray& b : bad) {
        ProjectFileReader rb;
        ASSERT_TRUE(rb.openBytes(b));
        MffProject q = p;
        QString err;
        EXPECT_FALSE(readMffProject(rb, q, &err));
        EXPECT_FALSE(err.isEmpty());
        // A refused read leaves the target project as it was before the call.
        EXPECT_EQ(q.types, types);
    }
}

}  // namespace
