#include "tunnels/core/shortinlet.h"

#include "platform/core/inputcheck.h"
#include "tunnels/core/tunnelparams.h"
#include "tunnels/core/tunnelsection.h"

#include <cmath>

using namespace tunnel;

namespace {

// The rectangle of width b at depth h: area, wetted perimeter, R.
void rectangle(TunnelState& s, float h)
{
    s.FlowArea = s.BottomWidth * h;
    s.WettedPerimeter = s.BottomWidth + 2 * h;
    s.HydraulicRadius = s.FlowArea / s.WettedPerimeter;
}

}  // namespace

bool checkShortInletInputs(const TunnelGrids& g, TunnelInput& out, QString& error)
{
    TunnelInput in = choicesOf(g);
    InputChecker c;
    const QStringList keys = layoutKeysFor(shortInletKeys(), g);
    const ParamValues values = ParamValues::fromTexts(keys, g.paramValues);
    ParamReader r(shortInletParams(), values, c);
    ShortInletParams& p = in.inlet;
    in.row0 = r.number(keys[0]);
    p.gateFloor = r.number("zGate");
    p.La = r.number("La");
    p.e = r.number("e");
    p.B = r.number("B");
    p.eps = r.number("eps");
    in.i = r.number("i");
    in.outletFloor = r.number("zOut");
    in.L = r.number("L");
    in.a = r.number("a");
    p.b = r.number("b");
    p.n = r.number("n");
    p.delta = r.number("delta");
    if (c.ok() && g.target == TargetGivenLevel) {
        const float H = in.row0 - p.gateFloor;
        const float contracted = p.eps * p.e;
        if (!(H > contracted))
            c.fail(QStringLiteral("“%1”在“%2”以上的水头应大于ε·e=%3(m)，否则闸孔不能泄流，请重新输入！")
                       .arg(r.label(keys[0]), r.label("zGate"),
                            QString::number(double(contracted), 'f', 3)));
    }
    checkTunnelTables(c, g, in);
    return endTunnelCheck(c, in, out, error);
}

void startShortInletRun(const TunnelInput& in, TunnelState& s)
{
    if (in.target == TargetGivenQ)
        s.TunnelDischarge = in.row0;
    else
        s.UpstreamLevel = in.row0;
    if (in.downstream == DownstreamLevel)
        s.DownstreamDepth = in.downstreamLevel - in.outletFloor;
    s.BottomWidth = in.inlet.b;
    s.Roughness = in.inlet.n;
}

void CalcShortInletFlowCoefficient(const TunnelInput& in, TunnelState& s)
{
    const ShortInletParams& p = in.inlet;
    const float wc = p.eps * p.e * p.B;
    s.OutletArea = wc;
    float sumZeta = 0, sumC = 0, sumR = 0, sumA = 0;
    const int n = static_cast<int>(in.segments.size());
    for (int k = 0; k < n; ++k) {
        loadTunnelSegment(s, in.segments[k], true);
        CalcTunnelSection(s, static_cast<float>(s.SegHeight));
        const float w = s.FlowArea;
        const float R = w / s.WettedPerimeter;
        sumR = sumR + R;
        sumC = static_cast<float>(sumC + std::pow(double(R), 1.0 / 6.0) / s.Roughness);
        sumA = sumA + w;
        const float ratio = wc / w;
        sumZeta = sumZeta + s.SegZeta * ratio * ratio;
    }
    if (n == 0)
        return;
    s.InterpX1 = sumZeta;
    const float R = sumR / float(n);
    const float C = sumC / float(n);
    const float A = sumA / float(n);
    s.HydraulicRadius = R;
    s.ChezyC = C;
    s.FlowArea = A;
    const float ratio = wc / A;
    s.FlowCoefMu = static_cast<float>(
        p.eps / std::sqrt(1.0 + sumZeta + double(ratio * ratio) * TwoG * p.La
                                                      / (double(C) * C * R)));
}

TunnelSolveStatus SolveShortInlet(const TunnelInput& in, TunnelState& s)
{
    const ShortInletParams& p = in.inlet;
    const float contracted = p.eps * p.e;
    if (in.target == TargetGivenQ) {
        CalcShortInletFlowCoefficient(in, s);
        const double q = s.TunnelDischarge / (s.FlowCoefMu * p.B * p.e);
        s.UpstreamHead = static_cast<float>(q * q / TwoG + contracted);
        s.UpstreamLevel = s.UpstreamHead + p.gateFloor;
    } else {
        s.UpstreamHead = s.UpstreamLevel - p.gateFloor;
        CalcShortInletFlowCoefficient(in, s);
        s.TunnelDischarge = s.FlowCoefMu * p.B * p.e
                            * std::sqrt(double(TwoG * (s.UpstreamHead - contracted)));
    }
    return TunnelSolveStatus::Ok;
}

bool CalcShortInletNormalDepth(const TunnelInput& in, TunnelState& s, float& h0)
{
    const double nq = double(s.Roughness) * s.TunnelDischarge;
    const double slope = std::pow(double(in.i), 0.3);
    float h = 1;
    float previous = 0;
    for (int step = 0; step < 21; ++step) {
        s.FlowArea = s.BottomWidth * h;
        s.WettedPerimeter = 2 * h + s.BottomWidth;
        const float next = static_cast<float>(h * std::pow(nq, 0.6)
                                              * std::pow(double(s.WettedPerimeter), 0.4)
                                              / (slope * s.FlowArea));
        h = next;
        if (std::fabs(next - previous) < 1e-6f)
            break;
        previous = next;
    }
    h0 = h;
    if (!(h > 0) || !std::isfinite(h))
        return false;
    rectangle(s, h);
    const double carried = double(s.FlowArea) * std::pow(double(s.HydraulicRadius), 2.0 / 3.0)
                           * std::sqrt(double(in.i)) / s.Roughness;
    return std::fabs(s.TunnelDischarge - carried) <= 0.001 * s.TunnelDischarge;
}

float aeratedDepthAt(const TunnelInput& in, TunnelState& s, float h)
{
    rectangle(s, h);
    const float v = static_cast<float>(s.TunnelDischarge / s.FlowArea);
    const double exponent = 0.0081 * double(v) * v / (9.81 * s.HydraulicRadius) + 1.77;
    return static_cast<float>(h + in.inlet.delta * std::pow(10.0, exponent));
}

AeratedTable CalcAeratedDepths(const TunnelInput& in, TunnelState& s, float start, float step, float h0)
{
    AeratedTable t;
    const float L = in.L;
    float dist = 0, E = 0, v = 0, R = 0, C = 0;
    float h = start;
    for (int k = 0; k <= 500; ++k) {
        const float hPrev = h;
        h = start + float(k) * step;
        t.stopDepth = h;
        rectangle(s, h);
        const float vPrev = v, RPrev = R, CPrev = C;
        v = static_cast<float>(s.TunnelDischarge / s.FlowArea);
        R = s.HydraulicRadius;
        C = static_cast<float>(std::pow(double(R), 1.0 / 6.0) / s.Roughness);
        s.ChezyC = C;
        const float EPrev = E;
        E = static_cast<float>(h + double(v) * v / 19.62);
        const float distPrev = dist;
        if (k > 0) {
            const float vm = (v + vPrev) / 2, cm = (C + CPrev) / 2, rm = (R + RPrev) / 2;
            const float J = vm * vm / (cm * cm * rm);
            dist = dist + (E - EPrev) / (in.i - J);
            if (!std::isfinite(dist)) {
                t.end = AeratedTable::Failed;
                return t;
            }
            // A first step upstream: between critical and normal depth on
            // a mild slope the surface falls downstream, so no profile
            // leads from the start depth up to h0.
            if (dist < 0 && distPrev <= 0) {
                t.rows.clear();
                t.end = AeratedTable::NoProfile;
                return t;
            }
            // Past the critical depth the distance turns back towards the
            // start: the depths beyond it belong to no section downstream.
            if (std::fabs(dist) < std::fabs(distPrev)) {
                t.end = AeratedTable::RunsBack;
                return t;
            }
        }
        const float sAbs = std::fabs(dist), sPrevAbs = std::fabs(distPrev);
        if (sAbs >= L) {
            const float hL = hPrev + (L - sPrevAbs) * (h - hPrev) / (sAbs - sPrevAbs);
            t.rows.push_back({k, L, hL, aeratedDepthAt(in, s, hL)});
            t.end = AeratedTable::ReachedLength;
            return t;
        }
        if (std::fabs(h) >= h0) {
            if (k == 0) {
                t.end = AeratedTable::StartAtNormal;
                return t;
            }
            const float d = sPrevAbs + (h0 - hPrev) * (sAbs - sPrevAbs) / (h - hPrev);
            t.rows.push_back({k, d, h0, aeratedDepthAt(in, s, h0)});
            t.end = AeratedTable::ReachedNormal;
            return t;
        }
        t.rows.push_back({k, dist, h, aeratedDepthAt(in, s, h)});
    }
    t.end = AeratedTable::TooManySections;
    return t;
}
