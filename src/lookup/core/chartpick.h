// Picking points on a chart, without widgets: each click gives the next of
// the two interpolation points (x1, y1 on the first click of a lookup, x2,
// y2 on the second, x1, y1 again on the third…), after the query x where the
// chart writes one, and the boxes evaluate y as typing does.
#pragma once

#include "lookup/core/chartcalibration.h"
#include "lookup/core/interpolationboxes.h"

#include <optional>

class ChartPicker {
public:
    // 1 when the next click gives the first point, 2 the second.
    int nextPoint() const { return m_next; }
    void reset() { m_next = 1; }

    // Whether a click on the chart picks a point: the WES σs chart is only
    // read, its value typed into the boxes.
    static bool takesClicks(lookup::Chart c);
    // Whether the chart writes the query x at every click (all but the WES
    // chart, whose x the window's set-up wrote).
    static bool writesQuery(lookup::Chart c);

    // One click at reading `r`; `query` is the request's query for the
    // chart (the weir's m, H0/Hd or e/H as the set-up gave it). Returns
    // false when the chart takes no clicks (nothing changed).
    bool click(lookup::Chart c, InterpolationBoxes& boxes, const chart::Reading& r,
               const std::optional<QString>& query);

private:
    int m_next = 1;
};
