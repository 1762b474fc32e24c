#include "tunnels/core/tunnelregime.h"

#include "platform/core/interpolate.h"
#include "tunnels/core/tunnelsection.h"

#include <cmath>

using namespace tunnel;

void CalcPressureFlowCoefficient(const TunnelInput& in, TunnelState& s)
{
    s.InterpX1 = 0;
    s.InterpX2 = 0;
    const std::vector<TunnelSegment>& segs = in.segments;
    if (segs.empty())
        return;
    loadTunnelSegment(s, segs.back(), true);
    CalcTunnelSection(s, static_cast<float>(s.SegHeight));
    s.OutletArea = s.FlowArea;
    const float w = s.OutletArea;
    for (int k = 0; k < static_cast<int>(segs.size()); ++k) {
        loadTunnelSegment(s, segs[k], true);
        CalcTunnelSection(s, static_cast<float>(s.SegHeight));
        const float wk = s.FlowArea;
        s.HydraulicRadius = wk / s.WettedPerimeter;
        s.ChezyC = static_cast<float>(std::pow(double(s.HydraulicRadius), 1.0 / 6.0) / s.Roughness);
        const float f = TwoG * s.LengthL / (s.ChezyC * s.ChezyC * s.HydraulicRadius);
        const float loss = s.SegZeta + f;
        const float ratio = w / wk;
        s.InterpX1 = s.InterpX1 + loss;
        s.InterpX2 = s.InterpX2 + loss * (ratio * ratio);
    }
    s.LimitK2m = static_cast<float>(1 + 0.5 * in.froudeSquare * (1 + s.InterpX1)
                                    - in.i * in.L / in.a);
    s.FlowCoefMu = static_cast<float>(1 / std::sqrt(1 + double(s.InterpX2)));
}

double CalcPressureQ(const TunnelInput& in, const TunnelState& s)
{
    const float net = in.inletFloor - in.outletFloor + s.UpstreamHead - s.DownstreamDepth;
    const float muw = s.FlowCoefMu * s.OutletArea;
    return net > 0 ? double(muw) * std::sqrt(19.62 * net) : 0.0;
}

float CalcPressureHead(const TunnelInput& in, const TunnelState& s)
{
    const double v = s.TunnelDischarge / double(s.FlowCoefMu * s.OutletArea);
    return static_cast<float>(v * v / 19.62 + s.DownstreamDepth - (in.inletFloor - in.outletFloor));
}

void InterpDownstreamLevel(const TunnelInput& in, TunnelState& s)
{
    const std::vector<TunnelCurvePoint>& pts = in.curve;
    const int count = std::min<int>(static_cast<int>(pts.size()), in.curvePointCount);
    if (count < 2)
        return;
    s.InterpX = static_cast<float>(s.TunnelDischarge);
    int k = 0;
    while (k < count && !(pts[k].q > s.InterpX))
        ++k;
    int upper = k;
    if (k == 0)
        upper = 1;            // below the first point: the first pair, extended
    else if (k == count)
        upper = count - 1;    // at or above the last point: the last pair
    s.CurveExtrapolated = s.InterpX < pts[0].q || s.InterpX > pts[count - 1].q;
    s.InterpX1 = pts[upper - 1].q;
    s.InterpY1 = pts[upper - 1].level;
    s.InterpX2 = pts[upper].q;
    s.InterpY2 = pts[upper].level;
    interpolateLinear(s.InterpX, s.InterpY1, s.InterpX1, s.InterpY2, s.InterpX2, s.InterpResult);
    s.DownstreamDepth = s.InterpResult - in.outletFloor;
}

void JudgeFlowRegime(const TunnelInput& in, TunnelState& s)
{
    if (in.downstream == DownstreamCurve)
        InterpDownstreamLevel(in, s);
    CalcPressureFlowCoefficient(in, s);
    const std::vector<TunnelSegment>& segs = in.segments;
    if (segs.size() >= 2)
        loadTunnelSegment(s, segs[1], false);

    const float a = in.a;
    CalcTunnelSection(s, a);
    s.HydraulicRadius = s.FlowArea / s.WettedPerimeter;
    s.ChezyC = static_cast<float>(std::pow(double(s.HydraulicRadius), 1.0 / 6.0) / s.Roughness);
    s.FullFlowQ = static_cast<float>(double(s.FlowArea) * s.ChezyC
                                     * std::sqrt(double(s.HydraulicRadius) * in.i));

    // Critical depth of the full-flow discharge by a fixed point: the depth
    // is scaled by the ratio of the critical area to the present one.
    float hk = 1;
    float previous = 0;
    const double qf2 = double(s.FullFlowQ) * s.FullFlowQ;
    for (int k = 0; k <= 20; ++k) {
        CalcTunnelSection(s, hk);
        // A dry section cannot be scaled: the depth stays.
        if (s.FlowArea > 0)
            hk = static_cast<float>(hk * std::cbrt(qf2 * s.TopWidth / 9.81) / s.FlowArea);
        if (std::fabs(hk - previous) < 0.000001f)
            break;
        previous = hk;
    }
    s.RegimeHk = hk;

    // Their results are not used here; they leave the section cells as the
    // reports expect them.
    CalcTunnelCriticalDepth(in, s);
    CalcTunnelNormalDepth(in, s);
    CalcTunnelCriticalSlope(in, s);

    const float hd = s.DownstreamDepth;
    if (hd >= a && hd >= in.outletHeight) {
        s.FlowRegime = Regime::Pressure;
        return;
    }
    const float ha = s.UpstreamHead / a;
    // A tunnel height equal to hk counts as mild.
    const bool mild = a >= s.RegimeHk;
    s.UseK2sFlag = mild ? 0 : 1;
    const float limit = mild ? s.LimitK2m : in.k2s;
    if (ha <= in.k1)
        s.FlowRegime = Regime::Free;
    else if (ha <= limit)
        s.FlowRegime = Regime::SemiPressure;
    else
        s.FlowRegime = Regime::Pressure;
}

TunnelSolveStatus solveHeadForDischarge(TunnelState& s, float upper,
                                        const std::function<TunnelSolveStatus(TunnelState&)>& discharge,
                                        TunnelSolveStatus failure)
{
    s.LowerBound = 0;
    s.UpperBound = upper;
    s.TrialValue = (s.UpperBound + s.LowerBound) / 2;
    s.SavedQ = s.TunnelDischarge;
    for (s.SolverPass = 0; s.SolverPass <= 10000; ++s.SolverPass) {
        s.UpstreamHead = s.TrialValue;
        s.TunnelDischarge = s.SavedQ;
        const TunnelSolveStatus st = discharge(s);
        if (st != TunnelSolveStatus::Ok)
            return st;
        if (std::fabs(s.SavedQ - s.TunnelDischarge) < 0.0001)
            break;
        if (s.TunnelDischarge > s.SavedQ)
            s.UpperBound = s.TrialValue;
        else
            s.LowerBound = s.TrialValue;
        const float next = (s.UpperBound + s.LowerBound) / 2;
        // The bracket no longer shrinks in single precision: the passes left
        // would repeat this one, so a head that fails now fails at the end.
        if (next == s.TrialValue && !(std::fabs(s.SavedQ - s.TunnelDischarge) <= 0.001 * s.SavedQ))
            return failure;
        s.TrialValue = next;
    }
    // An answer only when the head gives back the discharge.
    if (!(std::fabs(s.SavedQ - s.TunnelDischarge) <= 0.001 * s.SavedQ))
        return failure;
    return TunnelSolveStatus::Ok;
}

bool tunnelInterpolate(float x, float y1, float x1, float y2, float x2, float& out)
{
    return interpolateLinear(x, y1, x1, y2, x2, out);
}

void fullFlowDischarge(const TunnelInput& in, TunnelState& s)
{
    CalcPressureFlowCoefficient(in, s);
    s.TunnelDischarge = CalcPressureQ(in, s);
    if (!(s.TunnelDischarge > 0)) {
        const float hd = s.DownstreamDepth;
        s.DownstreamDepth = 0;
        s.TunnelDischarge = CalcPressureQ(in, s);
        s.DownstreamDepth = hd;
    }
}
