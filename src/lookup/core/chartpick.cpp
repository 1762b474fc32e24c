#include "lookup/core/chartpick.h"

using lookup::Chart;

bool ChartPicker::takesClicks(Chart c) { return c != Chart::WesSubmerged && c != Chart::None; }

bool ChartPicker::writesQuery(Chart c) { return takesClicks(c) && c != Chart::Wes; }

bool ChartPicker::click(Chart c, InterpolationBoxes& boxes, const chart::Reading& r,
                        const std::optional<QString>& query)
{
    if (!takesClicks(c))
        return false;
    // The query is the request's own value at every click, never the last
    // result the boxes gave.
    if (writesQuery(c) && query)
        boxes.type(InterpolationBoxes::X, *query);
    const bool first = m_next == 1;
    boxes.type(first ? InterpolationBoxes::X1 : InterpolationBoxes::X2, queryText(r.pointX));
    boxes.type(first ? InterpolationBoxes::Y1 : InterpolationBoxes::Y2, queryText(r.pointY));
    m_next = first ? 2 : 1;
    return true;
}
