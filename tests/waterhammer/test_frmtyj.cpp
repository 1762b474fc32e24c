// The surge-chamber window driven offscreen like a user: each chamber type
// computes, saves and reopens; the flow rows follow the count; the editor
// filters and writes back; refused inputs are named; the chamber type is
// the window's own.
#include "common/windowfixture.h"

#include "platform/core/clock.h"
#include "platform/core/mdlcal.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "waterhammer/frmtyj.h"

#include <QLabel>
#include <QScrollBar>

namespace {

// Type 4's empty rows filled: chamber levels, coefficients, To and Zd.
const std::vector<std::pair<int, const char*>> kDoubleRows{
    {7, "820"}, {8, "790"}, {9, "780"}, {10, "0.5"}, {11, "0.6"}, {12, "0.7"},
    {13, "0.8"}, {14, "0.9"}, {15, "1.0"}, {17, "5"}, {20, "700"}};

class SurgeWindow : public WindowTest<FrmTYJ> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<FrmTYJ>::TearDown();
        setClockForTests(QDateTime());
    }
    void fillDouble()
    {
        for (const auto& [row, text] : kDoubleRows)
            setCell(row, QString::fromUtf8(text));
    }
    // A change of the grid's selection, as a click on another cell makes.
    void changeSelection()
    {
        grid->setCurrentCell(grid->currentRow() == 0 ? 1 : 0, 1);
    }
    void clickCell(int row)
    {
        grid->scrollToItem(grid->item(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    int goodNews() const
    {
        int n = 0;
        for (const auto& m : ui.messages)
            n += m.title == QStringLiteral("好消息");
        return n;
    }
};

} // namespace

TEST_F(SurgeWindow, EachTypeComputesSavesAndReopens)
{
    const struct {
        int type;
        const char* caption;
        int rows;
    } cases[] = {{1, "差动式调压室", 20}, {2, "阻抗式调压室", 14}, {3, "圆筒式调压室", 11}, {4, "双室式调压室", 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        openWindow(c.type);
        ui.clear();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(grid->Rows(), c.rows);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(child<QLabel>(QStringLiteral("ImgS(%1)").arg(k))->isVisible(), k == c.type);
        if (c.type == 4)
            fillDouble();
        // Type 2's default distributor level (232) lies above its lowest
        // reservoir level (230): its acceptance case has no turbine head (a
        // test of its own). A level below both computes every case.
        if (c.type == 2)
            setCell(12, QStringLiteral("150"));
        const QStringList before = column(1);
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::Completed);
        const QString ext = QStringLiteral(".tyj%1").arg(c.type);
        EXPECT_TRUE(files().contains(QStringLiteral("工程1") + ext));
        EXPECT_TRUE(files().contains(QStringLiteral("工程1.txt")));
        EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n本工程采用")));
        const QString report = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")));
        EXPECT_TRUE(report.contains(QStringLiteral("计算类型：") + QString::fromUtf8(c.caption)));
        EXPECT_TRUE(report.contains(QStringLiteral("计算工况：突然丢弃满负荷工况")));
        EXPECT_TRUE(report.contains(QStringLiteral("计算工况：突然开启满负荷工况")));
        EXPECT_EQ(goodNews(), 1);
        EXPECT_EQ(ui.messages.size(), 1u);

        // Changed, then reopened: the rows come back as saved.
        for (int r = 0; r < grid->Rows(); ++r)
            setCell(r, QStringLiteral("9"));
        openProject(filePath(QStringLiteral("工程1") + ext));
        EXPECT_EQ(column(1), before);
        EXPECT_EQ(ui.messages.size(), 1u);
    }
}

TEST_F(SurgeWindow, SimpleChamberOpensWithItsDefaultsAndReports)
{
    openWindow(3);
    EXPECT_EQ(grid->Rows(), 11);
    EXPECT_EQ(cell(1), QStringLiteral("6.7"));
    EXPECT_EQ(cell(10), QStringLiteral("0"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("水位振荡计算时段个数M"));
    compute();
    const QString report = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n    T=395.40\r\n   dt=3.9540\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n0     -2.09     12.00     1.79\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("参考资料：(1)《调压井水力计算理论与方法》\r\n"
                                               "          (2)《水利水电工程设计计算程序集》\r\n")));
}

TEST_F(SurgeWindow, DoubleChamberDefaultsAndBadInputsAreNamed)
{
    const struct {
        int row;
        const char* text;
        const char* named;
    } cases[] = {
        {-1, "", "调压室上室底高程Z1（m）"},  // the defaults as they stand
        {0, "0", "水位振荡计算时段个数M"},
        {1, "-", "引水隧洞断面面积F（m2）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        openWindow(4);
        if (c.row >= 0) {
            fillDouble();
            setCell(c.row, QString::fromUtf8(c.text));
        }
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::Refused);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named))) << ui.messages[0].text.toStdString();
        EXPECT_EQ(goodNews(), 0);
        EXPECT_TRUE(shownReport().isEmpty());
        EXPECT_TRUE(computeEnabled());
        ui.clear();
    }
}

TEST_F(SurgeWindow, ProjectFileThatCannotBeWrittenEndsTheRun)
{
    openWindow(3);
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("工程1.tyj3")));
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::Failed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("工程1.tyj3")));
    EXPECT_FALSE(files().contains(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(computeEnabled());
}

TEST_F(SurgeWindow, FlowRowsFollowTheCountAtTheNextSelectionChange)
{
    openWindow(1);
    // Typed into the count's editor: nothing changes until another cell is
    // clicked.
    clickCell(19);
    QTest::keyClicks(grid->editor(), QStringLiteral("3"));
    QTest::keyClick(grid->editor(), Qt::Key_Return);
    EXPECT_EQ(cell(19), QStringLiteral("3"));
    EXPECT_EQ(grid->Rows(), 20);
    clickCell(0);
    ASSERT_EQ(grid->Rows(), 23);
    QTest::keyClick(grid->editor(), Qt::Key_Return);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(cell(20 + j, 0), QStringLiteral("电站引水流量Q(%1)(m3/s)").arg(j));
        EXPECT_TRUE(cell(20 + j).isEmpty());
    }
    setCell(20, QStringLiteral("200"));
    setCell(21, QStringLiteral("150"));
    setCell(22, QStringLiteral("100"));

    setCell(19, QStringLiteral("5"));
    changeSelection();
    ASSERT_EQ(grid->Rows(), 25);
    EXPECT_EQ(column(1).mid(20), QStringList({"200", "150", "100", "", ""}));
    EXPECT_EQ(cell(24, 0), QStringLiteral("电站引水流量Q(4)(m3/s)"));

    const struct {
        const char* count;
        int rows;
    } steps[] = {{"-1", 25}, {"abc", 25}, {"2.5", 22}, {"3.5", 24}};
    for (const auto& s : steps) {
        setCell(19, QString::fromUtf8(s.count));
        changeSelection();
        EXPECT_EQ(grid->Rows(), s.rows) << s.count;
    }
    // 2.5 cut the third datum; 3.5 added empty rows after the two kept.
    EXPECT_EQ(cell(20), QStringLiteral("200"));
    EXPECT_EQ(cell(21), QStringLiteral("150"));
    EXPECT_TRUE(cell(22).isEmpty());
    setCell(19, QStringLiteral("0"));
    changeSelection();
    EXPECT_EQ(grid->Rows(), 20);
}

TEST_F(SurgeWindow, FlowSeriesIsSavedReadBackAndComputed)
{
    openWindow(1);
    setCell(19, QStringLiteral("2"));
    changeSelection();
    setCell(20, QStringLiteral("225.4"));
    setCell(21, QStringLiteral("100"));
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::Completed);
    const QByteArray project = fileBytes(QStringLiteral("工程1.tyj1"));
    EXPECT_EQ(project.count("\r\n"), 23);
    EXPECT_TRUE(project.startsWith("\"2\"\r\n\"150\"\r\n"));
    EXPECT_TRUE(project.endsWith("\"2\"\r\n\"225.4\"\r\n\"100\"\r\n"));
    const QString report = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(report.indexOf(QStringLiteral("计算工况：给定的任意使用工况"))
                < report.indexOf(QStringLiteral("计算工况：突然丢弃满负荷工况")));
    EXPECT_TRUE(report.contains(QStringLiteral("电站引水流量Q(1)(m3/s):  100\r\n")));

    // A fresh window reads it back: every value and both flow labels.
    const QString path = filePath(QStringLiteral("工程1.tyj1"));
    const QStringList values = column(1);
    create(1);
    openProject(path);
    EXPECT_EQ(column(1), values);
    EXPECT_EQ(cell(21, 0), QStringLiteral("电站引水流量Q(1)(m3/s)"));

    // A cancelled open leaves the window as it was.
    setCell(0, QStringLiteral("77"));
    openProject();
    EXPECT_EQ(cell(0), QStringLiteral("77"));
}

// The type is the window's own: the shared cell written by another
// calculator afterwards changes nothing, and a series that neither falls
// nor rises gives the same report whatever was computed before.
TEST_F(SurgeWindow, ResultsDependOnTheWindowAlone)
{
    auto series = [this](const char* first) {
        setCell(21, QStringLiteral("6"));
        changeSelection();
        for (int j = 0; j < 6; ++j)
            setCell(22 + j, QString::fromUtf8(j == 0 ? first : "200"));
    };
    openWindow(4);
    fillDouble();
    series("200");
    compute();
    const QByteArray fresh = fileBytes(QStringLiteral("工程1.txt"));

    openWindow(4);
    cal().ParamP = 7;
    fillDouble();
    series("273");  // a falling series first
    compute();
    series("200");
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::Completed);
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.txt")), fresh);
    EXPECT_EQ(w->chamberType(), 4);
}

TEST_F(SurgeWindow, EditorFiltersAndWritesBack)
{
    openWindow(3);
    clickCell(2);
    NumericLineEdit* ed = grid->editor();
    ASSERT_TRUE(ed->isVisible());
    EXPECT_EQ(ed->text(), QStringLiteral("1961"));
    QTest::keyClicks(ed, QStringLiteral("/a-.5x"));
    EXPECT_EQ(ed->text(), QStringLiteral("-.5"));
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(cell(2), QStringLiteral("-.5"));

    // A click on a label opens the editor over the value of its row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(4, 0)).center());
    ASSERT_TRUE(ed->isVisible());
    EXPECT_EQ(ed->text(), QStringLiteral("132.732"));
    QTest::keyClick(ed, Qt::Key_Return);

    // A scroll hides the editor and leaves its text in its own cell.
    setCell(10, QStringLiteral("40"));
    changeSelection();
    ASSERT_EQ(grid->Rows(), 51);
    clickCell(1);
    ASSERT_TRUE(ed->isVisible());
    QTest::keyClicks(ed, QStringLiteral("8"));
    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(cell(1), QStringLiteral("8"));
}

// A run the scheme cannot carry (one step over one and a half periods with a
// huge loss) says so and reports nothing.
TEST_F(SurgeWindow, RunawayComputationIsNotReported)
{
    openWindow(3);
    setCell(0, QStringLiteral("1"));
    setCell(3, QStringLiteral("10000"));
    setCell(9, QStringLiteral("0"));  // Zd far below: both cases start with a head
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::Failed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("超出合理范围"))) << ui.messages[0].text.toStdString();
    EXPECT_EQ(goodNews(), 0);
    EXPECT_TRUE(shownReport().isEmpty());
    EXPECT_FALSE(files().contains(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(computeEnabled());
}

// A case whose reservoir level does not stand above the distributor level Zd
// has no turbine head: the report holds the other case whole and, under
// this one, why it was not computed; the message names it in place of
// "好消息". The throttled chamber's own defaults are such a case.
TEST_F(SurgeWindow, CaseWithoutATurbineHeadIsNamedAndTheOtherReported)
{
    const struct {
        int type;
        int zRow;  // the lowest reservoir level's row, -1: the defaults
        const char* z;
    } cases[] = {{2, -1, "230.00"}, {1, 17, "-1.00"}, {2, 11, "-1.00"}, {3, 8, "-1.00"}, {4, 19, "-1.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type * 100 + c.zRow);
        openWindow(c.type);
        ui.clear();
        QFile::remove(filePath(QStringLiteral("工程1.txt")));
        if (c.type == 4)
            fillDouble();
        if (c.zRow >= 0)
            setCell(c.zRow, QStringLiteral("-1"));
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::CompletedWithNotice);
        EXPECT_EQ(goodNews(), 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        const QString why = QStringLiteral("水库最低水位Z（%1m）不高于水轮机导水叶安装高程Zd（").arg(QString::fromLatin1(c.z));
        EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("突然开启满负荷工况：") + why))
            << ui.messages[0].text.toStdString();

        const QString report = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")));
        EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n")));
        EXPECT_TRUE(report.contains(QStringLiteral("计算工况：突然开启满负荷工况\r\n") + why)) << report.toStdString();
        EXPECT_FALSE(report.contains(QStringLiteral("调压井最低水位Zmin=")));
        // The rejection block whole, to the row of step 150.
        const int rejection = report.indexOf(QStringLiteral("计算工况：突然丢弃满负荷工况"));
        ASSERT_GE(rejection, 0);
        EXPECT_TRUE(report.indexOf(QStringLiteral("调压井最高水位Zman="), rejection) > rejection);
        EXPECT_TRUE(report.indexOf(QStringLiteral("\r\n150 "), rejection) > rejection);
    }
}

// A reservoir held at one level computes; a highest level below the lowest
// is still refused; levels that leave no case with a head report nothing.
TEST_F(SurgeWindow, ReservoirLevelsAgainstEachOtherAndTheDistributor)
{
    const struct {
        const char* zo;
        const char* z;
        RunOutcome outcome;
        const char* says;
    } cases[] = {
        {"1800", "1800", RunOutcome::Completed, "谢谢使用"},
        {"1799", "1800", RunOutcome::Refused, "“水库最高水位Zo（m）”须不低于“水库最低水位Z（m）”"},
        {"200", "200", RunOutcome::Failed, "没有可计算的工况"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        openWindow(3);
        ui.clear();
        QFile::remove(filePath(QStringLiteral("工程1.txt")));
        setCell(7, QString::fromLatin1(c.zo));
        setCell(8, QString::fromLatin1(c.z));
        compute();
        EXPECT_EQ(w->outcome(), c.outcome);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.says))) << ui.messages[0].text.toStdString();
        EXPECT_EQ(goodNews(), c.outcome == RunOutcome::Completed ? 1 : 0);
        EXPECT_EQ(files().contains(QStringLiteral("工程1.txt")), c.outcome == RunOutcome::Completed);
    }
    // Both cases named, each with its level and Zd.
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("突然丢弃满负荷工况：水库最高水位Zo（200.00m）")));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("突然开启满负荷工况：水库最低水位Z（200.00m）不高于水轮机导水叶安装高程Zd（1700.00m）")));
}
