#include "canals/core/dhxfixedpoint.h"

#include <cmath>

namespace {

constexpr float kRelTolerance = 0.00001f;
constexpr int kLastRound = 100;
constexpr float kSettleTolerance = 0.0005f;

}  // namespace

FixedPointOutcome relativeFixedPoint(float start, const std::function<bool(float, float&)>& f)
{
    FixedPointOutcome out;
    float guess = start, x = 0;
    if (!f(guess, x))
        return out;
    out.evaluations = 1;
    for (int round = 0; round <= kLastRound; ++round) {
        if (x != 0.0f) {
            const float rel = std::fabs(x - guess) / std::fabs(x);
            if (rel <= kRelTolerance)
                break;
        }
        guess = x;
        if (!f(guess, x))
            return out;
        ++out.evaluations;
    }
    out.ok = true;
    out.value = x;
    out.lastChange = x - guess;
    out.settled = std::fabs(out.lastChange) < kSettleTolerance;
    return out;
}
