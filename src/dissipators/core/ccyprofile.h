// Water-surface profile of the spatially varied flow in the side channel of
// a side-channel spillway: the critical depth HK and critical slope IK of
// the downstream end section (Newton, g = 9.810001, energy coefficient
// 1.1), then a march upstream from the end depth H0, each new depth found
// by trial from the momentum balance of flow with lateral inflow. Friction
// is not taken into account; the roughness is carried only to be echoed.
//
// Widget-free; double precision for the profile.
#pragma once

#include <vector>

struct SpillwayInput {
    int Z = 6;          // number of segments
    double M = 0.5;     // side slope of both walls
    float i0 = 0.024f;  // bed slope
    float n = 0.018f;   // roughness (echoed only)
    float Lm = 60;      // channel length, m
    double BU = 5;      // bottom width at the upstream end, m
    double B0 = 15;     // bottom width at the downstream end, m
    float Q = 240;      // discharge at the downstream end, m3/s
    float H0 = 3.8f;    // depth at the downstream end, m
};

struct SpillwaySection {
    int k = 0;  // section number, Z at the downstream end, 0 upstream
    double X = 0, Q = 0, H = 0, V = 0;
};

enum class SpillwayStatus {
    Ok,
    NoCriticalDepth,  // Newton gave no depth (a zero area or slope, or 100 steps)
    SegmentFailed,    // no trial of a segment met the tolerance
    ImpossibleResult, // a section's depth or velocity that no flow can have
};

// The bounds of a result that can exist: a depth above zero and at most
// kMaxSpillwayDepth, a speed at most kMaxSpillwayVelocity.
constexpr double kMaxSpillwayDepth = 1000;
constexpr double kMaxSpillwayVelocity = 100;

struct SpillwayResult {
    SpillwayStatus status = SpillwayStatus::Ok;
    double HK = 0;        // critical depth, rounded to 0.01
    double IK = 0;        // critical slope, rounded to 0.0001
    int newtonSteps = 0;
    // Sections from the downstream end up, as far as the march came.
    std::vector<SpillwaySection> rows;
    // The segment that failed: the one between sections failedSegment and
    // failedSegment − 1.
    int failedSegment = 0;
    // ImpossibleResult: failedSegment is the section, the value is its
    // depth or (impossibleVelocity) its velocity.
    double impossibleValue = 0;
    bool impossibleVelocity = false;
};

// Rounds a typed segment count to the nearest whole number, halves to the
// even one ("6.5" → 6, "7.5" → 8).
int roundSegments(double z);

SpillwayResult computeSpillway(const SpillwayInput& in);
