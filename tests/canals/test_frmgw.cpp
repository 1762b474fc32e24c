#include "canals/frmgw.h"
#include "common/windowfixture.h"
#include "common/windowgolden.h"
#include "gwthreeloop_network.h"
#include "gwsketch_network.h"
#include "platform/balloontip.h"
#include "platform/numericedit.h"
#include "platform/core/projectfile.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QLayout>
#include <QTabWidget>
#include <QTextEdit>

namespace {

class GwWindow : public WindowTest<FrmGW> {
protected:
    void SetUp() override
    {
        gridName = QStringLiteral("MSFlexGrid2");
        computeButton = QStringLiteral("CmdCal");
    }

    ParamGrid* nodeGrid() const { return child<ParamGrid>(QStringLiteral("MSFlexGrid1")); }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(QString::fromLatin1(name)); }
    QSpinBox* counter(const char* name) const { return child<QSpinBox>(QString::fromLatin1(name)); }
    bool shown(const char* name) const { return !child<QWidget>(QString::fromLatin1(name))->isHidden(); }

    // A user's edit of a cell: the click, the text typed, the focus leaving.
    void typeInNodeCell(int row, int col, const QString& text)
    {
        w->MSFlexGrid1_Click(row, col);
        ASSERT_TRUE(nodeGrid()->isEditing());
        nodeGrid()->editor()->setText(text);
        nodeGrid()->commitEdit();
    }
    void typeInLoopCell(int row, int col, const QString& text)
    {
        w->MSFlexGrid2_Click(row, col);
        ASSERT_TRUE(grid->isEditing());
        grid->editor()->setText(text);
        grid->commitEdit();
    }

    void enterNodes(const std::vector<float>& supply = {0, -100, 30, 30, 40})
    {
        const gw::NodeLists nodes = gwtest::sketchNodes(supply);
        box("TxtJD")->setText(QStringLiteral("4"));
        for (int k = 1; k <= 4; ++k) {
            counter("UpDown1")->setValue(k);
            box("TxtJDq")->setText(QString::number(nodes.supply[k]));
            box("TxtJDi")->setText(QString::number(nodes.pipeCount[k]));
        }
        click(QStringLiteral("Command1"));
        const QStringList pipes = gwtest::sketchPipes();
        for (int c = 0; c < pipes.size(); ++c)
            typeInNodeCell(2, c + 1, pipes[c]);
    }
    void enterLoops()
    {
        click(QStringLiteral("Command1"));  // loop editing
        box("TxtGH")->setText(QStringLiteral("2"));
        for (int j = 1; j <= 2; ++j) {
            counter("UpDown2")->setValue(j);
            box("TxtGHm")->setText(QStringLiteral("3"));
        }
        click(QStringLiteral("Command1"));  // the loop table
        const auto loops = gwtest::sketchLoops();
        for (size_t n = 0; n < loops.size(); ++n) {
            const int c = int(n) + 2;
            typeInLoopCell(1, c, QString::number(loops[n].startNode));
            typeInLoopCell(2, c, QString::number(loops[n].pipe));
            typeInLoopCell(5, c, QString::number(loops[n].length));
            typeInLoopCell(6, c, QString::number(loops[n].diameterMm));
            typeInLoopCell(7, c, QString::number(loops[n].roughness));
        }
    }
    void enterSketch()
    {
        openWindow();
        enterNodes();
        enterLoops();
    }

    QStringList loopRow(int row) const
    {
        QStringList l;
        for (int c = 2; c < grid->Cols(); ++c)
            l << grid->TextMatrix(row, c);
        return l;
    }
    QStringList nodeRow(int row) const
    {
        QStringList l;
        for (int c = 1; c < nodeGrid()->Cols(); ++c)
            l << nodeGrid()->TextMatrix(row, c);
        return l;
    }
};

} // namespace

TEST_F(GwWindow, SketchNetworkBalancesEndToEnd)
{
    const GoldenClock clock;
    enterSketch();
    EXPECT_EQ(nodeRow(3), (QStringList{"1", "1", "-1", "1", "1", "-1", "-1", "1", "-1", "-1"}));
    EXPECT_EQ(nodeRow(4), (QStringList{"50", "50", "50", "10", "10", "10", "50", "30", "10", "30"}));
    EXPECT_EQ(loopRow(3), (QStringList{"50", "10", "50", "10", "30", "10"}));
    EXPECT_EQ(loopRow(4), (QStringList{"1", "1", "-1", "1", "-1", "-1"}));

    compute();
    checkWindowGolden(QStringLiteral("canals/golden/gw-sketch"), w.get(), ui, folder(), base.path());
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_TRUE(ui.messages.empty());  // balanced: no message at all
    EXPECT_EQ(files(), QStringList{QStringLiteral("工程1.gw")});
    const auto worked = gwtest::sketchBalancedFlows();
    const auto loops = gwtest::sketchLoops();
    const QStringList flows = loopRow(8), losses = loopRow(9);
    for (size_t n = 0; n < loops.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(flows[int(n)].toDouble(), worked[loops[n].pipe - 1], 0.02);
        EXPECT_EQ(flows[int(n)].split('.').value(1).size(), 3);  // three decimals
    }
    // Pipe 3 in both loops shows the same results.
    EXPECT_EQ(flows[1], flows[5]);
    EXPECT_EQ(losses[1], losses[5]);
    // Loop closures from the shown losses.
    const double w1 = losses[0].toDouble() + losses[1].toDouble() - losses[2].toDouble();
    const double w2 = losses[3].toDouble() - losses[4].toDouble() - losses[5].toDouble();
    EXPECT_LE(std::fabs(w1), 0.002);
    EXPECT_LE(std::fabs(w2), 0.002);
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("Cmdxle"))->isEnabled());
    EXPECT_TRUE(computeEnabled());

    // The file was written before the balancing: 122 lines, bare supplies,
    // quoted cells, result rows still empty.
    const QList<QByteArray> lines = fileBytes(QStringLiteral("工程1.gw")).split('\n');
    ASSERT_EQ(lines.size(), 123);  // the last line end leaves an empty piece
    EXPECT_EQ(lines[0], "\"4\"\r");
    EXPECT_EQ(lines[1], "-100\r");
    EXPECT_EQ(lines[2], "2\r");
    EXPECT_EQ(lines[3], "30\r");
    EXPECT_EQ(lines[19], "\"-100\"\r");  // row 1 of the node table
    EXPECT_EQ(lines[59], "\"2\"\r");     // the loop total
    EXPECT_EQ(lines[121], "\"\"\r");     // row 9, last column: before the balancing

    // A second click gives the same rows 8 and 9.
    compute();
    EXPECT_EQ(loopRow(8), flows);
    EXPECT_EQ(loopRow(9), losses);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GwWindow, CapReachedNamesTheOpenLoops)
{
    enterSketch();
    w->setMaxPasses(2);
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::StoppedPartWay);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("环路1")));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("环路2")));
    EXPECT_FALSE(loopRow(8).contains(QString()));  // the last pass is shown
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
}

TEST_F(GwWindow, BadCellsAreNamedAndResultsStay)
{
    struct Case {
        int row, col;
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {6, 4, "0", "环路表第3列的管段直径di(mm)"},
        {2, 3, "9", "环路表第2列的管段编号i"},
        {7, 7, "", "环路表第6列的管段糙率n"},
        // Sizes beyond any real network once balanced without a word.
        {5, 2, "1e30", "环路表第1列的管段长度li(m)"},
        {6, 5, "1e30", "环路表第4列的管段直径di(mm)"},
        {5, 7, "-1", "环路表第6列的管段长度li(m)"},
        {7, 3, "1", "环路表第2列的管段糙率n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        enterSketch();
        compute();
        const QStringList flows = loopRow(8), losses = loopRow(9);
        typeInLoopCell(c.row, c.col, QString::fromUtf8(c.text));
        compute();
        EXPECT_EQ(w->lastOutcome(), RunOutcome::Refused);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named))) << ui.messages[0].text.toStdString();
        EXPECT_EQ(loopRow(8), flows);
        EXPECT_EQ(loopRow(9), losses);
        // The project file keeps what was typed.
        EXPECT_TRUE(QFileInfo(filePath(QStringLiteral("工程1.gw"))).isFile());
        EXPECT_TRUE(computeEnabled());
        ui.clear();
    }
}

// A supply beyond any real network balances against its opposite: named by
// its node before anything is distributed. The bound holds for the supply
// as typed (-1000000.01 is kept as -1e6 in single precision).
TEST_F(GwWindow, ImplausibleSupplyIsNamedByItsNode)
{
    for (const char* typed : {"-1e30", "-1000000.01"}) {
        SCOPED_TRACE(typed);
        ui.clear();
        openWindow();
        enterNodes();
        counter("UpDown1")->setValue(1);
        box("TxtJDq")->setText(QString::fromLatin1(typed));
        enterLoops();
        compute();
        EXPECT_EQ(w->lastOutcome(), RunOutcome::Refused);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("结点1的结点供水流量qk(l/s)")))
            << ui.messages[0].text.toStdString();
        EXPECT_EQ(loopRow(8), QStringList(6, QString()));
    }
}

TEST_F(GwWindow, UnbalancedNodeIsNamedAndNothingBalanced)
{
    openWindow();
    enterNodes({0, -100, 30, 30, 50});
    enterLoops();
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("结点4"))) << ui.messages[0].text.toStdString();
    EXPECT_EQ(loopRow(8), QStringList(6, QString()));
}

TEST_F(GwWindow, NodeWithNothingLeftStillGivesBothLoopsTheirDirections)
{
    openWindow();
    enterNodes({0, -100, 50, 30, 20});
    enterLoops();
    for (const QString& a : loopRow(4))
        EXPECT_NE(a, QStringLiteral("0"));
    compute();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
}

TEST_F(GwWindow, WizardStepsShowTheirFramesAndGoBack)
{
    openWindow();
    using WizardStep = FrmGW::WizardStep;
    struct Step {
        WizardStep wizardStep;
        bool f1, f2, f3, f4, f5;
        const char* command1;
        bool command3, open, calc;
    };
    const Step node{WizardStep::Nodes, true, false, true, false, false, "下一步", false, true, false};
    const Step table{WizardStep::InitialFlows, false, false, false, true, false, "下一步", true, true, false};
    const Step loops{WizardStep::Loops, false, true, true, false, false, "下一步", true, true, false};
    const Step loopTable{WizardStep::Nodes, false, false, false, false, true, "返 回", true, false, true};
    auto expectStep = [&](const Step& s, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(w->wizardStep(), s.wizardStep);
        EXPECT_EQ(shown("Frame1"), s.f1);
        EXPECT_EQ(shown("Frame2"), s.f2);
        EXPECT_EQ(shown("Frame3"), s.f3);
        EXPECT_EQ(shown("Frame4"), s.f4);
        EXPECT_EQ(shown("Frame5"), s.f5);
        EXPECT_EQ(child<QPushButton>(QStringLiteral("Command1"))->text(), QString::fromUtf8(s.command1));
        EXPECT_EQ(shown("Command3"), s.command3);
        EXPECT_EQ(shown("CmdOpen"), s.open);
        EXPECT_EQ(shown("CmdCal"), s.calc);
        EXPECT_EQ(shown("Cmdxle"), s.calc);
    };
    expectStep(node, "load");
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("Cmdxle"))->isEnabled());
    click(QStringLiteral("Command1"));
    expectStep(table, "next to the table");
    click(QStringLiteral("Command3"));
    expectStep(node, "back to nodes");
    click(QStringLiteral("Command1"));
    click(QStringLiteral("Command1"));
    expectStep(loops, "next to loops");
    click(QStringLiteral("Command3"));
    expectStep(table, "back to the table");
    click(QStringLiteral("Command1"));
    click(QStringLiteral("Command1"));
    expectStep(loopTable, "next to the loop table");
    click(QStringLiteral("Command3"));
    expectStep(loops, "back to loops");
    click(QStringLiteral("Command1"));
    click(QStringLiteral("Command1"));
    expectStep(node, "返 回");
    EXPECT_TRUE(ui.messages.empty());
}

// No tabs and no report box: the wizard over one foot row holding the
// project name and the buttons in their order.
TEST_F(GwWindow, FootRowHoldsTheNameAndTheButtonsInOrder)
{
    openWindow();
    EXPECT_EQ(w->findChild<QTabWidget*>(), nullptr);
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("Txt2")), nullptr);
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("CmdCAL1")), nullptr);
    auto* name = child<QLineEdit>(QStringLiteral("Text4"));
    EXPECT_EQ(name->text(), QStringLiteral("工程1"));
    auto* open = child<QPushButton>(QStringLiteral("CmdOpen"));
    QLayout* row = open->parentWidget()->layout();
    ASSERT_NE(row, nullptr);
    int last = -1;
    for (const char* b : {"CmdOpen", "Command3", "Command1", "CmdCal", "Cmdxle"}) {
        SCOPED_TRACE(b);
        const int at = row->indexOf(child<QPushButton>(QString::fromLatin1(b)));
        EXPECT_GT(at, last);
        last = at;
    }
    const QRect page(child<QGroupBox>(QStringLiteral("Frame1"))->mapTo(w.get(), QPoint()),
                     child<QGroupBox>(QStringLiteral("Frame1"))->size());
    const QRect label(child<QLabel>(QStringLiteral("Label5"))->mapTo(w.get(), QPoint()),
                      child<QLabel>(QStringLiteral("Label5"))->size());
    const QRect button(open->mapTo(w.get(), QPoint()), open->size());
    EXPECT_GE(label.top(), page.bottom());
    EXPECT_LT(label.right(), button.left());
}

TEST_F(GwWindow, CountersFillNodesNeverEditedAndRefuseBadTotals)
{
    openWindow();
    // Node 1 edited only; "下一步" gives nodes 2 and 3 its values.
    box("TxtJDq")->setText(QStringLiteral("-5"));
    box("TxtJDi")->setText(QStringLiteral("2"));
    click(QStringLiteral("Command1"));
    EXPECT_EQ(nodeGrid()->Cols(), 7);
    EXPECT_EQ(nodeRow(1), (QStringList{"-5", "-5", "-5", "-5", "-5", "-5"}));
    click(QStringLiteral("Command3"));

    for (const char* bad : {"0", "abc", "1000", "2.5"}) {
        SCOPED_TRACE(bad);
        box("TxtJD")->setText(QString::fromUtf8(bad));
        click(QStringLiteral("Command1"));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("管网结点总数")));
        EXPECT_EQ(w->wizardStep(), FrmGW::WizardStep::Nodes);
        ui.clear();
    }
    // A supply beyond any real network is refused by its box's label.
    box("TxtJD")->setText(QStringLiteral("3"));
    box("TxtJDq")->setText(QStringLiteral("1e30"));
    click(QStringLiteral("Command1"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("管网结点供水流量qk(l/s)")));
    EXPECT_EQ(w->wizardStep(), FrmGW::WizardStep::Nodes);
}

TEST_F(GwWindow, ReopenRestoresEverythingAndEditsKeepOtherColumns)
{
    enterSketch();
    compute();
    compute();  // the file now holds the results of the first click
    const QString path = filePath(QStringLiteral("工程1.gw"));
    const QByteArray saved = fileBytes(QStringLiteral("工程1.gw"));
    QList<QStringList> nodeCells, loopCells;
    for (int r = 0; r < 5; ++r)
        nodeCells << nodeRow(r);
    for (int r = 0; r < 10; ++r)
        loopCells << loopRow(r);

    openWindow();
    openProject(path);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(box("TxtJD")->text(), QStringLiteral("4"));
    EXPECT_EQ(box("TxtGH")->text(), QStringLiteral("2"));
    EXPECT_EQ(box("TxtJDq")->text(), QStringLiteral("-100"));
    EXPECT_EQ(box("TxtJDi")->text(), QStringLiteral("2"));
    EXPECT_EQ(box("TxtGHm")->text(), QStringLiteral("3"));
    counter("UpDown1")->setValue(4);
    EXPECT_EQ(box("TxtJDq")->text(), QStringLiteral("40"));
    EXPECT_EQ(box("TxtJDi")->text(), QStringLiteral("2"));
    counter("UpDown1")->setValue(2);
    EXPECT_EQ(box("TxtJDq")->text(), QStringLiteral("30"));
    EXPECT_EQ(box("TxtJDi")->text(), QStringLiteral("3"));
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(nodeRow(r), nodeCells[r]) << r;
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(loopRow(r), loopCells[r]) << r;

    // Step to the loop table and change one diameter: the other columns'
    // rows 3 and 4 stay as they were.
    click(QStringLiteral("Command1"));
    click(QStringLiteral("Command1"));
    click(QStringLiteral("Command1"));
    typeInLoopCell(6, 2, QStringLiteral("350"));
    EXPECT_EQ(loopRow(3), loopCells[3]);
    EXPECT_EQ(loopRow(4), loopCells[4]);
    // Saved again unchanged but for the diameter.
    compute();
    QByteArray expected = saved;
    expected.replace("\"300\"", "\"350\"");
    QList<QByteArray> now = fileBytes(QStringLiteral("工程1.gw")).split('\n');
    QList<QByteArray> before = expected.split('\n');
    now = now.mid(0, 100);
    before = before.mid(0, 100);  // rows 8 and 9 hold the latest results
    EXPECT_EQ(now, before);
}

TEST_F(GwWindow, CancelledOrShortOpenChangesNothing)
{
    enterSketch();
    compute();
    const QString path = filePath(QStringLiteral("工程1.gw"));
    QByteArray bytes = fileBytes(QStringLiteral("工程1.gw"));
    QFile shortFile(filePath(QStringLiteral("短.gw")));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(bytes.left(bytes.size() / 2));
    shortFile.close();

    openWindow();
    box("TxtJD")->setText(QStringLiteral("7"));
    openProject();  // cancelled
    EXPECT_TRUE(ui.messages.empty());
    openProject(filePath(QStringLiteral("短.gw")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(box("TxtJD")->text(), QStringLiteral("7"));
    EXPECT_EQ(nodeGrid()->Cols(), 1);
    EXPECT_EQ(grid->Cols(), 2);
}

TEST_F(GwWindow, CopySixColumnsAsElevenLines)
{
    enterSketch();
    compute();
    click(QStringLiteral("Cmdxle"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("好消息"));
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("表格复制成功！")));
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    QStringList lines = text.split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("环状管网平差计算结果表"));
    for (int r = 1; r <= 10; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(lines[r].endsWith(QLatin1Char('\t')));
        EXPECT_EQ(lines[r].split(QLatin1Char('\t')).size(), 9);  // 8 cells, each followed by a tab
    }
    EXPECT_TRUE(lines[9].contains(loopRow(8).join(QLatin1Char('\t'))));

    // A clipboard that refuses the copy: said so, and no success.
    expectRefusedCopySaid(QStringLiteral("Cmdxle"));
}

TEST_F(GwWindow, DiameterPopupWritesToTheCellThatShowedIt)
{
    enterSketch();
    auto* cmdD = child<QPushButton>(QStringLiteral("CmdD"));
    auto* popup = child<QGroupBox>(QStringLiteral("Frame6"));
    auto txtD = [&](int k) { return child<QLineEdit>(QStringLiteral("TxtD(%1)").arg(k)); };

    w->MSFlexGrid2_Click(6, 3);
    grid->commitEdit();
    EXPECT_FALSE(cmdD->isHidden());
    click(QStringLiteral("CmdD"));
    EXPECT_FALSE(popup->isHidden());
    txtD(0)->setText(QStringLiteral("0.05"));
    txtD(1)->setText(QStringLiteral("1.0"));
    click(QStringLiteral("Command2"));
    EXPECT_EQ(grid->TextMatrix(6, 3), QStringLiteral("252"));
    EXPECT_TRUE(popup->isHidden());
    EXPECT_TRUE(cmdD->isHidden());

    w->MSFlexGrid2_Click(6, 4);
    grid->commitEdit();
    click(QStringLiteral("CmdD"));
    clickRadio(QStringLiteral("Opt1(1)"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("LblD(1)"))->text(), QStringLiteral("水头高度H(m)"));
    EXPECT_FALSE(txtD(2)->isHidden());
    txtD(1)->setText(QStringLiteral("50"));
    txtD(2)->setText(QStringLiteral("10"));
    click(QStringLiteral("Command2"));
    EXPECT_EQ(grid->TextMatrix(6, 4), QStringLiteral("220"));

    // Rows 5 and 7 hide the button; a yellow cell hides the popup and
    // nothing is written.
    for (int row : {5, 7}) {
        w->MSFlexGrid2_Click(6, 5);
        w->MSFlexGrid2_Click(row, 5);
        grid->commitEdit();
        EXPECT_TRUE(cmdD->isHidden()) << row;
    }
    w->MSFlexGrid2_Click(6, 5);
    grid->commitEdit();
    click(QStringLiteral("CmdD"));
    w->MSFlexGrid2_Click(3, 5);
    EXPECT_TRUE(popup->isHidden());
    EXPECT_FALSE(grid->isEditing());
    click(QStringLiteral("Command2"));
    EXPECT_EQ(grid->TextMatrix(6, 5), QStringLiteral("200"));

    // A bad value gives a message and writes nothing.
    clickRadio(QStringLiteral("Opt1(0)"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("LblD(1)"))->text(), QStringLiteral("经济流速v(m/s)"));
    EXPECT_TRUE(txtD(2)->isHidden());
    for (const char* v : {"", "0", "-1", "1e30"}) {  // no velocity beyond any real pipe
        w->MSFlexGrid2_Click(6, 2);
        grid->commitEdit();
        click(QStringLiteral("CmdD"));
        txtD(1)->setText(QString::fromUtf8(v));
        click(QStringLiteral("Command2"));
        ASSERT_EQ(ui.messages.size(), 1u) << v;
        EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("经济流速v(m/s)")));
        EXPECT_EQ(grid->TextMatrix(6, 2), QStringLiteral("300"));
        ui.clear();
    }
}

TEST_F(GwWindow, VelocityTableIsABalloonTipAttachedOnce)
{
    openWindow();
    auto* v = child<QLineEdit>(QStringLiteral("TxtD(1)"));
    QTest::mouseClick(child<QLineEdit>(QStringLiteral("TxtD(0)")), Qt::LeftButton);
    QTest::mouseClick(v, Qt::LeftButton);
    const auto tips = v->findChildren<BalloonTip*>();
    ASSERT_EQ(tips.size(), 1);
    EXPECT_TRUE(tips[0]->text().startsWith(QStringLiteral("管道类型")));
    EXPECT_EQ(tips[0]->text().split(QStringLiteral("\r\n")).size(), 10);
}

// The three-loop network typed in loop order (A..H = 1..8): sharing node by
// node would leave node 6 out of balance and the network was refused; it now
// balances, within 0.01 l/s of the independent solution.
TEST_F(GwWindow, ThreeLoopNetworkInLoopOrderBalances)
{
    using namespace gwthree;
    const std::vector<int> number{1, 2, 3, 4, 5, 6, 7, 8};
    const Numbered n = numbered(number);
    openWindow();
    box("TxtJD")->setText(QStringLiteral("8"));
    for (int k = 1; k <= 8; ++k) {
        counter("UpDown1")->setValue(k);
        box("TxtJDq")->setText(QString::number(n.nodes.supply[k]));
        box("TxtJDi")->setText(QString::number(n.nodes.pipeCount[k]));
    }
    click(QStringLiteral("Command1"));
    for (int c = 0; c < n.pipes.size(); ++c)
        typeInNodeCell(2, c + 1, n.pipes[c]);
    click(QStringLiteral("Command1"));
    box("TxtGH")->setText(QStringLiteral("3"));
    for (int j = 1; j <= 3; ++j) {
        counter("UpDown2")->setValue(j);
        box("TxtGHm")->setText(QStringLiteral("4"));
    }
    click(QStringLiteral("Command1"));
    int c = 2;
    for (const auto& loop : kLoops) {
        for (const Leg& leg : loop) {
            typeInLoopCell(1, c, QString::number(number[leg.start]));
            typeInLoopCell(2, c, QString::number(leg.pipe));
            typeInLoopCell(5, c, QString::number(kPipes[leg.pipe].length));
            typeInLoopCell(6, c, QString::number(kPipes[leg.pipe].diameterMm));
            typeInLoopCell(7, c, QString::number(kRoughness));
            ++c;
        }
    }
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? std::string() : ui.messages[0].text.toStdString());
    const auto newton = newtonSolution();
    const QStringList flows = loopRow(8), coefs = loopRow(4);
    int col = 0;
    for (const auto& loop : kLoops) {
        for (const Leg& leg : loop) {
            SCOPED_TRACE(leg.pipe);
            const double own = kPipes[leg.pipe].a == leg.start ? 1 : -1;
            EXPECT_NEAR(coefs[col].toDouble() * flows[col].toDouble(), own * newton[leg.pipe] * 1000, 0.01);
            ++col;
        }
    }
}

namespace {

// The instructions are read from the keys as a mouse user selects them: a
// Tab stop with a caret the arrows move (which a screen reader follows),
// the text as shown and not to be changed.
TEST_F(GwWindow, TheInstructionsHaveACaretTheKeysMove)
{
    openWindow();
    auto* text = child<QTextEdit>(QStringLiteral("Text3"));
    const QString shown = text->toPlainText();
    EXPECT_TRUE(text->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(text->isReadOnly());
    text->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(text, &down);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(text, &right);
    EXPECT_GT(text->textCursor().position(), 1);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(text, &letter);
    EXPECT_EQ(text->toPlainText(), shown);
}

} // namespace
