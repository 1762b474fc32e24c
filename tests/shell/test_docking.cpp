#include "common/testui.h"
#include "common/widgetevents.h"
#include "platform/core/mdlcal.h"
#include "platform/windowregistry.h"
#include "shell/dockgeometry.h"
#include "shell/docking.h"
#include "shell/frmhydraulics.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A 214 x 600 window on a 1920 x 1080 screen. Twips at 15 per pixel: a
// parked window keeps a strip of 40 twips (rounded to 3 pixels) on screen,
// a window brought back overhangs its edge by 10 twips (1 pixel).
const QRect kScreen(0, 0, 1920, 1080);
constexpr int W = 214, H = 600;
const QPoint kFarAway(960, 1070);

struct StepCase {
    const char* what;
    QPoint topLeft;
    QPoint pointer;
    bool minimized;
    AutoHideMove::Kind kind;
    QPoint expected;  // the window's top-left afterwards
};

TEST(AutoHideStep, ParksAtTheEdgeItTouchesAndComesBackUnderThePointer)
{
    const StepCase cases[] = {
        {"top 3 px below the edge parks upward", {500, 3}, kFarAway, false,
         AutoHideMove::Park, {500, 3 - H}},
        {"top 4 px below the edge parks", {500, 4}, kFarAway, false, AutoHideMove::Park,
         {500, 3 - H}},
        {"top 5 px below the edge stays", {500, 5}, kFarAway, false, AutoHideMove::None,
         {500, 5}},
        {"left edge within 4 px parks leftward", {3, 200}, kFarAway, false,
         AutoHideMove::Park, {3 - W, 200}},
        {"left edge 5 px away stays", {5, 200}, kFarAway, false, AutoHideMove::None, {5, 200}},
        {"right side reaching the edge parks rightward", {1920 - W, 200}, kFarAway, false,
         AutoHideMove::Park, {1917, 200}},
        {"right side past the edge parks rightward", {1800, 200}, kFarAway, false,
         AutoHideMove::Park, {1917, 200}},
        {"right side 1 px short stays", {1920 - W - 1, 200}, kFarAway, false,
         AutoHideMove::None, {1920 - W - 1, 200}},
        {"top-left corner parks upward (top tested first)", {0, 0}, kFarAway, false,
         AutoHideMove::Park, {0, 3 - H}},
        {"top-right corner parks upward", {1920 - W, 2}, kFarAway, false, AutoHideMove::Park,
         {1920 - W, 3 - H}},
        {"bottom-left corner parks leftward", {2, 1080 - H}, {960, 10}, false,
         AutoHideMove::Park, {3 - W, 1080 - H}},
        {"pointer on the left border counts as outside", {500, 2}, {500, 300}, false,
         AutoHideMove::Park, {500, 3 - H}},
        {"pointer on the right border counts as outside", {500, 2}, {500 + W, 300}, false,
         AutoHideMove::Park, {500, 3 - H}},
        {"pointer on the top border counts as outside", {500, 2}, {600, 2}, false,
         AutoHideMove::Park, {500, 3 - H}},
        {"pointer on the bottom border counts as outside", {500, 2}, {600, 2 + H}, false,
         AutoHideMove::Park, {500, 3 - H}},
        {"pointer just inside keeps a window at the edge", {500, 2}, {501, 3}, false,
         AutoHideMove::None, {500, 2}},
        {"pointer in the top strip brings the window back", {500, 3 - H}, {600, 1}, false,
         AutoHideMove::BringBack, {500, -1}},
        {"pointer in the left strip brings the window back", {3 - W, 200}, {1, 300}, false,
         AutoHideMove::BringBack, {-1, 200}},
        {"pointer in the right strip brings the window back", {1917, 200}, {1918, 300}, false,
         AutoHideMove::BringBack, {1920 - W + 1, 200}},
        {"a corner window comes back through the top only", {0, 3 - H}, {100, 1}, false,
         AutoHideMove::BringBack, {0, -1}},
        {"a free window under the pointer stays", {500, 200}, {600, 300}, false,
         AutoHideMove::None, {500, 200}},
        {"a free window without the pointer stays", {500, 200}, kFarAway, false,
         AutoHideMove::None, {500, 200}},
        {"a minimized window at the edge is not parked", {500, 2}, kFarAway, true,
         AutoHideMove::None, {500, 2}},
        {"a minimized parked window is not brought back", {500, 3 - H}, {600, 1}, true,
         AutoHideMove::None, {500, 3 - H}},
    };
    for (const auto& c : cases) {
        const AutoHideMove move =
            autoHideStep(QRect(c.topLeft, QSize(W, H)), kScreen, c.pointer, c.minimized);
        EXPECT_EQ(move.kind, c.kind) << c.what;
        const QPoint after = move.kind == AutoHideMove::None ? c.topLeft : move.topLeft;
        EXPECT_EQ(after, c.expected) << c.what;
    }
}

TEST(AutoHideStep, EdgeTolerancesAreDevicePixelsAndFollowTheScreenOrigin)
{
    // At a device pixel ratio of 2, 2 logical pixels are 4 device pixels.
    EXPECT_EQ(autoHideStep(QRect(500, 2, W, H), kScreen, kFarAway, false, 2.0).kind,
              AutoHideMove::Park);
    EXPECT_EQ(autoHideStep(QRect(500, 3, W, H), kScreen, kFarAway, false, 2.0).kind,
              AutoHideMove::None);

    // A second screen to the right of the first: edges are its own.
    const QRect second(1920, 0, 1280, 1024);
    const AutoHideMove left = autoHideStep(QRect(1922, 300, W, H), second, {100, 100}, false);
    EXPECT_EQ(left.kind, AutoHideMove::Park);
    EXPECT_EQ(left.topLeft, QPoint(1920 + 3 - W, 300));
    const AutoHideMove right =
        autoHideStep(QRect(3200 - W, 300, W, H), second, {100, 100}, false);
    EXPECT_EQ(right.kind, AutoHideMove::Park);
    EXPECT_EQ(right.topLeft, QPoint(3200 - 3, 300));
}

TEST(AutoHideStep, ABroughtBackWindowParksAgainAsSoonAsThePointerLeaves)
{
    QRect frame(700, 1, W, H);
    auto apply = [&](const QPoint& pointer) {
        const AutoHideMove m = autoHideStep(frame, kScreen, pointer, false);
        if (m.kind != AutoHideMove::None)
            frame.moveTopLeft(m.topLeft);
        return m.kind;
    };
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(apply(kFarAway), AutoHideMove::Park);
        EXPECT_EQ(frame.top(), 3 - H);
        EXPECT_EQ(apply(kFarAway), AutoHideMove::Park);  // stays parked
        EXPECT_EQ(frame.top(), 3 - H);
        EXPECT_EQ(apply({800, 1}), AutoHideMove::BringBack);
        EXPECT_EQ(frame.top(), -1);
        EXPECT_EQ(apply({800, 300}), AutoHideMove::BringBack);  // pointer inside: stays back
        EXPECT_EQ(frame.top(), -1);
    }
}

TEST(CompanionDockPosition, SitsAgainstTheLeftSideLevelWithTheBottomAndStaysOnTheScreen)
{
    // A 290 x 235 calendar beside the 214 x 600 main window; the screen's
    // available area ends 40 px above its bottom (a task bar).
    const QSize cal(290, 235);
    const QRect avail(0, 0, 1920, 1040);
    struct Case {
        const char* what;
        QRect main;
        QRect available;
        QSize companion;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the left: against the main window's left side, bottoms level", {600, 300, W, H}, avail, cal,
         {600 - 290, 300 + H - 235}},
        {"room to the pixel: against the screen's left edge", {290, 300, W, H}, avail, cal, {0, 300 + H - 235}},
        {"main window at x = 20: at the screen's left edge, over the main window", {20, 300, W, H}, avail, cal,
         {0, 300 + H - 235}},
        {"main window at the screen's left edge: inside its lower-left corner", {0, 300, W, H}, avail, cal,
         {0, 300 + H - 235}},
        {"main window parked at the left edge", {3 - W, 100, W, H}, avail, cal, {0, 100 + H - 235}},
        {"main window maximised: inside its lower-left corner, above the task bar", avail, avail, cal,
         {0, 1040 - 235}},
        {"main window reaching below the available area: the calendar's bottom on it", {600, 600, W, H}, avail,
         cal, {600 - 290, 1040 - 235}},
        {"main window parked at the top", {600, 3 - H, W, H}, avail, cal, {600 - 290, 0}},
        {"a second screen to the right, its own left edge", {1930, 100, W, H}, {1920, 0, 1280, 1024}, cal,
         {1920, 100 + H - 235}},
        {"a screen smaller than the calendar: its top-left corner", {0, 0, W, H}, {0, 0, 200, 200}, cal, {0, 0}},
        {"no screen known: docked as it stands", {20, 300, W, H}, QRect(), cal, {20 - 290, 300 + H - 235}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(companionDockPosition(c.main, c.companion, c.available), c.expected) << c.what;
}

// The timers on real (offscreen) windows; positions are those of the outer
// frames, which the offscreen platform draws 2 pixels wide. The main window
// is 200 px high here, so that the calendar docks outside it on the
// offscreen screen (800 x 600).
class DockingWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.move(400, 300);
        main.resize(W, 200);
        main.show();
        mainSize = main.frameGeometry().size();
        companion = std::make_unique<QWidget>();
        companion->move(10, 10);
        companion->resize(290, 235);
    }
    QPoint companionSpot() const
    {
        const QRect f = main.frameGeometry();
        const QSize c = companion->frameGeometry().size();
        return {f.left() - c.width(), f.bottom() + 1 - c.height()};
    }
    QWidget main;
    QSize mainSize;
    std::unique_ptr<QWidget> companion;
};

TEST_F(DockingWidgets, AutoHideTimerParksTheMainWindow)
{
    const QRect screen = main.screen()->geometry();
    ASSERT_GT(screen.width(), 700);
    const QPoint farAway = screen.bottomRight() - QPoint(10, 10);
    AutoHideDocker docker(&main);
    EXPECT_EQ(docker.timer()->objectName(), QStringLiteral("TimerQQ"));
    EXPECT_EQ(docker.timer()->interval(), 200);
    EXPECT_TRUE(docker.timer()->isActive());

    main.move(300, 2);
    docker.step(farAway);
    EXPECT_EQ(main.frameGeometry().topLeft(), QPoint(300, 3 - mainSize.height()));
    docker.step(QPoint(400, 1));
    EXPECT_EQ(main.frameGeometry().topLeft(), QPoint(300, -1));
    docker.step(farAway);
    EXPECT_EQ(main.frameGeometry().topLeft(), QPoint(300, 3 - mainSize.height()));

    main.move(300, 2);
    main.showMinimized();
    docker.step(farAway);
    EXPECT_EQ(main.frameGeometry().topLeft(), QPoint(300, 2));
    main.showNormal();
    main.hide();  // hidden in the tray
    docker.step(farAway);
    EXPECT_EQ(main.frameGeometry().topLeft(), QPoint(300, 2));
    EXPECT_FALSE(main.isVisible());
}

TEST_F(DockingWidgets, CompanionFollowsTheMainWindowWithinOneTick)
{
    CompanionDocker docker(&main);
    EXPECT_EQ(docker.timer()->objectName(), QStringLiteral("TimerCalendar"));
    EXPECT_EQ(docker.timer()->interval(), 100);
    EXPECT_FALSE(docker.timer()->isActive());  // not before the companion is opened

    companion->show();
    docker.dock(companion.get());
    EXPECT_TRUE(docker.timer()->isActive());
    EXPECT_EQ(companion->frameGeometry().topLeft(), companionSpot());
    EXPECT_EQ(companion->frameGeometry().right() + 1, main.frameGeometry().left());

    // Outside the main window where there is room; against the screen's
    // left edge where there is none (the main window near that edge, or
    // parked at it), its bottom still level with the main window's.
    const QRect avail = main.screen()->availableGeometry();
    const struct {
        QPoint to;
        bool room;
    } moves[] = {{{500, 100}, true}, {{3 - W, 100}, false}, {{20, 250}, false}, {{300, 50}, true}};
    for (const auto& m : moves) {
        main.move(avail.topLeft() + m.to);
        docker.tick();
        const QRect c = companion->frameGeometry();
        EXPECT_TRUE(avail.contains(c)) << m.to.x() << "," << m.to.y();
        EXPECT_EQ(c.bottom(), main.frameGeometry().bottom()) << m.to.x() << "," << m.to.y();
        EXPECT_EQ(c.left(), m.room ? companionSpot().x() : avail.left()) << m.to.x() << "," << m.to.y();
    }
}

TEST_F(DockingWidgets, NothingIsDoneWhileTheCompanionIsClosed)
{
    CompanionDocker docker(&main);
    companion->show();
    docker.dock(companion.get());

    companion->close();
    const QPoint closedAt = companion->pos();
    main.move(500, 200);
    docker.tick();
    EXPECT_FALSE(docker.timer()->isActive());
    EXPECT_FALSE(companion->isVisible());
    EXPECT_EQ(companion->pos(), closedAt);

    // Opened again: docking resumes.
    companion->show();
    docker.dock(companion.get());
    main.move(450, 250);
    docker.tick();
    EXPECT_EQ(companion->frameGeometry().topLeft(), companionSpot());

    // Destroyed: the tick stops the timer and touches nothing.
    companion.reset();
    docker.tick();
    EXPECT_FALSE(docker.timer()->isActive());
    EXPECT_EQ(docker.companion(), nullptr);
}

// A new main window stands wholly on the screen, clear of the edges where it
// would tuck itself away, whatever the screen.
TEST(MainWindowStart, StandsInTheMiddleOfTheAvailableArea)
{
    const struct {
        const char* what;
        QRect available;
        QPoint expected;
    } cases[] = {
        {"a desktop screen", {0, 0, 1920, 1040}, {853, 220}},
        {"a panel at the top and a screen to the right", {1920, 32, 1280, 992}, {2453, 228}},
        {"a screen hardly larger than the window", {0, 0, 230, 610}, {16, 16}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mainWindowStartPosition(QSize(W, H), c.available), c.expected) << c.what;
}

// The tuck-away starts once the window is moved from where it was first
// shown: a window manager that puts a new window at the screen's top-left
// corner does not make it park at once; moved against an edge, it parks.
TEST(MainWindowStart, TucksAwayOnlyOnceMovedFromWhereItWasShown)
{
    QWidget window;
    window.resize(W, 200);
    AutoHideDocker docker(&window);   // made with the window, before it is shown
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    const QPoint farAway = window.screen()->geometry().bottomRight() - QPoint(10, 10);
    for (int tick = 0; tick < 3; ++tick)
        docker.step(farAway);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(0, 0));

    window.move(300, 2);
    docker.step(farAway);
    EXPECT_LT(window.frameGeometry().bottom(), 10);
}

// The program's main window, as it starts: on the screen, clear of its
// edges, and still there after its auto-hide timer has ticked. Put at the
// screen's top-left corner instead (as a window manager may put a new
// window), it stays there, wholly on the screen, until its user moves it;
// moved against the top edge, it parks.
TEST(MainWindowStart, TheMainWindowStartsWhollyOnTheScreen)
{
    TestUi testUi;
    resetCal();
    for (const bool inTheCorner : {false, true}) {
        FrmHydraulics w;
        if (inTheCorner)
            w.move(0, 0);
        w.show();
        ASSERT_TRUE(waitFor([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }));
        const QRect screen = w.screen()->availableGeometry();
        const QRect shown = w.frameGeometry();
        EXPECT_TRUE((inTheCorner ? screen : screen.adjusted(5, 5, -5, -5)).contains(shown))
            << inTheCorner << ": " << shown.x() << "," << shown.y();
        const QPoint farAway = w.screen()->geometry().bottomRight() - QPoint(10, 10);
        auto* docker = w.findChild<AutoHideDocker*>();
        ASSERT_NE(docker, nullptr);
        for (int tick = 0; tick < 3; ++tick)
            docker->step(farAway);
        EXPECT_EQ(w.frameGeometry(), shown) << inTheCorner;
        if (inTheCorner) {
            w.move(100, 0);
            docker->step(farAway);
            EXPECT_LT(w.frameGeometry().bottom(), 10);
        }
    }
    unloadAllWindows();
    flushDeletes();
}

}  // namespace
