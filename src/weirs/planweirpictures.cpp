#include "weirs/planweirpictures.h"

#include "weirs/core/planweirparams.h"
#include "platform/sketch.h"

#include <cmath>

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;

}  // namespace

QImage planWeirDiagram(PlanWeirKind kind)
{
    Sketch d({260, 210}, lineDrawingOnBlack());
    d.setWindow(QRectF(0, -0.5, 12, 9), QRectF(6, 4, 248, 176));
    const double top = 7.5, bottom = 0.5;
    // The banks, hatched on the land side.
    d.ground({0.3, top}, {11.7, top}, 9, true);
    d.ground({0.3, bottom}, {11.7, bottom});
    d.arrow({0.8, 4}, {3.0, 4});
    d.text({1.9, 4.6}, QStringLiteral("水流"));
    if (kind == PlanWeirKind::Arc) {
        // The arc bulges upstream; its centre lies downstream on the axis.
        const QPointF c(10.2, 4);
        const double halfSpan = (top - bottom) / 2;
        const double R = std::hypot(c.x() - 6.2, halfSpan);
        const double half = std::asin(halfSpan / R);
        QPolygonF arc;
        for (int k = 0; k <= 40; ++k) {
            const double t = -half + 2 * half * k / 40;
            arc << QPointF(c.x() - R * std::cos(t), c.y() + R * std::sin(t));
        }
        d.outline(arc);
        d.text({c.x() - R - 0.6, 4}, QStringLiteral("b"));
        const QPointF end(c.x() - R * std::cos(half), c.y() + R * std::sin(half));
        d.line(c, end, Qt::DashLine);
        d.line(c, {end.x(), 2 * c.y() - end.y()}, Qt::DashLine);
        d.text((c + end) / 2 + QPointF(0.45, 0.3), QStringLiteral("R"));
        const double toEnd = 180 - half / kDeg;
        d.angle(c, toEnd, 360 - toEnd, QStringLiteral("β"), 28);
        // The angle between the arc's tangent and the bank, at the upper
        // end, on the upstream side (90° for a straight weir).
        d.angle(end, 180, 270 - half / kDeg, QStringLiteral("α"), 28);
    } else {
        const QPointF a(4.6, bottom), b(8.2, top);
        d.outline(QPolygonF{a, b});
        d.text((a + b) / 2 + QPointF(-0.55, 0.25), QStringLiteral("b"));
        const double slope = std::atan2(b.y() - a.y(), b.x() - a.x()) / kDeg;
        d.angle(a, 0, slope, QStringLiteral("α"), 30);
    }
    d.caption(planweir::caption(kind), Qt::AlignBottom);
    return d.picture();
}
