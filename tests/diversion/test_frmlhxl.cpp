#include "common/windowfixture.h"
#include "common/windowgolden.h"
#include "common/widgetevents.h"
#include "common/heldcopymenu.h"

#include "diversion/frmlhxl.h"
#include "platform/numericedit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QStringEncoder>

namespace {

class FrmLHXLTest : public WindowTest<FrmLHXL> {
protected:
    void SetUp() override
    {
        openWindow();
        result = child<ParamGrid>(QStringLiteral("MSFlexGrid2"));
    }
    QLineEdit* box(int k) const { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k)); }
    void type(int k, const QString& text)
    {
        box(k)->setText(text);
        emit box(k)->editingFinished();
    }
    void selectCase(int c) { child<QSpinBox>(QStringLiteral("UpDown1"))->setValue(c); }
    QString editCaption() const { return child<QPushButton>(QStringLiteral("Command1"))->text(); }
    // Opens the case editor, lets `fill` type into the grid, stores.
    template <class F> void typeCase(int c, F fill)
    {
        selectCase(c);
        click(QStringLiteral("Command1"));
        fill();
        click(QStringLiteral("Command1"));
    }
    // The user clicks a cell and types `text` into the floated editor.
    void typeInto(int row, int col, const QString& text)
    {
        w->MSFlexGrid1_Click(row, col);
        ASSERT_TRUE(grid->isEditing()) << row << "," << col;
        grid->editor()->setText(text);
        grid->commitEdit();
    }
    // The worked example: two structures of three points, case discharge q.
    void enterWorkedCase(int c, const QString& q)
    {
        typeCase(c, [&] {
            typeInto(0, 1, "95");
            typeInto(1, 1, q);
            const char* pts[3][4] = {{"100", "0", "100", "0"}, {"102", "100", "102", "50"}, {"104", "300", "104", "150"}};
            for (int p = 0; p < 3; ++p)
                for (int k = 0; k < 4; ++k)
                    typeInto(p + 4, k + 1, pts[p][k]);
        });
    }
    QStringList resultRow(int row) const
    {
        QStringList l;
        for (int c = 0; c < result->Cols(); ++c)
            l << result->TextMatrix(row, c);
        return l;
    }
    ParamGrid* result = nullptr;
};

// With a long copy of ours held (a report, a result table), a right click
// on the case counter (arrows only: the box itself takes the click) opens
// its menu without the copy being written out.
TEST_F(FrmLHXLTest, TheCaseCounterMenuLeavesAHeldCopyUnwritten)
{
    expectMenuLeavesAHeldCopyUnwritten(child<QSpinBox>(QStringLiteral("UpDown1")));
}

TEST_F(FrmLHXLTest, DefaultsLayoutAndTheFileOfAnEmptyProject)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("联合泄流曲线计算"));
    EXPECT_EQ(grid->Rows(), 14);
    EXPECT_EQ(grid->Cols(), 7);
    EXPECT_EQ(result->Rows(), 12);
    EXPECT_EQ(result->Cols(), 7);
    EXPECT_EQ(grid->TextMatrix(2, 3), QStringLiteral("2# 泄流建筑物"));
    EXPECT_EQ(grid->columnSpan(2, 3), 2);
    EXPECT_EQ(result->TextMatrix(1, 5), QStringLiteral("    2#     泄流建筑物"));
    EXPECT_EQ(result->columnSpan(0, 1), 3);
    EXPECT_EQ(result->rowSpan(0, 0), 2);
    EXPECT_EQ(result->TextMatrix(4, 0), "3");  // case 3 is row 4
    // The frame's tabs carry the window's texts; its two buttons stand in
    // the side column under the case editor's, the results on the second tab.
    const auto* tabs = child<QTabWidget>(QStringLiteral("SSTab1"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("泄流曲线簇数据输入"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("计算结果"));
    EXPECT_TRUE(tabs->widget(1)->isAncestorOf(result));
    const auto* edit = child<QPushButton>(QStringLiteral("Command1"));
    for (const char* name : {"CmdOpen", "CmdCAL1"}) {
        const auto* b = child<QPushButton>(QString::fromLatin1(name));
        EXPECT_EQ(b->parentWidget(), edit->parentWidget()) << name;
        EXPECT_GT(b->y(), edit->y()) << name;
    }

    // A click does not edit until the case editor is open; headers never.
    w->MSFlexGrid1_Click(4, 1);
    EXPECT_FALSE(grid->isEditing());
    click(QStringLiteral("Command1"));
    EXPECT_EQ(editCaption(), QStringLiteral("完  成"));
    EXPECT_FALSE(computeEnabled());
    w->MSFlexGrid1_Click(3, 1);
    EXPECT_FALSE(grid->isEditing());
    w->MSFlexGrid1_Click(0, 2);
    EXPECT_FALSE(grid->isEditing());
    // Letters go into a name, not into a point.
    const struct { int row; const char* typed; const char* kept; } keys[] = {
        {2, "Dam 1", "Dam 1"}, {4, "a-1b.5", "-1.5"}, {2, "x", "x"}};
    for (const auto& k : keys) {
        w->MSFlexGrid1_Click(k.row, 1);
        grid->editor()->clear();
        QTest::keyClicks(grid->editor(), k.typed);
        EXPECT_EQ(grid->editor()->text(), k.kept) << k.row;
        grid->commitEdit();
    }
    click(QStringLiteral("Command1"));
    EXPECT_EQ(editCaption(), QStringLiteral("输入数据"));

    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第1个下游水位"))) << ui.messages[0].text.toStdString();
    EXPECT_EQ(files(), QStringList({QStringLiteral("工程1.lqh")}));
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.lqh")).count('\n'), 626);
}

TEST_F(FrmLHXLTest, StoredCasesShowAgainAndEmptiedCellsEmpty)
{
    typeCase(2, [&] {
        typeInto(0, 1, "95");
        typeInto(1, 1, "1200");
    });
    EXPECT_EQ(*w->data().tailLevel[1], 95.0f);
    selectCase(1);
    EXPECT_EQ(cell(0), "");
    selectCase(2);
    EXPECT_EQ(cell(0), "95");
    EXPECT_EQ(cell(1), "1200");

    typeCase(2, [&] { typeInto(1, 1, ""); });
    EXPECT_FALSE(w->data().tailDischarge[1].has_value());

    // Not a number: nothing stored, the editor stays open with the text.
    selectCase(2);
    click(QStringLiteral("Command1"));
    typeInto(5, 2, "1.2.3");
    click(QStringLiteral("Command1"));
    EXPECT_EQ(ui.count(QStringLiteral("提示")), 1);
    EXPECT_EQ(w->editMode(), 1);
    EXPECT_EQ(cell(5, 2), "1.2.3");
}

TEST_F(FrmLHXLTest, WorkedExampleEndToEndAndReopened)
{
    const GoldenClock clock;
    type(0, "2");
    type(1, "2");
    type(2, "3");
    EXPECT_EQ(grid->Rows(), 7);
    EXPECT_EQ(grid->Cols(), 5);
    click(QStringLiteral("Command1"));
    typeInto(2, 1, QStringLiteral("导流洞"));  // names take every character
    click(QStringLiteral("Command1"));
    EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral("导流洞"));
    enterWorkedCase(1, "150");
    enterWorkedCase(2, "75");
    compute();
    checkWindowGolden(QStringLiteral("diversion/golden/lhxl-worked"), w.get(), ui, folder(), base.path());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("好消息"));
    EXPECT_EQ(files(), QStringList({QStringLiteral("工程1.lqh")}));
    EXPECT_EQ(resultRow(2), QStringList({"1", "102.000", "95.000", "150.000", "100.000", "50.000"}));
    EXPECT_EQ(resultRow(3), QStringList({"2", "101.000", "95.000", "75.000", "50.000", "25.000"}));
    EXPECT_EQ(result->TextMatrix(1, 4), QStringLiteral("导流洞"));

    // Counts and names changed, then reopened.
    type(1, "3");
    type(0, "4");
    openProject(filePath(QStringLiteral("工程1.lqh")));
    EXPECT_EQ(box(0)->text(), "2");
    EXPECT_EQ(box(1)->text(), "2");
    EXPECT_EQ(box(2)->text(), "3");
    EXPECT_EQ(grid->Cols(), 5);
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("导流洞"));
    EXPECT_EQ(cell(1), "150");
    EXPECT_EQ(cell(6, 3), "104");
    selectCase(2);
    EXPECT_EQ(cell(1), "75");
}

TEST_F(FrmLHXLTest, StructureCountDownKeepsTheFirstStructures)
{
    click(QStringLiteral("Command1"));
    typeInto(2, 3, QStringLiteral("泄洪洞"));
    typeInto(4, 3, "101");
    click(QStringLiteral("Command1"));
    type(1, "2");
    EXPECT_EQ(grid->Cols(), 5);
    EXPECT_EQ(w->data().names, QStringList({QStringLiteral("1# 泄流建筑物"), QStringLiteral("泄洪洞")}));
    EXPECT_EQ(*w->data().level(0, 1, 0), 101.0f);
    EXPECT_EQ(cell(4, 3), "101");
}

TEST_F(FrmLHXLTest, ACaseTheStructuresCannotPassIsNamed)
{
    type(0, "2");
    type(1, "2");
    type(2, "3");
    enterWorkedCase(1, "150");
    enterWorkedCase(2, "900");  // 450 m3/s at the top of the bracket
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第2个下游水位")));
    EXPECT_EQ(resultRow(2).value(1), "102.000");
    EXPECT_EQ(resultRow(3).value(1), "104.000");
    EXPECT_TRUE(computeEnabled());
}

TEST_F(FrmLHXLTest, OpensAFileOfAnOlderInstallationInGbk)
{
    const QString text = QStringLiteral("\"1\"\r\n\"1\"\r\n\"2\"\r\n\"溢洪道\"\r\n\"95\"\r\n\"10\"\r\n"
                                        "\"100\"\r\n\"0\"\r\n\"101\"\r\n\"20\"\r\n");
    QStringEncoder gbk("GB18030");
    QFile f(filePath(QStringLiteral("旧.lqh")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gbk.encode(text));
    f.close();
    openProject(f.fileName());
    EXPECT_EQ(ui.messages.size(), 0u);
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("溢洪道"));
    EXPECT_EQ(result->TextMatrix(1, 4), QStringLiteral("溢洪道"));
    EXPECT_EQ(cell(5, 2), "20");
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(result->TextMatrix(2, 1), "100.500");
}

}  // namespace
