// Where a chart value pair lies on the lookup window's chart picture, for
// tests that click a chart as a user does.
#pragma once

#include "lookup/chartart.h"
#include "lookup/core/chartcalibration.h"

#include <QPoint>

inline QPoint chartPixel(lookup::Chart c, double h, double v)
{
    const chart::Calibration cal = chart::calibrationOf(c);
    return chart::pictureToPixel(chart::frameOf(c), chart::pictureSize(c),
                                 {cal.horizontal.position(h), cal.vertical.position(v)})
        .toPoint();
}
