#include "lookup/chartart.h"

#include "lookup/core/chartdata.h"
#include "platform/chartcanvas.h"
#include "platform/picturepainter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using lookup::Chart;

namespace chart {

namespace {

// An axis as drawn: the frame runs from `from` to `to`; printed values
// every `step` from `first` to `last`.
struct AxisArt {
    double from, to;
    double first, last, step;
    int decimals;
    const char* title;
};

struct Style {
    AxisArt h, v;
    // Where the caption stands (chart values) and how it is anchored there.
    QPointF captionAt;
    Qt::Alignment captionAnchor;
    const char* title;  // the pier type of a pier chart
};

Style styleOf(Chart c)
{
    const Qt::Alignment rightBottom = Qt::AlignRight | Qt::AlignBottom;
    const Qt::Alignment rightTop = Qt::AlignRight | Qt::AlignTop;
    switch (c) {
    case Chart::CreagerDrop:
        return {{0, 5, 0, 5, 0.5, 1, "H/P2"}, {0.5, 2.3, 0.5, 2.3, 0.2, 1, "(Δz/P2)k"},
                {4.9, 0.55}, rightBottom, ""};
    case Chart::Wes:
        return {{0.7, 1.05, 0.7, 1.05, 0.05, 2, "m/md"}, {0, 1.3, 0, 1.3, 0.1, 1, "H0/Hd"},
                {1.045, 0.03}, rightBottom, ""};
    case Chart::WesPier0:
        return {{-0.1, 0.1, -0.1, 0.1, 0.05, 2, "k"}, {0, 1.4, 0, 1.4, 0.2, 1, "H0/Hd"},
                {-0.125, 0.05}, rightBottom, "高坝圆形墩头"};
    case Chart::WesPier1:
        return {{-0.1, 0.1, -0.1, 0.1, 0.05, 2, "k"}, {0, 1.4, 0, 1.4, 0.2, 1, "H0/Hd"},
                {-0.125, 0.05}, rightBottom, "低坝圆形墩头"};
    case Chart::WesPier2:
        return {{-0.05, 0.15, -0.05, 0.15, 0.05, 2, "k"}, {0, 1.4, 0, 1.4, 0.2, 1, "H0/Hd"},
                {-0.075, 0.05}, rightBottom, "高坝各种墩头"};
    case Chart::WesSubmerged:
        // The axis is the drop to the apron, (Δz + hs)/H0; the handbook
        // figure labels it "(Δz+ht)/Ho", and so does this picture.
        return {{1, 5, 1, 5, 0.5, 1, "(Δz+ht)/Ho"}, {0, 1.2, 0, 1.2, 0.1, 1, "Δz/H0"},
                {4.9, 1.17}, rightTop, ""};
    case Chart::GateSubmerged:
        return {{0, 1, 0, 1, 0.1, 1, "σs"}, {0, 0.8, 0, 0.8, 0.1, 1, "Δz/H"}, {0.95, 0.02}, rightBottom, ""};
    case Chart::None:
        break;
    }
    return {{0, 1, 0, 1, 1, 0, ""}, {0, 1, 0, 1, 1, 0, ""}, {}, rightBottom, ""};
}

// The WES inset's axes, in its own values (P/Hd, c).
const AxisArt kInsetH{0.21, 1.53, 0.4, 1.4, 0.2, 1, "P/Hd"};
const AxisArt kInsetV{0.975, 1.042, 0.98, 1.04, 0.01, 2, "c"};

// The text a curve is labelled with.
QString curveLabel(Chart c, const QString& name)
{
    const QString value = name.section(QLatin1Char('='), 1);
    if (name.startsWith(QLatin1String("slope=")))
        return value.section(QLatin1Char('V'), 0, 0) + QLatin1Char(':') +
               value.section(QLatin1Char(':'), 1).section(QLatin1Char('H'), 0, 0);
    if (name == QLatin1String("nose=square-rounded"))
        return QStringLiteral("方头圆角");
    if (name == QLatin1String("nose=round"))
        return c == Chart::WesPier2 ? QStringLiteral("圆头") : QStringLiteral("圆形墩头");
    if (name == QLatin1String("nose=pointed"))
        return QStringLiteral("尖头");
    if (name.startsWith(QLatin1String("sigma_s=")))
        return QStringLiteral("σs=") + value;
    if (name == QLatin1String("P/Hd=1.33"))
        return QStringLiteral("P/Hd≥1.33");
    if (name.startsWith(QLatin1String("P/Hd=")))
        return value;
    return name;
}

class Drawer {
public:
    Drawer(Chart c, QImage& image)
        : m_chart(c), m_frame(frameOf(c)), m_cal(calibrationOf(c)), m_size(image.size()), m_p(image)
    {
        m_p.setRenderHint(QPainter::TextAntialiasing);
    }
    QImage finish() { return m_p.picture(); }
    QPainter& painter() { return m_p; }

    // Pixel of a main-zone chart point.
    QPointF px(double h, double v) const
    {
        return pictureToPixel(m_frame, m_size,
                              {m_cal.horizontal.position(h), m_cal.vertical.position(v)});
    }
    // Pixel of an inset point (P/Hd, c).
    QPointF insetPx(double pHd, double c) const
    {
        const QPointF m = wesInsetToMain(pHd, c);
        return px(m.x(), m.y());
    }

    using Mapper = std::function<QPointF(double, double)>;

    void axes(const AxisArt& h, const AxisArt& v, const Mapper& map, bool inset, std::vector<PrintedValue>& printed)
    {
        const QRectF box = QRectF(map(h.from, v.to), map(h.to, v.from)).normalized();
        const QFont numbers = ChartCanvas::cjkFont(inset ? 6.5 : 7.5, QStringLiteral("宋体"));
        // Light grid lines first, then the frame and the ticks over them.
        m_p.setPen(QPen(QColor(215, 215, 215), 0.8));
        forEachTick(h, [&](double t) { m_p.drawLine(QPointF(map(t, v.from).x(), box.top()),
                                                    QPointF(map(t, v.from).x(), box.bottom())); });
        forEachTick(v, [&](double t) { m_p.drawLine(QPointF(box.left(), map(h.from, t).y()),
                                                    QPointF(box.right(), map(h.from, t).y())); });
        m_p.setPen(QPen(Qt::black, 1.0));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(box);
        m_p.setFont(numbers);
        const double tick = inset ? 3 : 4;
        forEachTick(h, [&](double t) {
            const QPointF at(map(t, v.from).x(), box.bottom());
            m_p.setPen(QPen(Qt::black, 1.0));
            m_p.drawLine(at, at - QPointF(0, tick));
            const QString s = QString::number(t, 'f', h.decimals);
            text(at + QPointF(0, 2), s, Qt::AlignHCenter | Qt::AlignTop);
            printed.push_back({t, true, inset, at, s});
        });
        forEachTick(v, [&](double t) {
            const QPointF at(box.left(), map(h.from, t).y());
            m_p.setPen(QPen(Qt::black, 1.0));
            m_p.drawLine(at, at + QPointF(tick, 0));
            const QString s = QString::number(t, 'f', v.decimals);
            text(at - QPointF(2, 0), s, Qt::AlignRight | Qt::AlignVCenter);
            printed.push_back({t, false, inset, at, s});
        });
        m_p.setFont(ChartCanvas::cjkFont(inset ? 7 : 8.5, QStringLiteral("宋体")));
        if (inset) {
            text(box.topRight() + QPointF(-2, 2), QString::fromUtf8(h.title), Qt::AlignRight | Qt::AlignTop);
            text(box.topLeft() + QPointF(tick + 2, 2), QString::fromUtf8(v.title), Qt::AlignLeft | Qt::AlignTop);
            return;
        }
        text(box.bottomRight() + QPointF(-2, -tick - 2), QString::fromUtf8(h.title), Qt::AlignRight | Qt::AlignBottom);
        // The vertical title runs upwards in the margin left of the values.
        const QFontMetricsF fm(m_p.font());
        const QString vt = QString::fromUtf8(v.title);
        m_p.save();
        m_p.translate(std::max(2.0, box.left() - 26 - fm.height()), box.center().y());
        m_p.rotate(-90);
        m_p.setPen(Qt::black);
        m_p.drawText(QRectF(-fm.horizontalAdvance(vt) / 2 - 1, 0, fm.horizontalAdvance(vt) + 2, fm.height()),
                     Qt::AlignCenter, vt);
        m_p.restore();
    }

    // Text anchored at a pixel, kept inside the picture.
    QRectF text(QPointF at, const QString& s, Qt::Alignment anchor)
    {
        const QFontMetricsF fm(m_p.font());
        const QSizeF size(fm.horizontalAdvance(s) + 1, fm.height());
        const QRectF box = ChartCanvas::anchoredBox(at, size, anchor);
        const double x = std::clamp(box.left(), 0.0, m_size.width() - size.width());
        const double y = std::clamp(box.top(), 0.0, m_size.height() - size.height());
        m_p.setPen(Qt::black);
        const QRectF drawn(QPointF(x, y), size);
        m_p.drawText(drawn, Qt::AlignCenter, s);
        return drawn;
    }

    void curves(const ChartCurves& cs, const Mapper& map, int labelFont)
    {
        // Labels first: the curves are drawn over them and stay whole.
        m_p.setFont(ChartCanvas::cjkFont(labelFont, QStringLiteral("宋体")));
        for (size_t k = 0; k < cs.size(); ++k) {
            const ChartCurve& c = cs[k];
            if (c.points.empty())
                continue;
            const auto [at, anchor] = labelPlace(c, k, cs.size(), map);
            text(at, curveLabel(m_chart, c.name), anchor);
        }
        m_p.setPen(QPen(curveColor(), 1.4));
        for (const ChartCurve& c : cs) {
            QPolygonF line;
            for (const QPointF& p : c.points)
                line << map(p.x(), p.y());
            m_p.drawPolyline(line);
        }
    }

private:
    template <class F> static void forEachTick(const AxisArt& a, F f)
    {
        const int n = int(std::lround((a.last - a.first) / a.step));
        for (int k = 0; k <= n; ++k)
            f(a.first + k * a.step);
    }

    // Where a curve's label goes: beside its last point, except on the
    // charts whose curves end close together, where the labels are
    // spread along the curves.
    std::pair<QPointF, Qt::Alignment> labelPlace(const ChartCurve& c, size_t k, size_t count, const Mapper& map) const
    {
        const QPointF last = map(c.points.back().x(), c.points.back().y());
        switch (m_chart) {
        case Chart::Wes: {
            if (c.name.startsWith(QLatin1String("slope=")))
                return {map(c.points.front().x(), c.points.front().y()) + QPointF(3, 0),
                        Qt::AlignLeft | Qt::AlignVCenter};
            // The P/Hd curves end close together: each label stands right of
            // its curve, one step lower than the one before.
            return {alongTo(c, 1.25 - 0.1 * double(k), false, map) + QPointF(3, 0), Qt::AlignLeft | Qt::AlignVCenter};
        }
        case Chart::WesSubmerged:
            // Each contour is labelled where it runs level, at the right.
            return {last + QPointF(-2, -1), Qt::AlignRight | Qt::AlignBottom};
        case Chart::WesPier0:
        case Chart::WesPier1:
        case Chart::WesPier2:
            (void)count;
            return {alongTo(c, 1.2 - 0.4 * double(k), false, map) + QPointF(3, 0), Qt::AlignLeft | Qt::AlignVCenter};
        default:
            return {last + QPointF(-3, 0), Qt::AlignRight | Qt::AlignBottom};
        }
    }

    // The pixel of the curve's point nearest to `value` (on the vertical
    // quantity unless `horizontal`).
    static QPointF alongTo(const ChartCurve& c, double value, bool horizontal, const Mapper& map)
    {
        QPointF best = c.points.front();
        for (const QPointF& p : c.points)
            if (std::abs((horizontal ? p.x() : p.y()) - value) < std::abs((horizontal ? best.x() : best.y()) - value))
                best = p;
        return map(best.x(), best.y());
    }

    Chart m_chart;
    Frame m_frame;
    Calibration m_cal;
    QSize m_size;
    PicturePainter m_p;
};

}  // namespace

QColor curveColor() { return QColor(0, 40, 170); }

QSize pictureSize(Chart c)
{
    // The lookup window's chart area is 480 × 380 pixels; the tall σs
    // chart scrolls, narrower by its scroll bar.
    if (c == Chart::WesSubmerged)
        return {456, 760};
    return {480, 380};
}

bool isApproximate(Chart c)
{
    return c == Chart::Wes || c == Chart::WesPier0 || c == Chart::WesPier1 || c == Chart::WesPier2 ||
           c == Chart::WesSubmerged;
}

std::vector<QString> curveFiles(Chart c)
{
    switch (c) {
    case Chart::CreagerDrop:
        return {QStringLiteral("PicKO.csv")};
    case Chart::Wes:
        return {QStringLiteral("PicWES.csv"), QStringLiteral("PicWES_inset.csv")};
    case Chart::WesPier0:
        return {QStringLiteral("PicWESk0.csv")};
    case Chart::WesPier1:
        return {QStringLiteral("PicWESk1.csv")};
    case Chart::WesPier2:
        return {QStringLiteral("PicWESk2.csv")};
    case Chart::WesSubmerged:
        return {QStringLiteral("PicWESss.csv")};
    case Chart::GateSubmerged:
        return {QStringLiteral("PicZK.csv")};
    case Chart::None:
        break;
    }
    return {};
}

bool renderChart(Chart c, Art& out, QString* error)
{
    const std::vector<QString> files = curveFiles(c);
    if (files.empty()) {
        if (error)
            *error = QStringLiteral("没有这幅图表。");
        return false;
    }
    std::vector<ChartCurves> data(files.size());
    for (size_t k = 0; k < files.size(); ++k)
        if (!loadChartFile(files[k], data[k], error))
            return false;

    Art art;
    art.approximate = isApproximate(c);
    const Style st = styleOf(c);
    art.title = QString::fromUtf8(st.title);
    QImage image(pictureSize(c), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Drawer d(c, image);
        const Drawer::Mapper main = [&d](double h, double v) { return d.px(h, v); };
        d.axes(st.h, st.v, main, false, art.printed);
        if (c == Chart::Wes) {
            const Drawer::Mapper inset = [&d](double h, double v) { return d.insetPx(h, v); };
            // The inset stands on white over the main chart's grid.
            const QRectF box = QRectF(inset(kInsetH.from, kInsetV.to), inset(kInsetH.to, kInsetV.from)).normalized();
            d.painter().fillRect(box.adjusted(-26, 0, 2, 22), Qt::white);
            d.axes(kInsetH, kInsetV, inset, true, art.printed);
            d.curves(data[1], inset, 7);
        }
        d.painter().setFont(ChartCanvas::cjkFont(9, QStringLiteral("黑体")));
        if (!art.title.isEmpty())
            d.text(d.px(st.captionAt.x(), st.captionAt.y()) - QPointF(0, 36), art.title, st.captionAnchor);
        if (art.approximate)
            art.captionBox =
                d.text(d.px(st.captionAt.x(), st.captionAt.y()) - QPointF(0, st.captionAnchor & Qt::AlignBottom ? 16 : 0),
                       QStringLiteral("示意曲线（近似）"), st.captionAnchor);
        d.curves(data[0], main, 8);
        image = d.finish();
    }
    art.image = image;
    out = std::move(art);
    return true;
}

const QImage& cachedChart(Chart c, QString* error)
{
    struct Entry {
        QImage image;
        QString error;
    };
    static std::map<Chart, Entry> cache;
    auto it = cache.find(c);
    if (it == cache.end()) {
        Entry e;
        Art art;
        if (renderChart(c, art, &e.error))
            e.image = art.image;
        it = cache.emplace(c, std::move(e)).first;
    }
    if (error)
        *error = it->second.error;
    return it->second.image;
}

}  // namespace chart
