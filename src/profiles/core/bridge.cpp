/*
 * Solves the bridge backwater in a fixed order: the channel's normal depth h0, a check that the
 * channel flow is subcritical, the channel area ω0, then either ΔZ from a given B or B from a
 * given ΔZ. Each stage that fails sets its status and returns early.
 */
#include "profiles/core/bridge.h"

#include <cmath>

BridgeResult computeBridge(const BridgeInput& in)
{
    BridgeResult r;
    ChannelFlow flow;
    flow.section.shape = 1;
    flow.section.b = in.Bo;
    flow.section.m = in.m1;
    flow.Q = in.Q;
    flow.i = in.i;
    flow.n = in.n;
    const DepthResult normal = normalDepth(flow);
    r.h0 = normal.h;
    r.depth = normal.status;
    r.iterations = normal.iterations;
    // !(h0 > 0) also rejects a NaN depth.
    if (r.depth != DepthStatus::Ok || !(r.h0 > 0)) {
        r.status = BridgeStatus::NoNormalDepth;
        return r;
    }
    const float h0 = r.h0;
    // Only a subcritical channel is backed up by the opening.
    flow.alpha = 1;
    const DepthResult critical = criticalDepth(flow);
    // A steep bed (h0 below hk) returns before any area is formed, so ratioValid stays false.
    if (critical.status == DepthStatus::Ok && h0 < critical.h) {
        r.hk = critical.h;
        const CriticalSlopeResult slope = criticalSlope(flow);
        r.ik = slope.status == DepthStatus::Ok ? slope.ik : 0;
        r.status = BridgeStatus::Supercritical;
        return r;
    }
    r.omega0 = (in.m1 * h0 + in.Bo) * h0;
    const float twoG = 2.0f * 9.81f;
    if (!(in.mu > 0)) {
        r.status = BridgeStatus::BadCoefficient;
        return r;
    }
    if (in.target == BridgeTarget::RiseFromOpening) {
        r.B = in.given;
        r.omegaQ = (r.B + in.m * h0) * h0;
        if (!(r.omegaQ > 0)) {
            r.status = BridgeStatus::NoOpeningArea;
            return r;
        }
        // Example with h0 = 2, B = 8, m = 0, Q = 30, μ = 0.81: ωq = 16, v = 30/16/0.81 ≈ 2.315, ΔZ
        // = 2.315²/19.62 ≈ 0.273.
        const float v = in.Q / r.omegaQ / in.mu;
        r.dZ = static_cast<float>(std::pow(double(v), 2.0) / double(twoG));
    } else {
        r.dZ = in.given;
        if (!(r.dZ > 0)) {
            r.status = BridgeStatus::BadCoefficient;
            return r;
        }
        // Inverse of the same law. With ΔZ = 0.05: √0.981 ≈ 0.990, ωq = 30/(0.81·0.990) ≈ 37.39,
        // and with h0 = 2, m = 0, B ≈ 18.70.
        r.omegaQ = static_cast<float>(in.Q / (in.mu * std::pow(double(twoG * r.dZ), 0.5)));
        r.B = r.omegaQ / h0 - in.m * h0;
    }
    r.ratioValid = r.omega0 > 0 && std::isfinite(r.omegaQ / r.omega0);
    if (r.ratioValid)
        r.ratio = r.omegaQ / r.omega0;
    r.status = BridgeStatus::Ok;
    // The checks run in order, so a non-finite ΔZ or B overrides NoWidth with NoOpeningArea. The
    // ratio is already set and survives both.
    if (in.target == BridgeTarget::OpeningFromRise && !(r.B > 0))
        r.status = BridgeStatus::NoWidth;
    if (!std::isfinite(r.dZ) || !std::isfinite(r.B))
        r.status = BridgeStatus::NoOpeningArea;
    return r;
}
