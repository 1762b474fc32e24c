#include "tunnels/core/freeflow.h"

#include "tunnels/core/tunnelcharts.h"
#include "tunnels/core/tunnelregime.h"
#include "tunnels/core/tunnelsection.h"

#include <cmath>

using namespace tunnel;

namespace {

// One trial at the working discharge and head: the critical flow of the
// discharge (and, with `newWidth`, the inlet width B = A(hk)/hk from it), the
// limit length Lk = (64 - 163 m) H (1.3 times that on the critical slope),
// long or short, the inlet depth hc', sigma_s and the weir discharge
// Q = m sigma_s B sqrt(2g) H^1.5 (m sigma_s B in single precision).
TunnelSolveStatus weirTrial(const TunnelInput& in, TunnelState& s, bool newWidth)
{
    const TunnelSegment& body = tunnelBodySegment(in);
    const CriticalFlow critical = tunnelCriticalFlow(in, body, s.TunnelDischarge);
    if (newWidth && critical.depth > 0)
        s.InletWidthB = critical.area / critical.depth;
    const float ik = critical.slope;
    s.LengthLk = (64 - 163 * in.weirM) * s.UpstreamHead;
    if (std::fabs(in.i - ik) < 0.00001f)
        s.LengthLk = static_cast<float>(s.LengthLk * 1.3);
    const bool longTunnel = in.i <= ik && in.L > s.LengthLk;
    if (!longTunnel) {
        s.InletDepthHc = s.DownstreamDepth + in.outletFloor - in.inletFloor;
    } else {
        const float hd = s.DownstreamDepth;
        s.ProfileDepth = hd;
        const float h0 = tunnelNormalDepth(in, body, s.TunnelDischarge);
        if (hd >= h0) {
            s.DepthStep = -0.05f;
        } else {
            if (hd <= critical.depth)
                s.ProfileDepth = critical.depth;
            s.DepthStep = 0.05f;
        }
        if (!StepProfileLengthFree(in, body, s, h0))
            return TunnelSolveStatus::ProfileTooLong;
        if (s.DepthStep > 0 ? s.InletDepthHc > h0 : s.InletDepthHc < h0)
            s.InletDepthHc = h0;
    }
    LookupSubmergenceCoefficient(s);
    const float msb = in.weirM * s.SigmaS * s.InletWidthB;
    const double h = s.UpstreamHead > 0 ? double(s.UpstreamHead) : 0.0;
    s.TunnelDischarge = msb * std::pow(2 * 9.81, 0.5) * std::pow(h, 1.5);
    return TunnelSolveStatus::Ok;
}

}  // namespace

TunnelSolveStatus SolveFreeFlow(const TunnelInput& in, TunnelState& s)
{
    if (in.target == Target::GivenQ && in.calcType != CalcType::Curve) {
        return solveHeadForDischarge(s, 3 * in.a, [&in](TunnelState& t) {
            // Judged once, with the given discharge at the first trial head;
            // the inlet width B is that of the given discharge throughout.
            const bool first = t.SolverPass == 0;
            if (first)
                JudgeFlowRegime(in, t);
            return weirTrial(in, t, first);
        }, TunnelSolveStatus::NoFreeHeadForQ);
    }

    // First guess: twice the full-flow discharge; with no net head over the
    // downstream level, that of a free outlet.
    fullFlowDischarge(in, s);
    s.TunnelDischarge = 2 * s.TunnelDischarge;
    bool converged = false;
    for (s.SolverPass = 0; s.SolverPass <= 10000; ++s.SolverPass) {
        const double old = s.TunnelDischarge;
        JudgeFlowRegime(in, s);
        const TunnelSolveStatus st = weirTrial(in, s, true);
        if (st != TunnelSolveStatus::Ok)
            return st;
        const double q = s.TunnelDischarge;
        if (std::fabs(q - old) < 0.001) {
            converged = true;
            break;
        }
        s.TunnelDischarge = q >= old ? old + std::fabs(q - old) / 2 : old - std::fabs(q - old) / 2;
    }
    if (!converged || !std::isfinite(s.TunnelDischarge))
        return TunnelSolveStatus::NoQForHead;
    return TunnelSolveStatus::Ok;
}
