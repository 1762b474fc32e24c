#include "canals/gwsketch.h"

#include "platform/picturepainter.h"

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QtMath>
#include <array>

namespace {

// An arrow head at `to` pointing along from → to.
void arrowHead(QPainter& p, QPointF from, QPointF to, double size)
{
    const QLineF line(from, to);
    const double a = qDegreesToRadians(line.angle());
    const QPointF back(std::cos(a) * size, -std::sin(a) * size);
    const QPointF side(-back.y() * 0.45, back.x() * 0.45);
    p.drawPolygon(QPolygonF{to, to - back + side, to - back - side});
}

} // namespace

QImage pipeNetworkSketch(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    PicturePainter p(image);
    const double w = size.width(), h = size.height();
    // Node 1 top left, 2 top middle, 4 top right, 3 bottom middle.
    const std::array<QPointF, 5> node{QPointF(), QPointF(w * 0.14, h * 0.32), QPointF(w * 0.5, h * 0.32),
                                      QPointF(w * 0.5, h * 0.82), QPointF(w * 0.86, h * 0.32)};
    struct Pipe {
        int from, to;
        QPointF labelOffset;
    };
    // Pipes 1 .. 5 with their assumed directions.
    const std::array<Pipe, 5> pipes{{{1, 2, {0, -14}},
                                     {2, 4, {0, -14}},
                                     {2, 3, {26, 0}},
                                     {1, 3, {-34, 10}},
                                     {3, 4, {34, 10}}}};
    QFont f = p.font();
    f.setPixelSize(std::max(9, int(h / 19)));
    p.setFont(f);
    const QColor pipeColour(30, 70, 160);
    p.setPen(QPen(pipeColour, 2));
    for (size_t i = 0; i < pipes.size(); ++i) {
        const QPointF a = node[pipes[i].from], b = node[pipes[i].to];
        p.setPen(QPen(pipeColour, 2));
        p.drawLine(a, b);
        p.setBrush(pipeColour);
        const QPointF mid = (a + b) / 2;
        arrowHead(p, a, mid + (b - a) * 0.06, 7);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        const QString label = QStringLiteral("i=%1\nQ%1,hf%1").arg(i + 1);
        const QPointF c = mid + pipes[i].labelOffset;
        p.drawText(QRectF(c.x() - 32, c.y() - 14, 64, 28), Qt::AlignCenter, label);
    }
    // Nodes with their supplies.
    for (int k = 1; k <= 4; ++k) {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(node[k], 4, 4);
        p.setBrush(Qt::black);
        const bool top = k != 3;
        const QPointF tip = node[k] + QPointF(0, top ? -28 : 28);
        p.drawLine(node[k] + QPointF(0, top ? -6 : 6), tip);
        arrowHead(p, node[k], tip, 6);
        p.setBrush(Qt::NoBrush);
        p.drawText(QRectF(tip.x() + 2, tip.y() - (top ? 0 : 14), 40, 14), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("q%1").arg(k));
        p.drawText(QRectF(node[k].x() - 40, node[k].y() + (top ? 2 : -16), 36, 14),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("k=%1").arg(k));
    }
    // Loop numbers, circled, with a clockwise arc.
    const std::array<QPointF, 2> centre{(node[1] + node[2] + node[3]) / 3, (node[2] + node[4] + node[3]) / 3};
    for (int j = 0; j < 2; ++j) {
        const QPointF c = centre[j] + QPointF(j == 0 ? 8 : -8, 2);
        p.setPen(QPen(Qt::darkRed, 1.2));
        p.drawEllipse(c, 9, 9);
        p.drawText(QRectF(c.x() - 9, c.y() - 9, 18, 18), Qt::AlignCenter, QString::number(j + 1));
        const QRectF arc(c.x() - 17, c.y() - 17, 34, 34);
        p.drawArc(arc, 120 * 16, -240 * 16);
    }
    return p.picture();
}
