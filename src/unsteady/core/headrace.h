// Unsteady flow in the headrace channel of a hydropower station after a
// change of load. The channel starts in steady flow with discharge Q0 and
// the given initial levels; the discharge drawn at its end then changes
// linearly by dQ over Tc minutes and is held, while the level at its start
// is held. The march runs explicitly over six hours, by the characteristics
// scheme ("库朗格式") or the diffusive scheme ("扩散格式"), on one prismatic
// section shape. Stored quantities are single precision.
//
// Units: discharges m3/s, lengths and levels m, Δt in seconds, times in
// minutes. Section 1 is the start (upstream end), section Ns = N + 1 the end.
//
// The section elements come from the open-channel section routine
// (sectionElements of channels/core/section.h), handed the input's shape and
// dimensions; nothing another window left in shared cells counts.
// QtCore only.
#pragma once

#include "channels/core/section.h"

#include <vector>

namespace headrace {

// The march always covers six hours.
constexpr float kSimulatedSeconds = 21600.0f;
// The most time steps the march takes (16-bit step counter).
constexpr int kMaxSteps = 32765;
// Start value of the shortest-spacing search (1E13).
constexpr float kNoSpacing = 1e13f;

enum class Scheme { Characteristics, Diffusive };

// The dimensions of the section shapes (m); each shape reads its own:
// 1 trapezoid b, m; 2 circle d; 3 U shape r; 4 parabola y = x² none;
// 5 two-stage compound section b1 (lower bottom width), b2 (handed to the
// section routine as it stands), h1 (lower height), m1 (upper slope),
// m2 (lower slope); 6 arc-bottom trapezoid b, m, f (arc rise).
struct SectionDims {
    float b = 0, m = 0, d = 0, r = 0;
    float b1 = 0, b2 = 0, h1 = 0, m1 = 0, m2 = 0, f = 0;
};

struct Input {
    int shape = 1;  // section shape code 1..6
    SectionDims dims;
    float q0 = 0;      // initial steady discharge Q0
    float slope = 0;   // bed slope i
    float n = 0;       // Manning roughness
    float length = 0;  // channel length (kept, not used by the march)
    float dq = 0;      // change of the end discharge (signed)
    float tc = 0;      // time of the linear change (min); 0: at once
    float t1 = 0;      // time of the recorded profile (min), in (0, 360]
    // Per section 1..Ns (index 0 is section 1): spacing to the next section
    // (the last one's is only used in the shortest-spacing search; 0 there
    // means none), bed level, initial level.
    std::vector<float> dx, zd, zo;
    Scheme scheme = Scheme::Characteristics;

    int sections() const { return int(zo.size()); }
};

// Flow area, top width and wetted perimeter at depth h for the input's
// shape; `ok` false where the section routine cannot form them (a circle
// above its crown, a depth below zero).
struct Elements {
    float A = 0, B = 0, P = 0;
    bool ok = false;
};
// The input's shape and dimensions as the section routine reads them.
::SectionDims sectionOf(const Input& in);
Elements elementsAt(const ::SectionDims& section, float h);

// The time step.
struct TimeStep {
    float dxMin = kNoSpacing;  // shortest nonzero spacing
    float hMax = 0;            // largest initial depth
    float v0 = 0;              // Q0 / A at hMax
    float raw = 0;             // dxMin / (V0 + sqrt(g A / B))
    float dt = 0;              // snapped (s)
    long steps = 0;            // nearest whole number to 21600 / dt
    bool ok = false;           // the elements at hMax could be formed
};
// 120, 60, 30 or 15 s at or below the computed step; a step below 15 s is
// kept as computed.
float snapTimeStep(float raw);
// The number of steps covering six hours: 21600 / dt to the nearest whole
// number, a tie to the even one.
long stepCount(float dt);
TimeStep timeStep(const Input& in);

// The discharge drawn at the end section at time t (min): Q0 ramping to
// Q0 + dQ over Tc minutes, held afterwards; with Tc = 0 it is Q0 + dQ at
// once.
float endDischarge(float q0, float dq, float tc, float t);
// The time of step j (min): Δt / 60 · j in single precision.
float stepTime(float dt, int j);
// The step whose profile is recorded: the one nearest t1, at least 1 and at
// most `steps`.
int profileStep(float t1, float dt, long steps);

struct Result {
    TimeStep step;
    // Time series, index 0 for time 0 and j for step j: the time (min), the
    // discharge at section 1, the level at section Ns.
    std::vector<float> time, qStart, zEnd;
    // The profile at the recorded step: discharge and level per section.
    int profileStep = 0;
    float profileTime = 0;  // its time (min)
    bool profileExact = false;  // that time is t1 itself
    std::vector<float> profileQ, profileZ;
    // A march gone unstable: where it stopped (otherwise failStep 0).
    int failStep = 0;
    float failTime = 0;
    int failSection = 0;  // 1-based

    bool ok() const { return failStep == 0 && step.ok; }
};

// The whole computation. The input is taken as checked (at least two
// sections, positive spacings between them, positive initial depths, at
// most kMaxSteps steps).
Result computeHeadrace(const Input& in);

} // namespace headrace
