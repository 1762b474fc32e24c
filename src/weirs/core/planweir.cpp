#include "weirs/core/planweir.h"

#include "platform/core/rootfind.h"

#include <cmath>
#include <limits>

namespace {

bool isFiniteD(double v) { return std::isfinite(v); }

// Discharge of the arc weir at head h (double throughout).
double arcDischarge(double h, double eta, double P, double mb)
{
    return (1.0 - eta * h / P) * mb * planWeirRootTwoG() * std::pow(h, 1.5);
}

}  // namespace

double planWeirRootTwoG() { return std::pow(19.62, 0.5); }

PlanWeirResult computePlanWeir(const PlanWeirInput& in)
{
    PlanWeirResult r;
    const bool arc = in.kind == PlanWeirKind::Arc;
    const double m = in.m, b = in.b, P = in.P, coef = in.coef, known = in.known;
    if (!(in.m > 0) || !(in.b > 0) || !(in.known > 0) || !isFiniteD(known) || !isFiniteD(m * b)
        || (arc && (!(in.P > 0) || !(in.coef >= 0) || !isFiniteD(P) || !isFiniteD(coef)))
        || (!arc && (!(in.coef > 0) || !isFiniteD(coef))))
        return r;

    const double root = planWeirRootTwoG();
    if (in.target == PlanWeirTarget::DischargeFromHead) {
        r.H = in.known;
        const double k = arc ? 1.0 - (known * coef) / P : coef;
        r.k = static_cast<float>(k);
        if (!(k > 0)) {
            r.status = PlanWeirStatus::NoReduction;
            return r;
        }
        const double Q = root * (k * m * b) * std::pow(known, 1.5);
        if (!isFiniteD(Q) || !isFiniteD(static_cast<float>(Q))) {
            r.status = PlanWeirStatus::BadInput;
            return r;
        }
        r.Q = static_cast<float>(Q);
    } else {
        r.Q = in.known;
        if (!arc || coef == 0.0) {
            // The correction does not depend on the head.
            const double k = arc ? 1.0 : coef;
            r.k = static_cast<float>(k);
            const double H = std::pow(known / (root * k * m * b), 2.0 / 3.0);
            if (!isFiniteD(H) || !isFiniteD(static_cast<float>(H)) || !(H > 0)) {
                r.status = PlanWeirStatus::BadInput;
                return r;
            }
            r.H = static_cast<float>(H);
        } else {
            // kR falls as the head rises: (1 − η·H/P)·H^1.5 rises up to
            // H = 0.6·P/η and falls after it, so the head that carries Q is
            // sought on (0, 0.6·P/η]; a larger Q cannot pass.
            const double mb = m * b;
            r.hPeak = 0.6 * P / coef;
            r.qPeak = arcDischarge(r.hPeak, coef, P, mb);
            if (!isFiniteD(r.qPeak) || known > r.qPeak) {
                r.status = PlanWeirStatus::AbovePeak;
                return r;
            }
            BisectionSpec spec;
            spec.lo = 0;
            spec.hi = r.hPeak;
            spec.absTolerance = std::numeric_limits<double>::infinity();
            spec.relTolerance = 1e-9;
            spec.lastIteration = 200;
            spec.precision = RootPrecision::Double;
            const RootResult root = bisectRoot(spec, [&](double h) {
                RootSample sample;
                sample.ok = true;
                sample.residual = known - arcDischarge(h, coef, P, mb);
                sample.scale = known;
                return sample;
            });
            r.H = static_cast<float>(root.x);
            r.k = static_cast<float>(1.0 - (double(r.H) * coef) / P);
            if (!root.found() || !(r.H > 0)
                || !withinRelative(arcDischarge(r.H, coef, P, mb) - known, known, 0.001)) {
                r.status = PlanWeirStatus::NotFound;
                return r;
            }
        }
    }
    if (!(double(r.H) <= planWeirLargestHead()) || !(double(r.Q) <= planWeirLargestDischarge())) {
        r.status = PlanWeirStatus::BeyondRealWork;
        return r;
    }
    r.status = PlanWeirStatus::Ok;
    return r;
}

double planWeirLargestHead() { return 100.0; }
double planWeirLargestDischarge() { return 1e5; }
