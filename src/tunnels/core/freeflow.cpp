#include "tunnels/core/freeflow.h"

#include "platform/core/interpolate.h"
#include "tunnels/core/tunnelregime.h"
#include "tunnels/core/tunnelsection.h"

#include <cmath>
#include <limits>

using namespace tunnel;

double CalcFreeFlowQ(const TunnelInput& in, const TunnelState& s)
{
    const float msb = in.weirM * s.SigmaS * s.InletWidthB;
    const double h = s.UpstreamHead > 0 ? double(s.UpstreamHead) : 0.0;
    return msb * std::pow(2 * 9.81, 0.5) * std::pow(h, 1.5);
}

void LookupSubmergenceCoefficient(TunnelState& s)
{
    static const double x[15] = {0.75, 0.76, 0.78, 0.80, 0.82, 0.84, 0.86, 0.88,
                                 0.90, 0.92, 0.94, 0.96, 0.98, 0.99, 1.00};
    static const float sigma[15] = {1.0f, 0.99f, 0.975f, 0.96f, 0.925f, 0.89f, 0.865f, 0.825f,
                                    0.765f, 0.695f, 0.61f, 0.505f, 0.37f, 0.25f, 0.1f};
    const float hc = s.InletDepthHc;
    const float H = s.UpstreamHead;
    double ratio;
    if (H > 0)
        ratio = double(hc) / H;
    else
        ratio = hc > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (ratio <= 0.75) {
        s.SigmaS = 1.0f;
        return;
    }
    if (ratio >= 1.0) {
        s.SigmaS = 0.1f;
        return;
    }
    for (int k = 1; k < 15; ++k) {
        if (x[k] > ratio) {
            float out = s.SigmaS;
            if (interpolateLinear(static_cast<float>(ratio), sigma[k - 1], static_cast<float>(x[k - 1]),
                                  sigma[k], static_cast<float>(x[k]), out))
                s.SigmaS = out;
            return;
        }
    }
}

TunnelSolveStatus StepProfileLengthFree(const TunnelInput& in, const TunnelSegment& seg, TunnelState& s,
                                        float h0)
{
    const float start = static_cast<float>(s.ProfileDepth);
    const float step = s.DepthStep;
    const float L = in.L;
    float sum = 0, sumBefore = 0;
    float v = 0, r = 0, c = 0, e = 0;
    for (int k = 0; k <= 500; ++k) {
        const float hBefore = static_cast<float>(s.ProfileDepth);
        const float h = start + k * step;
        s.ProfileDepth = h;
        // The profile tends to the normal depth and never passes it: once a
        // step reaches it, the rest of the tunnel runs at h0.
        if (k > 0 && (step > 0 ? h >= h0 : h <= h0)) {
            s.InletDepthHc = h0;
            return TunnelSolveStatus::Ok;
        }
        const SectionElements sec = tunnelSectionAt(seg, h);
        const float vBefore = v, rBefore = r, cBefore = c, eBefore = e;
        v = static_cast<float>(s.TunnelDischarge / sec.area);
        r = sec.area / sec.perimeter;
        c = static_cast<float>(std::pow(double(r), 1.0 / 6.0) / seg.n);
        e = static_cast<float>(h + double(v) * v / 19.62);
        if (k > 0) {
            const float vm = (v + vBefore) / 2;
            const float cm = (c + cBefore) / 2;
            const float rm = (r + rBefore) / 2;
            const float j = vm * vm / (cm * cm * rm);
            const float ds = (e - eBefore) / (in.i - j);
            sumBefore = sum;
            sum = sum + ds;
            if (!std::isfinite(sum)) {
                s.InletDepthHc = h0;
                return TunnelSolveStatus::Ok;
            }
        }
        if (std::fabs(sum) >= L) {
            float hc = h;
            if (k > 0)
                interpolateLinear(L, hBefore, std::fabs(sumBefore), h, std::fabs(sum), hc);
            s.InletDepthHc = hc;
            return TunnelSolveStatus::Ok;
        }
    }
    return TunnelSolveStatus::ProfileTooLong;
}

namespace {

// One trial at the working discharge and head: the limit length
// Lk = (64 - 163 m) H (1.3 times that on the critical slope), long or short,
// the inlet depth, sigma_s and the weir discharge.
TunnelSolveStatus weirTrial(const TunnelInput& in, TunnelState& s)
{
    const TunnelSegment& body = tunnelBodySegment(in);
    const float ik = tunnelCriticalSlope(in, body, s.TunnelDischarge);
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
            const float hk = tunnelCriticalDepth(in, body, s.TunnelDischarge);
            if (hd <= hk)
                s.ProfileDepth = hk;
            s.DepthStep = 0.05f;
        }
        const TunnelSolveStatus st = StepProfileLengthFree(in, body, s, h0);
        if (st != TunnelSolveStatus::Ok)
            return st;
        if (s.DepthStep > 0 ? s.InletDepthHc > h0 : s.InletDepthHc < h0)
            s.InletDepthHc = h0;
    }
    LookupSubmergenceCoefficient(s);
    s.TunnelDischarge = CalcFreeFlowQ(in, s);
    return TunnelSolveStatus::Ok;
}

// B = A(hk)/hk for the working discharge.
void inletWidth(const TunnelInput& in, TunnelState& s)
{
    const TunnelSegment& body = tunnelBodySegment(in);
    const float hk = tunnelCriticalDepth(in, body, s.TunnelDischarge);
    const float A = tunnelSectionAt(body, hk).area;
    if (hk > 0)
        s.InletWidthB = A / hk;
}

}  // namespace

TunnelSolveStatus SolveFreeFlow(const TunnelInput& in, TunnelState& s)
{
    if (in.target == Target::GivenQ && in.calcType != CalcType::Curve) {
        return solveHeadForDischarge(s, 3 * in.a, [&in](TunnelState& t) {
            // Judged once, with the given discharge at the first trial head;
            // the inlet width B is that of the given discharge throughout.
            if (t.SolverPass == 0) {
                JudgeFlowRegime(in, t);
                inletWidth(in, t);
            }
            return weirTrial(in, t);
        }, TunnelSolveStatus::NoFreeHeadForQ);
    }

    // First guess: twice the full-flow discharge; with no net head over the
    // downstream level, that of a free outlet.
    fullFlowDischarge(in, s);
    s.TunnelDischarge = 2 * s.TunnelDischarge;
    bool converged = false;
    for (s.SolverPass = 0; s.SolverPass <= 10000; ++s.SolverPass) {
        const double old = s.TunnelDischarge;
        s.SavedQ = old;
        JudgeFlowRegime(in, s);
        inletWidth(in, s);
        const TunnelSolveStatus st = weirTrial(in, s);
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
