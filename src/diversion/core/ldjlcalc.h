// Hydraulics of a river closure by end-dumping a single dike: while the gap
// narrows in steps of 5 m, the design closure discharge divides between the
// diversion structures (a curve of upstream level against diverted
// discharge) and the gap. For every width the division is found by a fixed
// point on the diverted discharge, and the upstream level, gap discharge,
// mean velocity and unit discharge in the gap, the drop across the dike and
// the unit power are tabulated.
//
// All hydraulic values are single precision, as the method states; the
// places where an operation is carried in double are marked where they
// occur. No widgets and no shared cells: inputs in, the table out.
#pragma once

#include <vector>

namespace ldjl {

struct Input {
    float Q = 0;    // design closure discharge, m3/s
    float B0 = 0;   // initial gap width at the dike crest, m
    float Zd = 0;   // tailwater level
    float Zb = 0;   // river-bed level
    float t = 0;    // thickness of the bed protection in the gap
    float Zc = 0;   // dike crest level
    float mo = 0;   // side slope of the gap
    std::vector<float> L;  // curve: upstream level of point k (index k-1)
    std::vector<float> D;  // curve: diverted discharge of point k
};

// Crest width of the triangular gap whose vertex lies on the protected bed:
// 2·mo·(Zc − Zb − t). Wider gaps are trapezoidal.
float transitionWidth(float mo, float Zc, float Zb, float t);

// The width sequence: B0, B0 − 5, B0 − 10, … with Bt inserted between the
// two regular widths that enclose it strictly, n = Int(B0/5) + 2 entries in
// all. `transition` is the 1-based index of the inserted width, 0 when none
// was inserted (Bt equal to a regular width, or Bt ≥ B0).
struct Widths {
    int n = 0;
    int transition = 0;
    std::vector<float> B;
};
int widthCount(float B0);
Widths gapWidths(float B0, float Bt);

// Surface-drop coefficient k for a relative drop r (0 ≤ r < 0.7) from the
// 15-point table; a tabulated abscissa gives its own k. Outside the table
// (r < 0 or r ≥ 0.7) the nearest end value stands.
float submergedCoef(float r);

// Upstream level for a diverted discharge Qd on the curve (discharges
// rising strictly, at least two points). Between two points the straight
// line through them; below the first point and at or above the last the
// nearest end segment is extended, so the last point's discharge gives its
// level. `outside` is set when Qd lies below the first or above the last
// discharge. Returns false only when the curve has fewer than two points or
// the bracketing discharges are equal.
bool diversionLevel(float Qd, const std::vector<float>& L, const std::vector<float>& D,
                    float& H, bool* outside = nullptr);

// What the bed and dike give every width: Bt and the tailwater depth over
// the protected bed hs = Zd − Zb − t.
struct Geometry {
    float Bt = 0;
    float hs = 0;
};
Geometry geometry(const Input& in);

// One evaluation of the gap for the width B and the diverted discharge Qd.
struct Gap {
    float H = 0;      // upstream level
    float h = 0;      // head over the protected bed (trapezoid) or the vertex (triangle)
    float Z = 0;      // drop across the dike H − Zd
    float k = 0;      // surface-drop coefficient
    float m = 0;      // discharge coefficient
    float bbar = 0;   // mean width of the flow section
    float Qg = 0;     // gap discharge
    bool triangular = false;
    bool free = false;        // free flow (k 0.23, m 0.385)
    bool outside = false;     // Qd outside the curve's range
    bool levelFailed = false; // no level could be formed (see diversionLevel)
};
Gap gapDischarge(const Input& in, const Geometry& g, float B, float Qd);

// The division of Q for one width: start at Qd = Q/2; after each evaluation
// new = Q − Qg; stop when |Qd − new| ≤ 0.001 (in double) or after 5001
// evaluations, else Qd = (Qd + new)/2.
struct Division {
    Gap gap;            // the last evaluation, at Qd
    float Qd = 0;
    float next = 0;     // Q − Qg of the last evaluation
    int evaluations = 0;
    // False when the two estimates at the stop differ by more than 0.1 % of
    // Q (at the iteration limit, or a Q so small that the absolute tolerance
    // stops it at once), or a value stopped being finite: no result.
    bool settled = true;
};
constexpr int MaxEvaluations = 5001;
Division divideDischarge(const Input& in, const Geometry& g, float B);

// One tabulated width.
struct Row {
    float B = 0, H = 0, Qg = 0, V = 0, q = 0, Z = 0, N = 0;
    float Qd = 0;
    float hc = 0;         // flow depth in the gap h·(1 − k)
    bool triangular = false;
    bool settled = true;  // false: the division did not settle, no values
    bool outside = false; // the converged Qd lies outside the curve
    int evaluations = 0;
};

struct Result {
    Geometry geo;
    Widths widths;
    // Widths tabulated, in order; the table ends before the first width
    // whose head over the gap bottom or vertex is 0 or less, and before the
    // first negative width (the 5 m steps past a closed gap).
    std::vector<Row> rows;
    // The drop of the last width tabulated with a result (0 when none).
    float Zlast = 0;
    bool hasLast = false;

    int rowCount() const { return int(rows.size()); }
    bool allSettled() const;
    // The transition index when its width was tabulated with a result,
    // otherwise 0.
    int chartTransition() const;
};

// The whole table. The inputs are expected checked (readInput in ldjlparams.h).
Result computeClosure(const Input& in);

}  // namespace ldjl
