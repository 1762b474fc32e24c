// The main window as a screen reader's user hears it, with accessibility
// switched on as a reader switches it on: a group header says whether its
// group is open and tells the reader when that changes, the menu button is a
// button that presses, and a tree entered from the keys says its current
// node.
#include "common/accessibilityon.h"
#include "common/testui.h"
#include "common/widgetevents.h"
#include "platform/core/folders.h"
#include "platform/core/mdlcal.h"
#include "platform/windowregistry.h"
#include "shell/bannerstrip.h"
#include "shell/frmhydraulics.h"
#include "shell/navigation.h"
#include "shell/panelcontrol.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The focus events a reader was sent, with the child (a node of a tree)
// each named, in order.
struct FocusHeard {
    QObject* object;
    QString name;  // the name of what had the focus: the child's where one
};

std::vector<FocusHeard>& focusHeard()
{
    static std::vector<FocusHeard> list;
    return list;
}

QAccessible::UpdateHandler previousHandler = nullptr;

void hearFocus(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus)
        if (QAccessibleInterface* iface = event->accessibleInterface())
            focusHeard().push_back({event->object(), iface->text(QAccessible::Name)});
    if (previousHandler)
        previousHandler(event);
}

class MainWindowByEar : public ::testing::Test {
protected:
    TestUi testUi;
    QTemporaryDir base;
    std::unique_ptr<AccessibilityOn> reader;
    std::unique_ptr<FrmHydraulics> w;

    void SetUp() override
    {
        resetCal();
        setBaseFolderForTests(base.path());
        registerAllWindows();
        reader = std::make_unique<AccessibilityOn>();
        previousHandler = QAccessible::installUpdateHandler(&hearFocus);
        focusHeard().clear();
        w = std::make_unique<FrmHydraulics>();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        unloadAllWindows();
        flushDeletes();
        QAccessible::installUpdateHandler(previousHandler);
        reader.reset();
        setBaseFolderForTests(QString());
        resetCal();
    }
    PanelGroupHeader* header(int group) const { return w->PanelControl1->groupAt(group).header; }
    static QAccessibleInterface* heard(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
};

// Every header is a check box by its caption, checked exactly while its
// group is open. Space, Enter, a click and the reader's own toggle action
// each open or close the group, and each change is told to the reader.
TEST_F(MainWindowByEar, AGroupHeaderSaysWhetherItsGroupIsOpenAndTellsTheChange)
{
    PanelControl* panel = w->PanelControl1;
    ASSERT_EQ(panel->groupCount(), 6);
    for (int g = 0; g < 6; ++g) {
        QAccessibleInterface* iface = heard(header(g));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::CheckBox) << g;
        EXPECT_EQ(iface->text(QAccessible::Name), navGroupCaption(g + 1)) << g;
        EXPECT_TRUE(iface->state().checkable) << g;
        EXPECT_EQ(bool(iface->state().checked), panel->isGroupOpen(g)) << g;
    }

    PanelGroupHeader* second = header(1);
    second->setFocus(Qt::TabFocusReason);
    QAccessibleActionInterface* actions = heard(second)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    const struct {
        const char* how;
        std::function<void()> act;
        bool open;
    } steps[] = {
        {"Space", [&] { QTest::keyClick(second, Qt::Key_Space); }, true},
        {"Enter", [&] { QTest::keyClick(second, Qt::Key_Return); }, false},
        {"a click", [&] { QTest::mouseClick(second, Qt::LeftButton); }, true},
        {"the toggle action", [&] { actions->doAction(QAccessibleActionInterface::toggleAction()); }, false},
    };
    for (const auto& s : steps) {
        reader->forget();
        s.act();
        EXPECT_EQ(panel->isGroupOpen(1), s.open) << s.how;
        EXPECT_EQ(bool(heard(second)->state().checked), s.open) << s.how;
        EXPECT_EQ(reader->of(second, QAccessible::StateChanged).size(), 1u) << s.how;
    }
}

// The menu button is heard as the button "菜单" (not as its picture) and the
// reader's press action opens the menu, as Space does.
TEST_F(MainWindowByEar, TheMenuButtonIsAButtonThatPresses)
{
    MenuButtonImage* button = w->Pic1->cmdmnu[0];
    QAccessibleInterface* iface = heard(button);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("菜单"));
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    button->setFocus(Qt::TabFocusReason);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(waitFor([&] { return w->popupMenu()->isVisible(); }));
    w->popupMenu()->close();
}

// Tab into a tree: the last thing the reader is told has the focus is the
// tree's current node, the first node on the first entry and the node the
// user left it on when coming back.
TEST_F(MainWindowByEar, EnteringATreeSaysItsCurrentNode)
{
    QTreeWidget* tree = w->treeView(1);
    auto lastFocus = [] { return focusHeard().empty() ? QString() : focusHeard().back().name; };

    header(0)->setFocus(Qt::TabFocusReason);
    focusHeard().clear();
    QTest::keyClick(header(0), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tree);
    EXPECT_TRUE(waitFor([&] { return lastFocus() == QStringLiteral("施工导流"); })) << lastFocus().toStdString();

    // Down twice: 施工截流 (the first heading is closed), then its node.
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    ASSERT_EQ(tree->currentItem(), w->node(1, QStringLiteral("单戗立堵截流水力计算")));
    QTest::keyClick(tree, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), header(0));
    focusHeard().clear();
    QTest::keyClick(header(0), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tree);
    EXPECT_TRUE(waitFor([&] { return lastFocus() == QStringLiteral("单戗立堵截流水力计算"); }))
        << lastFocus().toStdString();
}

} // namespace
