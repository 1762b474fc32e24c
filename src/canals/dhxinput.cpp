#include "canals/dhxinput.h"

#include "canals/dhxlayout.h"
#include "canals/jbdinput.h"
#include "platform/core/inputcheck.h"

void readSiphonGrid(const DhxGrid& g, InputChecker& in, SiphonInput& out)
{
    using namespace dhx;
    GridReader r(g.params, in);
    auto at = [&](int row, Need need) { return r.at(row, need); };
    SiphonInput s;
    s.Q = at(RowQ, Need::Positive);
    s.h = at(RowH, Need::Positive);
    s.hs = at(RowHs, Need::Positive);
    s.Z0 = at(RowZ0, Need::Any);
    s.B1 = at(RowB1, Need::NonNegative);
    s.m1 = at(RowM1, Need::NonNegative);
    requireTrapezoid(r, RowB1, RowM1, s.B1, s.m1);
    s.B2 = at(RowB2, Need::NonNegative);
    s.m2 = at(RowM2, Need::NonNegative);
    requireTrapezoid(r, RowB2, RowM2, s.B2, s.m2);
    s.B3 = at(RowB3, Need::NonNegative);
    s.m3 = at(RowM3, Need::NonNegative);
    requireTrapezoid(r, RowB3, RowM3, s.B3, s.m3);
    s.zeta1 = at(RowZeta1, Need::NonNegative);
    s.zeta2 = at(RowZeta2, Need::NonNegative);
    s.n = at(RowN, Need::Positive);
    int count = 0;
    if (in.ok() && (!segmentCount(r.text(RowCount), count) || count < 1))
        in.fail(QStringLiteral("“%1”必须是1～%2之间的整数，请重新输入！")
                    .arg(r.label(RowCount))
                    .arg(MaxSegments));
    if (in.ok() && g.segments.size() != count)
        in.fail(QStringLiteral("分段参数的行数与“%1”不一致，请重新输入！").arg(r.label(RowCount)));

    const QStringList headers = segmentHeaders();
    for (int i = 0; in.ok() && i < count; ++i) {
        const QStringList& row = g.segments[i];
        auto cell = [&](int col) {
            return in.number(QStringLiteral("分段参数第%1段的%2").arg(i + 1).arg(headers[col]),
                             row.value(col), Need::NonNegative);
        };
        SiphonSegment seg;
        seg.l = cell(ColLength);
        seg.b = cell(ColB);
        seg.d = cell(ColD);
        seg.r = cell(ColR);
        seg.zeta = cell(ColZeta);
        if (in.ok() && !(seg.b * seg.d > 0.0f || seg.r > 0.0f))
            in.fail(QStringLiteral("分段参数第%1段的断面面积πr²+b·d为0：请输入%2与%3，或%4，"
                                   "然后重新计算！")
                        .arg(i + 1)
                        .arg(headers[ColB], headers[ColD], headers[ColR]));
        s.segments.push_back(seg);
    }
    if (in.ok())
        out = s;
}

std::optional<float> sedimentVnp(bool settlingKnown, const QStringList& values,
                                 const QString& dischargeText)
{
    using namespace dhx;
    const int rows = sedimentLayout(settlingKnown).labels.size();
    float v[7] = {};
    for (int k = 0; k < rows; ++k)
        if (!parseNumber(values.value(k), v[k]))
            return std::nullopt;
    float Q = 0;
    if (!parseNumber(dischargeText, Q))
        return std::nullopt;
    std::optional<float> w0;
    if (settlingKnown)
        w0 = v[SedDiameterOrW0];
    else
        w0 = settlingVelocity({v[SedDiameterOrW0], v[SedMu], v[SedGammaS], v[SedGamma], v[SedT]});
    if (!w0)
        return std::nullopt;
    return sedimentCarryingVelocity(*w0, v[SedRho], v[SedD75], Q);
}
