/*
 * Draws every picture of the shell in code: the program icon at several sizes, the icons of panel
 * groups 0 to 5, the small pictures of the help tree's nodes, the menu button in its two states
 * and the notice symbol. Each one starts from a transparent image made by blank(), is drawn
 * through a PicturePainter, and its picture() becomes a pixmap. The shapes use fixed pixel
 * coordinates for their image size. Only the program icon is scaled, from a design laid out on a
 * 32-unit square.
 */
#include "shell/shellpictures.h"

#include "platform/picturepainter.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace {

const QColor kWater(40, 110, 210);
const QColor kWaterLight(120, 180, 240);
const QColor kConcrete(150, 140, 120);
const QColor kEarth(170, 120, 70);
const QColor kSteel(90, 100, 115);

QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds whatever memory it was given, so it is filled transparent before anything
    // is drawn.
    img.fill(Qt::transparent);
    return img;
}

void centredText(QPainter& p, const QRectF& r, const QString& text, int pixelSize, bool bold,
                 const QColor& colour)
{
    // A pixel size, not a point size, so the text takes the same share of the picture on any
    // screen.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// A water drop with a wave across it: the program's mark.
QPixmap drawProgramIcon(int s)
{
    PicturePainter p(blank(s, s));
    // The shapes are laid out on a 32-unit square, and scaling by s/32 fits them to the size asked
    // for: 0.5 for 16, 2 for 64.
    p.scale(s / 32.0, s / 32.0);
    QPainterPath drop;
    drop.moveTo(16, 2);
    drop.cubicTo(22, 11, 27, 16, 27, 21);
    drop.cubicTo(27, 27.5, 22, 31, 16, 31);
    drop.cubicTo(10, 31, 5, 27.5, 5, 21);
    drop.cubicTo(5, 16, 10, 11, 16, 2);
    // The gradient runs from the drop's tip at 2 to its bottom at 31, from light water to dark.
    QLinearGradient g(0, 2, 0, 31);
    g.setColorAt(0, kWaterLight);
    g.setColorAt(1, kWater.darker(130));
    p.setPen(QPen(kWater.darker(160), 1.2));
    p.setBrush(g);
    p.drawPath(drop);
    // The wave is two S-curves, stroked in white with no fill, across the lower part of the drop.
    QPainterPath wave;
    wave.moveTo(8, 22);
    wave.cubicTo(11, 19, 13, 25, 16, 22);
    wave.cubicTo(19, 19, 21, 25, 24, 22);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    return QPixmap::fromImage(p.picture());
}

// Group 0, construction hydraulics: water held by a cofferdam.
void drawCofferdam(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kWaterLight);
    p.drawRect(QRectF(1, 9, 10, 13));
    p.setBrush(kEarth);
    // The earth bank is a trapezoid drawn over the right edge of the held water, so the water
    // seems to stand against it.
    p.drawPolygon(QPolygonF({{8, 22}, {12, 7}, {15, 7}, {22, 22}}));
    p.setBrush(kWater);
    p.drawRect(QRectF(16, 19, 7, 3));
    p.setPen(QPen(kEarth.darker(150), 1));
    p.drawLine(QPointF(0.5, 22.5), QPointF(23.5, 22.5));
}

// Group 1, spillway flow: a sheet of water over a weir crest.
void drawWeir(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kConcrete);
    QPainterPath weir;
    weir.moveTo(6, 22);
    weir.lineTo(6, 9);
    weir.cubicTo(11, 8, 13, 14, 17, 22);
    weir.closeSubpath();
    p.drawPath(weir);
    p.setBrush(kWaterLight);
    p.drawRect(QRectF(0, 7, 7, 15));
    p.setPen(QPen(kWater, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath nappe;
    nappe.moveTo(6, 7.5);
    nappe.cubicTo(12, 6.5, 14, 13, 19, 20);
    p.drawPath(nappe);
    p.drawLine(QPointF(18, 20.5), QPointF(22.5, 20.5));
}

// Group 2, channels: a trapezoidal channel section partly full.
void drawChannel(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kWaterLight);
    p.drawPolygon(QPolygonF({{5.5, 11}, {18.5, 11}, {15, 19}, {9, 19}}));
    p.setPen(QPen(kEarth.darker(130), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The banks are stroked after the water is filled, so their lines cover the water's sloping
    // sides.
    p.drawPolyline(QPolygonF({{1, 4}, {9, 19}, {15, 19}, {23, 4}}));
    p.setPen(QPen(kWater, 1.2));
    p.drawLine(QPointF(5.5, 11), QPointF(18.5, 11));
}

// Group 3, pipes and networks: three nodes joined by pipes in a loop.
void drawNetwork(QPainter& p)
{
    const QPointF a(4.5, 5), b(19.5, 6), c(12, 19.5);
    p.setPen(QPen(kSteel, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.drawLine(b, c);
    p.drawLine(c, a);
    p.setPen(QPen(kWater.darker(140), 1));
    p.setBrush(kWaterLight);
    // The nodes are drawn after the pipes so each circle covers the pipe ends that meet there.
    for (const QPointF& n : {a, b, c})
        p.drawEllipse(n, 3.2, 3.2);
}

// Group 4, hydropower conveyance: surge shaft with penstock.
void drawSurgeShaft(QPainter& p)
{
    p.setPen(QPen(kSteel, 1));
    p.setBrush(QColor(225, 225, 225));
    p.drawRect(QRectF(9, 1.5, 6, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(kWaterLight);
    p.drawRect(QRectF(9.5, 8, 5, 12));
    p.setPen(QPen(kSteel, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(0, 19), QPointF(12, 19));
    // The penstock leaves the shaft at its centre line, x 12, and falls to the right.
    p.drawLine(QPointF(12, 19), QPointF(22, 23));
    p.setPen(QPen(kWater, 1));
    p.drawLine(QPointF(9.5, 8), QPointF(14.5, 8));
}

// Group 5, help: a question mark on a round badge.
void drawHelp(QPainter& p, double size)
{
    // The gradient's centre sits up and to the left of the badge's centre, and the badge keeps 1
    // pixel free on each side.
    QRadialGradient g(size * 0.4, size * 0.35, size * 0.7);
    g.setColorAt(0, QColor(110, 170, 250));
    g.setColorAt(1, QColor(20, 80, 180));
    p.setPen(QPen(QColor(10, 50, 130), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // The mark is 0.7 of the size, so 16 pixels on the 24 box.
    centredText(p, QRectF(0, 0, size, size), QStringLiteral("?"), int(size * 0.7), true, Qt::white);
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    // Five drawn sizes are added, so Qt can take the nearest one instead of scaling a single
    // picture.
    for (int s : {16, 24, 32, 48, 64})
        icon.addPixmap(drawProgramIcon(s));
    return icon;
}

QPixmap groupIconPicture(int k)
{
    // Group 1 gets a square of 23 pixels and the others 24. All shapes are drawn in the same
    // coordinates, with no scaling.
    const int s = (k == 1) ? 23 : 24;
    PicturePainter p(blank(s, s));
    switch (k) {
    case 0: drawCofferdam(p); break;
    case 1: drawWeir(p); break;
    case 2: drawChannel(p); break;
    case 3: drawNetwork(p); break;
    case 4: drawSurgeShaft(p); break;
    case 5: drawHelp(p, s); break;
    // Any other k gives a transparent picture 24 pixels square.
    default: break;
    }
    return QPixmap::fromImage(p.picture());
}

QPixmap helpNodePicture(int n)
{
    // Outside 1..6 the result is a null pixmap, not a blank picture.
    if (n < 1 || n > 6)
        return QPixmap();
    PicturePainter p(blank(16, 16));
    switch (n) {
    case 1: { // forum: two speech bubbles
        // Half-pixel coordinates put 1-pixel lines on pixel centres, so they stay sharp.
        p.setPen(QPen(QColor(30, 90, 170), 1));
        p.setBrush(QColor(140, 190, 245));
        p.drawRoundedRect(QRectF(0.5, 1.5, 10, 7), 2, 2);
        p.drawPolygon(QPolygonF({{2.5, 8.5}, {2.5, 11}, {5, 8.5}}));
        p.setBrush(QColor(250, 210, 110));
        p.setPen(QPen(QColor(170, 120, 20), 1));
        p.drawRoundedRect(QRectF(5.5, 6.5, 10, 7), 2, 2);
        p.drawPolygon(QPolygonF({{13.5, 13.5}, {13.5, 15.5}, {11, 13.5}}));
        break;
    }
    case 2: { // calculator
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(200, 200, 205));
        p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
        p.setBrush(QColor(200, 230, 190));
        p.drawRect(QRectF(4.5, 2.5, 7, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 70, 80));
        // A 3×3 grid of keys at a step of 2.6: the columns start at 4.5, 7.1 and 9.7, and the rows
        // at 7.5, 10.1 and 12.7.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(4.5 + c * 2.6, 7.5 + r * 2.6, 1.8, 1.8));
        break;
    }
    case 3: { // about: information badge
        p.setPen(QPen(QColor(20, 70, 160), 1));
        p.setBrush(QColor(60, 130, 220));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        centredText(p, QRectF(0, 0, 16, 16), QStringLiteral("i"), 12, true, Qt::white);
        break;
    }
    case 4: { // a plain page
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 5.5));
        p.drawLine(QPointF(5.5, 8.5), QPointF(10.5, 8.5));
        p.drawLine(QPointF(5.5, 11.5), QPointF(10.5, 11.5));
        break;
    }
    case 5: { // calendar sheet
        p.setPen(QPen(QColor(80, 80, 80), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 13, 12));
        p.setBrush(QColor(210, 40, 40));
        p.drawRect(QRectF(1.5, 2.5, 13, 3.5));
        centredText(p, QRectF(1.5, 6, 13, 9), QStringLiteral("8"), 8, true, QColor(40, 40, 40));
        break;
    }
    case 6: { // weather: sun behind a cloud
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 190, 30));
        p.drawEllipse(QRectF(1, 1, 9, 9));
        p.setBrush(QColor(235, 240, 248));
        p.setPen(QPen(QColor(120, 130, 150), 1));
        QPainterPath cloud;
        cloud.addEllipse(QRectF(4, 7, 6, 6));
        cloud.addEllipse(QRectF(7.5, 5, 7, 7));
        cloud.addRoundedRect(QRectF(3, 10, 12, 4.5), 2, 2);
        // simplified() merges the overlapping shapes into one outline, so their inner edges are
        // not stroked.
        p.drawPath(cloud.simplified());
        break;
    }
    default: break;
    }
    return QPixmap::fromImage(p.picture());
}

QPixmap menuButtonPicture(bool hover)
{
    PicturePainter p(blank(30, 30));
    // Hover gives a deeper blue disc and yellow bars in place of white ones.
    const QColor base = hover ? QColor(40, 40, 200) : QColor(70, 110, 220);
    p.setPen(QPen(base.darker(140), 1));
    p.setBrush(base);
    p.drawEllipse(QRectF(1, 1, 28, 28));
    // Three bars: the usual sign of a menu.
    p.setPen(QPen(hover ? QColor(255, 255, 140) : Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    for (double y : {10.0, 15.0, 20.0})
        p.drawLine(QPointF(9, y), QPointF(21, y));
    return QPixmap::fromImage(p.picture());
}

QPixmap noticeSymbolPicture()
{
    PicturePainter p(blank(38, 39));
    QLinearGradient g(0, 0, 0, 39);
    g.setColorAt(0, QColor(255, 225, 90));
    g.setColorAt(1, QColor(240, 160, 20));
    p.setPen(QPen(QColor(170, 100, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    // The triangle fills most of the 38×39 image; the bar and the dot inside it form the
    // exclamation mark.
    p.drawPolygon(QPolygonF({{19, 2}, {36, 35}, {2, 35}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 0));
    p.drawRoundedRect(QRectF(17, 12, 4, 14), 1.5, 1.5);
    p.drawEllipse(QRectF(17, 28, 4, 4));
    return QPixmap::fromImage(p.picture());
}
