// The handbook's charts the tunnel solvers read: the limit length Lk
// between short and long semi-pressurized tunnels against the bed slope
// (curves of r/a), and the submergence coefficient of the free-surface
// inlet weir against hc'/H. Plain C++.
#pragma once

#include "tunnels/core/tunnelstate.h"

#include <utility>
#include <vector>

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

// SigmaS from hc'/H by the submergence table: 1.0 up to 0.75, 0.1 from 1.0
// on, linear between the points.
void LookupSubmergenceCoefficient(TunnelState& s);
