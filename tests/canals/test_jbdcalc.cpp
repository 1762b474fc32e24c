#include "canals/core/jbdcalc.h"
#include "platform/core/mdlcal.h"
#include "platform/core/report.h"
#include "common/stalecells.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The window's defaults (the outlet case differs only in zeta).
TransitionInput defaults(bool outlet)
{
    TransitionInput in;
    in.outlet = outlet;
    in.Q = 100; in.h = 6; in.L = 20; in.alphaS = 1.0f; in.alphaE = 1.0f;
    in.zeta = outlet ? 0.2f : 0.15f;
    in.bS = 8; in.mS = 1.5f; in.bE = 6; in.mE = 0.5f; in.n = 0.014f;
    return in;
}

// The same energy balance written afresh in double precision, with the
// Chezy coefficient of the mean taken at the mean radius.
double sq(double x) { return x * x; }

double balance(const TransitionInput& in, double g)
{
    const double hE = in.outlet ? in.h + g : in.h - g;
    auto area = [](double b, double m, double h) { return (b + m * h) * h; };
    auto perim = [](double b, double m, double h) { return b + 2 * h * std::sqrt(1 + m * m); };
    const double As = area(in.bS, in.mS, in.h), Ae = area(in.bE, in.mE, hE);
    const double vs = in.Q / As, ve = in.Q / Ae;
    const double Rs = As / perim(in.bS, in.mS, in.h);
    const double Rm = (Ae / perim(in.bE, in.mE, hE) + Rs) / 2;
    const double Cm = (std::pow(Rm, 1.0 / 6) / in.n + std::pow(Rs, 1.0 / 6) / in.n) / 2;
    const double Am = (As + Ae) / 2;
    const double J = double(in.Q) * in.Q / (Am * Am * Cm * Cm * Rm);
    // Inlet: the surface falls by the gain in velocity head, the local loss
    // on that gain and the friction. Outlet: it rises by the velocity head
    // recovered, less the local loss on it and the friction.
    const double gain = (in.alphaE * ve * ve - in.alphaS * vs * vs) / 19.62;
    const double local = in.zeta * (ve * ve - vs * vs) / 19.62;
    return in.outlet ? -gain + local - in.L * J : gain + local + in.L * J;
}

// Bisection on dZ - balance(dZ) over a bracket of +-1 m about a level
// surface (a deeply drawn-down end section has a second, unphysical root).
double bisect(const TransitionInput& in)
{
    double lo = -1.0, hi = 1.0;
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        const double f = mid - balance(in, mid);
        const double flo = lo - balance(in, lo);
        ((f > 0) == (flo > 0) ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

}  // namespace

TEST(TransitionCalc, FirstInletEvaluationTakesTheMeanChezyAtTheMeanRadius)
{
    const TransitionEval e = evaluateTransition(defaults(false), 1.0f);
    ASSERT_TRUE(e.ok);
    EXPECT_FLOAT_EQ(e.hE, 5.0f);
    EXPECT_FLOAT_EQ(e.As, 102.0f);
    EXPECT_FLOAT_EQ(e.Ae, 42.5f);
    EXPECT_NEAR(e.Rs, 3.442, 0.0005);
    EXPECT_NEAR(e.Rm, 2.958, 0.0005);
    EXPECT_NEAR(e.Cs, 87.77, 0.005);
    EXPECT_NEAR(e.Cm, 86.67, 0.005);
    EXPECT_NEAR(e.J, 8.62e-5, 0.005e-5);
    EXPECT_EQ(numfmt::f3(e.dZ), "0.270");
}

TEST(TransitionCalc, ResultsAgreeWithTheWorkedValuesAndABisection)
{
    struct Case {
        const char* name;
        TransitionInput in;
        const char* dZ;
    };
    TransitionInput exchanged = defaults(true);
    std::swap(exchanged.bS, exchanged.bE);
    std::swap(exchanged.mS, exchanged.mE);
    TransitionInput headOnly = defaults(false);
    headOnly.zeta = 0; headOnly.L = 0;
    const Case cases[] = {
        {"inlet", defaults(false), "0.161"},
        {"outlet", defaults(true), "-0.109"},
        {"outlet, sections exchanged", exchanged, "0.101"},
        {"velocity head only", headOnly, "0.137"},
    };
    for (const Case& c : cases) {
        const TransitionResult r = computeTransition(c.in);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error.toStdString();
        EXPECT_TRUE(r.settled) << c.name;
        EXPECT_LE(r.evaluations, 102) << c.name;
        EXPECT_EQ(numfmt::f3(r.dZ), c.dZ) << c.name;
        EXPECT_NEAR(r.dZ, bisect(c.in), 0.001) << c.name;
    }
    // Velocity head only: the drop is the change of velocity head at the
    // converged end depth.
    const TransitionResult r = computeTransition(headOnly);
    EXPECT_NEAR(r.dZ, (sq(r.last.ve) - sq(r.last.vs)) / 19.62, 1e-5);
}

TEST(TransitionCalc, EqualSectionsWithoutLengthSettleAtZero)
{
    TransitionInput in = defaults(false);
    in.bE = in.bS; in.mE = in.mS; in.L = 0;
    const TransitionResult r = computeTransition(in);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.settled);
    EXPECT_EQ(numfmt::f3(r.dZ), "0.000");
}

TEST(TransitionCalc, EndDepthFallingToZeroIsRefusedWithAReason)
{
    TransitionInput in = defaults(false);
    in.Q = 400; in.h = 2;  // far more than the narrow end section can pass
    in.bE = 1; in.mE = 0;
    const TransitionResult r = computeTransition(in);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("末端水深"))) << r.error.toStdString();
}

TEST(TransitionCalc, SharedCellsAreLeftAsTheyWere)
{
    plantStaleCells();
    computeTransition(defaults(false));
    EXPECT_TRUE(cellsStillStale());
    resetCal();
}
