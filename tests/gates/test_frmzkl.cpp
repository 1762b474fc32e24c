// The gate-outflow window driven offscreen like a user.
#include "common/accessibilityon.h"
#include "common/windowfixture.h"

#include "gates/frmzkl.h"
#include "gates/core/gateparams.h"
#include "lookup/frmshell.h"
#include "platform/core/clock.h"
#include "common/stalecells.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs `act` on the lookup window once it is open, while the gate window
// waits for it.
void whenLookupOpen(std::function<void(FrmShell*)> act)
{
    QTimer::singleShot(0, [act] {
        FrmShell* s = currentLookup();
        ASSERT_NE(s, nullptr);
        act(s);
    });
}

class GateWindow : public WindowTest<FrmZKL> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<FrmZKL>::TearDown();
        setClockForTests(QDateTime());
    }
    QString report() const { return QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))); }
    QByteArray project() const { return fileBytes(QStringLiteral("工程1.zkl")); }
};

TEST_F(GateWindow, DefaultPressWritesProjectAndSettledReportAndRepeatsIt)
{
    openWindow();
    EXPECT_EQ(folder(), QDir(base.path()).filePath(QStringLiteral("闸孔出流")));
    EXPECT_EQ(grid->Rows(), 14);
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(project().count("\r\n"), 16);
    EXPECT_TRUE(project().startsWith("\"0\"\r\n\"0\"\r\n"));
    const QString first = report();
    EXPECT_TRUE(first.startsWith(QStringLiteral("\r\n计算日期：2026/5/4  13:02:01\r\n工程名称：工程1\r\n计算类型：闸孔出流\r\n")));
    EXPECT_TRUE(first.contains(QStringLiteral("\r\n收缩断面水深hc= 3.225(m)\r\n")));
    EXPECT_TRUE(first.contains(QStringLiteral("\r\n泄流型式：自由出流\r\n")));
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n")));
    EXPECT_GT(w->windowDischarge(), 1300.0f);
    // A second press from the same inputs gives the same report.
    compute();
    EXPECT_EQ(report(), first);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 2);
    EXPECT_TRUE(computeEnabled());
}

TEST_F(GateWindow, RejectionWritesTheProjectOnlyAndABadCellIsNamed)
{
    openWindow();
    setCell(zkl::row::Delta, QStringLiteral("10"));
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("重新选择"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("实用堰流")));
    EXPECT_FALSE(project().isEmpty());
    EXPECT_TRUE(report().isEmpty());
    EXPECT_TRUE(computeEnabled());
    ui.clear();
    setCell(zkl::row::Delta, QStringLiteral("30"));
    setCell(zkl::row::B, QString());
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("每孔净宽b(m)")));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
}

TEST_F(GateWindow, LayoutsFollowTheListsAndA19RowFileReopensWhole)
{
    openWindow();
    setCell(12, QStringLiteral("0.7"));
    choose(0, int(zkl::Sill::PracticalSill));
    EXPECT_EQ(cell(12), QStringLiteral("0.645"));  // every value reset
    choose(1, int(zkl::Gate::RadialGate));
    EXPECT_EQ(grid->Rows(), 16);
    EXPECT_EQ(cell(14), QStringLiteral("0.645"));
    choose(0, int(zkl::Sill::BreastWall));
    ASSERT_EQ(grid->Rows(), 19);
    EXPECT_EQ(cell(zkl::row::Delta), QStringLiteral("10"));
    setCell(16, QStringLiteral("0.75"));
    setCell(zkl::row::Phi, QStringLiteral("0.93"));
    compute();
    const QString path = filePath(QStringLiteral("工程1.zkl"));
    EXPECT_EQ(project().count("\r\n"), 21);

    openWindow();  // a fresh window on the plane gate and broad-crested sill
    ASSERT_EQ(grid->Rows(), 14);
    openProject(path);
    ASSERT_EQ(grid->Rows(), 19);
    EXPECT_EQ(w->sillIndex(), int(zkl::Sill::BreastWall));
    EXPECT_EQ(w->gateIndex(), int(zkl::Gate::RadialGate));
    EXPECT_EQ(cell(0), QStringLiteral("带胸墙的实用堰"));
    EXPECT_EQ(cell(1), QStringLiteral("弧形闸门"));
    EXPECT_EQ(cell(16), QStringLiteral("0.75"));
    EXPECT_EQ(cell(zkl::row::Phi), QStringLiteral("0.93"));
    // A cancelled open changes nothing.
    setCell(2, QStringLiteral("11"));
    openProject();
    EXPECT_EQ(cell(2), QStringLiteral("11"));
}

TEST_F(GateWindow, SigmaButtonUsesTheWindowsOwnDischarge)
{
    openWindow();
    choose(0, int(zkl::Sill::PracticalSill));
    setCell(zkl::row::Ht, QStringLiteral("12"));
    setCell(zkl::row::E, QStringLiteral("2"));
    plantStaleCells();  // whatever another window left is not read
    click(QStringLiteral("Cmd4"));
    EXPECT_EQ(cell(13), QStringLiteral("0.777"));
    choose(1, int(zkl::Gate::RadialGate));
    setCell(zkl::row::Ht, QStringLiteral("12"));
    setCell(zkl::row::E, QStringLiteral("2"));
    click(QStringLiteral("Cmd4"));
    EXPECT_EQ(cell(15), QStringLiteral("0.829"));
    EXPECT_TRUE(ui.messages.empty());
    // The layout defaults have no real σs: a message, the row unchanged.
    choose(1, int(zkl::Gate::PlaneGate));
    click(QStringLiteral("Cmd4"));
    EXPECT_EQ(cell(13), QStringLiteral("1.00"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
}

TEST_F(GateWindow, EveryLabelOfEveryLayoutShowsWhole)
{
    openWindow();
    w->show();
    for (int sill = 0; sill < zkl::SillCount; ++sill)
        for (int gate = 0; gate < 2; ++gate) {
            choose(0, sill);
            choose(1, gate);
            const QFontMetrics fm(grid->font());
            for (int row = 0; row < grid->Rows(); ++row)
                EXPECT_LE(fm.horizontalAdvance(grid->TextMatrix(row, 0)) + 8, grid->columnWidth(0))
                    << grid->TextMatrix(row, 0).toStdString();
            // The grid stands inside its group.
            EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("FraCS"))->rect().contains(
                QRect(grid->mapTo(w->findChild<QWidget*>(QStringLiteral("FraCS")), QPoint(0, 0)), grid->size())));
        }
}

TEST_F(GateWindow, GridHints)
{
    openWindow();
    w->MSFlexGrid1_Click(zkl::row::Phi, 1);
    EXPECT_TRUE(w->gridTipText().isEmpty());
    choose(0, int(zkl::Sill::BreastWall));
    w->MSFlexGrid1_Click(zkl::row::Phi, 1);
    EXPECT_EQ(w->gridTipText(), QStringLiteral("流速系数ф=0.85～0.95"));
    w->MSFlexGrid1_Click(14, 1);
    EXPECT_EQ(w->gridTipText(), QStringLiteral("P1/Hd=0.333,H/D=1.667"));
    EXPECT_TRUE(w->tooltipText().startsWith(QStringLiteral("μ——闸门全开胸墙流量系数")));
    w->MSFlexGrid1_Click(3, 1);
    EXPECT_TRUE(w->tooltipText().isEmpty());
}

TEST_F(GateWindow, EpsilonFromItsTableReachesTheEpsilonRowOnly)
{
    openWindow();
    // Plane gate, e/H 0.500: the picks under 0.45 and 0.55.
    whenLookupOpen([](FrmShell* s) {
        EXPECT_EQ(s->setUp().table->title, QStringLiteral("表3-4-1"));
        EXPECT_EQ(s->boxText(2), QStringLiteral("0.500"));
        EXPECT_EQ(s->queryLine7(), QStringLiteral("e/H=0.500"));
        s->MSFlexGrid2_Click(2, 8);
        s->MSFlexGrid2_Click(2, 10);
        s->CmdE1_Click();
    });
    click(QStringLiteral("Cmd5"));
    EXPECT_EQ(cell(12), QStringLiteral("0.6440"));
    // Closed without a pick: the row stays.
    setCell(12, QStringLiteral("0.62"));
    whenLookupOpen([](FrmShell* s) { s->close(); });
    click(QStringLiteral("Cmd5"));
    EXPECT_EQ(cell(12), QStringLiteral("0.62"));

    // Radial gate: table 3-4-2 at θ 78.463; one cell picked twice is its value.
    choose(1, int(zkl::Gate::RadialGate));
    whenLookupOpen([](FrmShell* s) {
        EXPECT_EQ(s->setUp().table->title, QStringLiteral("表3-4-2"));
        EXPECT_EQ(s->queryLine7(), QStringLiteral("θ=78.463"));
        s->MSFlexGrid2_Click(2, 10);
        s->MSFlexGrid2_Click(2, 10);
        s->CmdE1_Click();
    });
    click(QStringLiteral("Cmd5"));
    EXPECT_EQ(cell(14), QStringLiteral("0.6270"));
    EXPECT_EQ(cell(15), QStringLiteral("1.00"));
}

TEST_F(GateWindow, SubmergenceChartOfTheBroadCrestedSill)
{
    openWindow();
    // Before any press the window's discharge is 0: submerged, the chart.
    whenLookupOpen([](FrmShell* s) {
        EXPECT_EQ(s->queryLine0(), QStringLiteral("e/H=0.500"));
        EXPECT_EQ(s->queryLine7(), QStringLiteral("Δz/H=0.800"));
        s->Textm1_Change(0, QStringLiteral("0.4"));
        s->Textm1_Change(1, QStringLiteral("0.6"));
        s->Textm1_Change(3, QStringLiteral("0.8"));
        s->Textm1_Change(4, QStringLiteral("0.9"));
        s->CmdE1_Click();
    });
    click(QStringLiteral("Cmd4"));
    EXPECT_EQ(cell(13), QStringLiteral("0.850"));
    // After a press the window's own discharge gives free outflow: no
    // lookup, the row as it was.
    compute();
    click(QStringLiteral("Cmd4"));
    EXPECT_EQ(currentLookup(), nullptr);
    EXPECT_EQ(cell(13), QStringLiteral("0.850"));
}

// The pictures from the keys: Space on a picture button lays the picture over
// the window with the focus on it, heard by what it shows; Tab goes round the
// picture's own controls, never to those it covers; Esc, Enter or Space
// close it as a click does, and the focus is back on the button.
TEST_F(GateWindow, PicturesOpenAndCloseFromTheKeys)
{
    openWindow();
    auto* frame = child<QGroupBox>(QStringLiteral("FraPIC"));
    auto* counter = child<QSpinBox>(QStringLiteral("UpDown1"));
    auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    };
    struct Case {
        const char* button;
        const char* shows;
        Qt::Key close;
    };
    const Case cases[] = {{"Cmd2", "流速系数ф查图表", Qt::Key_Escape},
                          {"Cmd3", "堰流型式示意图", Qt::Key_Escape},
                          {"Cmd2", "流速系数ф查图表", Qt::Key_Return},
                          {"Cmd3", "堰流型式示意图", Qt::Key_Space}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + QKeySequence(c.close).toString().toStdString());
        auto* button = child<QToolButton>(QString::fromLatin1(c.button));
        button->setFocus();
        press(Qt::Key_Space);
        ASSERT_TRUE(frame->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), frame);
        EXPECT_EQ(frame->accessibleName(), QStringLiteral("示意图：") + QString::fromUtf8(c.shows));
        for (int k = 0; k < 4; ++k) {
            press(k % 2 ? Qt::Key_Backtab : Qt::Key_Tab, k % 2 ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f == frame || frame->isAncestorOf(f)) << f->objectName().toStdString();
        }
        EXPECT_EQ(QApplication::focusWidget(), frame);
        press(c.close);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), button);
    }

    // The counter of the sill pictures is worked from the keys, and Esc
    // closes the picture from it too.
    auto* button = child<QToolButton>(QStringLiteral("Cmd3"));
    button->setFocus();
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    ASSERT_TRUE(counter->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == counter);
    press(Qt::Key_Up);
    EXPECT_EQ(counter->value(), 1);
    EXPECT_TRUE(child<QLabel>(QStringLiteral("ImgTU(1)"))->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), button);
}

// The pictures by ear: the φ table is heard with its values as text, the
// sill pictures by what each shows; Tab inside a picture reaches only
// controls a reader hears by name (the counter with its value and the
// picture it shows), and nothing in it is described by a mouse click.
TEST_F(GateWindow, PicturesAreHeardByWhatTheyShow)
{
    AccessibilityOn reader;
    openWindow();
    auto* frame = child<QGroupBox>(QStringLiteral("FraPIC"));
    auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    };
    const struct {
        const char* button;
        int counterUps;  // presses of Up on the counter, where there is one
        QStringList heard;
    } cases[] = {
        {"Cmd2", 0,
         {QStringLiteral("低曲线型实用堰溢流，φ=0.90～0.95"), QStringLiteral("低曲线型实用堰顶闸孔（或胸墙）出流，φ=0.85～0.95"),
          QStringLiteral("折线型实用堰及宽顶堰溢流，φ=0.80～0.90"),
          QStringLiteral("折线型实用堰及宽顶堰闸孔（或胸墙）出流，φ=0.75～0.85")}},
        {"Cmd3", 0, {QStringLiteral("宽顶堰闸孔出流示意图")}},
        {"Cmd3", 2, {QStringLiteral("实用堰胸墙出流示意图")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " +" + std::to_string(c.counterUps));
        child<QToolButton>(QString::fromLatin1(c.button))->setFocus();
        press(Qt::Key_Space);
        ASSERT_EQ(QApplication::focusWidget(), frame);
        for (int k = 0; k < c.counterUps; ++k) {
            auto* counter = child<QSpinBox>(QStringLiteral("UpDown1"));
            counter->setFocus();
            press(Qt::Key_Up);
        }
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(frame);
        ASSERT_TRUE(picture);
        for (const QString& shown : c.heard)
            EXPECT_TRUE(picture->text(QAccessible::Description).contains(shown))
                << picture->text(QAccessible::Description).toStdString();
        // Every stop Tab reaches inside, heard by a name, a counter with
        // its value and the picture it turns to.
        frame->setFocus();
        for (int k = 0; k < 3; ++k) {
            QWidget* f = QApplication::focusWidget();
            QAccessibleInterface* stop = QAccessible::queryAccessibleInterface(f);
            ASSERT_TRUE(stop);
            SCOPED_TRACE(f->objectName().toStdString());
            EXPECT_FALSE(stop->text(QAccessible::Name).trimmed().isEmpty());
            EXPECT_NE(stop->text(QAccessible::Name), QStringLiteral("示意图"));
            if (qobject_cast<QSpinBox*>(f)) {
                EXPECT_FALSE(stop->text(QAccessible::Value).isEmpty());
                EXPECT_TRUE(stop->text(QAccessible::Description).contains(c.heard.front()));
            }
            press(Qt::Key_Tab);
        }
        for (QWidget* w : frame->findChildren<QWidget*>()) {
            QAccessibleInterface* inside = QAccessible::queryAccessibleInterface(w);
            if (inside && w->isVisible()) {
                EXPECT_FALSE(inside->text(QAccessible::Description).contains(QStringLiteral("点击")))
                    << w->objectName().toStdString();
            }
        }
        frame->setFocus();
        press(Qt::Key_Escape);
        ASSERT_FALSE(frame->isVisible());
    }
}

}  // namespace
