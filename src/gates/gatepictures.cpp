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
