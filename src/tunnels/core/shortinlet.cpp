/*
 * Computes calculation type 3: a gate orifice at the end of a short pressurized entrance, followed
 * by a free-surface rectangular tunnel. checkShortInletInputs reads and checks the layout into a
 * TunnelInput. SolveShortInlet then calls CalcShortInletFlowCoefficient to set mu and the
 * contracted area, and applies the orifice formula in the direction the target asks. The report
 * takes the discharge to CalcShortInletNormalDepth and, with that h0, to CalcAeratedDepths. That
 * routine marches the profile and calls aeratedDepthAt for each section.
 */
#include "tunnels/core/shortinlet.h"

#include "platform/core/inputcheck.h"
#include "tunnels/core/tunnelparams.h"
#include "tunnels/core/tunnelsection.h"

#include <cmath>

using namespace tunnel;

namespace {

// The rectangle of width b at depth h.
struct Rectangle {
    float area = 0;
    float perimeter = 0;
    float R = 0;   // hydraulic radius
};

Rectangle rectangle(float b, float h)
{
    Rectangle r;
    r.area = b * h;
    r.perimeter = b + 2 * h;
    r.R = r.area / r.perimeter;
    return r;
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
    // The head test runs only when every number read cleanly and the level is given; for a given Q
    // the head is computed instead.
    if (c.ok() && g.target == Target::GivenLevel) {
        const float H = in.row0 - p.gateFloor;
        const float contracted = p.eps * p.e;
        if (!(H > contracted))
            c.fail(QStringLiteral("“%1”在“%2”以上的水头应大于ε·e=%3(m)，否则闸孔不能泄流，请重新输入！")
                       .arg(r.label(keys[0]), r.label("zGate"),
                            QString::number(double(contracted), 'f', 3)));
    }
    // The shared tables are checked after the type-3 rows; any failure leaves `out` untouched.
    checkTunnelTables(c, g, in);
    return endTunnelCheck(c, in, out, error);
}

void CalcShortInletFlowCoefficient(const TunnelInput& in, TunnelState& s)
{
    const ShortInletParams& p = in.inlet;
    const float wc = p.eps * p.e * p.B;
    s.OutletArea = wc;
    // Per-segment sums of hydraulic radius, of Manning's C = R^(1/6)/n and of area, all averaged
    // below, plus each segment's zeta scaled by (wc/w)^2 of its full section.
    float sumZeta = 0, sumC = 0, sumR = 0, sumA = 0;
    const int n = static_cast<int>(in.segments.size());
    for (const TunnelSegment& seg : in.segments) {
        const SectionElements e = tunnelSectionAt(seg, static_cast<float>(tunnelFullHeight(seg)));
        const float w = e.area;
        const float R = w / e.perimeter;
        sumR = sumR + R;
        sumC = static_cast<float>(sumC + std::pow(double(R), 1.0 / 6.0) / seg.n);
        sumA = sumA + w;
        const float ratio = wc / w;
        sumZeta = sumZeta + seg.zeta * ratio * ratio;
    }
    // With no segments only OutletArea is set, and FlowCoefMu keeps whatever the state held.
    if (n == 0)
        return;
    const float R = sumR / float(n);
    const float C = sumC / float(n);
    const float A = sumA / float(n);
    const float ratio = wc / A;
    s.FlowCoefMu = static_cast<float>(
        p.eps / std::sqrt(1.0 + sumZeta + double(ratio * ratio) * TwoG * p.La
                                                      / (double(C) * C * R)));
}

TunnelSolveStatus SolveShortInlet(const TunnelInput& in, TunnelState& s)
{
    const ShortInletParams& p = in.inlet;
    const float contracted = p.eps * p.e;
    if (in.target == Target::GivenQ) {
        CalcShortInletFlowCoefficient(in, s);
        // Velocity through the gate opening. Q = 10, mu = 0.8, B = 2 and e = 1 give 6.25 m/s, so H
        // is 1.99 m plus eps e.
        const double q = s.TunnelDischarge / (s.FlowCoefMu * p.B * p.e);
        s.UpstreamHead = static_cast<float>(q * q / TwoG + contracted);
        s.UpstreamLevel = s.UpstreamHead + p.gateFloor;
    } else {
        // UpstreamLevel is the one the run started with; the head is measured from the gate floor,
        // and the input check made it exceed eps e.
        s.UpstreamHead = s.UpstreamLevel - p.gateFloor;
        CalcShortInletFlowCoefficient(in, s);
        s.TunnelDischarge = s.FlowCoefMu * p.B * p.e
                            * std::sqrt(double(TwoG * (s.UpstreamHead - contracted)));
    }
    return TunnelSolveStatus::Ok;
}

bool CalcShortInletNormalDepth(const TunnelInput& in, double q, float& h0)
{
    const float b = in.inlet.b, n = in.inlet.n;
    const double nq = double(n) * q;
    // h times the formula over b h reduces to the step in the header, so h enters only through the
    // wetted perimeter 2h + b.
    const double slope = std::pow(double(in.i), 0.3);
    float h = 1;
    float previous = 0;
    for (int step = 0; step < 21; ++step) {
        const float area = b * h;
        const float perimeter = 2 * h + b;
        const float next = static_cast<float>(h * std::pow(nq, 0.6) * std::pow(double(perimeter), 0.4)
                                              / (slope * area));
        h = next;
        if (std::fabs(next - previous) < 1e-6f)
            break;
        previous = next;
    }
    h0 = h;
    // A depth that is zero, negative, infinite or not a number fails here. Otherwise Manning's
    // formula at h must give back q within 0.1 %, so an iterate that has not settled after 21
    // steps passes only if it already carries q.
    if (!(h > 0) || !std::isfinite(h))
        return false;
    const Rectangle r = rectangle(b, h);
    const double carried = double(r.area) * std::pow(double(r.R), 2.0 / 3.0) * std::sqrt(double(in.i)) / n;
    return std::fabs(q - carried) <= 0.001 * q;
}

float aeratedDepthAt(const TunnelInput& in, double q, float h)
{
    const Rectangle r = rectangle(in.inlet.b, h);
    const float v = static_cast<float>(q / r.area);
    // With Delta = 0 the aerated depth is h itself; otherwise Delta is multiplied by at least
    // 10^1.77, about 58.9.
    const double exponent = 0.0081 * double(v) * v / (9.81 * r.R) + 1.77;
    return static_cast<float>(h + in.inlet.delta * std::pow(10.0, exponent));
}

AeratedTable CalcAeratedDepths(const TunnelInput& in, double q, float start, float step, float h0)
{
    AeratedTable t;
    const float L = in.L;
    // The previous section's v, R, C, E and distance carry over from pass to pass, so each step
    // spans two sections. The first pass (k = 0) only records the start row at distance 0.
    float dist = 0, E = 0, v = 0, R = 0, C = 0;
    float h = start;
    for (int k = 0; k <= 500; ++k) {
        const float hPrev = h;
        h = start + float(k) * step;
        t.stopDepth = h;
        const Rectangle rect = rectangle(in.inlet.b, h);
        const float vPrev = v, RPrev = R, CPrev = C;
        v = static_cast<float>(q / rect.area);
        R = rect.R;
        C = static_cast<float>(std::pow(double(R), 1.0 / 6.0) / in.inlet.n);
        const float EPrev = E;
        E = static_cast<float>(h + double(v) * v / 19.62);
        const float distPrev = dist;
        if (k > 0) {
            const float vm = (v + vPrev) / 2, cm = (C + CPrev) / 2, rm = (R + RPrev) / 2;
            // Mean friction slope of the step, from the averaged v, C and R. The step length is
            // the energy change over (i - J), which is infinite when J equals i.
            const float J = vm * vm / (cm * cm * rm);
            dist = dist + (E - EPrev) / (in.i - J);
            if (!std::isfinite(dist)) {
                t.end = AeratedTable::End::Failed;
                return t;
            }
            // A first step upstream: between critical and normal depth on
            // a mild slope the surface falls downstream, so no profile
            // leads from the start depth up to h0.
            if (dist < 0 && distPrev <= 0) {
                t.rows.clear();
                t.end = AeratedTable::End::NoProfile;
                return t;
            }
            // Past the critical depth the distance turns back towards the
            // start: the depths beyond it belong to no section downstream.
            if (std::fabs(dist) < std::fabs(distPrev)) {
                t.end = AeratedTable::End::RunsBack;
                return t;
            }
        }
        const float sAbs = std::fabs(dist), sPrevAbs = std::fabs(distPrev);
        if (sAbs >= L) {
            // The depth at the tunnel end is interpolated linearly. For example, distances of 18
            // and 22 m at depths 1.60 and 1.65 m put L = 20 m at 1.625 m.
            const float hL = hPrev + (L - sPrevAbs) * (h - hPrev) / (sAbs - sPrevAbs);
            t.rows.push_back({k, L, hL, aeratedDepthAt(in, q, hL)});
            t.end = AeratedTable::End::ReachedLength;
            return t;
        }
        // Reaching h0 ends the march. The last row is placed at h0, with its distance interpolated
        // between the last two sections.
        if (std::fabs(h) >= h0) {
            if (k == 0) {
                t.end = AeratedTable::End::StartAtNormal;
                return t;
            }
            const float d = sPrevAbs + (h0 - hPrev) * (sAbs - sPrevAbs) / (h - hPrev);
            t.rows.push_back({k, d, h0, aeratedDepthAt(in, q, h0)});
            t.end = AeratedTable::End::ReachedNormal;
            return t;
        }
        t.rows.push_back({k, dist, h, aeratedDepthAt(in, q, h)});
    }
    t.end = AeratedTable::End::TooManySections;
    return t;
}
