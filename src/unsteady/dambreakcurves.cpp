#include "unsteady/dambreakcurves.h"

#include "platform/chartcanvas.h"
#include "unsteady/core/dambreak.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <vector>

QImage damBreakCurvePicture(QSize pixels)
{
    const dambreak::CurveTable& t = dambreak::curveTable();
    ChartCanvas canvas(pixels);
    canvas.setFont(ChartCanvas::cjkFont(8));
    const QColor colours[5] = {QColor(0, 70, 200), QColor(0, 140, 60), QColor(200, 120, 0),
                               QColor(190, 0, 0), QColor(120, 0, 160)};
    const double panelWidth = pixels.width() / 3.0;
    const double top = 40, bottom = pixels.height() - 48.0;
    for (int family = 0; family < 3; ++family) {
        const int c0 = family * 5;
        const double left = family * panelWidth + 46;
        const QRectF area(left, top, panelWidth - 100, bottom - top);
        canvas.setPlotArea(area, 0, 20, 0, 100);
        canvas.setColor(Qt::black);
        canvas.axes({5, QStringLiteral("X")}, {20, QStringLiteral("Y(%)")});
        canvas.text(10, 100, QStringLiteral("FC=") + QString::number(double(t.fc[size_t(c0)])),
                    Qt::AlignHCenter | Qt::AlignBottom);
        for (int k = 0; k < 5; ++k) {
            const int c = c0 + k;
            const float vx = t.vx[size_t(c)];
            std::vector<QPointF> pts;
            for (int s = 0; s <= 400; ++s) {
                const double x = 20.0 * s / 400;
                pts.emplace_back(x, dambreak::curveFamily(x, vx, c0));
            }
            canvas.polyline(pts, colours[k]);
            for (int r = 0; r < dambreak::kCurvePoints; ++r) {
                const double x = t.x[size_t(r)], y = double(t.at(c, r));
                canvas.line(x - 0.15, y, x + 0.15, y, colours[k]);
                canvas.line(x, y - 0.8, x, y + 0.8, colours[k]);
            }
        }
        // Each curve named at its right end, the names kept a line apart
        // (the curves end in rising order of VX).
        const double lineHeight = QFontMetricsF(canvas.font()).height();
        double lastPixelY = 1e9;
        for (int k = 0; k < 5; ++k) {
            const int c = c0 + k;
            double py = canvas.toPixel(20, double(t.at(c, dambreak::kCurvePoints - 1))).y();
            py = std::min(py, lastPixelY - lineHeight);
            lastPixelY = py;
            const QPointF at = canvas.toWorld(QPointF(area.right() + 4, py));
            canvas.setColor(colours[k]);
            canvas.text(at.x(), at.y(), QStringLiteral("VX=") + QString::number(double(t.vx[size_t(c)])),
                        Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return canvas.image();
}

DamBreakCurveView::DamBreakCurveView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(600, 220);
}

void DamBreakCurveView::paintEvent(QPaintEvent*)
{
    if (m_picture.size() != size())
        m_picture = damBreakCurvePicture(size());
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}
