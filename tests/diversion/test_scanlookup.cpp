#include "diversion/core/scanlookup.h"
#include "common/stalecells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ScanCase {
    const char* what;
    std::vector<float> X, Y;
    float x;
    ScanOutcome outcome;
    float value;
};

TEST(ScanCurve, HitsSegmentsAndNoSegment)
{
    const std::vector<float> X{100, 101, 102, 104};
    const std::vector<float> Y{0, 100, 300, 500};
    const ScanCase cases[] = {
        {"hit at point 2 gives Y(2) without interpolating", X, Y, 101, ScanOutcome::Found, 100},
        {"hit at the last point", X, Y, 104, ScanOutcome::Found, 500},
        {"X(1) lies on the first segment", X, Y, 100, ScanOutcome::Found, 0},
        {"inside a segment", X, Y, 103, ScanOutcome::Found, 400},
        {"below X(1) extends the first segment", X, Y, 99.5f, ScanOutcome::Found, -50},
        {"above X(N)", X, Y, 104.5f, ScanOutcome::NoSegment, 0},
        {"one point only", {100}, {5}, 100, ScanOutcome::NoSegment, 0},
        {"no points", {}, {}, 1, ScanOutcome::NoSegment, 0},
        {"equal abscissas bracketing", {1, 1, 2}, {0, 3, 4}, 0.5f, ScanOutcome::ZeroDivisor, 0},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        plantStaleCells();
        const int n = int(c.X.size());
        const ScanResult pointers = scanCurve(c.x, c.X.data(), c.Y.data(), n);
        const ScanResult r = scanCurve(c.x, c.X, c.Y);
        EXPECT_TRUE(cellsStillStale());  // the scan touches no cell
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(pointers.outcome, r.outcome);
        EXPECT_EQ(pointers.value, r.value);
        if (c.outcome == ScanOutcome::Found) {
            EXPECT_FLOAT_EQ(r.value, c.value);
        }
    }
}

TEST(ScanCurve, ExactHitIsTheTabulatedValueEvenWhereInterpolationWouldRound)
{
    // Interpolating at x = X(2) on the segment 1-2 would give Y(2) - 0, but
    // from segment 2-3 it would be Y(3) - (Y(3)-Y(2))*1 which may round:
    // the equality test returns the stored ordinate itself.
    const std::vector<float> X{0.1f, 0.3f, 0.7f};
    const std::vector<float> Y{1.1f, 2.3f, 9.7f};
    const ScanResult r = scanCurve(0.3f, X, Y);
    ASSERT_TRUE(r.found());
    EXPECT_EQ(r.value, 2.3f);
    EXPECT_EQ(r.upper, 0);  // a tabulated hit uses no segment
}

}  // namespace
