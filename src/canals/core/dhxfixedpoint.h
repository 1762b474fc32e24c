// The fixed-point iteration of the siphon's inlet drop and of the
// transition's drop or rise: x = f(x) from a start guess, tested on the
// relative change in single precision. Widget-free.
#pragma once

#include <functional>

struct FixedPointOutcome {
    bool ok = false;       // every evaluation could be formed
    float value = 0;       // the estimate of the last evaluation
    float lastChange = 0;  // that estimate less the guess it came from
    int evaluations = 0;
    // The last two estimates differ by less than 0.0005 m: the value is a
    // result even when the relative test never passed (a value settling at
    // 0, where no relative change can be formed).
    bool settled = false;
};

// Evaluates f at `start`; then rounds 0..100 each form the relative change
// |x - guess| / |x| (single precision) and stop when it is at most 0.00001,
// otherwise take x as the next guess and evaluate again: at most 102
// evaluations. An estimate of exactly 0 gives no relative change and the
// round goes on. `f` returns false when it cannot be formed for the guess;
// the iteration then ends with ok false.
FixedPointOutcome relativeFixedPoint(float start, const std::function<bool(float guess, float& next)>& f);
