#include "platform/core/rootfind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

RootSample sample(double residual, double scale)
{
    RootSample s;
    s.ok = true;
    s.residual = residual;
    s.scale = scale;
    return s;
}

BisectionSpec bracket(double lo, double hi, double absTol, int last, RootPrecision p,
                      double relTol = 0)
{
    BisectionSpec s;
    s.lo = lo;
    s.hi = hi;
    s.absTolerance = absTol;
    s.relTolerance = relTol;
    s.lastIteration = last;
    s.precision = p;
    return s;
}

TEST(RootFinder, OutcomesOfTheBisection)
{
    struct Case {
        const char* what;
        BisectionSpec spec;
        std::function<RootSample(double)> f;
        RootStatus status;
        double x;        // expected answer
        double xTol;
        int iterations;  // -1: not pinned
        bool rootAbove;  // NoSignChange only
    };
    const auto sqrt2 = [](double x) { return sample(2 - x * x, std::max(2.0, x * x)); };
    const auto tiny = [](double x) { return sample(1e-6 * (0.3 - x), 1e-6 * std::max(x, 0.3)); };
    const Case cases[] = {
        {"sign change, double", bracket(0, 4, 1e-9, 200, RootPrecision::Double), sqrt2,
         RootStatus::Found, std::sqrt(2.0), 1e-9, -1, false},
        {"sign change, single", bracket(0, 4, 1e-5, 2000, RootPrecision::Single), sqrt2,
         RootStatus::Found, std::sqrt(2.0), 1e-5, -1, false},
        // The first trial meets the tolerance: iteration 0.
        {"first trial", bracket(0, 4, 1e-3, 2000, RootPrecision::Single),
         [](double x) { return sample(2 - x, 2); }, RootStatus::Found, 2, 0, 0, false},
        {"root above the bracket", bracket(0, 10, 1e-3, 2000, RootPrecision::Single),
         [](double x) { return sample(20 - x, 20); }, RootStatus::NoSignChange, 10, 1e-5, 2001, true},
        {"root below the bracket", bracket(1, 10, 1e-3, 50, RootPrecision::Double),
         [](double x) { return sample(-x, x); }, RootStatus::NoSignChange, 1, 1e-9, 51, false},
        {"limit reached", bracket(0, 1, 1e-12, 10, RootPrecision::Double),
         [](double x) { return sample(1.0 / 3 - x, 1.0 / 3); }, RootStatus::NotConverged, 1.0 / 3,
         1e-3, 11, false},
        {"residual jumps across zero", bracket(0, 1, 1e-3, 2000, RootPrecision::Single),
         [](double x) { return sample(x < 0.3 ? 1 : -1, 1); }, RootStatus::NotConverged, 0.3, 1e-6,
         2001, false},
        // Single precision cannot meet 1e-12 around 0.1: the bracket is
        // pinned to float resolution and that counts as found.
        {"pinned to float resolution", bracket(0, 1, 1e-12, 2000, RootPrecision::Single),
         [](double x) { return sample(0.1 - x, 0.1); }, RootStatus::Found, 0.1, 1e-8, 2001, false},
        {"never evaluable", bracket(0, 1, 1e-3, 2000, RootPrecision::Single),
         [](double) { return RootSample{}; }, RootStatus::NotEvaluable, 0.5, 0, 0, false},
        // A trial without a value repeats the residual before it: above 6
        // the bisection keeps moving up and never finds the root at 7.
        {"unevaluable trials repeat the last residual", bracket(0, 8, 1e-3, 2000, RootPrecision::Single),
         [](double x) { return x <= 6 ? sample(7 - x, 7) : RootSample{}; }, RootStatus::NoSignChange,
         8, 1e-5, 2001, true},
        // The absolute tolerance alone accepts the first trial of an
        // equation with tiny terms; the relative one goes on to the root.
        {"tiny terms, absolute tolerance only", bracket(0, 1, 1e-3, 2000, RootPrecision::Single), tiny,
         RootStatus::Found, 0.5, 0, 0, false},
        {"tiny terms, relative tolerance too", bracket(0, 1, 1e-3, 2000, RootPrecision::Single, 1e-3),
         tiny, RootStatus::Found, 0.3, 3e-4, -1, false},
    };
    for (const Case& c : cases) {
        const RootResult r = bisectRoot(c.spec, c.f);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_NEAR(r.x, c.x, c.xTol) << c.what;
        if (c.iterations >= 0) {
            EXPECT_EQ(r.iterations, c.iterations) << c.what;
        }
        if (c.status == RootStatus::NoSignChange) {
            EXPECT_EQ(r.rootAbove, c.rootAbove) << c.what;
        }
        if (c.spec.precision == RootPrecision::Single) {
            EXPECT_EQ(double(float(r.x)), r.x) << c.what << ": trial values are floats";
        }
        if (c.status == RootStatus::Found && c.iterations != c.spec.lastIteration + 1) {
            EXPECT_LT(std::fabs(r.residual), c.spec.absTolerance) << c.what;
            if (c.spec.relTolerance > 0) {
                EXPECT_TRUE(withinRelative(r.residual, r.scale, c.spec.relTolerance)) << c.what;
            }
        }
    }
}

} // namespace
