// Sketches of the calculators: cross sections, weirs, gates, profiles drawn
// as line drawings with the water in them, the ▽ mark on the water surface,
// dimension arrows with their symbols and "1:m" slope labels.
//
//     Sketch s({280, 200});                       // white, black outlines
//     s.setWindow(QRectF(-6, -1, 12, 6));         // metres, y upwards
//     const QLineF w = s.section(QPolygonF{{-5, 3}, {-2, 0}, {2, 0}, {5, 3}}, 2);
//     s.hdim(w.x1(), w.x2(), 2.6, QStringLiteral("B"));  // over the surface
//     s.hdim(-2, 2, 0, QStringLiteral("b"), 12);
//     s.vdim(0, 2, 0, QStringLiteral("h"));
//     s.slope({2, 0}, {5, 3}, QStringLiteral("m"), false);
//     label->setPixmap(QPixmap::fromImage(s.picture()));
//
// Positions are in user coordinates: pixels of the picture (y downwards)
// until setWindow() sets a window of the drawing's own units (y upwards).
// Sizes stay in pixels whatever the window: pen widths, arrow heads, text,
// and the offsets of labels from what they label (so a label offset of
// {0, -8} is always 8 pixels up the picture).
//
// QtGui only.
#pragma once

#include "platform/picturepainter.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QSize>
#include <QString>
#include <QTransform>

// Colours and sizes of a sketch (pixels). The defaults draw black outlines
// and light-blue water on white.
struct SketchStyle {
    QColor background = Qt::white;
    QColor ink = Qt::black;                 // outlines, ground, text
    QColor water = QColor(170, 210, 245);   // water area
    QColor surface = QColor(0, 0, 220);     // water surface and its ▽ mark
    QColor dimension = QColor(90, 90, 90);  // dimension and helper lines, arrows
    double outlineWidth = 2;
    double surfaceWidth = 1.5;
    double dimensionWidth = 1;
    double extensionWidth = 0.8;
    double hatchWidth = 0.8;
    double arrowLength = 6;
    double arrowHalfWidth = 3;
    int fontPixels = 12;  // text, italic when `italic`
    int subscriptPixels = 10;  // subscripts, upright
    bool italic = true;
};

// White line drawings on black (the diagrams of the calculator windows and
// the profile-type pictures): outlines and surfaces in white, thin
// dimension lines, dark water.
SketchStyle lineDrawingOnBlack();

class Sketch {
public:
    // How text stands at its point: centred on it, or starting there on its
    // baseline.
    enum class Anchor { Centre, Baseline };

    explicit Sketch(QSize size, const SketchStyle& style = SketchStyle());
    Sketch(const Sketch&) = delete;
    Sketch& operator=(const Sketch&) = delete;

    QSize size() const { return m_size; }
    const SketchStyle& style() const { return m_style; }

    // Maps the rectangle `user` (y upwards) into `area` of the picture (the
    // whole picture when `area` is empty), the same scale on both axes, the
    // drawing centred where the proportions differ.
    void setWindow(const QRectF& user, const QRectF& area = QRectF());
    QPointF toPixel(QPointF user) const { return m_toPixel.map(user); }
    QPointF toUser(QPointF pixel) const { return m_toPixel.inverted().map(pixel); }

    // Outlines: an open polyline or a path, in ink.
    void outline(const QPolygonF& points);
    void outline(const QPainterPath& path);
    // The water: an area filled with the water colour, no edge.
    void water(const QPolygonF& area);
    void water(const QPainterPath& area);
    // The water surface from x1 to x2 at height y, with the ▽ mark standing
    // on it 18 pixels right of its middle.
    void surface(double x1, double x2, double y);
    // A channel or conduit section holding water up to height `level`: the
    // water (what the outline encloses below the level, an open outline
    // taken as closed across its top), the outline over it, and the surface
    // with its mark across the water. Gives the surface line, left to
    // right (a null line when the water does not reach the outline).
    QLineF section(const QPolygonF& outline, double level);
    QLineF section(const QPainterPath& outline, double level);
    // A water surface along a path (a curve of a profile), without mark.
    void surfaceLine(const QPainterPath& path);
    // A ground line from a to b (running left to right) in ink, hatched
    // below every `spacing` pixels across (above when `above`: a far bank
    // seen in plan).
    void ground(QPointF a, QPointF b, double spacing = 9, bool above = false);
    // A thin line in the dimension colour (dashed axes, radii, reference
    // lines); `width` below zero: the dimension width.
    void line(QPointF a, QPointF b, Qt::PenStyle style = Qt::SolidLine, double width = -1);
    // An extension line carrying a dimension away from the outline.
    void extension(QPointF a, QPointF b);
    // A dimension from a to b with an arrow head at both ends and `label`
    // centred on its middle moved by `labelOffset` pixels (no label when
    // empty).
    void dimension(QPointF a, QPointF b, const QString& label = QString(),
                   QPointF labelOffset = QPointF());
    // Horizontal and vertical dimensions, labelled above (labelDy pixels
    // from the line) and to the right (labelDx pixels).
    void hdim(double x1, double x2, double y, const QString& label, double labelDy = -8);
    void vdim(double x, double y1, double y2, const QString& label, double labelDx = 10);
    // "1:m" beside the middle of a bank from a to b, 20 pixels outwards
    // (left of a left bank, right of a right bank).
    void slope(QPointF a, QPointF b, const QString& m, bool leftBank);
    // Text in ink with an optional subscript.
    void text(QPointF at, const QString& text, const QString& subscript = QString(),
              Anchor anchor = Anchor::Centre);
    // A flow arrow from a to b in ink, its filled head at b.
    void arrow(QPointF a, QPointF b);
    // An angle mark at `vertex`: an arc `radius` pixels round it from the
    // direction `fromDeg` to `toDeg` (degrees counter-clockwise as the
    // picture shows them, 0 pointing right), with `label` `labelRadius`
    // pixels out along the middle direction (no label when empty).
    void angle(QPointF vertex, double fromDeg, double toDeg, const QString& label = QString(),
               double labelRadius = 28, double radius = 18);
    // A caption across the whole picture, upright, at its top or bottom
    // edge (`edge` Qt::AlignTop or Qt::AlignBottom).
    void caption(const QString& text, Qt::Alignment edge, int pixels = 15);

    // For anything else (pixel coordinates).
    QPainter& painter() { return m_painter; }
    // Ends the drawing and returns the picture.
    QImage picture() { return m_painter.picture(); }

private:
    // A filled head at `tip` pointing away from `from`, its length and
    // half width the style's times `scale`.
    void arrowHead(QPointF tip, QPointF from, const QColor& colour, double lengthScale = 1,
                   double widthScale = 1);
    void fillWater(const QPainterPath& pixels);
    void textAtPixel(QPointF p, const QString& text, const QString& subscript, Anchor anchor);

    QSize m_size;
    SketchStyle m_style;
    PicturePainter m_painter;
    QTransform m_toPixel;
    QFont m_font, m_subFont;
};
