// Hydraulics of an inverted siphon between two trapezoidal canals, and the
// two design aids of the siphon window (pipe size for a chosen velocity,
// non-silting velocity of sediment-laden flow). Free of widgets and of the
// shared calculation state: the window reads and checks its grids into a
// SiphonInput, calls computeSiphon() and writes the report from the result.
//
// Single precision as the shared routines keep it: every stored value is a
// float, powers, square roots and the literal 2g = 19.62 make the operation
// double before the value is rounded back when it is stored.
#pragma once

#include <QString>
#include <optional>
#include <vector>

// One pipe segment, upstream to downstream. Its section is the composite
// area pi*r^2 + b*d: a rectangle has r = 0, a circle b = d = 0.
struct SiphonSegment {
    float l = 0;     // length (m), 0 allowed
    float b = 0;     // width of the rectangular part (m)
    float d = 0;     // side-wall height of the rectangular part (m)
    float r = 0;     // radius of the circular part (m)
    float zeta = 0;  // local head-loss coefficient
};

struct SiphonInput {
    float Q = 0;      // design discharge (m3/s)
    float h = 0;      // design depth of the upstream canal (m)
    float hs = 0;     // design depth of the downstream canal (m)
    float Z0 = 0;     // bed level of the upstream canal (m)
    float B1 = 0, m1 = 0;  // upstream canal
    float B2 = 0, m2 = 0;  // downstream canal
    float B3 = 0, m3 = 0;  // end of the inlet transition
    float zeta1 = 0;  // inlet transition loss coefficient
    float zeta2 = 0;  // outlet transition loss coefficient
    float n = 0;      // roughness of the pipe body
    std::vector<SiphonSegment> segments;  // first = inlet, last = outlet section
};

struct SiphonResult {
    bool ok = false;
    QString error;        // why no result could be formed (ok false)

    int evaluations = 0;  // evaluations of the inlet drop
    bool settled = true;  // the inlet drop's last two estimates agree
    float dZ1Change = 0;  // difference of those two estimates (m)

    float A1 = 0, v1 = 0;            // upstream canal
    float h2 = 0, A2 = 0, v2 = 0;    // end of the inlet transition
    float omega = 0, v = 0;          // outlet section of the pipe
    float Ad = 0, vd = 0;            // downstream canal
    float S = 0;                     // pipe loss coefficients referred to v
    float dZ1 = 0, dZ2 = 0, dZ3 = 0, dZ = 0;
    float mu = 0;                    // discharge coefficient
    float Qc = 0;                    // check discharge
    float Zd = 0;                    // bed level of the downstream canal
};

// Inlet drop by fixed point from 0.5 m (relative test 0.00001 in single
// precision, at most 102 evaluations), outlet rise, pipe losses referred to
// the outlet velocity, discharge coefficient, check discharge and downstream
// bed level. Expects checked input (see dhxinput.h); a formula that cannot go
// on (a depth at the end of the inlet transition of 0 or less, a non-positive
// 1 + S - (omega/A2)^2) gives ok false with the reason.
// A velocity above kMaxSiphonVelocity or a drop beyond kMaxSiphonDrop is
// no result either: ok false, the error names the quantity.
SiphonResult computeSiphon(const SiphonInput& in);
constexpr double kMaxSiphonVelocity = 50;  // m/s
constexpr double kMaxSiphonDrop = 1000;    // m

// ---- Pipe-size aid --------------------------------------------------------

// Diameter D = (4Q/(pi*v))^0.5 of a pipe that passes Q at velocity v; no
// value when it cannot be formed (v = 0, a negative quotient).
std::optional<float> siphonPipeDiameter(float Q, float v);
// Area A = Q/v.
std::optional<float> siphonPipeArea(float Q, float v);
// Side-wall height of a rectangle as wide as the upstream canal bottom that
// has the area Q/v: Q / v / B1.
std::optional<float> siphonWallHeight(float Q, float v, float B1);

// ---- Sediment check -------------------------------------------------------

struct SettlingInput {
    float D = 0;       // grain diameter (mm)
    float mu = 0;      // dynamic viscosity (g*s/cm2)
    float gammaS = 0;  // unit weight of the sediment (g/cm3)
    float gamma = 0;   // unit weight of water (g/cm3)
    float t = 0;       // water temperature (degrees C)
};

// Settling velocity w0 (cm/s) from the grain diameter: Stokes up to and
// including D = 0.15 mm, the transition formula up to 1.5 mm, the
// square-root law above. A range formula that cannot be evaluated leaves the
// Stokes value; no value when that cannot be formed either (mu = 0).
std::optional<float> settlingVelocity(const SettlingInput& in);

// Sediment-carrying velocity Vnp = (w0 * rho^(4/6) * (4Q/(pi*d75^2))^0.5)^0.8,
// rho in % by weight, d75 in mm, Q in m3/s as typed. No value when it cannot
// be formed (d75 = 0, a negative base under the fractional powers).
std::optional<float> sedimentCarryingVelocity(float w0, float rho, float d75, float Q);
