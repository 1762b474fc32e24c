#include "platform/core/rootfind.h"

#include <cmath>

namespace {

// The bisection in the precision of its trial values: a midpoint is formed
// and stored as T, as the single-precision callers form it.
template <class T>
RootResult bisectIn(const BisectionSpec& spec, const std::function<RootSample(double)>& equation)
{
    T lo = static_cast<T>(spec.lo);
    T hi = static_cast<T>(spec.hi);
    T x = (lo + hi) / 2;
    bool movedLo = false, movedHi = false, have = false;
    RootSample last;
    RootResult res;
    int k = 0;
    for (; k <= spec.lastIteration; ++k) {
        const RootSample s = equation(static_cast<double>(x));
        if (s.ok && std::isfinite(s.residual)) {
            last = s;
            have = true;
        }
        if (!have) {
            res.status = RootStatus::NotEvaluable;
            res.x = static_cast<double>(x);
            res.iterations = k;
            return res;
        }
        const double r = last.residual;
        if (std::fabs(r) < spec.absTolerance
            && (spec.relTolerance <= 0 || withinRelative(r, last.scale, spec.relTolerance)))
            break;
        if (r > 0) {
            lo = x;
            movedLo = true;
        } else {
            hi = x;
            movedHi = true;
        }
        x = (lo + hi) / 2;
    }
    res.x = static_cast<double>(x);
    res.iterations = k;
    res.residual = last.residual;
    res.scale = last.scale;
    if (k <= spec.lastIteration) {
        res.status = RootStatus::Found;
    } else if (!movedLo || !movedHi) {
        res.status = RootStatus::NoSignChange;
        res.rootAbove = movedLo;
    } else if (withinRelative(last.residual, last.scale, spec.pinnedRelResidual)) {
        res.status = RootStatus::Found;
    } else {
        res.status = RootStatus::NotConverged;  // the residual jumps across zero
    }
    return res;
}

} // namespace

bool withinRelative(double residual, double scale, double rel)
{
    return std::fabs(residual) <= rel * scale;
}

RootResult bisectRoot(const BisectionSpec& spec, const std::function<RootSample(double)>& equation)
{
    return spec.precision == RootPrecision::Single ? bisectIn<float>(spec, equation)
                                                   : bisectIn<double>(spec, equation);
}
