// A chart picture of the lookup window: the chart drawn once from its
// curves, a red crosshair that follows the mouse, the reading under it and
// a click that picks it. The pier-contraction chart shows the member of the
// asking window's pier type, read anew at every mouse move.
//
// From the keys: the arrows move the crosshair a pixel (ten with Shift),
// from the middle of the picture at first, and Space or Enter picks the
// reading under it as a click does; a screen reader hears the reading as
// the picture's name as it moves.
#pragma once

#include "lookup/core/chartcalibration.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(lookup::Chart c, QWidget* parent = nullptr);

    lookup::Chart chart() const { return m_chart; }
    // For the pier-contraction chart: the asking window's pier type (0 .. 2),
    // asked at every mouse move.
    void setPierType(std::function<int()> pierType) { m_pierType = std::move(pierType); }

    // The handlers of a mouse move and a click at a pixel of the picture;
    // public so that tests run what the mouse runs.
    void trackAt(QPointF pixel);
    void clickAt(QPointF pixel);

    std::optional<QPointF> crosshair() const { return m_cross; }
    const chart::Reading& lastReading() const { return m_reading; }
    // The picture as shown, crosshair included.
    QImage shownPicture() const;

signals:
    void tracked(const chart::Reading& r);
    void picked(const chart::Reading& r);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void useChart(lookup::Chart c);
    void paintOn(QPainter& p) const;

    lookup::Chart m_chart;
    QImage m_image;
    std::function<int()> m_pierType;
    std::optional<QPointF> m_cross;
    chart::Reading m_reading;
};

// The object name of a chart's picture ("PicKO", "PicWESk(2)" …).
QString chartPictureName(lookup::Chart c);
