#include "canals/core/tzitacalc.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr float kPi = 3.1415927f;
// 2g formed from the single-precision g, as the report's "(2*gi)" says.
constexpr float kTwoG = 2 * 9.81f;

}  // namespace

TBranchResult computeTBranch(const TBranchInput& in)
{
    TBranchResult r;
    const float theta = in.thetaDeg / 180 * kPi;
    r.v = in.Q / (kPi * in.D * in.D / 4);
    r.psi = in.D2 * in.D2 / (in.D * in.D);
    r.rho = in.r / in.D;
    r.q = in.Q2 / in.Q;

    const double psi = r.psi;
    const double rho = r.rho;
    if (!in.combining) {
        const double q = r.q;
        const double X = 1 / std::atan(theta / 2.0);
        const double A = 1.3 * X - 0.3 + (0.4 - 0.1 * psi) / (psi * psi);
        const double C = 1 - 0.9 * std::sqrt(rho / psi);
        r.zeta2 = -0.95 * (1 - q) * (1 - q) - q * q * A * C - 0.4 * (1 + 1 / psi) * (1 - q) * q * X;
        r.zeta3 = -0.58 * q * q + 0.26 * q - 0.03;
        r.zeta32 = static_cast<float>((1 - q) * (0.92 + q * (0.4 * (1 + 1 / psi) * X - 0.72))
                                      + q * q * (A * C - 0.35));
    } else {
        r.q = -r.q;
        const double q = r.q;
        const double K = std::cos(static_cast<double>(theta)) / psi;
        const double sr = std::sqrt(rho);
        r.zeta2 = -0.95 * (1 + q) * (1 + q)
                  + q * q * (1 + 0.42 * (K - 1) - 0.8 * (1 - 1 / (psi * psi)) + (1 - psi) * (K - 0.38));
        r.zeta3 = q * q * (2.59 + (1.62 - sr) * (K - 1) - 0.62 * psi) + q * (1.94 - psi) - 0.03;
        r.zeta32 = static_cast<float>(
            (1 + q) * (0.92 + q * (2.92 - psi))
            + q * q * ((1.2 - sr) * (K - 1) + 0.8 * (1 - 1 / (psi * psi)) - (1 - psi) * K));
    }
    const double vv = static_cast<double>(r.v) * r.v;
    r.H21 = r.zeta2 * vv / kTwoG;
    r.H31 = r.zeta3 * vv / kTwoG;
    r.H32 = r.zeta32 * vv / kTwoG;
    r.ok = true;
    for (double x : {double(r.v), double(r.psi), double(r.rho), double(r.q), r.zeta2, r.zeta3,
                     double(r.zeta32), r.H21, r.H31, r.H32})
        r.ok = r.ok && std::isfinite(x);
    return r;
}
