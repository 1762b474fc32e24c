// The headrace unsteady-flow window driven offscreen: computing by both
// schemes, the shape layouts, the segment-count follow-up, the project file
// written and reopened, refused inputs, the result tables and their copy.
#include "common/windowfixture.h"
#include "platform/resulttable.h"

#include "platform/core/clock.h"
#include "platform/core/mdlcal.h"
#include "unsteady/core/headraceparams.h"
#include "unsteady/frmfhd.h"
#include "platform/numericedit.h"
#include "common/stalecells.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Fixture for the headrace window: it fixes the clock so that the report's date line is known, and
// gives helpers that read the section grid "MSFlexGrid2", the profile and series tables, and the
// report file written next to the project.
class FhdWindow : public WindowTest<frmFHD> {
protected:
    // Every test runs at 2026/5/4 13:02:01, which is the date line that
    // ReportListsInputsAndBothTables expects and what keeps the golden files stable.
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    // The base teardown runs first. Then the clock is handed a default QDateTime, so the fixed
    // time is not left set once the fixture is gone.
    void TearDown() override
    {
        WindowTest<frmFHD>::TearDown();
        setClockForTests(QDateTime());
    }
    // The section grid has four rows: the heading of section numbers, then spacing, bed level and
    // zo. Column 0 holds the labels and columns 1..N+1 hold the sections, so N segments give N+2
    // columns.
    ParamGrid* sections() const { return child<ParamGrid>(QStringLiteral("MSFlexGrid2")); }
    ParamGrid* table(const char* name) const { return child<ParamGrid>(QString::fromLatin1(name)); }
    // The time series: row 0 is its heading, then one row per time step with the time in minutes,
    // the start discharge and the end water level.
    const ResultTableModel* series() const { return child<ResultTableView>(QStringLiteral("MSFlexGrid4"))->table(); }
    // Includes column 0, so a comparison also catches a changed row label.
    QStringList sectionRow(int row) const
    {
        QStringList l;
        for (int c = 0; c < sections()->Cols(); ++c)
            l << sections()->TextMatrix(row, c);
        return l;
    }
    // The heading and the three value rows together, so a before-and-after comparison covers the
    // section numbers as well as the values.
    QList<QStringList> allSections() const
    {
        QList<QStringList> l;
        for (int r = 0; r < 4; ++r)
            l << sectionRow(r);
        return l;
    }
    // Types `text` into the parameter grid's floating editor over `row`
    // and leaves the cell, as a user does.
    void type(int row, const QString& text)
    {
        // Always edits column 1, the value column of the parameter grid. The value reaches the
        // grid only at commitEdit, which is why a segment count typed here resizes the section
        // grid once, with the whole number.
        grid->floatEditor(row, 1);
        grid->editor()->setText(text);
        grid->commitEdit();
    }
    // The report is split on CR LF. Its final CR LF leaves an empty last element, which the line
    // counts below include.
    QStringList reportLines() const
    {
        return QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))).split(QStringLiteral("\r\n"));
    }
};

} // namespace

// Each scheme gets a fresh window. "Command1", which shows the results, must be disabled until a
// run has completed.
TEST_F(FhdWindow, ExampleComputesByBothSchemes)
{
    for (const char* opt : {"Opt(0)", "Opt(1)"}) {
        SCOPED_TRACE(opt);
        openWindow();
        ui.clear();
        EXPECT_FALSE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled());
        clickRadio(QString::fromLatin1(opt));
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::Completed);
        EXPECT_EQ(files(), QStringList({QStringLiteral("工程1.fhd"), QStringLiteral("工程1.txt")}));
        EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n本工程采用")));
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(computeEnabled());
        EXPECT_TRUE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled());
        const QStringList lines = reportLines();
        // "Opt(" has four characters, so opt[4] is the digit that picks the scheme: '0' means the
        // Courant scheme and '1' the diffusive one.
        EXPECT_EQ(lines[3], opt[4] == '0' ? QStringLiteral("计算方法：库朗格式") : QStringLiteral("计算方法：扩散格式"));

        // A heading plus 361 rows: the example steps one minute from 0 to 360, so row 1 is t=0 and
        // row 361 is t=360.
        ASSERT_EQ(series()->rowCount(), 362);
        EXPECT_EQ(series()->text(1, 0), QStringLiteral("0"));
        EXPECT_EQ(series()->text(1, 1), QStringLiteral("30.000"));
        EXPECT_EQ(series()->text(1, 2), QStringLiteral("15.500"));
        EXPECT_EQ(series()->text(361, 0), QStringLiteral("360"));
        ParamGrid* profile = table("MSFlexGrid3");
        // The example has ten segments, so the profile has 11 sections below its heading row.
        ASSERT_EQ(profile->Rows(), 12);
        EXPECT_EQ(profile->TextMatrix(1, 2), QStringLiteral("15.518"));
        EXPECT_EQ(profile->TextMatrix(11, 0), QStringLiteral("11"));
        EXPECT_EQ(child<QLabel>(QStringLiteral("Label3"))->text(),
                  QStringLiteral("t=30分时瞬时水面线及各断面相应流量"));

        // "Command1" shows the results frame "FrameJG" and "Command2" hides it again.
        click(QStringLiteral("Command1"));
        EXPECT_FALSE(child<QFrame>(QStringLiteral("FrameJG"))->isHidden());
        click(QStringLiteral("Command2"));
        EXPECT_TRUE(child<QFrame>(QStringLiteral("FrameJG"))->isHidden());
    }
}

// Checks the report line by line: the header, the inputs, the section data, the profile at t1, and
// then one series line per step.
TEST_F(FhdWindow, ReportListsInputsAndBothTables)
{
    openWindow();
    compute();
    const QStringList lines = reportLines();
    // The example's report has 41 header lines, 361 series lines and the empty tail, 403 in all.
    ASSERT_GT(lines.size(), 400);
    EXPECT_EQ(lines[0], QStringLiteral("本工程采用《TarnwickQuorbel 2010》进行计算"));
    EXPECT_EQ(lines[1], QStringLiteral("计算日期：2026/5/4  13:02:01"));
    EXPECT_EQ(lines[2], QStringLiteral("工程名称：工程1"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("参考资料：《水力计算手册》")));
    EXPECT_EQ(lines[6], QStringLiteral("一、已知参数"));
    EXPECT_EQ(lines[7], QStringLiteral("断面形式选择:  梯形(含矩形)"));
    EXPECT_EQ(lines[17], QStringLiteral("计算瞬时水面线时间t1（min）:  30"));
    EXPECT_EQ(lines[18], QStringLiteral("【断面划分数据及计算初始数据】"));
    EXPECT_TRUE(lines[19].startsWith(QStringLiteral("断面") + QString(19, ' ') + QStringLiteral("1          2          ")))
        << lines[19].toStdString();
    EXPECT_TRUE(lines[20].endsWith(QStringLiteral("505.6      ") + QString(6, ' ')));
    EXPECT_EQ(lines[24], QStringLiteral("二、计算结果"));
    EXPECT_EQ(lines[25], QStringLiteral("【t=30分时瞬时水面线及各断面相应流量】"));
    EXPECT_EQ(lines[26], QStringLiteral("断面     流量Q(m3/s)     水位z(m)     "));
    EXPECT_TRUE(lines[27].startsWith(QStringLiteral("1        ")));
    EXPECT_TRUE(lines[27].endsWith(QStringLiteral("15.518        ")));
    EXPECT_EQ(lines[39], QStringLiteral("【渠道起始断面流量和渠道末端断面水位变化过程】"));
    EXPECT_EQ(lines[40], QStringLiteral("时间(min)     起始断面流量Q(m3/s)     末端断面水位z(m)     "));
    EXPECT_EQ(lines[41], QStringLiteral("0               30.000               15.500               "));
    EXPECT_EQ(lines.size(), 41 + 361 + 1);  // the last CR LF leaves an empty tail
    EXPECT_TRUE(lines[401].startsWith(QStringLiteral("360               ")));
}

// With Δt = 120 s the steps fall on even minutes: t1 = 5 takes the step at
// 6 minutes and says so; the series has 181 rows.
TEST_F(FhdWindow, ProfileTimeThatNoStepMeetsUsesTheNearestStep)
{
    // Every spacing becomes 800 m and dQ in row 8 becomes a drop of 10, which lets the march
    // complete. Row 10, t1, is then set to 5 minutes.
    openWindow();
    for (int c = 1; c <= 10; ++c)
        sections()->setTextMatrix(1, c, QStringLiteral("800"));
    setCell(8, QStringLiteral("-10"));
    setCell(10, QStringLiteral("5"));
    compute();
    // On failure the first message is printed, so the reason shows in the test log.
    ASSERT_EQ(w->outcome(), RunOutcome::Completed) << (ui.messages.empty() ? "" : ui.messages[0].text.toStdString());
    // Steps at 0, 2, …, 360 minutes give 181 rows plus the heading.
    EXPECT_EQ(series()->rowCount(), 182);
    EXPECT_EQ(series()->text(181, 0), QStringLiteral("360"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("t=6分时瞬时水面线及各断面相应流量"));
    EXPECT_FALSE(table("MSFlexGrid3")->TextMatrix(5, 1).isEmpty());
    const QStringList lines = reportLines();
    EXPECT_EQ(lines[25], QStringLiteral("【t=6分时瞬时水面线及各断面相应流量】"));
    EXPECT_TRUE(lines[26].contains(QStringLiteral("t1=5min")) && lines[26].contains(QStringLiteral("t=6min")))
        << lines[26].toStdString();
    // The note at lines[26] naming t1 and the step actually used adds one header line: 42 + 181 +
    // 1 = 224, against 41 + 361 + 1 for the example.
    EXPECT_EQ(lines.size(), 42 + 181 + 1);
}

// Each case gives a shape's index, the parameter grid's row count for that layout, the row of the
// segment count, and the Q0 that the shape's example loads. The last case returns to the
// trapezoid.
TEST_F(FhdWindow, ShapeLayoutsKeepTheSectionGrid)
{
    openWindow();
    const QList<QStringList> before = allSections();
    struct Case {
        int index;
        int rows;
        int segmentRow;
        QString q0;
    };
    const Case cases[] = {{3, 9, 5, "100"}, {4, 14, 10, "500"}, {1, 10, 6, "100"}, {5, 12, 8, "350"}, {0, 11, 7, "30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // A value typed into Q0 before each switch shows that the layout loads its own example in
        // its place.
        setCell(1, QStringLiteral("77"));
        choose(0, c.index);
        EXPECT_EQ(grid->Rows(), c.rows);
        EXPECT_EQ(cell(c.segmentRow, 0), QStringLiteral("渠道分段数"));
        EXPECT_EQ(cell(c.rows - 1, 0), QStringLiteral("计算瞬时水面线时间t1（min）"));
        EXPECT_EQ(cell(0), headrace::shapeItems()[c.index]);
        EXPECT_EQ(cell(1), c.q0);  // the shape's example replaces what was typed
        EXPECT_TRUE(child<QLabel>(QStringLiteral("ImgS(%1)").arg(c.index))->isVisible());
        // A layout switch never touches the section grid, heading included.
        EXPECT_EQ(allSections(), before);
    }
}

// The count is taken when its edit is written back, so typing "12" over
// "10" never passes through one segment.
TEST_F(FhdWindow, SegmentCountResizesTheSectionGridWhenWrittenBack)
{
    openWindow();
    const QList<QStringList> before = allSections();
    // Ten segments become 12: the grid grows from 12 to 14 columns, because 13 sections plus the
    // label column make 14.
    type(7, QStringLiteral("12"));
    ASSERT_EQ(sections()->Cols(), 14);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(sectionRow(r).mid(0, 12), before[r]);
    EXPECT_EQ(sections()->TextMatrix(0, 12), QStringLiteral("12"));
    EXPECT_EQ(sections()->TextMatrix(0, 13), QStringLiteral("13"));
    for (int r = 1; r < 4; ++r)
        EXPECT_TRUE(sections()->TextMatrix(r, 13).isEmpty());
    // Shrinking to 3 segments keeps the first four sections and their label column, which makes 5
    // columns.
    type(7, QStringLiteral("3"));
    EXPECT_EQ(sections()->Cols(), 5);
    EXPECT_EQ(sectionRow(3).mid(0, 5), before[3].mid(0, 5));
    // An empty count, a lone minus sign, zero or a negative number leaves the grid as it is.
    for (const char* bad : {"", "-", "0", "-2"}) {
        type(7, QString::fromLatin1(bad));
        EXPECT_EQ(sections()->Cols(), 5) << bad;
    }
}

// The section grid's editor "Text3" floats over its value rows; the
// parameter grid's is "Text1" below the shape row.
TEST_F(FhdWindow, FloatingEditors)
{
    openWindow();
    // Each value row of section 3 is edited through the floating editor and must hold the
    // committed "7.5".
    for (int row = 1; row < 4; ++row) {
        SCOPED_TRACE(row);
        sections()->floatEditor(row, 3);
        ASSERT_TRUE(sections()->isEditing());
        EXPECT_EQ(sections()->editor()->objectName(), QStringLiteral("Text3"));
        sections()->editor()->setText(QStringLiteral("7.5"));
        sections()->commitEdit();
        EXPECT_EQ(sections()->TextMatrix(row, 3), QStringLiteral("7.5"));
    }
    // Row 2 of the parameter grid is a text value, while row 0, the shape, is a choice box "Cbo1".
    grid->floatEditor(2, 1);
    EXPECT_EQ(grid->editor()->objectName(), QStringLiteral("Text1"));
    grid->commitEdit();
    EXPECT_EQ(grid->choiceAt(0, 1)->objectName(), QStringLiteral("Cbo1"));
}

// The heading row "断面 1 … n" is a fixed row, as in the other grids: neither
// a click, nor F2, Enter, a typed digit or an input method's text edits a
// section number, and the cells below are heard with their section's.
TEST_F(FhdWindow, TheSectionHeadingRowIsNotEdited)
{
    openWindow();
    ParamGrid* g = sections();
    EXPECT_EQ(g->FixedRows(), 1);
    const QStringList heading = sectionRow(0);
    // A click at the centre of the heading cell over section 3 must not open an editor.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 3)).center());
    EXPECT_FALSE(g->isEditing());
    // F2, Enter and a digit are each tried with the heading cell of section 3 as the current cell.
    for (const int key : {int(Qt::Key_F2), int(Qt::Key_Return), int('7')}) {
        g->setFocus();
        g->setCurrentCell(0, 3);
        QTest::keyClick(g, Qt::Key(key));
        EXPECT_FALSE(g->isEditing()) << key;
    }
    // An input method's committed text is another way into a cell, and it must be ignored on the
    // heading row too.
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(QStringLiteral("9"));
    QApplication::sendEvent(g, &commit);
    EXPECT_FALSE(g->isEditing());
    EXPECT_EQ(sectionRow(0), heading);
    // The label for a value cell is its row label followed by its section's number.
    EXPECT_EQ(g->cellLabel(1, 3), QStringLiteral("断面间距so(m) 3"));
}

TEST_F(FhdWindow, ProjectFileHoldsBothGridsAndReadsBack)
{
    openWindow();
    compute();
    QByteArray expected;
    // The shape's name, then the ten parameter values, then every row of the section grid from its
    // heading down.
    QStringList values{"梯形(含矩形)", "30", "0.0002", "0.013", "5089.2", "5", "3", "10", "120", "20", "30"};
    for (const QStringList& row : headrace::exampleSections())
        values += row;
    for (const QString& v : values)
        expected += "\"" + v.toUtf8() + "\"\r\n";
    // 11 parameter values plus 4 rows × 11 sections = 55.
    ASSERT_EQ(values.size(), 55);
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.fhd")), expected);

    const QString path = filePath(QStringLiteral("工程1.fhd"));
    const QStringList params = column(1);
    const QList<QStringList> secs = allSections();
    // In the compound layout row 10 is the segment count, so typing 5 resizes the section grid.
    // Reopening must therefore restore the column count as well as the values.
    choose(0, 4);
    type(10, QStringLiteral("5"));
    sections()->setTextMatrix(2, 3, QStringLiteral("9"));
    auto* name = child<QLineEdit>(QStringLiteral("TxtName"));
    name->setText(QStringLiteral("另一个"));
    const QString folderBefore = folder();
    openProject(path);
    EXPECT_EQ(column(1), params);
    EXPECT_EQ(allSections(), secs);
    // The shape comes from the file's first line and puts the trapezoid layout back.
    EXPECT_EQ(w->shapeIndex(), 0);
    // The project name field and the project folder are not taken from the file.
    EXPECT_EQ(name->text(), QStringLiteral("另一个"));
    EXPECT_EQ(folder(), folderBefore);
}

// A compound-section project opened under the trapezoid switches the layout
// and restores every value; a damaged file or a cancelled dialog changes
// nothing.
TEST_F(FhdWindow, OpeningTakesTheLayoutFromTheFile)
{
    openWindow();
    choose(0, 4);
    // A compound section with a parameter changed and 3 segments, which means 4 sections, each
    // with its own spacing.
    setCell(6, QStringLiteral("33"));
    type(10, QStringLiteral("3"));
    for (int c = 1; c <= 4; ++c)
        sections()->setTextMatrix(1, c, QString::number(100 + c));
    compute();
    const QString path = filePath(QStringLiteral("工程1.fhd"));
    const QStringList params = column(1);
    const QList<QStringList> secs = allSections();
    const QByteArray bytes = fileBytes(QStringLiteral("工程1.fhd"));
    // 14 lines for the layout's parameter rows and 16 for 4 grid rows × 4 sections.
    EXPECT_EQ(bytes.count('\n'), 14 + 16);

    // The layout is switched to the trapezoid before opening, so the file alone has to bring the
    // compound layout back.
    choose(0, 0);
    openProject(path);
    EXPECT_EQ(w->shapeIndex(), 4);
    EXPECT_EQ(grid->Rows(), 14);
    EXPECT_EQ(column(1), params);
    EXPECT_EQ(allSections(), secs);
    EXPECT_TRUE(child<QLabel>(QStringLiteral("ImgS(4)"))->isVisible());

    choose(0, 0);
    const QStringList trapezoid = column(1);
    const QList<QStringList> trapezoidSecs = allSections();
    struct Bad {
        const char* what;
        QByteArray content;
    };
    const QList<QByteArray> lines = bytes.split('\n');
    // Cuts the file just before the value "33", drops its last line together with that line's LF
    // (lines ends in an empty element, so lines[size-2] is the last line), or replaces the shape
    // name with one that the list lacks.
    const Bad bad[] = {
        {"truncated", bytes.left(bytes.indexOf("\"33\""))},
        {"one line short", bytes.left(bytes.size() - lines[lines.size() - 2].size() - 1)},
        {"unknown shape", "\"六边形\"\r\n" + bytes.mid(bytes.indexOf('\n') + 1)},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        const QString damaged = filePath(QStringLiteral("坏.fhd"));
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b.content);
        f.close();
        ui.clear();
        openProject(damaged);
        // Each damaged file gives exactly one message and leaves the trapezoid's values, its
        // sections and its shape as they were.
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(column(1), trapezoid);
        EXPECT_EQ(allSections(), trapezoidSecs);
        EXPECT_EQ(w->shapeIndex(), 0);
    }
    ui.clear();
    openProject();  // cancelled
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(column(1), trapezoid);
}

TEST_F(FhdWindow, BadInputIsNamedAndNothingComputed)
{
    // A row of -1 means that srow and scol pick the section cell. `named` is the text that the
    // refusal message must contain.
    struct Case {
        const char* what;
        int row;        // parameter row, or -1 for a section cell
        int srow, scol; // section cell
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {"N zero", 7, 0, 0, "0", "渠道分段数"},
        {"N not matching", 7, 0, 0, "9", "渠道分段数"},
        {"t1 beyond six hours", 10, 0, 0, "400", "计算瞬时水面线时间t1（min）"},
        {"t1 zero", 10, 0, 0, "0", "计算瞬时水面线时间t1（min）"},
        {"roughness zero", 3, 0, 0, "0", "糙率n"},
        {"not a number", 1, 0, 0, "abc", "初始恒定流流量Q(m3/s)"},
        {"negative width", 5, 0, 0, "-5", "渠底宽度b(m)"},
        {"interior spacing empty", -1, 1, 4, "", "第4断面的“断面间距so(m)”"},
        {"zo below zd", -1, 3, 6, "10", "第6断面"},
        {"bed level not a number", -1, 2, 2, "x", "第2断面的“渠底高程zd(m)”"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow();
        compute();  // a first run: its results stay
        ui.clear();
        if (c.row >= 0)
            setCell(c.row, QString::fromUtf8(c.text));
        else
            sections()->setTextMatrix(c.srow, c.scol, QString::fromUtf8(c.text));
        // The snapshots are taken after the bad value is entered, so a refused run must leave the
        // grids and the shown report exactly as they were.
        const QStringList params = column(1);
        const QList<QStringList> secs = allSections();
        const QString shown = shownReport();
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::Refused);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].title, QStringLiteral("好消息"));
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named))) << ui.messages[0].text.toStdString();
        // The results of the first run are still shown, so the results button stays enabled after
        // the refusal.
        EXPECT_TRUE(computeEnabled());
        EXPECT_TRUE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled());
        EXPECT_EQ(column(1), params);
        EXPECT_EQ(allSections(), secs);
        EXPECT_EQ(shownReport(), shown);
    }
}

// The same channel drawing 150 m3/s over 800 m reaches runs dry at its end:
// the march stops there and says when and where, with no completion.
TEST_F(FhdWindow, MarchGoneUnstableStopsWithWhereAndWhen)
{
    openWindow();
    for (int c = 1; c <= 10; ++c)
        sections()->setTextMatrix(1, c, QStringLiteral("800"));
    compute();
    // Failed, not Refused: the inputs passed their checks and the march itself stopped.
    EXPECT_EQ(w->outcome(), RunOutcome::Failed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("t=54min")) && ui.messages[0].text.contains(QStringLiteral("第11断面")))
        << ui.messages[0].text.toStdString();
    // A fresh window has no earlier results, so a failed run leaves the report empty and the
    // results button disabled.
    EXPECT_TRUE(shownReport().isEmpty());
    EXPECT_TRUE(computeEnabled());
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("Command1"))->isEnabled());
}

// The shape comes from the window's own list, whatever another window left
// in the shared cells.
TEST_F(FhdWindow, SharedCellsFromElsewhereChangeNothing)
{
    openWindow();
    compute();
    const QByteArray first = fileBytes(QStringLiteral("工程1.txt"));
    // Stale values are put into the shared cells between two runs. With the clock fixed, the
    // second report has to match the first byte for byte.
    plantStaleCells();
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::Completed);
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.txt")), first);
}

TEST_F(FhdWindow, CopiesBothTables)
{
    openWindow();
    compute();
    ui.clear();
    click(QStringLiteral("Command1"));
    click(QStringLiteral("Cmdxle"));
    const QString text = QGuiApplication::clipboard()->text();
    // Only CR separates the lines: each table row ends in a tab and a CR, and an empty line and a
    // blank line set the profile table apart from the series.
    QString expected = QStringLiteral("渠道起始断面流量和渠道末端断面水位变化过程\r");
    ParamGrid* profile = table("MSFlexGrid3");
    for (int r = 0; r < series()->rowCount(); ++r)
        expected += series()->text(r, 0) + '\t' + series()->text(r, 1) + '\t' + series()->text(r, 2) + "\t\r";
    expected += QStringLiteral("\r\rt=30分时瞬时水面线及各断面相应流量\r");
    for (int r = 0; r < profile->Rows(); ++r)
        expected += profile->TextMatrix(r, 0) + '\t' + profile->TextMatrix(r, 1) + '\t' + profile->TextMatrix(r, 2) + "\t\r";
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(text.startsWith(QStringLiteral("渠道起始断面流量和渠道末端断面水位变化过程\r时间(min)\t起始断面流量Q(m3/s)\t末端断面水位z(m)\t\r0\t30.000\t15.500\t\r")));
    EXPECT_FALSE(text.contains('\n'));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("好消息"));
    // The success message itself ends its first line with CR LF, unlike the copied text.
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("表格复制成功！\r\n建议粘贴到Excel进行编辑！"));

    // A clipboard that refuses the copy: said so, and no success.
    expectRefusedCopySaid(QStringLiteral("Cmdxle"));
}

// Every shape computes on the example's sections, by both schemes, for a
// load rejection the section carries in subcritical flow. (The compound
// section's trench is lowered below every initial depth: the time step
// comes from the deepest section, and a section still in the trench has a
// faster wave than that.)
TEST_F(FhdWindow, OtherShapesCompute)
{
    // Each case has a shape index, the Q0 and dQ set for it, and an optional extra parameter row
    // and value (only the compound section, shape 4, uses one).
    struct Case {
        int k;
        const char* q0;
        const char* dq;
        int extraRow;
        const char* extra;
    };
    const Case cases[] = {
        {1, "100", "-20", 0, nullptr}, {2, "20", "-5", 0, nullptr}, {3, "20", "-5", 0, nullptr},
        {4, "100", "-20", 7, "4"},     {5, "100", "-20", 0, nullptr},
    };
    for (const Case& c : cases) {
        for (const char* opt : {"Opt(0)", "Opt(1)"}) {
            SCOPED_TRACE(testing::Message() << c.k << opt);
            openWindow();
            ui.clear();
            choose(0, c.k);
            setCell(1, QString::fromLatin1(c.q0));
            // In every layout dQ sits in the row just below the segment count: for the trapezoid
            // the segment count is row 7, so dQ is row 8.
            setCell(headrace::segmentRow(c.k) + 1, QString::fromLatin1(c.dq));
            if (c.extra)
                setCell(c.extraRow, QString::fromLatin1(c.extra));
            clickRadio(QString::fromLatin1(opt));
            compute();
            EXPECT_EQ(w->outcome(), RunOutcome::Completed) << (ui.messages.empty() ? "" : ui.messages[0].text.toStdString());
            EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
            // The project file has one line per parameter row of the layout, plus 44 section
            // values (4 rows × 11 sections).
            EXPECT_EQ(fileBytes(QStringLiteral("工程1.fhd")).count('\n'), headrace::layoutRows(c.k) + 44);
            // The first section's level at t1 must be the same for every shape and both schemes.
            EXPECT_EQ(table("MSFlexGrid3")->TextMatrix(1, 2), QStringLiteral("15.518"));
            // The end discharge has reached Q0 + dQ by t1.
            const float end = QString::fromLatin1(c.q0).toFloat() + QString::fromLatin1(c.dq).toFloat();
            // The end discharge is formatted to three decimals: for example Q0 100 and dQ -20 give
            // "80.000".
            EXPECT_EQ(table("MSFlexGrid3")->TextMatrix(11, 1), QString::number(end, 'f', 3));
        }
    }
}

// The example's reports by both schemes against the files written before,
// byte for byte (the clock fixed): a change of the march's arithmetic or of
// the report's layout shows here. After a deliberate change rewrite them with
//     QUORBEL_WRITE_GOLDEN=1 build/test_unsteady --gtest_filter='FhdWindow.GoldenReports'
// and review the difference before committing it.
TEST_F(FhdWindow, GoldenReports)
{
    for (const char* opt : {"Opt(0)", "Opt(1)"}) {
        SCOPED_TRACE(opt);
        openWindow();
        clickRadio(QString::fromLatin1(opt));
        compute();
        ASSERT_EQ(w->outcome(), RunOutcome::Completed);
        const QString golden = QStringLiteral(QUORBEL_TESTS_DIR "/unsteady/headrace-golden/example-%1.txt")
                                   .arg(opt[4] == '0' ? QStringLiteral("characteristics") : QStringLiteral("diffusive"));
        const QByteArray got = fileBytes(QStringLiteral("工程1.txt"));
        // In write mode the folder is created and the report is written as the new golden file.
        // The comparison is then skipped.
        if (qEnvironmentVariableIsSet("QUORBEL_WRITE_GOLDEN")) {
            QDir().mkpath(QFileInfo(golden).path());
            QFile f(golden);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(got);
            continue;
        }
        QFile f(golden);
        // A golden file that cannot be read fails the test, and its path is printed.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << golden.toStdString();
        EXPECT_EQ(got, f.readAll());
    }
}
