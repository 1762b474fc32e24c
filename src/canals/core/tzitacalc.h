// Local head-loss coefficients of a T-shaped (Y) branch pipe for dividing or
// combining flow, by the empirical formulas of the surge-chamber design code
// DL/T 5058-1996, and the head differences between the three sections
// 1-1 (main pipe upstream), 2-2 (branch) and 3-3 (main pipe downstream).
// Free of widgets.
//
// Precision: v, psi, rho and q are single precision, the coefficients are
// evaluated in double precision except zeta32, which is rounded to single
// precision as soon as it is formed and is used in that form.
#pragma once

struct TBranchInput {
    bool combining = false;  // false: dividing flow, true: combining flow
    float D = 0;             // main-pipe diameter (m)
    float D2 = 0;            // branch diameter (m)
    float thetaDeg = 0;      // angle between main pipe and branch (degrees)
    float r = 0;             // rounding radius of the junction (m)
    float Q = 0;             // Q1 before dividing, or Q3 after combining (m3/s)
    float Q2 = 0;            // branch discharge (m3/s)
};

struct TBranchResult {
    // Every value is a finite number (extreme inputs, a branch vanishingly
    // small against the main pipe, can overflow the single-precision ratios).
    bool ok = false;
    float v = 0;      // main-pipe velocity at 1-1 (dividing) or 3-3 (combining)
    float psi = 0;    // branch to main-pipe area ratio
    float rho = 0;    // r / D
    float q = 0;      // Q2 / Q, negative for combining flow
    double zeta2 = 0, zeta3 = 0;
    float zeta32 = 0;
    double H21 = 0, H31 = 0, H32 = 0;  // H2-H1, H3-H1, H3-H2 (m)
};

// Expects checked input: D, D2 and Q > 0, r >= 0, and for dividing flow an
// angle other than 0. Ratios q > 1 or psi > 1 are computed as they stand.
TBranchResult computeTBranch(const TBranchInput& in);
