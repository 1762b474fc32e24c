// The main window's timers: the banner slideshow in its strip, the auto-hide
// step and the calendar window docked beside it.
#include "common/testui.h"
#include "shell/banner.h"
#include "shell/bannerpictures.h"
#include "shell/bannerstrip.h"
#include "shell/frmhydraulics.h"
#include "platform/core/mdlcal.h"
#include "platform/windowregistry.h"
#include "common/widgetevents.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class MainWindowMotion : public ::testing::Test {
protected:
    TestUi testUi;
    std::unique_ptr<FrmHydraulics> w;

    void SetUp() override
    {
        resetCal();
        w = std::make_unique<FrmHydraulics>();
        w->move(300, 60);
        w->show();
    }
    void TearDown() override
    {
        w.reset();
        unloadAllWindows();
        unregisterWindow(QStringLiteral("FrmCalendar"));
        flushDeletes();
        resetCal();
    }
    QImage strip() const { return w->Pic1->picture().toImage(); }
};

TEST_F(MainWindowMotion, BannerStripRunsTheSlideshow)
{
    BannerSlideshow* show = w->banner();
    ASSERT_NE(show, nullptr);
    for (int k = 0; k < 4; ++k) {
        QTimer* t = w->findChild<QTimer*>(QStringLiteral("Timer1(%1)").arg(k));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->isActive(), k == 0);
    }
    // At start the strip shows its back colour alone.
    EXPECT_EQ(strip().pixelColor(100, 50), BannerStrip::backColor());

    // The first transition's ticks end with the dam picture in the strip.
    const QImage dam = bannerPictures()[0];
    for (int i = 0; i < 11; ++i)
        show->Timer1_Timer(0);
    const QImage now = strip();
    for (const QPoint& p : {QPoint(5, 5), QPoint(100, 50), QPoint(200, 95)})
        EXPECT_EQ(now.pixel(p), dam.pixel(p)) << p.x() << "," << p.y();
    EXPECT_TRUE(w->findChild<QTimer*>(QStringLiteral("Timer1(1)"))->isActive());
    EXPECT_FALSE(w->findChild<QTimer*>(QStringLiteral("Timer1(0)"))->isActive());
}

TEST_F(MainWindowMotion, AutoHideTimerRunsForTheWindowsLifetime)
{
    ASSERT_NE(w->TimerQQ, nullptr);
    EXPECT_EQ(w->TimerQQ->objectName(), QStringLiteral("TimerQQ"));
    EXPECT_EQ(w->TimerQQ->interval(), 200);
    EXPECT_TRUE(w->TimerQQ->isActive());
}

TEST_F(MainWindowMotion, CalendarFollowsTheMainWindowUntilItIsClosed)
{
    registerWindow(QStringLiteral("FrmCalendar"), [] {
        auto* cw = new QWidget;
        cw->resize(290, 235);
        return cw;
    });
    w->TreeView6_NodeClick(w->node(6, QStringLiteral("万年历")));
    QPointer<QWidget> calendar = loadedWindow(QStringLiteral("FrmCalendar"));
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_TRUE(w->TimerCalendar->isActive());

    // Within one tick (the window's frame is known once it is shown).
    auto expectDocked = [&] {
        w->TimerCalendar_Timer();
        const QRect main = w->frameGeometry(), c = calendar->frameGeometry();
        EXPECT_EQ(c.right() + 1, main.left());
        EXPECT_EQ(c.bottom(), main.bottom());
    };
    expectDocked();
    w->move(500, 120);
    expectDocked();

    // Closed (and so unloaded): the next tick stops docking and loads
    // nothing again.
    calendar->close();
    flushDeletes();
    EXPECT_TRUE(calendar.isNull());
    w->move(520, 140);
    w->TimerCalendar_Timer();
    EXPECT_FALSE(w->TimerCalendar->isActive());
    EXPECT_EQ(loadedWindow(QStringLiteral("FrmCalendar")), nullptr);

    // Opened again: docked again.
    w->TreeView6_NodeClick(w->node(6, QStringLiteral("天气预报")));
    calendar = loadedWindow(QStringLiteral("FrmCalendar"));
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(w->TimerCalendar->isActive());
    expectDocked();
}

// "万年历" opened with the main window where the calendar has no room
// outside it: the calendar lies wholly within the screen's available area,
// its bottom level with the main window's (on the area's bottom when the
// main window reaches below it), and the next tick keeps it there.
TEST_F(MainWindowMotion, CalendarStaysOnTheScreenWhereThereIsNoRoomBesideTheMainWindow)
{
    registerWindow(QStringLiteral("FrmCalendar"), [] {
        auto* cw = new QWidget;
        cw->resize(290, 235);
        return cw;
    });
    const QRect avail = w->screen()->availableGeometry();
    const struct {
        const char* what;
        int x;           // the main window's left, from the area's left
        bool maximised;
    } cases[] = {
        {"at the screen's left edge", 0, false},
        {"at x = 20", 20, false},
        {"maximised", 0, true},
    };
    for (const auto& c : cases) {
        w->showNormal();
        w->move(avail.left() + c.x, avail.top() + 40);
        if (c.maximised)
            w->showMaximized();
        QApplication::processEvents();
        w->TreeView6_NodeClick(w->node(6, QStringLiteral("万年历")));
        QPointer<QWidget> calendar = loadedWindow(QStringLiteral("FrmCalendar"));
        ASSERT_TRUE(calendar) << c.what;
        ASSERT_TRUE(calendar->isVisible()) << c.what;
        // Within one tick (the window's frame is known once it is shown),
        // and staying there.
        for (int tick = 0; tick < 2; ++tick) {
            w->TimerCalendar_Timer();
            const QRect frame = calendar->frameGeometry();
            EXPECT_TRUE(avail.contains(frame)) << c.what << ": calendar at " << frame.x() << "," << frame.y()
                                               << " in " << avail.width() << "x" << avail.height();
            EXPECT_EQ(frame.left(), avail.left()) << c.what;
            EXPECT_EQ(frame.bottom(), std::min(w->frameGeometry().bottom(), avail.bottom())) << c.what;
        }
        calendar->close();
        flushDeletes();
    }
}

}  // namespace
