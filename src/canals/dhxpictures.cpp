#include "canals/dhxpictures.h"

#include "platform/sketch.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>

namespace {

// Thin outlines: the pictures are small.
SketchStyle canalStyle()
{
    SketchStyle st;
    st.outlineWidth = 1.4;
    st.surfaceWidth = 1.2;
    st.fontPixels = 12;
    st.subscriptPixels = 9;
    return st;
}

// Upright caption centred on x, baseline y.
void caption(Sketch& s, double x, double y, const QString& text)
{
    QPainter& p = s.painter();
    QFont f = p.font();
    f.setPixelSize(12);
    f.setItalic(false);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPointF(x - QFontMetricsF(f).horizontalAdvance(text) / 2, y), text);
}

void label(Sketch& s, QPointF at, const QString& base, const QString& sub = QString())
{
    s.text(at, base, sub, Sketch::Anchor::Baseline);
}

// A water level: the surface line in the surface colour with its name.
void level(Sketch& s, double x1, double x2, double y, const QString& sub)
{
    s.surface(x1, x2, y);
    label(s, {x1 + 4, y - 3}, QStringLiteral("z"), sub);
}

}  // namespace

QImage siphonDiagram()
{
    Sketch s({418, 133}, canalStyle());
    // Water levels: upstream canal, end of the inlet transition, pipe exit,
    // downstream canal.
    const double z1 = 22, z2 = 30, zo = 50, z3 = 38;
    const QPolygonF pipeTop{{110, 40}, {150, 90}, {270, 90}, {310, 54}};
    const QPolygonF pipeBottom{{110, 56}, {150, 106}, {270, 106}, {310, 68}};

    s.water(QPolygonF{{5, z1}, {70, z1}, {110, z2}, {110, 56}, {70, 50}, {5, 50}});
    QPolygonF pipe = pipeTop;
    for (int k = pipeBottom.size() - 1; k >= 0; --k)
        pipe << pipeBottom[k];
    s.water(pipe);
    s.water(QPolygonF{{310, zo}, {350, z3}, {413, z3}, {413, 64}, {350, 64}, {310, 68}});

    // Beds and ground, the pipe, the head walls.
    s.ground({5, 50}, {70, 50});
    s.ground({70, 50}, {110, 56});
    for (int k = 0; k + 1 < pipeBottom.size(); ++k)
        s.ground(pipeBottom[k], pipeBottom[k + 1]);
    s.ground({310, 68}, {350, 64});
    s.ground({350, 64}, {413, 64});
    s.outline(pipeTop);
    s.outline(QPolygonF{{110, 40}, {110, 12}});
    s.outline(QPolygonF{{310, 54}, {310, 28}});

    // Water surfaces with their levels.
    level(s, 5, 70, z1, QStringLiteral("1"));
    QPainterPath fall(QPointF(70, z1));
    fall.lineTo(110, z2);
    s.surfaceLine(fall);
    label(s, {84, z2 - 7}, QStringLiteral("z"), QStringLiteral("2"));
    QPainterPath rise(QPointF(310, zo));
    rise.lineTo(350, z3);
    s.surfaceLine(rise);
    level(s, 350, 413, z3, QStringLiteral("3"));

    // Drops: dashed reference levels and dimensions.
    s.line({70, z1}, {150, z1}, Qt::DashLine);
    s.line({110, z2}, {335, z2}, Qt::DashLine);
    s.line({310, zo}, {413, zo}, Qt::DashLine);
    s.dimension({140, z1}, {140, z2});
    label(s, {144, z2}, QStringLiteral("Δz"), QStringLiteral("1"));
    s.dimension({325, z2}, {325, zo});
    label(s, {329, z2 + 14}, QStringLiteral("Δz"), QStringLiteral("2"));
    s.dimension({404, z3}, {404, zo});
    label(s, {376, zo - 2}, QStringLiteral("Δz"), QStringLiteral("3"));

    s.caption(QStringLiteral("图5-3-9  倒虹吸管计算"), Qt::AlignBottom, 12);
    return s.picture();
}

namespace {

// One half of the transition figure: elevation above, plan below, from x0.
// `inlet` draws the contraction (surface falls), otherwise the expansion.
void transitionHalf(Sketch& s, double x0, bool inlet)
{
    const double xa = x0 + 50, xb = x0 + 110, xe = x0 + 165;  // transition from xa to xb
    const double bed = 62;
    const double up = inlet ? 20 : 30, down = inlet ? 30 : 22;  // surface levels
    s.water(QPolygonF{{x0, up}, {xa, up}, {xb, down}, {xe, down}, {xe, bed}, {x0, bed}});
    QPainterPath surface(QPointF(x0, up));
    surface.lineTo(xa, up);
    surface.lineTo(xb, down);
    surface.lineTo(xe, down);
    s.surfaceLine(surface);
    s.ground({x0, bed}, {xe, bed});
    s.line({xa, bed}, {xa, bed - 8}, Qt::DashLine);
    s.line({xb, bed}, {xb, bed - 8}, Qt::DashLine);

    const QString vIn = inlet ? QStringLiteral("1") : QStringLiteral("2");
    const QString vOut = inlet ? QStringLiteral("2") : QStringLiteral("3");
    s.arrow({x0 + 8, 44}, {x0 + 34, 44});
    label(s, {x0 + 12, 40}, QStringLiteral("v"), vIn);
    s.arrow({xb + 14, 44}, {xb + 40, 44});
    label(s, {xb + 18, 40}, QStringLiteral("v"), vOut);

    // The drop or rise against the start level.
    s.line({xa, up}, {xe - 10, up}, Qt::DashLine);
    s.dimension({xb + 28, up}, {xb + 28, down});
    label(s, {xb + 31, std::max(up, down) - 1}, QStringLiteral("Δz"),
          inlet ? QStringLiteral("1") : QStringLiteral("3"));
    s.dimension({xa, bed + 10}, {xb, bed + 10});
    s.extension({xa, bed + 4}, {xa, bed + 14});
    s.extension({xb, bed + 4}, {xb, bed + 14});
    label(s, {(xa + xb) / 2 - 6, bed + 8}, QStringLiteral("l"),
          inlet ? QStringLiteral("1") : QStringLiteral("2"));

    // Plan: walls converging (inlet) or diverging (outlet).
    const double wide = 28, narrow = 14, mid = 114;
    const double a0 = inlet ? wide : narrow, a1 = inlet ? narrow : wide;
    s.outline(QPolygonF{{x0, mid - a0}, {xa, mid - a0}, {xb, mid - a1}, {xe, mid - a1}});
    s.outline(QPolygonF{{x0, mid + a0}, {xa, mid + a0}, {xb, mid + a1}, {xe, mid + a1}});
    s.line({x0, mid}, {xe, mid}, Qt::DashDotLine);
    s.dimension({x0 + 14, mid - a0}, {x0 + 14, mid + a0});
    label(s, {x0 + 17, mid + 4}, QStringLiteral("B"), inlet ? QStringLiteral("1") : QStringLiteral("2"));
    s.dimension({xe - 12, mid - a1}, {xe - 12, mid + a1});
    label(s, {xe - 34, mid + 4}, QStringLiteral("B"), inlet ? QStringLiteral("2") : QStringLiteral("3"));
    // The angle between the wall and the canal direction.
    s.line({xa, mid - a0}, {xa + 40, mid - a0}, Qt::DashLine);
    const double wall = -std::atan2(a0 - a1, xb - xa) * 180 / M_PI;
    s.angle({xa, mid - a0}, std::min(0.0, wall), std::max(0.0, wall), QString(), 28, 30);
    label(s, {xa + 31, mid - a0 + (inlet ? 13 : -4)}, QStringLiteral("θ"),
          inlet ? QStringLiteral("1") : QStringLiteral("2"));
}

}  // namespace

QSize transitionFigureSize() { return QSize(362, 175); }

QImage transitionFigure()
{
    Sketch s(transitionFigureSize(), canalStyle());
    transitionHalf(s, 6, true);
    transitionHalf(s, 190, false);
    caption(s, 90, 157, QStringLiteral("(a) 进口收缩"));
    caption(s, 273, 157, QStringLiteral("(b) 出口扩散"));
    s.caption(QStringLiteral("图5-3-2  渐变段"), Qt::AlignBottom, 12);
    return s.picture();
}

QImage junctionPicture(bool combining)
{
    Sketch s({300, 150}, canalStyle());
    const double top = 58, bottom = 98, axis = 78;     // main pipe
    const double theta = 60 * M_PI / 180, half = 13;   // branch
    const QPointF C(128, axis);
    const QPointF u(std::cos(theta), -std::sin(theta));  // along the branch
    const QPointF n(std::sin(theta), std::cos(theta));   // across it
    const double tEnd = 58;
    // Where each branch wall meets the main pipe's top wall.
    auto meet = [&](double off) { return (axis - top + off * n.y()) / std::sin(theta); };
    const QPointF wl = C - half * n + meet(-half) * u, wr = C + half * n + meet(half) * u;
    const QPointF el = C - half * n + tEnd * u, er = C + half * n + tEnd * u;

    s.water(QPolygonF{{10, top}, wl, el, er, wr, {290, top}, {290, bottom}, {10, bottom}});
    // Walls, the downstream corner rounded with the radius r.
    const QPointF rOnWall = wr + 9 * u, rOnMain(wr.x() + 9, top);
    QPainterPath walls(QPointF(10, top));
    walls.lineTo(wl);
    walls.lineTo(el);
    walls.moveTo(er);
    walls.lineTo(rOnWall);
    walls.quadTo(wr, rOnMain);
    walls.lineTo(290, top);
    walls.moveTo(10, bottom);
    walls.lineTo(290, bottom);
    s.outline(walls);
    s.line(el, er);
    s.line({10, axis}, {290, axis}, Qt::DashDotLine);
    s.line(C, C + (tEnd + 8) * u, Qt::DashDotLine);
    label(s, wr + QPointF(10, 0), QStringLiteral("r"));

    // Angle between the main pipe and the branch.
    s.angle(C, 0, 60, QStringLiteral("θ"), 24, 16);

    // Sections 1-1, 2-2, 3-3.
    auto section = [&](QPointF a, QPointF b, const QString& k) {
        s.line(a, b, Qt::DashLine);
        s.text(a - QPointF(0, 7), k);
        s.text(b + QPointF(0, 7), k);
    };
    section({38, top - 8}, {38, bottom + 6}, QStringLiteral("1"));
    section({258, top - 8}, {258, bottom + 6}, QStringLiteral("3"));
    const QPointF b2a = C - (half + 7) * n + 48 * u, b2b = C + (half + 7) * n + 48 * u;
    section(b2a, b2b, QStringLiteral("2"));

    // Discharges and their directions.
    s.arrow({52, axis + 9}, {92, axis + 9});
    label(s, {58, axis + 4}, QStringLiteral("Q"), QStringLiteral("1"));
    s.arrow({200, axis + 9}, {240, axis + 9});
    label(s, {206, axis + 4}, QStringLiteral("Q"), QStringLiteral("3"));
    const QPointF q2a = C + 24 * u + 3 * n, q2b = C + 44 * u + 3 * n;
    if (combining)
        s.arrow(q2b, q2a);
    else
        s.arrow(q2a, q2b);
    label(s, C + 30 * u - 34 * n, QStringLiteral("Q"), QStringLiteral("2"));

    // Diameters.
    s.dimension({278, top}, {278, bottom});
    label(s, {282, axis + 4}, QStringLiteral("D"));
    label(s, er + QPointF(6, 6), QStringLiteral("D"), QStringLiteral("2"));

    s.caption(combining ? QStringLiteral("(b) 合流") : QStringLiteral("(a) 分流"), Qt::AlignBottom, 12);
    return s.picture();
}
