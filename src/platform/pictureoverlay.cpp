#include "platform/pictureoverlay.h"

#include "platform/windowkeeper.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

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

QString closeKeys() { return QStringLiteral("按Esc键、回车键或空格键关闭"); }

// The values a picture holds as text, as describePicture() gave them.
const char kPictureText[] = "pictureText";

// What a shown label of the frame tells a reader it shows: its name, and
// the values it holds where it holds some; a caption its text.
QString shownBy(const QLabel* label)
{
    QString name = label->accessibleName();
    if (name.isEmpty())
        name = label->text().simplified();
    const QString text = label->property(kPictureText).toString();
    if (text.isEmpty())
        return name;
    return name.isEmpty() ? text : name + QStringLiteral("：") + text;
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
    frame->setAccessibleDescription(closeKeys());
    // Tab and Shift+Tab go round its own controls while it is shown.
    keepTabRoundWithin(frame);
    frame->installEventFilter(this);
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        w->installEventFilter(this);
        // A picture or caption says how the keys close the frame, not its
        // tooltip's click; a counter is named after the frame it turns.
        if (qobject_cast<QLabel*>(w) && w->accessibleDescription().isEmpty())
            w->setAccessibleDescription(closeKeys());
        if (qobject_cast<QAbstractSpinBox*>(w) && w->accessibleName().isEmpty())
            w->setAccessibleName(m_title + QStringLiteral("编号"));
    }
    if (frame->isVisible())
        taken();
}

PictureOverlay* makePictureOverlay(QWidget* frame, PictureOverlay::CloseClick click)
{
    return frame ? new PictureOverlay(frame, click) : nullptr;
}

void describePicture(QWidget* picture, const QString& name, const QString& text)
{
    picture->setAccessibleName(name);
    picture->setProperty(kPictureText, text);
    picture->setAccessibleDescription(text.isEmpty() ? closeKeys() : text);
}

void PictureOverlay::close() { m_frame->hide(); }

void PictureOverlay::describe()
{
    QStringList shown;
    for (const QLabel* label : m_frame->findChildren<QLabel*>()) {
        if (label->isVisibleTo(m_frame) && !label->isWindow()) {
            // A sign drawn beside a value ("=") says nothing by itself.
            const QString said = shownBy(label);
            const bool words = std::any_of(said.begin(), said.end(), [](QChar c) { return c.isLetterOrNumber(); });
            if (words && said != m_title)
                shown << said;
        }
    }
    const QString pictures = shown.join(QStringLiteral("；"));
    const QString described = pictures.isEmpty() ? closeKeys() : pictures + QStringLiteral("。") + closeKeys();
    if (m_frame->accessibleDescription() != described)
        m_frame->setAccessibleDescription(described);
    for (QAbstractSpinBox* counter : m_frame->findChildren<QAbstractSpinBox*>())
        if (counter->accessibleDescription() != pictures)
            counter->setAccessibleDescription(pictures);
}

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
    describe();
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
        else if (m_frame->isVisible() && qobject_cast<QLabel*>(watched))
            describe();  // another picture shown
        break;
    case QEvent::Hide:
        // Hidden itself, not with its window or page.
        if (watched == m_frame && m_frame->isHidden())
            given();
        else if (m_frame->isVisible() && qobject_cast<QLabel*>(watched))
            describe();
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
