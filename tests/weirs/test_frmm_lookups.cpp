// The discharge-coefficient window's chart and table lookups, driven as a
// user does: the WES chart read in "开始计算", the c chart and the three
// Creager-Ofitserov tables from their buttons.
#include "chartclick.h"
#include "common/windowfixture.h"
#include "lookup/core/chartcalibration.h"
#include "lookup/chartart.h"
#include "lookup/chartview.h"
#include "lookup/frmshell.h"
#include "platform/windowregistry.h"
#include "weirs/frmm.h"
#include "common/stalecells.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QTimer>
#include <functional>

namespace {

using B = InterpolationBoxes;

// Fixture for driving Frmm's lookups: each lookup comes up as a FrmShell found through
// currentLookup, and teardown closes whichever one is still up before the base fixture's own
// teardown runs.
class FrmmLookups : public WindowTest<Frmm> {
protected:
    void TearDown() override
    {
        // An assertion that fails inside a lookup callback returns before the callback closes its
        // window, so without this the lookup would outlive the test.
        if (FrmShell* s = currentLookup())
            s->close();
        WindowTest<Frmm>::TearDown();
    }
    // Runs `act` on the lookup window once it is open (inside its modal
    // loop), then `trigger` opens it.
    void withLookup(std::function<void(FrmShell*)> act, std::function<void()> trigger)
    {
        bool ran = false;
        // A zero-delay timer fires only once an event loop runs, so here it fires inside the modal
        // loop that trigger enters, after the lookup is shown; if trigger opens nothing modal, the
        // timer has not fired when trigger returns and the check on ran fails.
        QTimer::singleShot(0, [act, &ran] {
            FrmShell* s = currentLookup();
            // A failing ASSERT here leaves only the lambda, so ran stays false and the EXPECT
            // after trigger reports it too.
            ASSERT_NE(s, nullptr);
            ran = true;
            act(s);
        });
        trigger();
        EXPECT_TRUE(ran);
    }
    void clickChart(FrmShell* s, double h, double v)
    {
        ASSERT_NE(s->chartView(), nullptr);
        // chartPixel turns the chart values h and v into a widget point for the chart being shown,
        // so clicks follow the chart's calibration rather than fixed pixels.
        QTest::mouseClick(s->chartView(), Qt::LeftButton, {}, chartPixel(s->chartView()->chart(), h, v));
    }
    // y interpolated at x from the boxes' two points, in four decimals.
    static QString expectedY(FrmShell* s)
    {
        const double x = s->boxText(B::X).toDouble(), x1 = s->boxText(B::X1).toDouble(),
                     y1 = s->boxText(B::Y1).toDouble(), x2 = s->boxText(B::X2).toDouble(),
                     y2 = s->boxText(B::Y2).toDouble();
        // Straight-line interpolation: x 0.5 between (0.4, 1.0) and (0.6, 1.2) gives 1.0 + 0.1 ×
        // 0.2 / 0.2 = 1.1000, formatted like the Y box so the two compare as text.
        return QString::number(y1 + (x - x1) * (y2 - y1) / (x2 - x1), 'f', 4);
    }
};

// Variant 2 with cell 6 at 1.02: compute opens the WES chart modally, with the magnifier switch
// disabled but the lens shown, and the two clicks' interpolated y flows into the report's m and
// then into the saved project.
TEST_F(FrmmLookups, LowWesWeirReadsMOffTheChartAndTheProjectReopens)
{
    openWindow(2);
    setCell(6, QStringLiteral("1.02"));
    QString y;
    bool modal = false, switchEnabled = true, lensShown = false;
    withLookup(
        [&](FrmShell* s) {
            modal = s->isModal();
            switchEnabled = s->magnifierSwitch()->isEnabled();
            lensShown = s->magnifier() && s->magnifier()->isVisible();
            EXPECT_EQ(s->boxText(B::X), QStringLiteral("0.510"));
            clickChart(s, 0.95, 0.30);
            clickChart(s, 0.99, 0.70);
            y = s->boxText(B::Y);
            EXPECT_EQ(y, expectedY(s));
            s->CmdE1_Click();
        },
        [&] { compute(); });
    EXPECT_TRUE(modal);
    EXPECT_FALSE(switchEnabled);
    EXPECT_TRUE(lensShown);
    ASSERT_FALSE(y.isEmpty());
    // Worked in float so the four-decimal text matches the report; e.g. y = 0.9000 gives 1.02 ×
    // 0.4518 = 0.4608.
    const float m = 1.02f * static_cast<float>(y.toDouble() * 0.502);
    EXPECT_TRUE(shownReport().contains(QStringLiteral("流量系数m=") + QString::number(m, 'f', 4)))
        << shownReport().toStdString();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_TRUE(computeEnabled());

    const QString path = filePath(QStringLiteral("工程1.mm"));
    ASSERT_TRUE(QFile::exists(path));
    // Cell 3 is changed after the save, so only the reopened file can bring back the 8 it held
    // during the run.
    setCell(3, QStringLiteral("9"));
    openProject(path);
    EXPECT_EQ(cell(3), QStringLiteral("8"));
    EXPECT_EQ(cell(6), QStringLiteral("1.02"));
}

// Closing the chart after one point leaves y unread: the run ends with a 提示 message instead of
// 好消息, writes no report file, shows no report, and compute is enabled again.
TEST_F(FrmmLookups, AWesChartClosedAfterOneClickGivesNoReport)
{
    openWindow(2);
    withLookup(
        [&](FrmShell* s) {
            clickChart(s, 0.95, 0.30);
            s->close();
        },
        [&] { compute(); });
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_EQ(ui.count(QStringLiteral("提示")), 1);
    EXPECT_TRUE(shownReport().isEmpty());
    EXPECT_FALSE(files().contains(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(computeEnabled());
}

TEST_F(FrmmLookups, SlopeCorrectionFromTheInsetBesideTheWindow)
{
    openWindow(2);
    // The chart reads its query from the request, not from shared cells.
    plantStaleCells();
    // Cmd7 opens the chart without a modal loop, so the lookup is driven directly once the click
    // returns.
    click(QStringLiteral("Cmd7"));
    FrmShell* s = currentLookup();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isModal());
    EXPECT_TRUE(s->magnifierSwitch()->isEnabled());
    EXPECT_TRUE(s->magnifierSwitch()->isVisibleTo(s));
    ASSERT_NE(s->magnifier(), nullptr);
    EXPECT_TRUE(s->magnifier()->isVisible());
    EXPECT_EQ(s->queryLine0(), QStringLiteral("P/Hd=0.400"));
    EXPECT_EQ(s->queryLine7(), QStringLiteral("H0/Hd=0.510"));
    // Opening the chart did not overwrite the planted cells either.
    EXPECT_TRUE(cellsStillStale());
    EXPECT_EQ(s->boxText(B::X), QStringLiteral("0.400"));
    // Two points in the inset (P/Hd, c), placed on the main zone's values.
    const QPointF a = chart::wesInsetToMain(0.3, 1.02), b = chart::wesInsetToMain(0.6, 1.01);
    clickChart(s, a.x(), a.y());
    // One point is not yet a reading: the view still shows its prompt tooltip.
    EXPECT_EQ(s->chartView()->toolTip(), QStringLiteral("单击图表交互输入c值"));
    clickChart(s, b.x(), b.y());
    const QString y = s->boxText(B::Y);
    EXPECT_EQ(y, expectedY(s));
    s->CmdE1_Click();
    // CmdE1_Click hands the interpolated y back into Frmm's cell 6 as the same text.
    EXPECT_EQ(cell(6), y);
}

TEST_F(FrmmLookups, SlopeCorrectionOpenedFromTheWeirFlowWindowIsModalWithoutTheSwitch)
{
    // A plain QWidget registered and shown under the name FrmYL is enough to make this lookup
    // modal and hide its switch; it is unloaded and unregistered afterwards so later tests do not
    // see it.
    registerWindow(QStringLiteral("FrmYL"), [] { return new QWidget; });
    showWindow(QStringLiteral("FrmYL"));
    openWindow(2);
    bool modal = false, switchShown = true;
    withLookup(
        [&](FrmShell* s) {
            modal = s->isModal();
            switchShown = s->magnifierSwitch()->isVisibleTo(s);
            EXPECT_EQ(s->magnifier(), nullptr);
            s->close();
        },
        [&] { click(QStringLiteral("Cmd7")); });
    unloadWindow(QStringLiteral("FrmYL"));
    unregisterWindow(QStringLiteral("FrmYL"));
    EXPECT_TRUE(modal);
    EXPECT_FALSE(switchShown);
}

TEST_F(FrmmLookups, HeadCoefficientPickedInItsTableIsReported)
{
    openWindow(3);
    QString y;
    withLookup(
        [&](FrmShell* s) {
            EXPECT_EQ(s->queryLine7(), QStringLiteral("H/Hd=0.500"));
            EXPECT_EQ(s->queryLine0(), QStringLiteral("θ1=45°"));
            // Two picks in column 7, rows 5 and 7, become the interpolation's points, whose y is
            // 0.9370.
            s->MSFlexGrid2_Click(5, 7);
            s->MSFlexGrid2_Click(7, 7);
            y = s->boxText(B::Y);
            s->CmdE1_Click();
        },
        [&] { click(QStringLiteral("Cmd5")); });
    EXPECT_EQ(y, QStringLiteral("0.9370"));
    EXPECT_EQ(cell(10), y);
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_TRUE(shownReport().contains(QStringLiteral("水头差度系数σH=0.937"))) << shownReport().toStdString();
}

TEST_F(FrmmLookups, ShapeAndInclineTablesShowTheirQueriesAndHandBackToTheirRows)
{
    openWindow(3);
    withLookup(
        [&](FrmShell* s) {
            EXPECT_EQ(s->queryLine0(), QStringLiteral("θ2=60°"));
            EXPECT_EQ(s->queryLine7(), QStringLiteral("l/P=1.800"));
            EXPECT_EQ(s->readout(), QStringLiteral("θ1=45°"));
            auto* g = s->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid2"));
            EXPECT_EQ(g->toolTip(), QStringLiteral("形状系数σφ，点击可以选取σφ值"));
            // The table shows the literal text " --", leading space included, at row 36, column 3.
            EXPECT_EQ(g->item(36, 3)->text(), QStringLiteral(" --"));
            s->MSFlexGrid2_Click(18, 5);  // θ1 45, θ2 ≥60: l/P 0.9 and 1.0
            s->MSFlexGrid2_Click(18, 6);
            s->CmdE1_Click();
        },
        [&] { click(QStringLiteral("Cmd2")); });
    // Extrapolated to l/P = 1.8: 0.978 + 0.9/0.1 × 0.022.
    EXPECT_EQ(cell(9), QStringLiteral("1.1760"));

    withLookup(
        [&](FrmShell* s) {
            EXPECT_EQ(s->queryLine0(), QStringLiteral("α=60°"));
            EXPECT_EQ(s->queryLine7(), QStringLiteral("δ/H=0.800"));
            EXPECT_EQ(s->readout(), QStringLiteral("P/H=1.000"));
            s->close();
        },
        [&] { click(QStringLiteral("Cmd6")); });
    EXPECT_EQ(cell(11), QStringLiteral("1.00"));  // nothing picked, nothing handed back
}

TEST_F(FrmmLookups, AZeroHeightStopsTheButtonWithAMessage)
{
    openWindow(3);
    // Cell 3 at zero stops Cmd2 before any lookup opens; the one message names the row by its
    // label.
    setCell(3, QStringLiteral("0"));
    click(QStringLiteral("Cmd2"));
    EXPECT_EQ(currentLookup(), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("上游堰高P(m)")));
}

}  // namespace
