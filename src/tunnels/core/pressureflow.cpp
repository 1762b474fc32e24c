#include "tunnels/core/pressureflow.h"

#include "platform/core/rootfind.h"

#include <cmath>

using namespace tunnel;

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
