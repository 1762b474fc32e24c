// Drawing aids shared by the canal-structure pictures (siphon diagram,
// transition figure, junction pictures): thin black line drawings on white
// with blue water, arrows, level marks and labels with subscripts. QtGui
// only.
#pragma once

#include "platform/picturepainter.h"

#include <QPolygonF>
#include <QString>

class CanalSketch : public PicturePainter {
public:
    CanalSketch(int width, int height);

    void line(QPointF a, QPointF b, double width = 1.0, Qt::PenStyle style = Qt::SolidLine);
    void polyline(const QPolygonF& points, double width = 1.2);
    // A closed area filled with water blue, without outline.
    void water(const QPolygonF& area);
    // Ground hatching below the segment a-b (short strokes down-left).
    void hatch(QPointF a, QPointF b);
    // An arrow from a to b with its head at b.
    void arrow(QPointF a, QPointF b, double width = 1.0);
    // A double-headed dimension arrow between a and b.
    void dimension(QPointF a, QPointF b);
    // The water-level mark: an inverted triangle with its tip on the surface
    // at `at` and the name ("∇z", "1") beside it.
    void level(QPointF at, const QString& name, const QString& subscript);
    // Italic text with an optional subscript, its baseline starting at `at`.
    void label(QPointF at, const QString& base, const QString& subscript = QString(),
               int pixelSize = 12);
    // Plain upright text centred on x at baseline y.
    void caption(double x, double y, const QString& text, int pixelSize = 12);
};
