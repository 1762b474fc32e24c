// Two-point linear interpolation as the reports were checked against:
// y = y2 - (y2 - y1)(x2 - x)/(x2 - x1), each step in single precision in
// that order. False (and `out` untouched) when x1 = x2 or the result is not
// finite. QtCore only.
#pragma once

class QString;

bool interpolateLinear(float x, float y1, float x1, float y2, float x2, float& out);

// The same line through points given as texts (a lookup window's boxes),
// the arithmetic in double precision and the result rounded to float. False
// (and `out` untouched) when a text is no number, x1 = x2 or the result is
// not finite.
bool interpolateTexts(const QString& x, const QString& y1, const QString& x1, const QString& y2,
                      const QString& x2, float& out);
