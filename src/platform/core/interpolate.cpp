#include "platform/core/interpolate.h"

#include <cmath>

bool interpolateLinear(float x, float y1, float x1, float y2, float x2, float& out)
{
    const float d = x2 - x1;
    if (d == 0.0f)
        return false;
    const float a = x2 - x;
    const float b = y2 - y1;
    const float c = a * b;
    const float e = c / d;
    const float r = y2 - e;
    if (!std::isfinite(r))
        return false;
    out = r;
    return true;
}
