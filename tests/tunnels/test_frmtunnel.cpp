/*
 * Drives the tunnel window through a WindowTest fixture by clicking grid cells, picking list
 * items, typing and pressing compute, then checks the grids, the messages the TestUi records and
 * the files written into the fixture's folder. TunnelWindow::open() fixes the clock, opens the
 * window and looks up the segment, curve and condition grids, so each test must call it before
 * touching those pointers. TearDown resets the clock before the base fixture's own tear-down.
 * TunnelFlowWindow adds helpers that fill segments and choose the Lk method for the flow-regime
 * runs. A separate test opens the window through the registry twice and expects the defaults the
 * second time.
 */
#include "common/windowfixture.h"
#include "platform/core/clock.h"
#include "platform/core/folders.h"
#include "platform/lazypicture.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/windowregistry.h"
#include "tunnels/frmtunnel.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStringEncoder>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Typed characters, Chinese included (as an input method delivers them).
void typeText(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        // Key code 0 with the character carried only as the event's text lets the editor receive
        // Chinese characters that map to no Qt key; each press is followed by its release.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// The three grid pointers stay null until open() runs, so every test calls open() before using
// them.
class TunnelWindow : public WindowTest<FrmTunnel> {
protected:
    void open()
    {
        // A fixed clock makes the report's date line predictable: the end-to-end run expects
        // "计算日期：2026/12/12  9:05:03".
        setClockForTests(QDateTime(QDate(2026, 12, 12), QTime(9, 5, 3)));
        openWindow();
        ASSERT_NE(grid, nullptr);
        // `grid` comes from openWindow(); the other three grids are found by object name.
        segments = child<ParamGrid>("MSFlexGrid3");
        curve = child<ParamGrid>("MSFlexGrid2");
        conditions = child<ParamGrid>("MSFlexGrid4");
    }
    void TearDown() override
    {
        // An empty date-time replaces the fixed one before the base tear-down runs.
        setClockForTests(QDateTime());
        WindowTest<FrmTunnel>::TearDown();
    }
    // Page 1 of SSTab2 is where the segment grid is clicked; a cell must be shown for clickCell to
    // reach it.
    void showSegmentTab() { child<QTabWidget>("SSTab2")->setCurrentIndex(1); }
    void clickCell(ParamGrid* g, int row, int col)
    {
        // The click goes to the viewport at the centre of the cell's visual rectangle, so the grid
        // handles it as a user's click and places its editor there.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(row, col)).center());
    }
    // Types `text` into the editor of the clicked cell and presses Enter.
    void typeInto(ParamGrid* g, int row, int col, const QString& text)
    {
        clickCell(g, row, col);
        QLineEdit* ed = g->editor();
        EXPECT_TRUE(ed->isVisible());
        // Ctrl+A then Delete empties what the cell held, so `text` replaces the old value instead
        // of being appended; Return commits it.
        QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ed, Qt::Key_Delete);
        QTest::keyClicks(ed, text);
        QTest::keyClick(ed, Qt::Key_Return);
    }
    // The first two rows are fixed headers: segment rows 2-4 are numbered 1-3 in column 0, so a
    // grid of 5 rows has 3 data rows.
    int dataRows(const ParamGrid* g) const { return g->Rows() - 2; }
    // The worked tunnel: three boxes 6 x 6, 100 m each, n 0.014.
    void fillWorkedTunnel()
    {
        // Only columns 1-7 are written, the last being the roughness n; the remark column 8 is
        // left as it was.
        for (int r = 2; r < 5; ++r) {
            const QStringList cells{"100", "矩形", "6", "6", "0", "0", "0.014"};
            for (int c = 0; c < cells.size(); ++c)
                segments->setTextMatrix(r, c + 1, cells[c]);
        }
    }
    QStringList reportLines() const
    {
        // The report uses CRLF line ends, so a file ending in CRLF splits with one trailing empty
        // string; the report comparisons drop it with lines.mid(0, size - 1).
        return QString::fromUtf8(fileBytes("工程1.txt")).split("\r\n");
    }
    // Returns the index of the one label of `array` not hidden, -1 when none is shown, and -2 as
    // soon as a second is shown: with 0 and 3 shown, k = 0 gives 0 and k = 3 gives -2, which later
    // shown labels leave at -2.
    int visibleIndex(const char* array, int count) const
    {
        int shown = -1;
        for (int k = 0; k < count; ++k)
            if (!child<QLabel>(QStringLiteral("%1(%2)").arg(array).arg(k))->isHidden())
                shown = shown == -1 ? k : -2;
        return shown;
    }

    ParamGrid* segments = nullptr;
    ParamGrid* curve = nullptr;
    ParamGrid* conditions = nullptr;
};

TEST_F(TunnelWindow, LoadShowsTheDefaultsAndMakesTheFolder)
{
    // An existing folder with a file in it is used as it is.
    ASSERT_TRUE(QDir(base.path()).mkpath("水工隧洞"));
    QFile keep(QDir(base.path()).filePath("水工隧洞/旧工程.SD"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("\"0\"\r\n");
    keep.close();
    open();
    EXPECT_EQ(w->windowTitle(), "水工隧洞");
    EXPECT_TRUE(folder().endsWith("水工隧洞"));
    EXPECT_EQ(files(), QStringList{"旧工程.SD"});
    // The first twelve rows of column 1 hold the parameter defaults of the opening layout.
    EXPECT_EQ(column(1).mid(0, 12), (QStringList{"15", "1.2", "1.00", "1.5", "6", "300", "0.001",
                                                 "100.30", "100.00", "0.014", "3", "10"}));
    EXPECT_EQ(grid->Rows(), 15);
    // Rows 9, 12, 13 and 14 belong to other layouts and stay hidden in the default one.
    for (int r : {9, 12, 13, 14})
        EXPECT_FALSE(grid->isRowShown(r)) << r;
    EXPECT_EQ(dataRows(segments), 3);
    for (int r = 2; r < 5; ++r) {
        // Column 0 numbers the data rows from 1, while the other cells of the three rows start
        // empty.
        EXPECT_EQ(segments->TextMatrix(r, 0), QString::number(r - 1));
        for (int c = 1; c < 9; ++c)
            EXPECT_TRUE(segments->TextMatrix(r, c).isEmpty());
    }
    EXPECT_EQ(dataRows(curve), 10);
    EXPECT_EQ(curve->TextMatrix(11, 1), "118");
    EXPECT_EQ(curve->TextMatrix(11, 2), "500");
    EXPECT_FALSE(conditions->isRowShown(4));
    EXPECT_EQ(conditions->TextMatrix(0, 1), "计算法");
    // Index 0 means exactly the first of the five pictures is shown.
    EXPECT_EQ(visibleIndex("ImgS", 5), 0);
    EXPECT_EQ(visibleIndex("ImgS1", 5), 0);
    EXPECT_EQ(child<QLabel>("Label10")->text(), "走廊式");
    EXPECT_TRUE(child<QRadioButton>("Opt2(0)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("Opt(1)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("Opt1(1)")->isChecked());
    EXPECT_TRUE(child<QGroupBox>("Frame5")->isHidden());
}

TEST_F(TunnelWindow, OptionsRearrangeTheParameterGrid)
{
    open();
    // The 450 typed here is not kept across this switch: returning to Opt2(0) restores the default
    // 300 in row 5, while the switch between Opt2(1) and Opt2(2) further down keeps it.
    setCell(5, "450");
    clickRadio("Opt2(3)");
    EXPECT_EQ(grid->Rows(), 17);
    EXPECT_EQ(cell(0, 0), "上游水位(m)");
    EXPECT_EQ(cell(0), "150");
    clickRadio("Opt2(0)");
    EXPECT_EQ(grid->Rows(), 15);
    EXPECT_EQ(cell(0), "15");
    EXPECT_EQ(cell(5), "300");
    EXPECT_EQ(cell(11), "10");
    EXPECT_TRUE(child<QRadioButton>("Opt(1)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("Opt1(1)")->isChecked());

    // Opt(0) is chosen before type 4, yet type 4 hides Frame1 and checks Opt(1) again.
    clickRadio("Opt(0)");
    clickRadio("Opt2(4)");
    EXPECT_EQ(cell(0, 0), "最高上游水位(m)");
    EXPECT_EQ(cell(0), "150");
    EXPECT_TRUE(child<QGroupBox>("Frame1")->isHidden());
    EXPECT_FALSE(child<QGroupBox>("Frame5")->isHidden());
    EXPECT_TRUE(child<QRadioButton>("Opt(1)")->isChecked());
    clickRadio("Opt2(0)");
    EXPECT_EQ(cell(0, 0), "上游水位(m)");
    EXPECT_EQ(cell(0), "150");

    setCell(5, "450");
    clickRadio("Opt2(1)");
    clickRadio("Opt2(2)");
    EXPECT_EQ(cell(5), "450");
    EXPECT_TRUE(grid->isRowShown(12));

    // Opt1(0) turns row 11 into the downstream level (default 105) and disables the curve grid.
    clickRadio("Opt1(0)");
    EXPECT_EQ(cell(11, 0), "下游水位(m)");
    EXPECT_EQ(cell(11), "105");
    EXPECT_FALSE(curve->isEnabled());
}

TEST_F(TunnelWindow, CountsResizeTheirGridsAtOnce)
{
    open();
    showSegmentTab();
    // These two cells are filled before the count changes, to show that growing the grid keeps
    // existing rows.
    segments->setTextMatrix(2, 1, "20");
    segments->setTextMatrix(4, 8, "出口");
    child<QTabWidget>("SSTab2")->setCurrentIndex(0);
    // Row 10 holds the segment count; 3.5 gives four rows and 2.5 gives two, so a half goes to the
    // even count. The new row 5 is numbered 4.
    typeInto(grid, 10, 1, "3.5");
    EXPECT_EQ(dataRows(segments), 4);
    EXPECT_EQ(segments->TextMatrix(2, 1), "20");
    EXPECT_EQ(segments->TextMatrix(4, 8), "出口");
    EXPECT_EQ(segments->TextMatrix(5, 0), "4");
    typeInto(grid, 10, 1, "2.5");
    EXPECT_EQ(dataRows(segments), 2);
    // Row 11 sets the curve grid's number of data rows.
    typeInto(grid, 11, 1, "4");
    EXPECT_EQ(dataRows(curve), 4);

    // Letters go nowhere; Backspace edits.
    clickCell(grid, 4, 1);
    QLineEdit* ed = grid->editor();
    // Row 4 holds 6 by default: the letters are refused, Backspace removes the 6, and Return
    // leaves the cell empty, hides the editor and returns focus to the grid.
    QTest::keyClick(ed, Qt::Key_End);
    QTest::keyClicks(ed, "ab");
    QTest::keyClick(ed, Qt::Key_Backspace);
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_EQ(cell(4), "");
    EXPECT_FALSE(ed->isVisible());
    EXPECT_TRUE(grid->hasFocus());

    // Row 2 carries its hint on the grid and the editor; another row clears it.
    clickCell(grid, 2, 1);
    // The hint appears on both the grid and its editor while row 2 is selected, and clicking row 3
    // clears it.
    EXPECT_TRUE(grid->toolTip().startsWith("当出口断面周边全为大气时"));
    EXPECT_EQ(grid->editor()->toolTip(), grid->toolTip());
    clickCell(grid, 3, 1);
    EXPECT_TRUE(grid->toolTip().isEmpty());
}

TEST_F(TunnelWindow, EditorsOfTheSegmentAndConditionGrids)
{
    open();
    showSegmentTab();
    struct Case {
        ParamGrid* g;
        int row, col;
        const char* editor;   // null: none
        bool cmd3;
    };
    // Each case names the editor a click on that cell must show (none on the numbering column) and
    // whether the Cmd3 button appears, which it does only for segment column 6.
    const Case cases[] = {
        {segments, 2, 0, nullptr, false},
        {segments, 3, 2, "Cbo3", false},
        {segments, 3, 6, "Text3", true},
        {segments, 4, 8, "Text3", false},
        {conditions, 0, 1, "Cbo4", false},
        {conditions, 1, 1, "Cbo2", false},
        {conditions, 2, 1, "Text6", false},
    };
    // Frame5 starts hidden; it is shown before the condition grid's cells are clicked.
    child<QGroupBox>("Frame5")->show();
    for (const Case& c : cases) {
        ParamGrid* g = c.g;
        // Any editor left from the previous case is committed first, so each click starts from a
        // grid that is not editing.
        g->commitEdit();
        clickCell(g, c.row, c.col);
        SCOPED_TRACE(testing::Message() << g->objectName().toStdString() << " " << c.row << "," << c.col);
        if (c.editor) {
            QWidget* ed = child<QWidget>(c.editor);
            EXPECT_TRUE(ed->isVisible());
            EXPECT_EQ(g->EditRow(), c.row);
            EXPECT_EQ(g->EditCol(), c.col);
        } else {
            EXPECT_FALSE(g->isEditing());
        }
        EXPECT_EQ(child<QToolButton>("Cmd3")->isVisible(), c.cmd3);
    }

    // The remark column takes any text; the roughness column numbers only.
    clickCell(segments, 2, 8);
    // typeText is used rather than keyClicks because the remark contains Chinese characters.
    typeText(segments->editor(), "进口a");
    QTest::keyClick(segments->editor(), Qt::Key_Return);
    EXPECT_EQ(segments->TextMatrix(2, 8), "进口a");
    clickCell(segments, 2, 7);
    // The roughness column drops the letter n and keeps the digits.
    QTest::keyClicks(segments->editor(), "n0.014");
    QTest::keyClick(segments->editor(), Qt::Key_Return);
    EXPECT_EQ(segments->TextMatrix(2, 7), "0.014");
}

TEST_F(TunnelWindow, ListChoicesWriteTheirCoefficients)
{
    open();
    showSegmentTab();
    // Section shape: circle zeroes b and di and empties r; gate-hole empties all.
    for (int c = 3; c < 6; ++c)
        segments->setTextMatrix(3, c, "9");
    clickCell(segments, 3, 2);
    // setCurrentIndex alone does not emit activated(), which Qt sends only for a user's choice, so
    // the signal is emitted by hand to run the window's handler.
    auto pick = [](QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    QComboBox* cbo3 = child<QComboBox>("Cbo3");
    EXPECT_EQ(cbo3->currentIndex(), -1);   // the empty cell names no shape
    pick(cbo3, 1);
    EXPECT_EQ(segments->TextMatrix(3, 2), "圆形");
    EXPECT_EQ((QStringList{segments->TextMatrix(3, 3), segments->TextMatrix(3, 4), segments->TextMatrix(3, 5)}),
              (QStringList{"0", "0", ""}));
    // The shape picture follows the list: index 1 for the circle.
    EXPECT_EQ(visibleIndex("ImgS", 5), 1);
    clickCell(segments, 4, 2);
    pick(cbo3, 2);
    EXPECT_EQ((QStringList{segments->TextMatrix(4, 3), segments->TextMatrix(4, 4), segments->TextMatrix(4, 5)}),
              (QStringList{"", "", ""}));
    // Placing the list and leaving without a pick changes nothing.
    segments->setTextMatrix(2, 3, "7");
    clickCell(segments, 2, 2);
    clickCell(segments, 2, 1);
    EXPECT_EQ(segments->TextMatrix(2, 2), "");
    EXPECT_EQ(segments->TextMatrix(2, 3), "7");

    // Entrance type and Lk method.
    child<QGroupBox>("Frame5")->show();
    clickCell(conditions, 1, 1);
    pick(child<QComboBox>("Cbo2"), 1);
    // The entrance type writes its two coefficients into rows 2 and 3 of the condition grid and
    // changes Label10's text.
    EXPECT_EQ(conditions->TextMatrix(2, 1), "0.591");
    EXPECT_EQ(conditions->TextMatrix(3, 1), "0.726");
    EXPECT_EQ(child<QLabel>("Label10")->text(), "衣领式");
    EXPECT_EQ(visibleIndex("ImgS1", 5), 1);
    // Only the pictures of chosen types are drawn, at the size laid out.
    for (const char* name : {"ImgS(1)", "ImgS1(1)"}) {
        auto* shown = child<LazyPicture>(name);
        EXPECT_TRUE(shown->drawn()) << name;
        EXPECT_EQ(shown->pixmap().size(), shown->sizeHint()) << name;
    }
    // A picture whose type was never chosen is never drawn.
    EXPECT_FALSE(child<LazyPicture>("ImgS1(4)")->drawn());
    clickCell(conditions, 0, 1);
    QComboBox* cbo4 = child<QComboBox>("Cbo4");
    pick(cbo4, 1);
    // Method index 1 shows row 4 and arms a tip on the list; index 0 hides that row again.
    EXPECT_TRUE(conditions->isRowShown(4));
    EXPECT_TRUE(w->armedTipText(cbo4).startsWith("对于进口为垂直洞脸"));
    pick(cbo4, 0);
    EXPECT_FALSE(conditions->isRowShown(4));

    // Pressure-plate form in type 3, and the table button beside epsilon.
    child<QTabWidget>("SSTab2")->setCurrentIndex(0);
    clickRadio("Opt2(3)");
    // In type 3, row 6 shows the Cmd4 table button until the pressure-plate form in row 5 is
    // changed to index 2, which writes 0.914 and 0.963 into rows 6 and 7.
    clickCell(grid, 6, 1);
    EXPECT_TRUE(child<QToolButton>("Cmd4")->isVisible());
    clickCell(grid, 5, 1);
    pick(child<QComboBox>("Cbo1"), 2);
    EXPECT_EQ(cell(6), "0.914");
    EXPECT_EQ(cell(7), "0.963");
    clickCell(grid, 6, 1);
    EXPECT_FALSE(child<QToolButton>("Cmd4")->isVisible());
    clickCell(grid, 5, 1);
    pick(child<QComboBox>("Cbo1"), 0);
    EXPECT_EQ(cell(6), "0.66");
    EXPECT_EQ(cell(7), "0.97");
}

TEST_F(TunnelWindow, PressurizedRunEndToEnd)
{
    open();
    clickRadio("Opt1(0)");
    setCell(0, "115");
    fillWorkedTunnel();
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(ui.count("好消息"), 1);
    const QStringList lines = reportLines();
    for (const char* expected : {"泄流量Q=396.205(m3/s)", "流量系数μ=0.828",
                                 "半有压流至有压流界限值k2m=1.679", "H/a=2.450", "临界坡ik=0.00528",
                                 "计算日期：2026/12/12  9:05:03", "【压坡线】"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected;
    const int slope = lines.indexOf("【压坡线】");
    // Four lines below the pressure-slope heading, columns 109-115 and 129-135 hold the two levels
    // of the first row, 112.174 and 106.000.
    EXPECT_EQ(lines[slope + 4].mid(109, 7), "112.174");
    EXPECT_EQ(lines[slope + 4].mid(129, 7), "106.000");
    // The shown report is the heading followed by the file's lines without the trailing empty
    // string left by the final CRLF.
    EXPECT_EQ(shownReport(), "【计算说明书】\n" + lines.mid(0, lines.size() - 1).join("\n"));
    EXPECT_EQ(child<ParamGrid>("MSFlexGrid7")->TextMatrix(0, 0), "100");

    // The project reopens to the same inputs.
    const QByteArray sd = fileBytes("工程1.SD");
    // The saved project holds 3 + 15 + 27 + 5 = 50 lines.
    EXPECT_EQ(sd.count("\r\n"), 3 + 15 + 27 + 5);
    // Both changes are made only so that reopening the file can be seen to restore 115 and 100.
    setCell(0, "1");
    segments->setTextMatrix(2, 1, "7");
    openProject(filePath("工程1.SD"));
    EXPECT_EQ(cell(0), "115");
    EXPECT_EQ(segments->TextMatrix(2, 1), "100");
    EXPECT_TRUE(child<QRadioButton>("Opt1(0)")->isChecked());

    // The given-discharge target gives the level back.
    clickRadio("Opt(0)");
    setCell(0, "396.205");
    compute();
    EXPECT_EQ(ui.count("好消息"), 2);
    EXPECT_TRUE(reportLines().contains("隧洞上游水位为：115.000(m)"));
}

TEST_F(TunnelWindow, RefusalsLeaveTheReportAlone)
{
    open();
    fillWorkedTunnel();
    // With the example curve still in place, this level is judged free-surface, so the run is
    // refused after the project is saved: only the .SD file exists and the report stays empty.
    setCell(0, "106.3");   // the example curve: judged free-surface
    compute();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().title, "提示");
    EXPECT_EQ(ui.messages.back().text, "经计算该隧洞为无压流，\r\n请重新选择参数后计算！");
    EXPECT_EQ(files(), QStringList{"工程1.SD"});
    EXPECT_TRUE(shownReport().isEmpty());
    EXPECT_TRUE(computeEnabled());
    EXPECT_EQ(ui.count("好消息"), 0);

    // Empty segment cells are named.
    ui.clear();
    setCell(0, "115");
    for (int r = 2; r < 5; ++r)
        for (int c = 1; c < 9; ++c)
            segments->setTextMatrix(r, c, "");
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message names the first empty cell, segment 1's length.
    EXPECT_TRUE(ui.messages[0].text.contains("第1段的“分段长度li(m)”")) << ui.messages[0].text.toStdString();

    // A gate-hole wider than its arch.
    ui.clear();
    fillWorkedTunnel();
    const QStringList gate{"100", "门洞形", "7", "4", "3.5", "0", "0.014"};
    for (int c = 0; c < gate.size(); ++c)
        segments->setTextMatrix(3, c + 1, gate[c]);
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("第2段为门洞形"));

    // The short-entrance type keeps the segments typed: it saves and names
    // the same faulty segment.
    ui.clear();
    clickRadio("Opt2(3)");
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("第2段为门洞形")) << ui.messages[0].text.toStdString();
    EXPECT_EQ(ui.count("好消息"), 0);
    // The project is saved before the segment check refuses the run, and its first line records
    // type 3.
    EXPECT_EQ(fileBytes("工程1.SD").left(5), "\"3\"\r\n");
}

TEST_F(TunnelWindow, ProjectsReopenOrAreRefusedWhole)
{
    open();
    fillWorkedTunnel();
    segments->setTextMatrix(2, 8, "  进口, 喇叭口 ");
    segments->setTextMatrix(3, 5, "");
    child<QTabWidget>("SSTab2")->setCurrentIndex(1);
    child<QGroupBox>("Frame5")->show();
    clickCell(conditions, 0, 1);
    QComboBox* cbo4 = child<QComboBox>("Cbo4");
    cbo4->setCurrentIndex(1);
    emit cbo4->activated(1);
    compute();   // the example curve refuses the run, the project is saved
    const QByteArray sd = fileBytes("工程1.SD");
    // With the remark, the emptied cell and the chosen Lk method, this project holds 80 lines.
    EXPECT_EQ(sd.count("\r\n"), 80);
    QFile::copy(filePath("工程1.SD"), filePath("保存.SD"));

    // A type-3 project reopens in its own layout.
    clickRadio("Opt2(3)");
    compute();
    QFile::copy(filePath("工程1.SD"), filePath("短洞.SD"));
    clickRadio("Opt2(0)");
    openProject(filePath("短洞.SD"));
    EXPECT_EQ(grid->Rows(), 17);
    EXPECT_EQ(cell(5), "无倾斜压板");

    openProject(filePath("保存.SD"));
    EXPECT_EQ(grid->Rows(), 15);
    // The remark is read back exactly, with its comma and its leading and trailing spaces.
    EXPECT_EQ(segments->TextMatrix(2, 8), "  进口, 喇叭口 ");
    EXPECT_EQ(segments->TextMatrix(3, 5), "");
    EXPECT_EQ(segments->TextMatrix(4, 2), "矩形");
    EXPECT_TRUE(conditions->isRowShown(4));

    // GBK reads the same.
    QFile gbk(filePath("旧.SD"));
    ASSERT_TRUE(gbk.open(QIODevice::WriteOnly));
    // The same project re-encoded as GB18030 must open to the same values.
    gbk.write(QStringEncoder("GB18030").encode(QString::fromUtf8(sd)));
    gbk.close();
    segments->setTextMatrix(2, 1, "1");
    openProject(filePath("旧.SD"));
    EXPECT_EQ(segments->TextMatrix(2, 1), "100");

    // Cancel, a truncated file and a wrong segment count change nothing.
    segments->setTextMatrix(2, 1, "55");
    QFile cut(filePath("短.SD"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(sd.left(sd.size() / 2));
    cut.close();
    QByteArray wrong = sd;
    // Changing the segment count from 3 to 4 makes the file's count disagree with its segment
    // rows.
    wrong.replace("\"3\"\r\n\"10\"", "\"4\"\r\n\"10\"");
    QFile bad(filePath("错.SD"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(wrong);
    bad.close();
    ui.clear();
    // With no path the open is cancelled, which shows no message; each of the two faulty files
    // shows one, hence two messages.
    openProject();
    openProject(filePath("短.SD"));
    openProject(filePath("错.SD"));
    EXPECT_EQ(segments->TextMatrix(2, 1), "55");
    EXPECT_EQ(ui.messages.size(), 2u);

    // A remark with a double quote is refused on saving.
    ui.clear();
    // The project file is removed first, so its absence after compute shows that nothing was
    // saved.
    segments->setTextMatrix(4, 8, "3\"");
    QFile::remove(filePath("工程1.SD"));
    compute();
    EXPECT_FALSE(QFile::exists(filePath("工程1.SD")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("第3段备注"));
}

TEST_F(TunnelWindow, FolderButtonChangesTheFolderOnlyOnConfirm)
{
    open();
    const QString before = child<QLineEdit>("Txt1")->text();
    // An empty answer stands for a cancelled folder dialog and leaves Txt1 unchanged.
    ui.saveFolderAnswers.push_back(QString());   // cancelled
    w->Cmd1_Click();
    EXPECT_EQ(child<QLineEdit>("Txt1")->text(), before);
    ui.saveFolderAnswers.push_back(base.path());
    w->Cmd1_Click();
    EXPECT_EQ(QDir::fromNativeSeparators(child<QLineEdit>("Txt1")->text()), base.path());
}

// The main window's node opens the registered window; opened again after
// closing, it starts from the defaults.
TEST(TunnelRegistration, OpensFreshFromTheDefaults)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    setBaseFolderForTests(base.path());
    TestUi ui;
    registerAllWindows();
    auto* f = qobject_cast<FrmTunnel*>(loadWindow(QStringLiteral("FrmTunnel")));
    ASSERT_NE(f, nullptr);
    auto* params = f->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
    // The changed value must not survive unloading: the reloaded window shows the default 15
    // again.
    params->setTextMatrix(0, 1, QStringLiteral("120"));
    unloadWindow(QStringLiteral("FrmTunnel"));
    f = qobject_cast<FrmTunnel*>(loadWindow(QStringLiteral("FrmTunnel")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"))->TextMatrix(0, 1), "15");
    unloadWindow(QStringLiteral("FrmTunnel"));
    setBaseFolderForTests(QString());
}

}  // namespace

namespace {

class TunnelFlowWindow : public TunnelWindow {
protected:
    // Boxes 6 x 6 (n 0.014) of the given lengths; L their sum.
    void fillTunnel(const QList<int>& lengths)
    {
        int total = 0;
        for (int k = 0; k < lengths.size(); ++k) {
            const QStringList cells{QString::number(lengths[k]), "矩形", "6", "6", "0", "0", "0.014"};
            for (int c = 0; c < cells.size(); ++c)
                segments->setTextMatrix(k + 2, c + 1, cells[c]);
            total += lengths[k];
        }
        // Row 5 receives the sum of the lengths, so {10, 10, 10} sets 30.
        setCell(5, QString::number(total));
    }
    // Index 1 is the chart method (shown as 查图法 after reopening), index 0 the one that the formula
    // run below uses.
    void chooseLkMethod(int index)
    {
        child<QTabWidget>("SSTab2")->setCurrentIndex(1);
        clickCell(conditions, 0, 1);
        QComboBox* cbo4 = child<QComboBox>("Cbo4");
        cbo4->setCurrentIndex(index);
        emit cbo4->activated(index);
    }
};

TEST_F(TunnelFlowWindow, SemiPressurizedShortEndToEnd)
{
    open();
    clickRadio("Opt2(1)");
    clickRadio("Opt(0)");
    clickRadio("Opt1(0)");
    setCell(0, "186.207");
    setCell(11, "103");
    fillTunnel({10, 10, 10});
    chooseLkMethod(1);
    // Row 4 is shown only for the chart method; its 0.12 appears in the report and is lost when
    // the formula method is chosen.
    conditions->setTextMatrix(4, 1, "0.12");
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(ui.count("好消息"), 1);
    QStringList lines = reportLines();
    EXPECT_TRUE(lines.contains("长短洞长度界限Lk=55.640(m)"));
    EXPECT_TRUE(lines.contains("进口圆角半径r或斜角高度w(m)=0.12"));
    EXPECT_TRUE(lines.contains("隧洞上游水位为：108.700(m)"));
    EXPECT_EQ(shownReport(), "【计算说明书】\n" + lines.mid(0, lines.size() - 1).join("\n"));

    // The project reopens with its method and rounding.
    conditions->setTextMatrix(4, 1, "9");
    setCell(0, "1");
    openProject(filePath("工程1.SD"));
    EXPECT_EQ(cell(0), "186.207");
    EXPECT_EQ(conditions->TextMatrix(0, 1), "查图法");
    EXPECT_EQ(conditions->TextMatrix(4, 1), "0.12");

    // The formula method: four conditions rows, hc' and Lkm.
    chooseLkMethod(0);
    compute();
    EXPECT_EQ(ui.count("好消息"), 2);
    lines = reportLines();
    EXPECT_FALSE(lines.contains("进口圆角半径r或斜角高度w(m)=0.12"));
    EXPECT_EQ(lines.filter("进口断面处水深hc'=").size(), 1);
    EXPECT_EQ(lines.filter("长短洞长度界限Lkm=").size(), 1);
}

TEST_F(TunnelFlowWindow, FreeSurfaceShortEndToEnd)
{
    open();
    clickRadio("Opt2(2)");
    clickRadio("Opt(1)");
    clickRadio("Opt1(0)");
    setCell(0, "106.3");
    setCell(11, "103");
    // Zero-length first and third segments leave L = 50, below the reported Lk of 71.040.
    fillTunnel({0, 50, 0});
    compute();
    EXPECT_EQ(ui.count("好消息"), 1);
    QStringList lines = reportLines();
    for (const char* expected : {"长短洞长度界限Lk=71.040(m)", "进口断面处水深hc'=2.700(m)",
                                 "淹没系数σs=1.000", "泄流量Q=124.991(m3/s)"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected;

    clickRadio("Opt(0)");
    setCell(0, "124.991");
    compute();
    EXPECT_EQ(ui.count("好消息"), 2);
    // The line before the trailing empty string is the report's last line, which holds the level
    // found.
    EXPECT_EQ(reportLines().value(reportLines().size() - 2), "隧洞上游水位为：106.300(m)");
}

TEST_F(TunnelFlowWindow, UnstableFlowStopsWithoutReport)
{
    open();
    clickRadio("Opt2(1)");
    clickRadio("Opt(0)");
    clickRadio("Opt1(0)");
    setCell(0, "1000");
    setCell(6, "0.02");
    setCell(8, "40.3");
    setCell(11, "40");
    fillTunnel({1000, 1000, 1000});
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "提示");
    // The text is compared exactly, including its leading space and quote.
    EXPECT_EQ(ui.messages[0].text, " '陡坡半有压流长洞,出现不稳定流态！\r\n谢谢使用！");
    // Only the project was saved; no report file exists.
    EXPECT_EQ(files(), QStringList{"工程1.SD"});
    EXPECT_TRUE(computeEnabled());
}

TEST_F(TunnelFlowWindow, DischargeCurveEndToEnd)
{
    open();
    // An earlier text report of the project goes: the rich report replaces it.
    QFile old(filePath("工程1.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    clickRadio("Opt2(4)");
    clickRadio("Opt1(0)");
    setCell(0, "150");
    setCell(11, "105");
    fillTunnel({100, 100, 100});
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(ui.count("好消息"), 1);
    ParamGrid* table = child<ParamGrid>("MSFlexGrid7");
    // Rows 0 and 50 hold the two ends of the level range, 100 and 150, with the regime named in
    // column 2.
    ASSERT_EQ(table->Rows(), 51);
    EXPECT_EQ(table->TextMatrix(0, 0), "100");
    EXPECT_EQ(table->TextMatrix(0, 1), "0.000");
    EXPECT_EQ(table->TextMatrix(0, 2), " 无压流");
    EXPECT_EQ(table->TextMatrix(50, 0), "150");
    EXPECT_NEAR(table->TextMatrix(50, 1).toDouble(), 879.02, 0.01);
    EXPECT_EQ(table->TextMatrix(50, 2), " 有压流");
    EXPECT_EQ(files(), (QStringList{"工程1.SD", "工程1计算说明书.rtf"}));
    const QByteArray rtf = fileBytes("工程1计算说明书.rtf");
    EXPECT_EQ(rtf.count("\\pict"), 1);
    EXPECT_LT(rtf.indexOf("\\u19977?\\u12289?"), rtf.indexOf("\\pict"));   // "三、" before the chart
    EXPECT_TRUE(shownReport().startsWith("【计算说明书】\n"));
    EXPECT_TRUE(shownReport().contains("三、图形结果"));
}

}  // namespace
