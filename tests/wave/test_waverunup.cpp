// The wave routines against the worked values of the two design codes and
// an independent solution of the dispersion relation.
#include "platform/core/report.h"
#include "wave/core/waverunup.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace wave;

namespace {

ElementsInput dike(float W, float F, float d)
{
    ElementsInput in;
    in.code = Code::Dike;
    in.W = W;
    in.F = F;
    in.d = d;
    in.H = 15;
    return in;
}

ElementsInput dam(Formula f, float W, float F, float Hm, float H = 15)
{
    ElementsInput in;
    in.code = Code::Dam;
    in.formula = f;
    in.W = W;
    in.F = F;
    in.d = Hm;
    in.H = H;
    return in;
}

// The root of L = gT²/2π·th(2πh/L) by Newton's method in double.
double dispersionRoot(double T, double h)
{
    const double g = 9.81, c = g * T * T / (2 * M_PI);
    double L = c;  // the deep-water length, above the root
    for (int i = 0; i < 100; ++i) {
        const double k = 2 * M_PI * h / L;
        const double f = L - c * std::tanh(k);
        const double sech = 1 / std::cosh(k);
        const double df = 1 + c * sech * sech * k / L;  // dk/dL = -k/L
        const double next = L - f / df;
        if (std::fabs(next - L) < 1e-12 * L)
            return next;
        L = next;
    }
    return L;
}

RunInput defaultRun()
{
    RunInput in;
    in.code = Code::Dike;
    in.W = 20;
    in.F = 1000;
    in.d = 15;
    in.H = 15;
    in.K = 3.6e-6f;
    in.betaDeg = 15;
    in.m = 1.5f;
    in.KDelta = 0.9f;
    in.P = 2;
    return in;
}

} // namespace

TEST(WaveElements, DikeCodeWorkedValues)
{
    const Elements e = CalcWaveElements(dike(20, 1000, 15));
    EXPECT_NEAR(e.heightMean, 0.307, 0.0005);
    EXPECT_EQ(numfmt::cutText(e.heightMean, 3), QStringLiteral("0.306"));
    EXPECT_NEAR(e.period, 2.457, 0.0005);
    EXPECT_NEAR(e.minDuration, 652, 0.5);
    EXPECT_NEAR(e.fetchNumber, 24.5, 0.05);
    EXPECT_NEAR(e.length, 9.429, 0.0005);
    EXPECT_EQ(numfmt::cutText(e.length, 3), QStringLiteral("9.428"));
    EXPECT_EQ(e.heightClass, HeightClass::PutianUsed);
    EXPECT_FALSE(e.hasFormulaHeight);
    EXPECT_TRUE(e.lengthConverged);
}

TEST(WaveElements, ShallowWaterLengthIsTheRoot)
{
    struct Case {
        float d, H, T, L;
    } cases[] = {{2, 0.268f, 2.299f, 7.656f}, {0.5f, 0.162f, 1.784f, 3.532f}};
    for (const Case& c : cases) {
        const Elements e = CalcWaveElements(dike(20, 1000, c.d));
        EXPECT_NEAR(e.heightMean, c.H, 0.0005) << c.d;
        EXPECT_NEAR(e.period, c.T, 0.0005) << c.d;
        EXPECT_NEAR(e.length, c.L, 0.0015) << c.d;
        EXPECT_TRUE(e.lengthConverged);
        EXPECT_GT(e.lengthSteps, 10) << c.d;  // the tenth step is not yet the root
    }
}

TEST(WaveElements, LengthWithinATenthPercentOfTheDispersionRoot)
{
    for (float d : {15.0f, 2.0f, 0.5f, 0.1f}) {
        const Elements e = CalcWaveElements(dike(20, 1000, d));
        ASSERT_TRUE(e.lengthConverged) << d;
        const double root = dispersionRoot(e.period, d);
        EXPECT_NEAR(e.length, root, 0.001 * root) << d;
    }
    // Under the dam code the length uses the depth in front of the dam.
    const Elements e = CalcWaveElements(dam(Formula::Putian, 15, 5000, 10, 3));
    EXPECT_NEAR(e.length, dispersionRoot(e.period, 3), 0.001 * e.length);
}

TEST(WaveElements, DamCodeFormulas)
{
    const Elements p = CalcWaveElements(dam(Formula::Putian, 15, 5000, 10));
    EXPECT_NEAR(p.heightMean, 0.440, 0.0005);
    EXPECT_NEAR(p.period, 2.944, 0.001);
    EXPECT_NEAR(p.fetchNumber, 218.0, 0.05);
    EXPECT_EQ(p.minDuration, 0.0f);
    EXPECT_EQ(p.heightClass, HeightClass::PutianUsed);

    const Elements h = CalcWaveElements(dam(Formula::Hedi, 15, 5000, 10));
    EXPECT_EQ(h.heightMean, p.heightMean);  // the Putian height under every formula
    EXPECT_EQ(h.period, p.period);
    ASSERT_TRUE(h.hasFormulaHeight);
    EXPECT_NEAR(h.formulaHeight, 1.3549, 0.00005);
    EXPECT_NEAR(h.length, 13.07, 0.005);
    EXPECT_EQ(h.heightClass, HeightClass::FivePercent);

    const Elements g = CalcWaveElements(dam(Formula::Guanting, 15, 5000, 10));
    ASSERT_TRUE(g.hasFormulaHeight);
    EXPECT_NEAR(g.formulaHeight, 0.837, 0.0005);
    EXPECT_NEAR(g.length, 9.06, 0.005);
    EXPECT_EQ(g.heightClass, HeightClass::FivePercent);
}

TEST(WaveElements, FormulaRangesAndClasses)
{
    struct Case {
        Formula f;
        float W, F;
        HeightClass cls;
        bool formulaHeight;
    } cases[] = {
        {Formula::Hedi, 26.5f, 5000, HeightClass::PutianUsed, false},    // W at the limit
        {Formula::Hedi, 15, 7500, HeightClass::PutianUsed, false},       // F at the limit
        {Formula::Hedi, 26.4f, 7499, HeightClass::FivePercent, true},    // X ≈ 105.6: class 1 kept
        {Formula::Guanting, 20, 5000, HeightClass::PutianUsed, false},
        {Formula::Guanting, 15, 20000, HeightClass::PutianUsed, false},
        {Formula::Guanting, 19, 30, HeightClass::None, false},           // X below 20: no height
        {Formula::Hedi, 30, 1000, HeightClass::PutianUsed, false},
    };
    for (const Case& c : cases) {
        const Elements e = CalcWaveElements(dam(c.f, c.W, c.F, 10));
        EXPECT_EQ(e.heightClass, c.cls) << c.W << " " << c.F;
        EXPECT_EQ(e.hasFormulaHeight, c.formulaHeight) << c.W << " " << c.F;
    }
    // Class edges: X = gF/W² with W = 9.81 m/s gives X = F/9.81.
    struct Edge {
        float F;
        HeightClass cls;
    } edges[] = {{9.81f * 20, HeightClass::FivePercent}, {9.81f * 250, HeightClass::FivePercent},
                 {9.81f * 251, HeightClass::TenPercent}, {9.81f * 1000, HeightClass::TenPercent},
                 {9.81f * 1001, HeightClass::None}};
    for (const Edge& c : edges) {
        const Elements e = CalcWaveElements(dam(Formula::Guanting, 9.81f, c.F, 10));
        EXPECT_EQ(e.heightClass, c.cls) << c.F;
        EXPECT_EQ(e.hasFormulaHeight, c.cls != HeightClass::None) << c.F;
    }
}

TEST(WaveRunup, DikeCodeExample)
{
    RunInput in = defaultRun();
    RunResult r = computeRun(in);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.setup, 0.00473, 0.000005);
    EXPECT_NEAR(r.runup.windDepthNumber, 1.649, 0.0005);
    EXPECT_NEAR(r.runup.Kw, 1.0379, 0.0001);
    EXPECT_FLOAT_EQ(r.runup.freqRatio, 2.07f);
    EXPECT_NEAR(r.Rp, 1.82, 0.005);
    EXPECT_EQ(numfmt::cutText(r.Rp, 3), QStringLiteral("1.823"));
    EXPECT_FALSE(r.bridged);
    EXPECT_FALSE(r.runup.hasSlopeFactor);

    in.m = 1.3f;
    r = computeRun(in);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.bridged);
    EXPECT_NEAR(r.R1, 1.48, 0.005);
    EXPECT_NEAR(r.R2, 1.82, 0.005);
    EXPECT_NEAR(r.Rp, r.R2 - (r.R2 - r.R1) * 0.8, 1e-5);
    EXPECT_EQ(numfmt::cutText(r.Rp, 2), QStringLiteral("1.55"));
    EXPECT_FLOAT_EQ(r.runup.slopeFactor, 2.5f);

    in.m = 1.25f;  // the R0 formula, no bridge
    r = computeRun(in);
    EXPECT_FALSE(r.bridged);
    EXPECT_TRUE(r.runup.hasSlopeFactor);
    EXPECT_FLOAT_EQ(r.runup.slopeFactor, 2.5f);
    EXPECT_NEAR(r.Rp, 1.48, 0.005);
}

TEST(WaveRunup, FactorTables)
{
    EXPECT_FLOAT_EQ(LookupKw(1), 1.0f);
    EXPECT_FLOAT_EQ(LookupKw(1.25f), 1.01f);
    EXPECT_FLOAT_EQ(LookupKw(5), 1.3f);
    EXPECT_FLOAT_EQ(LookupKw(7), 1.3f);
    EXPECT_FLOAT_EQ(LookupSlopeFactors(0), 1.24f);
    EXPECT_FLOAT_EQ(LookupSlopeFactors(0.25f), 1.345f);
    EXPECT_FLOAT_EQ(LookupSlopeFactors(1.25f), 2.5f);
    EXPECT_FLOAT_EQ(*LookupKbeta(Code::Dike, 15), 1.0f);
    EXPECT_FLOAT_EQ(*LookupKbeta(Code::Dike, 0), 1.0f);
    EXPECT_FLOAT_EQ(*LookupKbeta(Code::Dike, 17.5f), 0.98f);
    EXPECT_FLOAT_EQ(*LookupKbeta(Code::Dam, 5), 0.99f);
    EXPECT_FLOAT_EQ(*LookupKbeta(Code::Dam, 15), 0.97f);
    EXPECT_FLOAT_EQ(*LookupKbeta(Code::Dam, 60), 0.76f);
    EXPECT_FALSE(LookupKbeta(Code::Dam, 61).has_value());
    // Columns: x < 0.1, 0.1 ≤ x ≤ 0.3, x > 0.3.
    EXPECT_FLOAT_EQ(*LookupRunupFreqRatio(2, 0.0999f), 2.07f);
    EXPECT_FLOAT_EQ(*LookupRunupFreqRatio(2, 0.1f), 1.94f);
    EXPECT_FLOAT_EQ(*LookupRunupFreqRatio(2, 0.3f), 1.94f);
    EXPECT_FLOAT_EQ(*LookupRunupFreqRatio(2, 0.31f), 1.76f);
    EXPECT_FLOAT_EQ(*LookupRunupFreqRatio(14, 0.05f), 1.53f);
    EXPECT_FLOAT_EQ(*LookupRunupFreqRatio(0.1f, 0.05f), 2.66f);
    EXPECT_FALSE(LookupRunupFreqRatio(7, 0.05f).has_value());
}

TEST(WaveRunup, ObliquityOnlyWhenTicked)
{
    RunInput in = defaultRun();
    in.obliquity = 40;
    EXPECT_FLOAT_EQ(computeRun(in).runup.Kbeta, 1.0f);
    const float plain = computeRun(in).Rp;
    in.useObliquity = true;
    const RunResult r = computeRun(in);
    EXPECT_FLOAT_EQ(r.runup.Kbeta, 0.87f);
    EXPECT_NEAR(r.Rp, plain * 0.87f, 1e-5);
}

TEST(WaveRunup, DamCodeUsesTheDamFrontDepthForRunupAndTheMeanDepthForSetup)
{
    RunInput in = defaultRun();
    in.code = Code::Dam;
    in.d = 10;
    in.H = 5;
    const RunResult r = computeRun(in);
    EXPECT_NEAR(r.runup.windDepthNumber, 20 / std::sqrt(9.81 * 5), 1e-5);
    EXPECT_NEAR(r.setup, CalcWindSetup(3.6e-6f, 20, 1000, 10, 15 * 3.1415927f / 180), 1e-9);
    EXPECT_NEAR(r.hdRatio, r.elements.heightMean / 10, 1e-7);
    ASSERT_TRUE(r.ratio14.has_value());
    EXPECT_FLOAT_EQ(*r.ratio14, r.hdRatio < 0.1f ? 1.60f : 1.54f);
    EXPECT_NEAR(r.hs, r.elements.heightMean * *r.ratio14, 1e-6);
}

TEST(WaveFreqRatio, Tables)
{
    struct Case {
        Code code;
        float P, x;
        bool found;
        float ratio;
    } cases[] = {
        {Code::Dike, 1, 0.15f, true, 2.175f}, {Code::Dike, 1, 0.1f, true, 2.26f},
        {Code::Dike, 1, 0.5f, true, 1.63f},   {Code::Dike, 1, 0.55f, false, 0},
        {Code::Dike, 50, 0.45f, true, 1.01f}, {Code::Dike, 0.1f, 0, true, 2.97f},
        {Code::Dike, 0.1f, -0.1f, true, 3.24f}, {Code::Dike, 14, 0.1f, false, 0},
        {Code::Dam, 14, 0.05f, true, 1.60f},  {Code::Dam, 14, 0.1f, true, 1.54f},
        {Code::Dam, 14, 0.35f, true, 1.54f},  {Code::Dam, 13, 0.05f, false, 0},
        {Code::Dam, 0.01f, 0.05f, true, 3.42f}, {Code::Dam, 7, 0.05f, false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<float> r = LookupWaveFreqRatio(c.code, c.P, c.x);
        ASSERT_EQ(r.has_value(), c.found) << c.P << " " << c.x;
        if (c.found) {
            EXPECT_NEAR(*r, c.ratio, 1e-6) << c.P << " " << c.x;
        }
    }
}
