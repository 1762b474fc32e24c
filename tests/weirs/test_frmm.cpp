// The discharge-coefficient window offscreen: its rows per weir type and
// second choice, "开始计算" by formula and through the lookup window, the
// ".mm" file and its reopening, and m handed to the weir-flow window.
#include "common/windowfixture.h"
#include "frmyl_fixture.h"
#include "lookup/frmshell.h"
#include "platform/core/clock.h"
#include "platform/windowregistry.h"
#include "weirs/frmm.h"
#include "weirs/core/ylparams.h"
#include "common/stalecells.h"

#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

QStringList qsl(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* s : items)
        l << QString::fromUtf8(s);
    return l;
}

// Runs `act` on the lookup window once it is open, while its asker waits.
void whenLookupOpen(std::function<void(FrmShell*)> act)
{
    QTimer::singleShot(0, [act] {
        FrmShell* s = currentLookup();
        ASSERT_NE(s, nullptr);
        act(s);
    });
}

// The picks of P/H 0.4 and 0.6 under ctgθ 2.0 in 表3-2-1 (P/H 0.5).
void pickSlopedColumn(FrmShell* s, bool both = true)
{
    EXPECT_EQ(s->setUp().table->title, QStringLiteral("表3-2-1"));
    s->MSFlexGrid2_Click(5, 4);
    if (both)
        s->MSFlexGrid2_Click(6, 4);
    s->CmdE1_Click();
}

void chooseIn(ParamGrid* g, int row, int index)
{
    QComboBox* list = g->choiceAt(row, 1);
    ASSERT_NE(list, nullptr);
    g->floatChoice(list, row, 1);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

class MWindow : public WindowTest<Frmm> {};

TEST_F(MWindow, RowsFollowTheWeirTypeAndTheSecondChoice)
{
    openWindow(0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("正堰流量系数m计算"));
    EXPECT_EQ(column(0), qsl({"堰流型式", "进口边缘形状", "堰前水头H(m)", "上游堰高P(m)", "堰顶厚度δ(m)",
                              "修圆半径r(m)"}));
    EXPECT_EQ(column(1), qsl({"有底坎宽顶堰", "修圆", "10", "5", "30", "2"}));
    setCell(2, QStringLiteral("12"));
    choose(1, 2);  // 斜坡式: row 5 relabelled, rows 2 to 4 kept
    EXPECT_EQ(cell(1), QStringLiteral("斜坡式"));
    EXPECT_EQ(cell(2), QStringLiteral("12"));
    EXPECT_EQ(cell(5, 0), QStringLiteral("上游斜坡倾角θ(°)"));
    EXPECT_EQ(cell(5), QStringLiteral("25"));
    choose(1, 0);  // 直角: no row 5
    EXPECT_EQ(grid->Rows(), 5);
    choose(1, 1);
    EXPECT_EQ(grid->Rows(), 6);
    EXPECT_EQ(cell(5, 0), QStringLiteral("修圆半径r(m)"));
    EXPECT_EQ(cell(5), QStringLiteral("2"));

    choose(0, 1);  // 无底坎宽顶堰: every row back to its defaults
    EXPECT_EQ(column(1), qsl({"无底坎宽顶堰", "八字形", "10", "15", "30", "12", "15"}));
    choose(1, 0);  // 直角形
    EXPECT_EQ(grid->Rows(), 6);
    choose(0, 3);
    EXPECT_EQ(grid->Rows(), 12);
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("Cmd6"))->isVisible());
    EXPECT_FALSE(child<QToolButton>(QStringLiteral("Cmd4"))->isVisible());
}

// The inputs beside the report, the bar and the buttons along the foot; each
// shown cell button stands in its row, both for the type the window opens on
// and for one chosen later.
TEST_F(MWindow, PanelsAndCellButtonsBesideTheirRows)
{
    auto at = [this](const QWidget* c) { return QRect(c->mapTo(w.get(), QPoint()), c->size()); };
    auto expectBeside = [&](const char* name, int row) {
        SCOPED_TRACE(name);
        const QWidget* b = child<QWidget>(QString::fromLatin1(name));
        ASSERT_TRUE(b->isVisible());
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        const QRect cell(grid->viewport()->mapTo(w.get(), r.topLeft()), r.size());
        EXPECT_EQ(at(b).top(), cell.top());
        EXPECT_TRUE(cell.contains(at(b).center()));
    };
    openWindow(3);
    const QRect inputs = at(child<QWidget>(QStringLiteral("FraCS")));
    EXPECT_LE(inputs.right(), at(child<QWidget>(QStringLiteral("Fra(2)"))).left());
    EXPECT_GE(at(child<QWidget>(QStringLiteral("CmdOpen"))).top(), inputs.bottom());
    EXPECT_GE(at(child<QWidget>(QStringLiteral("TxtName"))).top(), inputs.bottom());
    for (const auto& [name, row] : {std::pair{"Cmd3", 0}, std::pair{"Cmd2", 9}, std::pair{"Cmd5", 10},
                                    std::pair{"Cmd6", 11}})
        expectBeside(name, row);
    choose(0, 2);
    expectBeside("Cmd7", 6);
    EXPECT_FALSE(child<QWidget>(QStringLiteral("Cmd2"))->isVisible());
    choose(0, 0);
    expectBeside("Cmd4", 1);
}

TEST_F(MWindow, DiagramsOfTheTypeAndOfTheSecondList)
{
    openWindow(1);
    auto img = [this](int k) { return child<QLabel>(QStringLiteral("ImgTU(%1)").arg(k)); };
    child<QToolButton>(QStringLiteral("Cmd4"))->click();
    EXPECT_TRUE(img(2)->isVisible());  // the wing walls
    EXPECT_FALSE(child<QSpinBox>(QStringLiteral("UpDown1"))->isVisible());
    child<QToolButton>(QStringLiteral("Cmd3"))->click();
    EXPECT_TRUE(img(0)->isVisible());
    child<QSpinBox>(QStringLiteral("UpDown1"))->setValue(2);
    EXPECT_TRUE(img(6)->isVisible());  // the Creager-Ofitserov profile
    EXPECT_FALSE(img(0)->isVisible());
    QTest::mouseClick(img(6), Qt::LeftButton);
    EXPECT_FALSE(child<QGroupBox>(QStringLiteral("FraPIC"))->isVisible());
}

TEST_F(MWindow, ComputesByFormulaSavesAndReopens)
{
    openWindow(0);
    float handed = 0;
    QObject::connect(w.get(), &Frmm::coefficientComputed, w.get(), [&handed](float m) { handed = m; });
    plantStaleCells();  // as other windows may leave them
    compute();
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.mm")),
              QByteArray("\"0\"\r\n\"1\"\r\n\"有底坎宽顶堰\"\r\n\"修圆\"\r\n\"10\"\r\n\"5\"\r\n\"30\"\r\n\"2\"\r\n"));
    const QStringList lines = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("堰流型式——有底坎宽顶堰")));
    EXPECT_TRUE(lines.contains(QStringLiteral("修圆半径r=2.00(m)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("流量系数m=0.3728")));
    // m goes to the asking window, not into a shared cell.
    EXPECT_NEAR(handed, 0.37282f, 1e-5);
    EXPECT_TRUE(cellsStillStale());

    choose(0, 5);
    openProject(filePath(QStringLiteral("工程1.mm")));
    EXPECT_EQ(column(1), qsl({"有底坎宽顶堰", "修圆", "10", "5", "30", "2"}));
    EXPECT_EQ(w->secondIndex(), 1);
}

// The whole report of the Creager-Ofitserov defaults: P/H 1 lies in the
// δ/H formula's band, m = (0.36 + 0.1·1.7/2.6)·kα = 0.42538.
TEST_F(MWindow, CreagerDefaultsWholeReport)
{
    struct FixedClock {
        FixedClock() { setClockForTests(QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7))); }
        ~FixedClock() { setClockForTests(QDateTime()); }
    } clock;
    openWindow(3);
    compute();
    const char* expected[] = {
        "本工程采用《TarnwickQuorbel 2010》进行计算",
        "计算日期：2026/3/9  8:05:07",
        "工程名称：工程1",
        "计算类型：正堰流量系数m计算",
        "参考资料：《水力计算手册》（第二版），中国水利水电出版社，2006",
        "",
        "一、已知参数",
        "堰流型式——实用堰：克-奥型剖面",
        "设计水头Hd=20.00(m)",
        "堰前水头H=10.00(m)",
        "上游堰高P=10.00(m)",
        "堰顶厚度δ=8.00(m)",
        "迎水面斜长l=18.00(m)",
        "θ1=45°",
        "θ2=60°",
        "迎水面倾角α=60°",
        "形状系数σφ=1.000",
        "水头差度系数σH=1.000",
        "迎水面倾角系数kα=1.000",
        "",
        "二、计算结果",
        "流量系数m=0.4254",
        "",
    };
    QStringList lines;
    for (const char* l : expected)
        lines << QString::fromUtf8(l);
    EXPECT_EQ(QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))), lines.join(QStringLiteral("\r\n")));
    EXPECT_EQ(shownReport(), QStringLiteral("【计算说明书】\n") + lines.mid(0, lines.size() - 1).join(QLatin1Char('\n')));
}

TEST_F(MWindow, BadInputAndALookupWithoutResultReportNothing)
{
    openWindow(0);
    setCell(2, QStringLiteral("abc"));
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("堰前水头H(m)")));
    EXPECT_FALSE(files().contains(QStringLiteral("工程1.txt")));

    ui.clear();
    setCell(2, QStringLiteral("10"));
    choose(1, 2);
    whenLookupOpen([](FrmShell* s) { pickSlopedColumn(s, false); });
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("查表未得到流量系数m")));
    EXPECT_FALSE(files().contains(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(computeEnabled());
}

TEST_F(MWindow, TheTypeIISectionIsTwoPercentAboveItsTable)
{
    openWindow(4);
    EXPECT_EQ(cell(1), QStringLiteral("Ⅱ型"));
    whenLookupOpen([](FrmShell* s) {
        EXPECT_EQ(s->setUp().table->rows, 9);
        EXPECT_EQ(s->queryLine0(), QStringLiteral("P1/H=0.500"));
        s->MSFlexGrid2_Click(5, 3);  // 1:3, δ/H 1.0: 0.36
        s->MSFlexGrid2_Click(5, 4);  // δ/H 0.75: 0.40; at 0.8: 0.3920
        s->close();
    });
    compute();
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_TRUE(shownReport().contains(QStringLiteral("流量系数m=0.3998")));
}

// From the weir-flow window: "计算流量系数m" opens a fresh window on its
// type; only a completed computation reaches the m row.
class WeirFlowCoefficient : public YlWindow {
protected:
    void SetUp() override { registerAllWindows(); }
    void TearDown() override
    {
        unloadWindow(QStringLiteral("Frmm"));
        YlWindow::TearDown();
    }
    // Clicks Cmd5 and runs `inFrmm` on the discharge-coefficient window.
    void fetch(std::function<void(Frmm*)> inFrmm)
    {
        QTimer::singleShot(0, [inFrmm] {
            auto* f = qobject_cast<Frmm*>(loadedWindow(QStringLiteral("Frmm")));
            ASSERT_NE(f, nullptr);
            inFrmm(f);
            f->close();
        });
        button("Cmd5")->click();
    }
};

TEST_F(WeirFlowCoefficient, ATableLookupReachesTheMRow)
{
    open(0);
    // A lookup served for this window before does not confuse the next one.
    lookup::Request own;
    own.caller = lookup::WeirFlowWindow;
    own.typeIndex = 0;
    whenLookupOpen([](FrmShell* s) { s->close(); });
    runLookup(w.get(), own);

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ui.clear();
        setCell(10, QStringLiteral("0.32"));
        fetch([this](Frmm* f) {
            EXPECT_EQ(f->weirType(), 0);
            auto* g = f->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
            EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("修圆"));  // a fresh window
            chooseIn(g, 1, 2);
            whenLookupOpen([](FrmShell* s) { pickSlopedColumn(s); });
            f->findChild<QPushButton*>(QStringLiteral("CmdCAL1"))->click();
            EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
            EXPECT_TRUE(f->findChild<ReportView*>(QStringLiteral("Txt2"))
                            ->toPlainText()
                            .contains(QStringLiteral("流量系数m=0.3795")));
        });
        EXPECT_EQ(cell(10), QStringLiteral("0.3795"));
    }
}

TEST_F(WeirFlowCoefficient, ClosingWithoutComputingLeavesTheRow)
{
    open(0);
    plantStaleCells();
    fetch([](Frmm*) {});
    EXPECT_EQ(cell(10), QStringLiteral("0.32"));

    // The side bays of the weir without sill: ms into row 11.
    chooseType(1);
    fetch([](Frmm* f) {
        EXPECT_EQ(f->weirType(), 1);
        auto* g = f->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
        chooseIn(g, 1, 0);  // 直角形: 表3-2-3, one line
        whenLookupOpen([](FrmShell* s) {
            s->MSFlexGrid2_Click(2, 5);  // b/B 0.4: 0.330
            s->MSFlexGrid2_Click(2, 5);
            s->close();
        });
        f->findChild<QPushButton*>(QStringLiteral("CmdCAL1"))->click();
    });
    EXPECT_EQ(cell(10), QStringLiteral("0.3300"));
    EXPECT_EQ(cell(11), yl::typeDefaults(1).value(10));
}

}  // namespace
