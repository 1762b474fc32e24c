// The dam-break window driven offscreen: count boxes that size the grids,
// the project file, the report, reopening, refused inputs and the HV tip.
#include "common/windowfixture.h"

#include "platform/core/clock.h"
#include "platform/numericedit.h"
#include "unsteady/core/dambreakparams.h"
#include "unsteady/dambreakvalley.h"
#include "unsteady/frmsmpdbk.h"

#include <QFileInfo>
#include <QTabWidget>

namespace {

// Every run saves the project as kProject; the report kReport is written only once the inputs pass
// their checks, and files() is compared with these names.
const QString kProject = QStringLiteral("工程1.kbm");
const QString kReport = QStringLiteral("工程1.txt");

class FrmSMPDBKTest : public WindowTest<FrmSMPDBK> {
protected:
    // Pins the clock so whatever the window reads from it is the same on every run.
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        // The base teardown runs first, so the clock stays pinned until it has finished, and only
        // then goes back to an invalid QDateTime.
        WindowTest<FrmSMPDBK>::TearDown();
        setClockForTests(QDateTime());
    }

    // Boxes are found by object name. Box 0 holds N1 and gives both grids N1 + 2 columns (7 gives
    // 9, 3 gives 5, 10 gives 12). Box 1 holds N2 and gives the depth grid N2 + 2 rows (6 gives 8,
    // 2 gives 4).
    QLineEdit* box(int i) const { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(i)); }
    ParamGrid* grid2() const { return child<ParamGrid>(QStringLiteral("MSFlexGrid2")); }

    // Types `text` over a count box's whole text and leaves it with Enter,
    // or not yet (`finish` false).
    void typeInto(int i, const QString& text, bool finish = true) { dambreak::typeInto(box(i), text, finish); }

    // A valley of three reaches, four depth-width pairs per section.
    void fillValley() { dambreak::fillValley(w.get()); }

    // Flattens a grid row by row, header rows and label column included, so comparing two
    // snapshots covers every cell.
    QStringList allCells(const ParamGrid* g) const
    {
        QStringList l;
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                l << g->TextMatrix(r, c);
        return l;
    }

    // Clicks where the cell is drawn on the viewport, so the grid's own mouse handling runs as it
    // would for a user.
    void clickCell(ParamGrid* g, int row, int col)
    {
        const QRect rect = g->visualRect(g->model()->index(row, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Splits only on CR LF. Table rows inside the report are ended by a lone CR, so each table
    // stays one element, and the final CR LF leaves an empty last element.
    QStringList reportLines() const
    {
        return QString::fromUtf8(fileBytes(kReport)).split(QStringLiteral("\r\n"));
    }
};

TEST_F(FrmSMPDBKTest, CountsResizeTheGridsWhenTheirEditEnds)
{
    openWindow();
    ASSERT_EQ(grid->Cols(), 9);
    ASSERT_EQ(grid->Rows(), 8);
    ASSERT_EQ(grid2()->Cols(), 9);
    // Column c holds section c − 1, since row 0 of column 8 reads "7".
    grid->setTextMatrix(2, 4, QStringLiteral("33"));    // section 3
    grid->setTextMatrix(2, 8, QStringLiteral("77"));    // section 7
    grid2()->setTextMatrix(1, 4, QStringLiteral("300"));

    // Shrinking keeps the cells of the columns that survive, in both grids.
    typeInto(0, QStringLiteral("3"));
    EXPECT_EQ(grid->Cols(), 5);
    EXPECT_EQ(grid2()->Cols(), 5);
    EXPECT_EQ(grid->TextMatrix(2, 4), QStringLiteral("33"));
    EXPECT_EQ(grid2()->TextMatrix(1, 4), QStringLiteral("300"));

    // Columns regrown after a shrink come back empty, with their section number and width label
    // written afresh.
    typeInto(0, QStringLiteral("7"));
    EXPECT_EQ(grid->Cols(), 9);
    EXPECT_EQ(grid->TextMatrix(2, 4), QStringLiteral("33"));
    EXPECT_TRUE(grid->TextMatrix(2, 8).isEmpty());
    EXPECT_EQ(grid->TextMatrix(0, 8), QStringLiteral("7"));
    EXPECT_EQ(grid->TextMatrix(1, 8), QStringLiteral("河宽BB(m)"));
    EXPECT_EQ(grid2()->TextMatrix(0, 8), QStringLiteral("7"));

    // "10" typed over "7" never passes through one reach.
    grid->setTextMatrix(2, 8, QStringLiteral("77"));
    typeInto(0, QStringLiteral("1"), false);
    // Still 9 columns, because the lone "1" is not applied until the edit ends. Had it been, N1 =
    // 1 would have cut the grid to 3 columns and lost column 8's "77".
    EXPECT_EQ(grid->Cols(), 9);
    QTest::keyClicks(box(0), QStringLiteral("0"));
    QTest::keyClick(box(0), Qt::Key_Return);
    EXPECT_EQ(grid->Cols(), 12);
    EXPECT_EQ(grid2()->Cols(), 12);
    EXPECT_EQ(grid->TextMatrix(2, 8), QStringLiteral("77"));
    EXPECT_EQ(grid->TextMatrix(0, 11), QStringLiteral("10"));

    // N2 = 2 gives the depth grid 4 rows, while the section grid keeps its 8.
    typeInto(1, QStringLiteral("2"));
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid2()->Rows(), 8);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FrmSMPDBKTest, DefaultsAreSavedThenTheFirstEmptyCellIsNamed)
{
    openWindow();
    EXPECT_EQ(box(6)->text(), QStringLiteral("65E+6"));
    // The project is saved first, then the check stops at the first empty cell.
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::Refused);
    const QStringList lines = QString::fromUtf8(fileBytes(kProject)).split(QStringLiteral("\r\n"));
    // 119 values: 9 boxes, the depth grid's 6 × 9 cells (N2 rows, all N1 + 2 columns), and the
    // section grid's 7 × 8 (rows 1–7, columns 1–8).
    ASSERT_EQ(lines.size(), 120);   // 119 lines, each ended by CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    const QStringList first{"7", "6", "2020", "292", "26.1", "87", "65E+6", "6.038E+8", "19300"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(lines[i], QLatin1Char('"') + first[i] + QLatin1Char('"'));
    for (int i = 9; i < 119; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("\"\"")) << i;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第1行的水深HH(m)"))) << ui.messages[0].text.toStdString();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    // A refused run leaves no report.
    EXPECT_EQ(files(), QStringList{kProject});
    EXPECT_TRUE(computeEnabled());
}

TEST_F(FrmSMPDBKTest, RefusedValleysNameTheirCell)
{
    // gridNo 0 means the box numbered `row`; 1 means the depth grid and 2 the section grid,
    // addressed by row and col.
    struct Case {
        const char* what;
        int gridNo, row, col;
        const char* text;
        const char* named;
    };
    // Grid cell (3, 2) is named "断面1第2行": column 2 is section 1, and depth rows start at grid row
    // 2, so grid row 3 is row 2. Box 3's 3000 exceeds box 2's 2020.
    const Case cases[] = {
        {"distance decreasing", 2, 1, 3, "4000", "断面2的各断面离坝址的距离XX(m)"},
        {"width below one foot", 1, 3, 2, "0.2", "断面1第2行的河宽BB(m)"},
        {"roughness not a number", 2, 2, 4, "abc", "断面3的断面以上河道平均糙率NN"},
        {"negative flooding depth", 2, 7, 2, "-1", "断面1的淹没水深HF(m)"},
        {"breach wider than the dam", 0, 3, 0, "3000", "口门平均宽B1(m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh window and filled valley, and ui.clear() at the end leaves
        // the next case only its own message.
        openWindow();
        fillValley();
        if (c.gridNo == 0)
            box(c.row)->setText(QString::fromUtf8(c.text));
        else
            (c.gridNo == 1 ? grid : grid2())->setTextMatrix(c.row, c.col, QString::fromUtf8(c.text));
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::Refused);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named))) << ui.messages[0].text.toStdString();
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        EXPECT_FALSE(files().contains(kReport));
        ui.clear();
    }
}

// A reach whose widths shrink faster than 1/depth has no stage-discharge
// law: the run stops at that section, saying so, and announces nothing.
TEST_F(FrmSMPDBKTest, SectionWithoutAResultStopsTheRun)
{
    openWindow();
    fillValley();
    // Column 3 is section 2, the one the message must name. Its widths fall from 1000 to 50 down
    // the four depth rows.
    const char* widths[] = {"1000", "800", "200", "50"};
    for (int j = 0; j < 4; ++j)
        grid->setTextMatrix(j + 2, 3, QString::fromLatin1(widths[j]));
    compute();
    EXPECT_EQ(w->outcome(), RunOutcome::StoppedPartWay);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第2断面"))) << ui.messages[0].text.toStdString();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    // The report is still written, and it holds the stop message as one of its lines, though
    // nothing is shown.
    const QStringList lines = reportLines();
    EXPECT_TRUE(lines.contains(ui.messages[0].text));
    EXPECT_TRUE(shownReport().isEmpty());
    EXPECT_TRUE(computeEnabled());
}

TEST_F(FrmSMPDBKTest, ValleyIsComputedReportedAndReopened)
{
    openWindow();
    fillValley();
    compute();
    ASSERT_EQ(w->outcome(), RunOutcome::Completed) << (ui.messages.empty() ? std::string() : ui.messages[0].text.toStdString());
    EXPECT_EQ(files(), QStringList({kProject, kReport}));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(ui.messages.size(), 1u);

    const QStringList lines = reportLines();
    // Later lines are found by their offset from the heading "一、已知参数".
    const int known = int(lines.indexOf(QStringLiteral("一、已知参数")));
    ASSERT_GT(known, 0);
    // The box texts as typed; the values start at display column 43.
    EXPECT_TRUE(lines[known + 7].endsWith(QStringLiteral("65E+6")));
    EXPECT_EQ(lines[known + 7].indexOf(QStringLiteral("65E+6")), 25);
    // "河段个数N1：" takes 12 display columns (five wide characters plus N1), so 30 spaces put the 3 at
    // column 43.
    EXPECT_EQ(lines[known + 1], QStringLiteral("河段个数N1：") + QString(30, QLatin1Char(' ')) + QStringLiteral("3"));
    // The input tables, header rows and label column included.
    EXPECT_EQ(lines[known + 11], QStringLiteral("【各断面水深河宽值表】"));
    // Each cell is followed by a tab, the last one too, and each row ends with a lone CR.
    EXPECT_TRUE(lines[known + 12].startsWith(
        QStringLiteral("断面编号\t0\t1\t2\t3\t\r水深HH(m)\t河宽BB(m)\t河宽BB(m)\t河宽BB(m)\t河宽BB(m)\t\r1\t400\t300\t")));
    EXPECT_TRUE(lines[known + 12].endsWith(QStringLiteral("10\t700\t800\t900\t1000\t\r")));
    EXPECT_EQ(lines[known + 13], QStringLiteral("【各断面参数表】"));
    // One CR for each of the section grid's 8 rows.
    EXPECT_EQ(lines[known + 14].count(QLatin1Char('\r')), 8);
    // The legend, eleven lines between the star lines.
    const int legend = int(lines.indexOf(QStringLiteral("参数说明：")));
    ASSERT_GT(legend, 0);
    EXPECT_EQ(lines[legend - 1], QString(45, QLatin1Char('*')));
    // The heading "参数说明：" and eleven legend lines lie between the star lines, so the closing star
    // line is at legend + 12.
    EXPECT_EQ(lines[legend + 12], QString(45, QLatin1Char('*')));
    EXPECT_EQ(lines[legend + 2], QStringLiteral("HW --口门最大水深(m)"));
    // The dam lines, then the result table framed by 63 hyphens.
    const QString dashes(63, QLatin1Char('-'));
    EXPECT_TRUE(lines[legend + 14].startsWith(QStringLiteral("QM=")));
    EXPECT_TRUE(lines[legend + 15].startsWith(QStringLiteral("HW=")));
    EXPECT_TRUE(lines[legend + 16].startsWith(QStringLiteral("HM=")));
    EXPECT_EQ(lines[legend + 17], dashes);
    EXPECT_EQ(lines[legend + 18], QStringLiteral("P      FC      VX      Qx      Hx      TP      Tt      TD"));
    EXPECT_EQ(lines[legend + 19], dashes);
    // One row for each of the three reaches. Each row is P and seven values, each followed by a
    // tab, which makes eight tabs.
    const QStringList rows = lines[legend + 20].split(QLatin1Char('\r'));
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(rows[i].startsWith(QString::number(i + 1) + QLatin1Char('\t')));
        EXPECT_EQ(rows[i].count(QLatin1Char('\t')), 8);
        EXPECT_TRUE(rows[i].endsWith(QLatin1Char('\t')));
    }
    EXPECT_EQ(lines[legend + 21], dashes);
    EXPECT_TRUE(lines[legend + 22].isEmpty());   // the file's end

    // Shown: every table row a line; a blank line after each input table,
    // none after the result table.
    const QString shown = shownReport();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("【计算说明书】\n本工程采用")));
    EXPECT_TRUE(shown.contains(QStringLiteral("10\t700\t800\t900\t1000\t\n\n【各断面参数表】\n断面编号\t")));
    // The section table's blank line, then the report's own empty line.
    EXPECT_TRUE(shown.contains(QStringLiteral("\t\n\n\n二、计算结果")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\t\n") + dashes));
    EXPECT_FALSE(shown.contains(QLatin1Char('\r')));

    // Change everything, reopen: every cell returns, name and folder stay.
    const QStringList cells1 = allCells(grid), cells2 = allCells(grid2());
    const QString project = filePath(kProject);
    typeInto(0, QStringLiteral("5"));
    grid->setTextMatrix(3, 1, QStringLiteral("x"));
    grid2()->setTextMatrix(7, 2, QStringLiteral("y"));
    box(4)->setText(QStringLiteral("99"));
    child<QLineEdit>(QStringLiteral("TxtName"))->setText(QStringLiteral("另一工程"));
    const QString folderBefore = folder();
    openProject(project);
    // Opening adds no message.
    EXPECT_TRUE(ui.messages.size() == 1u);   // only the earlier "好消息"
    EXPECT_EQ(box(0)->text(), QStringLiteral("3"));
    EXPECT_EQ(box(4)->text(), QStringLiteral("26.1"));
    EXPECT_EQ(allCells(grid), cells1);
    EXPECT_EQ(allCells(grid2()), cells2);
    // The name box keeps what was typed: opening does not take it from the file. Opening 十断面.kbm
    // later still leaves 工程1.
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TxtName"))->text(), QStringLiteral("另一工程"));
    EXPECT_EQ(folder(), folderBefore);
}

TEST_F(FrmSMPDBKTest, AFileSizesTheGridsBeforeItsCellsAreRead)
{
    openWindow();
    QByteArray bytes;
    const auto add = [&](const QString& v) { bytes += '"' + v.toUtf8() + "\"\r\n"; };
    // N1 = 10 and N2 = 4, so the file holds 4 × 12 depth cells and 7 × 11 section cells.
    for (const char* v : {"10", "4", "2020", "292", "26.1", "87", "65E+6", "6.038E+8", "19300"})
        add(QString::fromLatin1(v));
    for (int k = 0; k < 48; ++k)
        add(QStringLiteral("d%1").arg(k));
    for (int k = 0; k < 77; ++k)
        add(QStringLiteral("s%1").arg(k));
    const QString path = filePath(QStringLiteral("十断面.kbm"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    openProject(path);
    EXPECT_TRUE(ui.messages.empty());
    // The grids are sized from the counts before the cells are read, so d0–d47 fill rows 2–5
    // across all 12 columns.
    EXPECT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->Cols(), 12);
    EXPECT_EQ(grid2()->Rows(), 8);
    EXPECT_EQ(grid2()->Cols(), 12);
    EXPECT_EQ(grid->TextMatrix(2, 0), QStringLiteral("d0"));
    EXPECT_EQ(grid->TextMatrix(5, 11), QStringLiteral("d47"));
    // Section cells fill rows 1–7 from column 1, leaving row 0 and column 0 as headers.
    EXPECT_EQ(grid2()->TextMatrix(1, 1), QStringLiteral("s0"));
    EXPECT_EQ(grid2()->TextMatrix(7, 11), QStringLiteral("s76"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TxtName"))->text(), QStringLiteral("工程1"));
    // The working folder follows the file that was opened.
    EXPECT_EQ(folder(), QFileInfo(path).absolutePath());

    // A file whose count is no whole number changes nothing.
    bytes.replace("\"10\"", "\"ten\"");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    openProject(path);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(grid->Cols(), 12);
    EXPECT_EQ(box(0)->text(), QStringLiteral("10"));
}

TEST_F(FrmSMPDBKTest, HvRowGivesItsEditorATipAndTheCurveGridIsReadOnly)
{
    openWindow();
    child<QTabWidget>(QStringLiteral("SSTab2"))->setCurrentIndex(1);
    ParamGrid* g = grid2();
    // Row 4 is the HV row. Its editor, Text2, carries the tip only while a row-4 cell is being
    // edited, and the same editor loses it on row 3.
    clickCell(g, 4, 2);
    NumericLineEdit* editor = g->findChild<NumericLineEdit*>(QStringLiteral("Text2"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toolTip(), dambreak::hvTip());
    clickCell(g, 3, 2);
    EXPECT_TRUE(editor->toolTip().isEmpty());

    child<QTabWidget>(QStringLiteral("SSTab2"))->setCurrentIndex(2);
    ParamGrid* curves = child<ParamGrid>(QStringLiteral("MSFlexGrid3"));
    // Row 0 runs from 0.00001 to 20 and column 0 ends at 0.75 on row 16.
    EXPECT_EQ(curves->Rows(), 17);
    EXPECT_EQ(curves->Cols(), 11);
    EXPECT_EQ(curves->TextMatrix(0, 2), QStringLiteral("0.00001"));
    EXPECT_EQ(curves->TextMatrix(0, 10), QStringLiteral("20"));
    EXPECT_EQ(curves->TextMatrix(5, 5), QStringLiteral("67"));   // FC 0.25, VX 4, X 4
    EXPECT_EQ(curves->TextMatrix(16, 0), QStringLiteral("0.75"));
    // Clicking a cell of the curve grid opens no editor.
    clickCell(curves, 5, 5);
    EXPECT_FALSE(curves->isEditing());
}

} // namespace
