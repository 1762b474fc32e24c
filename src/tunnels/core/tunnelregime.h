// Pressurized flow and the flow regime: what every tunnel solver consults,
// and the pressurized solve (type 0), which is nothing but these. The
// pressurized-flow coefficients and formulas, the downstream depth from the
// stage-discharge curve, the flow-regime judgement, the two bisections
// (head for a discharge, discharge for a head) and the full-flow discharge
// that starts the given-level solves. The other solvers (semipressure.h,
// freeflow.h) call down into these and hand the bisections their trial;
// these call only the section routines (tunnelsection.h) and the kit.
// Plain C++: each reads the constant TunnelInput and works on a TunnelState.
#pragma once

#include "tunnels/core/tunnelstate.h"

#include <functional>
#include <optional>

// Discharge coefficient of the whole tunnel and the limit k2m. Every
// segment, the outlet included, is counted with its full section and its
// losses referred to the outlet's full area w:
//   mu  = 1 / sqrt(1 + sum (zeta_k + 2g l_k/(C_k^2 R_k)) (w/w_k)^2)
//   k2m = 1 + 0.5 v^2/(ga) (1 + sum (zeta_k + 2g l_k/(C_k^2 R_k))) - i L / a
// (PressureCoefficients, tunnelstate.h). No segment: all 0.
PressureCoefficients pressureCoefficients(const TunnelInput& in);
// Whether coefficients are those of a tunnel that can exist: both loss sums
// and k2m numbers, the sums within 10,000. And whether a pass reached a
// discharge and a head that are numbers, with such coefficients.
bool possibleLosses(const PressureCoefficients& pc);
bool possibleResult(const TunnelState& s);
// Makes `pc` the working coefficients: the pressurized formula then uses its
// mu and w.
void usePressureCoefficients(const PressureCoefficients& pc, TunnelState& s);

// The pressurized formula at the working values, returned for the caller
// to store: Q = mu w sqrt(2g (z1 - z2 + H - hd)) (no net head discharges
// nothing), and H = (Q/(mu w))^2 / 2g + hd - (z1 - z2).
double CalcPressureQ(const TunnelInput& in, const TunnelState& s);
float CalcPressureHead(const TunnelInput& in, const TunnelState& s);

// The pressurized discharge with the working downstream depth raised to
// the outlet section's height first (an outlet below its crown discharges
// as if the crown were its level).
void pressureQAboveCrown(const TunnelInput& in, TunnelState& s);

// The downstream depth for discharge q from the stage-discharge curve
// (linear between the two points around q; a discharge equal to a point's
// takes that point's level; outside the curve the nearest end pair is
// extended, and said). None when the curve has fewer than two points.
std::optional<DownstreamPoint> downstreamFromCurve(const TunnelInput& in, double q);
// The working downstream depth from the curve for the working discharge;
// Downstream keeps the point.
void InterpDownstreamLevel(const TunnelInput& in, TunnelState& s);

// Refreshes the working pressure coefficients and the downstream depth
// (curve), finds the full-flow discharge of the tunnel body
// (tunnelBodySegment()) at depth a and its critical depth, and returns the
// verdict, which s.Verdict keeps too:
//   hd >= a and hd >= outlet height            -> pressurized
//   otherwise mild (a >= hk) or steep (a < hk) on H/a against k1 and k2m
//   or k2s: <= k1 free-surface, <= limit semi-pressurized, above pressurized.
RegimeVerdict JudgeFlowRegime(const TunnelInput& in, TunnelState& s);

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

// One trial of a solve at the working values: it puts what the trial gives
// into the state (a status other than Ok ends the solve with it).
using TunnelTrial = std::function<TunnelSolveStatus(TunnelState&)>;

// The two bisections every solver shares, single-precision trials in
// [0, upper], first trial at the middle, passes numbered in SolverPass (at
// most 10001). Stops when the trial gives back the given value within
// 0.0001; `failure` when the last trial does not within 0.1 %.
// The head for the given discharge (in TunnelDischarge): each pass restores
// the given discharge, sets H to the trial and lets `discharge` put Q(H)
// into TunnelDischarge.
TunnelSolveStatus solveHeadForDischarge(TunnelState& s, float upper, const TunnelTrial& discharge,
                                        TunnelSolveStatus failure);
// The discharge for the given head (in UpstreamHead): each pass sets Q to
// the trial (the head the trial before left stands) and lets `head` put
// H(Q) into UpstreamHead.
TunnelSolveStatus solveDischargeForHead(TunnelState& s, float upper, const TunnelTrial& head,
                                        TunnelSolveStatus failure);

// The pressurized discharge at the working head (with the pressure
// coefficients made the working ones) that starts the given-level solves;
// with no net head over the downstream level, that of a free outlet
// (hd = 0), never a discharge left by an earlier run.
void fullFlowDischarge(const TunnelInput& in, TunnelState& s);

// Pressurized flow through a tunnel that runs full from inlet to outlet
// (calculation type 0) for the chosen target: the head for the given
// discharge (bisection on H in [0, 50 a], passes in SolverPass), or the
// discharge for the given level. The downstream depth used is never below
// the outlet section's height. With the curve, the discharge is the one
// that balances the pressurized formula with the curve's depth for that
// same discharge; when even the crown depth leaves no head, Q = 0 and
// NoHeadAtCrown is set.
TunnelSolveStatus SolvePressureFlow(const TunnelInput& in, TunnelState& s);
