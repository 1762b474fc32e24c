// The calendar window: fading on its timer, docking beside the main window
// and the weather page. The browser comes from the weather plugin only when
// the page is first shown; most tests stand a fake in for it, one loads the
// real plugin. Every request of the real browser is blocked (tests run
// without network).
#include "common/stalecells.h"
#include "calendar/cncalendar.h"
#include "calendar/frmcalendar.h"
#include "calendar/weatherbrowser.h"
#include "calendar/weatherplugin.h"
#include "platform/core/mdlcal.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A browser that loads nothing: it records what it is asked, and the test
// says how each load ends.
class FakeBrowser : public WeatherBrowser {
public:
    FakeBrowser(QWidget* parent, std::function<void(bool)> finished)
        : view(new QWidget(parent)), finished(std::move(finished))
    {
    }
    QWidget* widget() override { return view; }
    void navigate(const QUrl& url) override { navigations << url; }
    void reload() override { ++reloads; }

    QWidget* view;
    std::function<void(bool)> finished;
    QList<QUrl> navigations;
    int reloads = 0;
};

class FakeFactory : public WeatherBrowserFactory {
public:
    WeatherBrowser* create(QWidget* parent, std::function<void(bool)> finished) override
    {
        browsers.push_back(std::make_unique<FakeBrowser>(parent, std::move(finished)));
        return browsers.back().get();
    }
    void setRequestFilter(std::function<bool(const QUrl&)>) override {}
    FakeBrowser* last() { return browsers.empty() ? nullptr : browsers.back().get(); }
    std::vector<std::unique_ptr<FakeBrowser>> browsers;
};

class CalendarWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetCal();
        overrideWeatherBrowserFactory(&factory);
        w = std::make_unique<FrmCalendar>();
        w->move(500, 300);
        w->setPointerSource([this] { return pointer; });
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        overrideWeatherBrowserFactory(nullptr);
        resetCal();
    }

    FakeFactory factory;
    std::unique_ptr<FrmCalendar> w;
    QPoint pointer{0, 0};
};

} // namespace

TEST_F(CalendarWindow, IsASmallFramelessToolWindowWithoutABrowser)
{
    EXPECT_EQ(w->objectName(), QStringLiteral("FrmCalendar"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("万年历"));
    EXPECT_EQ(w->size(), QSize(290, 235));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->windowFlags() & Qt::Tool);
    EXPECT_EQ(w->opacityByte(), 220);
    EXPECT_EQ(w->fadeLevel(), 220.0f);
    auto* panel = w->findChild<QWidget*>(QStringLiteral("WebBrowser1"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->geometry(), QRect(-8, -2, 320, 271));
    EXPECT_EQ(panel->toolTip(), QStringLiteral("点击查看更多天气"));
    // Shown on its own, the window is the calendar: no browser, no page.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(w->browser(), nullptr);
    EXPECT_TRUE(factory.browsers.empty());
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

// How the page's loads end, and what the window does about it: a failed load
// is tried once more, never twice; the notice stays up only while the last
// load failed.
TEST_F(CalendarWindow, WeatherPageLoadsOnceWhenShownAndRetriesAFailureOnce)
{
    struct Case {
        const char* name;
        std::vector<bool> loads; // how each load the browser reports ends
        int reloads;
        bool notice;
    };
    const Case cases[] = {
        {"loaded", {true}, 0, false},
        {"failed, then loaded on the retry", {false, true}, 1, false},
        {"failed twice", {false, false}, 1, true},
        {"failed, and later loads fail too", {false, false, false}, 1, true},
        {"failed twice, then a later load works", {false, false, true}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        factory.browsers.clear();
        w = std::make_unique<FrmCalendar>();
        w->show();
        QWidget* panel = w->weatherPanel();
        ASSERT_TRUE(factory.browsers.empty());

        panel->show();
        FakeBrowser* b = factory.last();
        ASSERT_TRUE(b);
        ASSERT_EQ(b->navigations, QList<QUrl>{FrmCalendar::weatherPage()});
        EXPECT_EQ(b->view->parentWidget(), panel);
        EXPECT_EQ(b->view->geometry(), panel->rect());
        for (bool ok : c.loads)
            b->finished(ok);
        EXPECT_EQ(b->reloads, c.reloads);
        EXPECT_EQ(w->reloads(), c.reloads);
        EXPECT_EQ(w->notice()->isVisible(), c.notice);
        if (c.notice) {
            EXPECT_EQ(w->notice()->text(), FrmCalendar::offlineNotice());
            // Drawn over the part of the panel inside the window.
            EXPECT_EQ(w->notice()->mapTo(w.get(), QPoint(0, 0)), QPoint(0, 0));
            EXPECT_EQ(w->notice()->size(), w->size());
        }

        // Hidden ("万年历") and shown again ("天气预报"): the same page, not
        // loaded again.
        panel->hide();
        panel->show();
        EXPECT_EQ(factory.browsers.size(), 1u);
        EXPECT_EQ(b->navigations.size(), 1);
        EXPECT_EQ(b->reloads, c.reloads);
    }
}

TEST_F(CalendarWindow, WithoutThePluginOrTheEngineTheWeatherPageSaysSoAndTheCalendarWorks)
{
    struct Case {
        const char* name;
        QString file;   // where the plugin is looked for
        QString notice; // a part of what the panel says
    };
    const Case cases[] = {
        {"no plugin file", QStringLiteral("/nonexistent/quorbel_weather.so"),
         QStringLiteral("未找到天气预报组件（quorbel_weather.so）")},
        // A file that is no plugin fails like a plugin whose engine is missing.
        {"the plugin does not load", QStringLiteral(QUORBEL_TESTS_DIR "/calendar/test_frmcalendar.cpp"),
         QStringLiteral("浏览器组件（Qt WebEngine）无法加载")},
    };
    overrideWeatherBrowserFactory(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w = std::make_unique<FrmCalendar>();
        w->show();
        overrideWeatherPluginFile(c.file);
        w->weatherPanel()->show();
        overrideWeatherPluginFile(QString());
        EXPECT_EQ(w->browser(), nullptr);
        ASSERT_TRUE(w->notice()->isVisible());
        EXPECT_TRUE(w->notice()->text().contains(c.notice)) << w->notice()->text().toStdString();
        EXPECT_TRUE(w->notice()->text().contains(QStringLiteral("无法显示天气预报")));

        // The calendar under it still follows its lists.
        w->weatherPanel()->hide();
        CnCalendar* cal = w->calendar();
        cal->setValue(QDate(2024, 2, 10));
        EXPECT_EQ(cal->Value(), QDate(2024, 2, 10));
        EXPECT_EQ(cal->monthGrid()[4], 1); // 1 February 2024, a Thursday
    }
}

// The real plugin, offscreen: the browser engine comes up when the page is
// shown, asks for the weather page only, and the blocked load ends in the
// notice after one retry.
TEST(WeatherPlugin, LoadsTheEngineOnlyForThePageAndShowsTheNoticeWhenBlocked)
{
    QString why;
    WeatherBrowserFactory* factory = weatherBrowserFactory(&why);
    ASSERT_TRUE(factory) << why.toStdString() << " (" << weatherPluginFile().toStdString() << ")";
    QList<QUrl> requests;
    factory->setRequestFilter([&](const QUrl& url) {
        requests << url;
        return false;
    });

    auto w = std::make_unique<FrmCalendar>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTest::qWait(100);
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_EQ(w->browser(), nullptr);

    w->weatherPanel()->show();
    ASSERT_TRUE(w->browser());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->finishedLoads() >= 2; }, 30000));
    QTest::qWait(300);
    EXPECT_EQ(w->finishedLoads(), 2);
    EXPECT_EQ(w->reloads(), 1);
    ASSERT_FALSE(requests.isEmpty());
    for (const QUrl& u : requests)
        EXPECT_EQ(u, FrmCalendar::weatherPage());
    EXPECT_TRUE(w->notice()->isVisible());
    EXPECT_EQ(w->notice()->text(), FrmCalendar::offlineNotice());

    w.reset();
    factory->setRequestFilter({});
}

// The real window opened from the main window's help tree.
#include "platform/windowregistry.h"
#include "shell/frmhydraulics.h"

#include <QTreeWidgetItem>

namespace {

// The help tree's nodes, found by the text the user clicks.
const QString kCalendarNode = QStringLiteral("万年历");
const QString kWeatherNode = QStringLiteral("天气预报");

class CalendarFromMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetCal();
        overrideWeatherBrowserFactory(&factory);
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
        overrideWeatherBrowserFactory(nullptr);
        resetCal();
    }
    FrmCalendar* calendarWindow()
    {
        return qobject_cast<FrmCalendar*>(loadedWindow(QStringLiteral("FrmCalendar")));
    }

    FakeFactory factory;
    std::unique_ptr<FrmHydraulics> main;
};

} // namespace

TEST_F(CalendarFromMainWindow, HelpTreeShowsDocksAndFadesIt)
{
    main->TreeView6_NodeClick(main->node(6, kCalendarNode));
    FrmCalendar* w = calendarWindow();
    ASSERT_TRUE(w);
    w->setPointerSource([] { return QPoint(0, 0); });
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->weatherPanel()->isVisible());
    EXPECT_TRUE(w->Timer1()->isActive());
    EXPECT_TRUE(main->TimerCalendar->isActive());
    EXPECT_EQ(w->fadeLevel(), 200.0f);
    w->Timer1_Timer();
    EXPECT_EQ(w->opacityByte(), 190);
    // The calendar alone makes no browser and asks for no page.
    EXPECT_TRUE(factory.browsers.empty());

    // Docked: its bottom right corner against the main window's bottom left.
    main->move(700, 100);
    QCoreApplication::processEvents();
    main->TimerCalendar_Timer();
    const QRect m = main->frameGeometry();
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(m.left() - 290, m.top() + m.height() - 235));

    // 天气预报 afterwards: the same window, the page shown and asked for once.
    main->TreeView6_NodeClick(main->node(6, kWeatherNode));
    EXPECT_EQ(calendarWindow(), w);
    EXPECT_TRUE(w->weatherPanel()->isVisible());
    EXPECT_EQ(w->fadeLevel(), 200.0f);
    ASSERT_EQ(factory.browsers.size(), 1u);
    EXPECT_EQ(factory.last()->navigations, QList<QUrl>{FrmCalendar::weatherPage()});

    // 万年历 and 天气预报 again: hidden and shown, not loaded again.
    main->TreeView6_NodeClick(main->node(6, kCalendarNode));
    EXPECT_FALSE(w->weatherPanel()->isVisible());
    main->TreeView6_NodeClick(main->node(6, kWeatherNode));
    EXPECT_TRUE(w->weatherPanel()->isVisible());
    EXPECT_EQ(factory.browsers.size(), 1u);
    EXPECT_EQ(factory.last()->navigations.size(), 1);

    // Closing the main window unloads the calendar.
    main->close();
    EXPECT_EQ(calendarWindow(), nullptr);
}

namespace {

// The title the calendar window has at the moment it is shown, each time it
// is: what a reader announces as it opens.
class TitleAtShow : public QObject {
public:
    QStringList titles;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("FrmCalendar"))
            titles << static_cast<QWidget*>(watched)->windowTitle();
        return false;
    }
};

} // namespace

// Whichever node opens it, the window is shown under the name of what it
// shows, and a reader's name for it is that name.
TEST_F(CalendarFromMainWindow, OpensUnderTheNameOfWhatItShows)
{
    const struct {
        QString first, then;
    } cases[] = {
        {kWeatherNode, kCalendarNode},
        {kCalendarNode, kWeatherNode},
    };
    bool fresh = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        if (!fresh) {  // a main window of its own, the calendar not yet made
            TearDown();
            SetUp();
        }
        fresh = false;
        TitleAtShow shown;
        qApp->installEventFilter(&shown);
        main->TreeView6_NodeClick(main->node(6, c.first));
        FrmCalendar* w = calendarWindow();
        ASSERT_TRUE(w);
        EXPECT_EQ(shown.titles, QStringList{c.first});
        w->hide();
        main->TreeView6_NodeClick(main->node(6, c.then));
        qApp->removeEventFilter(&shown);
        EXPECT_EQ(shown.titles, (QStringList{c.first, c.then}));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->text(QAccessible::Name), c.then);
    }
}
