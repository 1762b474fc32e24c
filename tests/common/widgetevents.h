// Mouse and hover events sent straight to widgets, for window tests that
// click real controls without a display.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

inline void sendMouse(QWidget* w, QEvent::Type type, const QPoint& pos,
                      Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF local(pos);
    const QPointF global = w->mapToGlobal(local);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button)
                                                                       : Qt::MouseButtons();
    QMouseEvent e(type, local, local, global, type == QEvent::MouseMove ? Qt::NoButton : button,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void clickAt(QWidget* w, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, button);
    sendMouse(w, QEvent::MouseButtonRelease, pos, button);
}

inline void moveMouseTo(QWidget* w, const QPoint& pos) { sendMouse(w, QEvent::MouseMove, pos); }

inline void sendEnter(QWidget* w)
{
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    QEnterEvent e(local, local, w->mapToGlobal(local));
    QApplication::sendEvent(w, &e);
}

inline void sendLeave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// Processes events until `done` holds or two seconds passed; returns `done`.
inline bool waitFor(const std::function<bool()>& done, int ms = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Delivers pending deferred deletes (windows closed with delete-on-close).
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Opens `w`'s context menu as a right click does and hands the menu Qt shows
// (popped up, or run in an event loop of its own as a spin box runs it) to
// `use`, then closes it; returns whether a menu was shown.
inline bool withContextMenu(QWidget* w, const std::function<void(QMenu*)>& use)
{
    bool seen = false;
    const auto look = [&] {
        if (seen)
            return;
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget* top : tops) {
            auto* menu = qobject_cast<QMenu*>(top);
            if (menu && menu->isVisible()) {
                seen = true;
                use(menu);
                menu->close();
                return;
            }
        }
    };
    QTimer inLoop;   // a menu run by exec() is met from its own loop
    inLoop.setSingleShot(true);
    QObject::connect(&inLoop, &QTimer::timeout, look);
    inLoop.start(0);
    const QPoint at(4, 4);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
    look();
    flushDeletes();
    return seen;
}

// The paste action of a line edit's standard menu, by the label Qt gives
// it (its translation included).
inline QAction* menuPasteAction(const QMenu* menu)
{
    const QString label = QCoreApplication::translate("QLineEdit", "&Paste");
    const auto actions = menu->actions();
    for (QAction* act : actions) {
        if (act->text().section(QLatin1Char('\t'), 0, 0) == label)
            return act;
    }
    return nullptr;
}
