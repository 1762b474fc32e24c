#include "gates/gatepictures.h"

#include "platform/sketch.h"

#include <QPainterPath>

#include <cmath>

namespace {

// Bed, sill and gate common to the three gate diagrams, in user units:
// the sill from x 3 to x 7 at height 2, the gate at x 4.
void gateOnSill(Sketch& d, int which)
{
    const double sillTop = 2.0, gateX = 4.2, opening = 1.3;
    QPolygonF sill;
    if (which == 0) {
        sill << QPointF(0.3, 0) << QPointF(2.8, 0) << QPointF(2.8, sillTop) << QPointF(7.4, sillTop)
             << QPointF(7.4, 0.6) << QPointF(11.7, 0.6);
    } else {
        // An ogee crest: the face rises, rounds over and falls away.
        sill << QPointF(0.3, 0) << QPointF(2.6, 0);
        for (int k = 0; k <= 20; ++k) {
            const double t = k / 20.0;
            sill << QPointF(2.6 + 0.8 * t, 0.2 + (sillTop - 0.2) * std::sin(t * 1.5708));
        }
        for (int k = 1; k <= 20; ++k) {
            const double t = k / 20.0;
            sill << QPointF(3.4 + 2.8 * t, sillTop - (sillTop - 0.6) * t * t);
        }
        sill << QPointF(11.7, 0.6);
    }
    d.outline(sill);
    // Upstream water, the surface behind the gate, the jet under it and the
    // tailwater.
    const double up = 6.0;
    d.surface(0.4, gateX, up);
    d.outline(QPolygonF{QPointF(gateX, sillTop + opening), QPointF(gateX, 7.2)});
    d.outline(QPolygonF{QPointF(gateX + 0.15, sillTop + opening), QPointF(gateX + 0.15, 7.2)});
    if (which == 2) {
        // The breast wall above the opening.
        d.outline(QPolygonF{QPointF(gateX - 0.8, sillTop + opening + 0.5), QPointF(gateX - 0.8, 7.4),
                            QPointF(gateX + 0.15, 7.4)});
        d.vdim(gateX - 1.4, sillTop, sillTop + opening + 0.5, QStringLiteral("D"), -14);
    }
    d.surface(7.8, 11.5, 3.4);
    d.vdim(3.6, sillTop, up, QStringLiteral("H"), -12);
    d.vdim(1.8, 0, sillTop, QStringLiteral("P"));
    d.vdim(gateX + 0.6, sillTop, sillTop + opening, QStringLiteral("e"));
    d.vdim(5.8, sillTop - (which == 0 ? 0 : 0.3), sillTop + 0.8, QStringLiteral("hc"));
    d.vdim(10.8, 0.6, 3.4, QStringLiteral("ht"));
    d.arrow({0.6, 4.5}, {2.2, 4.5});
}

}  // namespace

QImage gateDiagram(int which)
{
    Sketch d({300, 210}, lineDrawingOnBlack());
    d.setWindow(QRectF(0, -0.5, 12, 8.5), QRectF(6, 4, 288, 176));
    gateOnSill(d, which);
    const char* titles[] = {"宽顶堰底坎闸孔出流", "实用堰底坎闸孔出流", "带胸墙的实用堰闸孔出流"};
    d.caption(QString::fromUtf8(titles[which < 0 || which > 2 ? 0 : which]), Qt::AlignBottom);
    return d.picture();
}

QImage sideWeirDiagram()
{
    Sketch d({420, 300}, lineDrawingOnBlack());
    d.setWindow(QRectF(0, 0, 21, 15), QRectF(6, 4, 408, 266));
    // (a) plan: the main channel along the bottom, the side channel
    // branching off at α over the weir length b.
    d.ground({0.5, 8.5}, {4.5, 8.5}, 9, true);
    d.ground({7.5, 8.5}, {9.8, 8.5}, 9, true);
    d.ground({0.5, 5.5}, {9.8, 5.5});
    d.outline(QPolygonF{QPointF(4.5, 8.5), QPointF(6.0, 13.0)});
    d.outline(QPolygonF{QPointF(7.5, 8.5), QPointF(9.0, 13.0)});
    d.outline(QPolygonF{QPointF(4.5, 8.6), QPointF(7.5, 8.6)});
    d.hdim(4.5, 7.5, 9.4, QStringLiteral("b"));
    d.angle({7.5, 8.5}, 0, 71.6, QStringLiteral("α"), 28);
    d.arrow({1.0, 7.0}, {3.0, 7.0});
    d.text({5.0, 4.6}, QStringLiteral("(a) 侧堰"));
    // (b) subcritical: the surface rises along the weir.
    const double bx = 11.0, by = 8.5;
    d.outline(QPolygonF{QPointF(bx, by), QPointF(bx + 9.5, by)});
    d.outline(QPolygonF{QPointF(bx + 2.5, by), QPointF(bx + 2.5, by + 2.0), QPointF(bx + 7.0, by + 2.0),
                        QPointF(bx + 7.0, by)});
    d.line({bx + 0.2, by + 3.4}, {bx + 9.3, by + 4.3});
    d.vdim(bx + 2.0, by, by + 3.6, QStringLiteral("h1"), -16);
    d.vdim(bx + 7.6, by, by + 4.1, QStringLiteral("h2"));
    d.vdim(bx + 4.7, by, by + 2.0, QStringLiteral("P"));
    d.text({bx + 3.2, by + 3.0}, QStringLiteral("H1"));
    d.text({bx + 6.3, by + 3.4}, QStringLiteral("H2"));
    d.text({bx + 4.7, by - 0.7}, QStringLiteral("(b) 缓流状态"));
    // (c) supercritical: the surface falls along the weir.
    const double cx = 11.0, cy = 1.5;
    d.outline(QPolygonF{QPointF(cx, cy), QPointF(cx + 9.5, cy)});
    d.outline(QPolygonF{QPointF(cx + 2.5, cy), QPointF(cx + 2.5, cy + 2.0), QPointF(cx + 7.0, cy + 2.0),
                        QPointF(cx + 7.0, cy)});
    d.line({cx + 0.2, cy + 4.3}, {cx + 9.3, cy + 3.2});
    d.vdim(cx + 2.0, cy, cy + 4.1, QStringLiteral("h1"), -16);
    d.vdim(cx + 7.6, cy, cy + 3.5, QStringLiteral("h2"));
    d.text({cx + 4.7, cy - 0.7}, QStringLiteral("(c) 急流状态"));
    d.caption(QStringLiteral("侧堰"), Qt::AlignBottom);
    return d.picture();
}
