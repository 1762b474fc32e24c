// What every tunnel solver consults: the pressurized-flow coefficient and
// formulas, the downstream depth from the stage-discharge curve, the
// flow-regime judgement, the bisection of the head for a given discharge,
// the full-flow discharge that starts the given-level solves, and the
// interpolation the free-surface solvers share. The solvers (pressureflow.h,
// semipressure.h, freeflow.h) call down into these; these call only the
// section routines (tunnelsection.h) and the kit. Plain C++: each reads the
// constant TunnelInput and works on a TunnelState.
#pragma once

#include "tunnels/core/tunnelstate.h"

#include <functional>

// Discharge coefficient of the whole tunnel and the limit k2m. Every
// segment, the outlet included, is counted with its full section and its
// losses referred to the outlet's full area w:
//   mu  = 1 / sqrt(1 + sum (zeta_k + 2g l_k/(C_k^2 R_k)) (w/w_k)^2)
//   k2m = 1 + 0.5 v^2/(ga) (1 + sum (zeta_k + 2g l_k/(C_k^2 R_k))) - i L / a
// Sets OutletArea, FlowCoefMu, LimitK2m and leaves both sums in InterpX1
// (unweighted) and InterpX2 (weighted), and the last segment in the
// scratch cells.
void CalcPressureFlowCoefficient(const TunnelInput& in, TunnelState& s);

// The pressurized formula at the working values, returned for the caller
// to store: Q = mu w sqrt(2g (z1 - z2 + H - hd)) (no net head discharges
// nothing), and H = (Q/(mu w))^2 / 2g + hd - (z1 - z2).
double CalcPressureQ(const TunnelInput& in, const TunnelState& s);
float CalcPressureHead(const TunnelInput& in, const TunnelState& s);

// Downstream depth for the working discharge from the stage-discharge curve
// (linear between the two points around Q; a discharge equal to a point's
// takes that point's level; outside the curve the nearest end pair is
// extended and CurveExtrapolated is set).
void InterpDownstreamLevel(const TunnelInput& in, TunnelState& s);

// Refreshes the downstream depth (curve), mu, w and k2m, loads the tunnel
// body section (the second segment, the only one when there is one), finds
// the full-flow discharge of the body at depth a and its critical depth,
// and sets FlowRegime and UseK2sFlag:
//   hd >= a and hd >= outlet height            -> pressurized
//   otherwise mild (a >= hk) or steep (a < hk) on H/a against k1 and k2m
//   or k2s: <= k1 free-surface, <= limit semi-pressurized, above pressurized.
void JudgeFlowRegime(const TunnelInput& in, TunnelState& s);

// Why a solve gave no result.
enum class TunnelSolveStatus {
    Ok,
    NoHeadForQ,   // the given discharge needs a head beyond 50 a
    NoSemiHeadForQ,   // semi-pressurized: beyond 10 a
    NoFreeHeadForQ,   // free-surface: beyond 3 a
    NoQForHead,       // no discharge gives back the given head
    Unstable,         // steep long semi-pressurized tunnel: unstable flow
    ProfileTooLong,   // the profile needs more than 501 sections
    ChartRange,       // the slope lies outside the limit-length chart
};

// The head for the given discharge (in TunnelDischarge) that every solver
// finds the same way: bisection on H in [0, upper], first trial at the
// middle, passes numbered in SolverPass (at most 10001); each pass restores
// the given discharge, sets H to the trial and lets `discharge` put Q(H) into
// TunnelDischarge (a status other than Ok ends the solve with it). Stops at
// |Q(H) - Q| < 0.0001; `failure` when the last head does not give back the
// discharge within 0.1 %.
TunnelSolveStatus solveHeadForDischarge(TunnelState& s, float upper,
                                        const std::function<TunnelSolveStatus(TunnelState&)>& discharge,
                                        TunnelSolveStatus failure);

// Shared by the two free-surface solvers: y at x between (x1, y1) and
// (x2, y2) through the program's interpolation; false when x1 = x2.
bool tunnelInterpolate(float x, float y1, float x1, float y2, float x2, float& out);

// The pressurized discharge at the working head that starts the
// given-level solves; with no net head over the downstream level, that of a
// free outlet (hd = 0), never a discharge left by an earlier run.
void fullFlowDischarge(const TunnelInput& in, TunnelState& s);
