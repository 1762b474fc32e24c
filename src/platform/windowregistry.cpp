#include "platform/windowregistry.h"

#include "platform/windowkeeper.h"

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

struct Registry {
    QHash<QString, WindowFactory> factories;
    // The mode the next load of a mode window takes, when a caller gave one.
    QHash<QString, int> pendingMode;
    // The modes of each mode window.
    QHash<QString, QList<int>> modes;
    // Loaded windows in load order. Entries whose window was closed by the
    // user (and so deleted) turn null and are dropped on the next access.
    std::vector<std::pair<QString, QPointer<QWidget>>> loaded;

    void prune()
    {
        std::vector<std::pair<QString, QPointer<QWidget>>> alive;
        alive.reserve(loaded.size());
        for (auto& e : loaded)
            if (e.second)
                alive.push_back(e);
        loaded.swap(alive);
    }
};

Registry& reg()
{
    static Registry r;
    return r;
}

} // namespace

void registerWindow(const QString& name, WindowFactory factory)
{
    if (name.isEmpty() || !factory)
        return;
    reg().factories.insert(name, std::move(factory));
    reg().modes.remove(name);  // a mode window registered again without modes
}

void registerModeWindow(const QString& name, ModeWindowFactory factory,
                        std::function<int()> defaultMode, const QList<int>& modes)
{
    if (name.isEmpty() || !factory)
        return;
    registerWindow(name, [name, factory = std::move(factory), defaultMode = std::move(defaultMode)] {
        const auto pending = reg().pendingMode.constFind(name);
        const int mode = pending != reg().pendingMode.constEnd() ? pending.value()
                         : defaultMode                          ? defaultMode()
                                                                : 0;
        reg().pendingMode.remove(name);
        return factory(mode);
    });
    reg().modes.insert(name, modes);
}

QWidget* reloadWindowInMode(const QString& name, int mode)
{
    unloadWindow(name);
    reg().pendingMode.insert(name, mode);
    QWidget* w = loadWindow(name);
    reg().pendingMode.remove(name);
    return w;
}

QList<int> windowModes(const QString& name) { return reg().modes.value(name); }

void unregisterWindow(const QString& name)
{
    reg().factories.remove(name);
    reg().modes.remove(name);
}

QStringList registeredWindowNames()
{
    QStringList names = reg().factories.keys();
    names.sort();
    return names;
}

bool isWindowRegistered(const QString& name) { return reg().factories.contains(name); }

QAbstractButton* shownComputeButton(QWidget* window)
{
    if (!window)
        return nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        QString t = b->text();
        t.remove(QLatin1Char(' '));
        if (t == QStringLiteral("开始计算") && b->isVisible())
            return b;
    }
    return nullptr;
}

QWidget* loadedWindow(const QString& name)
{
    reg().prune();
    for (auto& e : reg().loaded)
        if (e.first == name)
            return e.second.data();
    return nullptr;
}

QWidget* loadWindow(const QString& name)
{
    if (QWidget* w = loadedWindow(name))
        return w;
    auto it = reg().factories.constFind(name);
    if (it == reg().factories.constEnd())
        return nullptr;
    const WindowFactory factory = it.value(); // the factory may register others
    QWidget* w = factory();
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    // Tab in reading order, and a window larger than the screen fitted to
    // it, in every window alike.
    keepWindow(w);
    reg().loaded.emplace_back(name, QPointer<QWidget>(w));
    return w;
}

QWidget* showWindow(const QString& name)
{
    QWidget* w = loadWindow(name);
    if (!w)
        return nullptr;
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

bool unloadWindow(const QString& name)
{
    reg().prune();
    auto& list = reg().loaded;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first != name)
            continue;
        QPointer<QWidget> w = it->second;
        list.erase(it);
        if (w) {
            // close() lets the window run its own close handling; the delete
            // that follows makes the unload immediate, so a window loaded
            // afresh under the same name never meets the old one.
            w->close();
            delete w.data();
        }
        return true;
    }
    return false;
}

QWidget* reloadWindow(const QString& name)
{
    unloadWindow(name);
    return loadWindow(name);
}

void unloadAllWindows()
{
    reg().prune();
    // A window's close handling may unload others; work from a snapshot and
    // skip what is already gone.
    const auto snapshot = reg().loaded;
    for (const auto& e : snapshot)
        if (e.second)
            unloadWindow(e.first);
}

QStringList loadedWindowNames()
{
    reg().prune();
    QStringList names;
    for (const auto& e : reg().loaded)
        names << e.first;
    return names;
}
