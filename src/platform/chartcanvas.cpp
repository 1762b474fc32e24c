#include "platform/chartcanvas.h"

#include "platform/core/projectfile.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

constexpr double TickLength = 4.0;
constexpr double LabelGap = 2.0;

bool isFiniteValue(double v) { return std::isfinite(v); }

// Decimals that show every multiple of `step` exactly (at most six).
int decimalsFor(double step)
{
    for (int d = 0; d < 6; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * scaled)
            return d;
    }
    return 6;
}

QString tickLabel(double v, int decimals)
{
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals))
        v = 0;   // no "-0.0"
    return QString::number(v, 'f', decimals);
}

} // namespace

ChartCanvas::ChartCanvas(QSize pixels, const QColor& background)
    : m_image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32),
      m_background(background),
      m_font(cjkFont(9, QStringLiteral("宋体")))
{
    m_image.fill(m_background);
    setScale(0, 0, m_image.width(), m_image.height());
}

bool ChartCanvas::setScale(double left, double top, double right, double bottom)
{
    return setPlotArea(QRectF(QPointF(0, 0), QSizeF(m_image.size())), left, right, bottom, top);
}

bool ChartCanvas::setPlotArea(const QRectF& area, double xMin, double xMax, double yMin, double yMax)
{
    m_valid = area.width() > 0 && area.height() > 0 && isFiniteValue(xMin) && isFiniteValue(xMax)
              && isFiniteValue(yMin) && isFiniteValue(yMax) && xMin != xMax && yMin != yMax
              && isFiniteValue(xMax - xMin) && isFiniteValue(yMax - yMin);
    if (!m_valid)
        return false;
    m_area = area;
    m_x0 = xMin;
    m_x1 = xMax;
    m_y0 = yMin;
    m_y1 = yMax;
    return true;
}

QPointF ChartCanvas::toPixel(double x, double y) const
{
    // Written so that the range ends land exactly on the area's edges.
    return {m_area.left() + m_area.width() * ((x - m_x0) / (m_x1 - m_x0)),
            m_area.top() + m_area.height() * ((m_y1 - y) / (m_y1 - m_y0))};
}

QPointF ChartCanvas::toWorld(const QPointF& pixel) const
{
    return {m_x0 + (pixel.x() - m_area.left()) / m_area.width() * (m_x1 - m_x0),
            m_y1 - (pixel.y() - m_area.top()) / m_area.height() * (m_y1 - m_y0)};
}

bool ChartCanvas::mapPoint(double x, double y, QPointF& out) const
{
    if (!m_valid)
        return false;
    out = toPixel(x, y);
    // Far outside the image a coordinate means nothing to draw, and painting
    // at huge coordinates is slow and imprecise.
    constexpr double limit = 1e6;
    return isFiniteValue(out.x()) && isFiniteValue(out.y()) && std::fabs(out.x()) < limit
           && std::fabs(out.y()) < limit;
}

void ChartCanvas::clear() { m_image.fill(m_background); }

QFont ChartCanvas::cjkFont(double pointSize, const QString& family)
{
    const QStringList installed = QFontDatabase::families();
    QString chosen;
    if (installed.contains(family)) {
        chosen = family;
    } else {
        const QStringList preferred = {
            QStringLiteral("SimHei"),           QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Source Han Sans SC"), QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Droid Sans Fallback"),
        };
        for (const QString& f : preferred) {
            if (installed.contains(f)) {
                chosen = f;
                break;
            }
        }
        if (chosen.isEmpty()) {
            const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
            chosen = chinese.isEmpty() ? family : chinese.first();
        }
    }
    QFont font(chosen);
    font.setPointSizeF(pointSize);
    return font;
}

void ChartCanvas::line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, m_color); }

void ChartCanvas::line(double x1, double y1, double x2, double y2, const QColor& color)
{
    polyline({QPointF(x1, y1), QPointF(x2, y2)}, color);
}

void ChartCanvas::polyline(const std::vector<QPointF>& points, const QColor& color)
{
    std::vector<QPointF> px;
    px.reserve(points.size());
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    auto flush = [&] {
        if (px.size() >= 2)
            p.drawPolyline(px.data(), static_cast<int>(px.size()));
        px.clear();
    };
    for (const QPointF& w : points) {
        QPointF q;
        if (mapPoint(w.x(), w.y(), q))
            px.push_back(q);
        else
            flush();   // a point that cannot be placed breaks the line
    }
    flush();
}

QRectF ChartCanvas::anchoredBox(QPointF at, QSizeF size, Qt::Alignment anchor)
{
    double left = at.x(), top = at.y();
    if (anchor & Qt::AlignRight)
        left -= size.width();
    else if (anchor & Qt::AlignHCenter)
        left -= size.width() / 2;
    if (anchor & Qt::AlignBottom)
        top -= size.height();
    else if (anchor & Qt::AlignVCenter)
        top -= size.height() / 2;
    return QRectF(QPointF(left, top), size);
}

QRectF ChartCanvas::text(double x, double y, const QString& text, Qt::Alignment anchor)
{
    QPointF at;
    if (text.isEmpty() || !mapPoint(x, y, at))
        return {};
    const QFontMetricsF fm(m_font, &m_image);
    const QRectF box = anchoredBox(at, QSizeF(fm.horizontalAdvance(text), fm.height()), anchor);
    const double left = box.left(), top = box.top();

    QPainter p(&m_image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(m_font);
    p.setPen(m_color);
    p.drawText(QPointF(left, top + fm.ascent()), text);
    return box;
}

std::vector<double> ChartCanvas::ticks(double from, double to, int maxTicks, double step)
{
    std::vector<double> out;
    const double lo = std::min(from, to), hi = std::max(from, to);
    if (!isFiniteValue(lo) || !isFiniteValue(hi) || hi <= lo)
        return out;
    if (!(step > 0) || !isFiniteValue(step)) {
        const double raw = (hi - lo) / std::max(maxTicks, 1);
        const double mag = std::pow(10.0, std::floor(std::log10(raw)));
        const double norm = raw / mag;
        step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * mag;
    }
    const double first = std::ceil(lo / step - 1e-9);
    const double last = std::floor(hi / step + 1e-9);
    if (last - first > 1000)
        return out;   // a step far too small for the range
    for (double i = first; i <= last; i += 1) {
        double v = i * step;
        if (std::fabs(v) < step * 1e-9)
            v = 0;
        out.push_back(v);
    }
    return out;
}

void ChartCanvas::axes(const Axis& x, const Axis& y)
{
    if (!m_valid)
        return;
    const QRectF a = m_area;
    const QFontMetricsF fm(m_font, &m_image);
    QPainter p(&m_image);
    p.setPen(QPen(m_color, 1.0));
    p.setFont(m_font);
    p.drawLine(QPointF(a.left(), a.bottom()), QPointF(a.right(), a.bottom()));
    p.drawLine(QPointF(a.left(), a.top()), QPointF(a.left(), a.bottom()));

    const auto xt = ticks(m_x0, m_x1, 6, x.step);
    const int xd = xt.size() > 1 ? decimalsFor(std::fabs(xt[1] - xt[0])) : 0;
    for (double t : xt) {
        const double px = toPixel(t, m_y0).x();
        p.drawLine(QPointF(px, a.bottom()), QPointF(px, a.bottom() + TickLength));
        const QString label = tickLabel(t, xd);
        p.drawText(QPointF(px - fm.horizontalAdvance(label) / 2,
                           a.bottom() + TickLength + LabelGap + fm.ascent()),
                   label);
    }
    const auto yt = ticks(m_y0, m_y1, 6, y.step);
    const int yd = yt.size() > 1 ? decimalsFor(std::fabs(yt[1] - yt[0])) : 0;
    double labelWidth = 0;
    for (double t : yt) {
        const double py = toPixel(m_x0, t).y();
        p.drawLine(QPointF(a.left() - TickLength, py), QPointF(a.left(), py));
        const QString label = tickLabel(t, yd);
        const double w = fm.horizontalAdvance(label);
        labelWidth = std::max(labelWidth, w);
        p.drawText(QPointF(a.left() - TickLength - LabelGap - w, py - fm.height() / 2 + fm.ascent()),
                   label);
    }
    if (!x.title.isEmpty()) {
        const double w = fm.horizontalAdvance(x.title);
        p.drawText(QPointF(a.center().x() - w / 2,
                           a.bottom() + TickLength + LabelGap + fm.height() + LabelGap + fm.ascent()),
                   x.title);
    }
    if (!y.title.isEmpty()) {
        const double w = fm.horizontalAdvance(y.title);
        const double left = std::max(0.0, a.left() - TickLength - LabelGap - labelWidth / 2 - w / 2);
        // Above the top tick label, which is centred on the area's top edge.
        p.drawText(QPointF(left, a.top() - fm.height() / 2 - LabelGap - fm.descent()), y.title);
    }
}

void ChartCanvas::legend(const std::vector<LegendItem>& items, Qt::Corner corner)
{
    if (items.empty())
        return;
    const QFontMetricsF fm(m_font, &m_image);
    constexpr double margin = 6, pad = 4, sample = 24;
    double textWidth = 0;
    for (const auto& item : items)
        textWidth = std::max(textWidth, fm.horizontalAdvance(item.text));
    const double w = pad + sample + pad + textWidth + pad;
    const double h = pad + fm.height() * items.size() + pad;
    const QRectF a = m_area;
    const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
    const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
    const QRectF box(right ? a.right() - margin - w : a.left() + margin,
                     bottom ? a.bottom() - margin - h : a.top() + margin, w, h);

    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(m_font);
    p.setPen(QPen(m_color, 1.0));
    p.setBrush(m_background);
    p.drawRect(box);
    double top = box.top() + pad;
    for (const auto& item : items) {
        const double mid = top + fm.height() / 2;
        p.setPen(QPen(item.color, std::max(m_lineWidth, 2.0)));
        p.drawLine(QPointF(box.left() + pad, mid), QPointF(box.left() + pad + sample, mid));
        p.setPen(m_color);
        p.drawText(QPointF(box.left() + pad + sample + pad, top + fm.ascent()), item.text);
        top += fm.height();
    }
}

QByteArray ChartCanvas::png() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    m_image.save(&buffer, "PNG");
    return bytes;
}

bool ChartCanvas::savePng(const QString& path, QString* error) const
{
    return writeFileAtomically(path, png(), error);
}
