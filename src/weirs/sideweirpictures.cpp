/*
 * Draws the side-weir diagram on the kit's sketch as a white line drawing on black. A world window
 * of 21 by 15 units is mapped onto the picture. The plan view (a) takes the left part, and the two
 * flow profiles (b) and (c) share the right part at the same x, one above the other, with the
 * caption under all three.
 */
#include "weirs/sideweirpictures.h"

#include "platform/sketch.h"

QImage sideWeirDiagram()
{
    Sketch d({420, 300}, lineDrawingOnBlack());
    d.setWindow(QRectF(0, 0, 21, 15), QRectF(6, 4, 408, 266));
    // (a) plan: the main channel along the bottom, the side channel
    // branching off at α over the weir length b.
    d.ground({0.5, 8.5}, {4.5, 8.5}, 9, true);
    // The bank line stops at x 4.5 and starts again at 7.5; the gap is the weir length b, from
    // which the side channel's two walls leave at the next two outlines.
    d.ground({7.5, 8.5}, {9.8, 8.5}, 9, true);
    d.ground({0.5, 5.5}, {9.8, 5.5});
    d.outline(QPolygonF{QPointF(4.5, 8.5), QPointF(6.0, 13.0)});
    d.outline(QPolygonF{QPointF(7.5, 8.5), QPointF(9.0, 13.0)});
    d.outline(QPolygonF{QPointF(4.5, 8.6), QPointF(7.5, 8.6)});
    d.hdim(4.5, 7.5, 9.4, QStringLiteral("b"));
    // The arc opens from the bank at 0° to 71.6°, the slope of the wall drawn to (9.0, 13.0):
    // atan(4.5 / 1.5) = atan(3) ≈ 71.6°.
    d.angle({7.5, 8.5}, 0, 71.6, QStringLiteral("α"), 28);
    d.arrow({1.0, 7.0}, {3.0, 7.0});
    d.text({5.0, 4.6}, QStringLiteral("(a) 侧堰"));
    // (b) subcritical: the surface rises along the weir.
    const double bx = 11.0, by = 8.5;
    d.outline(QPolygonF{QPointF(bx, by), QPointF(bx + 9.5, by)});
    d.outline(QPolygonF{QPointF(bx + 2.5, by), QPointF(bx + 2.5, by + 2.0), QPointF(bx + 7.0, by + 2.0),
                        QPointF(bx + 7.0, by)});
    // The surface rises from 3.4 to 4.3 units over the bed, so the h2 mark (4.1) stands higher
    // than h1 (3.6).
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
    // Here the surface falls from 4.3 to 3.2, so h1 (4.1) exceeds h2 (3.5).
    d.line({cx + 0.2, cy + 4.3}, {cx + 9.3, cy + 3.2});
    d.vdim(cx + 2.0, cy, cy + 4.1, QStringLiteral("h1"), -16);
    d.vdim(cx + 7.6, cy, cy + 3.5, QStringLiteral("h2"));
    d.text({cx + 4.7, cy - 0.7}, QStringLiteral("(c) 急流状态"));
    d.caption(QStringLiteral("侧堰"), Qt::AlignBottom);
    return d.picture();
}
