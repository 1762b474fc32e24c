// Reading a value off a tabulated curve by scanning its points in rising
// order, as the flood routing and the combined discharge curves do (the
// river closure reuses it).
//
// The points k = 2 .. N are taken in turn. At the first k whose abscissa
// equals x the tabulated ordinate Y(k) is the answer as it stands, without
// interpolating; at the first k whose abscissa exceeds x the answer is the
// straight line through points k-1 and k, computed by the shared
// Interpolate. The equality test comes first at every k. Point 1 is never
// compared: x = X(1) falls on the first segment (giving Y(1)) and a value
// below X(1) is extended along that segment. A value above X(N), and every
// value in a table of fewer than two points, meets no segment: the caller
// decides what that means.
//
// scanCurve is the look-up itself and touches no shared state. scanLookup
// also leaves its arguments in the shared interpolation cells (InterpX,
// InterpX1, InterpY1, InterpX2, InterpY2) and its answer in InterpResult,
// so shared state reads the same as after any other look-up.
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
ScanResult scanLookup(float x, const float* X, const float* Y, int n);

inline ScanResult scanLookup(float x, const std::vector<float>& X, const std::vector<float>& Y)
{
    const int n = static_cast<int>(X.size() < Y.size() ? X.size() : Y.size());
    return scanLookup(x, X.data(), Y.data(), n);
}
