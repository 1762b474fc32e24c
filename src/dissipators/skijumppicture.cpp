#include "dissipators/skijumppicture.h"

#include "platform/sketch.h"

#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;

}  // namespace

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
