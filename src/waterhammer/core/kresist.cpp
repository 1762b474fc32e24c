#include "waterhammer/core/kresist.h"

#include <cmath>

namespace kres {

float resistanceK(const Input& in)
{
    const double r = in.r;
    float k = 0;
    if (in.has(Term::Steel)) {
        const double wall = in.l == 0 ? double(in.delta0) : double(in.delta0) + double(in.f) / double(in.l);
        k = float(double(k) + double(in.es) * wall / std::pow(r, 2));
    }
    if (in.has(Term::Rock))
        k = float(double(k) + 100 * double(in.k0) / r);
    if (in.has(Term::Concrete))
        k = float(double(k) + double(in.ec) * std::log(double(in.r2) / r)
                                  / ((1 - std::pow(double(in.muC), 2)) * r));
    if (in.has(Term::Hoop))
        k = float(double(k) + double(in.ef) * double(in.fHoop) / (double(in.rf) * r));
    return k;
}

}  // namespace kres
