// Width-depth ratios of a trapezoidal channel of side slope m: the ratio
// b/h of the hydraulically best section, and that of the practical-economic
// section whose area is alpha times the best section's area (alpha >= 1;
// of the two such sections the shallower and wider one).
//
//   betaM = 2 (sqrt(1 + m^2) - m)
//   eta   = alpha^2.5 (1 - sqrt(1 - alpha^-4))        depth ratio h/hm
//   beta  = (alpha / eta^2) (2 sqrt(1 + m^2) - m) - m
//
// Computed in double precision from the single-precision m and alpha. The
// function stores nothing.
#pragma once

#include <QString>

struct WidthDepthRatios {
    bool betaMValid = false;  // m could be used (finite, not negative)
    double betaM = 0;
    bool ok = false;          // eta and beta are valid
    double eta = 0;
    double beta = 0;
    QString message;          // Chinese cause when !ok
};

WidthDepthRatios widthDepthRatios(float m, float alpha);
