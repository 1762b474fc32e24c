#include "platform/windowregistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Records its close and deletion in a shared log, so that the order of an
// unload can be read back.
class LoggingWindow : public QWidget {
public:
    LoggingWindow(const QString& name, QStringList* log) : m_log(log)
    {
        setObjectName(name);
    }
    ~LoggingWindow() override { *m_log << QStringLiteral("delete ") + objectName(); }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        *m_log << QStringLiteral("close ") + objectName();
        QWidget::closeEvent(e);
    }

private:
    QStringList* m_log;
};

class WindowRegistryTest : public ::testing::Test {
protected:
    QStringList log;
    int created = 0;
    const QStringList names{QStringLiteral("WinA"), QStringLiteral("WinB"),
                            QStringLiteral("WinC")};

    void SetUp() override
    {
        for (const QString& n : names)
            registerWindow(n, [this, n] {
                ++created;
                return new LoggingWindow(n, &log);
            });
    }
    void TearDown() override
    {
        unloadAllWindows();
        for (const QString& n : names)
            unregisterWindow(n);
    }
};

TEST_F(WindowRegistryTest, SingleInstanceCreatedOnFirstShowAndBroughtBackUnchanged)
{
    EXPECT_EQ(loadedWindow(QStringLiteral("WinA")), nullptr);
    QWidget* a = showWindow(QStringLiteral("WinA"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->isWindow());
    a->setWindowTitle(QStringLiteral("edited"));
    a->hide();
    EXPECT_EQ(showWindow(QStringLiteral("WinA")), a);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->windowTitle(), QStringLiteral("edited"));
}

TEST_F(WindowRegistryTest, UnknownNameGivesNothing)
{
    EXPECT_FALSE(isWindowRegistered(QStringLiteral("NoSuchWindow")));
    EXPECT_EQ(showWindow(QStringLiteral("NoSuchWindow")), nullptr);
    EXPECT_EQ(loadWindow(QStringLiteral("NoSuchWindow")), nullptr);
    EXPECT_FALSE(unloadWindow(QStringLiteral("NoSuchWindow")));
    EXPECT_TRUE(loadedWindowNames().isEmpty());
}

TEST_F(WindowRegistryTest, ReloadDiscardsTheOldInstanceBeforeCreatingTheNew)
{
    QPointer<QWidget> first = loadWindow(QStringLiteral("WinB"));
    ASSERT_TRUE(first);
    log.clear();
    QWidget* second = reloadWindow(QStringLiteral("WinB"));
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(log, (QStringList{QStringLiteral("close WinB"), QStringLiteral("delete WinB")}));
    EXPECT_EQ(loadedWindow(QStringLiteral("WinB")), second);
}

TEST_F(WindowRegistryTest, UnloadingAWindowThatIsNotLoadedDoesNothing)
{
    EXPECT_FALSE(unloadWindow(QStringLiteral("WinC")));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(created, 0);
}

TEST_F(WindowRegistryTest, ClosingByTheUserUnloads)
{
    QPointer<QWidget> a = showWindow(QStringLiteral("WinA"));
    ASSERT_TRUE(a);
    a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(loadedWindow(QStringLiteral("WinA")), nullptr);
    EXPECT_TRUE(loadedWindowNames().isEmpty());
    QWidget* again = showWindow(QStringLiteral("WinA"));
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(created, 2);
}

TEST_F(WindowRegistryTest, UnloadAllClosesInLoadOrder)
{
    loadWindow(QStringLiteral("WinC"));
    showWindow(QStringLiteral("WinA"));
    loadWindow(QStringLiteral("WinB"));
    showWindow(QStringLiteral("WinC")); // already loaded: keeps its place
    EXPECT_EQ(loadedWindowNames(),
              (QStringList{QStringLiteral("WinC"), QStringLiteral("WinA"), QStringLiteral("WinB")}));
    log.clear();
    unloadAllWindows();
    EXPECT_EQ(log, (QStringList{QStringLiteral("close WinC"), QStringLiteral("delete WinC"),
                                QStringLiteral("close WinA"), QStringLiteral("delete WinA"),
                                QStringLiteral("close WinB"), QStringLiteral("delete WinB")}));
    EXPECT_TRUE(loadedWindowNames().isEmpty());
}

// A window that unloads another when it closes (a calculator closing its
// helper window) must not upset the unload of every window.
TEST_F(WindowRegistryTest, UnloadAllSurvivesAWindowThatUnloadsAnotherOnClose)
{
    class Closer : public QWidget {
    protected:
        void closeEvent(QCloseEvent* e) override
        {
            unloadWindow(QStringLiteral("WinB"));
            QWidget::closeEvent(e);
        }
    };
    registerWindow(QStringLiteral("Closer"), [] { return new Closer; });
    loadWindow(QStringLiteral("Closer"));
    QPointer<QWidget> b = loadWindow(QStringLiteral("WinB"));
    unloadAllWindows();
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(loadedWindowNames().isEmpty());
    unregisterWindow(QStringLiteral("Closer"));
}

} // namespace

namespace {

// A window opened in a mode gets it from its factory: the mode a caller
// gives, or the default the registration names when loaded without one.
TEST(ModeWindows, FactoryGetsTheGivenOrTheDefaultMode)
{
    const QString name = QStringLiteral("ModeWin");
    int defaultMode = 7;
    std::vector<int> made;
    registerModeWindow(name, [&](int mode) {
        made.push_back(mode);
        auto* w = new QWidget;
        w->setWindowTitle(QString::number(mode));
        return w;
    }, [&] { return defaultMode; }, {0, 1});

    QPointer<QWidget> first = reloadWindowInMode(name, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("1"));
    // The same name in another mode: the old instance goes first.
    QWidget* second = reloadWindowInMode(name, 0);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("0"));
    // Loaded already: showing it keeps it as it is.
    EXPECT_EQ(showWindow(name), second);
    unloadWindow(name);
    // Loaded without a mode: the default, read at load time.
    defaultMode = 2;
    ASSERT_NE(loadWindow(name), nullptr);
    EXPECT_EQ(made, std::vector<int>({1, 0, 2}));
    // The modes it was registered with, for the tests that visit each.
    EXPECT_EQ(windowModes(name), QList<int>({0, 1}));
    unloadWindow(name);
    unregisterWindow(name);

    // A window registered without modes is reloaded as it is, and has none.
    registerWindow(name, [] { return new QWidget; });
    EXPECT_TRUE(windowModes(name).isEmpty());
    EXPECT_NE(reloadWindowInMode(name, 3), nullptr);
    unloadWindow(name);
    unregisterWindow(name);
}

}  // namespace
