// Owner-drawn balloon tips: a pale balloon with a small pointer, shown next
// to the mouse cursor when it rests on a control. A control has at most one
// balloon tip; attaching one again replaces its text. The tip belongs to the
// control and goes with it.
#pragma once

#include <QFont>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class QFontMetrics;

// Attaches a balloon tip showing `text` to `ctl`, or gives the tip it has
// the new text. `frm` is the window the control lives in (the tip lives
// with the control, so it goes when that window does). Every live tip is
// listed in desktop().TipWindows, desktop().TipWindowCount entries.
void AddBalloonTip(QWidget* ctl, const QString& text, QWidget* frm = nullptr);

// The balloon's font (Tahoma, 13 pixels, normal weight, or the system's
// substitute for it).
QFont balloonFont();
// Size of the balloon for `text` measured in `fm`: the text's width plus 16
// by its height plus 24 (room for the pointer and the margins). Lines break
// only at the line breaks inside the text.
QSize balloonSize(const QFontMetrics& fm, const QString& text);
// The balloon's outline in a window of `size`: the body from (0, 8) to the
// bottom-right corner and the pointer, a right-angled triangle standing on
// the body's top edge with its apex at (8, 0). The window itself stays
// rectangular; only its painting follows the outline.
QRegion balloonOutline(const QSize& size);

class BalloonTip : public QWidget {
    Q_OBJECT
public:
    // Rest time of the pointer before the tip shows, and how long it stays.
    static constexpr int kDelayMs = 500;
    static constexpr int kVisibleMs = 5000;

    BalloonTip(QWidget* ctl, const QString& text);

    QString text() const { return text_; }
    void setText(const QString& text);
    QWidget* control() const { return parentWidget(); }

    // Shows the tip for a cursor at `cursor` (global): its top-left corner at
    // 2 pixels left of and 5 below the cursor, its size fitted to the text.
    void popUp(const QPoint& cursor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QTimer delay_;
    QTimer visible_;
};
