// Section geometry of the five tunnel shapes and the characteristic depths
// of the section that is loaded in a TunnelState (SegShapeCode,
// BottomWidth, Diameter = side-wall height, Radius). Plain C++.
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

// The shape code of a shape text ("矩形" ... "标准马蹄形"), 0 for any other.
int16_t tunnelShapeCode(const QString& text);
// The five shape texts in list order.
const QStringList& tunnelShapeTexts();

// The height of a segment's section: di, 2r, di + r - sqrt(r^2 - b^2/4),
// 2r, 2r for the five shapes.
float tunnelSectionHeight(const TunnelSegment& seg);

// Puts a segment into the scratch cells (b, di, r, zeta, l, n and the shape
// code). With `formHeight` it also sets SegHeight to the full height, and
// for a gate-hole ArchSineRatio and ArchHalfAngle.
void loadTunnelSegment(TunnelState& s, const TunnelSegment& seg, bool formHeight);

// FlowArea, WettedPerimeter and TopWidth of the loaded section at depth h.
// A shape code outside 1..5 changes nothing.
void CalcTunnelSection(TunnelState& s, float h);

// Bisections on the depth between 0 and 1.9999999 x the outlet height
// (in.outletHeight), first trial at the middle, tolerance 0.001 on the
// residual, passes 0..2000 (after a full run the last midpoint is returned),
// for the discharge TunnelDischarge in the loaded section.
// Normal depth: n Q / sqrt(i) = A R^(2/3) with the bed slope in.i; with
// i <= 0 there is no uniform flow and the first midpoint is returned. Leaves
// R in HydraulicRadius.
float CalcTunnelNormalDepth(const TunnelInput& in, TunnelState& s);
// Critical depth: A^3 = B Q^2 / g.
float CalcTunnelCriticalDepth(const TunnelInput& in, TunnelState& s);
// Critical slope ik = g chi / (C^2 B) at the critical depth (alpha 1), with
// R and C left in HydraulicRadius and ChezyC. 0 when B is 0.
float CalcTunnelCriticalSlope(const TunnelInput& in, TunnelState& s);
