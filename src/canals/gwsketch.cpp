#include "canals/gwsketch.h"

#include "platform/picturepainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPolygonF>
#include <QtMath>

#include <algorithm>

namespace {

constexpr double kPipeArrow = 7;
constexpr double kSupplyArrow = 6;

// An arrow head at `to` pointing along from → to.
QPolygonF arrowHead(QPointF from, QPointF to, double size)
{
    const QLineF line(from, to);
    const double a = qDegreesToRadians(line.angle());
    const QPointF back(std::cos(a) * size, -std::sin(a) * size);
    const QPointF side(-back.y() * 0.45, back.x() * 0.45);
    return QPolygonF{to, to - back + side, to - back - side};
}

// Where a pipe's arrow head points: a little past its middle.
QPointF pipeArrowTip(const QLineF& pipe) { return pipe.center() + (pipe.p2() - pipe.p1()) * 0.06; }

QFont sketchFont(double pixels)
{
    QFont f;
    f.setPixelSize(int(pixels));
    return f;
}

}  // namespace

QList<QLineF> PipeNetworkSketchLayout::lines() const { return pipes + supplies; }

QRectF PipeNetworkSketchLayout::pipeArrow(int pipe) const
{
    const QLineF& p = pipes.at(pipe - 1);
    return arrowHead(p.p1(), pipeArrowTip(p), kPipeArrow).boundingRect();
}

QRectF PipeNetworkSketchLayout::supplyArrow(int node) const
{
    const QLineF& s = supplies.at(node - 1);
    return arrowHead(s.p1(), s.p2(), kSupplyArrow).boundingRect();
}

QList<QRectF> PipeNetworkSketchLayout::marks() const
{
    QList<QRectF> out;
    for (const QPointF& n : nodes)
        out << QRectF(n.x() - nodeRadius, n.y() - nodeRadius, 2 * nodeRadius, 2 * nodeRadius);
    for (int i = 1; i <= pipes.size(); ++i)
        out << pipeArrow(i);
    for (int k = 1; k <= supplies.size(); ++k)
        out << supplyArrow(k);
    for (const QPointF& c : loops) {
        const double r = std::max(ringRadius, arcRadius);
        out << QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
    }
    return out;
}

PipeNetworkSketchLayout pipeNetworkSketchLayout(const QSize& size)
{
    PipeNetworkSketchLayout l;
    const double w = size.width(), h = size.height();
    l.fontPixels = std::max(9, int(h / 21));
    const QFontMetricsF fm(sketchFont(l.fontPixels));
    auto text = [&](const QString& s, const QRectF& box, int flags) {
        l.texts.append({s, box, flags, fm.boundingRect(box, flags, s)});
    };

    // Node 1 top left, 2 top middle, 4 top right, 3 bottom middle: two
    // right triangles side by side, one loop in each.
    const double top = h * 0.3, bottom = h * 0.85;
    l.nodes = {QPointF(w * 0.12, top), QPointF(w * 0.5, top), QPointF(w * 0.5, bottom), QPointF(w * 0.88, top)};
    auto node = [&](int k) { return l.nodes.at(k - 1); };

    // Pipes 1 .. 5 with their assumed directions, each labelled where no
    // other part of the sketch is: the top pipes above their line, the
    // slanting ones outside the triangles, pipe 3 (between the loops) on
    // the right of its top, where loop 2 is widest, beside loop 2's mark.
    const int pipeEnds[5][2] = {{1, 2}, {2, 4}, {2, 3}, {1, 3}, {3, 4}};
    for (const auto& e : pipeEnds)
        l.pipes << QLineF(node(e[0]), node(e[1]));
    const double lineH = fm.lineSpacing();
    const double labelW = fm.horizontalAdvance(QStringLiteral("Q3,hf3")) + 4, labelH = 2 * lineH + 2;
    for (int i = 1; i <= 5; ++i) {
        const QLineF& p = l.pipes.at(i - 1);
        const QPointF mid = p.center();
        QRectF box(0, 0, labelW, labelH);
        int flags = Qt::AlignCenter;
        switch (i) {
        case 1:
        case 2:
            box.moveCenter(QPointF(mid.x(), mid.y() - 6 - labelH / 2));
            break;
        case 3:
            box.moveTopLeft(QPointF(p.p1().x() + 6, p.p1().y() + 6));
            flags = Qt::AlignLeft | Qt::AlignVCenter;
            break;
        case 4:
            box.moveTopRight(QPointF(mid.x() - 8, mid.y() + 2));
            break;
        default:
            box.moveTopLeft(QPointF(mid.x() + 8, mid.y() + 2));
            break;
        }
        text(QStringLiteral("i=%1\nQ%1,hf%1").arg(i), box, flags);
    }

    // Supplies on arrows away from the nodes, the node numbers beside the
    // nodes on the side no pipe leaves from.
    const double shaft = h * 0.12;
    for (int k = 1; k <= 4; ++k) {
        const bool up = k != 3;
        const QPointF n = node(k);
        const QPointF tip = n + QPointF(0, up ? -shaft : shaft);
        l.supplies << QLineF(n, tip);
        text(QStringLiteral("q%1").arg(k), QRectF(tip.x() + 6, up ? tip.y() : tip.y() - lineH, 40, lineH),
             Qt::AlignLeft | Qt::AlignVCenter);
        // Nodes 1 and 3 have no pipe below on their left, node 2 none
        // below its left (inside loop 1, above its mark), node 4 none
        // below on its right.
        const bool right = k == 4;
        const double y = n.y() + l.nodeRadius + 2;
        const QRectF box = right ? QRectF(n.x() + 6, y, 36, lineH) : QRectF(n.x() - 42, y, 36, lineH);
        text(QStringLiteral("k=%1").arg(k), box, (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }

    // The loop marks in the upper outer part of each triangle, where it is
    // widest: loop 1's right of node 1's pipes, loop 2's right of pipe 3's
    // label.
    l.arcRadius = std::max(12.0, h / 16);
    l.ringRadius = l.arcRadius * 0.6;
    const double loopY = top + l.arcRadius + 5;
    l.loops = {QPointF(w * 0.5 - labelW - 25, loopY), QPointF(w * 0.5 + labelW + 25, loopY)};
    return l;
}

QImage pipeNetworkSketch(const QSize& size)
{
    const PipeNetworkSketchLayout l = pipeNetworkSketchLayout(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    PicturePainter p(image);
    p.setFont(sketchFont(l.fontPixels));
    const QColor pipeColour(30, 70, 160);
    for (const QLineF& pipe : l.pipes) {
        p.setPen(QPen(pipeColour, 2));
        p.drawLine(pipe);
        p.setBrush(pipeColour);
        p.drawPolygon(arrowHead(pipe.p1(), pipeArrowTip(pipe), kPipeArrow));
    }
    // Nodes with their supply arrows.
    for (int k = 0; k < l.nodes.size(); ++k) {
        const QPointF n = l.nodes.at(k);
        const QLineF& s = l.supplies.at(k);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(n, l.nodeRadius, l.nodeRadius);
        p.setBrush(Qt::black);
        const QPointF dir = (s.p2() - s.p1()) / s.length();
        p.drawLine(QLineF(n + dir * (l.nodeRadius + 2), s.p2()));
        p.drawPolygon(arrowHead(s.p1(), s.p2(), kSupplyArrow));
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    for (const PipeNetworkSketchLayout::Text& t : l.texts)
        p.drawText(t.box, t.flags, t.text);
    // Loop numbers, circled, with a clockwise arc.
    for (int j = 0; j < l.loops.size(); ++j) {
        const QPointF c = l.loops.at(j);
        const double r = l.ringRadius, a = l.arcRadius;
        p.setPen(QPen(Qt::darkRed, 1.2));
        p.drawEllipse(c, r, r);
        p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(j + 1));
        p.drawArc(QRectF(c.x() - a, c.y() - a, 2 * a, 2 * a), 120 * 16, -240 * 16);
    }
    return p.picture();
}
