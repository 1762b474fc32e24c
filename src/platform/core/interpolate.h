// Two-point linear interpolation as the reports were checked against:
// y = y2 - (y2 - y1)(x2 - x)/(x2 - x1), each step in single precision in
// that order. False (and `out` untouched) when x1 = x2 or the result is not
// finite. QtCore only.
#pragma once

bool interpolateLinear(float x, float y1, float x1, float y2, float x2, float& out);
