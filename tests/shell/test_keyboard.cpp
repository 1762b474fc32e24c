// A user who works from the keyboard alone: every key goes to the widget
// that has the focus, as the window system would send it, from the main
// window's group panel to a calculator's report.
#include "common/testui.h"
#include "common/widgetevents.h"
#include "platform/core/folders.h"
#include "platform/core/mdlcal.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/reportview.h"
#include "platform/windowregistry.h"
#include "shell/bannerstrip.h"
#include "shell/frmhydraulics.h"
#include "shell/navigation.h"
#include "shell/panelcontrol.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

// Presses `key` on whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    ASSERT_NE(focused(), nullptr);
    QTest::keyClick(focused(), key, mods);
}

// Types `text` a character at a time, each to whatever has the focus then.
void type(const QString& text)
{
    for (const QChar ch : text) {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), ch.toLatin1());
    }
}

// Presses `key` until `reached` holds, at most `most` times.
bool pressUntil(Qt::Key key, const std::function<bool()>& reached, int most = 40)
{
    for (int i = 0; i < most && !reached(); ++i) {
        if (!focused())
            return false;
        QTest::keyClick(focused(), key);
    }
    return reached();
}

bool activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

class KeyboardUser : public ::testing::Test {
protected:
    TestUi testUi;
    QTemporaryDir base;
    std::unique_ptr<FrmHydraulics> w;

    void SetUp() override
    {
        resetCal();
        setBaseFolderForTests(base.path());
        registerAllWindows();
        w = std::make_unique<FrmHydraulics>();
        w->show();
        ASSERT_TRUE(activate(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        unloadAllWindows();
        flushDeletes();
        setBaseFolderForTests(QString());
        resetCal();
    }
    PanelGroupHeader* header(int group) const { return w->PanelControl1->groupAt(group).header; }
};

// Tab reaches every group header, each one's tree after it while its group
// is open; the arrows go from header to header; Space and Enter open and
// close a group as a click does.
TEST_F(KeyboardUser, ReachesOpensAndClosesEveryGroup)
{
    PanelControl* panel = w->PanelControl1;
    ASSERT_EQ(panel->groupCount(), 6);
    header(0)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), header(0));
    // The first group starts open: its tree comes between the headers.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), w->treeView(1));
    for (int g = 1; g < 6; ++g) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), header(g)) << g;
    }
    for (int g = 4; g >= 0; --g) {
        press(Qt::Key_Up);
        EXPECT_EQ(focused(), header(g)) << g;
    }
    press(Qt::Key_Up);  // not past the first
    EXPECT_EQ(focused(), header(0));
    press(Qt::Key_Right);
    EXPECT_EQ(focused(), header(1));

    const struct {
        Qt::Key key;
        bool open;
    } toggles[] = {{Qt::Key_Space, true}, {Qt::Key_Return, false}, {Qt::Key_Enter, true}};
    for (const auto& t : toggles) {
        press(t.key);
        EXPECT_EQ(panel->isGroupOpen(1), t.open) << t.key;
        EXPECT_EQ(focused(), header(1));
    }
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), w->treeView(2));
    EXPECT_EQ(w->treeView(2)->accessibleName(), navGroupCaption(2));

    // After the last header, the menu button: Space opens the menu.
    header(5)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), w->Pic1->cmdmnu[0]);
    EXPECT_EQ(focused()->accessibleName(), QStringLiteral("菜单"));
    press(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return w->popupMenu()->isVisible(); }));
    w->popupMenu()->close();
}

// The whole way from the keys alone: the channel group opened from its
// header, 明渠均匀流 opened from its tree, a flow of 400 typed into the grid
// and the run started with Space on "开始计算", where the focus is again
// once its message is answered.
TEST_F(KeyboardUser, OpensAChannelTypesAFlowAndRunsIt)
{
    const int channels = 2;  // the third group holds the channel calculators
    ASSERT_TRUE(pressUntil(Qt::Key_Tab, [&] { return focused() == header(channels); }));
    press(Qt::Key_Space);
    ASSERT_TRUE(w->PanelControl1->isGroupOpen(channels));
    press(Qt::Key_Tab);
    QTreeWidget* tree = w->treeView(channels + 1);
    ASSERT_EQ(focused(), tree);
    auto at = [tree](const char* text) {
        return [tree, text] { return tree->currentItem() && tree->currentItem()->text(0) == QString::fromUtf8(text); };
    };
    ASSERT_TRUE(pressUntil(Qt::Key_Down, at("渠道水力计算")));
    press(Qt::Key_Right);  // the heading opens
    ASSERT_TRUE(pressUntil(Qt::Key_Down, at("明渠均匀流")));
    press(Qt::Key_Return);

    QPointer<QWidget> window = loadedWindow(QStringLiteral("FrmMQF"));
    ASSERT_TRUE(window);
    ASSERT_TRUE(activate(window));
    auto* grid = window->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(pressUntil(Qt::Key_Tab, [&] { return focused() == grid; }));
    ASSERT_TRUE(pressUntil(Qt::Key_Down, [&] {
        return grid->TextMatrix(grid->Row(), 0).startsWith(QStringLiteral("流量Q"));
    }));
    const int flowRow = grid->Row();
    type(QStringLiteral("400"));
    EXPECT_EQ(focused(), static_cast<QWidget*>(grid->editor()));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), grid);
    EXPECT_EQ(grid->TextMatrix(flowRow, 1), QStringLiteral("400"));

    ASSERT_TRUE(pressUntil(Qt::Key_Tab, [] {
        return focused() && focused()->objectName() == QStringLiteral("CmdCAL1");
    }));
    press(Qt::Key_Space);
    auto* report = window->findChild<ReportView*>(QStringLiteral("Txt2"));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->toPlainText().contains(QStringLiteral("流量Q=400"))) << report->toPlainText().left(400).toStdString();
    // "好消息" answered, the focus is back on "开始计算" (disabled while the
    // run lasted), not handed on to the top of the window.
    EXPECT_EQ(testUi.count(QStringLiteral("好消息")), 1);
    QApplication::processEvents();
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("CmdCAL1"));
}

} // namespace
