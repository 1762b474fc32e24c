// Ski-jump (flip bucket) energy dissipation below a spillway, in closed
// form: the velocity coefficient at the bucket lip, the lip velocity and
// depth, the throw of the jet to the tailwater surface, its entry angle,
// the horizontal reach of the submerged jet, the total throw and the scour
// depth below the river bed.
//
// Widget-free: computeSkiJump() reads only its input and touches no shared
// cell.
#pragma once

struct SkiJumpInput {
    float q = 0;           // discharge per metre of width, m3/(s·m)
    float upstream = 0;    // upstream water level, m
    float downstream = 0;  // tailwater level, m
    float bed = 0;         // downstream river-bed elevation, m
    float lip = 0;         // bucket-lip elevation, m
    float thetaS = 0;      // exit angle of the jet, degrees
    float K = 0;           // scour coefficient of the river bed
};

enum class SkiJumpStatus {
    Ok,
    NoHeadAtLip,     // S1 = upstream level − lip ≤ 0
    NoHeadDrop,      // Z = upstream level − tailwater level ≤ 0
    EnergyTooLow,    // K_E ≤ 0.055²: the velocity coefficient is not real
    NoTrajectory,    // the jet does not reach the tailwater surface as the
                     // trajectory formula takes it (a root of a negative
                     // number, a vertical jet)
};

struct SkiJumpResult {
    SkiJumpStatus status = SkiJumpStatus::Ok;
    float a = 0;    // lip above the tailwater surface
    float S1 = 0;   // upstream level above the lip
    float Z = 0;    // upstream level above the tailwater
    float ht = 0;   // tailwater depth
    float KE = 0;   // flow-energy ratio q/(√g·Z^1.5)
    float phi = 0;  // velocity coefficient
    float v = 0;    // lip velocity, m/s
    float h = 0;    // lip depth, m
    double xp = 0;    // throw to the tailwater surface, m
    double t = 0;     // scour depth below the bed (negative when the
                      // tailwater is deeper than the scour hole), m
    double beta = 0;  // entry angle, degrees
    double Lc = 0;    // horizontal reach of the submerged jet, m
    double L1 = 0;    // total throw, m
};

SkiJumpResult computeSkiJump(const SkiJumpInput& in);
