// The banner strip at the foot of the main window (`Pic1`): a picture
// surface in its back colour, the round menu button (the circles `Shape1`
// and `Shape3`, the images `cmdmnu(0)` and `cmdmnu(1)`), the backdrop
// `Shape2` and the status bar `StatusBar1` with the current date and time.
//
// Positions are stored in twips (15 to a pixel) like the rest of the main
// window's layout and converted with twipsToPx().
#pragma once

#include "platform/twips.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

class QAccessibleInterface;
class QTimer;

// A circle or rectangle drawn in a fill and a border colour. It takes no
// mouse events: they go to the strip beneath.
class ShapeControl : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Circle, Rectangle };
    ShapeControl(Kind kind, QWidget* parent);

    void setFillColor(const QColor& c);
    void setFilled(bool filled);
    void setBorderColor(const QColor& c);
    void setBorderWidth(int w);
    QColor fillColor() const { return m_fill; }
    bool isFilled() const { return m_filled; }
    QColor borderColor() const { return m_border; }
    int borderWidth() const { return m_borderWidth; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kind m_kind;
    QColor m_fill = Qt::white;
    bool m_filled = true;
    QColor m_border = Qt::black;
    int m_borderWidth = 1;
};

// An image of the menu button: its picture stretched to its size; reports
// mouse moves and clicks. Reached with Tab and heard as the button "菜单"
// (not as the picture it shows), whose press action is a click; Space or
// Enter on it is a click.
class MenuButtonImage : public QLabel {
    Q_OBJECT
public:
    MenuButtonImage(const QPixmap& picture, QWidget* parent);

signals:
    void hovered();
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool m_pressed = false;
};

// The accessibility factory of the menu button, installed with every other at the
// program's start (shell/readerinterfaces.h).
QAccessibleInterface* menuButtonInterface(const QString& className, QObject* object);

// Two panels: the current date and the current time, kept current by a
// one-second timer of their own.
class StatusBarControl : public QFrame {
    Q_OBJECT
public:
    explicit StatusBarControl(QWidget* parent);
    QLabel* panel(int i) const { return i == 1 ? m_date : (i == 2 ? m_time : nullptr); }
    void refresh();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QLabel* m_date;
    QLabel* m_time;
    QTimer* m_clock;
};

class BannerStrip : public QWidget {
    Q_OBJECT
public:
    explicit BannerStrip(QWidget* parent = nullptr);

    static QColor backColor() { return QColor(192, 192, 255); }

    // The strip's picture: drawn over the back colour, under the button and
    // the status bar. Code that paints banner pictures draws into it and
    // calls update().
    QPixmap& picture() { return m_picture; }
    void setPicture(const QPixmap& p);

    void setHoverLook();
    void setNormalLook();
    bool isHoverLook() const { return m_hover; }

    ShapeControl* Shape1;
    ShapeControl* Shape2;
    ShapeControl* Shape3;
    MenuButtonImage* cmdmnu[2];
    StatusBarControl* StatusBar1;

signals:
    // A click on the menu button, at this screen position.
    void menuButtonClicked(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    QPixmap m_picture;
    bool m_hover = false;
};
