#include "tunnels/core/pressureflow.h"

#include "platform/core/rootfind.h"
#include "tunnels/core/tunnelinput.h"

#include <cmath>

using namespace tunnel;

namespace {

// The discharge the pressurized formula gives with the outlet depth at
// least the outlet section's height.
void pressureQAboveCrown(TunnelState& s)
{
    if (!(s.DownstreamDepth > s.OutletHeight))
        s.DownstreamDepth = s.OutletHeight;
    s.TunnelDischarge = CalcPressureQ(s);
}

// Given level with the curve: the discharge Q whose curve depth hd(Q),
// raised to the outlet height, gives back Q through the pressurized
// formula. Between 0 and the discharge at the crown depth the balance
// changes sign, so a bisection on Q finds it.
void solveQWithCurve(TunnelState& s)
{
    s.DownstreamDepth = s.OutletHeight;
    s.TunnelDischarge = CalcPressureQ(s);
    const double qCrown = s.TunnelDischarge;
    s.NoHeadAtCrown = !(qCrown > 0);
    if (s.NoHeadAtCrown) {
        s.TunnelDischarge = 0;
        InterpDownstreamLevel(s);
        pressureQAboveCrown(s);
        s.TunnelDischarge = 0;
        return;
    }
    auto balance = [&](double q) {
        s.TunnelDischarge = q;
        InterpDownstreamLevel(s);
        pressureQAboveCrown(s);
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

TunnelSolveStatus SolvePressureFlow(TunnelState& s)
{
    startTunnelPass(s);
    s.NoHeadAtCrown = false;
    if (s.in.target == TargetGivenQ) {
        return solveHeadForDischarge(s, 50 * s.TunnelHeightA, [](TunnelState& t) {
            JudgeFlowRegime(t);
            pressureQAboveCrown(t);
            return TunnelSolveStatus::Ok;
        }, TunnelSolveStatus::NoHeadForQ);
    }
    CalcPressureFlowCoefficient(s);
    if (s.in.downstream == DownstreamLevel)
        pressureQAboveCrown(s);
    else
        solveQWithCurve(s);
    return TunnelSolveStatus::Ok;
}
