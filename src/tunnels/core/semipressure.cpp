/*
 * Solves semi-pressurized flow (calculation type 1) by trial. Each trial value of head or
 * discharge first goes through decideLongShort, which resets the entrance coefficients, finds the
 * entrance depth hc' and sets LongShortState. The trial then uses the orifice formula for a short
 * tunnel (state 0) or the pressurized formula for a long one (state 1). State 2, a profile that is
 * too long or a chart miss ends the solve with its status. The bisection helpers drive the trials
 * on one shared TunnelState, so each trial overwrites the mu, eta and hc' fields the one before
 * left.
 */
#include "tunnels/core/semipressure.h"

#include "tunnels/core/tunnelcharts.h"
#include "tunnels/core/tunnelsection.h"

#include <cmath>

using namespace tunnel;

double CalcSemiPressureQ(const TunnelInput& in, const TunnelState& s)
{
    // Head left above the contracted jet: H = 3, eta = 0.85 and a = 2 leave 1.3 m, so Q = mu w
    // sqrt(19.62 * 1.3), about 5.05 mu w.
    const float net = s.UpstreamHead - s.EntranceEta * in.a;
    const float muw = s.FlowCoefMu * s.OutletArea;
    // No head above the contracted jet: nothing flows, so a head bisection
    // moves up from such a trial.
    return net > 0 ? double(muw) * std::sqrt(2 * 9.81 * net) : 0.0;
}

float CalcSemiPressureHead(const TunnelInput& in, const TunnelState& s)
{
    // The orifice formula turned round, v = Q / (mu w) and H = v^2 / 2g + eta a, with 19.62
    // standing for 2g; mu and w must not be zero.
    const double v = s.TunnelDischarge / double(s.FlowCoefMu * s.OutletArea);
    return static_cast<float>(v * v / 19.62 + double(s.EntranceEta * in.a));
}

namespace {

// The long/short decision of one trial (the pass body before the formula).
TunnelSolveStatus decideLongShort(const TunnelInput& in, TunnelState& s)
{
    JudgeFlowRegime(in, s);
    // The entrance coefficients replace the pressurized mu.
    s.FlowCoefMu = in.entranceMu;
    s.EntranceEta = in.entranceEta;
    const float a = in.a;
    const float L = in.L;
    const TunnelSegment& body = tunnelBodySegment(in);
    if (in.lkMethod == 0) {
        // Target area of the entrance section at hc'. For H/a = 2 and mu = 0.8 the factor is 0.074
        // + 0.458 + 0.182 = 0.714 of the outlet area.
        s.HcTargetArea = static_cast<float>((0.037 * s.UpstreamHead / a + 0.573 * s.FlowCoefMu + 0.182)
                                            * s.OutletArea);
        float h = a;
        s.HcPrevDepth = 0;
        // Halving search for the depth whose body-section area meets the target within 0.001. Each
        // step moves h by half its distance from the previous depth, down when the area is too
        // large. From h = a = 2 the trials run 1, then 1.5 or 0.5, and so on; after 21 passes the
        // last h stands.
        for (int pass = 0; pass <= 20; ++pass) {
            const float A = tunnelSectionAt(body, h).area;
            if (std::fabs(A - s.HcTargetArea) < 0.001f)
                break;
            const float before = h;
            if (A > s.HcTargetArea)
                h = h - std::fabs(h - s.HcPrevDepth) / 2;
            else
                h = h + std::fabs(h - s.HcPrevDepth) / 2;
            s.HcPrevDepth = before;
        }
        s.InletDepthHc = h;
        // The section values of the discharge first: the critical flow, and
        // on a steep slope the normal depth, which decides the flow there.
        const CriticalFlow critical = tunnelCriticalFlow(in, body, s.TunnelDischarge);
        // The slope is mild when the bed slope is below the critical slope. Only a steep tunnel
        // needs the normal depth h0, which alone can make the state unstable.
        const bool mild = in.i < critical.slope;
        const float h0 = mild ? 0.0f : tunnelNormalDepth(in, body, s.TunnelDischarge);
        s.ProfileEndDepth = mild ? critical.depth : a;
        s.ProfileDepth = s.InletDepthHc;
        s.DepthStep = 0.05f;
        if (!StepProfileLengthSemi(in, body, s))
            return TunnelSolveStatus::ProfileTooLong;
        if (mild) {
            // On a mild slope, 1.4a + 1.3a is added to the length the profile step left in
            // LengthLkCalc: a = 2 and 30 m give 35.4 m.
            s.LengthLkCalc = static_cast<float>(s.LengthLkCalc + 1.4 * a + 1.3 * a);
            s.LongShortState = L > s.LengthLkCalc ? 1 : 0;
        } else {
            s.LengthLkCalc = static_cast<float>(s.LengthLkCalc + 1.4 * a + 0.5 * a);
            if (h0 > a)
                s.LongShortState = L > s.LengthLkCalc ? 2 : 0;
            else
                s.LongShortState = 1;
        }
    } else {
        if (!LookupLkChart(in, s))
            return TunnelSolveStatus::ChartRange;
        s.LongShortState = L > s.LengthLk ? 1 : 0;
    }
    return s.LongShortState == 2 ? TunnelSolveStatus::Unstable : TunnelSolveStatus::Ok;
}

}  // namespace

TunnelSolveStatus SolveSemiPressureFlow(const TunnelInput& in, TunnelState& s)
{
    const float a = in.a;
    if (in.target == Target::GivenQ && in.calcType != CalcType::Curve) {
        return solveHeadForDischarge(s, 10 * a, [&in](TunnelState& t) {
            const TunnelSolveStatus st = decideLongShort(in, t);
            if (st != TunnelSolveStatus::Ok)
                return st;
            if (t.LongShortState == 0)
                t.TunnelDischarge = CalcSemiPressureQ(in, t);
            else
                t.TunnelDischarge = CalcPressureQ(in, t);
            return TunnelSolveStatus::Ok;
        }, TunnelSolveStatus::NoSemiHeadForQ);
    }

    // For a given level or a curve level, the full-flow discharge Qp sets the bracket [0, 3 Qp].
    // Each trial returns the head that its Q needs.
    fullFlowDischarge(in, s);
    const TunnelSolveStatus st =
        solveDischargeForHead(s, static_cast<float>(3 * s.TunnelDischarge), [&in](TunnelState& t) {
            const TunnelSolveStatus decided = decideLongShort(in, t);
            if (decided != TunnelSolveStatus::Ok)
                return decided;
            if (t.LongShortState == 0)
                t.UpstreamHead = CalcSemiPressureHead(in, t);
            else
                t.UpstreamHead = CalcPressureHead(in, t);
            return TunnelSolveStatus::Ok;
        }, TunnelSolveStatus::NoQForHead);
    if (st != TunnelSolveStatus::Ok)
        return st;
    // The bisection may end with zero or with a value that is not a number; both count as no
    // discharge for the head.
    if (!(s.TunnelDischarge > 0))
        return TunnelSolveStatus::NoQForHead;
    return TunnelSolveStatus::Ok;
}
