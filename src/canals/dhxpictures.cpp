#include "canals/dhxpictures.h"

#include "canals/dhxsketch.h"

#include <QPainterPath>
#include <QRectF>

#include <cmath>

QImage siphonDiagram()
{
    CanalSketch s(418, 133);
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

    // Beds, pipe walls and ground.
    s.polyline(QPolygonF{{5, 50}, {70, 50}, {110, 56}});
    s.polyline(QPolygonF{{310, 68}, {350, 64}, {413, 64}});
    s.polyline(pipeTop, 1.4);
    s.polyline(pipeBottom, 1.4);
    s.line({110, 40}, {110, 12});  // inlet and outlet head walls
    s.line({310, 54}, {310, 28});
    s.hatch({5, 50}, {70, 50});
    s.hatch({70, 50}, {110, 56});
    for (int k = 0; k + 1 < pipeBottom.size(); ++k)
        s.hatch(pipeBottom[k], pipeBottom[k + 1]);
    s.hatch({310, 68}, {413, 64});

    // Water surfaces with their level marks.
    s.polyline(QPolygonF{{5, z1}, {70, z1}, {110, z2}}, 1.0);
    s.polyline(QPolygonF{{310, zo}, {350, z3}, {413, z3}}, 1.0);
    s.level({30, z1}, QStringLiteral("∇z"), QStringLiteral("1"));
    s.level({90, z2 - 2.5}, QStringLiteral("∇z"), QStringLiteral("2"));
    s.level({360, z3}, QStringLiteral("∇z"), QStringLiteral("3"));

    // Drops: dashed reference levels and dimension arrows.
    s.line({70, z1}, {150, z1}, 0.7, Qt::DashLine);
    s.line({110, z2}, {335, z2}, 0.7, Qt::DashLine);
    s.line({310, zo}, {413, zo}, 0.7, Qt::DashLine);
    s.dimension({140, z1}, {140, z2});
    s.label({144, z2}, QStringLiteral("Δz"), QStringLiteral("1"));
    s.dimension({325, z2}, {325, zo});
    s.label({329, z2 + 14}, QStringLiteral("Δz"), QStringLiteral("2"));
    s.dimension({404, z3}, {404, zo});
    s.label({376, zo - 2}, QStringLiteral("Δz"), QStringLiteral("3"));

    s.caption(209, 127, QStringLiteral("图5-3-9  倒虹吸管计算"));
    return s.picture();
}

namespace {

// One half of the transition figure: elevation above, plan below, from x0.
// `inlet` draws the contraction (surface falls), otherwise the expansion.
void transitionHalf(CanalSketch& s, double x0, bool inlet)
{
    const double xa = x0 + 50, xb = x0 + 110, xe = x0 + 165;  // transition from xa to xb
    const double bed = 62;
    const double up = inlet ? 20 : 30, down = inlet ? 30 : 22;  // surface levels
    s.water(QPolygonF{{x0, up}, {xa, up}, {xb, down}, {xe, down}, {xe, bed}, {x0, bed}});
    s.polyline(QPolygonF{{x0, up}, {xa, up}, {xb, down}, {xe, down}}, 1.0);
    s.line({x0, bed}, {xe, bed}, 1.2);
    s.hatch({x0, bed}, {xe, bed});
    s.line({xa, bed}, {xa, bed - 8}, 0.7, Qt::DashLine);
    s.line({xb, bed}, {xb, bed - 8}, 0.7, Qt::DashLine);

    const QString vIn = inlet ? QStringLiteral("1") : QStringLiteral("2");
    const QString vOut = inlet ? QStringLiteral("2") : QStringLiteral("3");
    s.arrow({x0 + 8, 44}, {x0 + 34, 44});
    s.label({x0 + 12, 40}, QStringLiteral("v"), vIn);
    s.arrow({xb + 14, 44}, {xb + 40, 44});
    s.label({xb + 18, 40}, QStringLiteral("v"), vOut);

    // The drop or rise against the start level.
    s.line({xa, up}, {xe - 10, up}, 0.7, Qt::DashLine);
    s.dimension({xb + 28, up}, {xb + 28, down});
    s.label({xb + 31, std::max(up, down) - 1}, QStringLiteral("Δz"),
            inlet ? QStringLiteral("1") : QStringLiteral("3"));
    s.dimension({xa, bed + 10}, {xb, bed + 10});
    s.line({xa, bed + 4}, {xa, bed + 14}, 0.6);
    s.line({xb, bed + 4}, {xb, bed + 14}, 0.6);
    s.label({(xa + xb) / 2 - 6, bed + 8}, QStringLiteral("l"), inlet ? QStringLiteral("1") : QStringLiteral("2"));

    // Plan: walls converging (inlet) or diverging (outlet).
    const double wide = 28, narrow = 14, mid = 114;
    const double a0 = inlet ? wide : narrow, a1 = inlet ? narrow : wide;
    s.polyline(QPolygonF{{x0, mid - a0}, {xa, mid - a0}, {xb, mid - a1}, {xe, mid - a1}});
    s.polyline(QPolygonF{{x0, mid + a0}, {xa, mid + a0}, {xb, mid + a1}, {xe, mid + a1}});
    s.line({x0, mid}, {xe, mid}, 0.5, Qt::DashDotLine);
    s.dimension({x0 + 14, mid - a0}, {x0 + 14, mid + a0});
    s.label({x0 + 17, mid + 4}, QStringLiteral("B"), inlet ? QStringLiteral("1") : QStringLiteral("2"));
    s.dimension({xe - 12, mid - a1}, {xe - 12, mid + a1});
    s.label({xe - 34, mid + 4}, QStringLiteral("B"), inlet ? QStringLiteral("2") : QStringLiteral("3"));
    // The angle between the wall and the canal direction.
    s.line({xa, mid - a0}, {xa + 40, mid - a0}, 0.6, Qt::DashLine);
    const double ang = std::atan2(a0 - a1, xb - xa) * 180 / M_PI;
    s.setPen(QPen(Qt::black, 0.7));
    s.drawArc(QRectF(xa - 30, mid - a0 - 30, 60, 60), 0, static_cast<int>(-ang * 16));
    s.label({xa + 31, mid - a0 + (inlet ? 13 : -4)}, QStringLiteral("θ"),
            inlet ? QStringLiteral("1") : QStringLiteral("2"));
}

}  // namespace

QImage transitionFigure()
{
    CanalSketch s(362, 175);
    transitionHalf(s, 6, true);
    transitionHalf(s, 190, false);
    s.caption(90, 157, QStringLiteral("(a) 进口收缩"));
    s.caption(273, 157, QStringLiteral("(b) 出口扩散"));
    s.caption(181, 172, QStringLiteral("图5-3-2  渐变段"));
    return s.picture();
}

QImage junctionPicture(bool combining)
{
    CanalSketch s(300, 150);
    const double top = 58, bottom = 98, axis = 78;     // main pipe
    const double theta = 60 * M_PI / 180, half = 13;   // branch
    const QPointF C(128, axis);
    const QPointF u(std::cos(theta), -std::sin(theta));  // along the branch
    const QPointF n(std::sin(theta), std::cos(theta));   // across it
    const double tEnd = 58;
    // Where each branch wall meets the main pipe's top wall.
    auto meet = [&](double off) { return (axis - top + off * n.y()) / std::sin(theta); };
    const double tl = meet(-half), tr = meet(half);
    const QPointF wl = C - half * n + tl * u, wr = C + half * n + tr * u;
    const QPointF el = C - half * n + tEnd * u, er = C + half * n + tEnd * u;

    s.water(QPolygonF{{10, top}, wl, el, er, wr, {290, top}, {290, bottom}, {10, bottom}});
    // Walls, with the downstream corner rounded (radius r).
    s.line({10, top}, wl, 1.4);
    s.line(wl, el, 1.4);
    const QPointF rOnWall = wr + 9 * u, rOnMain(wr.x() + 9, top);
    s.line(rOnWall, er, 1.4);
    QPainterPath corner(rOnWall);
    corner.quadTo(wr, rOnMain);
    s.setPen(QPen(Qt::black, 1.4));
    s.drawPath(corner);
    s.line(rOnMain, {290, top}, 1.4);
    s.line({10, bottom}, {290, bottom}, 1.4);
    s.line(el, er, 0.8);
    s.line({10, axis}, {290, axis}, 0.5, Qt::DashDotLine);
    s.line(C, C + (tEnd + 8) * u, 0.5, Qt::DashDotLine);
    s.label(wr + QPointF(10, 0), QStringLiteral("r"));

    // Angle between the main pipe and the branch.
    s.setPen(QPen(Qt::black, 0.7));
    s.drawArc(QRectF(C.x() - 16, C.y() - 16, 32, 32), 0, 60 * 16);
    s.label(C + QPointF(16, -5), QStringLiteral("θ"));

    // Sections 1-1, 2-2, 3-3.
    auto section = [&](QPointF a, QPointF b, const QString& k) {
        s.line(a, b, 0.8, Qt::DashLine);
        s.caption(a.x(), a.y() - 2, k, 11);
        s.caption(b.x(), b.y() + 11, k, 11);
    };
    section({38, top - 8}, {38, bottom + 6}, QStringLiteral("1"));
    section({258, top - 8}, {258, bottom + 6}, QStringLiteral("3"));
    const QPointF b2a = C - (half + 7) * n + 48 * u, b2b = C + (half + 7) * n + 48 * u;
    s.line(b2a, b2b, 0.8, Qt::DashLine);
    s.caption(b2a.x() - 6, b2a.y(), QStringLiteral("2"), 11);
    s.caption(b2b.x() + 6, b2b.y() + 6, QStringLiteral("2"), 11);

    // Discharges and their directions.
    s.arrow({52, axis + 9}, {92, axis + 9});
    s.label({58, axis + 4}, QStringLiteral("Q"), QStringLiteral("1"));
    s.arrow({200, axis + 9}, {240, axis + 9});
    s.label({206, axis + 4}, QStringLiteral("Q"), QStringLiteral("3"));
    const QPointF q2a = C + 24 * u + 3 * n, q2b = C + 44 * u + 3 * n;
    if (combining)
        s.arrow(q2b, q2a);
    else
        s.arrow(q2a, q2b);
    s.label(C + 30 * u - 34 * n, QStringLiteral("Q"), QStringLiteral("2"));

    // Diameters.
    s.dimension({278, top}, {278, bottom});
    s.label({282, axis + 4}, QStringLiteral("D"));
    s.label(er + QPointF(6, 6), QStringLiteral("D"), QStringLiteral("2"));

    s.caption(150, 145, combining ? QStringLiteral("(b) 合流") : QStringLiteral("(a) 分流"));
    return s.picture();
}
