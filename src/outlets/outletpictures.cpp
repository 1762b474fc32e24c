#include "outlets/outletpictures.h"

#include "weirs/core/planweirform.h"
#include "platform/sketch.h"

#include <QPainterPath>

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

QImage skiJumpDiagram()
{
    Sketch d({520, 300}, lineDrawingOnBlack());
    // Metres, y upwards: the river bed at 0, tailwater 8, upstream level 30,
    // crest 26; the lip ends the bucket arc near (20, 12).
    d.setWindow(QRectF(-4, -14, 70, 48), QRectF(4, 4, 512, 292));
    const double up = 30, crest = 26, tail = 8, hole = -6;
    const double thetaS = 25 * kDeg;

    // The dam with its bucket.
    QPolygonF dam;
    dam << QPointF(4, -0.01) << QPointF(4, crest) << QPointF(7, crest + 0.4) << QPointF(9, crest)
        << QPointF(14, 12);
    const QPointF bc(17.2, 13.6);  // centre of the bucket arc
    const double br = std::hypot(14 - bc.x(), 12 - bc.y());
    const double a0 = std::atan2(12 - bc.y(), 14 - bc.x());
    const double a1 = -3.14159265358979323846 / 2 + 30 * kDeg;
    for (int k = 1; k <= 16; ++k) {
        const double t = a0 + (a1 - a0) * k / 16;
        dam << QPointF(bc.x() + br * std::cos(t), bc.y() + br * std::sin(t));
    }
    const QPointF lipPt = dam.last();
    dam << QPointF(lipPt.x(), 0) << QPointF(4, 0);
    d.outline(dam);
    d.ground({-3, 0}, {4, 0});
    // Upstream water and the head over the crest.
    d.surface(-3, 4, up);
    d.vdim(-1.5, crest, up, QStringLiteral("H"), 12);
    d.vdim(1.5, 0, crest, QStringLiteral("P"), 10);
    d.line({4, crest}, {-2, crest}, Qt::DashLine);

    // The jet: launched at θs from the lip, falling to the tailwater.
    const double xLand = 42;
    const double k = (std::tan(thetaS) * (xLand - lipPt.x()) + (lipPt.y() - tail))
                     / std::pow(xLand - lipPt.x(), 2);
    QPainterPath jet(lipPt);
    QPainterPath jetLow(QPointF(lipPt.x(), lipPt.y() - 1.6));
    for (int i = 1; i <= 30; ++i) {
        const double x = lipPt.x() + (xLand - lipPt.x()) * i / 30.0;
        const double y = lipPt.y() + std::tan(thetaS) * (x - lipPt.x()) - k * std::pow(x - lipPt.x(), 2);
        jet.lineTo(x, y);
        jetLow.lineTo(x + 0.6, y - 1.6);
    }
    d.surfaceLine(jet);
    d.surfaceLine(jetLow);
    // Under water the jet runs on at its entry angle to the bottom of the hole.
    const double slopeIn = 2 * k * (xLand - lipPt.x()) - std::tan(thetaS);
    const double xHole = xLand + (tail - hole) / slopeIn;
    d.line({xLand, tail}, {xHole, hole}, Qt::DashLine, 1.4);
    d.angle({xLand, tail}, -std::atan(slopeIn) / kDeg, 0, QStringLiteral("β"), 30);
    d.line(lipPt, {lipPt.x() + 5, lipPt.y()}, Qt::DotLine);
    d.angle(lipPt, 0, thetaS / kDeg, QStringLiteral("θ"), 28);
    d.text({lipPt.x() + 4.5, lipPt.y() + 3.2}, QStringLiteral("v"));
    d.text({lipPt.x() - 1.2, lipPt.y() + 1.6}, QStringLiteral("h"));

    // Tailwater, bed and scour hole.
    d.surface(lipPt.x(), 64, tail);
    d.ground({lipPt.x(), 0}, {xHole - 6, 0});
    d.outline(QPolygonF{{xHole - 6, 0}, {xHole - 2, hole}, {xHole + 2, hole}, {xHole + 7, 0}});
    d.ground({xHole + 7, 0}, {64, 0});

    // Levels and depths on the right.
    d.vdim(lipPt.x() + 1.4, tail, lipPt.y(), QStringLiteral("a"), 9);
    d.vdim(60, tail, up, QStringLiteral("Z"), 10);
    d.line({-3, up}, {62, up}, Qt::DashLine);
    d.vdim(11, lipPt.y(), up, QStringLiteral("S1"), 12);
    d.line({lipPt.x(), lipPt.y()}, {9, lipPt.y()}, Qt::DotLine);
    d.vdim(57, 0, tail, QStringLiteral("ht"), 12);
    d.vdim(xHole + 3.5, hole, 0, QStringLiteral("t"), 8);
    d.vdim(63, hole, tail, QStringLiteral("tk"), 12);
    d.line({xHole + 2, hole}, {64, hole}, Qt::DotLine);

    // Distances along the bottom.
    const double xBed = xLand + tail / slopeIn;
    d.hdim(lipPt.x(), xLand, lipPt.y() + 5.5, QStringLiteral("xp"));
    d.line({xLand, tail}, {xLand, lipPt.y() + 6}, Qt::DotLine);
    d.hdim(lipPt.x(), xBed, -3.5, QStringLiteral("L′"));
    d.hdim(xLand, xHole, -8, QStringLiteral("Lc"));
    d.hdim(lipPt.x(), xHole, -11, QStringLiteral("L1"), 8);
    d.line({lipPt.x(), 0}, {lipPt.x(), -11.5}, Qt::DotLine);
    d.line({xHole, hole}, {xHole, -11.5}, Qt::DotLine);
    return d.picture();
}
