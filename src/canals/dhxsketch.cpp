#include "canals/dhxsketch.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>

#include <cmath>

namespace {

QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

const QColor kWater(150, 200, 240);

}  // namespace

CanalSketch::CanalSketch(int width, int height) : PicturePainter(blank(width, height))
{
    setRenderHint(QPainter::TextAntialiasing);
}

void CanalSketch::line(QPointF a, QPointF b, double width, Qt::PenStyle style)
{
    setPen(QPen(Qt::black, width, style));
    drawLine(a, b);
}

void CanalSketch::polyline(const QPolygonF& points, double width)
{
    setPen(QPen(Qt::black, width));
    setBrush(Qt::NoBrush);
    drawPolyline(points);
}

void CanalSketch::water(const QPolygonF& area)
{
    setPen(Qt::NoPen);
    setBrush(kWater);
    drawPolygon(area);
    setBrush(Qt::NoBrush);
}

void CanalSketch::hatch(QPointF a, QPointF b)
{
    setPen(QPen(Qt::black, 0.7));
    const QLineF l(a, b);
    const double len = l.length();
    for (double s = 3; s < len; s += 7) {
        const QPointF p = l.pointAt(s / len);
        drawLine(p, p + QPointF(-4, 5));
    }
}

void CanalSketch::arrow(QPointF a, QPointF b, double width)
{
    line(a, b, width);
    const QLineF l(b, a);
    if (l.length() < 1e-6)
        return;
    const double ang = std::atan2(l.dy(), l.dx());
    const double s = 6, w = 0.4;
    const QPointF p1 = b + QPointF(std::cos(ang + w) * s, std::sin(ang + w) * s);
    const QPointF p2 = b + QPointF(std::cos(ang - w) * s, std::sin(ang - w) * s);
    setPen(Qt::NoPen);
    setBrush(Qt::black);
    drawPolygon(QPolygonF{b, p1, p2});
    setBrush(Qt::NoBrush);
}

void CanalSketch::dimension(QPointF a, QPointF b)
{
    const QPointF mid = (a + b) / 2;
    arrow(mid, a, 0.8);
    arrow(mid, b, 0.8);
}

void CanalSketch::level(QPointF at, const QString& name, const QString& subscript)
{
    setPen(QPen(Qt::black, 0.8));
    setBrush(Qt::NoBrush);
    drawPolygon(QPolygonF{at, at + QPointF(-4, -6), at + QPointF(4, -6)});
    label(at + QPointF(6, -3), name, subscript, 11);
}

void CanalSketch::label(QPointF at, const QString& base, const QString& subscript, int pixelSize)
{
    QFont f = font();
    f.setPixelSize(pixelSize);
    f.setItalic(true);
    setFont(f);
    setPen(Qt::black);
    drawText(at, base);
    if (subscript.isEmpty())
        return;
    const double w = QFontMetricsF(f).horizontalAdvance(base);
    QFont s = f;
    s.setPixelSize(std::max(8, pixelSize * 3 / 4));
    s.setItalic(false);
    setFont(s);
    drawText(at + QPointF(w, 3), subscript);
}

void CanalSketch::caption(double x, double y, const QString& text, int pixelSize)
{
    QFont f = font();
    f.setPixelSize(pixelSize);
    f.setItalic(false);
    setFont(f);
    setPen(Qt::black);
    const double w = QFontMetricsF(f).horizontalAdvance(text);
    drawText(QPointF(x - w / 2, y), text);
}
