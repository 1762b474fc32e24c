// Grids as the tunnel window holds them, for the core tests.
#pragma once

#include "tunnels/tunnelinput.h"
#include "tunnels/tunnellayout.h"

namespace tuntest {

// The general layout after the load with level 115 (or Q 396.205), the
// example curve and `n`
// segments "矩形" li 100, bi 6, di 6, r 0, zeta 0, n 0.014.
inline TunnelGrids grids(int target, int downstream, int n = 3)
{
    tunnel::ParamLayout l = tunnel::loadedLayout();
    tunnel::optTypeClick(l, tunnel::TypePressure);
    tunnel::optTargetClick(l, target);
    tunnel::optDownstreamClick(l, downstream);
    TunnelGrids g;
    g.calcType = l.calcType;
    g.target = l.target;
    g.downstream = l.downstream;
    g.paramLabels = l.labels;
    g.paramValues = l.values;
    g.paramValues[0] = target == tunnel::TargetGivenLevel ? "115" : "396.205";
    g.paramValues[10] = QString::number(n);
    int k = 1;
    for (const auto& p : tunnel::exampleCurve())
        g.curveRows << QStringList{QString::number(k++), p.first, p.second};
    if (downstream == tunnel::DownstreamLevel)
        g.curveRows.clear();
    for (int j = 1; j <= n; ++j)
        g.segmentRows << QStringList{QString::number(j), "100", "矩形", "6", "6", "0", "0", "0.014", ""};
    g.conditionLabels = tunnel::conditionLabels();
    g.conditionValues = tunnel::conditionDefaults();
    return g;
}

}  // namespace tuntest
