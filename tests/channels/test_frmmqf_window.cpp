#include "platform/desktopstate.h"
#include "frmmqf_fixture.h"

#include "channels/frmsmx.h"
#include "platform/numericedit.h"
#include "platform/windowregistry.h"

#include <QSpinBox>

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace {

using Window = MqfWindow;

QStringList qsl(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* s : items)
        l << QString::fromUtf8(s);
    return l;
}

TEST_F(Window, UniformModeLoadsTheTrapezoid)
{
    open(0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("明渠均匀流"));
    EXPECT_FALSE(child<QGroupBox>(QStringLiteral("Frame1"))->isVisible());
    EXPECT_TRUE(child<QGroupBox>(QStringLiteral("Frame2"))->isVisible());
    EXPECT_EQ(column(0), qsl({"断面形式选择", "流量Q(m3/s)", "底坡i", "糙率n", "动能修正系数α",
                              "渠底宽度b(m)", "边坡系数m"}));
    EXPECT_EQ(column(1), qsl({"梯形(含矩形)", "350", "0.001", "0.014", "1.05", "10", "0.5"}));
    EXPECT_TRUE(child<QLabel>(QStringLiteral("ImgS(0)"))->isVisible());
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Opt1(0)"))->isChecked());
    // The project folder lies under the base folder and exists.
    EXPECT_EQ(folder(), QDir(base.path()).filePath(QStringLiteral("明渠均匀流")));
    EXPECT_TRUE(QDir(folder()).exists());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Window, ProfileModeLoadsListsAndRows)
{
    open(1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("明渠非均匀流"));
    EXPECT_TRUE(child<QGroupBox>(QStringLiteral("Frame1"))->isVisible());
    EXPECT_FALSE(child<QGroupBox>(QStringLiteral("Frame2"))->isVisible());
    EXPECT_EQ(column(0), qsl({"断面形式选择", "控制端选择", "进口条件", "流量Q(m3/s)", "起始水深h(m)",
                              "流程长L(m)", "底坡i", "糙率n", "动能修正系数α", "渠底宽度b(m)",
                              "边坡系数m"}));
    EXPECT_EQ(column(1), qsl({"梯形(含矩形)", "下游端", "无摩阻损失", "350", "4", "360", "0.001",
                              "0.014", "1.05", "10", "0.5"}));
    EXPECT_EQ(grid->choiceAt(0, 1)->count(), 6);
    EXPECT_EQ(grid->choiceAt(1, 1)->currentIndex(), 1);
    EXPECT_EQ(grid->choiceAt(2, 1)->currentIndex(), 0);

    // A shape choice keeps the control end and inlet rows.
    choose(1, 2);
    choose(2, 5);
    choose(0, 3);
    EXPECT_EQ(grid->Rows(), 9);
    EXPECT_EQ(cell(1), QStringLiteral("上游端收缩断面处"));
    EXPECT_EQ(cell(2), QStringLiteral("水力条件不利"));
    EXPECT_EQ(grid->choiceAt(1, 1)->currentIndex(), 2);
    EXPECT_EQ(grid->choiceAt(2, 1)->currentIndex(), 5);
    EXPECT_TRUE(child<QLabel>(QStringLiteral("ImgS(3)"))->isVisible());
    EXPECT_FALSE(child<QLabel>(QStringLiteral("ImgS(0)"))->isVisible());
}

TEST_F(Window, CompoundSectionRefusedOutsideDepthAndDischarge)
{
    open(0);
    clickTarget(2);
    grid->setTextMatrix(1, 1, QStringLiteral("123"));
    choose(0, 6);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("友情提示"));
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("您好，暂不提供此项计算，请重新选择！")));
    EXPECT_EQ(grid->Rows(), 7);
    EXPECT_EQ(cell(0), QStringLiteral("梯形(含矩形)"));
    EXPECT_EQ(grid->choiceAt(0, 1)->currentIndex(), 0);
    EXPECT_EQ(column(1).mid(1), qsl({"350", "0.001", "0.014", "1.05", "10", "0.5"}));
    EXPECT_TRUE(child<QLabel>(QStringLiteral("ImgS(0)"))->isVisible());
    EXPECT_FALSE(child<QLabel>(QStringLiteral("ImgS(6)"))->isVisible());
    // The target's labels stay.
    EXPECT_EQ(cell(2, 0), QStringLiteral("正常水深ho(m)"));
}

TEST_F(Window, CompoundSectionTwoHidesTheRoughnessRowUntilAnotherShape)
{
    open(0);
    choose(0, 6);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(grid->Rows(), 16);
    EXPECT_EQ(grid->RowHeight(3), 0);
    EXPECT_EQ(cell(15, 0), QStringLiteral("上断面糙率n2"));
    choose(0, 1);
    EXPECT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->RowHeight(3), 308);
    EXPECT_EQ(cell(3), QStringLiteral("0.014"));
    EXPECT_EQ(cell(5, 0), QStringLiteral("圆形断面直径d(m)"));
}

TEST_F(Window, TargetsRelabelRowsAndResetTheSection)
{
    open(0);
    choose(0, 2);
    grid->setTextMatrix(5, 1, QStringLiteral("7"));
    clickTarget(5);
    EXPECT_EQ(grid->Rows(), 7);
    EXPECT_EQ(cell(0), QStringLiteral("梯形(含矩形)"));
    EXPECT_EQ(cell(5), QStringLiteral("10"));
    EXPECT_EQ(grid->RowHeight(0), 0);
    EXPECT_EQ(cell(5, 0), QStringLiteral("宽深比β"));
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("Cmd6"))->isVisible());
    clickTarget(1);
    EXPECT_EQ(grid->RowHeight(0), 308);
    EXPECT_FALSE(child<QToolButton>(QStringLiteral("Cmd6"))->isVisible());
    EXPECT_EQ(column(0).mid(1, 5), qsl({"正常水深ho(m)", "底坡i", "糙率n", "动能修正系数α",
                                        "渠底宽度b(m)"}));
}

}  // namespace

namespace {

TEST_F(Window, ReferenceTipsAndTheProfilePictures)
{
    open(1);
    auto* cbo3 = grid->choiceAt(2, 1);
    EXPECT_TRUE(w->armedTipText(cbo3).contains(QStringLiteral("系数φ、m值")));
    auto* cmd2 = child<QToolButton>(QStringLiteral("Cmd2"));
    // Successive clicks alternate the two pages of the river table.
    const char* pages[] = {"再次点击按纽继续", " 续表", "再次点击按纽继续"};
    for (const char* p : pages) {
        w->Cmd2_Click();
        EXPECT_TRUE(w->armedTipText(cmd2).contains(QString::fromUtf8(p))) << p;
        EXPECT_NE(desktop().SharedTooltip, nullptr);
    }
    w->Cmd4_Click();
    EXPECT_TRUE(w->armedTipText(child<QToolButton>(QStringLiteral("Cmd4"))).contains(QStringLiteral("bo型")));
    w->Cmd5_Click();
    EXPECT_TRUE(w->armedTipText(child<QToolButton>(QStringLiteral("Cmd5"))).contains(QStringLiteral("喷锚支护")));

    // The profile-type pictures open window-modal, on the first picture.
    w->Cmd3_Click();
    auto* viewer = w->findChild<FrmSMX*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isModal());
    EXPECT_EQ(viewer->UpDown1()->value(), 0);
    viewer->close();
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Window, EnergyCoefficientRowGivesTheEditorItsHint)
{
    open(1);
    for (int row : {8, 4}) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
        ASSERT_NE(grid->editor(), nullptr);
        EXPECT_EQ(grid->editor()->toolTip(),
                  row == 8 ? QStringLiteral(" 动能修正系数α，1.05～1.10") : QString());
    }
}

}  // namespace

namespace {

TEST_F(Window, RegisteredFactoryOpensTheModeThatIsSet)
{
    ASSERT_TRUE(base.isValid());
    setBaseFolderForTests(base.path());
    registerAllWindows();
    for (int mode : {1, 0}) {
        unloadWindow(QStringLiteral("FrmMQF"));
        cal().ChannelMode = static_cast<int16_t>(mode);
        auto* f = qobject_cast<FrmMQF*>(loadWindow(QStringLiteral("FrmMQF")));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->mode(), mode);
        EXPECT_EQ(f->windowTitle(), mode == 0 ? QStringLiteral("明渠均匀流") : QStringLiteral("明渠非均匀流"));
        EXPECT_EQ(f->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"))->Rows(), mode == 0 ? 7 : 11);
    }
    unloadWindow(QStringLiteral("FrmMQF"));
}

}  // namespace
