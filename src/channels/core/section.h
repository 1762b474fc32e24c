// Section geometry and the three characteristic depths of a prismatic
// channel, computed on the shared calculation state: the caller sets
// CalcSubType and the shape's dimensions (and Q, n, i, alpha as needed),
// calls, and reads the results.
//
// Shape codes (CalcSubType) and the cells each shape reads:
//   1 trapezoid, rectangle included   BottomWidth b, SideSlope m
//   2 circle                          Diameter D (Radius := D/2 is written)
//   3 U shape                         Radius r
//   4 parabola x^2 = y                nothing
//   5 two-stage compound section      SubWidth b1, SubHeight h1, SubSlope m2
//                                     (trench), BottomWidth = berm width on
//                                     each side, SideSlope m (upper banks)
//   6 trapezoid with an arc bottom    BottomWidth b (chord), SubHeight f
//                                     (rise), SideSlope m
//   7 compound section with berms     Compound2Dims: b, b1, b2, h1, h2, m1,
//                                     m2, m3, m4, n1, n2
// The compound shapes also fill SubSection: part areas in slots 1-3, part
// wetted perimeters in 7-9, part top widths in 11-13 (a dry part holds area
// 0, width 0 and perimeter 1); shape 7 puts n1 in slot 14 and n2 in
// FloodplainN.
#pragma once

#include "platform/core/rootfind.h"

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

// Fills FlowArea, WettedPerimeter, TopWidth (and the per-shape cells) for
// depth h. Returns 0 always; does not touch LoopIndex. When a step cannot be
// formed (a circle above its crown, an arc-bottom trapezoid without rise, a
// negative depth under a root, an unknown shape code) the routine stops
// there: the cells written before that step keep their new values, the
// others their old ones, and `*ok` (when given) is set to false.
float CalcSectionElements(float h, bool* ok = nullptr);

// True when the dimensions of the current shape (CalcSubType) describe a
// real section: finite, no negative widths, heights or slopes, something to
// hold water (for shape 7 also n1, n2 > 0). A shape code outside 1..7 is
// not valid.
bool SectionDimsValid();

// Composite roughness of the shape-7 section at the depth last evaluated:
// ((chi1*n1^1.5 + chi2*n2^1.5 + chi3*n2^1.5) / chi)^(2/3), the parts that
// hold no water left out. Does not store it anywhere.
float CompositeRoughness();

// Bisections on the water depth (bracket 0..60 m, for the circle
// 0..1.9999999*D; first trial at its middle; iterations numbered 0..2000).
// A trial answers when its residual is below 0.001 in magnitude and within
// 0.1 % of the equation's largest term (the absolute tolerance alone would
// accept any depth of a tiny discharge). Each leaves in LoopIndex the number
// of the iteration that stopped, or 2001 when all were used (0 when the
// inputs were refused before iterating), and leaves the section elements of
// its last evaluated depth in the shared state.
//
// The returned number is a depth only when `*status` is Ok; inputs refused
// before iterating (BadInput, NonPositiveSlope, and TooSmall: the equation
// already holds at 1e-6 m, so the depth sought is below it) return 0. A
// search whose bracket shrank to single-precision resolution around a sign
// change of the residual is Ok when the residual is within 0.01 % of the
// largest term (large sections, where 0.001 cannot be met); otherwise it is
// NotConverged. A search in which the residual never changed sign is NoRoot,
// and its value is the end of the bracket.
//
// CalcNormalDepth reads Q, n, i (shape 7: n1 and n2) and, for shape 7,
// replaces Roughness by the composite roughness of the last evaluated depth.
float CalcNormalDepth(DepthStatus* status = nullptr);
// Reads Q and alpha.
float CalcCriticalDepth(DepthStatus* status = nullptr);
// Runs CalcCriticalDepth, evaluates the section at hk and returns
// ik = g*chi/(alpha*C^2*B) with C = R^(1/6)/n, n being the current Roughness
// (for shape 7 the composite value of the last normal-depth search). Leaves
// HydraulicRadius and ChezyC of the critical depth in the shared state.
float CalcCriticalSlope(DepthStatus* status = nullptr);
