// A drawing surface for the calculators' charts: an image of a given size in
// pixels with a world coordinate system on it, lines and polylines in world
// units, text placed at world points, axes with ticks and number labels and
// a legend. The image is what a report embeds. No widgets: a window shows
// the image, computation-side code can draw without a display.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class ChartCanvas {
public:
    explicit ChartCanvas(QSize pixels, const QColor& background = Qt::white);

    QSize size() const { return m_image.size(); }
    const QImage& image() const { return m_image; }

    // World coordinates over the whole image: (left, top) at the image's
    // top-left corner and (right, bottom) at its bottom-right corner; top
    // above bottom makes y grow upward. Returns false and leaves no mapping
    // (nothing is drawn until a valid one is set) when a range is empty or
    // not finite.
    bool setScale(double left, double top, double right, double bottom);
    // World coordinates over part of the image: x from xMin at the area's
    // left edge to xMax at its right edge, y from yMin at its bottom edge to
    // yMax at its top edge.
    bool setPlotArea(const QRectF& area, double xMin, double xMax, double yMin, double yMax);
    bool hasScale() const { return m_valid; }
    // The plot area in pixels (the whole image after setScale).
    QRectF plotArea() const { return m_area; }

    // Pixel position of a world point (pixel edges: the area's right edge is
    // at left + width); exact at the ends of both ranges.
    QPointF toPixel(double x, double y) const;
    QPointF toWorld(const QPointF& pixel) const;

    // Wipes the image to the background colour; the scale stays.
    void clear();

    // Pen and text colour, line width in pixels, text font.
    void setColor(const QColor& color) { m_color = color; }
    QColor color() const { return m_color; }
    void setLineWidth(double pixels) { m_lineWidth = pixels; }
    void setFont(const QFont& font) { m_font = font; }
    QFont font() const { return m_font; }

    // A font that shows Chinese text: `family` when the system has it,
    // otherwise a CJK sans-serif font that is installed (a face of the
    // family "黑体" is the usual request).
    static QFont cjkFont(double pointSize, const QString& family = QStringLiteral("黑体"));

    // Lines in world units, in the current colour or the given one.
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, const QColor& color);
    void polyline(const std::vector<QPointF>& points, const QColor& color);

    // Text in the current font and colour. `anchor` says which point of the
    // text's box lies at the world point: the top-left corner by default.
    // Returns the box in pixels (empty when nothing was drawn).
    QRectF text(double x, double y, const QString& text,
                Qt::Alignment anchor = Qt::AlignLeft | Qt::AlignTop);

    // The box of `size` placed so that its `anchor` point lies at `at`
    // (the top-left corner for AlignLeft | AlignTop).
    static QRectF anchoredBox(QPointF at, QSizeF size, Qt::Alignment anchor);

    // Axes along the bottom and left edges of the plot area, with ticks at
    // `step` intervals (0: a round step chosen for about six ticks), number
    // labels and titles.
    struct Axis {
        double step = 0;
        QString title;
    };
    void axes(const Axis& x, const Axis& y);

    // Round tick values within [from, to] (either order): steps of 1, 2 or
    // 5 times a power of ten, at most about `maxTicks` of them.
    static std::vector<double> ticks(double from, double to, int maxTicks = 6, double step = 0);

    // A legend box in a corner of the plot area: a line sample in each
    // item's colour followed by its text.
    struct LegendItem {
        QColor color;
        QString text;
    };
    void legend(const std::vector<LegendItem>& items, Qt::Corner corner = Qt::TopRightCorner);

    // The image as PNG bytes; saving goes through a temporary file renamed
    // over the old one, with a Chinese error text naming the path.
    QByteArray png() const;
    bool savePng(const QString& path, QString* error = nullptr) const;

private:
    bool mapPoint(double x, double y, QPointF& out) const;

    QImage m_image;
    QColor m_background;
    QColor m_color = Qt::black;
    double m_lineWidth = 1.0;
    QFont m_font;
    QRectF m_area;
    double m_x0 = 0, m_x1 = 1, m_y0 = 0, m_y1 = 1;  // world at left, right, bottom, top
    bool m_valid = false;
};
