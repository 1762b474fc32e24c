// The pipe tree's water-hammer nodes open their windows.
#include "common/testui.h"
#include "platform/core/folders.h"
#include "platform/core/mdlcal.h"
#include "platform/windowregistry.h"
#include "shell/navigation.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WaterHammerNavigation, PipeNodesOpenTheirWindows)
{
    QTemporaryDir base;
    // Points the base folder at a temporary directory that is deleted when `base` goes out of
    // scope, so the test leaves no files behind.
    setBaseFolderForTests(base.path());
    resetCal();
    TestUi ui;
    registerAllWindows();
    EXPECT_TRUE(isWindowRegistered(QStringLiteral("FrmK")));
    struct Node {
        const char* node;
        const char* window;
        const char* caption;
    };
    const Node nodes[] = {
        {"简单管道特征线法水击计算", "FrmSJ", "水击计算(特征性法)"},
        {"复杂管道水击参数计算", "FrmSjcs", "复杂管道水击参数计算"},
    };
    // Group 4 is checked first so that the positions looked up below are known to lie in the pipe
    // group.
    ASSERT_EQ(navGroupCaption(4), QStringLiteral("管道及管网水力计算"));
    for (const Node& n : nodes) {
        // Finds the node by its visible text, then takes the action stored at that position.
        const NavAction* a = navActionAt(4, navPositionOfText(4, QString::fromUtf8(n.node)));
        ASSERT_NE(a, nullptr) << n.window;
        ASSERT_EQ(QString::fromLatin1(a->window), QString::fromLatin1(n.window));
        QWidget* w = loadWindow(QString::fromLatin1(n.window));
        ASSERT_NE(w, nullptr) << n.window;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(n.caption));
        // Each window is unloaded before the next node is tried.
        unloadWindow(QString::fromLatin1(n.window));
    }
    // Clears the base folder before `base` deletes its directory.
    setBaseFolderForTests(QString());
}
