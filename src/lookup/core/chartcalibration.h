// The calibration of the lookup window's chart pictures, without widgets.
//
// Every picture has a coordinate system of its own (its left-top and
// right-bottom corners; the vertical axis runs upwards). Each axis turns a
// picture coordinate p into a chart value by value = (p - a)·f + A: the
// printed value A stands at the coordinate a, the others follow the factor
// f. The WES chart holds an inset for the slope correction c, read on the
// main zone's values. A reading names the two values a click gives: the
// point's x (the abscissa of the interpolation) and its y.
#pragma once

#include "lookup/core/lookuprequest.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

namespace chart {

// The picture's corners in its own coordinates.
struct Frame {
    double left = 0, top = 1, right = 1, bottom = 0;
};

struct AxisCalibration {
    float a = 0;  // picture coordinate of the printed base value
    float f = 1;  // chart units per picture unit
    float A = 0;  // the printed base value
    // The chart value at picture coordinate p: worked out in double
    // precision, kept in single precision.
    float value(double p) const;
    // The picture coordinate where value v is printed.
    double position(double v) const;
};

struct Calibration {
    AxisCalibration horizontal;
    AxisCalibration vertical;
};

// The pictures a lookup can show; `None` and any other value have neither
// frame nor calibration (a unit frame and an identity calibration).
Frame frameOf(lookup::Chart c);
Calibration calibrationOf(lookup::Chart c);

// The WES inset: the main-zone values (u, w) = (m/md, H0/Hd) lie in the
// inset when u < 0.89 and w > 0.65 (single precision; the bounds stay in
// the main zone). There P/Hd = (u - 0.725)·8 + 0.21 and c = (w - 0.7)·0.1 +
// 0.98.
bool inWesInset(float u, float w);
// The main-zone values where the inset shows (P/Hd, c).
QPointF wesInsetToMain(double pHd, double c);

struct Reading {
    float horizontal = 0;  // the chart values under the mouse (in the WES
    float vertical = 0;    // inset: P/Hd and c)
    bool inset = false;
    float pointX = 0;      // what a click puts into x1 or x2
    float pointY = 0;      // and into y1 or y2
};

// The reading at picture coordinates (X, Y).
Reading readAt(lookup::Chart c, double X, double Y);

// "【h, v】" in three decimals.
QString readoutText(const Reading& r);

// The picture's tooltip for a reading: the WES chart says what a click
// takes in each zone, the Creager-Ofitserov chart asks for m after a
// click; the others keep the tip they opened with (empty).
QString trackingTip(lookup::Chart c, const Reading& r);
// The tip a picture opens with.
QString openingTip(lookup::Chart c);

// Picture coordinates and pixels of an image of `size` spanning the whole
// frame (pixel edges: the frame's right edge lies at x = width).
QPointF pictureToPixel(const Frame& f, QSize size, QPointF picture);
QPointF pixelToPicture(const Frame& f, QSize size, QPointF pixel);

// The picture of the WES pier contraction chart for the weir-flow window's
// pier type (0 .. 2); any other index gives none.
lookup::Chart wesPierChart(int pierType);

}  // namespace chart
