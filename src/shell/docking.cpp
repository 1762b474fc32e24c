#include "shell/docking.h"

#include "shell/dockgeometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

bool canPlaceWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

AutoHideDocker::AutoHideDocker(QWidget* window) : QObject(window), window_(window)
{
    timer_.setObjectName(QStringLiteral("TimerQQ"));
    timer_.setInterval(200);
    connect(&timer_, &QTimer::timeout, this, &AutoHideDocker::tick);
    timer_.start();
    if (window_->isVisible())
        shownAt_ = window_->pos();
}

bool AutoHideDocker::armed()
{
    if (armed_)
        return true;
    // Where the window first stands once the window system has shown it.
    const QWindow* handle = window_->windowHandle();
    if (!shownAt_) {
        if (window_->isVisible() && handle && handle->isExposed())
            shownAt_ = window_->pos();
        return false;
    }
    armed_ = window_->pos() != shownAt_;
    return armed_;
}

void AutoHideDocker::tick()
{
    step(QCursor::pos());
}

void AutoHideDocker::step(const QPoint& pointer)
{
    if (!canPlaceWindows() || !armed())
        return;
    QScreen* screen = window_->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window hidden in the tray is treated like a minimized one: neither
    // parked nor brought back (bringing it back would show it).
    const bool leftAlone = window_->isMinimized() || !window_->isVisible();
    const AutoHideMove move = autoHideStep(window_->frameGeometry(), screen->geometry(),
                                           pointer, leftAlone, screen->devicePixelRatio());
    if (move.kind == AutoHideMove::None)
        return;
    if (window_->pos() != move.topLeft)
        window_->move(move.topLeft);
    if (move.kind == AutoHideMove::BringBack)
        window_->show();
}

CompanionDocker::CompanionDocker(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow)
{
    timer_.setObjectName(QStringLiteral("TimerCalendar"));
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &CompanionDocker::tick);
}

void CompanionDocker::dock(QWidget* companion)
{
    companion_ = companion;
    place();
    timer_.start();
}

void CompanionDocker::tick()
{
    // A closed companion is not touched again; docking resumes with dock().
    if (!companion_ || !companion_->isVisible()) {
        timer_.stop();
        return;
    }
    place();
}

void CompanionDocker::place()
{
    if (!companion_ || !canPlaceWindows())
        return;
    // The screen the main window is on, even parked off it.
    QScreen* screen = main_->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint pos = companionDockPosition(main_->frameGeometry(), companion_->frameGeometry().size(),
                                             screen ? screen->availableGeometry() : QRect());
    if (companion_->pos() != pos)
        companion_->move(pos);
}
