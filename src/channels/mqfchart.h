// The water-surface profile chart of the open-channel calculator: the bed,
// the critical-depth line Hk-Hk, the normal-depth line Ho-Ho (falling beds
// only), the water surface section by section and the title, drawn on a
// ChartCanvas. No widgets.
#pragma once

#include "channels/core/mqfchartdata.h"

#include <QImage>
#include <QSize>

// Size of the chart picture in pixels (8000 x 3000 twips scaled up by 1.5).
QSize profileChartSize();

// The world range over the whole picture: x from `left` (0) to `right`
// (1.2 L), z from `top` down to `bottom`. `ok` false when nothing can be
// scaled.
struct ProfileChartRange {
    bool ok = false;
    double left = 0, top = 0, right = 0, bottom = 0;
};
ProfileChartRange profileChartRange(const ProfileChartData& d);

// x runs from 0 (upstream end) to 1.2 L, so the channel fills the left five
// sixths; the bed at the downstream end is the datum for i >= 0, the bed at
// the upstream end for i < 0. Returns a null image when L is not positive
// or nothing can be scaled.
QImage drawProfileChart(const ProfileChartData& d);
