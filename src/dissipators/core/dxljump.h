// Hydraulic-jump routines of the stilling-basin calculator and the design
// of its three structures: a deepened basin, end sills (up to five stages),
// and a combined basin (deepened and closed by a sill).
//
// The routines work on an explicit state (JumpState) and keep nothing
// between calls; every call recomputes what it needs through the others
// (Fr calls hc, hc″ calls hc and Fr, Lj calls all three), as the design
// loops change the state between calls. Single precision, g = 9.81.
//
// Widget-free.
#pragma once

#include <vector>

struct JumpState {
    float E01 = 0;   // total head above the floor the jump forms on, m
    float q = 0;     // unit discharge at the contracted section, m3/(s·m)
    float phi = 0;   // velocity coefficient of the outlet
    float e = 0;     // gate opening, m (gate case)
    float eps = 0;   // vertical contraction coefficient (gate case)
    bool gate = false;  // gate outflow on a flat floor: hc = ε·e
    float Q = 0;     // discharge, m3/s
    float B = 0;     // basin width at its head, m
    float Bk = 0;    // basin width at its end, m
    float Fr2 = 0;   // Fr², stored before the jump length is asked for
    float Lk = 0;    // basin length (written by calcJumpLength)
    float theta = 0;  // side-wall diffusion angle, radians (written when Bk ≠ B)
};

// What went wrong inside the routines: a contracted depth that has no root
// (E01 below the least energy the unit discharge allows) stops a design;
// the others only say that an iteration ran out before its tolerance.
struct JumpTrouble {
    bool noContractedDepth = false;
    bool contractedNotConverged = false;
    bool conjugateNotConverged = false;
    bool angleNotConverged = false;
    bool any() const { return noContractedDepth || contractedNotConverged || conjugateNotConverged || angleNotConverged; }
};

// The least E01 at which the general case has a contracted depth:
// 1.5·(q²/(g·φ²))^(1/3).
double leastContractedEnergy(float q, float phi);

// hc: ε·e in the gate case, otherwise the smaller root of
// E01 = hc + q²/(2g·φ²·hc²) by bisection (tolerance 0.0001 on E, at most
// 10001 rounds). Without a root it returns 0 and says so in `t`.
float calcContractedDepth(const JumpState& s, JumpTrouble* t = nullptr);
// Fr = q/(√g·hc^1.5).
float calcFroudeNumber(const JumpState& s, JumpTrouble* t = nullptr);
// hc″: the closed form for an equal-width basin, otherwise a bisection on
// the momentum relation of a basin widening from B to Bk.
float calcConjugateDepth(const JumpState& s, JumpTrouble* t = nullptr);
// Lj; writes Lk = 0.75·Lj and, when Bk ≠ B, θ. The angle iteration of a
// wide jump (Fr² > 17) stops after 1000 rounds.
float calcJumpLength(JumpState& s, JumpTrouble* t = nullptr);
// σs of an end sill for hs/H10 from the 19-point table; 0 from 1.00 on,
// 1 at 0.45 and below.
float calcSillSubmergence(float ratio);

enum class BasinType { Deepened = 0, EndSill = 1, Combined = 2 };

struct BasinInput {
    BasinType type = BasinType::Deepened;
    bool gate = false;
    float E0 = 0, Q = 0, ht = 0, B = 0, Bk = 0, phi = 0;
    float phiOut = 0;  // φ′, deepened basin
    float phi1 = 0;    // φ1, sills
    float m = 0;       // sill discharge coefficient
    float e = 0, eps = 0;  // gate case
};

// One result block: the first sill, or a further sill of an end-sill
// design (stage 2 … 5).
struct BasinBlock {
    int stage = 1;
    float hc = 0, Fr = 0, hc2 = 0, Lj = 0;
    float S = 0, C = 0, Lk = 0, B = 0, Bk = 0;
    float thetaDeg = 0;
    bool hasAngle = false;  // Bk ≠ B
    float sigma = 1;        // σs (end sill)
};

// Loops that ran out before their tolerance; the design goes on with the
// values it has, and the report says so.
enum class BasinLoop {
    Depth,        // 101 computations of the basin depth S
    Sill,         // 1001 sill iterations
    Combined,     // 1001 combined-basin iterations
    Angle,        // 1000 rounds of the side-wall angle
    Contracted,   // the contracted-depth bisection
    Conjugate,    // the conjugate-depth bisection
};

struct BasinResult {
    bool submerged = false;      // hc″ < ht: no dissipator needed
    float hc = 0, Fr = 0, hc2 = 0;  // the submerged-jump block
    std::vector<BasinBlock> blocks;
    int passes = 0;              // passes of the first stage's design loop
    std::vector<BasinLoop> unconverged;  // in the order they happened, once each
    // A stage that could not be designed: E01 below the least energy of
    // its unit discharge, or a value that is no number. 0 when none.
    int stoppedStage = 0;
    bool stoppedNoRoot = false;  // true: no contracted depth; false: invalid value
    bool ok() const { return stoppedStage == 0 && unconverged.empty(); }
};

BasinResult designBasin(const BasinInput& in);

// φ for high dams: (1 − 0.1·E0^0.5/q^(1/3))^0.5 with q = Q/B. Returns false
// when the root is not real.
bool highDamPhi(float E0, float Q, float B, float& phi);
