// What a segment's section gives a flow: the geometry of the five tunnel
// shapes, the characteristic depths and the critical flow, and the
// water-surface profiles of the solvers, as plain functions of the segment
// (shape code, b, di = side-wall height, r, roughness n). Plain C++.
//
// Shapes, floor at height 0:
//   1 rectangle: width b; open above (depths beyond di keep widening it)
//   2 circle: radius r
//   3 gate-hole: walls of height di, b apart, under an arch of radius r
//   4 standard gate-hole: width 2r, bottom corners rounded with r/4,
//     walls up to r, semicircular top
//   5 standard horseshoe: invert and side arcs of radius 3r, corner arcs
//     of r/4, width 2r at mid-height, semicircular top
// A closed section filled to its crown or above gives its full-section
// elements: the full area and perimeter, top width 0. A negative depth gives
// a dry section.
#pragma once

#include "tunnels/core/tunnelstate.h"

#include <QString>

// The shape of a shape text ("矩形" ... "标准马蹄形"), None for any other.
TunnelShape tunnelShapeOf(const QString& text);
// The five shape texts in list order.
const QStringList& tunnelShapeTexts();

// The height of a segment's section: di, 2r, di + r - sqrt(r^2 - b^2/4),
// 2r, 2r for the five shapes.
float tunnelSectionHeight(const TunnelSegment& seg);

// The height the loss formulas give a segment's full section: di, 2r, and
// for a gate-hole di + r (1 - cos(theta)) with the arch's half angle theta
// in single precision.
double tunnelFullHeight(const TunnelSegment& seg);

// The section of the tunnel body: the second segment, the only one when
// there is one (an empty segment when there is none).
const TunnelSegment& tunnelBodySegment(const TunnelInput& in);

// The elements of a section at depth h.
struct SectionElements {
    float area = 0;        // A
    float perimeter = 0;   // wetted perimeter chi
    float topWidth = 0;    // B
};
// A shape code outside 1..5 gives a dry section.
SectionElements tunnelSectionAt(const TunnelSegment& seg, float h);

// Bisections on the depth between 0 and 1.9999999 x the outlet height
// (in.outletHeight), first trial at the middle, tolerance 0.001 on the
// residual, passes 0..2000 (after a full run the last midpoint is returned),
// for the discharge q in the segment's section.
// Normal depth: n q / sqrt(i) = A R^(2/3) with the bed slope in.i; with
// i <= 0 there is no uniform flow and the first midpoint is returned.
float tunnelNormalDepth(const TunnelInput& in, const TunnelSegment& seg, double q);
// Critical depth: A^3 = B q^2 / g.
float tunnelCriticalDepth(const TunnelInput& in, const TunnelSegment& seg, double q);
// The critical flow of discharge q in the segment's section, in one search:
// the critical depth hk, the area there, and the critical slope
// ik = g chi / (C^2 B) at hk (alpha 1; 0 when B, chi or n is 0).
struct CriticalFlow {
    float depth = 0;
    float area = 0;
    float slope = 0;
};
CriticalFlow tunnelCriticalFlow(const TunnelInput& in, const TunnelSegment& seg, double q);
// Its slope alone.
float tunnelCriticalSlope(const TunnelInput& in, const TunnelSegment& seg, double q);

// The water-surface profiles of the semi-pressurized and free-surface
// solvers, by the step method in the section of `seg` at the working
// discharge.
// The length from ProfileDepth up to ProfileEndDepth in steps of DepthStep
// (at most 501 sections), interpolated at the end depth, into LengthLkCalc. A start at or above the end depth gives 0. False when the
// end depth is not reached within the sections or the length is not finite
// (LengthLkCalc then 0).
bool StepProfileLengthSemi(const TunnelInput& in, const TunnelSegment& seg, TunnelState& s);

// From the outlet (depth ProfileDepth) upstream in steps of DepthStep until
// the length in.L; InletDepthHc is the depth there. A profile
// that reaches or crosses the normal depth h0 first stops with hc' = h0.
// False (too long) when neither happens within 501 sections.
bool StepProfileLengthFree(const TunnelInput& in, const TunnelSegment& seg, TunnelState& s, float h0);
