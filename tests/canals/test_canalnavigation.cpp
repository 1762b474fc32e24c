// The navigation nodes of the three canal calculators open their windows.
#include "canals/frmdhx.h"
#include "canals/frmjbd.h"
#include "canals/frmtzita.h"
#include "common/testui.h"
#include "platform/core/folders.h"
#include "platform/core/mdlcal.h"
#include "platform/windowregistry.h"
#include "shell/navigation.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CanalNavigation, NodesOpenTheirWindows)
{
    QTemporaryDir base;
    setBaseFolderForTests(base.path());
    resetCal();
    TestUi ui;
    registerAllWindows();
    struct Node {
        const char* group;
        const char* node;
        const char* window;
        const char* caption;
    };
    const Node nodes[] = {
        {"渠道及渠系建筑物水力计算", "渐变段", "FrmJBD", "渐变段"},
        {"渠道及渠系建筑物水力计算", "倒虹吸", "FrmDHX", "倒虹吸"},
        {"水电站引水系统水力计算", "T(卜)形岔管局部水头损失计算", "FrmTzita", "T(卜)形岔管局部水头损失计算"},
    };
    for (const Node& n : nodes) {
        int tree = 0;
        for (int k = 1; k <= 6; ++k)
            if (navGroupCaption(k) == QString::fromUtf8(n.group))
                tree = k;
        ASSERT_GT(tree, 0) << n.group;
        const NavAction* a = navActionAt(tree, navPositionOfText(tree, QString::fromUtf8(n.node)));
        ASSERT_NE(a, nullptr) << n.caption;
        ASSERT_EQ(QString::fromLatin1(a->window), QString::fromLatin1(n.window));
        QWidget* w = loadWindow(QString::fromLatin1(n.window));
        ASSERT_NE(w, nullptr) << n.window;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(n.window));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(n.caption));
        unloadWindow(QString::fromLatin1(n.window));
    }
    setBaseFolderForTests(QString());
}
