// The gate-outflow window driven offscreen like a user.
#include "common/windowfixture.h"

#include "outlets/frmzkl.h"
#include "outlets/gatelayout.h"
#include "platform/clock.h"

#include <QPushButton>

namespace {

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
    choose(0, zkl::PracticalSill);
    EXPECT_EQ(cell(12), QStringLiteral("0.645"));  // every value reset
    choose(1, zkl::RadialGate);
    EXPECT_EQ(grid->Rows(), 16);
    EXPECT_EQ(cell(14), QStringLiteral("0.645"));
    choose(0, zkl::BreastWall);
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
    EXPECT_EQ(w->sillIndex(), zkl::BreastWall);
    EXPECT_EQ(w->gateIndex(), zkl::RadialGate);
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
    choose(0, zkl::PracticalSill);
    setCell(zkl::row::Ht, QStringLiteral("12"));
    setCell(zkl::row::E, QStringLiteral("2"));
    cal().DischargeQ = 5000;  // another calculator's discharge is not read
    click(QStringLiteral("Cmd4"));
    EXPECT_EQ(cell(13), QStringLiteral("0.777"));
    choose(1, zkl::RadialGate);
    setCell(zkl::row::Ht, QStringLiteral("12"));
    setCell(zkl::row::E, QStringLiteral("2"));
    click(QStringLiteral("Cmd4"));
    EXPECT_EQ(cell(15), QStringLiteral("0.829"));
    EXPECT_TRUE(ui.messages.empty());
    // The layout defaults have no real σs: a message, the row unchanged.
    choose(1, zkl::PlaneGate);
    click(QStringLiteral("Cmd4"));
    EXPECT_EQ(cell(13), QStringLiteral("1.00"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
}

TEST_F(GateWindow, GridHints)
{
    openWindow();
    w->MSFlexGrid1_Click(zkl::row::Phi, 1);
    EXPECT_TRUE(w->gridTipText().isEmpty());
    choose(0, zkl::BreastWall);
    w->MSFlexGrid1_Click(zkl::row::Phi, 1);
    EXPECT_EQ(w->gridTipText(), QStringLiteral("流速系数ф=0.85～0.95"));
    w->MSFlexGrid1_Click(14, 1);
    EXPECT_EQ(w->gridTipText(), QStringLiteral("P1/Hd=0.333,H/D=1.667"));
    EXPECT_TRUE(w->tooltipText().startsWith(QStringLiteral("μ——闸门全开胸墙流量系数")));
    w->MSFlexGrid1_Click(3, 1);
    EXPECT_TRUE(w->tooltipText().isEmpty());
}

}  // namespace
