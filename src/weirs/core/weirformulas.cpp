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
    const mdlCAL& c = cal();
    if (c.HeadH0 < 0.0f)
        return false;
    const double q = double(c.WeirCoefM) * double(c.SubmergenceSigma) * double(c.GateOpening) *
                     double(c.BayCount) * double(c.BayWidth) *
                     std::sqrt(19.62 * double(c.HeadH0));
    return storeDischarge(q);
}

bool ClassifyWeirFlow(float delta, float head)
{
    if (head == 0.0f)
        return false;
    const float r = static_cast<float>(double(delta) / double(head));
    if (std::isnan(r))
        return false;
    mdlCAL& c = cal();
    c.CrestHeadRatio = r;
    if (r < 0.67f)
        c.FlowTypeText = flowTypeThinPlate();
    else if (r < 2.5f)
        c.FlowTypeText = flowTypePractical();
    else if (r < 10.0f)
        c.FlowTypeText = flowTypeBroadCrest();
    else
        c.FlowTypeText = flowTypeShortFlume();
    return true;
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
