#include "platform/core/mdlcal.h"

#include "platform/core/interpolate.h"

#include <cmath>
#include <memory>

namespace {
std::unique_ptr<mdlCAL>& instance()
{
    static std::unique_ptr<mdlCAL> p = std::make_unique<mdlCAL>();
    return p;
}
} // namespace

mdlCAL& cal() { return *instance(); }

void resetCal() { instance() = std::make_unique<mdlCAL>(); }

bool Interpolate(float x, float y1, float x1, float y2, float x2)
{
    return interpolateLinear(x, y1, x1, y2, x2, cal().InterpResult);
}

bool Interpolate(const QString& x, const QString& y1, const QString& x1,
                 const QString& y2, const QString& x2)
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
    cal().InterpResult = static_cast<float>(r);
    return true;
}
