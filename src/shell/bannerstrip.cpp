/*
 * Builds the main window's banner strip and its child controls. ShapeControl paints a plain
 * rectangle or circle, MenuButtonImage is a picture label that acts as a button from the mouse,
 * the keys and accessibility, and StatusBarControl shows the date and a clock refreshed each
 * second. BannerStrip stacks these over a stored picture in twip geometry and switches looks: a
 * move over a menu image sets the hover look, and a move over the strip itself restores the normal
 * one.
 */
#include "shell/bannerstrip.h"

#include "shell/shellpictures.h"

#include <QAccessibleWidget>
#include <QCursor>
#include <QDateTime>
#include <QLocale>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

ShapeControl::ShapeControl(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    // Shapes take no mouse events, so moves over them reach the strip beneath and restore the
    // normal look there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::setFillColor(const QColor& c)
{
    m_fill = c;
    update();
}

void ShapeControl::setFilled(bool filled)
{
    m_filled = filled;
    update();
}

void ShapeControl::setBorderColor(const QColor& c)
{
    m_border = c;
    update();
}

void ShapeControl::setBorderWidth(int w)
{
    // Negative widths become 0, which draws no outline.
    m_borderWidth = std::max(0, w);
    update();
}

void ShapeControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Only circles are antialiased; rectangles stay on the pixel grid.
    p.setRenderHint(QPainter::Antialiasing, m_kind == Kind::Circle);
    const double half = m_borderWidth / 2.0;
    // Insetting by half the pen width keeps a wide border inside the widget: a width of 2 insets
    // one pixel on each side.
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    p.setBrush(m_filled ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    p.setPen(m_borderWidth > 0 ? QPen(m_border, m_borderWidth) : QPen(Qt::NoPen));
    if (m_kind == Kind::Circle)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

namespace {

// The menu button as a reader meets it: a button that presses.
class MenuButtonAccessible : public QAccessibleWidget {
public:
    explicit MenuButtonAccessible(MenuButtonImage* image) : QAccessibleWidget(image, QAccessible::Button) {}
    QStringList actionNames() const override
    {
        // The press action is listed ahead of the inherited ones.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Pressing through accessibility emits the same clicked signal as the mouse and the keys.
        if (action == pressAction())
            emit static_cast<MenuButtonImage*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

} // namespace

// Fits the signature of a QAccessible interface factory: it builds an interface only for a
// MenuButtonImage and returns null for any other object.
QAccessibleInterface* menuButtonInterface(const QString&, QObject* object)
{
    if (auto* image = qobject_cast<MenuButtonImage*>(object))
        return new MenuButtonAccessible(image);
    return nullptr;
}

MenuButtonImage::MenuButtonImage(const QPixmap& picture, QWidget* parent) : QLabel(parent)
{
    setPixmap(picture);
    // The pixmap is scaled to whatever geometry the label gets.
    setScaledContents(true);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: clicking does not give focus, which the strip's clicked handler uses to tell
    // key presses from clicks.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("菜单"));
}

void MenuButtonImage::paintEvent(QPaintEvent* e)
{
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    // The -1 adjustment keeps the dotted frame's right and bottom edges inside the label.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MenuButtonImage::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    // Space, Return and Enter click with no modifier or with Shift only; Ctrl, Alt or Meta, and
    // all other keys, go to QLabel.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(e);
}

void MenuButtonImage::mouseMoveEvent(QMouseEvent* e)
{
    // Every move emits hovered, not only the first; accepting it keeps it from reaching the strip,
    // which would restore the normal look.
    emit hovered();
    e->accept();
}

void MenuButtonImage::mousePressEvent(QMouseEvent* e)
{
    // Only a left press arms a click; any other button disarms it.
    m_pressed = e->button() == Qt::LeftButton;
    e->accept();
}

void MenuButtonImage::mouseReleaseEvent(QMouseEvent* e)
{
    // A click needs a left press and a left release inside the label, so dragging out before
    // release cancels it.
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->pos());
    m_pressed = false;
    e->accept();
    if (click)
        emit clicked();
}

StatusBarControl::StatusBarControl(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    m_date = new QLabel(this);
    m_time = new QLabel(this);
    m_date->setObjectName(QStringLiteral("Panels(1)"));
    m_time->setObjectName(QStringLiteral("Panels(2)"));
    for (QLabel* l : {m_date, m_time}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
    }
    // The clock is parented to the bar; the direct refresh call fills both panels before the first
    // one-second timeout.
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &StatusBarControl::refresh);
    m_clock->start();
    refresh();
}

void StatusBarControl::refresh()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_date->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    m_time->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

void StatusBarControl::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    const int w = width(), h = height();
    // The date panel takes 11/20 of the width: in a 159-pixel bar it is 87 pixels wide, and each
    // panel is inset one pixel.
    const int dateW = w * 11 / 20;
    m_date->setGeometry(1, 1, dateW - 2, h - 2);
    m_time->setGeometry(dateW + 1, 1, w - dateW - 2, h - 2);
}

BannerStrip::BannerStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Pic1"));
    setMouseTracking(true);
    resize(twipsToPx(3120), twipsToPx(1860));

    // Created bottom first: backdrop, circles, then the two images.
    Shape2 = new ShapeControl(ShapeControl::Kind::Rectangle, this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(twipRect(0, 1440, 735, 390));
    // Fill and border both take the palette's button colour, so the backdrop has no visible
    // outline.
    const QColor face = palette().color(QPalette::Button);
    Shape2->setFillColor(face);
    Shape2->setBorderColor(face);

    Shape1 = new ShapeControl(ShapeControl::Kind::Circle, this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twipRect(45, 1185, 615, 615));

    Shape3 = new ShapeControl(ShapeControl::Kind::Circle, this);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->setGeometry(twipRect(75, 1215, 555, 555));
    Shape3->setFilled(false);
    Shape3->setBorderColor(QColor(0, 0, 255));

    for (int k = 0; k < 2; ++k) {
        cmdmnu[k] = new MenuButtonImage(menuButtonPicture(k == 1), this);
        cmdmnu[k]->setObjectName(QStringLiteral("cmdmnu(%1)").arg(k));
        // Both images share one geometry; the two looks keep just one of them shown.
        cmdmnu[k]->setGeometry(twipRect(150, 1290, 405, 405));
        connect(cmdmnu[k], &MenuButtonImage::hovered, this, &BannerStrip::setHoverLook);
        // From the keys, the menu opens under the button rather than at the
        // pointer, which may be anywhere.
        MenuButtonImage* image = cmdmnu[k];
        connect(image, &MenuButtonImage::clicked, this, [this, image] {
            // With focus the menu point is the button's bottom-left corner in screen coordinates,
            // otherwise the pointer's position.
            emit menuButtonClicked(image->hasFocus() ? image->mapToGlobal(image->rect().bottomLeft())
                                                     : QCursor::pos());
        });
    }

    StatusBar1 = new StatusBarControl(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(twipRect(720, 1440, 2385, 375));

    // Until setPicture is called, the strip shows a pixmap of its own size filled with the back
    // colour.
    m_picture = QPixmap(size());
    m_picture.fill(backColor());
    setNormalLook();
}

void BannerStrip::setPicture(const QPixmap& p)
{
    m_picture = p;
    update();
}

void BannerStrip::setHoverLook()
{
    m_hover = true;
    Shape1->setFillColor(QColor(128, 128, 255));
    Shape1->setBorderColor(Qt::white);
    Shape1->setBorderWidth(2);
    cmdmnu[1]->show();
    cmdmnu[0]->hide();
    Shape3->show();
    // raise moves the hover image to the top of the strip's children.
    cmdmnu[1]->raise();
}

void BannerStrip::setNormalLook()
{
    m_hover = false;
    Shape1->setFillColor(Qt::white);
    Shape1->setBorderColor(QColor(0, 0, 255));
    Shape1->setBorderWidth(1);
    cmdmnu[1]->hide();
    cmdmnu[0]->show();
    // The normal look hides Shape3 and gives Shape1 a one-pixel border again.
    Shape3->hide();
}

void BannerStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The back colour fills first, so a picture smaller than the strip leaves the rest in that
    // colour.
    p.fillRect(rect(), backColor());
    if (!m_picture.isNull())
        p.drawPixmap(0, 0, m_picture);
}

void BannerStrip::mouseMoveEvent(QMouseEvent* e)
{
    // Restores the normal look on every move over the strip or its shapes; moves over a menu image
    // are accepted there and never arrive here.
    setNormalLook();
    QWidget::mouseMoveEvent(e);
}
