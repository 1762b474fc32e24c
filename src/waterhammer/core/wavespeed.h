// The water-hammer wave speed of a pipe from its resistance coefficient:
//
//     c = sqrt(Ew/ρ) / sqrt(1 + 2·Ew/(K·r))
//
// Ew the bulk modulus of water (N/m2), ρ its density (kg/m3), K the
// resistance coefficient of the pipe wall and its surroundings (N/m3), r the
// inner radius of the pipe (m); c in m/s. The single-pipe calculator, the
// resistance calculator's hand-back and the diversion-system model all take
// it from here. QtCore only.
#pragma once

// The formula is evaluated in double precision (the two roots as powers
// 0.5) from the single-precision inputs, and c is rounded to single
// precision. The caller checks Ew, ρ, K, r > 0; for other values the
// result is not finite or not positive, and the caller refuses it.
float waveSpeed(float ew, float rho, float k, float r);

// True when c is a usable wave speed (finite and positive).
bool isUsableWaveSpeed(float c);
