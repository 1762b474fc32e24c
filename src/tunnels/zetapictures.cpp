#include "tunnels/zetapictures.h"

#include "platform/picturepainter.h"
#include "platform/twips.h"
#include "tunnels/core/zetachooser.h"

#include <QPainterPath>
#include <QStringList>
#include <cmath>

namespace {

const QColor kInk(20, 20, 20);
const QColor kWater(190, 220, 250);
constexpr int kSketchWidth = 300;

// The text of each fitting's handbook row.
QStringList fittingText(int type)
{
    switch (type) {
    case 0: return {"断面突然扩大（流速v取A1断面）", "ζ = (1 − A1/A2)²"};
    case 1: return {"断面突然缩小（流速v取A2断面）", "ζ = 0.5(1 − A2/A1)"};
    case 2: return {"进口：", "  直角进口  ζ = 0.50", "  稍加修圆  ζ = 0.20～0.25",
                    "  完全修圆(r/d≥0.15)  ζ = 0.10", "  流线型(无分离)  ζ = 0.05～0.06",
                    "  斜角进口  ζ = 0.25"};
    case 3: return {"出口：", "  流入水库  ζ = 1.0", "  流入明渠  ζ = (1 − A1/A2)²"};
    case 4: return {"圆形渐扩管（流速v取出口断面）", "ζ = k(A2/A1 − 1)²",
                    "α:  8°    10°   12°   15°   20°   25°", "k:  0.14  0.16  0.22  0.30  0.42  0.62"};
    case 5: return {"圆形渐缩管  ζ = k1·k2",
                    "α:  10°  20°  40°  60°  80°  100°  140°",
                    "k1: 0.40 0.25 0.20 0.20 0.30 0.40  0.60",
                    "A2/A1: 0.1  0.2  0.3  0.4  0.5  0.6  0.7  0.8  0.9  1.0",
                    "k2:    0.40 0.38 0.36 0.34 0.30 0.27 0.20 0.16 0.10 0"};
    case 6: return {"矩形变圆形渐缩管", "ζ = 0.05（对应中间断面的流速水头）"};
    case 7: return {"圆形变矩形渐缩管", "ζ = 0.1（对应中间断面的流速水头）"};
    case 8: return {"缓弯管（管径d，弯曲半径R，转角θ）", "ζ = [0.131 + 0.1632(d/R)^3.5]·(θ/90°)^0.5"};
    case 9: return {"急弯管（转角θ）", "ζ = 0.946 sin²(θ/2) + 2.05 sin⁴(θ/2)",
                    "θ:  15°    30°    45°    60°    90°   120°",
                    "ζ:  0.022  0.073  0.183  0.365  0.99  1.86"};
    case 10: return {"斜分岔（五种水流情况）", "ζ = 0.05   0.15   1.0   0.5   3.0"};
    case 11: return {"直角分岔（两种水流情况）", "ζ = 0.1   1.5"};
    case 12: return {"直角分流（1分为2、3）", "ζ1-2 = 2,  hj1-2 = 2v2²/2g", "hj1-3 = (v1² − v3²)/2g"};
    case 13: return {};
    case 14: return {"平板门（对应收缩断面流速水头，不含门槽损失）",
                     "e/a:  0.1～0.7   0.8    0.9", "ζ:    0.05      0.04   0.02"};
    case 15: return {"门槽", "ζ = 0.05～0.20，一般取0.1"};
    case 16: return {"拦污栅  ζ = β(s/b)^(4/3)·sinα", "s—栅条厚度，b—栅条净距，α—倾角",
                     "β（七种栅条形状）：2.42  1.83  1.67  1.035  0.92  0.76  1.79"};
    case 17: return {"截门", "全开  ζ = 3.0～5.5", "直流式  ζ = 1.4～1.85"};
    case 18: return {"闸阀  全开(a/d=0)，d(mm)：",
                     "15:1.5  20～50:0.5  80:0.4  100:0.2  150:0.1",
                     "200～250:0.08  300～450:0.07",
                     "500～800:0.06  900～1000:0.05",
                     "部分开启 a/d:   1/8   1/4   3/8   1/2   3/4   1",
                     "12.5 (1/2\")   450   60    22    11    2.2   1.0",
                     "19 (3/4\")     310   40    12    5.5   1.1   0.28",
                     "25 (1\")       230   32    9.0   4.2   0.90  0.23",
                     "40 (1 1/2\")   170   23    7.2   3.3   0.75  0.18",
                     "50 (2\")       140   20    6.5   3.0   0.68  0.16",
                     "100 (4\")      91    16    5.6   2.6   0.55  0.14",
                     "150 (6\")      74    14    5.3   2.4   0.49  0.12",
                     "200 (8\")      66    13    5.2   2.3   0.47  0.10",
                     "300 (12\")     56    12    5.1   2.2   0.47  0.07"};
    case 19: return {"碟阀（阀板转角α）",
                     "α:  5°   10°  15°  20°  25°  30°  35°  40°  45°  50°  55°  60°  65°  70°  90°",
                     "ζ: 0.24 0.52 0.90 1.54 2.51 3.91 6.22 10.8 18.7 32.6 58.8 118  256  751  ∞"};
    case 20: return {"逆止阀（管径d, mm）",
                     "d:  150  200  250  300  350  400  500  ≥600",
                     "ζ:  6.5  5.5  4.5  3.5  3.0  2.5  1.8  1.7"};
    case 21: return {"莲蓬头滤水网", "无底阀  ζ = 2～3", "有底阀  ζ = 5～8"};
    default: return {};
    }
}

void pipe(QPainter& p, double x0, double x1, double yc, double half)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kWater);
    p.drawRect(QRectF(x0, yc - half, x1 - x0, 2 * half));
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(x0, yc - half), QPointF(x1, yc - half));
    p.drawLine(QPointF(x0, yc + half), QPointF(x1, yc + half));
}

void taper(QPainter& p, double x0, double x1, double yc, double h0, double h1)
{
    QPolygonF poly{QPointF(x0, yc - h0), QPointF(x1, yc - h1), QPointF(x1, yc + h1), QPointF(x0, yc + h0)};
    p.setPen(Qt::NoPen);
    p.setBrush(kWater);
    p.drawPolygon(poly);
    p.setPen(QPen(kInk, 2));
    p.drawLine(poly[0], poly[1]);
    p.drawLine(poly[2], poly[3]);
}

void arrow(QPainter& p, QPointF a, QPointF b, const QString& label = QString())
{
    p.setPen(QPen(Qt::blue, 1.5));
    p.drawLine(a, b);
    const double ang = std::atan2(b.y() - a.y(), b.x() - a.x());
    for (double d : {2.6, -2.6})
        p.drawLine(b, b - QPointF(8 * std::cos(ang + d * 0.2), 8 * std::sin(ang + d * 0.2)));
    if (!label.isEmpty())
        p.drawText(QRectF(a.x(), a.y() - 18, 60, 16), label);
    p.setPen(QPen(kInk, 2));
}

void text(QPainter& p, double x, double y, const QString& t)
{
    p.setPen(kInk);
    p.drawText(QPointF(x, y), t);
    p.setPen(QPen(kInk, 2));
}

void valveBody(QPainter& p, double cx, double cy)
{
    pipe(p, 20, kSketchWidth - 20, cy, 14);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(cx, cy), 22, 22);
}

// A sudden expansion (narrow first) or contraction, with the areas and the
// velocity where the formula takes it.
void stepChange(QPainter& p, double yc, bool expanding)
{
    const double h1 = expanding ? 14 : 34, h2 = expanding ? 34 : 14;
    pipe(p, 20, 145, yc, h1);
    pipe(p, 145, 280, yc, h2);
    p.drawLine(QPointF(145, yc - 34), QPointF(145, yc - 14));
    p.drawLine(QPointF(145, yc + 14), QPointF(145, yc + 34));
    if (expanding)
        arrow(p, QPointF(40, yc), QPointF(110, yc), "v");
    else
        arrow(p, QPointF(180, yc), QPointF(250, yc), "v");
    text(p, 70, yc + h1 + 18, "A1");
    text(p, 200, yc + h2 + 18, "A2");
}

// A conical diffuser or contraction between two pipes, with its angle.
void cone(QPainter& p, double yc, bool widening)
{
    const double h1 = widening ? 14 : 34, h2 = widening ? 34 : 14;
    pipe(p, 20, 90, yc, h1);
    taper(p, 90, 210, yc, h1, h2);
    pipe(p, 210, 280, yc, h2);
    text(p, widening ? 110 : 170, yc - 24, "α");
    text(p, 40, yc + h1 + 18, "A1");
    text(p, 230, yc + h2 + 18, "A2");
    if (widening)
        arrow(p, QPointF(215, yc), QPointF(270, yc), "v");
}

// The sketch of each fitting, in a box kSketchWidth wide and `h` high.
void sketch(QPainter& p, int type, double h)
{
    const double yc = h / 2;
    switch (type) {
    case 0:
    case 1:
        stepChange(p, yc, type == 0);
        break;
    case 2:
        p.setBrush(kWater);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(20, 10, 100, h - 20));
        p.setPen(QPen(kInk, 3));
        p.drawLine(QPointF(120, 10), QPointF(120, yc - 18));
        p.drawLine(QPointF(120, yc + 18), QPointF(120, h - 10));
        pipe(p, 120, 280, yc, 18);
        arrow(p, QPointF(150, yc), QPointF(230, yc), "v");
        break;
    case 3:
        pipe(p, 20, 180, yc, 18);
        p.setBrush(kWater);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(180, 10, 100, h - 20));
        p.setPen(QPen(kInk, 3));
        p.drawLine(QPointF(180, 10), QPointF(180, yc - 18));
        p.drawLine(QPointF(180, yc + 18), QPointF(180, h - 10));
        arrow(p, QPointF(40, yc), QPointF(120, yc), "v");
        break;
    case 4:
    case 5:
        cone(p, yc, type == 4);
        break;
    case 6:
    case 7: {
        p.setBrush(Qt::NoBrush);
        const QRectF rect(type == 6 ? 30 : 190, yc - 30, 60, 60);
        const QRectF circ(type == 6 ? 190 : 30, yc - 30, 60, 60);
        p.drawRect(rect);
        p.drawEllipse(circ);
        p.setPen(QPen(kInk, 1, Qt::DashLine));
        p.drawLine(QPointF(90, yc - 30), QPointF(190, yc - 30));
        p.drawLine(QPointF(90, yc + 30), QPointF(190, yc + 30));
        arrow(p, QPointF(110, yc), QPointF(170, yc), "v");
        break;
    }
    case 8: {
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(40, 20, 2 * (h - 40), 2 * (h - 40)), 90 * 16, 90 * 16);
        p.drawArc(QRectF(70, 50, 2 * (h - 70), 2 * (h - 70)), 90 * 16, 90 * 16);
        text(p, 150, yc, "R");
        text(p, 60, h - 20, "θ");
        text(p, 180, 35, "d");
        break;
    }
    case 9:
        pipe(p, 20, 150, yc + 20, 14);
        p.save();
        p.translate(150, yc + 20);
        p.rotate(-50);
        pipe(p, 0, 120, 0, 14);
        p.restore();
        text(p, 160, yc + 30, "θ");
        break;
    case 10:
    case 11:
    case 12:
        pipe(p, 20, 280, yc + 25, 14);
        p.save();
        p.translate(150, yc + 25);
        p.rotate(type == 10 ? -45 : -90);
        pipe(p, 14, 100, 0, 12);
        p.restore();
        if (type == 12) {
            text(p, 30, yc + 55, "1");
            text(p, 260, yc + 55, "2");
            text(p, 160, 30, "3");
        }
        break;
    case 14:
    case 15:
        pipe(p, 20, 280, yc, 30);
        p.setBrush(Qt::gray);
        if (type == 14) {
            p.drawRect(QRectF(145, yc - 50, 10, 40));
            text(p, 160, yc - 15, "e");
            text(p, 100, yc - 40, "a");
        } else {
            p.drawRect(QRectF(140, yc - 38, 20, 8));
            p.drawRect(QRectF(140, yc + 30, 20, 8));
        }
        break;
    case 16:
        pipe(p, 20, 280, yc, 40);
        for (int k = 0; k < 6; ++k)
            p.drawLine(QPointF(120 + k * 12, yc + 38), QPointF(140 + k * 12, yc - 38));
        text(p, 200, yc + 60, "α");
        break;
    case 17:
    case 18:
    case 20:
        valveBody(p, 150, yc);
        if (type == 18)
            p.drawLine(QPointF(150, yc - 22), QPointF(150, yc - 50));
        if (type == 17)
            p.drawLine(QPointF(130, yc + 10), QPointF(170, yc - 10));
        if (type == 20)
            p.drawLine(QPointF(150, yc - 20), QPointF(165, yc + 18));
        break;
    case 19:
        valveBody(p, 150, yc);
        p.drawLine(QPointF(140, yc + 20), QPointF(160, yc - 20));
        text(p, 170, yc - 25, "α");
        break;
    case 21:
        pipe(p, 150, 280, yc - 20, 12);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(100, yc - 40, 50, 60));
        for (int k = 0; k < 4; ++k)
            p.drawPoint(QPointF(115 + k * 7, yc - 10));
        break;
    default:
        break;
    }
}

constexpr double kLeft = zeta::ChartLeft, kRight = zeta::ChartRight;
constexpr double kTop = zeta::ChartTop, kBottom = zeta::ChartBottom;

// e/a and zeta to the chart's x and y by the calibration.
double eaToX(double ea) { return -0.046 + (ea - 0.1) / 0.9 * (1.009 + 0.046); }
double zetaToY(double z) { return -0.021 + z / 0.25 * (0.232 + 0.021); }

QImage radialPicture()
{
    const QSize size = radialPictureSize();
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::white);
    PicturePainter p(img);
    const QSizeF sz(size);
    auto at = [&](double x, double y) { return radialChartToPixel(QPointF(x, y), sz); };
    // The gate in the conduit, at the left.
    p.setPen(QPen(kInk, 2));
    const QPointF floorL = at(-1.95, -0.05), floorR = at(-0.55, -0.05);
    p.drawLine(floorL, floorR);
    p.drawLine(at(-1.95, 0.25), at(-1.25, 0.25));
    p.setPen(QPen(kInk, 2));
    QPainterPath gate;
    gate.moveTo(at(-1.25, 0.25));
    gate.quadTo(at(-1.10, 0.10), at(-1.2, -0.02));
    p.drawPath(gate);
    p.setPen(QPen(kInk, 1));
    p.drawLine(at(-0.75, 0.30), at(-1.25, 0.25));
    p.drawLine(at(-0.75, 0.30), at(-1.2, -0.02));
    p.drawText(at(-1.0, 0.32), QStringLiteral("R"));
    p.drawText(at(-1.85, 0.12), QStringLiteral("a"));
    p.drawText(at(-0.70, 0.12), QStringLiteral("c"));
    p.drawText(at(-1.13, 0.00), QStringLiteral("e"));
    p.setPen(QPen(Qt::blue, 1.5));
    p.drawLine(at(-1.8, 0.05), at(-1.5, 0.05));
    p.drawText(at(-1.75, 0.08), QStringLiteral("v"));
    p.setPen(kInk);
    p.drawText(at(-1.95, 0.33), QStringLiteral("ζ对应收缩断面的流速水头"));

    // The chart: grid every 0.05 in zeta and 0.1 in e/a.
    p.setPen(QPen(QColor(170, 170, 170), 1));
    for (int k = 0; k <= 5; ++k)
        p.drawLine(at(eaToX(0.1), zetaToY(k * 0.05)), at(eaToX(1.0), zetaToY(k * 0.05)));
    for (int k = 1; k <= 10; ++k)
        p.drawLine(at(eaToX(k * 0.1), zetaToY(0)), at(eaToX(k * 0.1), zetaToY(0.25)));
    p.setPen(kInk);
    for (int k = 0; k <= 2; ++k)
        p.drawText(at(eaToX(0.1) - 0.09, zetaToY(k * 0.1) - 0.008), QString::number(k * 0.1, 'g', 2));
    for (int k = 1; k <= 10; ++k)
        p.drawText(at(eaToX(k * 0.1) - 0.025, zetaToY(0) - 0.04), QString::number(k * 0.1, 'f', 1));
    p.drawText(at(eaToX(1.0) + 0.02, zetaToY(0) - 0.02), QStringLiteral("e/a"));
    p.drawText(at(eaToX(0.1) - 0.1, zetaToY(0.25) + 0.01), QStringLiteral("ζ"));
    const char* const names[] = {"c/a=1.2", "1.4", "1.6", "1.8"};
    const auto curves = zeta::chartCurves();
    p.setPen(QPen(kInk, 1.5));
    QFont small = p.font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    p.setFont(small);
    for (int c = 0; c < curves.size(); ++c) {
        QPainterPath path;
        for (int k = 0; k < curves[c].size(); ++k) {
            const QPointF pt = at(eaToX(curves[c][k].x()), zetaToY(curves[c][k].y()));
            if (k == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.drawPath(path);
        p.drawText(at(eaToX(0.4) + 0.01, zetaToY(curves[c][25].y()) + 0.003), QString::fromUtf8(names[c]));
    }
    p.setPen(QColor(160, 0, 0));
    p.drawText(at(eaToX(0.55), zetaToY(0.235)), QStringLiteral("示意曲线（近似）  R/a≈2"));
    return p.picture();
}

}  // namespace

// Drawn larger than the handbook row (10185 x 1635 twips) so that the chart
// can be read; only its coordinates and calibration are fixed.
QSize radialPictureSize() { return QSize(760, 250); }

QPointF radialChartToPixel(QPointF xy, QSizeF size)
{
    return QPointF((xy.x() - kLeft) / (kRight - kLeft) * size.width(),
                   (kTop - xy.y()) / (kTop - kBottom) * size.height());
}

QPointF radialPixelToChart(QPointF px, QSizeF size)
{
    return QPointF(kLeft + px.x() / size.width() * (kRight - kLeft),
                   kTop - px.y() / size.height() * (kTop - kBottom));
}

QSize zetaFittingPictureSize(int type)
{
    if (type == zeta::RadialGate)
        return radialPictureSize();
    return QSize(twipsToPx(10185), std::max(150, 40 + 20 * int(fittingText(type).size())));
}

QImage zetaFittingPicture(int type)
{
    if (type == zeta::RadialGate)
        return radialPicture();
    const QStringList lines = fittingText(type);
    const QSize size = zetaFittingPictureSize(type);
    const int h = size.height();
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::white);
    PicturePainter p(img);
    p.setPen(QPen(kInk, 2));
    sketch(p, type, h);
    p.setPen(kInk);
    p.drawLine(QPointF(kSketchWidth, 5), QPointF(kSketchWidth, h - 5));
    for (int k = 0; k < lines.size(); ++k)
        p.drawText(QPointF(kSketchWidth + 15, 50 + 20 * k), lines[k]);
    return p.picture();
}
