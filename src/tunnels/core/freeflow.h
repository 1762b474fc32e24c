// Free-surface flow from inlet to outlet: the inlet works as a weir,
// Q = sigma_s m B sqrt(2g) H^1.5, B the width of the critical section
// (its area over the critical depth). The submergence coefficient follows
// the inlet depth hc': the downstream level for a short tunnel, the
// water-surface profile from the outlet over the tunnel length for a long
// one on a slope that is not steep. Plain C++: the routines read the constant
// TunnelInput and work on a TunnelState.
#pragma once

#include "tunnels/core/tunnelregime.h"
#include "tunnels/core/tunnelstate.h"

// Q = m sigma_s B sqrt(2g) H^1.5 (m sigma_s B in single precision) at the
// working values, returned for the caller to store.
double CalcFreeFlowQ(const TunnelInput& in, const TunnelState& s);

// SigmaS from hc'/H by the submergence table: 1.0 up to 0.75, 0.1 from 1.0
// on, linear between the points.
void LookupSubmergenceCoefficient(TunnelState& s);

// The profile in the section of `seg` from the outlet (depth ProfileDepth)
// upstream in steps of
// DepthStep until the length in.L; InletDepthHc is the depth there. A profile
// that reaches or crosses the normal depth h0 first stops with hc' = h0.
// ProfileTooLong when neither happens within 501 sections.
TunnelSolveStatus StepProfileLengthFree(const TunnelInput& in, const TunnelSegment& seg, TunnelState& s,
                                        float h0);

// Calculation type 2 for the chosen target (and a free-surface level of the
// discharge curve): the head for the given discharge by bisection on
// [0, 3 a], or the discharge for the given head by halving the difference
// from twice the full-flow discharge.
TunnelSolveStatus SolveFreeFlow(const TunnelInput& in, TunnelState& s);
