/*
 * Draws one of four section diagrams, chosen by form, on a fixed-size Sketch in the
 * lineDrawingOnBlack style. Each case sets its own world window, fills a section outline to a
 * level and labels it with dimension and slope marks. Any form other than 0, 1 or 2 falls to the
 * arc-bottom trapezoid.
 */
#include "profiles/mffpictures.h"

#include "platform/sketch.h"

#include <QPainterPath>
#include <cmath>

QSize mffFormDiagramSize() { return {360, 230}; }

QImage mffFormDiagram(int form)
{
    Sketch s(mffFormDiagramSize(), lineDrawingOnBlack());
    switch (form) {
    case 0: {  // compound section with berms, the right berm higher
        s.setWindow(QRectF(-10, -1.6, 20, 9.6));
        const QPolygonF o{{-7.6, 7}, {-5.6, 4}, {-4.2, 4}, {-2.2, 0}, {2.2, 0}, {3.8, 2.4},
                          {6.2, 2.4}, {7.6, 7}};
        s.section(o, 5.6);
        s.hdim(-2.2, 2.2, 0, QStringLiteral("B"), 14);
        s.vdim(-7.4, 0, 4, QStringLiteral("HA"), -16);
        s.vdim(7.8, 0, 2.4, QStringLiteral("HBo"), 18);
        s.hdim(-5.6, -4.2, 4, QStringLiteral("BA"), 12);
        s.hdim(3.8, 6.2, 2.4, QStringLiteral("BBo"), 12);
        s.slope({-4.2, 4}, {-2.2, 0}, QStringLiteral("M1"), true);
        s.slope({2.2, 0}, {3.8, 2.4}, QStringLiteral("M2"), false);
        s.slope({-7.6, 7}, {-5.6, 4}, QStringLiteral("MA"), true);
        s.slope({6.2, 2.4}, {7.6, 7}, QStringLiteral("MB"), false);
        break;
    }
    case 1: {
        s.setWindow(QRectF(-6, -1.4, 12, 7.2));
        s.section(QPolygonF{{-5, 5}, {-2, 0}, {2, 0}, {5, 5}}, 3.6);
        s.hdim(-2, 2, 0, QStringLiteral("B"), 14);
        s.slope({2, 0}, {5, 5}, QStringLiteral("M"), false);
        s.vdim(0, 0, 3.6, QStringLiteral("h"));
        break;
    }
    case 2: {
        s.setWindow(QRectF(-3, -3, 6, 6));
        QPainterPath circle;
        circle.addEllipse(QPointF(0, 0), 2.2, 2.2);
        s.section(circle, 0.6);
        // The radius line runs from the centre to the circle at an angle of 0.8 radians.
        s.line({0, 0}, {2.2 * std::cos(0.8), 2.2 * std::sin(0.8)});
        s.text({0.6, 1.2}, QStringLiteral("R"));
        break;
    }
    // Catches 3 and every other value, negatives included.
    default: {  // arc bottom tangent to the side slopes
        s.setWindow(QRectF(-6, -1.6, 12, 7.6));
        const double m = 1.0, B = 4.0;
        // R and th make the arc meet the side slopes tangentially: with m = 1 and B = 4, R =
        // 4·√2/2 ≈ 2.83 and th = atan(1) = π/4, so the arc ends at x = ±R·sin(th) = ±2 = ±B/2.
        const double R = B * std::sqrt(1 + m * m) / 2, th = std::atan(1 / m);
        // f is the height of the arc ends above its lowest point, about 2.83·(1 − 0.707) ≈ 0.83;
        // the slopes start there, so one rising to y = 5 spans m·(5 − f) across.
        const double f = R - R * std::cos(th);
        QPolygonF o{{-B / 2 - m * (5 - f), 5}};
        for (int k = 0; k <= 24; ++k) {  // the arc, centre (0, R)
            // phi steps from −th to +th in 24 equal parts, giving 25 arc points with both ends
            // included.
            const double phi = -th + 2 * th * k / 24;
            o << QPointF(R * std::sin(phi), R - R * std::cos(phi));
        }
        o << QPointF(B / 2 + m * (5 - f), 5);
        s.section(o, 3.4);
        // The B dimension is drawn at the arc ends' height f, where the straight slopes begin.
        s.hdim(-B / 2, B / 2, f, QStringLiteral("B"), -10);
        s.slope({B / 2, f}, {B / 2 + m * (5 - f), 5}, QStringLiteral("M"), false);
        break;
    }
    }
    return s.picture();
}
