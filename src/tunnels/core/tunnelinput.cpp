/*
 * Turns the text of the tunnel input grids into a checked TunnelInput. An entry point starts from
 * choicesOf and reads its rows by the keys that layoutKeysFor gives. It then calls
 * checkTunnelTables for the segment and curve tables, and ends with endTunnelCheck, which copies
 * the input out only when no check failed. Every step reads or tests one InputChecker, so once
 * c.ok() is false most later reads and tests are skipped.
 */
#include "tunnels/core/tunnelinput.h"

#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "tunnels/core/tunnelparams.h"
#include "tunnels/core/tunnelsection.h"

#include <cmath>

using namespace tunnel;

namespace {

// A count that must be a whole number of at least `minimum`.
int wholeNumber(InputChecker& c, const QString& label, const QString& text, int minimum)
{
    const float v = c.number(label, text);
    if (!c.ok())
        return 0;
    // Rejects fractions such as 2.5, values below the minimum and values above 32765; any failure
    // returns 0.
    if (v != std::floor(v) || v < minimum || v > 32765) {
        c.fail(QStringLiteral("“%1”应为不小于%2的整数！").arg(label).arg(minimum));
        return 0;
    }
    return static_cast<int>(v);
}

// A segment's width, side-wall height or radius: within any real tunnel.
const ParamRange kSize = ParamRange::closed(0.001, 1000);

QString segmentLabel(int k, int column)
{
    return QStringLiteral("第%1段的“%2”").arg(k + 1).arg(tunnelSegmentHeaders().value(column));
}

QString curveLabel(int k, int column)
{
    return QStringLiteral("第%1点的“%2”").arg(k + 1).arg(tunnelCurveHeaders().value(column));
}

// The long/short method and the entrance coefficients of MSFlexGrid4; the
// rounding r only for the chart method, which reads it.
void readEntranceConditions(const TunnelGrids& g, InputChecker& c, TunnelInput& in)
{
    const ParamValues values = ParamValues::fromTexts(conditionKeys(), g.conditionValues);
    ParamReader r(conditionParams(), values, c);
    // lkMethod is the position of the chosen text in lkMethodItems; decideLongShort computes the
    // limit length for 0 and reads the chart otherwise. Unknown text fails before mu and eta are
    // read.
    in.lkMethod = lkMethodItems().indexOf(g.conditionValues.value(0));
    if (in.lkMethod < 0) {
        c.fail(QStringLiteral("“%1”应为%2之一！")
                   .arg(g.conditionLabels.value(0), lkMethodItems().join(QStringLiteral("、"))));
        return;
    }
    in.entranceMu = r.number("mu");
    in.entranceEta = r.number("eta");
    if (in.lkMethod == 1)
        in.entranceR = r.number("r");
}

}  // namespace

void checkTunnelSegments(InputChecker& c, const TunnelGrids& g, int count,
                         std::vector<TunnelSegment>& segments)
{
    // The table must have exactly as many rows as the count row states.
    if (c.ok() && count != g.segmentRows.size())
        c.fail(QStringLiteral("分段参数表的行数与“%1”不一致！").arg(g.paramLabels.value(RowSegmentCount)));
    for (int k = 0; c.ok() && k < count; ++k) {
        const QStringList& cells = g.segmentRows[k];
        TunnelSegment seg;
        seg.l = rangedNumber(c, segmentLabel(k, 1), cells.value(1), ParamRange::nonNegative(1e5));
        seg.shape = tunnelShapeOf(cells.value(2).trimmed());
        if (c.ok() && seg.shape == TunnelShape::None)
            c.fail(QStringLiteral("%1应为%2之一！")
                       .arg(segmentLabel(k, 2), tunnelShapeTexts().join(QStringLiteral("、"))));
        // Rectangle and gate-hole sections read width and side-wall height, and every shape except
        // the rectangle reads a radius, so a gate hole reads all three.
        const bool usesB = seg.shape == TunnelShape::Rectangle || seg.shape == TunnelShape::GateHole;
        const bool usesDi = usesB;
        const bool usesR = seg.shape != TunnelShape::Rectangle;
        if (usesB)
            seg.b = rangedNumber(c, segmentLabel(k, 3), cells.value(3), kSize);
        if (usesDi)
            seg.di = rangedNumber(c, segmentLabel(k, 4), cells.value(4), kSize);
        if (usesR)
            seg.r = rangedNumber(c, segmentLabel(k, 5), cells.value(5), kSize);
        // A gate hole's width must be below twice its radius; a 3 m width needs a radius above 1.5
        // m.
        if (c.ok() && seg.shape == TunnelShape::GateHole && !(seg.b < 2 * seg.r))
            c.fail(QStringLiteral("第%1段为门洞形，其“%2”应小于“%3”的2倍！")
                       .arg(k + 1)
                       .arg(tunnelSegmentHeaders().value(3), tunnelSegmentHeaders().value(5)));
        seg.zeta = rangedNumber(c, segmentLabel(k, 6), cells.value(6), ParamRange::nonNegative(100));
        seg.n = rangedNumber(c, segmentLabel(k, 7), cells.value(7), ParamRange::positive(0.5));
        // A segment whose cells failed is still appended, but the loop stops before the next one
        // and endTunnelCheck discards the whole input.
        segments.push_back(seg);
    }
}

void checkTunnelCurve(InputChecker& c, const TunnelGrids& g, int count,
                      std::vector<TunnelCurvePoint>& curve)
{
    if (!c.ok())
        return;
    if (count != g.curveRows.size())
        c.fail(QStringLiteral("下游水位流量关系曲线的行数与“%1”不一致！")
                   .arg(g.paramLabels.value(RowDownstream)));
    for (int k = 0; c.ok() && k < count; ++k) {
        TunnelCurvePoint p;
        p.level = rangedNumber(c, curveLabel(k, 1), g.curveRows[k].value(1), ParamRange::closed(-1e4, 1e4));
        p.q = rangedNumber(c, curveLabel(k, 2), g.curveRows[k].value(2), ParamRange::closed(-1e5, 1e5));
        // Flows must rise strictly from point to point, so two rows with equal flow are refused;
        // levels carry no order rule.
        if (c.ok() && k > 0 && !(p.q > curve.back().q))
            c.fail(QStringLiteral("下游水位流量关系曲线的流量应逐点增大：第%1点的流量不大于第%2点！")
                       .arg(k + 1)
                       .arg(k));
        curve.push_back(p);
    }
}

void checkTunnelTables(InputChecker& c, const TunnelGrids& g, TunnelInput& in)
{
    if (c.ok())
        in.segmentCount = wholeNumber(c, g.paramLabels.value(RowSegmentCount),
                                      g.paramValues.value(RowSegmentCount), 1);
    if (g.downstream == Downstream::Level)
        in.downstreamLevel = rangedNumber(c, g.paramLabels.value(RowDownstream), g.paramValues.value(RowDownstream),
                                        ParamRange::closed(-1e4, 1e4));
    else if (c.ok())
        in.curvePointCount = wholeNumber(c, g.paramLabels.value(RowDownstream),
                                         g.paramValues.value(RowDownstream), 2);
    checkTunnelSegments(c, g, in.segmentCount, in.segments);
    // The outlet height is the last segment's section height, read only when every segment passed.
    if (c.ok() && !in.segments.empty())
        in.outletHeight = tunnelSectionHeight(in.segments.back());
    if (g.downstream == Downstream::Curve)
        checkTunnelCurve(c, g, in.curvePointCount, in.curve);
}

bool endTunnelCheck(const InputChecker& c, const TunnelInput& in, TunnelInput& out, QString& error)
{
    if (!c.ok()) {
        error = c.message();
        return false;
    }
    out = in;
    return true;
}

TunnelInput choicesOf(const TunnelGrids& g)
{
    TunnelInput in;
    in.calcType = g.calcType;
    // A discharge-curve run always solves for the discharge at given levels, whatever target the
    // grid shows.
    in.target = g.calcType == CalcType::Curve ? Target::GivenLevel : g.target;
    in.downstream = g.downstream;
    return in;
}

QStringList layoutKeysFor(QStringList keys, const TunnelGrids& g)
{
    // Row 0 and row RowDownstream change meaning with the choices, so their keys are replaced
    // before values are matched to keys.
    keys[0] = row0Key(g.calcType, g.target);
    keys[RowDownstream] = row11Key(g.downstream);
    return keys;
}

bool checkGeneralTunnelInputs(const TunnelGrids& g, TunnelInput& out, QString& error)
{
    TunnelInput in = choicesOf(g);
    InputChecker c;
    // The rows by key, each refused by its label and its declared range.
    const QStringList keys = layoutKeysFor(generalKeys(), g);
    const ParamValues values = ParamValues::fromTexts(keys, g.paramValues);
    ParamReader r(generalParams(), values, c);
    const bool curveType = g.calcType == CalcType::Curve;
    in.row0 = r.number(keys[0]);
    in.k1 = r.number("k1");
    in.froudeSquare = r.number("Fr2");
    in.k2s = r.number("k2s");
    in.a = r.number("a");
    in.L = r.number("L");
    in.i = r.number("i");
    in.inletFloor = r.number("zIn");
    in.outletFloor = r.number("zOut");
    // For a given level, the upstream level must lie above the inlet floor; curve runs skip this
    // test.
    if (c.ok() && !curveType && g.target == Target::GivenLevel && !(in.row0 > in.inletFloor))
        c.fail(QStringLiteral("“%1”应高于“%2”！")
                   .arg(g.paramLabels.value(0), g.paramLabels.value(7)));
    checkTunnelTables(c, g, in);
    // Semi-pressurized and free-surface flow need a normal depth: a slope
    // not above 0 has none.
    const bool openFlow = g.calcType == CalcType::SemiPressure || g.calcType == CalcType::Free || curveType;
    if (c.ok() && openFlow && !(in.i > 0))
        c.fail(QStringLiteral("“%1”应大于0：底坡不大于0时不存在正常水深，无法计算半有压流和无压流！")
                   .arg(g.paramLabels.value(6)));
    // The weir coefficient m is read only for free-surface and curve runs, and the entrance
    // conditions only for semi-pressurized and curve runs. In each case all earlier checks must
    // have passed.
    if (c.ok() && (g.calcType == CalcType::Free || curveType))
        in.weirM = r.number("m");
    if (c.ok() && (g.calcType == CalcType::SemiPressure || curveType))
        readEntranceConditions(g, c, in);
    return endTunnelCheck(c, in, out, error);
}
