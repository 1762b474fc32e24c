// Semi-pressurized flow: the entrance runs submerged and a free surface
// forms behind it. A short tunnel discharges as an orifice at the entrance,
// Q = mu w sqrt(2g (H - eta a)); a long one by the pressurized formula with
// the entrance mu. The limit length between the two comes from the entrance
// depth hc' and a water-surface profile ("计算法") or from the handbook
// chart of Lk/a against the bed slope ("查图法", tunnelcharts.h). Plain C++: the routines
// read the constant TunnelInput and work on a TunnelState.
#pragma once

#include "tunnels/core/tunnelregime.h"
#include "tunnels/core/tunnelstate.h"

// The orifice formula in its two forms at the working values, returned for
// the caller to store: Q from H (a head not above eta a discharges nothing)
// and H from Q.
double CalcSemiPressureQ(const TunnelInput& in, const TunnelState& s);
float CalcSemiPressureHead(const TunnelInput& in, const TunnelState& s);

// Calculation type 1 for the chosen target (and a semi-pressurized level of
// the discharge curve): the head for the given discharge by bisection on
// [0, 10 a], or the discharge for the given head by bisection on
// [0, 3 Qp]; each trial decides short or long by the chosen method.
// Unstable flow (steep, h0 > a, L > Lks) ends the solve with Unstable.
TunnelSolveStatus SolveSemiPressureFlow(const TunnelInput& in, TunnelState& s);
