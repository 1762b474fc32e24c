// The program's windows by name: every calculator and service window is
// created through here, so that navigation, re-opening and shutdown treat
// them alike.
//
// A window is registered once, under its objectName, with a factory that
// creates it (parentless, top-level). It is created ("loaded") on first use
// and stays loaded until it is closed by the user or unloaded from code;
// showing a loaded window brings it to the front with its contents unchanged.
// Every window loaded is kept by the window keeper (windowkeeper.h): in
// reading order for Tab and Shift+Tab, and fitted to a screen smaller than
// itself.
// Closing a window by its title bar unloads it (the registry sets
// Qt::WA_DeleteOnClose), so its inputs are discarded as with an unload.
//
// Adding a window: write the window's class, then add ONE line to
// registerAllWindows() in src/shell/allwindows.cpp, e.g.
//     registerWindow(QStringLiteral("FrmMQF"), [] { return new FrmMQF; });
// (An explicit list rather than static registrar objects: registrars in a
// static library are dropped by the linker when nothing references them.)
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QWidget;

using WindowFactory = std::function<QWidget*()>;

// Registers (or replaces) the factory of the window `name`. A window already
// loaded under that name stays loaded.
void registerWindow(const QString& name, WindowFactory factory);
// A window that opens in one of several modes (the open-channel window's
// uniform and profile modes, a weir window's variants, the surge-chamber
// types) gets its mode from its factory and sets its own title, frames and
// rows from it; no other window reaches into its controls. `defaultMode`
// gives the mode when the window is loaded without one (loadWindow(),
// showWindow()), typically the shared cell that names it; `modes` are the
// modes it takes, the one list the tests that visit every window walk.
//     registerModeWindow(QStringLiteral("FrmMQF"), [](int mode) { return new FrmMQF(mode); },
//                        [] { return int(cal().ChannelMode); }, {0, 1});
using ModeWindowFactory = std::function<QWidget*(int mode)>;
void registerModeWindow(const QString& name, ModeWindowFactory factory,
                        std::function<int()> defaultMode, const QList<int>& modes);
// The modes `name` was registered with; empty for a window without modes.
QList<int> windowModes(const QString& name);
// Unloads `name` (its inputs are discarded) and loads it afresh in `mode`,
// not shown. A window registered without modes is reloaded as it is.
// nullptr as for loadWindow.
QWidget* reloadWindowInMode(const QString& name, int mode);

// Forgets the factory of `name` (a loaded window stays loaded).
void unregisterWindow(const QString& name);
bool isWindowRegistered(const QString& name);
// Every registered name, sorted (for tests that visit every window).
QStringList registeredWindowNames();
// The shown "开始计算" button of `window` (its name differs between
// windows), or nullptr: for tests and tools that press every window's.
QAbstractButton* shownComputeButton(QWidget* window);

// The loaded instance of `name`, or nullptr.
QWidget* loadedWindow(const QString& name);
// The loaded instance, created first when it is not loaded. nullptr when
// `name` is not registered or its factory gave nothing. The window is not
// shown.
QWidget* loadWindow(const QString& name);
// Loads when needed, then shows the window modeless, restores it when it is
// minimized and brings it to the front. nullptr as for loadWindow.
QWidget* showWindow(const QString& name);
// Closes and deletes the loaded instance at once; returns false (and does
// nothing) when it is not loaded.
bool unloadWindow(const QString& name);
// Unloads and loads afresh (not shown). nullptr as for loadWindow.
QWidget* reloadWindow(const QString& name);
// Unloads every loaded window, first loaded first.
void unloadAllWindows();
// Names of the loaded windows, first loaded first.
QStringList loadedWindowNames();

// Registers every window of the program (src/shell/allwindows.cpp). Called
// once by the program's start; tests call it to get the real windows.
void registerAllWindows();
