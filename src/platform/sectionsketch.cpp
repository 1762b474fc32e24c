/*
 * Draws the seven channel-section pictures on a fresh Sketch each, and sectionSketch picks one by
 * list index. No drawing calls setWindow, so coordinates are picture pixels with y growing
 * downwards: a bottom at y 150 lies below a top at y 40, and the water level yw sits between them.
 * Each drawing first lets Sketch::section fill the water and draw the outline, then places B from
 * the surface line it returns, where it needs one, and adds its own dimensions, extension lines
 * and slope labels.
 */
#include "platform/sectionsketch.h"

#include "platform/sketch.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace {

// sectionSketchSize reports this same pair, so every picture has one size.
constexpr int kW = 280;
constexpr int kH = 200;

QPolygonF points(std::initializer_list<QPointF> p) { return QPolygonF(QVector<QPointF>(p)); }

QImage trapezoid()
{
    Sketch s({kW, kH});
    // The level 78 meets the left bank from (50,40) to (110,150) at x = 50 + 60·38/110 ≈ 70.7 and
    // the right bank near 209.3, so B spans about 138.6 pixels, drawn 14 pixels above the surface.
    const double yb = 150, yt = 40, yw = 78;
    const double lb = 110, rb = 170, lt = 50, rt = 230;
    const QLineF w = s.section(points({{lt, yt}, {lb, yb}, {rb, yb}, {rt, yt}}), yw);
    s.hdim(w.x1(), w.x2(), yw - 14, QStringLiteral("B"));
    s.hdim(lb, rb, yb + 14, QStringLiteral("b"), 12);
    s.vdim(140, yw, yb, QStringLiteral("h"));
    s.slope({rb, yb}, {rt, yt}, QStringLiteral("m"), false);
    return s.picture();
}

QImage circle()
{
    Sketch s({kW, kH});
    const QPointF c(140, 98);
    // The level lies 24 pixels below the centre, so h runs from the surface to the lowest point at
    // 98 + 70 = 168, 46 pixels. The d dimension sits 40 pixels above the dashed diameter, joined
    // to it by the two extension lines.
    const double r = 70, yw = 122;
    QPainterPath disk;
    disk.addEllipse(c, r, r);
    s.section(disk, yw);
    s.line({c.x() - r, c.y()}, {c.x() + r, c.y()}, Qt::DashLine);
    s.dimension({c.x() - r, c.y() - 40}, {c.x() + r, c.y() - 40}, QStringLiteral("d"), {0, -9});
    s.extension({c.x() - r, c.y()}, {c.x() - r, c.y() - 46});
    s.extension({c.x() + r, c.y()}, {c.x() + r, c.y() - 46});
    s.vdim(c.x() + 20, yw, c.y() + r, QStringLiteral("h"));
    return s.picture();
}

QImage ushape()
{
    Sketch s({kW, kH});
    const QPointF c(140, 110);
    const double r = 50, yt = 30, yw = 72;
    QPainterPath shape;
    shape.moveTo(c.x() - r, yt);
    shape.lineTo(c.x() - r, c.y());
    // Qt counts arc angles counter-clockwise as seen on screen, so starting at 180° (the left
    // point) and sweeping 180° traces the lower half, joining the two vertical walls.
    shape.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180, 180);
    shape.lineTo(c.x() + r, yt);
    s.section(shape, yw);
    s.line({c.x() - r, c.y()}, {c.x() + r, c.y()}, Qt::DashLine);
    const QPointF onArc(c.x() + r * std::cos(0.8), c.y() + r * std::sin(0.8));
    s.line(c, onArc);
    s.text((c + onArc) / 2 + QPointF(-8, 6), QStringLiteral("r"));
    s.extension({c.x() + r, c.y() + r}, {c.x() + r + 36, c.y() + r});
    s.extension({c.x() + r, yw}, {c.x() + r + 36, yw});
    s.vdim(c.x() + r + 28, yw, c.y() + r, QStringLiteral("h"));
    return s.picture();
}

QImage parabola()
{
    Sketch s({kW, kH});
    const double xv = 140, yv = 160, yt = 30, halfTop = 95;
    const double k = (yv - yt) / (halfTop * halfTop);  // y drop per x^2
    const double yw = 75;
    QPolygonF shape;
    // Sixty-one points span 95 pixels on each side of the vertex. With k = 130/9025, the level 75
    // lies 85 pixels over the vertex, so the surface ends near x = ±76.8 and B is about 154
    // pixels.
    for (int i = 0; i <= 60; ++i) {
        const double x = -halfTop + 2 * halfTop * i / 60.0;
        shape << QPointF(xv + x, yv - k * x * x);
    }
    const QLineF w = s.section(shape, yw);
    s.hdim(w.x1(), w.x2(), yw - 14, QStringLiteral("B"));
    s.vdim(xv, yw, yv, QStringLiteral("h"));
    s.text({xv + 75, yv - 10}, QStringLiteral("x²=y"));
    return s.picture();
}

QImage compound1()
{
    Sketch s({kW, kH});
    // lower trench b1, height h1, slopes m2; berms; upper banks m1
    const double yb = 165, yh1 = 118, yt = 32, yw = 72;
    const double lb = 118, rb = 162;       // trench bottom
    const double lh = 98, rh = 182;        // trench top edges
    const double lbm = 58, rbm = 222;      // berm outer ends (upper bottom b2)
    const double ltop = 30, rtop = 250;    // upper banks at yt
    const QLineF w = s.section(points({{ltop, yt}, {lbm, yh1}, {lh, yh1}, {lb, yb}, {rb, yb},
                                       {rh, yh1}, {rbm, yh1}, {rtop, yt}}),
                               yw);
    s.hdim(w.x1(), w.x2(), yw - 14, QStringLiteral("B"));
    s.dimension({lb, yb + 12}, {rb, yb + 12}, QStringLiteral("b1"), {-34, 0});
    s.extension({lbm, yh1}, {lbm, 196});
    s.extension({rbm, yh1}, {rbm, 196});
    s.hdim(lbm, rbm, 190, QStringLiteral("b2"), -8);
    s.extension({rh, yh1}, {rh + 8, yh1});
    s.vdim(rh + 4, yh1, yb, QStringLiteral("h1"), 12);
    s.vdim(140, yw, yb, QStringLiteral("h"));
    s.slope({lb, yb}, {lh, yh1}, QStringLiteral("m2"), true);
    s.slope({rbm, yh1}, {rtop, yt}, QStringLiteral("m1"), false);
    return s.picture();
}

QImage arcTrapezoid()
{
    Sketch s({kW, kH});
    const double yc = 140, f = 20, yt = 40, yw = 78;
    const double lc = 100, rc = 180;       // chord ends
    const double lt = 45, rt = 235;
    // circle through the chord ends and the lowest point (yc + f)
    const double half = (rc - lc) / 2;
    // A circle through both chord ends and the point f below their middle has R = (half² +
    // f²)/(2f). Here half 40 and f 20 give R 50, centre (140,110) and phi = asin(0.8) ≈ 53.13°.
    const double R = (half * half + f * f) / (2 * f);
    const QPointF centre((lc + rc) / 2, yc + f - R);
    const double phi = std::asin(half / R) * 180.0 / M_PI;
    QPainterPath shape;
    shape.moveTo(lt, yt);
    shape.lineTo(lc, yc);
    // 270° points straight down on screen, so starting at 270 − phi (the left chord end) and
    // sweeping 2·phi passes the lowest point at y 160 and ends at the right chord end.
    shape.arcTo(QRectF(centre.x() - R, centre.y() - R, 2 * R, 2 * R), 270 - phi, 2 * phi);
    shape.lineTo(rt, yt);
    const QLineF w = s.section(shape, yw);
    s.line({lc, yc}, {rc, yc}, Qt::DashLine);
    s.hdim(w.x1(), w.x2(), yw - 14, QStringLiteral("B"));
    s.text({(lc + rc) / 2 - 22, yc - 9}, QStringLiteral("b"));
    s.vdim((lc + rc) / 2, yc, yc + f, QStringLiteral("f"));
    s.extension({(lc + rc) / 2, yc + f}, {256, yc + f});
    s.extension({w.x2(), yw}, {256, yw});
    s.vdim(250, yw, yc + f, QStringLiteral("h"));
    s.slope({lc, yc}, {lt, yt}, QStringLiteral("m"), true);
    return s.picture();
}

QImage compound2()
{
    Sketch s({kW, kH});
    // The berms stand at different heights (122 left, 138 right), so h1 and h2 are each measured
    // from the bottom and carried out to their own side.
    const double yb = 170, yh1 = 122, yh2 = 138, yt = 30, yw = 80;
    const double lb = 122, rb = 160;           // main channel bottom b
    const double lh = 100, rh = 176;           // lower banks m1 (left), m2 (right)
    const double lbe = 62, rbe = 214;          // berm outer ends b1, b2
    const double ltop = 36, rtop = 250;        // upper banks m3, m4
    s.section(points({{ltop, yt}, {lbe, yh1}, {lh, yh1}, {lb, yb}, {rb, yb}, {rh, yh2}, {rbe, yh2},
                      {rtop, yt}}),
              yw);
    s.hdim(lb, rb, yb + 12, QStringLiteral("b"), 10);
    s.hdim(lbe, lh, yh1 - 9, QStringLiteral("b1"));
    s.hdim(rh, rbe, yh2 - 9, QStringLiteral("b2"));
    s.extension({lbe, yh1}, {lbe - 22, yh1});
    s.extension({lb, yb}, {lbe - 22, yb});
    s.vdim(lbe - 16, yh1, yb, QStringLiteral("h1"), -12);
    s.extension({rbe, yh2}, {rbe + 22, yh2});
    s.extension({rb, yb}, {rbe + 22, yb});
    s.vdim(rbe + 16, yh2, yb, QStringLiteral("h2"), 12);
    s.vdim(142, yw, yb, QStringLiteral("h0"), 12);
    s.slope({lb, yb}, {lh, yh1}, QStringLiteral("m1"), true);
    s.slope({rb, yb}, {rh, yh2}, QStringLiteral("m2"), false);
    s.slope({lbe, yh1}, {ltop, yt}, QStringLiteral("m3"), true);
    s.slope({rbe, yh2}, {rtop, yt}, QStringLiteral("m4"), false);
    return s.picture();
}

}  // namespace

QSize sectionSketchSize() { return {kW, kH}; }

// Any index outside 0..6 gives a default-constructed, null image.
QImage sectionSketch(int index)
{
    switch (index) {
    case 0: return trapezoid();
    case 1: return circle();
    case 2: return ushape();
    case 3: return parabola();
    case 4: return compound1();
    case 5: return arcTrapezoid();
    case 6: return compound2();
    default: return {};
    }
}
