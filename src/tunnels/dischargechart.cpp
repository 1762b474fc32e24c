#include "tunnels/dischargechart.h"

#include "platform/chartcanvas.h"
#include "tunnels/core/dischargecurve.h"

#include <cmath>

using namespace tunnel;

QImage DrawDischargeCurve(const QList<QStringList>& rows, int steps, float inletFloor)
{
    // The picture box: 8000 x 6000 twips.
    ChartCanvas c(QSize(533, 400));
    const double qmax = rows.isEmpty() ? 0 : std::round(rows.last().value(1).toDouble());
    const int qScale = dischargeFullScale(qmax);
    const float hScale = static_cast<float>(headFullScale(steps));
    const double ky = 6000.0 / hScale;
    const double kx = 8000.0 / qScale;
    c.setScale(-0.1 * kx, 1.1 * ky, 1.2 * kx, -0.1 * ky);
    const QColor black(0, 0, 0);
    c.setColor(black);
    auto whole = [](double v) { return QStringLiteral(" ") + QString::number(std::llround(v)); };

    c.line(0, 0, 1.1 * kx, 0);
    for (int k = 0; k <= 10; ++k) {
        c.line(k * kx / 10, 0, k * kx / 10, kx / 16);
        c.text(k * kx / 10 - 0.02 * kx, -0.02 * kx, whole(double(k) * qScale / 10));
    }
    c.line(1.1 * kx, 0, 1.08 * kx, 0.015 * kx);
    c.line(1.1 * kx, 0, 1.08 * kx, -0.015 * kx);
    // The axis title ends just inside the picture's right edge (1.2 kx), so
    // it shows whole whatever the font.
    c.text(1.19 * kx, -0.02 * ky, QStringLiteral("Q(m3/s)"), Qt::AlignRight | Qt::AlignTop);

    c.line(0, 0, 0, 1.05 * ky);
    for (int k = 0; k <= 10; ++k) {
        c.line(0, k * ky / 10, ky / 300, k * ky / 10);
        c.text(-0.08 * kx, (k / 10.0 + 0.02) * ky, whole(inletFloor + k * hScale / 10));
    }
    c.line(0, 1.05 * ky, -0.002 * ky, 1.03 * ky);
    c.line(0, 1.05 * ky, 0.002 * ky, 1.03 * ky);
    c.text(-0.09 * kx, 1.09 * ky, QStringLiteral("Hu(m)"));

    const QColor red(255, 0, 0);
    auto point = [&](const QStringList& row) {
        return QPointF(kx * row.value(1).toDouble() / qScale,
                       ky * (row.value(0).toDouble() - inletFloor) / hScale);
    };
    for (int k = 1; k <= steps && k < rows.size(); ++k) {
        const QPointF a = point(rows[k - 1]);
        const QPointF b = point(rows[k]);
        c.line(a.x(), a.y(), b.x(), b.y(), red);
    }

    c.setColor(QColor(0, 0, 255));
    c.setFont(ChartCanvas::cjkFont(c.font().pointSizeF() > 0 ? c.font().pointSizeF() : 9));
    c.text(0.4 * kx, -0.05 * ky, QStringLiteral("隧 洞 泄 流 曲 线 图"));
    c.setColor(black);
    return c.image();
}
