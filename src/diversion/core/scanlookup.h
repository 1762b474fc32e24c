// Reading a value off a tabulated curve by scanning its points in rising
// order, as the flood routing and the combined discharge curves do (the
// river closure reuses it).
//
// The points k = 2 .. N are taken in turn. At the first k whose abscissa
// equals x the tabulated ordinate Y(k) is the answer as it stands, without
// interpolating; at the first k whose abscissa exceeds x the answer is the
// straight line through points k-1 and k (interpolateLinear). The
// equality test comes first at every k. Point 1 is never
// compared: x = X(1) falls on the first segment (giving Y(1)) and a value
// below X(1) is extended along that segment. A value above X(N), and every
// value in a table of fewer than two points, meets no segment: the caller
// decides what that means.
//
// All operands are single precision. QtCore only.
#pragma once

#include <vector>

enum class ScanOutcome {
    Found,       // `value` holds the answer
    NoSegment,   // above the last abscissa, or fewer than two points
    ZeroDivisor, // the bracketing points have equal abscissas
};

struct ScanResult {
    ScanOutcome outcome = ScanOutcome::NoSegment;
    float value = 0;
    // 1-based index of the upper point of the segment used (or met with
    // equal abscissas); 0 for a tabulated hit and for no segment.
    int upper = 0;
    bool found() const { return outcome == ScanOutcome::Found; }
};

// X and Y hold at least `n` points (point 1 at index 0).
ScanResult scanCurve(float x, const float* X, const float* Y, int n);

// The same over the points both vectors hold.
inline ScanResult scanCurve(float x, const std::vector<float>& X, const std::vector<float>& Y)
{
    const int n = static_cast<int>(X.size() < Y.size() ? X.size() : Y.size());
    return scanCurve(x, X.data(), Y.data(), n);
}
