#include "platform/windowkeeper.h"

#include "platform/readingorder.h"
#include "platform/screenfit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

const char* const kKeptProperty = "quorbelKeptWindow";
const char* const kRoundProperty = "quorbelOwnTabRound";

bool isKept(const QWidget* window) { return window && window->property(kKeptProperty).toBool(); }

// Whether the focused control `w` takes Tab for itself: a table that moves
// between its cells by it, a text area that types it, or an editor a table
// opened over a cell (the table's delegate closes it and moves on).
bool takesTabItself(const QWidget* w)
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->tabKeyNavigation())
        return true;
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->tabChangesFocus() && !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return !text->tabChangesFocus() && !text->isReadOnly();
    // An editor over a cell of a table that opens its own (not the grid's
    // editor, which the grid opens itself and which is a stop of its own).
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (const auto* view = qobject_cast<const QAbstractItemView*>(p);
            view && view->editTriggers() != QAbstractItemView::NoEditTriggers && view->viewport()->isAncestorOf(w))
            return true;
    return false;
}

// The round `focus` goes round in: the nearest shown part with a round of
// its own that holds it, or its window when that is kept; null for none.
QWidget* roundOf(QWidget* focus)
{
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (w->isWindow())
            return isKept(w) ? w : nullptr;
        if (w->property(kRoundProperty).toBool() && w->isVisible())
            return w;
    }
    return nullptr;
}

// The stops of `round` in reading order, with `focus` among them where it
// stands when it is none of them (a control that took the focus by a
// click); a part with a round of its own is its own first stop.
QList<QWidget*> stopsOf(QWidget* round, QWidget* focus)
{
    QList<QWidget*> stops = readingOrder(round, focus);
    const bool ownFirst = !round->isWindow() && (round->focusPolicy() & Qt::TabFocus) && round->isEnabled();
    if (ownFirst)
        stops.prepend(round);
    return stops;
}

// Moves the focus from `focus` (null: from none) in `round`, one stop on or
// back, round from the last to the first.
void step(QWidget* round, QWidget* focus, bool forward)
{
    const QList<QWidget*> stops = stopsOf(round, focus);
    if (stops.isEmpty())
        return;
    const qsizetype n = stops.size();
    const qsizetype at = focus ? stops.indexOf(focus) : -1;
    qsizetype next;
    if (at < 0)
        next = forward ? 0 : n - 1;
    else
        next = (at + (forward ? 1 : n - 1)) % n;
    if (stops[next] != focus)
        stops[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Gives `starter` the focus once it is enabled again, while the focus still
// stands on `left` in its window; gone when the program next waits for the
// user (the control stays disabled for a reason of its own then).
class FocusWhenEnabled : public QObject {
public:
    FocusWhenEnabled(QWidget* starter, QWidget* left) : QObject(starter), m_starter(starter), m_left(left)
    {
        starter->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_starter && event->type() == QEvent::EnabledChange && m_starter->isEnabled()) {
            QWidget* window = m_starter->window();
            if (window->focusWidget() == m_left && m_starter->isVisible())
                m_starter->setFocus(Qt::OtherFocusReason);
            m_starter->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_starter;
    QPointer<QWidget> m_left;
};

class WindowKeeper : public QObject {
public:
    static WindowKeeper& instance()
    {
        static auto* keeper = [] {
            auto* k = new WindowKeeper;
            qApp->installEventFilter(k);
            QObject::connect(qApp, &QApplication::focusChanged, k, [](QWidget*, QWidget* now) {
                if (now && isKept(now->window()))
                    scrollIntoSight(now);
            });
            return k;
        }();
        return *keeper;
    }

    // The control that had the focus at the user's last key or mouse press.
    QWidget* lastActedOn() const { return m_lastActed; }

    // A window shown: fitted to the screen, its focus on its first stop
    // when it was given none.
    static void shown(QWidget* window)
    {
        fitToScreen(window);
        if (!window->focusWidget()) {
            const QList<QWidget*> stops = readingOrder(window);
            if (!stops.isEmpty())
                stops.first()->setFocus(Qt::OtherFocusReason);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
                isKept(static_cast<QWidget*>(watched)))
                shown(static_cast<QWidget*>(watched));
            break;
        case QEvent::MouseButtonPress:
            // The press has given the focus by now.
            m_lastActed = QApplication::focusWidget();
            break;
        case QEvent::KeyPress:
            m_lastActed = QApplication::focusWidget();
            return watched->isWidgetType() && tab(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        default:
            break;
        }
        return false;
    }

private:
    // Tab or Shift+Tab pressed in a kept window or part: the focus moved to
    // the next or the previous stop, the press taken.
    static bool tab(QWidget* target, const QKeyEvent* key)
    {
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        // A press the focused control left is handed on to its parents:
        // taken once, at the control it was sent to. A press sent to a
        // window without the focus goes from the control it sent it to, or
        // from the window's own focus.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == target->window()) {
            if (focus != target)
                return false;
        } else {
            focus = target->isWindow() ? target->focusWidget() : target;
        }
        if (focus && takesTabItself(focus))
            return false;
        QWidget* round = roundOf(focus ? focus : target);
        if (!round)
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        step(round, focus, forward);
        return true;
    }

    QPointer<QWidget> m_lastActed;
};

}  // namespace

void keepWindow(QWidget* window)
{
    if (!window || isKept(window))
        return;
    window->setProperty(kKeptProperty, true);
    WindowKeeper::instance();
    if (window->isVisible())
        WindowKeeper::shown(window);
}

void keepTabRoundWithin(QWidget* part)
{
    if (!part)
        return;
    part->setProperty(kRoundProperty, true);
    WindowKeeper::instance();
}

bool moveFocusInRound(bool forward)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* round = focus ? roundOf(focus) : nullptr;
    if (!round)
        return false;
    step(round, focus, forward);
    return true;
}

FocusComesBack::FocusComesBack(QWidget* parent)
{
    m_window = parent ? parent->window() : QApplication::activeWindow();
    if (!m_window)
        return;
    QWidget* starter = WindowKeeper::instance().lastActedOn();
    if (starter && starter->window() == m_window)
        m_starter = starter;
    m_left = m_window->focusWidget();
}

FocusComesBack::~FocusComesBack()
{
    if (!m_window || !m_starter || m_starter == m_left || !m_starter->isVisible())
        return;
    // The message or dialog, or the user, moved the focus on meanwhile.
    if (m_window->focusWidget() != m_left)
        return;
    if (m_starter->isEnabled())
        m_starter->setFocus(Qt::OtherFocusReason);
    else
        new FocusWhenEnabled(m_starter, m_left);
}
