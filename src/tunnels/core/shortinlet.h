// Calculation type 3: a free-surface tunnel behind a short pressurized
// entrance closed at its downstream end by a working gate. The gate passes
// the flow as an orifice, Q = mu e B sqrt(2g (H - eps e)), H above the gate
// floor; mu comes from the entrance segments. Behind the gate the water runs
// free along a rectangular tunnel of width b, whose depths (with and without
// entrained air) are marched from the gate-hole height a towards the normal
// depth. Plain C++ on the constant TunnelInput and a TunnelState, QtCore for
// the input check.
#pragma once

#include "tunnels/core/tunnelregime.h"
#include "tunnels/core/tunnelinput.h"

#include <vector>

// Checks the type-3 layout (rows 0..16) and the entrance segments into `in`:
// a given Q > 0; e, B, La, eps, i, L, a, b, n > 0; Delta >= 0; at least one
// entrance segment, each checked as in the general layout; the curve as in
// the general layout; at a given level the head above the gate floor must
// exceed eps e (the gate passes nothing otherwise).
bool checkShortInletInputs(const TunnelGrids& g, TunnelInput& in, QString& error);

// mu = eps / sqrt(1 + sum zeta_i (wc/w_i)^2 + (wc/A)^2 2g La / (C^2 R)),
// wc = eps e B, with A, C and R the means over the segments' full sections.
// Sets OutletArea (wc) and FlowCoefMu.
void CalcShortInletFlowCoefficient(const TunnelInput& in, TunnelState& s);

// From the state the run started (startTunnelPass(), tunnelrun.h): for a
// given Q the head H and the upstream level (UpstreamLevel), for a given
// level H and Q.
TunnelSolveStatus SolveShortInlet(const TunnelInput& in, TunnelState& s);

// Normal depth of the free-surface tunnel (rectangle of width in.inlet.b,
// roughness in.inlet.n, slope in.i) for the discharge q by the
// fixed-point step h <- (nQ)^0.6 chi^0.4 / (i^0.3 b), from h = 1, at most 21
// steps, until two iterates differ by less than 1e-6. False when the last
// iterate does not carry Q within 0.1 %.
bool CalcShortInletNormalDepth(const TunnelInput& in, double q, float& h0);

// The aerated depth at depth h of the rectangle of width b for discharge q:
// ha = h + Delta 10^(0.0081 v^2/(g R) + 1.77), Delta = in.inlet.delta.
float aeratedDepthAt(const TunnelInput& in, double q, float h);

struct AeratedRow {
    int section = 0;
    float distance = 0;   // from the start section (m)
    float depth = 0;      // h without air
    float aerated = 0;    // ha
};

struct AeratedTable {
    enum class End {
        ReachedLength,    // the last row is at the tunnel end L
        ReachedNormal,    // the last row is where the depth reaches h0
        StartAtNormal,    // the start depth is not below h0: no rows
        TooManySections,  // 501 sections reached neither L nor h0
        RunsBack,         // the march passed the critical depth
        NoProfile,        // no profile rises from the start depth to h0
                          // downstream (a mild slope with the start between
                          // critical and normal depth): no rows
        Failed,           // a step could not be computed (at `stopDepth`)
    };
    std::vector<AeratedRow> rows;
    End end = End::TooManySections;
    float stopDepth = 0;  // the depth of the step that ended the march
};

// The free-surface profile of the rectangular tunnel for discharge q from
// `start` in depth
// steps of `step` (at most 501 sections) towards the normal depth `h0` or the
// tunnel end (in.L), with the aerated depth of every section.
AeratedTable CalcAeratedDepths(const TunnelInput& in, double q, float start, float step, float h0);
