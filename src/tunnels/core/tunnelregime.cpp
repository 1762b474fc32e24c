#include "tunnels/core/tunnelregime.h"

#include "platform/core/interpolate.h"
#include "platform/core/rootfind.h"
#include "tunnels/core/tunnelsection.h"

#include <algorithm>
#include <cmath>

using namespace tunnel;

PressureCoefficients pressureCoefficients(const TunnelInput& in)
{
    PressureCoefficients pc;
    const std::vector<TunnelSegment>& segs = in.segments;
    if (segs.empty())
        return pc;
    pc.outletArea = tunnelSectionAt(segs.back(), static_cast<float>(tunnelFullHeight(segs.back()))).area;
    const float w = pc.outletArea;
    for (const TunnelSegment& seg : segs) {
        const SectionElements e = tunnelSectionAt(seg, static_cast<float>(tunnelFullHeight(seg)));
        const float wk = e.area;
        const float R = wk / e.perimeter;
        const float C = static_cast<float>(std::pow(double(R), 1.0 / 6.0) / seg.n);
        const float f = TwoG * seg.l / (C * C * R);
        const float loss = seg.zeta + f;
        const float ratio = w / wk;
        pc.lossSum = pc.lossSum + loss;
        pc.weightedLossSum = pc.weightedLossSum + loss * (ratio * ratio);
    }
    pc.k2m = static_cast<float>(1 + 0.5 * in.froudeSquare * (1 + pc.lossSum) - in.i * in.L / in.a);
    pc.mu = static_cast<float>(1 / std::sqrt(1 + double(pc.weightedLossSum)));
    return pc;
}

namespace {

// The loss sums a real tunnel can have (a sum of friction and local loss
// coefficients); beyond it the segments describe no real work.
constexpr double kMaxLossSum = 1e4;

}  // namespace

bool possibleLosses(const PressureCoefficients& pc)
{
    return std::isfinite(pc.lossSum) && std::isfinite(pc.weightedLossSum) && std::isfinite(pc.k2m)
           && std::fabs(double(pc.lossSum)) <= kMaxLossSum && std::fabs(double(pc.weightedLossSum)) <= kMaxLossSum;
}

bool possibleResult(const TunnelState& s)
{
    return std::isfinite(s.TunnelDischarge) && std::isfinite(s.UpstreamHead) && possibleLosses(s.Pressure);
}

void usePressureCoefficients(const PressureCoefficients& pc, TunnelState& s)
{
    s.Pressure = pc;
    s.OutletArea = pc.outletArea;
    s.FlowCoefMu = pc.mu;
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

// The discharge the pressurized formula gives with the outlet depth at
// least the outlet section's height.
void pressureQAboveCrown(const TunnelInput& in, TunnelState& s)
{
    if (!(s.DownstreamDepth > in.outletHeight))
        s.DownstreamDepth = in.outletHeight;
    s.TunnelDischarge = CalcPressureQ(in, s);
}

std::optional<DownstreamPoint> downstreamFromCurve(const TunnelInput& in, double q)
{
    const std::vector<TunnelCurvePoint>& pts = in.curve;
    const int count = std::min<int>(static_cast<int>(pts.size()), in.curvePointCount);
    if (count < 2)
        return std::nullopt;
    const float x = static_cast<float>(q);
    int k = 0;
    while (k < count && !(pts[k].q > x))
        ++k;
    int upper = k;
    if (k == 0)
        upper = 1;            // below the first point: the first pair, extended
    else if (k == count)
        upper = count - 1;    // at or above the last point: the last pair
    DownstreamPoint p;
    p.extrapolated = x < pts[0].q || x > pts[count - 1].q;
    float level = 0;
    interpolateLinear(x, pts[upper - 1].level, pts[upper - 1].q, pts[upper].level, pts[upper].q, level);
    p.depth = level - in.outletFloor;
    return p;
}

void InterpDownstreamLevel(const TunnelInput& in, TunnelState& s)
{
    if (const std::optional<DownstreamPoint> p = downstreamFromCurve(in, s.TunnelDischarge)) {
        s.Downstream = *p;
        s.DownstreamDepth = p->depth;
    }
}

RegimeVerdict JudgeFlowRegime(const TunnelInput& in, TunnelState& s)
{
    usePressureCoefficients(pressureCoefficients(in), s);
    if (in.downstream == Downstream::Curve)
        InterpDownstreamLevel(in, s);
    const TunnelSegment& body = tunnelBodySegment(in);

    RegimeVerdict v;
    const float a = in.a;
    const SectionElements full = tunnelSectionAt(body, a);
    const float R = full.area / full.perimeter;
    const float C = static_cast<float>(std::pow(double(R), 1.0 / 6.0) / body.n);
    v.fullFlowQ = static_cast<float>(double(full.area) * C * std::sqrt(double(R) * in.i));

    // Critical depth of the full-flow discharge by a fixed point: the depth
    // is scaled by the ratio of the critical area to the present one.
    float hk = 1;
    float previous = 0;
    const double qf2 = double(v.fullFlowQ) * v.fullFlowQ;
    for (int k = 0; k <= 20; ++k) {
        const SectionElements e = tunnelSectionAt(body, hk);
        // A dry section cannot be scaled: the depth stays.
        if (e.area > 0)
            hk = static_cast<float>(hk * std::cbrt(qf2 * e.topWidth / 9.81) / e.area);
        if (std::fabs(hk - previous) < 0.000001f)
            break;
        previous = hk;
    }
    v.hk = hk;

    // A submerged outlet runs full whatever H/a: the limit of the verdict
    // before stays.
    v.useK2sFlag = s.Verdict.useK2sFlag;
    const float hd = s.DownstreamDepth;
    if (hd >= a && hd >= in.outletHeight) {
        v.regime = Regime::Pressure;
    } else {
        const float ha = s.UpstreamHead / a;
        // A tunnel height equal to hk counts as mild.
        const bool mild = a >= v.hk;
        v.useK2sFlag = mild ? 0 : 1;
        const float limit = mild ? s.Pressure.k2m : in.k2s;
        if (ha <= in.k1)
            v.regime = Regime::Free;
        else if (ha <= limit)
            v.regime = Regime::SemiPressure;
        else
            v.regime = Regime::Pressure;
    }
    s.Verdict = v;
    return v;
}

namespace {

// The bisection both solves share: the trial value (a head or a discharge)
// in [0, upper] in single precision, first trial at the middle, passes
// numbered in SolverPass (0..10000); `trial` evaluates one trial value and
// puts what it gives into `gives`, to be brought within 0.0001 of `given`.
// A trial that gives more than `given` lowers the upper bound.
using TrialValue = std::function<TunnelSolveStatus(TunnelState&, float x, double& gives)>;

TunnelSolveStatus bisectTrials(TunnelState& s, float upper, double given, const TrialValue& trial,
                               TunnelSolveStatus failure)
{
    s.LowerBound = 0;
    s.UpperBound = upper;
    s.TrialValue = (s.UpperBound + s.LowerBound) / 2;
    double gives = 0;
    for (s.SolverPass = 0; s.SolverPass <= 10000; ++s.SolverPass) {
        const TunnelSolveStatus st = trial(s, s.TrialValue, gives);
        if (st != TunnelSolveStatus::Ok)
            return st;
        if (std::fabs(given - gives) < 0.0001)
            break;
        if (gives > given)
            s.UpperBound = s.TrialValue;
        else
            s.LowerBound = s.TrialValue;
        const float next = (s.UpperBound + s.LowerBound) / 2;
        // The bracket no longer shrinks in single precision: the passes left
        // would repeat this one, so a trial that fails now fails at the end.
        if (next == s.TrialValue && !(std::fabs(given - gives) <= 0.001 * given))
            return failure;
        s.TrialValue = next;
    }
    // An answer only when the last trial gives back the given value.
    if (!(std::fabs(given - gives) <= 0.001 * given))
        return failure;
    return TunnelSolveStatus::Ok;
}

}  // namespace

TunnelSolveStatus solveHeadForDischarge(TunnelState& s, float upper, const TunnelTrial& discharge,
                                        TunnelSolveStatus failure)
{
    const double q = s.TunnelDischarge;
    return bisectTrials(s, upper, q, [&](TunnelState& t, float h, double& gives) {
        t.UpstreamHead = h;
        t.TunnelDischarge = q;
        const TunnelSolveStatus st = discharge(t);
        gives = t.TunnelDischarge;
        return st;
    }, failure);
}

TunnelSolveStatus solveDischargeForHead(TunnelState& s, float upper, const TunnelTrial& head,
                                        TunnelSolveStatus failure)
{
    return bisectTrials(s, upper, s.UpstreamHead, [&](TunnelState& t, float q, double& gives) {
        t.TunnelDischarge = q;
        const TunnelSolveStatus st = head(t);
        gives = t.UpstreamHead;
        return st;
    }, failure);
}

void fullFlowDischarge(const TunnelInput& in, TunnelState& s)
{
    usePressureCoefficients(pressureCoefficients(in), s);
    s.TunnelDischarge = CalcPressureQ(in, s);
    if (!(s.TunnelDischarge > 0)) {
        const float hd = s.DownstreamDepth;
        s.DownstreamDepth = 0;
        s.TunnelDischarge = CalcPressureQ(in, s);
        s.DownstreamDepth = hd;
    }
}

namespace {

// Given level with the curve: the discharge Q whose curve depth hd(Q),
// raised to the outlet height, gives back Q through the pressurized
// formula. Between 0 and the discharge at the crown depth the balance
// changes sign, so a bisection on Q finds it.
void solveQWithCurve(const TunnelInput& in, TunnelState& s)
{
    s.DownstreamDepth = in.outletHeight;
    s.TunnelDischarge = CalcPressureQ(in, s);
    const double qCrown = s.TunnelDischarge;
    s.NoHeadAtCrown = !(qCrown > 0);
    if (s.NoHeadAtCrown) {
        s.TunnelDischarge = 0;
        InterpDownstreamLevel(in, s);
        pressureQAboveCrown(in, s);
        s.TunnelDischarge = 0;
        return;
    }
    auto balance = [&](double q) {
        s.TunnelDischarge = q;
        InterpDownstreamLevel(in, s);
        pressureQAboveCrown(in, s);
        return s.TunnelDischarge - q;
    };
    BisectionSpec spec;
    spec.lo = 0;
    spec.hi = qCrown;
    spec.absTolerance = 0.0001;
    spec.lastIteration = 10000;
    spec.precision = RootPrecision::Double;
    const RootResult r = bisectRoot(spec, [&](double q) {
        RootSample sample;
        sample.residual = balance(q);
        sample.ok = true;
        sample.scale = q > 0 ? q : qCrown;
        return sample;
    });
    s.SolverPass = r.iterations;
    const double q = r.x;
    balance(q);
    s.TunnelDischarge = q;
}

}  // namespace

TunnelSolveStatus SolvePressureFlow(const TunnelInput& in, TunnelState& s)
{
    s.NoHeadAtCrown = false;
    if (in.target == Target::GivenQ) {
        return solveHeadForDischarge(s, 50 * in.a, [&in](TunnelState& t) {
            JudgeFlowRegime(in, t);
            pressureQAboveCrown(in, t);
            return TunnelSolveStatus::Ok;
        }, TunnelSolveStatus::NoHeadForQ);
    }
    usePressureCoefficients(pressureCoefficients(in), s);
    if (in.downstream == Downstream::Level)
        pressureQAboveCrown(in, s);
    else
        solveQWithCurve(in, s);
    return TunnelSolveStatus::Ok;
}
