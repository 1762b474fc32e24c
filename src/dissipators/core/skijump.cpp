#include "dissipators/core/skijump.h"

#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
}

SkiJumpResult computeSkiJump(const SkiJumpInput& in)
{
    SkiJumpResult r;
    // Heights are differences of the single-precision levels.
    r.a = in.lip - in.downstream;
    r.S1 = in.upstream - in.lip;
    r.Z = in.upstream - in.downstream;
    r.ht = in.downstream - in.bed;
    if (!(r.S1 > 0)) {
        r.status = SkiJumpStatus::NoHeadAtLip;
        return r;
    }
    if (!(r.Z > 0)) {
        r.status = SkiJumpStatus::NoHeadDrop;
        return r;
    }
    r.KE = static_cast<float>(in.q / (std::pow(9.81, 0.5) * std::pow(double(r.Z), 1.5)));
    if (!(r.KE > 0.055f * 0.055f) || !std::isfinite(r.KE)) {
        r.status = SkiJumpStatus::EnergyTooLow;
        return r;
    }
    r.phi = static_cast<float>(std::pow(1.0 - 0.055 / std::pow(double(r.KE), 0.5), 1.0 / 3.0));
    const float twoG = 2.0f * 9.81f;
    r.v = static_cast<float>(r.phi * std::pow(double(twoG * r.S1), 0.5));
    r.h = in.q / r.v;

    const double th = double(in.thetaS * kPi / 180.0f);
    const double s = std::sin(th), co = std::cos(th);
    const double v = r.v, g2 = twoG;
    const double drop = double(r.a) + double(r.h) * co;  // lip to tailwater along the jet
    const double under = v * v * s * s + g2 * drop;
    const double tan2 = std::tan(th) * std::tan(th) + g2 * drop / (v * v * co * co);
    if (!(under >= 0) || !(tan2 > 0) || !(co > 0)) {
        r.status = SkiJumpStatus::NoTrajectory;
        return r;
    }
    r.xp = (v * v * s * co + v * co * std::sqrt(under)) / 9.81;
    r.t = double(in.K) * std::pow(double(in.q), 0.5) * std::pow(double(r.Z), 0.25) - double(r.ht);
    const double tanBeta = std::sqrt(tan2);
    r.beta = std::atan(tanBeta) * 180.0 / double(kPi);
    r.Lc = (r.t + double(r.ht)) / tanBeta;
    r.L1 = r.xp + r.Lc;
    if (!std::isfinite(r.xp) || !std::isfinite(r.beta) || !std::isfinite(r.Lc)
        || !std::isfinite(r.t) || !std::isfinite(r.L1))
        r.status = SkiJumpStatus::NoTrajectory;
    return r;
}
