#include "weirs/core/weirformulas.h"

#include "platform/core/mdlcal.h"

#include <cmath>

QString flowTypeThinPlate() { return QStringLiteral("薄壁堰流"); }
QString flowTypePractical() { return QStringLiteral("实用堰流"); }
QString flowTypeBroadCrest() { return QStringLiteral("宽顶堰流"); }
QString flowTypeShortFlume() { return QStringLiteral("短渠水流"); }

namespace {

// Stores a discharge formed in double precision, unless it is no number a
// single-precision cell can hold.
bool storeDischarge(double q)
{
    const float f = static_cast<float>(q);
    if (!std::isfinite(q) || !std::isfinite(f))
        return false;
    cal().DischargeQ = f;
    return true;
}

}  // namespace

bool CalcWeirFlow()
{
    const mdlCAL& c = cal();
    if (c.HeadH0 < 0.0f)
        return false;
    const double q = double(c.ContractionEps) * double(c.SubmergenceSigma) * double(c.WeirCoefM) *
                     double(c.BayCount) * double(c.BayWidth) * std::sqrt(19.62) *
                     std::pow(double(c.HeadH0), 1.5);
    return storeDischarge(q);
}

bool CalcGateFlow()
{
    mdlCAL& c = cal();
    return gateFlowDischarge(c.WeirCoefM, c.SubmergenceSigma, c.GateOpening, c.BayCount, c.BayWidth,
                             c.HeadH0, c.DischargeQ);
}

bool gateFlowDischarge(float mu, float sigma, float e, int16_t n, float b, float H0, float& Q)
{
    if (H0 < 0.0f)
        return false;
    const double q = double(mu) * double(sigma) * double(e) * double(n) * double(b) * std::sqrt(19.62 * double(H0));
    const float stored = static_cast<float>(q);
    if (!std::isfinite(q) || !std::isfinite(stored))
        return false;
    Q = stored;
    return true;
}

namespace {

// δ/H in single precision; false where it is no number (H = 0 included).
bool crestHeadRatio(float delta, float head, float& r)
{
    if (head == 0.0f)
        return false;
    r = static_cast<float>(double(delta) / double(head));
    return !std::isnan(r);
}

QString flowTypeOfRatio(float r)
{
    if (r < 0.67f)
        return flowTypeThinPlate();
    if (r < 2.5f)
        return flowTypePractical();
    if (r < 10.0f)
        return flowTypeBroadCrest();
    return flowTypeShortFlume();
}

}  // namespace

bool ClassifyWeirFlow(float delta, float head)
{
    float r = 0;
    if (!crestHeadRatio(delta, head, r))
        return false;
    mdlCAL& c = cal();
    c.CrestHeadRatio = r;
    c.FlowTypeText = flowTypeOfRatio(r);
    return true;
}

QString weirFlowType(float delta, float head)
{
    float r = 0;
    return crestHeadRatio(delta, head, r) ? flowTypeOfRatio(r) : QString();
}

void setWeirGeometry(const WeirGeometry& g)
{
    mdlCAL& c = cal();
    c.HeadH = g.H;
    c.WeirHeightP = g.P;
    c.CrestThickness = g.delta;
    c.WeirHeightP2 = g.P2;
    c.TailwaterDepthHt = g.ht;
    c.BayCount = g.n;
    c.BayWidth = g.b;
    c.ApproachWidthB = g.B;
}
