// Two-point linear interpolation in single precision, as a plain function.
#pragma once

// y = y2 - (y2 - y1)(x2 - x)/(x2 - x1), each operation in single precision
// in the order the reports were checked against. With x1 = x2, or a result
// that is not a finite number, nothing is stored in `y` and false is returned.
bool interpolateLinear(float x, float y1, float x1, float y2, float x2, float& y);
