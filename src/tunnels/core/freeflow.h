// Free-surface flow from inlet to outlet: the inlet works as a weir,
// Q = sigma_s m B sqrt(2g) H^1.5, B the width of the critical section
// (its area over the critical depth). The submergence coefficient follows
// the inlet depth hc': the downstream level for a short tunnel, the
// water-surface profile from the outlet over the tunnel length for a long
// one on a slope that is not steep (the profile: tunnelsection.h; the
// submergence table: tunnelcharts.h). Plain C++: the routines read the
// constant TunnelInput and work on a TunnelState.
#pragma once

#include "tunnels/core/tunnelregime.h"
#include "tunnels/core/tunnelstate.h"

// Calculation type 2 for the chosen target (and a free-surface level of the
// discharge curve): the head for the given discharge by bisection on
// [0, 3 a], or the discharge for the given head by halving the difference
// from twice the full-flow discharge.
TunnelSolveStatus SolveFreeFlow(const TunnelInput& in, TunnelState& s);
