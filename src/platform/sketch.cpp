/*
 * Draws calculator sketches into the painter member's image, mapping user coordinates to pixels
 * through m_toPixel, which stays the identity until setWindow replaces it. Shapes are mapped point
 * by point, while labels and arrow heads are offset in pixels after mapping, so they keep their
 * size at any scale. section ties the parts together: it finds where the outline meets the level,
 * fills the water, draws the outline over it and adds the surface with its mark. Fills put the
 * brush back to none, so the next outline is not filled.
 */
#include "platform/sketch.h"

#include <QFontMetricsF>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

QImage blank(QSize size, const QColor& background)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(background);
    return img;
}

} // namespace

Sketch::Sketch(QSize size, const SketchStyle& style)
    : m_size(size), m_style(style), m_painter(blank(size, style.background))
{
    // The subscript font copies the main font, then is made smaller and upright whatever the
    // style's italic flag says.
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_font = m_painter.font();
    m_font.setPixelSize(m_style.fontPixels);
    m_font.setItalic(m_style.italic);
    m_subFont = m_font;
    m_subFont.setPixelSize(m_style.subscriptPixels);
    m_subFont.setItalic(false);
    m_painter.setFont(m_font);
}

void Sketch::setWindow(const QRectF& user, const QRectF& area)
{
    // An empty area means the whole picture. A user rectangle with no width or height keeps the
    // previous mapping. Example: (-6,-1,12,6) into 280×200 gives s = min(23.3, 33.3) = 23.3, so x'
    // = 23.3x + 140 and y' = 146.7 − 23.3y, which puts user (0,2) at the centre (140,100).
    const QRectF to = area.isEmpty() ? QRectF(QPointF(0, 0), QSizeF(m_size)) : area;
    const QRectF from = user.normalized();
    if (from.width() <= 0 || from.height() <= 0)
        return;
    const double s = std::min(to.width() / from.width(), to.height() / from.height());
    // y upwards: the user centre lands on the area centre, y mirrored.
    m_toPixel = QTransform(s, 0, 0, -s, to.center().x() - s * from.center().x(),
                           to.center().y() + s * from.center().y());
}

void Sketch::outline(const QPolygonF& points)
{
    m_painter.setPen(QPen(m_style.ink, m_style.outlineWidth));
    m_painter.drawPolyline(m_toPixel.map(points));
}

void Sketch::outline(const QPainterPath& path)
{
    m_painter.setPen(QPen(m_style.ink, m_style.outlineWidth));
    m_painter.drawPath(m_toPixel.map(path));
}

void Sketch::water(const QPolygonF& area)
{
    QPainterPath path;
    path.addPolygon(m_toPixel.map(area));
    fillWater(path);
}

void Sketch::water(const QPainterPath& area) { fillWater(m_toPixel.map(area)); }

void Sketch::fillWater(const QPainterPath& pixels)
{
    // No pen, so the fill has no edge. The brush is reset afterwards because outline() draws paths
    // with the same painter and would otherwise fill them.
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(m_style.water);
    m_painter.drawPath(pixels);
    m_painter.setBrush(Qt::NoBrush);
}

void Sketch::surface(double x1, double x2, double y)
{
    const QPointF a = toPixel({x1, y}), b = toPixel({x2, y});
    m_painter.setPen(QPen(m_style.surface, m_style.surfaceWidth));
    m_painter.drawLine(a, b);
    // The level mark: an open triangle standing on its point.
    const double xm = (a.x() + b.x()) / 2 + 18, ym = (a.y() + b.y()) / 2;
    QPolygonF tri;
    // In pixels, the triangle's top edge lies 8 above the surface and its point 1 above. It is
    // drawn with the surface pen and no brush, so it stays open.
    tri << QPointF(xm - 5, ym - 8) << QPointF(xm + 5, ym - 8) << QPointF(xm, ym - 1);
    m_painter.drawPolygon(tri);
}

QLineF Sketch::section(const QPolygonF& outline, double level)
{
    QPainterPath path;
    path.addPolygon(outline);
    return section(path, level);
}

QLineF Sketch::section(const QPainterPath& shape, double level)
{
    // Where the outline crosses the level: the ends of the surface.
    double left = 0, right = 0;
    bool crossed = false;
    for (const QPolygonF& poly : shape.toSubpathPolygons()) {
        for (int i = 0; i + 1 < poly.size(); ++i) {
            const QPointF p = poly[i], q = poly[i + 1];
            // An edge is skipped when it is horizontal or when both of its ends lie strictly on
            // the same side of the level; an end exactly on the level gives a product of zero and
            // counts. The smallest and largest crossings become the surface ends, so inner
            // crossings of a compound outline do not shorten it.
            if (p.y() == q.y() || (p.y() - level) * (q.y() - level) > 0)
                continue;
            const double x = p.x() + (q.x() - p.x()) * (level - p.y()) / (q.y() - p.y());
            left = crossed ? std::min(left, x) : x;
            right = crossed ? std::max(right, x) : x;
            crossed = true;
        }
    }
    // The water: the outline's inside below the level, in pixels.
    const QPainterPath px = m_toPixel.map(shape);
    const QRectF box = px.boundingRect();
    const double levelPx = toPixel({0, level}).y();
    // Water exists only when the level lies above the outline's lowest pixel. A strip from the
    // level to the box bottom, 1 pixel wider on each side, is intersected with the filled outline,
    // which closes an open outline across its top.
    if (levelPx < box.bottom()) {
        QPainterPath below;
        below.addRect(QRectF(box.left() - 1, levelPx, box.width() + 2, box.bottom() + 1 - levelPx));
        fillWater(px.intersected(below));
    }
    // The outline is drawn after the fill so that it lies over the water's edge. A level above the
    // whole shape fills everything but crosses nothing, so no surface is drawn.
    outline(shape);
    if (!crossed)
        return QLineF();
    surface(left, right, level);
    return QLineF(left, level, right, level);
}

void Sketch::surfaceLine(const QPainterPath& path)
{
    m_painter.setPen(QPen(m_style.surface, m_style.surfaceWidth));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(m_toPixel.map(path));
}

void Sketch::ground(QPointF a, QPointF b, double spacing, bool above)
{
    const QPointF pa = toPixel(a), pb = toPixel(b);
    m_painter.setPen(QPen(m_style.ink, m_style.outlineWidth));
    m_painter.drawLine(pa, pb);
    // Hatching needs a positive spacing and b to the right of a in pixels. Each tick starts on the
    // line at the interpolated y, 4 pixels in and then every `spacing` pixels, and runs 5 pixels
    // across and 6 down-left, or up-right when `above`.
    if (spacing <= 0 || pb.x() <= pa.x())
        return;
    m_painter.setPen(QPen(m_style.ink, m_style.hatchWidth));
    for (double x = pa.x() + 4; x < pb.x(); x += spacing) {
        const double y = pa.y() + (pb.y() - pa.y()) * (x - pa.x()) / (pb.x() - pa.x());
        m_painter.drawLine(QPointF(x, y), above ? QPointF(x + 5, y - 6) : QPointF(x - 5, y + 6));
    }
}

void Sketch::line(QPointF a, QPointF b, Qt::PenStyle style, double width)
{
    m_painter.setPen(QPen(m_style.dimension, width < 0 ? m_style.dimensionWidth : width, style));
    m_painter.drawLine(toPixel(a), toPixel(b));
}

void Sketch::extension(QPointF a, QPointF b) { line(a, b, Qt::SolidLine, m_style.extensionWidth); }

void Sketch::dimension(QPointF a, QPointF b, const QString& label, QPointF labelOffset)
{
    const QPointF pa = toPixel(a), pb = toPixel(b);
    m_painter.setPen(QPen(m_style.dimension, m_style.dimensionWidth));
    m_painter.drawLine(pa, pb);
    arrowHead(pa, pb, m_style.dimension);
    arrowHead(pb, pa, m_style.dimension);
    if (!label.isEmpty())
        textAtPixel((pa + pb) / 2 + labelOffset, label, QString(), Anchor::Centre);
}

void Sketch::hdim(double x1, double x2, double y, const QString& label, double labelDy)
{
    dimension({x1, y}, {x2, y}, label, {0, labelDy});
}

void Sketch::vdim(double x, double y1, double y2, const QString& label, double labelDx)
{
    dimension({x, y1}, {x, y2}, label, {labelDx, 0});
}

void Sketch::slope(QPointF a, QPointF b, const QString& m, bool leftBank)
{
    const QPointF mid = (toPixel(a) + toPixel(b)) / 2;
    textAtPixel(mid + QPointF(leftBank ? -20 : 20, 0), QStringLiteral("1:") + m, QString(), Anchor::Centre);
}

void Sketch::text(QPointF at, const QString& s, const QString& subscript, Anchor anchor)
{
    textAtPixel(toPixel(at), s, subscript, anchor);
}

void Sketch::textAtPixel(QPointF p, const QString& s, const QString& subscript, Anchor anchor)
{
    m_painter.setPen(m_style.ink);
    m_painter.setFont(m_font);
    // Plain centred text goes into a 60-by-16 pixel box centred on the point. Otherwise the text
    // is drawn from a baseline. For Centre, the start moves left by half the width of the text, a
    // 0.5-pixel gap and the subscript, and the baseline moves down by (ascent − descent)/2 to
    // centre the letters vertically.
    if (anchor == Anchor::Centre && subscript.isEmpty()) {
        m_painter.drawText(QRectF(p.x() - 30, p.y() - 8, 60, 16), Qt::AlignCenter, s);
        return;
    }
    const QFontMetricsF fm(m_font);
    const double w = fm.horizontalAdvance(s);
    QPointF base = p;
    if (anchor == Anchor::Centre) {
        const double total = w + 0.5 + QFontMetricsF(m_subFont).horizontalAdvance(subscript);
        base = QPointF(p.x() - total / 2, p.y() + (fm.ascent() - fm.descent()) / 2);
    }
    m_painter.drawText(base, s);
    if (!subscript.isEmpty()) {
        m_painter.setFont(m_subFont);
        m_painter.drawText(base + QPointF(w + 0.5, 3.5), subscript);
        m_painter.setFont(m_font);
    }
}

void Sketch::arrowHead(QPointF tip, QPointF from, const QColor& colour, double lengthScale,
                       double widthScale)
{
    const double dx = from.x() - tip.x(), dy = from.y() - tip.y();
    const double len = std::hypot(dx, dy);
    // Ends less than a pixel apart give no direction, so nothing is drawn. The back corners lie l
    // along the unit vector toward `from` and h to either side: with the defaults, tip (0,0) and
    // from (10,0) give (6,3) and (6,−3).
    if (len < 1)
        return;
    const double ux = dx / len, uy = dy / len;
    const double l = lengthScale * m_style.arrowLength, h = widthScale * m_style.arrowHalfWidth;
    QPolygonF head;
    head << tip << QPointF(tip.x() + l * ux - h * uy, tip.y() + l * uy + h * ux)
         << QPointF(tip.x() + l * ux + h * uy, tip.y() + l * uy - h * ux);
    m_painter.setBrush(colour);
    m_painter.drawPolygon(head);
    m_painter.setBrush(Qt::NoBrush);
}

SketchStyle lineDrawingOnBlack()
{
    SketchStyle st;
    st.background = Qt::black;
    st.ink = Qt::white;
    st.water = QColor(20, 50, 90);
    st.surface = Qt::white;
    st.dimension = Qt::white;
    st.outlineWidth = 1.6;
    st.surfaceWidth = 1.8;
    st.dimensionWidth = 0.9;
    st.arrowHalfWidth = 2.5;
    st.fontPixels = 13;
    return st;
}

void Sketch::arrow(QPointF a, QPointF b)
{
    const QPointF pa = toPixel(a), pb = toPixel(b);
    // The head is scaled 1.5 in length and 1.4 in width: 9 pixels long and 4.2 to each side with
    // the default style.
    m_painter.setPen(QPen(m_style.ink, m_style.outlineWidth * 0.8));
    m_painter.drawLine(pa, pb);
    arrowHead(pb, pa, m_style.ink, 1.5, 1.4);
}

void Sketch::angle(QPointF vertex, double fromDeg, double toDeg, const QString& label,
                   double labelRadius, double radius)
{
    const QPointF c = toPixel(vertex);
    m_painter.setPen(QPen(m_style.ink, m_style.dimensionWidth));
    // QPainter takes arc angles in sixteenths of a degree, counter-clockwise on screen. The label
    // uses minus sine because pixel y grows downwards, so 90° puts it above the vertex.
    m_painter.drawArc(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius),
                      int(std::lround(fromDeg * 16)), int(std::lround((toDeg - fromDeg) * 16)));
    if (label.isEmpty())
        return;
    const double mid = (fromDeg + toDeg) / 2 * 3.14159265358979323846 / 180;
    textAtPixel(c + QPointF(labelRadius * std::cos(mid), -labelRadius * std::sin(mid)), label,
                QString(), Anchor::Centre);
}

void Sketch::caption(const QString& text, Qt::Alignment edge, int pixels)
{
    QFont f = m_font;
    f.setItalic(false);
    f.setPixelSize(pixels);
    m_painter.setFont(f);
    m_painter.setPen(m_style.ink);
    const double h = pixels + 8;
    // The box is the font size plus 8 pixels high, 2 pixels from the edge: 15-pixel text at the
    // bottom of a 200-pixel picture gets a box from 175 to 198.
    const double top = edge & Qt::AlignBottom ? m_size.height() - h - 2 : 2;
    m_painter.drawText(QRectF(0, top, m_size.width(), h), Qt::AlignCenter, text);
    m_painter.setFont(m_font);
}
