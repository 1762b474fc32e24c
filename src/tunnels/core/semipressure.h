// Semi-pressurized flow: the entrance runs submerged and a free surface
// forms behind it. A short tunnel discharges as an orifice at the entrance,
// Q = mu w sqrt(2g (H - eta a)); a long one by the pressurized formula with
// the entrance mu. The limit length between the two comes from the entrance
// depth hc' and a water-surface profile ("计算法") or from the handbook
// chart of Lk/a against the bed slope ("查图法"). Plain C++: the routines
// read the constant TunnelInput and work on a TunnelState.
#pragma once

#include "tunnels/core/tunnelregime.h"
#include "tunnels/core/tunnelstate.h"

#include <vector>

// The orifice formula in its two forms at the working values, returned for
// the caller to store: Q from H (a head not above eta a discharges nothing)
// and H from Q.
double CalcSemiPressureQ(const TunnelInput& in, const TunnelState& s);
float CalcSemiPressureHead(const TunnelInput& in, const TunnelState& s);

// One curve of the limit-length chart: its r/a and its points (i, Lk/a),
// the slope rising.
struct LkChartCurve {
    float ratio;
    std::vector<std::pair<float, float>> points;
};
const std::vector<LkChartCurve>& lkChartCurves();

// Lk from the chart for the rounding r = in.entranceR, the height in.a and
// the bed slope in.i: linear in i along a curve, then linear in r/a between the two
// curves around it. r/a at or above 0.06 reads the 0.06 curve. Sets
// LengthLk; false (LengthLk unchanged) when the slope is below 0 or beyond
// the last point of a curve used.
bool LookupLkChart(const TunnelInput& in, TunnelState& s);
// The slope range of the curves LookupLkChart would use for r/a (the
// message of a refused slope names it).
float lkChartSlopeLimit(float ratio);

// Length of the profile in the section of `seg` from ProfileDepth up to
// ProfileEndDepth in steps of DepthStep (at most 501 sections), interpolated
// at the end depth, into
// LengthLkCalc. A start at or above the end depth gives 0. False when the
// end depth is not reached within the sections or the length is not finite
// (LengthLkCalc then 0).
bool StepProfileLengthSemi(const TunnelInput& in, const TunnelSegment& seg, TunnelState& s);

// Calculation type 1 for the chosen target (and a semi-pressurized level of
// the discharge curve): the head for the given discharge by bisection on
// [0, 10 a], or the discharge for the given head by bisection on
// [0, 3 Qp]; each trial decides short or long by the chosen method.
// Unstable flow (steep, h0 > a, L > Lks) ends the solve with Unstable.
TunnelSolveStatus SolveSemiPressureFlow(const TunnelInput& in, TunnelState& s);
