// The magnifier "放大镜": a small window that shows the screen around the
// mouse pointer at twice its size, so that a chart's crosshair can be put
// exactly; its caption repeats the lookup window's chart readout. Every
// 50 ms (also while hidden) it copies a 100 × 100 pixel square of the
// screen into its 200 × 200 picture. Where the platform gives no screen
// picture (offscreen, some Wayland sessions) the picture stays blank.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>

class QTimer;

// The top-left corner of the source square for the pointer at `cursor`:
// centred on the pointer, but never left of or above the screen's corner,
// and stopping at 1000 across and 800 down (fixed limits, whatever the
// screen's size).
QPoint magnifierSource(QPoint cursor);

class Frmlens : public QWidget {
    Q_OBJECT
public:
    // `readout` gives the lookup window's chart readout for the caption.
    explicit Frmlens(std::function<QString()> readout, QWidget* parent = nullptr);

    // One update: the pointer's square copied and the caption renewed;
    // public so that tests run what the timer runs.
    void Timer1_Timer();
    // For tests: where the pointer is read from (the real cursor unless
    // set).
    void setCursorSource(std::function<QPoint()> cursor) { m_cursor = std::move(cursor); }
    QPoint lastSource() const { return m_source; }
    const QImage& picture() const { return m_picture; }
    QTimer* timer() const { return Timer1; }

signals:
    // The magnifier was closed (its close button or its owner's closing).
    void closed();

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::function<QString()> m_readout;
    std::function<QPoint()> m_cursor;
    QTimer* Timer1 = nullptr;
    QPoint m_source;
    QImage m_picture;
};
