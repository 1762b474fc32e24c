/*
 * Paints the four banner pictures with QPainter calls on a sky-gradient canvas. Each function
 * fills water, concrete, earth or grass shapes from back to front, adds line detail and a
 * right-aligned caption, and returns the image from its PicturePainter. bannerPictures builds all
 * four in transition order; bannerPicture builds only the one asked for, so a caller can draw them
 * one at a time.
 */
#include "shell/bannerpictures.h"

#include "platform/picturepainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// A palette shared by all four pictures; the dark concrete colour also serves for outlines and
// joints.
const QColor kConcrete(200, 200, 196);
const QColor kConcreteDark(150, 150, 146);
const QColor kWater(60, 120, 200);
const QColor kWaterLight(120, 170, 230);
const QColor kEarth(150, 120, 80);
const QColor kGrass(90, 150, 70);

QImage canvas(int w, int h)
{
    // The gradient covers every pixel, so none of the new image's contents shows through.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(150, 195, 240));
    sky.setColorAt(1, QColor(225, 238, 250));
    p.fillRect(img.rect(), sky);
    return img;
}

// The caption is drawn twice, white one pixel down and right as a shadow, then dark blue on top,
// in 13-pixel bold type at the top right of the area.
void caption(QPainter& p, const QRect& area, const QString& text)
{
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(area.translated(1, 1), Qt::AlignRight | Qt::AlignTop, text);
    p.setPen(QColor(20, 40, 110));
    p.drawText(area, Qt::AlignRight | Qt::AlignTop, text);
}

void polygon(QPainter& p, std::initializer_list<QPointF> pts, const QColor& fill,
             const QColor& line = Qt::transparent)
{
    // A line colour equal to Qt::transparent, the default, draws no outline at all.
    p.setPen(line == Qt::transparent ? QPen(Qt::NoPen) : QPen(line, 1));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF(QVector<QPointF>(pts)));
}

// A gravity dam holding a reservoir, with the tailwater below it.
QImage dam()
{
    PicturePainter p(canvas(203, 101));
    // Reservoir first, then ripples, tailwater and the dam body over the water's edge; the earth
    // strip at y 92 covers the foot of the dam.
    polygon(p, {{0, 30}, {96, 30}, {96, 101}, {0, 101}}, kWater);
    for (int y = 38; y < 96; y += 9)
        p.setPen(QPen(kWaterLight, 1)), p.drawLine(QPointF(8 + y % 17, y), QPointF(40 + y % 23, y));
    polygon(p, {{150, 86}, {203, 86}, {203, 101}, {150, 101}}, kWater);
    polygon(p, {{96, 20}, {110, 20}, {110, 30}, {160, 92}, {96, 92}}, kConcrete, kConcreteDark);
    p.setPen(QPen(kConcreteDark, 1));
    for (int y = 40; y < 90; y += 12)  // lift joints across the section
        p.drawLine(QPointF(97, y), QPointF(110 + (y - 30) * 50.0 / 62.0, y));
    polygon(p, {{0, 92}, {203, 92}, {203, 101}, {0, 101}}, kEarth);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    // The railing extends three pixels past the crest on each side (93 to 113 against 96 to 110).
    p.drawLine(QPointF(93, 20), QPointF(113, 20));  // crest railing
    caption(p, QRect(0, 3, 199, 18), QStringLiteral("重力坝"));
    return p.picture();
}

// An ogee crest and chute with water pouring into a stilling basin.
QImage spillway()
{
    PicturePainter p(canvas(202, 99));
    polygon(p, {{0, 38}, {40, 38}, {40, 99}, {0, 99}}, kWater);
    QPainterPath body;
    // The body runs up the upstream face at x 30, over the curved crest to (72, 52), down the
    // straight chute to (140, 84) and along the apron to the right edge.
    body.moveTo(30, 99);
    body.lineTo(30, 46);
    body.cubicTo(42, 36, 58, 38, 72, 52);
    body.lineTo(140, 84);
    body.lineTo(202, 84);
    body.lineTo(202, 99);
    body.closeSubpath();
    p.setPen(QPen(kConcreteDark, 1));
    p.setBrush(kConcrete);
    p.drawPath(body);
    // The water sheet's lower edge retraces the crest curve backwards with its control points
    // reversed, so the flow lies exactly on the concrete.
    QPainterPath flow;
    flow.moveTo(26, 38);
    flow.cubicTo(44, 30, 60, 33, 76, 47);
    flow.lineTo(142, 78);
    flow.cubicTo(160, 70, 180, 74, 202, 76);
    flow.lineTo(202, 84);
    flow.lineTo(140, 84);
    flow.lineTo(72, 52);
    flow.cubicTo(58, 38, 42, 36, 30, 46);
    flow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kWaterLight);
    p.drawPath(flow);
    p.setBrush(QColor(245, 250, 255));
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(146 + 9 * i, 77 - (i % 2) * 3), 4, 2.5);  // foam of the jump
    polygon(p, {{0, 95}, {202, 95}, {202, 99}, {0, 99}}, kEarth);
    caption(p, QRect(0, 3, 198, 18), QStringLiteral("溢洪道"));
    return p.picture();
}

// A trapezoidal canal running towards the horizon between grassed banks.
QImage canal()
{
    PicturePainter p(canvas(203, 100));
    polygon(p, {{0, 40}, {203, 40}, {203, 100}, {0, 100}}, kGrass);
    // The lining trapezoid narrows from 166 pixels at the bottom to 14 at y 42, and the water
    // trapezoid sits inside it.
    polygon(p, {{20, 100}, {96, 42}, {110, 42}, {186, 100}}, kConcrete, kConcreteDark);
    polygon(p, {{44, 100}, {99, 46}, {107, 46}, {162, 100}}, kWater);
    p.setPen(QPen(kWaterLight, 1));
    for (int y = 56; y < 100; y += 8) {
        // Ripples lengthen below y 46 and sit off-centre: at y = 56, half = 5.5 and the line runs
        // from x 100.25 to 104.65.
        const double half = (y - 46) * 0.55;
        p.drawLine(QPointF(103 - half * 0.5, y), QPointF(103 + half * 0.3, y));
    }
    p.setPen(QPen(QColor(70, 110, 55), 1));
    p.drawLine(QPointF(0, 40), QPointF(203, 40));
    caption(p, QRect(0, 3, 199, 18), QStringLiteral("渠道"));
    return p.picture();
}

// A penstock down a hillside from the intake to the powerhouse.
QImage penstock()
{
    PicturePainter p(canvas(202, 99));
    polygon(p, {{0, 18}, {36, 18}, {170, 82}, {202, 82}, {202, 99}, {0, 99}}, kEarth);
    polygon(p, {{0, 14}, {22, 14}, {22, 18}, {0, 18}}, kWater);
    p.setPen(QPen(QColor(70, 70, 80), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 16), QPointF(150, 76));
    p.setPen(QPen(QColor(150, 150, 165), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 14.5), QPointF(150, 74.5));
    // Blocks sit at the quarter points of the pipe from (24, 16) to (150, 76): t = 0.5 gives a
    // block from x 82 to 92 and y 48 to 54, just under the pipe line at 46.
    for (double t : {0.25, 0.5, 0.75})  // anchor blocks
        polygon(p, {{24 + 126 * t - 5, 16 + 60 * t + 2}, {24 + 126 * t + 5, 16 + 60 * t + 2},
                    {24 + 126 * t + 5, 16 + 60 * t + 8}, {24 + 126 * t - 5, 16 + 60 * t + 8}},
                kConcreteDark);
    // Powerhouse walls, then its roof, two windows and the outflow at the right edge.
    polygon(p, {{148, 62}, {190, 62}, {190, 84}, {148, 84}}, QColor(235, 225, 200),
            QColor(120, 100, 80));
    polygon(p, {{144, 62}, {169, 52}, {194, 62}}, QColor(170, 60, 50));
    p.setPen(QPen(QColor(80, 110, 170), 1));
    p.setBrush(QColor(170, 200, 235));
    p.drawRect(QRectF(156, 68, 8, 7));
    p.drawRect(QRectF(174, 68, 8, 7));
    polygon(p, {{190, 80}, {202, 80}, {202, 86}, {190, 86}}, kWater);
    caption(p, QRect(0, 3, 198, 18), QStringLiteral("压力管道"));
    return p.picture();
}

}  // namespace

std::array<QImage, 4> bannerPictures()
{
    // The order fixes picture k for transition k and matches the switch in bannerPicture.
    return {dam(), spillway(), canal(), penstock()};
}

QImage bannerPicture(int k)
{
    switch (k) {
    case 0: return dam();
    case 1: return spillway();
    case 2: return canal();
    case 3: return penstock();
    // Any k outside 0 to 3 gives a null QImage.
    default: return QImage();
    }
}
