// Timers that move windows about: the main window's auto-hide at the screen
// edges and a companion window kept docked beside the main window. Both poll
// the pointer and the window geometry on their ticks; the decisions are the
// pure functions of dockgeometry.h.
//
// Self-positioning of top-level windows needs a window system that lets a
// program place its windows (X11, and the offscreen platform of the tests).
// Under Wayland the compositor places windows, so the ticks do nothing there.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <QWidget>

#include <optional>

// True when the window system lets the program place its own windows.
bool canPlaceWindows();

// Parks the main window at the screen edge it touches when the pointer
// leaves it and brings it back when the pointer returns to the strip left on
// screen. Its timer (`TimerQQ`, 200 ms) runs for the window's lifetime.
// It acts once the window has been moved from where it was first shown: a
// window manager that puts a new window in a corner of the screen does not
// make it park before its user has seen it.
class AutoHideDocker : public QObject {
    Q_OBJECT
public:
    explicit AutoHideDocker(QWidget* window);

    QTimer* timer() { return &timer_; }

    // One step with the pointer where the window system says it is.
    void tick();
    // One step with the pointer at `pointer` (logical screen pixels).
    void step(const QPoint& pointer);

private:
    // True once the window has been moved from where it was first shown.
    bool armed();

    QWidget* window_;
    QTimer timer_;
    bool armed_ = false;
    std::optional<QPoint> shownAt_;  // once the window system has shown it
};

// Keeps a companion window (the calendar) against the main window's left
// side, its bottom level with the main window's bottom, and wholly within
// the available area of the main window's screen (companionDockPosition:
// inside the main window's lower-left corner where there is no room
// outside it), on a 100 ms timer
// (`TimerCalendar`). Docking runs while the companion is shown; once it has
// been closed or destroyed the timer stops, and dock() starts it again.
class CompanionDocker : public QObject {
    Q_OBJECT
public:
    explicit CompanionDocker(QWidget* mainWindow);

    QTimer* timer() { return &timer_; }
    QWidget* companion() const { return companion_; }

    // Docks `companion` from now on (replacing an earlier one): places it at
    // once and starts the timer.
    void dock(QWidget* companion);
    // One docking step.
    void tick();

private:
    void place();

    QWidget* main_;
    QPointer<QWidget> companion_;
    QTimer timer_;
};
