// Water-hammer parameters of a complex pipe: a pipe made of segments of
// different lengths Li, velocities Vi and wave speeds Ci. The length-weighted
// mean velocity Vc = Σ(Li·Vi)/ΣLi, the mean wave speed Cc = ΣLi/Σ(Li/Ci) and
// the two pipeline constants ρc = Cc·Vc/(2g·Ho) and σc = ΣLi·Vc/(g·Ho·Ts).
//
// Units: m, m/s, s. Single precision: every sum and result is rounded to
// single precision when stored, and so is the product Cc·Vc before it is
// divided. QtCore only.
#pragma once

#include <vector>

namespace sjcs {

struct Segment {
    float l = 0;  // length Li (> 0)
    float v = 0;  // velocity Vi
    float c = 0;  // wave speed Ci (> 0)
};

struct Input {
    std::vector<Segment> segments;  // at least one
    float ho = 0;                   // maximum head (> 0)
    float ts = 0;                   // valve closing time (> 0)
};

struct Result {
    float sumL = 0;    // ΣLi
    float sumLV = 0;   // Σ(Li·Vi)
    float sumLC = 0;   // Σ(Li/Ci)
    float vc = 0;      // mean velocity
    float cc = 0;      // mean wave speed
    float rhoC = 0;    // ρc
    float sigmaC = 0;  // σc
    bool ok = false;   // every result finite
};

Result computeParameters(const Input& in);

// The steady velocity of a segment from its discharge and inner diameter:
// Vi = Qi/(π·Di²/4) with the single-precision π.
float segmentVelocity(float q, float d);

}  // namespace sjcs
