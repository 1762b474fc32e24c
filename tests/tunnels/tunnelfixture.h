// Grids as the tunnel window holds them, for the core tests.
#pragma once

#include "tunnels/core/tunnelinput.h"
#include "tunnels/core/tunnelparams.h"

namespace tuntest {

// The general layout after the load with level 115 (or Q 396.205), the
// example curve and `n`
// segments "矩形" li 100, bi 6, di 6, r 0, zeta 0, n 0.014.
inline TunnelGrids grids(tunnel::Target target, tunnel::Downstream downstream, int n = 3)
{
    tunnel::ParamLayout l = tunnel::loadedLayout();
    tunnel::optTypeClick(l, tunnel::CalcType::Pressure);
    tunnel::optTargetClick(l, target);
    tunnel::optDownstreamClick(l, downstream);
    TunnelGrids g;
    g.calcType = l.calcType;
    g.target = l.target;
    g.downstream = l.downstream;
    g.paramLabels = l.labels;
    g.paramValues = l.values;
    g.paramValues[0] = target == tunnel::Target::GivenLevel ? "115" : "396.205";
    g.paramValues[10] = QString::number(n);
    int k = 1;
    for (const auto& p : tunnel::exampleCurve())
        g.curveRows << QStringList{QString::number(k++), p.first, p.second};
    if (downstream == tunnel::Downstream::Level)
        g.curveRows.clear();
    for (int j = 1; j <= n; ++j)
        g.segmentRows << QStringList{QString::number(j), "100", "矩形", "6", "6", "0", "0", "0.014", ""};
    g.conditionLabels = tunnel::conditionLabels();
    g.conditionValues = tunnel::conditionDefaults();
    return g;
}

// The short-entrance layout (type 3) with its defaults, one entrance
// segment "矩形" 6 x 6, li 15, zeta 0.5, n 0.014, and the example curve.
inline TunnelGrids shortInletGrids(tunnel::Target target)
{
    tunnel::ParamLayout l = tunnel::loadedLayout();
    tunnel::optTypeClick(l, tunnel::CalcType::ShortInlet);
    tunnel::optTargetClick(l, target);
    TunnelGrids g = grids(target, tunnel::Downstream::Curve, 1);
    g.calcType = l.calcType;
    g.paramLabels = l.labels;
    g.paramValues = l.values;
    g.paramValues[tunnel::RowSegmentCount] = "1";
    g.segmentRows = {QStringList{"1", "15", "矩形", "6", "6", "0", "0.5", "0.014", ""}};
    return g;
}

// The general layout of `type` with its defaults, a known downstream level
// and boxes 6 x 6 (n 0.014, zeta 0) of the given lengths.
inline TunnelGrids tunnelT(tunnel::CalcType type, tunnel::Target target, const QList<double>& lengths, const QString& row0,
                           const QString& downstreamLevel)
{
    tunnel::ParamLayout l = tunnel::loadedLayout();
    tunnel::optTypeClick(l, type);
    if (type != tunnel::CalcType::Curve)
        tunnel::optTargetClick(l, target);
    tunnel::optDownstreamClick(l, tunnel::Downstream::Level);
    TunnelGrids g;
    g.calcType = l.calcType;
    g.target = l.target;
    g.downstream = l.downstream;
    g.paramLabels = l.labels;
    g.paramValues = l.values;
    g.paramValues[0] = row0;
    double total = 0;
    int k = 1;
    for (double li : lengths) {
        total += li;
        g.segmentRows << QStringList{QString::number(k++), QString::number(li), "矩形", "6", "6", "0",
                                     "0", "0.014", ""};
    }
    g.paramValues[5] = QString::number(total);
    g.paramValues[tunnel::RowSegmentCount] = QString::number(lengths.size());
    g.paramValues[tunnel::RowDownstream] = downstreamLevel;
    g.conditionLabels = tunnel::conditionLabels();
    g.conditionValues = tunnel::conditionDefaults();
    return g;
}

}  // namespace tuntest
