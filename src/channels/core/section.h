// Section geometry and the three characteristic depths of a prismatic
// channel, as functions of their inputs: a SectionDims describes the section,
// a ChannelFlow adds Q, n, i and alpha; each routine returns its values and
// touches no shared state.
//
// Shape codes (SectionDims::shape) and the dimensions each shape reads:
//   1 trapezoid, rectangle included   b bottom width, m side slope
//   2 circle                          D diameter
//   3 U shape                         r radius
//   4 parabola x^2 = y                nothing
//   5 two-stage compound section      b1 trench bottom width, h1 trench
//                                     height, m2 trench side slope, b berm
//                                     width on each side, m upper banks
//   6 trapezoid with an arc bottom    b chord, f rise, m side slope
//   7 compound section with berms     compound2: b, b1, b2, h1, h2, m1, m2,
//                                     m3, m4, n1, n2
// The compound shapes also give their parts (SectionElements::parts): part
// areas, wetted perimeters and top widths (a dry part holds area 0, width 0
// and perimeter 1); shape 7 gives n1 and n2 with them.
#pragma once

#include "platform/core/rootfind.h"

#include <array>

// The share of an equation's largest term within which a result satisfies
// it: every open-channel result is substituted back and checked to this.
constexpr double kEquationTolerance = 0.001;

// The rules of the open-channel searches (depths, bottom width): bracket
// [0, hi], first trial at its middle, iterations 0..2000 on single-precision
// trial values, stopping at a residual below 0.001 that is also within
// kEquationTolerance of the largest term; a bracket pinned to float
// resolution counts when within 0.01 %.
BisectionSpec channelSearch(double hi);

// Why a depth routine gave no usable depth.
enum class DepthStatus {
    Ok,
    NonPositiveSlope,  // normal depth asked for i <= 0: no uniform flow
    NoRoot,            // the residual never changed sign inside the bracket
    NotConverged,      // every iteration used without meeting the tolerance
    TooSmall,          // the depth sought lies below the smallest depth reported
    BadInput,          // a dimension, Q or n the formula cannot take
};

// The section as the section routine reads it.
struct SectionDims {
    int shape = 0;  // 1..7
    float b = 0;    // 1 bottom width; 5 berm width on each side; 6 chord of the arc
    float m = 0;    // 1, 6 side slope; 5 slope of the upper banks
    float D = 0;    // 2 diameter
    float r = 0;    // 3 radius
    float b1 = 0, h1 = 0, m2 = 0;  // 5 trench: bottom width, height, side slope
    float f = 0;    // 6 rise of the arc
    std::array<float, 11> compound2{};  // 7: b, b1, b2, h1, h2, m1, m2, m3, m4, n1, n2
};

// One part of a compound section.
struct SectionPart {
    float A = 0, chi = 0, B = 0;
};

// The elements of the section at one depth.
struct SectionElements {
    // False when a step could not be formed (a circle above its crown, an
    // arc-bottom trapezoid without rise, a negative depth under a root, an
    // unknown shape code): the values formed before that step are kept, the
    // others are 0.
    bool ok = false;
    float A = 0, chi = 0, B = 0;  // area, wetted perimeter, top width
    float radius = 0;             // 2: D/2; 6: radius of the arc
    float halfAngle = 0;          // 2, 3: half the angle the water surface subtends
    float arcHalfAngle = 0;       // 6: half the angle of the arc bottom
    float wettedArcHalfAngle = 0; // 6 within the arc: half the wetted angle
    float arcCos = 0;             // 6 within the arc: (R - h)/R
    // 5 and 7: main channel, then the parts over the berms (shape 5: parts
    // 1 and 2 are the two equal berm parts, part 2 not filled).
    std::array<SectionPart, 3> parts{};
    float n1 = 0, n2 = 0;         // 7: roughness of the main channel and of the berms
};

// The elements at depth h.
SectionElements sectionElements(const SectionDims& s, float h);
// The same into `e`, whose values stay where a step cannot be formed (as a
// search keeps the elements of its trials). Returns e.ok.
bool evaluateSection(const SectionDims& s, float h, SectionElements& e);

// True when the dimensions describe a real section: finite, no negative
// widths, heights or slopes, something to hold water (for shape 7 also
// n1, n2 > 0). A shape code outside 1..7 is not valid.
bool sectionDimsValid(const SectionDims& s);

// Composite roughness of the shape-7 section at the depth `e` was evaluated
// at: ((chi1*n1^1.5 + chi2*n2^1.5 + chi3*n2^1.5) / chi)^(2/3), the parts that
// hold no water left out.
float compositeRoughness(const SectionElements& e);

// What the depth searches read.
struct ChannelFlow {
    SectionDims section;
    float Q = 0;      // discharge
    float n = 0;      // roughness (shape 7: n1 and n2 of the section apply)
    float i = 0;      // bed slope
    float alpha = 0;  // kinetic-energy coefficient
};

// A depth search's outcome.
struct DepthResult {
    // A depth only when `status` is Ok; inputs refused before iterating
    // (BadInput, NonPositiveSlope, and TooSmall: the equation already holds
    // at 1e-6 m, so the depth sought is below it) give 0.
    float h = 0;
    DepthStatus status = DepthStatus::BadInput;
    // The number of the iteration that stopped, 2001 when all were used, 0
    // when the inputs were refused before iterating.
    int iterations = 0;
    SectionElements el;  // of the last depth evaluated
    // Normal depth: the roughness in force afterwards (shape 7: the
    // composite roughness at the last depth evaluated, when it is a number;
    // otherwise the given n).
    float n = 0;
};

// Bisections on the water depth (bracket 0..60 m, for the circle
// 0..1.9999999*D; first trial at its middle; iterations numbered 0..2000).
// A trial answers when its residual is below 0.001 in magnitude and within
// 0.1 % of the equation's largest term (the absolute tolerance alone would
// accept any depth of a tiny discharge). A search whose bracket shrank to
// single-precision resolution around a sign change of the residual is Ok
// when the residual is within 0.01 % of the largest term (large sections,
// where 0.001 cannot be met); otherwise it is NotConverged. A search in which
// the residual never changed sign is NoRoot, and its value is the end of the
// bracket.
//
// normalDepth reads Q, n, i (shape 7: n1 and n2).
DepthResult normalDepth(const ChannelFlow& in);
// Reads Q and alpha.
DepthResult criticalDepth(const ChannelFlow& in);

struct CriticalSlopeResult {
    float ik = 0;  // valid when status is Ok
    DepthStatus status = DepthStatus::BadInput;
    int iterations = 0;  // of the critical-depth search
    float hk = 0;
    SectionElements el;  // at hk (when it was found)
    float R = 0, C = 0;  // hydraulic radius and Chezy coefficient at hk (Ok only)
};

// Runs criticalDepth, evaluates the section at hk and returns
// ik = g*chi/(alpha*C^2*B) with C = R^(1/6)/n (for shape 7 hand in the
// composite roughness of the normal-depth search as n).
CriticalSlopeResult criticalSlope(const ChannelFlow& in);
