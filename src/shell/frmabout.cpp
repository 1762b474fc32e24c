/*
 * Builds the about box at fixed positions and closes it on a left click on its background or on
 * Esc, Enter, Return or Space. Each label and the picture pass their events through eventFilter,
 * which swallows their mouse events and clears the pressed flag. mousePressEvent records a left
 * press on the window itself, and mouseReleaseEvent closes only when that press is released inside
 * the window.
 */
#include "shell/frmabout.h"

#include "shell/shellpictures.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

frmAbout::frmAbout(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于Quorbel"));
    setFixedSize(380, 230);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(programIcon().pixmap(48, 48));
    Image1->setGeometry(20, 18, 48, 48);

    lblTitle = new QLabel(QStringLiteral("Tarnwick"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setGeometry(84, 18, 280, 30);

    lblVersion[0] = new QLabel(QStringLiteral("版 本 号：Quorbel 2010"), this);
    lblVersion[1] = new QLabel(QStringLiteral("作    者：Tarnwick 水利计算工作室"), this);
    for (int i = 0; i < 2; ++i) {
        lblVersion[i]->setObjectName(QStringLiteral("lblVersion(%1)").arg(i));
        // Rows stack 24 pixels apart: index 0 at y 54, index 1 at y 78.
        lblVersion[i]->setGeometry(84, 54 + 24 * i, 280, 22);
    }

    Line1[0] = new QFrame(this);
    Line1[1] = new QFrame(this);
    for (int i = 0; i < 2; ++i) {
        Line1[i]->setObjectName(QStringLiteral("Line1(%1)").arg(i));
        Line1[i]->setFrameShape(QFrame::HLine);
        Line1[i]->setFrameShadow(i == 0 ? QFrame::Sunken : QFrame::Plain);
        // The two lines sit one pixel apart, at y 112 and 113, a sunken line over a plain one.
        Line1[i]->setGeometry(16, 112 + i, 348, 2);
        // A line is part of the background: a click on it closes the box.
        Line1[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    lblDisclaimer = new QLabel(QStringLiteral("联系方式：quorbel@example.com"), this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setGeometry(20, 128, 344, 22);

    lblDescription = new QLabel(QStringLiteral("Tarnwick 水利计算工作室，致力于水工水力学计算软件。"),
                                this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    lblDescription->setGeometry(20, 156, 344, 44);

    for (QLabel* l : {lblTitle, lblVersion[0], lblVersion[1], lblDisclaimer, lblDescription, Image1})
        l->installEventFilter(this);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Labels and the picture keep their clicks to themselves.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Returning true keeps the label from handling the event; clearing the flag means only a
        // press received by the window itself can lead to a close.
        m_pressedOnBackground = false;
        return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

void frmAbout::mousePressEvent(QMouseEvent* event)
{
    m_pressedOnBackground = event->button() == Qt::LeftButton;
    event->accept();
}

void frmAbout::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the window's rectangle, or with another button, cancels the click.
    const bool click = m_pressedOnBackground && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressedOnBackground = false;
    event->accept();
    if (click)
        close();
}

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool closes = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Any modifier other than the keypad one, such as Shift+Space, falls through to the base
    // handler instead of closing.
    if (closes && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
