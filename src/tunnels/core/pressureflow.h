// Pressurized flow through a tunnel that runs full from inlet to outlet
// (calculation type 0). It reads the checked input (see tunnelinput.h) and
// works on a TunnelState, with the routines every solver shares
// (tunnelregime.h). Plain C++.
#pragma once

#include "tunnels/core/tunnelregime.h"
#include "tunnels/core/tunnelstate.h"

// Calculation type 0 for the chosen target: the head for the given
// discharge (bisection on H in [0, 50 a], passes in SolverPass), or the
// discharge for the given level. The downstream depth used is never below
// the outlet section's height. With the curve, the discharge is the one
// that balances the pressurized formula with the curve's depth for that
// same discharge; when even the crown depth leaves no head, Q = 0 and
// NoHeadAtCrown is set.
TunnelSolveStatus SolvePressureFlow(const TunnelInput& in, TunnelState& s);
