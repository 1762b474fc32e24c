#include "dissipators/dxlpictures.h"

#include "platform/sketch.h"

#include <QFont>
#include <QPainter>

namespace {

// The outlet (a low spillway crest with a gate), the upstream water and the
// energy line, common to the three diagrams. Metres, y upwards, the
// downstream river bed at 0.
void drawOutlet(Sketch& d, double floor)
{
    d.outline(QPolygonF{{0, floor}, {0, 7}, {3, 7.6}, {5, 7}, {9, floor}});
    d.surface(-4, 0.5, 10);
    d.line({-4, 11}, {30, 11}, Qt::DashLine);  // the energy line
    d.outline(QPolygonF{{2.6, 10.6}, {2.6, 8.4}, {3.2, 8.4}, {3.2, 10.6}});  // the gate
}

}  // namespace

QImage basinDiagram(BasinType type)
{
    Sketch d({520, 280}, lineDrawingOnBlack());
    d.setWindow(QRectF(-5, -5, 52, 18), QRectF(6, 24, 508, 250));
    switch (type) {
    case BasinType::Deepened: {
        const double S = -2.5;
        drawOutlet(d, S);
        d.outline(QPolygonF{{9, S}, {30, S}, {31.5, 0}, {46, 0}});
        d.ground({9, S}, {30, S});
        d.ground({31.5, 0}, {46, 0});
        QPainterPath jump(QPointF(9.5, S + 0.8));
        jump.cubicTo(14, S + 0.9, 16, S + 4.8, 22, S + 5.2);
        jump.lineTo(30, S + 5.2);
        jump.cubicTo(31, S + 5.2, 31.5, 3.4, 33, 3.0);
        jump.lineTo(46, 3.0);
        d.surfaceLine(jump);
        d.vdim(-2, S, 11, QStringLiteral("E0"), 12);
        d.vdim(10.5, S, S + 0.8, QStringLiteral("hc"), 10);
        d.vdim(24, S, S + 5.2, QStringLiteral("hc″"), 12);
        d.vdim(42, 0, 3.0, QStringLiteral("ht"), 10);
        d.vdim(34.5, 3.0, S + 5.2, QStringLiteral("Δz"), 12);
        d.vdim(28, S, 0, QStringLiteral("S"), 10);
        d.line({28, 0}, {31.5, 0}, Qt::DotLine);
        d.hdim(9, 30, S - 1.5, QStringLiteral("Lk"));
        d.text({6, 10.8 - 1.2}, QStringLiteral("αv²/2g"));
        d.caption(QStringLiteral("消能池"), Qt::AlignTop);
        break;
    }
    case BasinType::EndSill: {
        drawOutlet(d, 0);
        d.ground({9, 0}, {46, 0});
        d.outline(QPolygonF{{29, 0}, {29, 3.2}, {31, 3.2}, {31, 0}});
        QPainterPath jump(QPointF(9.5, 0.8));
        jump.cubicTo(14, 0.9, 16, 5.0, 22, 5.4);
        jump.cubicTo(27, 5.5, 29, 5.4, 31, 4.4);
        jump.cubicTo(33, 3.4, 35, 3.0, 38, 3.0);
        jump.lineTo(46, 3.0);
        d.surfaceLine(jump);
        d.vdim(10.5, 0, 0.8, QStringLiteral("hc"), 10);
        d.vdim(20, 0, 5.3, QStringLiteral("hc″"), 12);
        d.vdim(27.5, 3.2, 5.5, QStringLiteral("H10"), 12);
        d.vdim(33, 0, 3.2, QStringLiteral("c"), 10);
        d.vdim(38, 3.2, 3.0 + 0.01, QStringLiteral("hs"), 10);
        d.vdim(43, 0, 3.0, QStringLiteral("ht"), 10);
        d.hdim(9, 29, -1.5, QStringLiteral("Lk"));
        d.caption(QStringLiteral("实体消能坎"), Qt::AlignTop);
        break;
    }
    case BasinType::Combined: {
        const double S = -1.5;
        drawOutlet(d, S);
        d.outline(QPolygonF{{9, S}, {29, S}, {29, 2.0}, {31, 2.0}, {31, 0}, {46, 0}});
        d.ground({9, S}, {29, S});
        d.ground({31, 0}, {46, 0});
        QPainterPath jump(QPointF(9.5, S + 0.8));
        jump.cubicTo(14, S + 0.9, 16, S + 5.3, 22, S + 5.6);
        jump.cubicTo(27, S + 5.7, 29, S + 5.6, 31, 3.2);
        jump.cubicTo(32, 1.2, 33, 0.7, 35, 0.7);
        jump.cubicTo(37, 0.8, 38, 3.0, 40, 3.0);
        jump.lineTo(46, 3.0);
        d.surfaceLine(jump);
        d.vdim(-2, S, 11, QStringLiteral("H1"), 12);
        d.vdim(10.5, S, S + 0.8, QStringLiteral("hc"), 10);
        d.vdim(20, S, S + 5.5, QStringLiteral("hc″"), 12);
        d.vdim(27.5, 2.0, S + 5.6, QStringLiteral("H10"), 12);
        d.vdim(26, S, 0, QStringLiteral("S"), 10);
        d.vdim(31.8, 0, 2.0, QStringLiteral("c"), 8);
        d.vdim(35, 0, 0.7, QStringLiteral("hc1"), 10);
        d.vdim(43, 0, 3.0, QStringLiteral("ht"), 10);
        d.text({6, 10.8 - 1.2}, QStringLiteral("αv²/2g"));
        d.caption(QStringLiteral("综合式消能池"), Qt::AlignTop);
        break;
    }
    }
    return d.picture();
}

QImage spillwayDiagram()
{
    Sketch d({540, 330}, lineDrawingOnBlack());
    // Upper part: the longitudinal section, x from the upstream end; lower
    // part: the plan with the widths.
    d.setWindow(QRectF(-6, -20, 80, 34), QRectF(6, 22, 528, 300));
    const double Lm = 60;
    auto bed = [](double x) { return 6.0 - 0.06 * x; };
    d.outline(QPolygonF{{0, 12}, {0, bed(0)}, {Lm, bed(Lm)}, {Lm + 10, bed(Lm)}});
    QPainterPath water(QPointF(0, bed(0) + 4.1));
    for (int k = 1; k <= 12; ++k) {
        const double x = Lm * k / 12.0;
        water.lineTo(x, bed(x) + 4.1 - 0.05 * x + 0.0004 * x * x);
    }
    water.lineTo(Lm + 10, bed(Lm) + 1.8);
    d.surfaceLine(water);
    for (int k = 1; k <= 5; ++k)
        d.arrow({Lm * k / 6.0, 12.5}, {Lm * k / 6.0, 10.3});
    // Two neighbouring sections i−1 and i.
    const double xa = 30, xb = 40;
    auto level = [&](double x) { return bed(x) + 4.1 - 0.05 * x + 0.0004 * x * x; };
    d.line({xa, bed(xa)}, {xa, level(xa) + 2.5}, Qt::DashLine);
    d.line({xb, bed(xb)}, {xb, level(xb) + 2.5}, Qt::DashLine);
    d.vdim(xa - 1.5, bed(xa), level(xa), QStringLiteral("h1"), 10);
    d.vdim(xb + 1.5, bed(xb), level(xb), QStringLiteral("h2"), 10);
    d.text({xa, level(xa) + 3.2}, QStringLiteral("Q1 v1"));
    d.text({xb, level(xb) + 3.2}, QStringLiteral("Q2 v2"));
    d.vdim(xb + 5, level(xb), level(xa), QStringLiteral("Δy"), 10);
    d.line({xa, level(xa)}, {xb + 6, level(xa)}, Qt::DotLine);
    d.vdim(xb - 4, bed(xb), bed(xa), QStringLiteral("i0Δx"), -22);
    d.line({xa, bed(xa)}, {xb - 3, bed(xa)}, Qt::DotLine);
    d.hdim(0, xa, -1.2, QStringLiteral("x"));
    d.vdim(Lm + 1.5, bed(Lm), level(Lm), QStringLiteral("H0"), 10);
    d.line({Lm + 4, bed(Lm) + 2.96}, {Lm + 10, bed(Lm) + 2.96}, Qt::DashLine);
    d.text({Lm + 8, bed(Lm) + 4.4}, QStringLiteral("HK"));
    // The plan: widths growing from BU to B0.
    const double yc = -13;
    d.outline(QPolygonF{{0, yc + 2}, {Lm, yc + 5}});
    d.outline(QPolygonF{{0, yc - 2}, {Lm, yc - 5}});
    d.outline(QPolygonF{{0, yc - 2}, {0, yc + 2}});
    d.vdim(-2.5, yc - 2, yc + 2, QStringLiteral("BU"), 12);
    d.vdim(Lm + 2, yc - 5, yc + 5, QStringLiteral("B0"), 12);
    d.hdim(0, Lm, yc - 6.5, QStringLiteral("Lm"));
    d.arrow({Lm - 8, yc}, {Lm + 6, yc});
    d.caption(QStringLiteral("侧槽式溢洪道示意图"), Qt::AlignTop);
    return d.picture();
}
