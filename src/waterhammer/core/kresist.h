// The resistance coefficient K of a pressure pipe and its surroundings: the
// resistance that the steel wall, the surrounding rock, the backfill
// concrete and the hoop reinforcement offer to the widening of the pipe.
// K is the sum of the terms the user ticks, added in this order:
//
//     Ks = Es·(δ0 + F/l)/r²       homogeneous thin-walled steel pipe
//                                  (l = 0: no stiffening rings, Es·δ0/r²)
//     Kr = 100·K0/r               unlined tunnel in sound rock
//     Kc = Ec·ln(r2/r)/((1 − μc²)·r)   backfill concrete; the logarithm
//                                  multiplies Ec in the numerator, as the
//                                  calculator has always computed it
//     Kf = Ef·f/(rf·r)            hoop reinforcement
//
// Units SI: moduli N/m2, radii and lengths m, areas m2 (f per metre of
// pipe), K0 and K in N/m3. Each term is evaluated in double precision and K
// is kept in single precision. QtCore only.
#pragma once

namespace kres {

enum class Term { Steel = 0, Rock = 1, Concrete = 2, Hoop = 3 };
constexpr int kTermCount = 4;
constexpr int index(Term t) { return int(t); }

struct Input {
    bool ticked[kTermCount] = {true, false, false, false};  // by index(Term)
    bool has(Term t) const { return ticked[index(t)]; }
    float r = 0;      // inner radius of the pipe (> 0)
    float es = 0;     // Ks: steel modulus
    float delta0 = 0; // Ks: wall thickness
    float f = 0;      // Ks: cross-section of one stiffening ring
    float l = 0;      // Ks: ring spacing (0: no rings)
    float k0 = 0;     // Kr: unit elastic resistance of the rock
    float ec = 0;     // Kc: concrete modulus
    float muC = 0;    // Kc: Poisson's ratio of the concrete (< 1)
    float r2 = 0;     // Kc: outer radius of the lining (> r)
    float ef = 0;     // Kf: modulus of the hoop steel
    float fHoop = 0;  // Kf: hoop-steel area per metre of pipe
    float rf = 0;     // Kf: radius of the hoop reinforcement (> 0)
};

// The sum of the ticked terms.
float resistanceK(const Input& in);

}  // namespace kres
