#include "unsteady/headracesketch.h"

#include "platform/sectionsketch.h"
#include "platform/sketch.h"
#include "unsteady/core/headraceparams.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;

QImage circle(QSize size)
{
    Sketch s(size);
    const QPointF c(140, 110);
    const double r = 64, yw = 76;  // water above the centre, as a headrace runs
    QPainterPath disk;
    disk.addEllipse(c, r, r);
    s.section(disk, yw);
    const double half = std::sqrt(r * r - (c.y() - yw) * (c.y() - yw));
    s.hdim(c.x() - half, c.x() + half, yw - 12, QStringLiteral("B"), -7);
    s.dimension({c.x() - r, c.y() - r - 16}, {c.x() + r, c.y() - r - 16}, QStringLiteral("d"), {0, -8});
    s.extension({c.x() - r, c.y()}, {c.x() - r, c.y() - r - 22});
    s.extension({c.x() + r, c.y()}, {c.x() + r, c.y() - r - 22});
    // θ: from the upward radius to the radius at the water's edge.
    const QPointF end(c.x() + half, yw);
    s.line(c, {c.x(), yw}, Qt::DashLine);
    s.line(c, end, Qt::DashLine);
    const double toDeg = std::atan2(c.y() - end.y(), end.x() - c.x()) * 180.0 / kPi;
    s.angle(c, toDeg, 90, QStringLiteral("θ"), 24, 13);
    s.extension({c.x(), c.y() + r}, {c.x() + r + 30, c.y() + r});
    s.extension({c.x() + half, yw}, {c.x() + r + 30, yw});
    s.vdim(c.x() + r + 22, yw, c.y() + r, QStringLiteral("h"));
    return s.picture();
}

QImage ushape(QSize size)
{
    Sketch s(size);
    const QPointF c(140, 110);
    const double r = 50, yt = 30, yw = 72;
    QPainterPath shape;
    shape.moveTo(c.x() - r, yt);
    shape.lineTo(c.x() - r, c.y());
    shape.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180, 180);
    shape.lineTo(c.x() + r, yt);
    s.section(shape, yw);
    s.hdim(c.x() - r, c.x() + r, yw - 14, QStringLiteral("B"));
    s.line({c.x() - r, c.y()}, {c.x() + r, c.y()}, Qt::DashLine);
    const QPointF onArc(c.x() + r * std::cos(0.8), c.y() + r * std::sin(0.8));
    s.line(c, onArc);
    s.text((c + onArc) / 2 + QPointF(-8, 6), QStringLiteral("r"));
    s.extension({c.x() + r, c.y() + r}, {c.x() + r + 36, c.y() + r});
    s.extension({c.x() + r, yw}, {c.x() + r + 36, yw});
    s.vdim(c.x() + r + 28, yw, c.y() + r, QStringLiteral("h"));
    return s.picture();
}

} // namespace

QImage headraceDiagram(int k)
{
    if (k < 0 || k >= headrace::kShapeCount)
        return QImage();
    const QSize size = sectionSketchSize();
    const QImage sketch = k == 1 ? circle(size) : k == 2 ? ushape(size) : sectionSketch(k);
    QImage img(sketch.width(), sketch.height() + 24, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.drawImage(0, 0, sketch);
    p.setPen(Qt::black);
    p.drawText(QRect(0, sketch.height(), sketch.width(), 22), Qt::AlignCenter, headrace::shapeItems().value(k));
    return img;
}
