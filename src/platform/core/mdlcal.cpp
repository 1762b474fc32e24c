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
    return interpolateTexts(x, y1, x1, y2, x2, cal().InterpResult);
}
