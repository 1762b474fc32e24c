// Every registered window as a user opens it, the windows that open in
// several modes in each of them, and every page of each window's tabs: for
// tests that check what a user meets in every window. A window added to the
// registry later is visited too.
//
//     EveryWindowVisit visit;               // a base folder, answered dialogs
//     for (const WindowVisit& v : everyWindowVisit())
//         visit.open(v, [&](QWidget* window, const QString& where) { ... });
#pragma once

#include "common/testui.h"
#include "common/widgetevents.h"
#include "platform/core/folders.h"
#include "platform/core/mdlcal.h"
#include "platform/desktopstate.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <vector>

struct WindowVisit {
    QString name;
    int mode = -1;   // -1: the mode it opens in
    QString where() const { return mode < 0 ? name : name + QStringLiteral(" in mode %1").arg(mode); }
};

// The windows that open in one of several modes and the modes they take,
// as they are registered (registerModeWindow(), src/shell/allwindows.cpp;
// EveryWindowVisit registers every window): each is visited in every one
// of them besides the mode it opens in. The walk over the real bus takes
// the same list from the program (QUORBEL_MODE_WINDOWS, src/app/main.cpp).
inline std::vector<std::pair<QString, QList<int>>> modeWindows()
{
    std::vector<std::pair<QString, QList<int>>> windows;
    for (const QString& name : registeredWindowNames())
        if (const QList<int> modes = windowModes(name); !modes.isEmpty())
            windows.push_back({name, modes});
    return windows;
}

inline std::vector<WindowVisit> everyWindowVisit()
{
    std::vector<WindowVisit> visits;
    for (const QString& name : registeredWindowNames())
        visits.push_back({name, -1});
    for (const auto& [name, modes] : modeWindows())
        for (int mode : modes)
            visits.push_back({name, mode});
    return visits;
}

// What visiting stands on: a base folder of its own, every box and dialog
// answered by a TestUi, every window registered.
class EveryWindowVisit {
public:
    EveryWindowVisit()
    {
        setBaseFolderForTests(m_base.path());
        registerAllWindows();
    }
    ~EveryWindowVisit() { setBaseFolderForTests(QString()); }
    EveryWindowVisit(const EveryWindowVisit&) = delete;
    EveryWindowVisit& operator=(const EveryWindowVisit&) = delete;
    // False when the base folder could not be made.
    bool isValid() const { return m_base.isValid(); }

    // Opens and shows the window of `visit`, calls `look(window, where)` as
    // it opens and again on every page of each of its shown tab controls
    // (`where` names the window, its mode and the page), then closes and
    // unloads it. False when the window did not open.
    bool open(const WindowVisit& visit, const std::function<void(QWidget*, const QString&)>& look)
    {
        resetCal();
        resetDesktopState();
        m_ui.messages.clear();
        QPointer<QWidget> w = visit.mode < 0 ? showWindow(visit.name) : reloadWindowInMode(visit.name, visit.mode);
        if (w.isNull())
            return false;
        w->show();
        QApplication::processEvents();
        look(w, visit.where());
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            const int was = tabs->currentIndex();
            for (int k = 0; k < tabs->count(); ++k) {
                if (k == was || !tabs->isTabEnabled(k) || !tabs->isTabVisible(k))
                    continue;
                tabs->setCurrentIndex(k);
                QApplication::processEvents();
                look(w, visit.where() + QStringLiteral(" on page ") + tabs->tabText(k));
            }
            tabs->setCurrentIndex(was);
        }
        w->close();
        flushDeletes();
        unloadWindow(visit.name);
        return true;
    }

private:
    QTemporaryDir m_base;
    TestUi m_ui;
};
