// Backwater of a bridge opening across a trapezoidal channel that carries
// the design discharge at its normal depth h0. The opening, a trapezoid of
// bottom width B and side slope m filled to h0, passes
// Q = μ·ωq·√(2g·ΔZ) with ωq = (B + m·h0)·h0: either the rise ΔZ of an
// opening of given B, or the B that keeps the rise at a given ΔZ.
//
// Widget-free and a function of its inputs: h0 comes from the open-channel
// normal-depth search of the trapezoid (Bo, m1, Q, n, i).
#pragma once

#include "channels/core/section.h"

// Index of the target option button.
enum class BridgeTarget {
    RiseFromOpening = 0,  // "已知桥孔尺寸求△Z值"
    OpeningFromRise = 1,  // "已知△Z值求桥孔尺寸"
};

struct BridgeInput {
    BridgeTarget target = BridgeTarget::RiseFromOpening;
    float Q = 0;      // design discharge
    float Bo = 0;     // channel bottom width
    float m1 = 0;     // channel side slope
    float i = 0;      // bed slope
    float n = 0;      // roughness
    float given = 0;  // B (opening given) or ΔZ (rise given), grid row 5
    float m = 0;      // side slope of the opening
    float mu = 0;     // discharge coefficient μ
};

enum class BridgeStatus {
    Ok,
    NoNormalDepth,    // the normal-depth routine gave no depth (see depth)
    NoOpeningArea,    // opening given: ωq = (B + m·h0)·h0 ≤ 0
    BadCoefficient,   // μ ≤ 0, or ΔZ ≤ 0 with the rise given
    NoWidth,          // rise given: the B found is not positive
    // The channel's flow is supercritical (h0 < hk, the slope above the
    // critical slope ik): the rise of an opening backs up a subcritical
    // flow only, and a bed this steep gives no rise to compute.
    Supercritical,
};

struct BridgeResult {
    BridgeStatus status = BridgeStatus::NoNormalDepth;
    DepthStatus depth = DepthStatus::BadInput;  // of the normal-depth search
    float h0 = 0;      // normal depth of the channel
    float hk = 0, ik = 0;  // Supercritical: the critical depth and slope (α = 1)
    int iterations = 0;  // of the normal-depth search
    float omegaQ = 0;  // flow area of the opening at h0
    float omega0 = 0;  // flow area of the channel at h0
    float B = 0;       // given or computed
    float dZ = 0;      // given or computed
    // ωq/ω0, the argument of the pier-shape table; valid whenever h0 is and
    // ωq could be formed (also when the status is NoWidth).
    bool ratioValid = false;
    float ratio = 0;
};

BridgeResult computeBridge(const BridgeInput& in);
