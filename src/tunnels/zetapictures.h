// The pictures of the local-loss chooser: for each of the 22 fittings a
// sketch and the formula or the coefficient table of its handbook row, and
// the radial-gate chart (sketched curves, calibrated axes). QtGui only.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>

// The picture of fitting `type` (0..21).
QImage zetaFittingPicture(int type);
// Its size, known without drawing it (a window lays the pictures out when it
// opens and draws each when it is first shown).
QSize zetaFittingPictureSize(int type);

// The radial-gate picture is drawn in its own coordinates (x right, y up,
// see zeta::ChartLeft ...). These map them to and from a picture of `size`.
QPointF radialChartToPixel(QPointF xy, QSizeF size);
QPointF radialPixelToChart(QPointF px, QSizeF size);
// The size of the radial-gate picture (10185 x 1635 twips).
QSize radialPictureSize();
