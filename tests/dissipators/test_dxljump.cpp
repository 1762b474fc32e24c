// Hydraulic-jump routines and the stilling-basin design, against the worked
// values and against an independent solution of the same equations.
#include "dissipators/core/dxljump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr double kG = 9.81;

BasinInput defaults(BasinType type = BasinType::Deepened)
{
    BasinInput in;
    in.type = type;
    in.E0 = 7.08f;
    in.Q = 54.1f;
    in.ht = 3;
    in.B = 5;
    in.Bk = 5;
    in.phi = 0.95f;
    in.phiOut = 0.95f;
    in.phi1 = 0.9f;
    in.m = 0.42f;
    in.e = 3;
    in.eps = 0.7f;
    return in;
}

// Plain bisection on a sign change, in double precision.
double bisect(const std::function<double(double)>& f, double a, double b)
{
    for (int k = 0; k < 200; ++k) {
        const double c = (a + b) / 2;
        if ((f(a) < 0) == (f(c) < 0))
            a = c;
        else
            b = c;
    }
    return (a + b) / 2;
}

// Secant method, a root finder of another kind.
double secant(const std::function<double(double)>& f, double x0, double x1)
{
    for (int k = 0; k < 100 && std::fabs(x1 - x0) > 1e-12; ++k) {
        const double x2 = x1 - f(x1) * (x1 - x0) / (f(x1) - f(x0));
        x0 = x1;
        x1 = x2;
    }
    return x1;
}

TEST(JumpRoutines, ContractedDepthGateCaseAndMissingRoot)
{
    JumpState s;
    s.gate = true;
    s.e = 3;
    s.eps = 0.7f;
    s.E01 = 1;  // not used in the gate case
    s.q = 50;
    s.phi = 0.9f;
    EXPECT_NEAR(calcContractedDepth(s), 2.1f, 1e-6);

    s.gate = false;
    s.q = 10;
    s.phi = 0.95f;
    const double least = leastContractedEnergy(s.q, s.phi);
    s.E01 = float(least * 0.99);
    JumpTrouble t;
    EXPECT_EQ(calcContractedDepth(s, &t), 0.0f);
    EXPECT_TRUE(t.noContractedDepth);

    // Just above the least energy there is a root, and it is the smaller one.
    s.E01 = float(least * 1.05);
    JumpTrouble t2;
    const float hc = calcContractedDepth(s, &t2);
    EXPECT_FALSE(t2.noContractedDepth);
    EXPECT_LT(hc, std::cbrt(double(s.q) * s.q / (kG * s.phi * s.phi)));
    EXPECT_NEAR(hc + s.q * s.q / (2 * kG * s.phi * s.phi * hc * hc), s.E01, 2e-4);
}

TEST(JumpRoutines, SillSubmergenceTable)
{
    const struct {
        float ratio;
        float sigma;
    } cases[] = {{0.97f, 0.321f}, {0.46f, 0.998f}, {0.75f, 0.9075f}, {1.0f, 0.0f}, {1.3f, 0.0f}, {0.3f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(calcSillSubmergence(c.ratio), c.sigma, 5e-4) << c.ratio;
}

TEST(JumpRoutines, JumpLengthFormulaByFroudeSquared)
{
    JumpState s;
    s.E01 = 7.08f;
    s.q = 10.82f;
    s.phi = 0.95f;
    s.Q = 54.1f;
    s.B = 5;
    s.Bk = 6;
    const float hc2 = calcConjugateDepth(s);
    // Exactly 6 and exactly 17 both take 4.6·hc″.
    for (float fr2 : {6.0f, 17.0f}) {
        s.Fr2 = fr2;
        EXPECT_FLOAT_EQ(calcJumpLength(s), float(4.6 * hc2)) << fr2;
        EXPECT_FLOAT_EQ(s.Lk, 0.75f * float(4.6 * hc2));
        EXPECT_NEAR(s.theta, std::atan(0.5 / s.Lk), 1e-6);
    }
    // Just above 17: the angle iteration, whose fixed point satisfies
    // Lj = B·L/(B + 0.1·L·tan θ) with θ = atan(0.5/(0.75·Lj)).
    s.Fr2 = 17.0001f;
    JumpTrouble t;
    const float Lj = calcJumpLength(s, &t);
    EXPECT_FALSE(t.angleNotConverged);
    const float hc = calcContractedDepth(s);
    const double L = 10.3 * hc * std::pow(calcFroudeNumber(s) - 1.0, 0.81);
    EXPECT_NEAR(Lj, 5 * L / (5 + 0.1 * L * std::tan(s.theta)), 0.01);
    EXPECT_NE(Lj, float(4.6 * hc2));

    // A basin that narrows gives a negative angle.
    s.Bk = 4;
    s.Fr2 = 10;
    calcJumpLength(s);
    EXPECT_LT(s.theta, 0);

    // Equal widths: the closed forms; θ is left as it was.
    s.Bk = 5;
    s.theta = 0.25f;
    const float hcE = calcContractedDepth(s);
    const float hc2E = calcConjugateDepth(s);
    EXPECT_FLOAT_EQ(calcJumpLength(s), float(6.9 * (double(hc2E) - hcE)));
    EXPECT_EQ(s.theta, 0.25f);
}

// The deepened basin's fixed point, solved independently: S such that the
// contracted depth at E0 + S (the cubic), its conjugate depth (Bélanger) and
// the basin-depth formula agree.
TEST(BasinDesign, DeepenedDefaultsAgreeWithAnIndependentFixedPoint)
{
    const BasinResult r = designBasin(defaults());
    ASSERT_TRUE(r.ok());
    ASSERT_FALSE(r.submerged);
    EXPECT_EQ(r.passes, 6);
    ASSERT_EQ(r.blocks.size(), 1u);
    const BasinBlock& b = r.blocks[0];
    EXPECT_NEAR(b.hc, 0.940, 0.0005);
    EXPECT_NEAR(b.Fr, 3.790, 0.001);
    EXPECT_NEAR(b.hc2, 4.591, 0.0005);
    EXPECT_NEAR(b.Lj, 25.191, 0.0005);
    EXPECT_NEAR(b.S, 1.342, 0.0005);
    EXPECT_NEAR(b.Lk, 18.893, 0.0005);
    EXPECT_FALSE(b.hasAngle);

    const double q = 54.1 / 5, phi = 0.95, ht = 3;
    auto depthAt = [&](double E01) {
        return bisect([&](double h) { return h + q * q / (2 * kG * phi * phi * h * h) - E01; }, 1e-6,
                      std::cbrt(q * q / (kG * phi * phi)));
    };
    auto conjugate = [&](double hc) { return hc * (std::sqrt(1 + 8 * q * q / (kG * hc * hc * hc)) - 1) / 2; };
    auto basinDepth = [&](double hc2) {
        return 1.05 * hc2 - ht - q * q * (1 / std::pow(phi * ht, 2) - 1 / std::pow(1.05 * hc2, 2)) / (2 * kG);
    };
    const double S = secant([&](double s) { return basinDepth(conjugate(depthAt(7.08 + s))) - s; }, 1.0, 1.5);
    EXPECT_NEAR(b.S, S, 0.002);
    EXPECT_NEAR(b.hc, depthAt(7.08 + S), 0.002);
    EXPECT_NEAR(b.hc2, conjugate(depthAt(7.08 + S)), 0.002);
}

TEST(BasinDesign, WideningBasinConjugateDepthSatisfiesTheMomentumRelation)
{
    BasinInput in = defaults();
    in.Bk = 6;
    const BasinResult r = designBasin(in);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.blocks.size(), 1u);
    const BasinBlock& b = r.blocks[0];
    EXPECT_TRUE(b.hasAngle);
    EXPECT_GT(b.thetaDeg, 0);
    // (hc² − x²)(B + Bk) = 4Q²(1/(Bk·x) − 1/(B·hc)), the upper root, by the
    // secant method from the closed form of the equal-width basin.
    const double Q = 54.1, B = 5, Bk = 6, hc = b.hc;
    auto momentum = [&](double x) {
        return (hc * hc - x * x) * (B + Bk) - 4 * Q * Q * (1 / (Bk * x) - 1 / (B * hc)) / kG;
    };
    const double x = secant(momentum, b.hc2 * 0.9, b.hc2 * 1.1);
    EXPECT_NEAR(b.hc2, x, 0.002);
    EXPECT_GT(x, 2 * hc);
}

TEST(BasinDesign, GateCase)
{
    // e 1: hc = 0.7 whatever the floor, so the second pass finds S unchanged
    // and S is the basin-depth formula at the closed-form conjugate depth.
    BasinInput in = defaults();
    in.gate = true;
    in.e = 1;
    const BasinResult r = designBasin(in);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.passes, 2);
    ASSERT_EQ(r.blocks.size(), 1u);
    const double q = 54.1 / 5, hc = 0.7, ht = 3, phiOut = 0.95;
    const double hc2 = hc * (std::sqrt(1 + 8 * q * q / (kG * hc * hc * hc)) - 1) / 2;
    const double S = 1.05 * hc2 - ht - q * q * (1 / std::pow(phiOut * ht, 2) - 1 / std::pow(1.05 * hc2, 2)) / 19.62;
    EXPECT_NEAR(r.blocks[0].hc, 0.7, 1e-6);
    EXPECT_NEAR(r.blocks[0].hc2, hc2, 1e-4);
    EXPECT_NEAR(r.blocks[0].S, S, 1e-4);

    // e 3: hc = 2.1 gives a conjugate depth below the tailwater: a submerged
    // jump for every structure.
    for (BasinType type : {BasinType::Deepened, BasinType::EndSill, BasinType::Combined}) {
        BasinInput g = defaults(type);
        g.gate = true;
        const BasinResult s = designBasin(g);
        EXPECT_TRUE(s.submerged) << int(type);
        EXPECT_TRUE(s.blocks.empty());
        EXPECT_NEAR(s.hc, 2.1, 1e-6);
        EXPECT_LT(s.hc2, 3);
    }
}

TEST(BasinDesign, EndSillDefaultsNeedASecondSill)
{
    const BasinResult r = designBasin(defaults(BasinType::EndSill));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.blocks.size(), 2u);
    EXPECT_EQ(r.blocks[0].stage, 1);
    EXPECT_EQ(r.blocks[1].stage, 2);
    EXPECT_FALSE(r.blocks[1].hasAngle);
    // The sill height satisfies its own formula with the final σs and H10.
    const BasinBlock& b = r.blocks[0];
    const double q1 = 54.1 / 5;
    const double H10 = std::pow(q1 / (4.43 * b.sigma * 0.42), 2.0 / 3);
    EXPECT_NEAR(b.C, 1.05 * b.hc2 + q1 * q1 / 19.62 / std::pow(1.05 * b.hc2, 2) - H10, 0.002);
    EXPECT_GT(b.hc2, 3);
}

TEST(BasinDesign, CombinedBasinMeetsBothConditions)
{
    const BasinResult r = designBasin(defaults(BasinType::Combined));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.blocks.size(), 1u);
    const BasinBlock& b = r.blocks[0];
    // S and C: 1.05·hc″ = S + C + H10 − q1²/(2g(1.05hc″)²), the sill free.
    const double q1 = 54.1 / 5;
    const double H10 = std::pow(q1 / (4.43 * 0.42), 2.0 / 3);
    EXPECT_NEAR(b.S + b.C + H10 - q1 * q1 / 19.62 / std::pow(1.05 * b.hc2, 2), 1.05 * b.hc2, 0.01);
    EXPECT_GT(b.S, 0);
}

// A head width of 1e30 (refused by the window, its former hang): the
// contracted-depth search cannot meet its tolerance, and the design still
// ends (bench/ times it) with the loops that ran out said and every value
// it shows finite.
TEST(BasinDesign, AContractedDepthThatNeverConvergesStillEnds)
{
    for (BasinType type : {BasinType::Deepened, BasinType::EndSill, BasinType::Combined}) {
        for (float Bk : {1e30f, 2e30f}) {
            BasinInput in = defaults(type);
            in.B = 1e30f;
            in.Bk = Bk;
            const BasinResult r = designBasin(in);
            SCOPED_TRACE(int(type));
            EXPECT_FALSE(r.ok());
            for (const BasinBlock& b : r.blocks)
                for (float v : {b.hc, b.Fr, b.hc2, b.Lj, b.S, b.C, b.Lk})
                    EXPECT_TRUE(std::isfinite(v));
        }
    }
}

TEST(BasinDesign, TooLittleEnergyStopsTheFirstStage)
{
    BasinInput in = defaults(BasinType::EndSill);
    in.E0 = 3;  // least energy for q 10.82 and φ 0.95 is about 3.56
    const BasinResult r = designBasin(in);
    EXPECT_EQ(r.stoppedStage, 1);
    EXPECT_TRUE(r.stoppedNoRoot);
    EXPECT_TRUE(r.blocks.empty());
    EXPECT_FALSE(r.ok());
}

TEST(BasinDesign, HighDamVelocityCoefficient)
{
    float phi = 0;
    ASSERT_TRUE(highDamPhi(7.08f, 54.1f, 5, phi));
    EXPECT_NEAR(phi, 0.938, 0.0005);
    EXPECT_FALSE(highDamPhi(7000, 0.001f, 5, phi));
}

}  // namespace
