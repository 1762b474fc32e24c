#include "platform/core/interpolate.h"

#include <QString>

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

bool interpolateTexts(const QString& x, const QString& y1, const QString& x1, const QString& y2,
                      const QString& x2, float& out)
{
    bool ok[5];
    const double vx = x.trimmed().toDouble(&ok[0]);
    const double vy1 = y1.trimmed().toDouble(&ok[1]);
    const double vx1 = x1.trimmed().toDouble(&ok[2]);
    const double vy2 = y2.trimmed().toDouble(&ok[3]);
    const double vx2 = x2.trimmed().toDouble(&ok[4]);
    for (bool b : ok)
        if (!b)
            return false;
    const double d = vx2 - vx1;
    if (d == 0.0)
        return false;
    const double r = vy2 - ((vx2 - vx) * (vy2 - vy1)) / d;
    if (!std::isfinite(r))
        return false;
    out = static_cast<float>(r);
    return true;
}
