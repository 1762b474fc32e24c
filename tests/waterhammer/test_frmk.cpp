// The resistance calculator and its hand-back: K into the single-pipe
// window, the wave speed into the complex-pipe row or a diversion-system
// pipe column that asked, only into the asker, never after the close box
// or a refused "返回".
#include "common/testui.h"

#include "platform/core/folders.h"
#include "platform/core/mdlcal.h"
#include "platform/desktopstate.h"
#include "platform/paramgrid.h"
#include "platform/reportview.h"
#include "platform/windowregistry.h"
#include "waterhammer/frmk.h"
#include "waterhammer/frmsj.h"
#include "waterhammer/frmsjcs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A stand-in for the diversion-system window: one column per pipe (row 0 the
// pipe number, row 3 D, row 4 the wave speed) and its Ew and ρ boxes. Its
// resistance button asks as that window will.
class StubSjf : public QWidget {
public:
    // Columns 1 to 3 all start with D 4.6 and wave speed 1000.0, so a test can see which single
    // column a hand-back changed.
    StubSjf()
    {
        setObjectName(QStringLiteral("FrmSjf"));
        grid = new ParamGrid(this);
        grid->setRows(5);
        grid->setCols(4);
        for (int j = 1; j < 4; ++j) {
            grid->setTextMatrix(0, j, QString::number(j));
            grid->setTextMatrix(3, j, QStringLiteral("4.6"));
            grid->setTextMatrix(4, j, QStringLiteral("1000.0"));
        }
        ew = new QLineEdit(QStringLiteral("2060000000"), this);
        rho = new QLineEdit(QStringLiteral("999.6"), this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(grid);
        l->addWidget(ew);
        l->addWidget(rho);
    }
    // Opens the calculator with "2.3" in the first box; both lambdas capture j, so the diameter is
    // read from column j and the wave speed is written back to row 4 of column j, whatever the
    // grid does in between. The labels name the boxes in any refusal message.
    void askFor(int j)
    {
        FrmK::open(QStringLiteral("2.3"),
                   KTarget::waveSpeed(
                       this,
                       [this, j] {
                           return WaveSpeedSource{QString(), grid->TextMatrix(3, j), ew->text(), rho->text(),
                                                  QStringLiteral("管道%1的内径D(m)").arg(j),
                                                  QStringLiteral("水的体积弹性模量Ew(N/m2)"),
                                                  QStringLiteral("水的密度ρ(kg/m3)")};
                       },
                       [this, j](const QString& c) { grid->setTextMatrix(4, j, c); }));
    }
    ParamGrid* grid;
    QLineEdit* ew;
    QLineEdit* rho;
};

class FrmKTest : public ::testing::Test {
protected:
    // Each test gets its own temporary base folder and fresh calculation and desktop state, so no
    // test sees another's leftovers.
    void SetUp() override
    {
        ASSERT_TRUE(base.isValid());
        setBaseFolderForTests(base.path());
        resetCal();
        resetDesktopState();
    }
    void TearDown() override
    {
        // The calculator is unloaded before the windows that may be its asker are destroyed.
        unloadWindow(QStringLiteral("FrmK"));
        sj.reset();
        sjcs.reset();
        stub.reset();
        setBaseFolderForTests(QString());
    }
    template <class W> std::unique_ptr<W> make()
    {
        auto w = std::make_unique<W>();
        w->show();
        return w;
    }
    // Deferred deletions are flushed before the lookup, so a window that has just been closed is
    // not reported as loaded.
    FrmK* k() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<FrmK*>(loadedWindow(QStringLiteral("FrmK")));
    }
    template <class T> T* in(QWidget* w, const QString& name) const
    {
        // A missing child fails the test with its name, and the helper then returns null.
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Boxes TxtCS(0) to TxtCS(11) are inputs; TxtCS(12) shows the computed K.
    QLineEdit* kBox(int i) const { return in<QLineEdit>(k(), QStringLiteral("TxtCS(%1)").arg(i)); }
    void kClick(const char* name) { QTest::mouseClick(in<QAbstractButton>(k(), QString::fromLatin1(name)), Qt::LeftButton); }
    ParamGrid* gridOf(QWidget* w) const { return in<ParamGrid>(w, QStringLiteral("MSFlexGrid1")); }
    // The complex-pipe window's resistance button for `row`.
    void askFromSjcs(int row)
    {
        ParamGrid* g = gridOf(sjcs.get());
        const QRect r = g->visualRect(g->model()->index(row, 5));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseClick(in<QToolButton>(sjcs.get(), QStringLiteral("Cmd2")), Qt::LeftButton);
    }

    QTemporaryDir base;
    TestUi ui;
    std::unique_ptr<FrmSJ> sj;
    std::unique_ptr<FrmSjcs> sjcs;
    std::unique_ptr<StubSjf> stub;
};

}  // namespace

TEST_F(FrmKTest, DefaultKGoesIntoTheSinglePipeWindowOnly)
{
    sj = make<FrmSJ>();
    sjcs = make<FrmSjcs>();
    // A diameter in row 1 of the complex-pipe grid would let a wrongly routed wave speed show in
    // that row.
    gridOf(sjcs.get())->setTextMatrix(1, 3, QStringLiteral("4.6"));
    QTest::mouseClick(in<QAbstractButton>(sj.get(), QStringLiteral("Cmd2")), Qt::LeftButton);
    ASSERT_NE(k(), nullptr);
    EXPECT_TRUE(k()->isVisible());
    EXPECT_EQ(kBox(0)->text(), QStringLiteral("2.3"));
    // By default only the steel-pipe term is ticked, so its group is enabled and group 2 is not.
    EXPECT_TRUE(in<QGroupBox>(k(), QStringLiteral("Frame1(0)"))->isEnabled());
    EXPECT_FALSE(in<QGroupBox>(k(), QStringLiteral("Frame1(2)"))->isEnabled());
    kClick("Command1");
    // 196e9 × 0.02 / 2.3² ≈ 741,020,794 (the values the lists below use for boxes 1, 2 and 0); the
    // box shows it grouped with one decimal.
    EXPECT_EQ(kBox(12)->text(), QStringLiteral("741,020,800.0"));
    kClick("Command2");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(k(), nullptr);  // closed
    // Handed back in exponent form, unlike the grouped text in the result box.
    EXPECT_EQ(gridOf(sj.get())->TextMatrix(11, 1), QStringLiteral("7.410208E+08"));
    EXPECT_EQ(gridOf(sjcs.get())->TextMatrix(1, 5), QString());

    // The results do not change with the handed-back text.
    QTest::mouseClick(in<QAbstractButton>(sj.get(), QStringLiteral("CmdCAL1")), Qt::LeftButton);
    ASSERT_EQ(sj->outcome(), RunOutcome::Completed);
    EXPECT_EQ(sj->findChild<ReportView*>(QStringLiteral("Txt2"))->toPlainText().count(QStringLiteral("59.139")), 1);
}

TEST_F(FrmKTest, WaveSpeedGoesIntoTheRowThatAsked)
{
    sj = make<FrmSJ>();
    sjcs = make<FrmSjcs>();
    ParamGrid* g = gridOf(sjcs.get());
    g->setTextMatrix(2, 3, QStringLiteral("4.6"));
    // A different diameter in row 3 would give a different wave speed if the current row, not the
    // asking row, were served.
    g->setTextMatrix(3, 3, QStringLiteral("3"));
    askFromSjcs(2);
    ASSERT_NE(k(), nullptr);
    EXPECT_EQ(kBox(0)->text(), QStringLiteral("2.3"));
    kClick("Command1");
    g->setRow(3);  // the grid's current row moves on; the asking row is served
    kClick("Command2");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(g->TextMatrix(2, 5), QStringLiteral("776.6"));
    EXPECT_EQ(g->TextMatrix(3, 5), QString());
    // The single-pipe window keeps its own K text, because the hand-back went only to the
    // complex-pipe row.
    EXPECT_EQ(gridOf(sj.get())->TextMatrix(11, 1), QStringLiteral("741020794"));
}

TEST_F(FrmKTest, DiversionSystemStubGetsTheWaveSpeedInItsPipeColumn)
{
    stub = make<StubSjf>();
    stub->askFor(2);
    kClick("Command1");
    kClick("Command2");
    EXPECT_EQ(stub->grid->TextMatrix(4, 2), QStringLiteral("776.6"));
    // The neighbouring columns keep their starting 1000.0.
    EXPECT_EQ(stub->grid->TextMatrix(4, 1), QStringLiteral("1000.0"));
    EXPECT_EQ(stub->grid->TextMatrix(4, 3), QStringLiteral("1000.0"));
}

TEST_F(FrmKTest, StiffeningRingsDoubleTheSteelTerm)
{
    stub = make<StubSjf>();
    stub->askFor(1);
    kBox(3)->setText(QStringLiteral("0.01"));
    // Ring boxes 0.01 and 0.5; the steel thickness stays at 0.02, and the expected K is twice the
    // steel-only value within 200.
    kBox(4)->setText(QStringLiteral("0.5"));
    kClick("Command1");
    ASSERT_TRUE(k()->hasK());
    EXPECT_NEAR(k()->k(), 2 * 741020800.0, 200.0);
}

TEST_F(FrmKTest, ReopeningRetargetsAndKeepsTheOtherBoxes)
{
    sj = make<FrmSJ>();
    stub = make<StubSjf>();
    QTest::mouseClick(in<QAbstractButton>(sj.get(), QStringLiteral("Cmd2")), Qt::LeftButton);
    kBox(2)->setText(QStringLiteral("0.03"));
    kClick("Command1");
    FrmK* first = k();
    // The stub's diameter changes, but a coefficient target takes no diameter from it.
    stub->grid->setTextMatrix(3, 1, QStringLiteral("3"));
    FrmK::open(QStringLiteral("1.5"), KTarget::coefficient(stub.get(), [](const QString&) {}));
    // The open window is reused, not replaced: the first box takes the new value, the other boxes
    // keep what was typed, and the K computed for the first asker is dropped.
    EXPECT_EQ(k(), first);
    EXPECT_EQ(kBox(0)->text(), QStringLiteral("1.5"));
    EXPECT_EQ(kBox(2)->text(), QStringLiteral("0.03"));
    EXPECT_FALSE(k()->hasK());  // the K of the other pipe is not handed on
    EXPECT_EQ(k()->asker(), stub.get());
}

TEST_F(FrmKTest, RefusedOrClosedWithoutWritingAnything)
{
    sj = make<FrmSJ>();
    sjcs = make<FrmSjcs>();
    ParamGrid* g = gridOf(sjcs.get());
    // A marker in row 1 of the wave-speed column shows any write that should not happen.
    g->setTextMatrix(1, 5, QStringLiteral("1111"));
    auto kCell = [this] { return gridOf(sj.get())->TextMatrix(11, 1); };

    // "返回" before "开始计算".
    QTest::mouseClick(in<QAbstractButton>(sj.get(), QStringLiteral("Cmd2")), Qt::LeftButton);
    // "返回" before any K has been computed is refused with one message, and the window stays open.
    kClick("Command2");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("开始计算")));
    EXPECT_NE(k(), nullptr);
    EXPECT_EQ(kCell(), QStringLiteral("741020794"));

    // A ticked term with unusable boxes, and no term at all, are named.
    struct Case {
        int check;        // ticked in addition to Ks (-1: untick Ks)
        int box;
        const char* text;
        const char* has;
    };
    // Each case ticks a term, fills every box with a usable value, then spoils one box and expects
    // the message to name that box; the last case unticks everything.
    const Case cases[] = {
        {2, 8, "0", "衬砌外半径r2(m)"},
        {2, 7, "1", "混凝土的泊松比μc"},
        {3, 11, "0", "钢筋圈的半径rf(m)"},
        {1, 5, "x", "岩石单位弹性抗力系数K0(N/m3)"},
        {0, 0, "0", "管道内半径r(m)"},
        {-1, 0, "2.3", "请至少勾选"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.has);
        ui.clear();
        for (int i = 0; i < 4; ++i) {
            auto* box = in<QCheckBox>(k(), QStringLiteral("Check1(%1)").arg(i));
            // A negative check leaves every box unticked; otherwise the steel term (box 0) and the
            // case's term are ticked.
            const bool want = c.check < 0 ? false : (i == 0 || i == c.check);
            if (box->isChecked() != want)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            EXPECT_EQ(in<QGroupBox>(k(), QStringLiteral("Frame1(%1)").arg(i))->isEnabled(), want);
        }
        // Fill the ticked term's other boxes with usable values.
        const char* good[] = {"2.3", "196000000000", "0.02", "0", "0", "1e7", "2e10", "0.2", "2.8", "2e11", "0.002", "2.6"};
        for (int b = 0; b < 12; ++b)
            kBox(b)->setText(QString::fromLatin1(good[b]));
        kBox(c.box)->setText(QString::fromLatin1(c.text));
        kClick("Command1");
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.has))) << ui.messages[0].text.toStdString();
        EXPECT_FALSE(k()->hasK());
        // A refused calculation also clears the result box.
        EXPECT_EQ(kBox(12)->text(), QString());
    }

    // A wave speed from an unusable diameter or density is refused.
    ui.clear();
    // Unloading gives a fresh calculator for the asking row.
    unloadWindow(QStringLiteral("FrmK"));
    g->setTextMatrix(1, 3, QString());
    askFromSjcs(1);
    kClick("Command1");
    kClick("Command2");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第1段的管段内径Di(m)")));
    // The diameter is fixed after the K was computed, and the next refusal names the density
    // instead, so the source values are read when "返回" is pressed, not when the calculator opened.
    g->setTextMatrix(1, 3, QStringLiteral("4.6"));
    in<QLineEdit>(sjcs.get(), QStringLiteral("TxtCS(2)"))->setText(QStringLiteral("0"));
    kClick("Command2");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[1].text.contains(QStringLiteral("水的密度ρ(kg/m3)")));
    // Neither refusal wrote to the row.
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("1111"));

    // A row dropped by a smaller count is not served.
    askFromSjcs(5);
    kClick("Command1");
    auto* count = in<QLineEdit>(sjcs.get(), QStringLiteral("TxtCS(0)"));
    count->setText(QStringLiteral("3"));
    // Emitting editingFinished makes the window apply the new count of 3 sections, dropping row 5
    // while it is still the asker.
    emit count->editingFinished();
    kClick("Command2");
    // Messages are not cleared here, so the count keeps rising: this is the third.
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_TRUE(ui.messages[2].text.contains(QStringLiteral("第5段"))) << ui.messages[2].text.toStdString();

    // The close box hands back nothing; the next opening starts afresh.
    kBox(2)->setText(QStringLiteral("0.05"));
    k()->close();
    EXPECT_EQ(k(), nullptr);
    askFromSjcs(1);
    // After the close box the thickness is back at its default 0.02, not the 0.05 typed before
    // closing.
    EXPECT_EQ(kBox(2)->text(), QStringLiteral("0.02"));
    k()->close();
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("1111"));
    EXPECT_EQ(kCell(), QStringLiteral("741020794"));

    // An asker that has gone gets nothing.
    ui.clear();
    QTest::mouseClick(in<QAbstractButton>(sj.get(), QStringLiteral("Cmd2")), Qt::LeftButton);
    kClick("Command1");
    // The asker is destroyed after K is computed; the hand-back is refused with a message instead
    // of writing.
    sj.reset();
    kClick("Command2");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("已经关闭")));
}

// Values no pipe has are refused by the label of the box typed, and a K no
// pipe has is not kept: after either, "返回" hands nothing back, though a
// sound K was computed before.
TEST_F(FrmKTest, ValuesNoPipeHasAreRefusedAndNothingIsHandedBack)
{
    sj = make<FrmSJ>();
    auto kCell = [this] { return gridOf(sj.get())->TextMatrix(11, 1); };
    const struct {
        int term;  // the one term ticked
        int box;
        const char* text;
        const char* says;
    } cases[] = {
        {0, 0, "1e-30", "管道内半径r(m)"},
        {0, 1, "1e-30", "钢管的弹性模量Es(N/m2)"},
        {0, 2, "1e-30", "管壁厚度δ0(m)"},
        {2, 6, "1e-30", "混凝土的弹性模量Ec(N/m2)"},
        {3, 9, "1e-30", "钢筋的弹性模量Ef(N/m2)"},
        // Each box in its range, the sum far below any pipe's.
        {1, 5, "1e-30", "抗力系数K的合理值"},
    };
    // Each case first gets a sound K with only `term` ticked, so the later refusal is known to
    // come from the one spoiled box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        ui.clear();
        QTest::mouseClick(in<QAbstractButton>(sj.get(), QStringLiteral("Cmd2")), Qt::LeftButton);
        ASSERT_NE(k(), nullptr);
        const char* good[] = {"2.3", "196000000000", "0.02", "0", "0", "1e7", "2e10", "0.2", "2.8", "2e11", "0.002", "2.6"};
        for (int b = 0; b < 12; ++b)
            kBox(b)->setText(QString::fromLatin1(good[b]));
        for (int i = 0; i < 4; ++i) {
            auto* box = in<QCheckBox>(k(), QStringLiteral("Check1(%1)").arg(i));
            if (box->isChecked() != (i == c.term))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        }
        kClick("Command1");
        ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text.toStdString();
        ASSERT_TRUE(k()->hasK());

        // 1e-30 is outside the range any pipe has; for the rock term the box alone passes, and it
        // is the total K that is refused.
        kBox(c.box)->setText(QString::fromLatin1(c.text));
        kClick("Command1");
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.says))) << ui.messages[0].text.toStdString();
        EXPECT_FALSE(k()->hasK());
        EXPECT_EQ(kBox(12)->text(), QString());
        // With the K dropped, "返回" is refused as if nothing had been computed, and the window
        // stays open.
        kClick("Command2");
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_TRUE(ui.messages[1].text.contains(QStringLiteral("开始计算")));
        EXPECT_NE(k(), nullptr);  // still open
        EXPECT_EQ(kCell(), QStringLiteral("741020794"));
        // Closing at the end lets the next case open a fresh calculator from the single-pipe
        // window.
        k()->close();
    }
}
