#include "tunnels/tunnelpictures.h"

#include "platform/picturepainter.h"
#include "tunnels/tunnellayout.h"
#include "tunnels/tunnelsection.h"

#include <QFont>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

constexpr int kSectionW = 230, kSectionH = 220;
constexpr double kScale = 62;                  // pixels per model metre
constexpr double kAxisX = kSectionW / 2.0;
constexpr double kFloorY = 160;

const QColor kWater(150, 200, 240);
const QColor kLine(20, 20, 20);
const QColor kDim(200, 30, 30);

// Example dimensions of each shape, in model metres.
TunnelState exampleShape(int index)
{
    TunnelState s;
    s.SegShapeCode = static_cast<int16_t>(index + 1);
    switch (index) {
    case 0: s.BottomWidth = 2.0f; s.Diameter = 1.7f; break;
    case 1: s.Radius = 1.0f; break;
    case 2: s.BottomWidth = 2.0f; s.Diameter = 1.2f; s.Radius = 1.2f; break;
    default: s.Radius = 1.0f; break;
    }
    return s;
}

float heightOf(const TunnelState& s)
{
    TunnelSegment seg;
    seg.shape = s.SegShapeCode;
    seg.b = s.BottomWidth;
    seg.di = s.Diameter;
    seg.r = s.Radius;
    return tunnelSectionHeight(seg);
}

QPointF at(double x, double h) { return {kAxisX + x * kScale, kFloorY - h * kScale}; }

// The outline between depths 0 and `top`, traced from the section's own
// top width: up the right side, down the left.
QPolygonF outline(TunnelState s, double top, bool closeTop)
{
    const int steps = 120;
    QVector<QPointF> right, left;
    for (int k = 0; k <= steps; ++k) {
        const double h = top * k / steps;
        CalcTunnelSection(s, static_cast<float>(h < top ? h : top * 0.99999));
        right << at(s.TopWidth / 2, h);
        left.prepend(at(-s.TopWidth / 2.0, h));
    }
    QPolygonF poly;
    for (const QPointF& p : right)
        poly << p;
    if (closeTop)
        poly << at(0, top);
    for (const QPointF& p : left)
        poly << p;
    return poly;
}

void arrowLine(QPainter& p, QPointF a, QPointF b)
{
    p.drawLine(a, b);
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0)
        return;
    const QPointF u = d / len, n(-u.y(), u.x());
    for (const auto& [tip, dir] : {std::pair{a, u}, std::pair{b, -u}}) {
        p.drawLine(tip, tip + dir * 6 + n * 3);
        p.drawLine(tip, tip + dir * 6 - n * 3);
    }
}

void label(QPainter& p, QPointF where, const QString& text)
{
    p.drawText(QRectF(where.x() - 30, where.y() - 9, 60, 18), Qt::AlignCenter, text);
}

}  // namespace

QImage tunnelSectionPicture(int index)
{
    QImage img(kSectionW, kSectionH, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    if (index < 0 || index >= kTunnelSectionPictures)
        return img;
    PicturePainter p(img);
    QFont f = p.font();
    f.setPixelSize(13);
    p.setFont(f);

    const TunnelState s = exampleShape(index);
    const double H = heightOf(s);
    const double hw = H * 0.55;

    // Water up to depth h, then the section's outline over it.
    p.setPen(Qt::NoPen);
    p.setBrush(kWater);
    p.drawPolygon(outline(s, hw, false));
    p.setPen(QPen(kLine, 2));
    p.setBrush(Qt::NoBrush);
    if (index == 0)
        p.drawRect(QRectF(at(-s.BottomWidth / 2.0, H), at(s.BottomWidth / 2.0, 0)));
    else
        p.drawPolygon(outline(s, H, true));
    TunnelState w = s;
    CalcTunnelSection(w, static_cast<float>(hw));
    p.setPen(QPen(Qt::blue, 1.2));
    p.drawLine(at(-w.TopWidth / 2.0, hw), at(w.TopWidth / 2.0, hw));

    // Dimensions.
    p.setPen(QPen(kDim, 1));
    const double half = index == 0 || index == 2 ? s.BottomWidth / 2.0 : s.Radius;
    arrowLine(p, at(half + 0.25, 0), at(half + 0.25, hw));
    label(p, at(half + 0.45, hw / 2), QStringLiteral("h"));
    switch (index) {
    case 0:
        arrowLine(p, at(-half, -0.2), at(half, -0.2));
        label(p, at(0, -0.35), QStringLiteral("b"));
        arrowLine(p, at(-half - 0.2, 0), at(-half - 0.2, H));
        label(p, at(-half - 0.4, H / 2), QStringLiteral("d"));
        break;
    case 1:
        arrowLine(p, at(0, s.Radius), at(-s.Radius * 0.7071, s.Radius + s.Radius * 0.7071));
        label(p, at(-0.25, s.Radius + 0.2), QStringLiteral("r"));
        break;
    case 2: {
        const double th = std::asin(s.BottomWidth / 2.0 / s.Radius);
        const double cy = s.Diameter - s.Radius * std::cos(th);
        arrowLine(p, at(-half, -0.2), at(half, -0.2));
        label(p, at(0, -0.35), QStringLiteral("b"));
        arrowLine(p, at(-half - 0.2, 0), at(-half - 0.2, s.Diameter));
        label(p, at(-half - 0.4, s.Diameter / 2), QStringLiteral("d"));
        p.drawLine(at(0, cy), at(-half, s.Diameter));
        p.drawLine(at(0, cy), at(half, s.Diameter));
        arrowLine(p, at(0, cy), at(0, cy + s.Radius));
        label(p, at(0.15, cy + s.Radius * 0.75), QStringLiteral("r"));
        label(p, at(0, cy + 0.25), QStringLiteral("θ"));
        break;
    }
    default: {
        const double r = s.Radius;
        arrowLine(p, at(-r, -0.2), at(r, -0.2));
        label(p, at(0, -0.35), QStringLiteral("2r"));
        arrowLine(p, at(0, r), at(-r * 0.7071, r + r * 0.7071));
        label(p, at(-0.25, r + 0.2), QStringLiteral("r"));
        if (index == 3)
            label(p, at(-r + 0.1, 0.45), QStringLiteral("0.25r"));
        else
            label(p, at(-r + 0.35, 0.5), QStringLiteral("3r"));
        break;
    }
    }

    p.setPen(kLine);
    p.drawText(QRectF(0, kSectionH - 30, kSectionW, 24), Qt::AlignCenter,
               tunnel::shapeItems().value(index));
    return p.picture();
}

QImage tunnelEntrancePicture(int index)
{
    constexpr int W = 200, Hh = 120;
    QImage img(W, Hh, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    if (index < 0 || index >= kTunnelEntrancePictures)
        return img;
    PicturePainter p(img);
    const double floorY = 100, roofY = 62, faceX = 80;

    // Water: the reservoir level falling through the entrance.
    QPainterPath water(QPointF(5, 30));
    water.lineTo(faceX - 25, 30);
    water.cubicTo(QPointF(faceX - 5, 30), QPointF(faceX - 8, roofY + 8), QPointF(faceX + 25, roofY + 12));
    water.lineTo(W - 5, roofY + 16);
    QPainterPath fill = water;
    fill.lineTo(W - 5, floorY);
    fill.lineTo(5, floorY);
    fill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 220, 245));
    p.drawPath(fill);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::blue, 1.2));
    p.drawPath(water);

    p.setPen(QPen(kLine, 2));
    p.drawLine(QPointF(5, floorY), QPointF(W - 5, floorY));   // floor
    const QPen hatch(kLine, 1);
    switch (index) {
    case 0:   // corridor: a vertical face, the roof straight from it
        p.drawLine(QPointF(faceX, 10), QPointF(faceX, roofY));
        p.drawLine(QPointF(faceX, roofY), QPointF(W - 5, roofY));
        break;
    case 1:   // collar: a ring standing up round the barrel at the entrance
        p.drawLine(QPointF(faceX, roofY - 18), QPointF(faceX, roofY));
        p.drawLine(QPointF(faceX + 6, roofY - 18), QPointF(faceX + 6, roofY));
        p.drawLine(QPointF(faceX, roofY - 18), QPointF(faceX + 6, roofY - 18));
        p.drawLine(QPointF(faceX, roofY), QPointF(W - 5, roofY));
        break;
    case 2:   // the barrel projecting from the fill slope
        p.drawLine(QPointF(faceX + 30, roofY - 6), QPointF(faceX + 80, 12));
        p.drawLine(QPointF(faceX, roofY), QPointF(W - 5, roofY));
        p.drawLine(QPointF(faceX, roofY), QPointF(faceX, roofY - 6));
        p.drawLine(QPointF(faceX, roofY - 6), QPointF(W - 5, roofY - 6));
        break;
    case 3:   // a cone of slope 1:1 to 1:1.5 round the entrance
        p.drawLine(QPointF(faceX - 30, 12), QPointF(faceX + 10, roofY));
        p.drawLine(QPointF(faceX + 10, roofY), QPointF(W - 5, roofY));
        break;
    case 4:   // flared entrance with submerged wing walls
        p.drawLine(QPointF(faceX, roofY - 20), QPointF(faceX + 35, roofY));
        p.drawLine(QPointF(faceX + 35, roofY), QPointF(W - 5, roofY));
        p.drawLine(QPointF(faceX, roofY - 20), QPointF(faceX, roofY - 30));
        p.setPen(QPen(kLine, 1, Qt::DashLine));
        p.drawLine(QPointF(faceX - 30, floorY), QPointF(faceX, roofY - 20));
        break;
    default:
        break;
    }
    p.setPen(hatch);
    for (double x = 10; x < W - 5; x += 10)
        p.drawLine(QPointF(x, floorY), QPointF(x - 6, floorY + 7));
    return p.picture();
}

QImage tunnelIcon(TunnelIcon which)
{
    QImage img(24, 24, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    PicturePainter p(img);
    switch (which) {
    case TunnelIcon::Folder:
        p.setPen(QPen(QColor(150, 110, 20), 1));
        p.setBrush(QColor(245, 200, 80));
        p.drawRect(QRectF(2, 7, 20, 13));
        p.drawRect(QRectF(2, 4, 8, 3));
        break;
    case TunnelIcon::Calculate:
        p.setPen(QPen(kLine, 1));
        p.setBrush(QColor(220, 220, 220));
        p.drawRoundedRect(QRectF(4, 2, 16, 20), 2, 2);
        p.setBrush(QColor(180, 230, 180));
        p.drawRect(QRectF(6, 4, 12, 5));
        p.setBrush(kLine);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(6.5 + c * 4, 11 + r * 3.6, 2, 2));
        break;
    case TunnelIcon::Table:
        p.setPen(QPen(kLine, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 3, 20, 18));
        for (int r = 1; r < 4; ++r)
            p.drawLine(QPointF(2, 3 + r * 4.5), QPointF(22, 3 + r * 4.5));
        p.drawLine(QPointF(9, 3), QPointF(9, 21));
        break;
    }
    return p.picture();
}
