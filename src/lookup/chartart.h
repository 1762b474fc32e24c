// The chart pictures of the lookup window, drawn by us from the digitized
// curves: the frame with its printed axis values where the calibration puts
// them, light grid lines, each curve through its points with its label, the
// WES chart's inset, and on the charts drawn from approximate curves the
// caption "示意曲线（近似）". No widgets: the window shows the image.
#pragma once

#include "lookup/core/chartcalibration.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace chart {

// The colour the curves are drawn in (the tests look for it).
QColor curveColor();

// One printed axis value and where its tick mark stands.
struct PrintedValue {
    double value = 0;
    bool horizontal = true;  // on the horizontal axis (else the vertical)
    bool inset = false;      // an axis of the WES inset
    QPointF pixel;           // the tick's point on the axis line
    QString text;
};

struct Art {
    QImage image;
    std::vector<PrintedValue> printed;
    bool approximate = false;  // carries the caption "示意曲线（近似）"
    QRectF captionBox;         // where that caption stands (empty: none)
    QString title;             // the chart's own heading, if any
};

// The size of a chart's picture in pixels.
QSize pictureSize(lookup::Chart c);
// Whether the chart is drawn from approximate curves.
bool isApproximate(lookup::Chart c);
// The curve files a chart is drawn from (the WES chart: main and inset).
std::vector<QString> curveFiles(lookup::Chart c);

// Draws the chart; false with the reason when a curve file is missing or
// malformed.
bool renderChart(lookup::Chart c, Art& out, QString* error = nullptr);

// The chart drawn once and kept: later calls return the same picture. A
// chart that cannot be drawn gives a null image and the reason.
const QImage& cachedChart(lookup::Chart c, QString* error = nullptr);

}  // namespace chart
