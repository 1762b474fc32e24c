// The calendar window: fading on its timer, docking beside the main window
// and the weather page, with every request of the browser blocked (tests run
// without network).
#include "common/stalecells.h"
#include "calendar/cncalendar.h"
#include "calendar/frmcalendar.h"
#include "platform/core/mdlcal.h"

#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records and blocks every request of the browser.
class BlockAll : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        requests << info.requestUrl();
        info.block(true);
    }
    QList<QUrl> requests;
};

class CalendarWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetCal();
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&blocker);
        w = std::make_unique<FrmCalendar>();
        w->move(500, 300);
        w->setPointerSource([this] { return pointer; });
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
        resetCal();
    }
    // Waits until the browser reported `n` finished loads (or times out).
    bool waitLoads(int n, int ms = 15000)
    {
        return QTest::qWaitFor([&] { return w->finishedLoads() >= n; }, ms);
    }

    BlockAll blocker;
    std::unique_ptr<FrmCalendar> w;
    QPoint pointer{0, 0};
};

} // namespace

TEST_F(CalendarWindow, IsASmallFramelessToolWindow)
{
    EXPECT_EQ(w->objectName(), QStringLiteral("FrmCalendar"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("万年历"));
    EXPECT_EQ(w->size(), QSize(290, 235));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->windowFlags() & Qt::Tool);
    EXPECT_EQ(w->opacityByte(), 220);
    EXPECT_EQ(w->fadeLevel(), 220.0f);
    auto* browser = w->findChild<QWidget*>(QStringLiteral("WebBrowser1"));
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->geometry(), QRect(-8, -2, 320, 271));
    EXPECT_EQ(browser->toolTip(), QStringLiteral("点击查看更多天气"));
    auto* control = w->findChild<CnCalendar*>(QStringLiteral("CnCalendar1"));
    ASSERT_TRUE(control);
    EXPECT_EQ(control->geometry(), QRect(0, 0, 290, 235));
    EXPECT_TRUE(control->WriteProperties().isEmpty());
    QTimer* t = w->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_EQ(t, w->Timer1());
    EXPECT_EQ(t->interval(), 100);
    EXPECT_FALSE(t->isActive());
}

TEST_F(CalendarWindow, FadesOutOnTwentyTicksWithThePointerOutside)
{
    w->Timer1()->start();
    w->restartFade();
    pointer = w->frameGeometry().topLeft(); // on the left and top edge: outside
    for (int i = 1; i <= 20; ++i) {
        w->Timer1_Timer();
        ASSERT_EQ(w->opacityByte(), 200 - 10 * i) << i;
        ASSERT_TRUE(w->Timer1()->isActive());
        // Whatever other windows left in the shared cells does not count.
        plantStaleCells();
    }
    w->Timer1_Timer();
    EXPECT_FALSE(w->Timer1()->isActive());
    EXPECT_EQ(w->opacityByte(), 0);
    EXPECT_EQ(w->fadeLevel(), 220.0f);
    // A command while faded out: 190 on the next tick with the pointer
    // outside, 220 with it inside.
    w->restartFade();
    w->Timer1()->start();
    w->Timer1_Timer();
    EXPECT_EQ(w->opacityByte(), 190);
    pointer = w->frameGeometry().center();
    w->Timer1_Timer();
    EXPECT_EQ(w->opacityByte(), 220);
    EXPECT_EQ(w->fadeLevel(), 200.0f);
}

TEST_F(CalendarWindow, PointerInsideHoldsTheWindow)
{
    w->Timer1()->start();
    w->restartFade();
    pointer = QPoint(0, 0);
    for (int i = 0; i < 5; ++i)
        w->Timer1_Timer();
    EXPECT_EQ(w->opacityByte(), 150);
    pointer = w->frameGeometry().topLeft() + QPoint(1, 1);
    w->Timer1_Timer();
    EXPECT_EQ(w->opacityByte(), 220);
    w->Timer1_Timer();
    EXPECT_EQ(w->opacityByte(), 220);
    // On the right edge (left + width) the pointer is outside again.
    pointer = QPoint(w->frameGeometry().left() + w->frameGeometry().width(), w->frameGeometry().center().y());
    w->Timer1_Timer();
    EXPECT_EQ(w->opacityByte(), 190);
}

TEST_F(CalendarWindow, LoadsTheWeatherPageOnceAndRetriesAFailureOnce)
{
    QWebEngineView* view = w->browser();
    ASSERT_TRUE(view);
    // The blocked load fails, is reloaded once, and that is all.
    ASSERT_TRUE(waitLoads(2));
    QTest::qWait(300);
    EXPECT_EQ(w->finishedLoads(), 2);
    EXPECT_EQ(w->reloads(), 1);
    ASSERT_FALSE(blocker.requests.isEmpty());
    for (const QUrl& u : blocker.requests)
        EXPECT_EQ(u, FrmCalendar::weatherPage());
}

// The real window opened from the main window's help tree.
#include "platform/windowregistry.h"
#include "shell/frmhydraulics.h"

#include <QTreeWidgetItem>

namespace {

class CalendarFromMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetCal();
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&blocker);
        registerAllWindows();
        main = std::make_unique<FrmHydraulics>();
        main->move(600, 200);
        main->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        main.reset();
        unloadAllWindows();
        QCoreApplication::processEvents();
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
        resetCal();
    }
    FrmCalendar* calendarWindow()
    {
        return qobject_cast<FrmCalendar*>(loadedWindow(QStringLiteral("FrmCalendar")));
    }

    BlockAll blocker;
    std::unique_ptr<FrmHydraulics> main;
};

} // namespace

TEST_F(CalendarFromMainWindow, HelpTreeShowsDocksAndFadesIt)
{
    main->TreeView6_NodeClick(main->node(6, 4)); // 万年历
    FrmCalendar* w = calendarWindow();
    ASSERT_TRUE(w);
    w->setPointerSource([] { return QPoint(0, 0); });
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->browser()->isVisible());
    EXPECT_TRUE(w->Timer1()->isActive());
    EXPECT_TRUE(main->TimerCalendar->isActive());
    EXPECT_EQ(w->fadeLevel(), 200.0f);
    w->Timer1_Timer();
    EXPECT_EQ(w->opacityByte(), 190);

    // Docked: its bottom right corner against the main window's bottom left.
    main->move(700, 260);
    QCoreApplication::processEvents();
    main->TimerCalendar_Timer();
    const QRect m = main->frameGeometry();
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(m.left() - 290, m.top() + m.height() - 235));

    // 天气预报 afterwards: the same window, the page shown, not loaded again.
    // The page was asked for at load although hidden (and retried once).
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->finishedLoads() >= 2; }, 15000));
    ASSERT_FALSE(blocker.requests.isEmpty());
    for (const QUrl& u : blocker.requests)
        EXPECT_EQ(u, FrmCalendar::weatherPage());
    EXPECT_EQ(w->reloads(), 1);
    const int requests = int(blocker.requests.size());
    w->Timer1_Timer();
    main->TreeView6_NodeClick(main->node(6, 5));
    EXPECT_EQ(calendarWindow(), w);
    EXPECT_TRUE(w->browser()->isVisible());
    EXPECT_EQ(w->fadeLevel(), 200.0f);
    QTest::qWait(200);
    EXPECT_EQ(int(blocker.requests.size()), requests);

    // Closing the main window unloads the calendar.
    main->close();
    EXPECT_EQ(calendarWindow(), nullptr);
}
