#include "lookup/core/chartcalibration.h"

#include "lookup/core/interpolationboxes.h"

using lookup::Chart;

namespace chart {

float AxisCalibration::value(double p) const
{
    return static_cast<float>((p - double(a)) * double(f) + double(A));
}

double AxisCalibration::position(double v) const { return (v - double(A)) / double(f) + double(a); }

Frame frameOf(Chart c)
{
    switch (c) {
    case Chart::CreagerDrop:
        return {-0.2, 2.3, 5.2, -0.5};
    case Chart::Wes:
        return {0.65, 1.35, 1.25, -0.1};
    case Chart::WesPier0:
    case Chart::WesPier1:
    case Chart::WesPier2:
        return {-0.5, 1.6, 0.15, -0.3};
    case Chart::WesSubmerged:
        return {0.8, 1.25, 5.2, -0.1};
    case Chart::GateSubmerged:
        return {-0.1, 0.8, 1.1, -0.1};
    case Chart::None:
        break;
    }
    return {};
}

Calibration calibrationOf(Chart c)
{
    switch (c) {
    case Chart::CreagerDrop:
        return {{0.234f, 1.0341262f, 0.0f}, {0.187f, 0.8880995f, 0.5f}};
    case Chart::Wes:
        return {{0.703f, 0.6423983f, 0.7f}, {-0.008f, 0.973236f, 0.0f}};
    case Chart::WesPier0:
        return {{-0.136f, 0.7633588f, -0.1f}, {0.009f, 0.9009009f, 0.0f}};
    case Chart::WesPier1:
        return {{-0.136f, 0.74349445f, -0.1f}, {-0.002f, 0.8945687f, 0.0f}};
    case Chart::WesPier2:
        return {{-0.144f, 0.7352941f, -0.05f}, {-0.002f, 0.88832486f, 0.0f}};
    case Chart::WesSubmerged:
        // The factors are formed from the printed spans (4 over 3.329 and
        // 1.2 over 1.228 picture units) and kept in single precision.
        return {{1.362f, static_cast<float>(4.0 / 3.329), 1.0f},
                {-0.002f, static_cast<float>(1.2 / (1.226 + 0.002)), 0.0f}};
    case Chart::GateSubmerged:
        return {{-0.012f, 0.9285051f, 0.0f}, {0.061f, 1.125402f, 0.0f}};
    case Chart::None:
        break;
    }
    return {};
}

bool inWesInset(float u, float w) { return u < 0.89f && w > 0.65f; }

QPointF wesInsetToMain(double pHd, double c)
{
    return {0.725 + (pHd - 0.21) / 8.0, 0.7 + (c - 0.98) / 0.1};
}

Reading readAt(Chart c, double X, double Y)
{
    const Calibration cal = calibrationOf(c);
    Reading r;
    r.horizontal = cal.horizontal.value(X);
    r.vertical = cal.vertical.value(Y);
    if (c == Chart::Wes && inWesInset(r.horizontal, r.vertical)) {
        r.inset = true;
        r.horizontal = static_cast<float>((double(r.horizontal) - 0.725) * 8.0 + 0.21);
        r.vertical = static_cast<float>((double(r.vertical) - 0.7) * 0.1 + 0.98);
    }
    // Only the Creager-Ofitserov chart and the WES inset take the
    // horizontal value as the abscissa; the others plot the abscissa
    // upwards and read the coefficient across.
    if (c == Chart::CreagerDrop || r.inset) {
        r.pointX = r.horizontal;
        r.pointY = r.vertical;
    } else {
        r.pointX = r.vertical;
        r.pointY = r.horizontal;
    }
    return r;
}

QString readoutText(const Reading& r)
{
    return QStringLiteral("【") + queryText(r.horizontal) + QStringLiteral(", ") + queryText(r.vertical) +
           QStringLiteral("】");
}

QString openingTip(Chart c)
{
    switch (c) {
    case Chart::WesSubmerged:
        return QStringLiteral("单击图表交互输入数据,手动输入σs进行插值计算");
    case Chart::Wes:
    case Chart::None:
        return QString();
    default:
        return QStringLiteral("单击图表交互输入数据进行插值计算");
    }
}

QString trackingTip(Chart c, const Reading& r)
{
    switch (c) {
    case Chart::CreagerDrop:
        return QStringLiteral("单击图表交互输入(Δz/P2)k值，重新输入m值可以进行插值计算");
    case Chart::Wes:
        return r.inset ? QStringLiteral("单击图表交互输入c值") : QStringLiteral("单击图表交互输入m/md值");
    default:
        return openingTip(c);
    }
}

QPointF pictureToPixel(const Frame& f, QSize size, QPointF p)
{
    return {(p.x() - f.left) / (f.right - f.left) * size.width(),
            (p.y() - f.top) / (f.bottom - f.top) * size.height()};
}

QPointF pixelToPicture(const Frame& f, QSize size, QPointF px)
{
    return {f.left + px.x() / size.width() * (f.right - f.left),
            f.top + px.y() / size.height() * (f.bottom - f.top)};
}

Chart wesPierChart(int pierType)
{
    switch (pierType) {
    case 0:
        return Chart::WesPier0;
    case 1:
        return Chart::WesPier1;
    case 2:
        return Chart::WesPier2;
    default:
        return Chart::None;
    }
}

}  // namespace chart
