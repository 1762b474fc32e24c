// The river-closure chart: the velocity, unit power, unit discharge and drop
// of every tabulated width against the gap width, in one picture with a
// width axis and four vertical axes, each quantity on its own scale. The
// chart is first laid out as lines and texts in the chart's own units (what
// the tests read), then drawn on a ChartCanvas. No widgets.
#pragma once

#include "diversion/core/ldjlcalc.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <vector>

namespace ldjl {

// The vertical scales: VT unit steps on every vertical axis, and the value
// of one step on the N, q and Z axes. The velocity, unit power and unit
// discharge at the transition width and the last drop set them; when the
// transition width was not tabulated with a result, its velocity is below
// 1 m/s, or a step would come out 0, they are derived from the largest
// values drawn instead.
struct ChartScales {
    int VT = 1;
    double rN = 1;
    double rq = 1;
    float rZ = 1;
    bool derived = false;  // not all of them from the transition width
};
ChartScales chartScales(const Result& res);

struct ChartLine {
    QPointF a, b;
    QColor color;
};
struct ChartText {
    QPointF at;  // the text's top-left corner
    QString text;
    QColor color;
};

struct ClosureChart {
    double left = 0, top = 0, right = 0, bottom = 0;  // the picture's world range
    ChartScales scales;
    std::vector<ChartLine> lines;
    std::vector<ChartText> texts;
};

// B0 is the initial width as the box holds it (the axis runs to B0 + 5).
ClosureChart closureChart(const Result& res, float B0);

QSize closureChartSize();
// Draws the chart; a null image when its range cannot be scaled.
QImage DrawClosureCharts(const ClosureChart& chart);

}  // namespace ldjl
