// Water-surface drop over an inlet (contracting) transition or rise over an
// outlet (expanding) transition between two trapezoidal end sections, by the
// energy equation with a local loss and the friction loss over the length,
// solved by fixed point on the drop or rise. Free of widgets.
//
// The section elements come from the open-channel section routine
// (sectionElements of channels/core/section.h); nothing is read from, or left
// for, another calculator.
#pragma once

#include <QString>

struct TransitionInput {
    bool outlet = false;  // false: inlet contraction (dZ1), true: outlet expansion (dZ3)
    float Q = 0;          // design discharge (m3/s)
    float h = 0;          // known depth at the start (upstream end) (m)
    float L = 0;          // length of the transition (m)
    float alphaS = 0;     // kinetic-energy coefficient at the start
    float alphaE = 0;     // ... at the end
    float zeta = 0;       // local head-loss coefficient
    float bS = 0, mS = 0; // start section: bottom width, side slope
    float bE = 0, mE = 0; // end section
    float n = 0;          // Manning roughness
};

// One evaluation of the drop or rise for a guess g.
struct TransitionEval {
    bool ok = false;
    float hE = 0;             // end depth: h - g (inlet) or h + g (outlet)
    float As = 0, vs = 0;     // start area and velocity
    float Ae = 0, ve = 0;     // end area and velocity
    float Rs = 0, Cs = 0;     // start hydraulic radius and Chezy coefficient
    float Rm = 0, Cm = 0;     // mean radius; Chezy value taken at the mean radius,
                              // averaged with the start's
    float Am = 0, J = 0;      // mean area and mean friction slope
    float dZ = 0;             // the new drop (inlet) or rise (outlet)
};

TransitionEval evaluateTransition(const TransitionInput& in, float g);

struct TransitionResult {
    bool ok = false;
    QString error;            // why no result (ok false)
    float dZ = 0;             // drop dZ1 (inlet) or rise dZ3 (outlet)
    int evaluations = 0;
    bool settled = true;      // the last two estimates differ by less than 0.0005 m
    float lastChange = 0;     // difference of those two estimates (m)
    TransitionEval last;      // the evaluation that gave dZ
};

// Fixed point from the guess 1.0 m: relative test 0.00001 in single
// precision, 101 tests, at most 102 evaluations. Expects checked input; an
// end depth of 0 or less (or an end section without area) during the
// iteration ends it with ok false and the reason.
TransitionResult computeTransition(const TransitionInput& in);
