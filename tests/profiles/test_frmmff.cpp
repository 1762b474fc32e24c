// The reach-profile window driven offscreen like a user: both tables filled
// through their editors and lists, computed, saved and reopened.
#include "common/windowfixture.h"
#include "common/windowdump.h"

#include "platform/core/clock.h"
#include "platform/numericedit.h"
#include "profiles/frmmff.h"
#include "profiles/typing.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

class ReachWindow : public WindowTest<frmMFF> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<frmMFF>::TearDown();
        setClockForTests(QDateTime());
    }
    QString report() const { return QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))); }
    ParamGrid* reachGrid() const { return child<ParamGrid>(QStringLiteral("MSFlexGrid2")); }
    QLineEdit* box(int k) const { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k)); }
    void typeBox(int k, const QString& text) { typeOver(box(k), text); }
    void clickCell(ParamGrid* g, int row, int col) { clickGridCell(g, row, col); }
    void editCell(ParamGrid* g, int row, int col, const QString& text) { typeIntoCell(g, row, col, text); }
    void pick(ParamGrid* g, const char* list, int row, int col, int index)
    {
        clickCell(g, row, col);
        QComboBox* c = child<QComboBox>(QString::fromLatin1(list));
        ASSERT_TRUE(c->isVisible());
        c->setCurrentIndex(index);
        emit c->activated(index);
        g->commitEdit();
    }
    // One trapezoidal type, two reaches computed upstream.
    void fillTrapezoidCase()
    {
        typeBox(mff::QBox, QStringLiteral("50"));
        typeBox(mff::ReachCountBox, QStringLiteral("2"));
        typeBox(mff::TypeCountBox, QStringLiteral("1"));
        typeBox(mff::DepthBox, QStringLiteral("3.5"));
        pick(grid, "Cbo1", 1, 1, 1);
        editCell(grid, 2, 1, QStringLiteral("0.025"));
        editCell(grid, 3, 1, QStringLiteral("10"));
        editCell(grid, 4, 1, QStringLiteral("1.5"));
        const char* dL[] = {"0", "-500", "-500"};
        for (int s = 0; s < 3; ++s) {
            pick(reachGrid(), "Cbo2", 1, s + 1, 0);
            editCell(reachGrid(), 2, s + 1, QString::fromLatin1(dL[s]));
            editCell(reachGrid(), 3, s + 1, QStringLiteral("0.001"));
        }
    }
};

TEST_F(ReachWindow, DefaultWindowSavesThenNamesTheFirstEmptyForm)
{
    openWindow();
    EXPECT_EQ(folder(), QDir(base.path()).filePath(mff::folderName()));
    EXPECT_TRUE(child<QWidget>(QStringLiteral("PicTS"))->isVisible());
    click(QStringLiteral("CmdTS"));
    EXPECT_FALSE(child<QWidget>(QStringLiteral("PicTS"))->isVisible());
    compute();
    const QByteArray file = fileBytes(QStringLiteral("工程1.mff"));
    EXPECT_EQ(file.count("\r\n"), 107);
    EXPECT_TRUE(file.startsWith("\"工程1\"\r\n\"825\"\r\n\"8\"\r\n\"5\"\r\n\"3.96\"\r\n\"1.1\"\r\n\"1\"\r\n\"\"\r\n"));
    EXPECT_TRUE(file.endsWith("\"8\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("断面类型1的“断面型式”")));
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Refused);
}

TEST_F(ReachWindow, FillComputeAndReopen)
{
    openWindow();
    fillTrapezoidCase();
    EXPECT_EQ(cell(5, 1), QStringLiteral("--"));
    EXPECT_EQ(cell(12, 1), QStringLiteral("--"));
    EXPECT_EQ(grid->Cols(), 2);
    EXPECT_EQ(reachGrid()->Cols(), 4);
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    const QString r = report();
    EXPECT_TRUE(r.startsWith(QStringLiteral("\r\n计算日期：2026/5/4  13:02:01\r\n计算类型：明渠恒定非均匀渐变流水面曲线计算\r\n工程名称：工程1\r\n")));
    EXPECT_TRUE(r.contains(QStringLiteral("1     梯    形     0.025     10     1.5     --     ")));
    EXPECT_TRUE(r.contains(QStringLiteral("\r\n0     3.500     ")));
    EXPECT_TRUE(r.contains(QStringLiteral("     -1000.000     a1\r\n")));
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n")));

    typeBox(mff::QBox, QStringLiteral("70"));
    editCell(grid, 3, 1, QStringLiteral("12"));
    openProject(filePath(QStringLiteral("工程1.mff")));
    EXPECT_EQ(box(mff::QBox)->text(), QStringLiteral("50"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("10"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("梯    形"));
    EXPECT_EQ(reachGrid()->TextMatrix(2, 3), QStringLiteral("-500"));
    EXPECT_EQ(child<QComboBox>(QStringLiteral("Cbo2"))->count(), 1);
}

TEST_F(ReachWindow, FormsMarkTheirColumnAndListsKeepTheCell)
{
    openWindow();
    pick(grid, "Cbo1", 1, 2, 1);  // trapezoid
    editCell(grid, 3, 2, QStringLiteral("4"));
    pick(grid, "Cbo1", 1, 2, 2);  // circle
    for (int row = 4; row <= 12; ++row)
        EXPECT_EQ(cell(row, 2), QStringLiteral("--")) << row;
    EXPECT_EQ(cell(3, 2), QStringLiteral("4"));
    EXPECT_TRUE(child<QWidget>(QStringLiteral("ImgS(2)"))->isVisible());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("ImgS(1)"))->isVisible());
    clickCell(grid, 12, 2);  // a "--" cell opens nothing
    EXPECT_FALSE(grid->isEditing());
    clickCell(grid, 5, 3);   // nor a cell of a column without a form
    EXPECT_FALSE(grid->isEditing());
    pick(grid, "Cbo1", 1, 2, 0);  // compound: every row read again
    for (int row = 4; row <= 12; ++row)
        EXPECT_EQ(cell(row, 2), QString()) << row;

    // A list floated over an empty cell and left writes nothing there.
    clickCell(reachGrid(), 1, 4);
    reachGrid()->commitEdit();
    EXPECT_EQ(reachGrid()->TextMatrix(1, 4), QString());
    // Cell editors take only a number's characters.
    clickCell(reachGrid(), 2, 4);
    QTest::keyClicks(reachGrid()->editor(), QStringLiteral("1a-"));
    reachGrid()->commitEdit();
    EXPECT_EQ(reachGrid()->TextMatrix(2, 4), QStringLiteral("1-"));

    // Counts apply when the edit ends: typing 10 over 8 keeps every column.
    editCell(reachGrid(), 2, 9, QStringLiteral("7"));
    typeBox(mff::ReachCountBox, QStringLiteral("10"));
    EXPECT_EQ(reachGrid()->Cols(), 12);
    EXPECT_EQ(reachGrid()->TextMatrix(2, 9), QStringLiteral("7"));
    EXPECT_EQ(reachGrid()->TextMatrix(0, 11), QStringLiteral("10"));
}

TEST_F(ReachWindow, BadTablesAreNamed)
{
    const struct {
        const char* what;
        int typeRow, typeCol;
        const char* text;
        const char* says;
    } cases[] = {
        {"compound without its arc flag", -1, 0, "", "“是否有弧底”"},
        {"type number beyond N", 1, 2, "2", "第1分段的“各分段断面类型编号”"},
        {"empty slope", 3, 3, "", "第2分段的“各分段纵坡i”"},
        {"slope beyond any channel", 3, 2, "1e30", "第1分段的“各分段纵坡i”"},
        {"a reach running the other way", 2, 3, "1", "第2分段的“各分段长度dL(m)”"},
        {"a reach of no length", 2, 2, "0", "第1分段的“各分段长度dL(m)”"},
        {"a length beyond any channel", 2, 2, "-1e30", "第1分段的“各分段长度dL(m)”"},
        {"roughness below zero", -2, 2, "-1", "“糙   率n”"},
        {"bottom width of nothing", -2, 3, "0", "“底宽B或半径R(m)”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        openWindow();
        fillTrapezoidCase();
        if (c.typeRow == -1) {
            pick(grid, "Cbo1", 1, 1, 0);
            for (int row = 5; row <= 11; ++row)
                editCell(grid, row, 1, QStringLiteral("1"));
        } else if (c.typeRow == -2) {  // a cell of the type table: typeCol is its row
            grid->setTextMatrix(c.typeCol, 1, QString::fromLatin1(c.text));
        } else {
            reachGrid()->setTextMatrix(c.typeRow, c.typeCol, QString::fromLatin1(c.text));
        }
        compute();
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.says))) << ui.messages[0].text.toStdString();
    }
}

TEST_F(ReachWindow, BoxesOutsideTheirRangesAreNamed)
{
    const struct {
        int box;
        const char* text;
    } cases[] = {
        {mff::QBox, "1e30"}, {mff::QBox, "-1"}, {mff::DepthBox, "1e-30"}, {mff::DepthBox, "abc"},
        {mff::AlphaBox, "0"}, {mff::AlphaBox, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ui.clear();
        openWindow();
        fillTrapezoidCase();
        typeBox(c.box, QString::fromLatin1(c.text));
        compute();
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(mff::boxLabel(c.box))) << ui.messages[0].text.toStdString();
    }
}

// A count box takes a count or names itself; it never falls back silently.
TEST_F(ReachWindow, CountBoxesNameABadCount)
{
    for (int b : {mff::ReachCountBox, mff::TypeCountBox}) {
        for (const char* text : {"abc", "0", "2.5", ""}) {
            SCOPED_TRACE(text);
            ui.clear();
            openWindow();
            const QString before = box(b)->text();
            typeBox(b, QString::fromLatin1(text));
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_TRUE(ui.messages[0].text.contains(mff::boxLabel(b))) << ui.messages[0].text.toStdString();
            EXPECT_EQ(box(b)->text(), before);
        }
    }
}

// Golden run of a trapezoidal reach (QUORBEL_WRITE_GOLDEN=1 rewrites it).
TEST_F(ReachWindow, GoldenTrapezoid)
{
    auto golden = [this](const QString& name) {
        checkGolden(QStringLiteral(QUORBEL_TESTS_DIR "/profiles/golden/") + name,
                    windowdump::runFiles(w.get(), w->lastOutcome(), folder(), base.path(), ui.messages, shownReport()));
    };
    openWindow();
    windowdump::emptyFolder(folder());
    fillTrapezoidCase();
    compute();
    golden(QStringLiteral("mff-trapezoid"));
}

}  // namespace
