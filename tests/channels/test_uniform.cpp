#include "channels/core/uniform.h"
#include "channels/core/mqfreport.h"
#include "platform/core/report.h"
#include "channels/channelfixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

UniformSection trapezoid(float b, float m) { UniformSection s; s.shape = 1; s.b = b; s.m = m; return s; }
UniformSection circle(float D) { UniformSection s; s.shape = 2; s.D = D; return s; }
UniformSection ushape(float r) { UniformSection s; s.shape = 3; s.r = r; return s; }
UniformSection parabola() { UniformSection s; s.shape = 4; return s; }
UniformSection arcBottom(float b, float m, float f) { UniformSection s; s.shape = 6; s.b = b; s.m = m; s.f = f; return s; }
// As typed: trench b1, upper bottom width b2, trench height h1, upper slope
// m1, trench slope m2.
UniformSection twoStage(float b1, float b2, float h1, float m1, float m2)
{
    UniformSection s; s.shape = 5; s.b1 = b1; s.b2 = b2; s.h1 = h1; s.m1 = m1; s.m2 = m2;
    return s;
}
UniformSection berms(std::array<float, 11> d) { UniformSection s; s.shape = 7; s.compound2 = d; return s; }

// The same section in the test's reference description.
chantest::Section reference(const UniformSection& u)
{
    chantest::Section s;
    s.shape = u.shape;
    s.b = u.b; s.m = u.m; s.D = u.D; s.r = u.r; s.f = u.f; s.c7 = u.compound2;
    if (u.shape == 5) {
        s.b1 = u.b1; s.h1 = u.h1; s.m2 = u.m2; s.m = u.m1;
        s.b = (u.b2 - u.b1 - 2 * u.m2 * u.h1) / 2;
    }
    return s;
}

UniformInput input(UniformTarget t, const UniformSection& s, float Q, float i, float n)
{
    UniformInput in;
    in.target = t;
    in.section = s;
    in.Q = Q;
    in.i = i;
    in.n = n;
    in.alpha = 1;
    return in;
}

// The report lines the window writes for this input and result.
QStringList reportLines(const UniformInput& in, const UniformResult& r)
{
    ReportWriter rep;
    MqfGrid grid;
    writeUniformReport(rep, MqfReportHead{}, grid, in.section.shape - 1, in, r);
    return rep.lines();
}

TEST(UniformFlow, NormalDepthTargetOfTheWorkedTrapezoid)
{
    const UniformResult r = computeUniform(input(UniformTarget::NormalDepth, trapezoid(3, 1.5f), 10, 0.0005f, 0.025f));
    ASSERT_TRUE(r.ok) << uniformMessage(r).toStdString();
    EXPECT_NEAR(r.h0, 1.831, 5e-4);
    EXPECT_NEAR(r.hk, 0.892, 5e-4);
    EXPECT_NEAR(r.ik, 0.00786, 5e-6);
    EXPECT_TRUE(r.showRC);
    EXPECT_FALSE(r.hasCompositeN);
    const double A0 = r.h0 * (3 + 1.5 * r.h0);
    EXPECT_NEAR(r.el.A, A0, 1e-5);
    EXPECT_NEAR(r.el.B, 3 + 3.0 * r.h0, 1e-5);
    EXPECT_NEAR(r.el.R, r.el.A / r.el.chi, 1e-6);
    EXPECT_NEAR(r.el.C, std::pow(r.el.R, 1.0 / 6) / 0.025, 1e-4);
    EXPECT_NEAR(r.V, 10 / A0, 1e-5);
    const double Ak = r.hk * (3 + 1.5 * r.hk);
    EXPECT_NEAR(r.critical.A, Ak, 1e-5);
    EXPECT_NEAR(r.critical.B, 3 + 3.0 * r.hk, 1e-5);
    EXPECT_NEAR(r.critical.R, r.critical.A / r.critical.chi, 1e-6);
    EXPECT_EQ(r.n, 0.025f);
    EXPECT_GT(r.iterations, 0);  // of the critical depth's search
    EXPECT_LE(r.iterations, 2000);
}

// Realistic channels of every shape, from a small ditch to a large river:
// h0, hk and ik as the target reports them, substituted back into their
// equations with the test's own geometry, hold to 0.1 %.
TEST(UniformFlow, ReportedDepthsAndSlopeSatisfyTheirEquations)
{
    struct Case {
        UniformSection s;
        float Q, i, n, alpha;
    };
    const std::array<float, 11> bermDims{4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, 0.02f, 0.035f};
    const Case cases[] = {
        {trapezoid(0.3f, 0), 0.01f, 0.001f, 0.013f, 1.0f},
        {trapezoid(3, 1.5f), 10, 0.0005f, 0.025f, 1.05f},
        {trapezoid(1, 1), 0.5f, 0.1f, 0.04f, 1.0f},
        {trapezoid(50, 2), 2000, 0.0002f, 0.03f, 1.1f},
        {trapezoid(200, 2), 10000, 1e-5f, 0.035f, 1.05f},
        {circle(0.3f), 0.01f, 0.001f, 0.011f, 1.0f},
        {circle(1.5f), 1, 0.002f, 0.014f, 1.05f},
        {circle(5), 30, 0.0005f, 0.014f, 1.1f},
        {ushape(0.3f), 0.05f, 0.002f, 0.014f, 1.0f},
        {ushape(1), 3, 0.001f, 0.015f, 1.05f},
        {ushape(2), 40, 0.0008f, 0.02f, 1.1f},
        {parabola(), 0.02f, 0.001f, 0.02f, 1.0f},
        {parabola(), 5, 0.0003f, 0.025f, 1.1f},
        {parabola(), 100, 0.01f, 0.035f, 1.05f},
        {twoStage(2, 10, 1, 2, 1), 1, 0.0005f, 0.025f, 1.0f},
        {twoStage(2, 10, 1, 2, 1), 50, 0.0005f, 0.025f, 1.05f},
        {twoStage(2, 10, 1, 2, 1), 500, 0.0005f, 0.03f, 1.1f},
        {arcBottom(3, 1, 0.4f), 0.1f, 0.001f, 0.015f, 1.0f},
        {arcBottom(3, 1, 0.4f), 10, 0.0005f, 0.02f, 1.05f},
        {arcBottom(3, 1, 0.4f), 100, 0.002f, 0.03f, 1.1f},
        {berms(bermDims), 1, 0.001f, 0, 1.0f},
        {berms(bermDims), 15, 0.001f, 0, 1.05f},
        {berms(bermDims), 300, 0.0001f, 0, 1.1f},
    };
    const double g = 9.81;
    auto close = [](double a, double b) { return std::fabs(a - b) <= 1e-3 * std::max(std::fabs(a), std::fabs(b)); };
    for (const Case& c : cases) {
        const chantest::Section ref = reference(c.s);
        SCOPED_TRACE(std::string(ref.name) + " Q=" + std::to_string(c.Q));
        UniformInput in = input(UniformTarget::NormalDepth, c.s, c.Q, c.i, c.n);
        in.alpha = c.alpha;
        const UniformResult r = computeUniform(in);
        ASSERT_TRUE(r.ok) << uniformMessage(r).toStdString();
        const bool compound = c.s.shape == 5 || c.s.shape == 7;

        EXPECT_TRUE(close(chantest::carried(ref, r.h0, c.n, c.i), c.Q)) << "h0=" << r.h0;

        const chantest::Geometry gk = chantest::geometry(ref, r.hk);
        if (compound) {
            double qc = 0;
            for (const auto& p : gk.parts)
                if (p.B > 0)
                    qc += std::sqrt(g * p.A * p.A * p.A / (c.alpha * p.B));
            EXPECT_TRUE(close(qc, c.Q)) << "hk=" << r.hk;
        } else {
            const auto& w = gk.whole;
            EXPECT_TRUE(close(c.alpha * double(c.Q) * c.Q * w.B, g * w.A * w.A * w.A)) << "hk=" << r.hk;
        }

        // ik = g chi / (alpha C^2 B) at hk, n the roughness in force (shape
        // 7: the composite roughness of the normal depth).
        const double n = c.s.shape == 7 ? r.compositeN : c.n;
        const auto& w = gk.whole;
        const double C = std::pow(w.A / w.P, 1.0 / 6.0) / n;
        EXPECT_TRUE(close(r.ik, g * w.P / (c.alpha * C * C * w.B))) << "ik=" << r.ik;
    }
}

// Values that single precision cannot hold (a slope of 1e-60, a discharge
// of 1e-46, a trapezoid 1e-11 m deep) once went out as results; substituted
// back they do not satisfy their equation, and the target says it has no
// solution.
TEST(UniformFlow, ValuesThatLostTheirDigitsAreNoResult)
{
    struct Case {
        const char* what;
        UniformTarget target;
        float Q, i, n, h, extra;
        UniformFailure failure;
    };
    const Case cases[] = {
        {"discharge underflows", UniformTarget::Discharge, 0, 1e-20f, 3e38f, 2, 0, UniformFailure::DischargeAtDepth},
        {"slope underflows", UniformTarget::BedSlope, 1e-30f, 0, 0.014f, 2, 0, UniformFailure::SlopeAtDepth},
        {"ratio depth too small", UniformTarget::WidthDepthRatio, 1e-30f, 0.001f, 0.014f, 0, 2, UniformFailure::RatioDepth},
        {"velocity roots too shallow", UniformTarget::PermittedVelocity, 10, 1e11f, 0.014f, 0, 1.5f,
         UniformFailure::NoVelocitySolution},
        {"width below 0", UniformTarget::BottomWidth, 1e-30f, 0.001f, 0.014f, 2, 0, UniformFailure::WidthBelowBracket},
    };
    for (const Case& c : cases) {
        UniformInput in = input(c.target, trapezoid(10, 0.5f), c.Q, c.i, c.n);
        in.h = c.h;
        in.beta = c.extra;
        in.v = c.extra;
        const UniformResult r = computeUniform(in);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.failure, c.failure) << c.what;
        EXPECT_FALSE(uniformMessage(r).isEmpty()) << c.what;
        // The report gives no value for what was sought.
        for (const QString& l : reportLines(in, r)) {
            for (const char* result : {"渠道过流量Q=", "底坡i=", "正常水深ho=", "底宽b="})
                EXPECT_FALSE(l.startsWith(QString::fromUtf8(result))) << c.what << ": " << l.toStdString();
        }
    }
    // A realistic input of the same targets still computes.
    for (const Case& c : cases) {
        UniformInput in = input(c.target, trapezoid(10, 0.5f), 50, 0.001f, 0.014f);
        in.h = 2;
        in.beta = 2;
        in.v = 1.5f;
        const UniformResult r = computeUniform(in);
        EXPECT_TRUE(r.ok) << c.what << ": " << uniformMessage(r).toStdString();
    }
}

TEST(UniformFlow, CompoundSectionsReportNoRadiusAndShape7ItsCompositeRoughness)
{
    const std::array<float, 11> dims{4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, 0.02f, 0.035f};
    UniformResult r = computeUniform(input(UniformTarget::NormalDepth, berms(dims), 40, 0.001f, 0));
    ASSERT_TRUE(r.ok) << uniformMessage(r).toStdString();
    EXPECT_FALSE(r.showRC);
    EXPECT_TRUE(r.hasCompositeN);
    EXPECT_GT(r.compositeN, 0.02f);
    EXPECT_LT(r.compositeN, 0.035f);
    EXPECT_EQ(r.n, r.compositeN);
    EXPECT_GT(r.ik, 0.0f);

    r = computeUniform(input(UniformTarget::NormalDepth, twoStage(2, 10, 1, 2, 1), 20, 0.001f, 0.025f));
    ASSERT_TRUE(r.ok) << uniformMessage(r).toStdString();
    EXPECT_FALSE(r.showRC);
    EXPECT_FALSE(r.hasCompositeN);
    EXPECT_EQ(r.n, 0.025f);
    EXPECT_EQ(sectionDims(twoStage(2, 10, 1, 2, 1)).b, 3.0f);  // berm width (10 - 2 - 2*1*1)/2
}

// Every target is the inverse of Manning's formula for one unknown: starting
// from the normal depth of a known channel, each target must give back the
// quantity that was known.
TEST(UniformFlow, EveryTargetInvertsTheNormalDepth)
{
    const float Q = 12, i = 0.0006f, n = 0.022f;
    struct Case {
        const char* what;
        UniformSection s;
    };
    const Case cases[] = {
        {"trapezoid", trapezoid(3, 1.5f)},
        {"rectangle", trapezoid(2.5f, 0)},
        {"circle", circle(4)},
        {"U", ushape(1.4f)},
        {"parabola", parabola()},
        {"arc bottom", arcBottom(3, 1.25f, 0.4f)},
    };
    for (const auto& c : cases) {
        const UniformResult base = computeUniform(input(UniformTarget::NormalDepth, c.s, Q, i, n));
        ASSERT_TRUE(base.ok) << c.what;
        const float h0 = base.h0;

        UniformInput in = input(UniformTarget::Discharge, c.s, 0, i, n);
        in.h = h0;
        UniformResult r = computeUniform(in);
        ASSERT_TRUE(r.ok) << c.what;
        EXPECT_NEAR(r.Q, Q, 2e-3) << c.what;
        EXPECT_NEAR(r.V, r.Q / r.el.A, 1e-6);

        in = input(UniformTarget::BedSlope, c.s, Q, 0, n);
        in.h = h0;
        r = computeUniform(in);
        ASSERT_TRUE(r.ok) << c.what;
        EXPECT_NEAR(r.i, i, 2e-7) << c.what;

        in = input(UniformTarget::Roughness, c.s, Q, i, 0);
        in.h = h0;
        r = computeUniform(in);
        ASSERT_TRUE(r.ok) << c.what;
        EXPECT_NEAR(r.n, n, 5e-6) << c.what;
        EXPECT_NEAR(r.el.C, std::pow(r.el.R, 1.0 / 6) / r.n, 1e-3);
    }

    // The trapezoid targets: bottom width at h0, depth and width from the
    // ratio b/h0, and from the velocity Q/A.
    const UniformSection t = trapezoid(3, 1.5f);
    const UniformResult base = computeUniform(input(UniformTarget::NormalDepth, t, Q, i, n));
    UniformInput in = input(UniformTarget::BottomWidth, trapezoid(0, 1.5f), Q, i, n);
    in.h = base.h0;
    UniformResult r = computeUniform(in);
    ASSERT_TRUE(r.ok) << uniformMessage(r).toStdString();
    EXPECT_NEAR(r.b, 3, 2e-3);
    EXPECT_GT(r.iterations, 0);

    in = input(UniformTarget::WidthDepthRatio, trapezoid(0, 1.5f), Q, i, n);
    in.beta = 3 / base.h0;
    r = computeUniform(in);
    ASSERT_TRUE(r.ok) << uniformMessage(r).toStdString();
    EXPECT_NEAR(r.h0, base.h0, 2e-4);
    EXPECT_NEAR(r.b, 3, 5e-4);
    EXPECT_NEAR(r.V, Q / r.el.A, 1e-6);

    in = input(UniformTarget::PermittedVelocity, trapezoid(0, 1.5f), Q, i, n);
    in.v = base.V;
    r = computeUniform(in);
    ASSERT_TRUE(r.ok) << uniformMessage(r).toStdString();
    bool found = false;
    for (const auto& s : r.solutions)
        if (s.accepted && std::fabs(s.h0 - base.h0) < 1e-3 && std::fabs(s.b - 3) < 2e-3)
            found = true;
    EXPECT_TRUE(found);
}

TEST(UniformFlow, DischargeOfCompoundSectionsAddsItsParts)
{
    struct Case {
        const char* what;
        UniformSection s;
        float h;
    };
    const Case cases[] = {
        {"two-stage within the trench", twoStage(2, 10, 1, 2, 1), 0.7f},
        {"two-stage over the berms (counted twice)", twoStage(2, 10, 1, 2, 1), 1.8f},
        {"berms, main channel", berms({4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, 0.02f, 0.035f}), 0.9f},
        {"berms, low berm", berms({4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, 0.02f, 0.035f}), 1.6f},
        {"berms, both", berms({4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, 0.02f, 0.035f}), 2.6f},
    };
    const float i = 0.0009f, n = 0.025f;
    for (const auto& c : cases) {
        UniformInput in = input(UniformTarget::Discharge, c.s, 0, i, n);
        in.h = c.h;
        const UniformResult r = computeUniform(in);
        ASSERT_TRUE(r.ok) << c.what;
        EXPECT_NEAR(r.Q, chantest::carried(reference(c.s), c.h, n, i), 1e-4 * r.Q) << c.what;
        EXPECT_FALSE(r.showRC);
        EXPECT_EQ(r.hasCompositeN, c.s.shape == 7) << c.what;
        if (c.s.shape == 7) {
            EXPECT_EQ(r.n, r.compositeN);
        }
        EXPECT_EQ(r.h0, c.h);
    }
}

TEST(UniformFlow, DoublingTheDischargeQuadruplesTheSlope)
{
    UniformInput in = input(UniformTarget::BedSlope, circle(2), 1.5f, 0, 0.014f);
    in.h = 0.8f;
    const float i1 = computeUniform(in).i;
    in.Q = 3;
    const float i2 = computeUniform(in).i;
    EXPECT_FLOAT_EQ(i2, 4 * i1);
}

TEST(UniformFlow, TriangleFromAZeroWidthDepthRatio)
{
    UniformInput in = input(UniformTarget::WidthDepthRatio, trapezoid(0, 2), 3, 0.001f, 0.02f);
    in.beta = 0;
    const UniformResult r = computeUniform(in);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.b, 0.0f);
    chantest::Section tri;
    tri.shape = 1;
    tri.m = 2;
    EXPECT_NEAR(chantest::carried(tri, r.h0, 0.02, 0.001), 3, 1e-4);
}

TEST(UniformFlow, BottomWidthOutsideTheBracketIsRefused)
{
    struct Case {
        const char* what;
        float Q, h;
    };
    const Case cases[] = {
        {"wider than 60 m needed", 500, 0.5f},
        {"even a triangle carries more", 1, 3},
    };
    for (const auto& c : cases) {
        UniformInput in = input(UniformTarget::BottomWidth, trapezoid(0, 1), c.Q, 0.001f, 0.02f);
        in.h = c.h;
        const UniformResult r = computeUniform(in);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.hasMain) << c.what;
        EXPECT_EQ(r.depthStatus, DepthStatus::NoRoot) << c.what;
        EXPECT_FALSE(uniformMessage(r).isEmpty());
        EXPECT_EQ(r.iterations, 2001) << c.what;
    }
}

TEST(UniformFlow, PermittedVelocityRejectsTheRootWithoutABottom)
{
    // The deeper root of the quadratic gives b < 0 here; only the shallow,
    // wide section is a trapezoid.
    UniformInput in = input(UniformTarget::PermittedVelocity, trapezoid(0, 1.5f), 10, 0.0005f, 0.025f);
    in.v = 0.8f;
    UniformResult r = computeUniform(in);
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.solutions[0].accepted);
    EXPECT_LT(r.solutions[0].b, 0.0f);
    ASSERT_TRUE(r.solutions[1].accepted);
    // The report says the first root was dropped, and only that one.
    const QStringList lines = reportLines(in, r);
    EXPECT_TRUE(lines.contains(QStringLiteral("第一组解的底宽b为负值，不是可行的梯形断面，已舍去。")));
    EXPECT_FALSE(lines.contains(QStringLiteral("第二组解的底宽b为负值，不是可行的梯形断面，已舍去。")));
    const auto& s = r.solutions[1];
    EXPECT_GT(s.b, 0.0f);
    // The accepted section has the area Q/v and the velocity's radius.
    EXPECT_NEAR(s.el.A, 12.5, 1e-3);
    EXPECT_NEAR(s.h0 * (s.b + 1.5 * s.h0), 12.5, 1e-3);
    EXPECT_NEAR(s.el.R, std::pow(0.025 * 0.8 / std::sqrt(0.0005), 1.5), 1e-5);
    EXPECT_NEAR(s.el.A / s.el.chi, s.el.R, 1e-4);

    // In a rectangle both roots have a bottom: both kept.
    in.section.m = 0;
    r = computeUniform(in);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.solutions[0].accepted);
    EXPECT_TRUE(r.solutions[1].accepted);
    EXPECT_GT(r.solutions[0].h0, r.solutions[1].h0);
}

TEST(UniformFlow, PermittedVelocityDoubleRootAndNoRoot)
{
    // A best rectangle (b = 2h): R = (n v / sqrt(i))^1.5 = 0.125 exactly,
    // A = 0.125, chi = 1, the discriminant is exactly 0.
    UniformInput in = input(UniformTarget::PermittedVelocity, trapezoid(0, 0), 0.25f, 0.0625f, 0.03125f);
    in.v = 2;
    UniformResult r = computeUniform(in);
    ASSERT_TRUE(r.ok);
    for (const auto& s : r.solutions) {
        EXPECT_TRUE(s.accepted);
        EXPECT_FLOAT_EQ(s.h0, 0.25f);
        EXPECT_FLOAT_EQ(s.b, 0.5f);
    }

    in.v = 2.5f;  // too fast for any rectangle to carry Q with that radius
    r = computeUniform(in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(uniformMessage(r), QStringLiteral("您好，您给定的参数中可能是v或n太大，\n或者Q或i太小，请重新选定参数！谢谢使用！"));
    EXPECT_EQ(reportLines(in, r).last(), QStringLiteral("解不存在，给定的参数中可能是v或n太大，或者Q或i太小，请重新选定参数！"));
}

TEST(UniformFlow, InputsTheFormulasCannotTakeAreRefusedBeforeComputing)
{
    struct Case {
        const char* what;
        UniformInput in;
    };
    auto with = [](UniformInput in, auto edit) { edit(in); return in; };
    const UniformInput t0 = input(UniformTarget::NormalDepth, trapezoid(2, 1), 5, 0.001f, 0.014f);
    UniformInput t1 = input(UniformTarget::Discharge, circle(1), 0, 0.001f, 0.014f);
    t1.h = 0.5f;
    const Case cases[] = {
        {"level bed", with(t0, [](UniformInput& x) { x.i = 0; })},
        {"adverse bed", with(t0, [](UniformInput& x) { x.i = -0.002f; })},
        {"no discharge", with(t0, [](UniformInput& x) { x.Q = 0; })},
        {"no roughness", with(t0, [](UniformInput& x) { x.n = 0; })},
        {"no alpha", with(t0, [](UniformInput& x) { x.alpha = 0; })},
        {"negative width", with(t0, [](UniformInput& x) { x.section.b = -1; })},
        {"not a number", with(t0, [](UniformInput& x) { x.section.m = std::nanf(""); })},
        {"depth above the crown", with(t1, [](UniformInput& x) { x.h = 1.2f; })},
        {"no depth", with(t1, [](UniformInput& x) { x.h = 0; })},
        {"berm narrower than nothing",
         with(t0, [](UniformInput& x) { x.section = twoStage(2, 4, 1, 1, 2); })},
        {"slope of a compound section",
         with(t1, [](UniformInput& x) { x.target = UniformTarget::BedSlope; x.Q = 1; x.section = twoStage(2, 10, 1, 1, 1); })},
        {"velocity zero",
         with(t0, [](UniformInput& x) { x.target = UniformTarget::PermittedVelocity; x.v = 0; })},
        {"ratio and slope both zero",
         with(t0, [](UniformInput& x) { x.target = UniformTarget::WidthDepthRatio; x.section.m = 0; x.beta = 0; })},
    };
    for (const auto& c : cases) {
        const UniformResult r = computeUniform(c.in);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.hasMain) << c.what;
        EXPECT_FALSE(uniformMessage(r).isEmpty()) << c.what;
        EXPECT_EQ(r.iterations, 0) << c.what;
    }
    UniformInput in = t1;
    in.target = UniformTarget::Roughness;
    in.Q = 1;
    in.section = berms({4, 3, 5, 2, 1, 1, 0.5f, 2, 1.5f, 0.02f, 0.035f});
    EXPECT_EQ(uniformMessage(computeUniform(in)), QStringLiteral("您好，暂不提供此项计算，请重新选择！"));
}

} // namespace
