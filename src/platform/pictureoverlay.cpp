#include "platform/pictureoverlay.h"

#include "platform/windowkeeper.h"

#include <QAccessible>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace {

// What a screen reader calls `w`: its own name, or the one its kind gives it
// (a button's text).
QString heardName(QWidget* w)
{
    if (!w)
        return QString();
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
        return iface->text(QAccessible::Name);
    return QString();
}

QString titleOf(QWidget* frame)
{
    if (auto* box = qobject_cast<QGroupBox*>(frame))
        return box->title();
    return frame->accessibleName();
}

bool canTakeFocus(const QWidget* w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

}  // namespace

PictureOverlay::PictureOverlay(QWidget* frame, CloseClick click)
    : QObject(frame), m_frame(frame), m_click(click), m_title(titleOf(frame))
{
    // Reached by the keys only while it is shown; a click never focuses it.
    frame->setFocusPolicy(Qt::TabFocus);
    frame->setAccessibleName(m_title);
    frame->setAccessibleDescription(QStringLiteral("按Esc键、回车键或空格键关闭"));
    // Tab and Shift+Tab go round its own controls while it is shown.
    keepTabRoundWithin(frame);
    frame->installEventFilter(this);
    for (QWidget* w : frame->findChildren<QWidget*>())
        w->installEventFilter(this);
    if (frame->isVisible())
        taken();
}

PictureOverlay* makePictureOverlay(QWidget* frame, PictureOverlay::CloseClick click)
{
    return frame ? new PictureOverlay(frame, click) : nullptr;
}

void PictureOverlay::close() { m_frame->hide(); }

bool PictureOverlay::isPicture(QObject* watched) const
{
    if (watched == m_frame)
        return true;
    auto* label = qobject_cast<QLabel*>(watched);
    return label && m_frame->isAncestorOf(label);
}

void PictureOverlay::taken()
{
    QWidget* fw = m_frame->window()->focusWidget();
    if (!fw || (fw != m_frame && !m_frame->isAncestorOf(fw)))
        m_return = fw;
    // Heard by its title and the caption of what opened it.
    const QString& title = m_title;
    const QString opener = heardName(m_return).simplified();
    QString name = title;
    if (!opener.isEmpty() && opener != title)
        name = title.isEmpty() ? opener : title + QStringLiteral("：") + opener;
    if (m_frame->accessibleName() != name)
        m_frame->setAccessibleName(name);
    m_frame->setFocus(Qt::OtherFocusReason);
}

void PictureOverlay::given()
{
    QWidget* fw = m_frame->window()->focusWidget();
    if (!fw || (fw != m_frame && !m_frame->isAncestorOf(fw)))
        return;
    // Back where it was; to the nearest control holding that place when it
    // went meanwhile (a list floated over a grid).
    for (QWidget* w = m_return; w && !w->isWindow(); w = w->parentWidget()) {
        if (canTakeFocus(w) && w != m_frame && !m_frame->isAncestorOf(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool PictureOverlay::keyPress(QObject* watched, int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held != Qt::NoModifier)
        return false;
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    // Enter and Space are the picture's own only while it has the focus: in
    // its counter they keep their meaning.
    const bool picture = watched == m_frame && m_frame->hasFocus();
    if (picture && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        close();
        return true;
    }
    return false;
}

bool PictureOverlay::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (watched == m_frame)
            taken();
        break;
    case QEvent::Hide:
        // Hidden itself, not with its window or page.
        if (watched == m_frame && m_frame->isHidden())
            given();
        break;
    case QEvent::ShortcutOverride:
        // Esc is the picture's, before any shortcut of the window.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_frame->isVisible()) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_frame->isVisible() && keyPress(watched, key->key(), key->modifiers()))
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
        if (m_click == CloseClick::Press && isPicture(watched))
            close();
        break;
    case QEvent::MouseButtonRelease:
        if (m_click == CloseClick::LeftRelease && isPicture(watched)
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            close();
        break;
    default:
        break;
    }
    return false;
}
