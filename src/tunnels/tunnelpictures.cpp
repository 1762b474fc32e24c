#include "tunnels/tunnelpictures.h"

#include "platform/picturepainter.h"
#include "platform/sketch.h"
#include "tunnels/core/tunnelparams.h"
#include "tunnels/core/tunnelsection.h"

#include <QFont>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

constexpr int kSectionW = 230, kSectionH = 220;
constexpr int kEntranceW = 200, kEntranceH = 120;

// Example dimensions of each shape, in model metres.
TunnelSegment exampleShape(int index)
{
    TunnelSegment s;
    s.shape = static_cast<TunnelShape>(index + 1);
    switch (index) {
    case 0: s.b = 2.0f; s.di = 1.7f; break;
    case 1: s.r = 1.0f; break;
    case 2: s.b = 2.0f; s.di = 1.2f; s.r = 1.2f; break;
    default: s.r = 1.0f; break;
    }
    return s;
}

// The closed outline of a section, traced from its own top width: up the
// right side from the floor to the crown, down the left.
QPolygonF outline(const TunnelSegment& s, double top)
{
    const int steps = 120;
    QVector<QPointF> right, left;
    for (int k = 0; k <= steps; ++k) {
        const double h = top * k / steps;
        const float B = tunnelSectionAt(s, static_cast<float>(k < steps ? h : top * 0.99999)).topWidth;
        right << QPointF(B / 2.0, h);
        left.prepend(QPointF(-B / 2.0, h));
    }
    QPolygonF poly;
    for (const QPointF& p : right)
        poly << p;
    poly << QPointF(0, top);
    for (const QPointF& p : left)
        poly << p;
    poly << poly.first();
    return poly;
}

}  // namespace

QSize tunnelSectionPictureSize() { return QSize(kSectionW, kSectionH); }

QImage tunnelSectionPicture(int index)
{
    Sketch sk(tunnelSectionPictureSize());
    if (index < 0 || index >= kTunnelSectionPictures)
        return sk.picture();
    const TunnelSegment s = exampleShape(index);
    const double H = tunnelSectionHeight(s);
    const double half = index == 0 || index == 2 ? s.b / 2.0 : s.r;
    sk.setWindow(QRectF(-half - 0.6, -0.45, 2 * half + 1.2, H + 0.6),
                 QRectF(0, 0, kSectionW, kSectionH - 30));
    QPolygonF shape = outline(s, H);
    if (index == 0) {
        // The box closes flat at its height.
        shape = QPolygonF{{half, 0}, {half, H}, {-half, H}, {-half, 0}, {half, 0}};
    }
    const double level = H * 0.55;
    sk.section(shape, level);
    sk.vdim(half + 0.3, 0, level, QStringLiteral("h"));

    switch (index) {
    case 0:
        sk.hdim(-half, half, -0.2, QStringLiteral("b"), 12);
        sk.vdim(-half - 0.3, 0, H, QStringLiteral("d"), -10);
        break;
    case 1:
        sk.dimension(QPointF(0, s.r), QPointF(-s.r * 0.7071, s.r * 1.7071),
                     QStringLiteral("r"), QPointF(8, -6));
        break;
    case 2: {
        const double th = std::asin(s.b / 2.0 / s.r);
        const double cy = s.di - s.r * std::cos(th);
        sk.hdim(-half, half, -0.2, QStringLiteral("b"), 12);
        sk.vdim(-half - 0.3, 0, s.di, QStringLiteral("d"), -10);
        sk.line(QPointF(0, cy), QPointF(-half, s.di), Qt::DashLine);
        sk.line(QPointF(0, cy), QPointF(half, s.di), Qt::DashLine);
        sk.dimension(QPointF(0, cy), QPointF(0, cy + s.r), QStringLiteral("r"), QPointF(8, 0));
        sk.text(QPointF(0, cy + 0.3), QStringLiteral("θ"));
        break;
    }
    default: {
        const double r = s.r;
        sk.hdim(-r, r, -0.2, QStringLiteral("2r"), 12);
        sk.dimension(QPointF(0, r), QPointF(-r * 0.7071, r * 1.7071), QStringLiteral("r"),
                     QPointF(8, -6));
        sk.text(QPointF(-r + 0.45, 0.35),
                index == 3 ? QStringLiteral("0.25r") : QStringLiteral("3r"));
        break;
    }
    }
    QPainter& p = sk.painter();
    QFont f = p.font();
    f.setPixelSize(13);
    f.setItalic(false);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, kSectionH - 28, kSectionW, 24), Qt::AlignCenter,
               tunnel::shapeItems().value(index));
    return sk.picture();
}

QSize tunnelEntrancePictureSize() { return QSize(kEntranceW, kEntranceH); }

QImage tunnelEntrancePicture(int index)
{
    constexpr int W = kEntranceW;
    Sketch sk(tunnelEntrancePictureSize());
    if (index < 0 || index >= kTunnelEntrancePictures)
        return sk.picture();
    const double floorY = 100, roofY = 62, faceX = 80;

    // The reservoir level drawing down through the entrance into the barrel.
    QPainterPath surface(QPointF(5, 30));
    surface.lineTo(faceX - 25, 30);
    surface.cubicTo(QPointF(faceX - 5, 30), QPointF(faceX - 8, roofY + 8),
                    QPointF(faceX + 25, roofY + 12));
    surface.lineTo(W - 5, roofY + 16);
    QPainterPath area = surface;
    area.lineTo(W - 5, floorY);
    area.lineTo(5, floorY);
    area.closeSubpath();
    sk.water(area);
    sk.surfaceLine(surface);
    sk.ground(QPointF(5, floorY), QPointF(W - 5, floorY));

    const QPointF roofEnd(W - 5, roofY);
    switch (index) {
    case 0:   // corridor: a vertical face, the roof straight from it
        sk.outline(QPolygonF{{faceX, 10}, {faceX, roofY}, roofEnd});
        break;
    case 1:   // collar: a ring standing up round the barrel at the entrance
        sk.outline(QPolygonF{{faceX, roofY}, {faceX, roofY - 18}, {faceX + 6, roofY - 18},
                             {faceX + 6, roofY}});
        sk.outline(QPolygonF{{faceX, roofY}, roofEnd});
        break;
    case 2:   // the barrel projecting from the fill slope
        sk.outline(QPolygonF{{W - 5, roofY - 6}, {faceX, roofY - 6}, {faceX, roofY}, roofEnd});
        sk.outline(QPolygonF{{faceX + 30, roofY - 6}, {faceX + 80, 12}});
        break;
    case 3:   // a cone of slope 1:1 to 1:1.5 round the entrance
        sk.outline(QPolygonF{{faceX - 30, 12}, {faceX + 10, roofY}, roofEnd});
        break;
    case 4:   // flared entrance with submerged wing walls
        sk.outline(QPolygonF{{faceX, roofY - 30}, {faceX, roofY - 20}, {faceX + 35, roofY}, roofEnd});
        sk.line(QPointF(faceX - 30, floorY), QPointF(faceX, roofY - 20), Qt::DashLine);
        break;
    default:
        break;
    }
    return sk.picture();
}

QImage tunnelIcon(TunnelIcon which)
{
    const QColor kLine(20, 20, 20);
    QImage img(24, 24, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    PicturePainter p(img);
    switch (which) {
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
