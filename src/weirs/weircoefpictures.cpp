/*
 * Supplies the discharge-coefficient window's seven diagrams and their accessible names. The
 * entrance edges and the wing walls are painted here with a plain QPainter on a white picture the
 * size of the weir-flow diagrams, four panels each. The other five indices are handed to the
 * weir-flow window's yl::diagramPicture under its own numbering, so both windows show one drawing
 * of the same subject.
 */
#include "weirs/weircoefpictures.h"

#include "weirs/ylpictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace wc {

namespace {

const QColor kInk(20, 20, 20);
const QColor kWater(0, 0, 220);
const QColor kBody(215, 215, 215);

QImage blank()
{
    QImage img(yl::DiagramWidth, yl::DiagramHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

void setUp(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPixelSize(14);
    p.setFont(f);
}

// The brush is cleared after the fill so that the water paths drawn with drawPath later in the
// same panel stay unfilled lines.
void drawBody(QPainter& p, const QPainterPath& path)
{
    p.setPen(QPen(kInk, 1.3));
    p.setBrush(kBody);
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
}

// One entrance edge in profile: the floor, the sill with its upstream
// corner shaped by `edge`, the water over it.
void entrancePanel(QPainter& p, const QRectF& cell, int edge, const QString& caption)
{
    // The floor lies 50 px above the cell's foot to leave room for the caption, the sill's crest
    // 60 px above the floor, and the sill's corner at 45% of the cell's width.
    const double x0 = cell.left() + 20, floorY = cell.bottom() - 50;
    const double sillX = cell.left() + cell.width() * 0.45, top = floorY - 60;
    const double x1 = cell.right() - 15;
    QPainterPath sill;
    switch (edge) {
    case 0:  // right-angled
        sill.moveTo(sillX, floorY);
        sill.lineTo(sillX, top);
        break;
    case 1:  // rounded with radius r
        sill.moveTo(sillX, floorY);
        sill.lineTo(sillX, top + 22);
        sill.quadTo(sillX, top, sillX + 22, top);
        break;
    case 2:  // upstream slope at θ
        sill.moveTo(sillX - 50, floorY);
        sill.lineTo(sillX, top);
        break;
    default:  // 45° bevel of height f
        sill.moveTo(sillX, floorY);
        sill.lineTo(sillX, top + 18);
        sill.lineTo(sillX + 18, top);
        break;
    }
    // Every edge shape ends at the crest level, so the crest, the downstream face and the floor
    // close the same block.
    sill.lineTo(x1, top);
    sill.lineTo(x1, floorY);
    sill.closeSubpath();
    drawBody(p, sill);
    p.setPen(QPen(kInk, 1.3));
    p.drawLine(QPointF(x0, floorY), QPointF(x1, floorY));
    p.setPen(QPen(kWater, 1.5));
    QPainterPath water;
    water.moveTo(x0, top - 45);
    water.lineTo(sillX - 30, top - 44);
    water.quadTo(sillX + 10, top - 40, sillX + 40, top - 22);
    water.lineTo(x1, top - 20);
    p.drawPath(water);
    p.setPen(kInk);
    // Index 0, the right-angled edge, has no mark; the slope's mark stands 40 px upstream of the
    // crest corner instead of 18 because its face begins 50 px upstream.
    const char* marks[] = {"", "r", "θ", "f"};
    if (edge > 0)
        p.drawText(QPointF(sillX - (edge == 2 ? 40 : 18), top + 10), QString::fromUtf8(marks[edge]));
    p.drawText(QRectF(cell.left(), cell.bottom() - 40, cell.width(), 30), Qt::AlignCenter, caption);
}

QImage entranceEdges()
{
    QImage img = blank();
    QPainter p(&img);
    setUp(p);
    const char* names[] = {"直角", "修圆", "斜坡式", "斜角式"};
    // Two by two cells: k % 2 picks the column and k / 2 the row, so k = 3 lands at (w, h), the
    // lower right.
    const double w = img.width() / 2.0, h = img.height() / 2.0;
    for (int k = 0; k < 4; ++k)
        entrancePanel(p, QRectF((k % 2) * w, (k / 2) * h, w, h), k, QString::fromUtf8(names[k]));
    return img;
}

// One wing-wall type in plan: the approach channel of width B narrowing to
// the bay of width b, the walls shaped by `kind`.
void wingPanel(QPainter& p, const QRectF& cell, int kind, const QString& caption)
{
    const double cx = cell.center().x();
    const double top = cell.top() + 20, wall = cell.top() + cell.height() * 0.45;
    const double bottom = cell.bottom() - 45;
    // The approach half-width is 38% of the cell and the bay's 14%; each side runs from outer to
    // inner, mirrored by `side`.
    const double halfB = cell.width() * 0.38, halfb = cell.width() * 0.14;
    p.setPen(QPen(kInk, 1.6));
    for (int side : {-1, 1}) {
        const double outer = cx + side * halfB, inner = cx + side * halfb;
        QPainterPath path;
        path.moveTo(outer, top);
        // The flared kind turns 35 px higher and reaches the bay 10 px lower, so its wall slants
        // over 45 px of height instead of meeting the bay at one level.
        path.lineTo(outer, wall - (kind == 1 ? 35 : 0));
        switch (kind) {
        case 0:
            path.lineTo(inner, wall);
            break;
        case 1:  // flared at θ
            path.lineTo(inner, wall + 10);
            break;
        case 2:  // arc of radius r
            path.lineTo(inner + side * 25, wall);
            path.quadTo(inner, wall, inner, wall + 25);
            break;
        default:  // bevel of width e
            path.lineTo(inner + side * 14, wall);
            path.lineTo(inner, wall + 14);
            break;
        }
        path.lineTo(inner, bottom);
        p.drawPath(path);
    }
    // A down-pointing arrow on the centre line shows the flow from the approach channel into the
    // bay.
    p.setPen(QPen(kWater, 1.2));
    p.drawLine(QPointF(cx, top + 5), QPointF(cx, bottom - 5));
    p.drawLine(QPointF(cx - 5, bottom - 14), QPointF(cx, bottom - 5));
    p.drawLine(QPointF(cx + 5, bottom - 14), QPointF(cx, bottom - 5));
    p.setPen(kInk);
    p.drawText(QPointF(cx - halfB + 6, top + 16), QStringLiteral("B"));
    p.drawText(QPointF(cx + halfb + 4, bottom - 6), QStringLiteral("b"));
    p.drawText(QRectF(cell.left(), cell.bottom() - 40, cell.width(), 30), Qt::AlignCenter, caption);
}

QImage wingWalls()
{
    QImage img = blank();
    QPainter p(&img);
    setUp(p);
    const char* names[] = {"直角形", "八字形", "圆弧形", "斜角形"};
    const double w = img.width() / 4.0;
    for (int k = 0; k < 4; ++k)
        wingPanel(p, QRectF(k * w, 0, w, img.height()), k, QString::fromUtf8(names[k]));
    return img;
}

}  // namespace

// Indices 1 and 2 are drawn here; 0, 3, 4, 5 and 6 take the weir-flow diagrams 0, 4, 6, 2 and 3.
QImage diagramPicture(int index)
{
    switch (index) {
    case 0:
        return yl::diagramPicture(0);
    case 1:
        return entranceEdges();
    case 2:
        return wingWalls();
    case 3:
        return yl::diagramPicture(4);
    case 4:
        return yl::diagramPicture(6);
    case 5:
        return yl::diagramPicture(2);
    case 6:
        return yl::diagramPicture(3);
    default:
        return blank();
    }
}

}  // namespace wc

QString wc::diagramName(int index)
{
    static const char* const names[DiagramCount] = {
        "堰流型式示意图", "有坎宽顶堰进口边缘型式示意图", "无坎宽顶堰翼墙型式示意图", "折线型低堰断面示意图",
        "驼峰堰剖面示意图", "WES标准剖面示意图", "克-奥剖面示意图"};
    // An index outside 0..DiagramCount-1 gets an empty name.
    return index >= 0 && index < DiagramCount ? QString::fromUtf8(names[index]) : QString();
}
