// The single-pipe window driven offscreen: compute, report and project
// file, the result table (sorting, copy), reopening, refused inputs.
#include "common/windowfixture.h"

#include "platform/core/clock.h"
#include "waterhammer/core/sjparams.h"
#include "waterhammer/frmsj.h"
#include "platform/resulttable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>

namespace {

class FrmSJTest : public WindowTest<FrmSJ> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<FrmSJ>::TearDown();
        setClockForTests(QDateTime());
    }
    const ResultTableModel& table() const { return *w->resultTable(); }
    double number(int row, int col) const
    {
        double v = 0;
        EXPECT_TRUE(table().number(row, col, v)) << row << " " << col;
        return v;
    }
    QStringList reportLines() const
    {
        return QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))).split(QStringLiteral("\r\n"));
    }
    // Clicks a cell of the result table.
    void clickResult(int row, int col)
    {
        auto* view = child<QTableView>(QStringLiteral("MSFlexGrid2"));
        click(QStringLiteral("Command1"));
        const QModelIndex i = view->model()->index(row, col);
        view->scrollTo(i);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
    }
};

}  // namespace

TEST_F(FrmSJTest, DefaultsComputeReportAndTable)
{
    openWindow();
    EXPECT_FALSE(child<QAbstractButton>(QStringLiteral("Command1"))->isEnabled());
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::Completed);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(files(), QStringList({QStringLiteral("工程1.sj"), QStringLiteral("工程1.txt")}));
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.sj")),
              QByteArray("\"40.0\"\r\n\"45\"\r\n\"395\"\r\n\"4.6\"\r\n\"0\"\r\n\"0.025\"\r\n\"7\"\r\n\"16\"\r\n"
                         "\"5\"\r\n\"2060000000\"\r\n\"999.6\"\r\n\"741020794\"\r\n\"1\"\r\n"));
    const QStringList lines = reportLines();
    EXPECT_EQ(lines[0], QStringLiteral("本工程采用《TarnwickQuorbel 2010》进行计算"));
    EXPECT_EQ(lines[3], QStringLiteral("计算类型：水击计算(特征性法)"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("参考资料：《水力计算手册》")));
    EXPECT_TRUE(lines.contains(QStringLiteral("恒定流时管道进口压强水头Ho(m)=40.0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("管道的抗力系数K(N/m3)=741020794")));
    EXPECT_TRUE(lines.contains(QStringLiteral("波速c=776.562m/s")));
    const int head = int(lines.indexOf(QStringLiteral("【全管道各计算断面水击压强水头及阀门开度计算结果】")));
    ASSERT_GT(head, 0);
    const QString gap(5, QLatin1Char(' '));
    EXPECT_EQ(lines[head + 1], QStringLiteral("t     ") + gap + QStringLiteral("0    ") + gap + QStringLiteral("0.200L") + gap
                                   + QStringLiteral("0.400L") + gap + QStringLiteral("0.600L") + gap + QStringLiteral("0.800L")
                                   + gap + QStringLiteral("1.000L") + gap + QStringLiteral("开度") + gap);
    EXPECT_EQ(lines[head + 2], QStringLiteral("0.000     40.000     39.840     39.679     39.519     39.358     39.198     1.000     "));
    EXPECT_EQ(lines.size(), head + 2 + 159 + 1);  // the table ends the report

    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n本工程采用")));
    EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("Command1"))->isEnabled());
    EXPECT_TRUE(computeEnabled());

    EXPECT_EQ(table().rowCount(), 160);
    EXPECT_EQ(table().columnCount(), 8);
    EXPECT_EQ(table().text(0, 6), QStringLiteral("1.000L"));
    EXPECT_EQ(table().text(0, 7), QStringLiteral("开度"));
    EXPECT_EQ(table().text(69, 0), QStringLiteral("6.918"));
    EXPECT_EQ(table().text(69, 6), QStringLiteral("59.139"));
    EXPECT_EQ(table().text(69, 7), QStringLiteral("0.012"));
    EXPECT_EQ(table().text(70, 7), QStringLiteral("0.000"));
}

TEST_F(FrmSJTest, ThreeReachesNameTheirColumns)
{
    openWindow();
    setCell(8, QStringLiteral("3"));
    compute();
    ASSERT_EQ(w->outcome(), RunOutcome::Completed);
    EXPECT_EQ(table().columnCount(), 6);
    EXPECT_EQ(table().text(0, 2), QStringLiteral("0.333L"));
    EXPECT_EQ(table().text(0, 3), QStringLiteral("0.667L"));
    EXPECT_EQ(table().text(0, 4), QStringLiteral("1.000L"));
}

TEST_F(FrmSJTest, SortingByAColumnAndCopyingKeepTheSortedOrder)
{
    openWindow();
    compute();
    clickResult(5, 6);  // the valve column
    EXPECT_EQ(table().text(1, 0), QStringLiteral("6.918"));
    EXPECT_EQ(table().text(1, 6), QStringLiteral("59.139"));
    EXPECT_EQ(table().text(0, 6), QStringLiteral("1.000L"));  // the header stays
    clickResult(3, 0);
    EXPECT_EQ(table().text(1, 0), QStringLiteral("16.073"));
    EXPECT_EQ(table().text(159, 0), QStringLiteral("0.000"));

    ui.clear();
    click(QStringLiteral("Cmdxle"));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\r'));
    EXPECT_EQ(lines[0], QStringLiteral("全管道各计算断面水击压强水头及阀门开度计算结果"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("t     \t0    \t0.200L\t")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("16.073\t"))) << lines[2].toStdString();
    EXPECT_EQ(lines.size(), 1 + 160 + 1);

    // A clipboard that refuses the copy: said so, and no success.
    expectRefusedCopySaid(QStringLiteral("Cmdxle"));

    // Heads above a thousand are grouped in the texts but sorted by number.
    setCell(0, QStringLiteral("1500"));
    compute();
    clickResult(2, 6);
    EXPECT_EQ(table().text(1, 6).left(2), QStringLiteral("1,"));
    for (int r = 2; r < table().rowCount(); ++r)
        ASSERT_GE(number(r - 1, 6), number(r, 6)) << r;
}

TEST_F(FrmSJTest, ReopenedProjectRecomputesTheSameResults)
{
    openWindow();
    setCell(4, QStringLiteral("10"));
    setCell(12, QStringLiteral("2"));
    compute();
    const QByteArray project = fileBytes(QStringLiteral("工程1.sj"));
    const QByteArray report = fileBytes(QStringLiteral("工程1.txt"));
    for (int r = 0; r < 13; ++r)
        setCell(r, QStringLiteral("1"));
    openProject(filePath(QStringLiteral("工程1.sj")));
    EXPECT_EQ(cell(0), QStringLiteral("40.0"));
    EXPECT_EQ(cell(4), QStringLiteral("10"));
    compute();
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.sj")), project);
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.txt")), report);

    // A cancelled open, or a file that ends early, leaves the cells alone.
    setCell(2, QStringLiteral("500"));
    openProject();
    EXPECT_EQ(cell(2), QStringLiteral("500"));
    QFile shortFile(filePath(QStringLiteral("短.sj")));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("\"1\"\r\n\"2\"\r\n");
    shortFile.close();
    ui.clear();
    openProject(shortFile.fileName());
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(cell(0), QStringLiteral("40.0"));
    EXPECT_EQ(cell(2), QStringLiteral("500"));
}

// A project whose first value is a few megabytes of digits (no box takes
// a text that long) is refused on open, naming the file and the line, and
// the window keeps its cells and its report.
TEST_F(FrmSJTest, AValueNoBoxTakesIsRefusedOnOpenAndTheWindowKeepsItsCells)
{
    openWindow();
    compute();
    const QString report = child<ReportView>(QStringLiteral("Txt2"))->toPlainText();
    QByteArray project = fileBytes(QStringLiteral("工程1.sj"));
    const qsizetype firstLineEnd = project.indexOf("\r\n");
    ASSERT_GT(firstLineEnd, 0);
    project.replace(0, firstLineEnd, '"' + QByteArray(3'900'000, '4') + '"');
    const QString path = filePath(QStringLiteral("长.sj"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(project);
    f.close();
    setCell(2, QStringLiteral("500"));
    QStringList before;
    for (int r = 0; r < 13; ++r)
        before << cell(r);
    ui.clear();
    openProject(path);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(path) && ui.messages[0].text.contains(QStringLiteral("第1行"))
                && ui.messages[0].text.contains(QStringLiteral("超过32767个字符")))
        << ui.messages[0].text.toStdString();
    for (int r = 0; r < 13; ++r)
        EXPECT_EQ(cell(r), before[r]) << "row " << r;
    EXPECT_EQ(child<ReportView>(QStringLiteral("Txt2"))->toPlainText(), report);
}

TEST_F(FrmSJTest, BadInputsAreNamedAndNothingIsReported)
{
    struct Case {
        int row;
        const char* text;
        const char* has;
    };
    const Case cases[] = {
        {8, "0", "管道分段数n"},
        {8, "0.5", "管道分段数n"},  // rounds to 0
        {3, "", "管道内径D(m)"},
        {10, "0", "水的密度ρ(kg/m3)"},
        {11, "-1", "管道的抗力系数K(N/m3)"},
        {4, "90", "夹角θ"},
        {5, "-0.01", "沿程水头损失系数λ"},
        {6, "-1", "阀门关闭时间Ts(s)"},
        {12, "-1", "阀门关闭规律指数m"},
        {7, "4000", "NT"},
        {0, "0.1", "阀门处的压强水头"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        openWindow();
        setCell(c.row, QString::fromUtf8(c.text));
        compute();
        EXPECT_NE(w->outcome(), RunOutcome::Completed);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.has))) << ui.messages[0].text.toStdString();
        EXPECT_TRUE(computeEnabled());
        EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("工程1.txt"))));
        EXPECT_TRUE(shownReport().isEmpty());
        // The project keeps what was typed.
        EXPECT_TRUE(fileBytes(QStringLiteral("工程1.sj")).contains(QByteArray("\"") + c.text + "\""));
        ui.clear();
    }
}

// A failed run after a good one keeps the table and its button.
TEST_F(FrmSJTest, FailedRunKeepsTheLastTable)
{
    openWindow();
    compute();
    setCell(3, QStringLiteral("abc"));
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::Refused);
    EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("Command1"))->isEnabled());
    EXPECT_EQ(table().rowCount(), 160);
}

// The window opens large enough for all thirteen parameter rows.
TEST_F(FrmSJTest, OpensShowingEveryParameterRow)
{
    openWindow();
    ASSERT_EQ(grid->Rows(), 13);
    for (int r = 0; r < grid->Rows(); ++r) {
        const QRect cell = grid->visualRect(grid->model()->index(r, 1));
        EXPECT_TRUE(grid->viewport()->rect().contains(cell)) << "row " << r;
    }
}

// A finely cut pipe run long (n 100, Tmax 40 s): a report of some 7,900
// lines of 1,100 characters. The box shows it as the file holds it, and
// holds it once, one byte a character.
TEST_F(FrmSJTest, ALongReportIsShownAsSavedAndHeldOnce)
{
    openWindow();
    setCell(sjwin::row::N, QStringLiteral("100"));
    setCell(sjwin::row::Tmax, QStringLiteral("40"));
    compute();
    ASSERT_EQ(w->outcome(), RunOutcome::Completed);
    const QByteArray file = fileBytes(QStringLiteral("工程1.txt"));
    const QStringList saved = QString::fromUtf8(file).split(QStringLiteral("\r\n"));
    const auto* box = child<ReportView>(QStringLiteral("Txt2"));
    ASSERT_GT(saved.size(), 7000);
    EXPECT_EQ(box->lineCount(), saved.size());  // the head before, no line after the last CR LF
    for (int k : {1, 40, 3000, int(saved.size()) - 2})
        EXPECT_EQ(box->line(k + 1), saved[k]) << k;
    EXPECT_EQ(shownReport(), QStringLiteral("【计算说明书】\n") + saved.mid(0, saved.size() - 1).join(QLatin1Char('\n')));
    EXPECT_LT(box->heldTextBytes(), file.size());
}
