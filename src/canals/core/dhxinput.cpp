#include "canals/core/dhxinput.h"

#include "canals/core/dhxparams.h"
#include "canals/core/jbdinput.h"
#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"

void readSiphonGrid(const DhxGrid& g, InputChecker& in, SiphonInput& out)
{
    using namespace dhx;
    GridReader r(g.params, in);
    // The grid's values under the declared keys; each row keeps the label
    // the grid shows.
    ParamTable table;
    ParamValues values;
    for (int k = 0; k < RowCount; ++k) {
        const Param& p = params()[k];
        table.number(p.key, r.label(k), p.defaultText, p.range);
        values.set(p.key, r.text(k));
    }
    ParamReader pr(table, values, in);
    auto in_ = [&](int row) { return pr.number(params()[row].key); };
    SiphonInput s;
    s.Q = in_(RowQ);
    s.h = in_(RowH);
    s.hs = in_(RowHs);
    s.Z0 = in_(RowZ0);
    s.B1 = in_(RowB1);
    s.m1 = in_(RowM1);
    requireTrapezoid(r, RowB1, RowM1, s.B1, s.m1);
    s.B2 = in_(RowB2);
    s.m2 = in_(RowM2);
    requireTrapezoid(r, RowB2, RowM2, s.B2, s.m2);
    s.B3 = in_(RowB3);
    s.m3 = in_(RowM3);
    requireTrapezoid(r, RowB3, RowM3, s.B3, s.m3);
    s.zeta1 = in_(RowZeta1);
    s.zeta2 = in_(RowZeta2);
    s.n = in_(RowN);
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
        auto cell = [&](int col, double high) {
            return rangedNumber(in, QStringLiteral("分段参数第%1段的%2").arg(i + 1).arg(headers[col]),
                                row.value(col), ParamRange::nonNegative(high));
        };
        SiphonSegment seg;
        seg.l = cell(ColLength, kMaxLength);
        seg.b = cell(ColB, kMaxWidth);
        seg.d = cell(ColD, kMaxWidth);
        seg.r = cell(ColR, kMaxWidth);
        seg.zeta = cell(ColZeta, kMaxFittingZeta);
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
