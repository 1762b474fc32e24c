#include "channels/core/widthdepth.h"

#include <cmath>

WidthDepthRatios widthDepthRatios(float m, float alpha)
{
    WidthDepthRatios r;
    const double md = m;
    if (!std::isfinite(md) || md < 0) {
        r.message = QStringLiteral("边坡系数m不能为负值，请检查参数。");
        return r;
    }
    const double side = std::sqrt(1 + md * md);
    r.betaM = 2 * (side - md);
    r.betaMValid = true;
    const double a = alpha;
    // Below 1 no section of that area exists: the best section has the
    // least area for the discharge.
    if (!std::isfinite(a) || a < 1) {
        r.message = QStringLiteral("面积比α=A/Am必须不小于1（实用经济断面的面积不小于水力最佳断面），请重新输入。");
        return r;
    }
    r.eta = std::pow(a, 2.5) * (1 - std::sqrt(1 - std::pow(1 / a, 4.0)));
    r.beta = (a / (r.eta * r.eta)) * (2 * side - md) - md;
    r.ok = std::isfinite(r.beta);
    if (!r.ok)
        r.message = QStringLiteral("面积比α过大，无法计算实用经济断面的宽深比。");
    return r;
}
