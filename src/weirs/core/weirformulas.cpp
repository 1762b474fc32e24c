#include "weirs/core/weirformulas.h"

#include <cmath>

QString flowTypeThinPlate() { return QStringLiteral("薄壁堰流"); }
QString flowTypePractical() { return QStringLiteral("实用堰流"); }
QString flowTypeBroadCrest() { return QStringLiteral("宽顶堰流"); }
QString flowTypeShortFlume() { return QStringLiteral("短渠水流"); }

namespace {

// Stores a discharge formed in double precision, unless it is no number a
// single-precision value can hold.
bool storeDischarge(double q, float& Q)
{
    const float f = static_cast<float>(q);
    if (!std::isfinite(q) || !std::isfinite(f))
        return false;
    Q = f;
    return true;
}

}  // namespace

bool weirFlowDischarge(float eps, float sigma, float m, int16_t n, float b, float H0, float& Q)
{
    if (H0 < 0.0f)
        return false;
    const double q = double(eps) * double(sigma) * double(m) * double(n) * double(b) * std::sqrt(19.62) *
                     std::pow(double(H0), 1.5);
    return storeDischarge(q, Q);
}

bool gateFlowDischarge(float mu, float sigma, float e, int16_t n, float b, float H0, float& Q)
{
    if (H0 < 0.0f)
        return false;
    const double q = double(mu) * double(sigma) * double(e) * double(n) * double(b) * std::sqrt(19.62 * double(H0));
    return storeDischarge(q, Q);
}

QString weirFlowType(float delta, float head)
{
    if (head == 0.0f)
        return {};
    const float r = static_cast<float>(double(delta) / double(head));
    if (std::isnan(r))
        return {};
    if (r < 0.67f)
        return flowTypeThinPlate();
    if (r < 2.5f)
        return flowTypePractical();
    if (r < 10.0f)
        return flowTypeBroadCrest();
    return flowTypeShortFlume();
}
