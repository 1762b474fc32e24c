/*
 * Checks the weir-flow window's layout as each variant and weir type sets it: the grid's row
 * count, labels and default values, which tool buttons stand beside which value cells and with
 * what tooltips, and the choice lists on row 10. Further tests cover the narrow editor of the α
 * rows and its hint, the keys the cell editor accepts, the paged diagram frame that draws its
 * pictures on first show, and the folder button's single question.
 */
#include "frmyl_fixture.h"

#include "platform/numericedit.h"
#include "weirs/core/ylparams.h"
#include "weirs/ylpictures.h"

#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace {

using Window = YlWindow;

// Builds a QStringList from UTF-8 literals, so expected columns read as plain lists.
QStringList qsl(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* s : items)
        l << QString::fromUtf8(s);
    return l;
}

// The button stands level with the top of its row's value cell.
bool besideRow(const ParamGrid* grid, const QToolButton* b, int row)
{
    // Compares the button's top edge with that of the row's column-1 cell; a hidden button never
    // counts as beside.
    return b->isVisible() && b->geometry().top() == grid->cellGeometry(row, 1).top();
}

TEST_F(Window, GeneralVariantLoadsTheBroadCrestedWeirWithSill)
{
    open(0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("堰流"));
    EXPECT_EQ(grid->Rows(), 14);
    EXPECT_EQ(column(0), qsl({"堰流型式", "堰前水头H(m)", "上游堰高P(m)", "堰顶厚度δ(m)", "下游堰高P2(m)",
                              "下游水深ht(m)", "孔数n", "每孔净宽b(m)", "上游引渠宽B(m)", "墩厚d(m)",
                              "流量系数m", "闸墩形状系数α", "边墩形状系数α", "淹没系数σs"}));
    EXPECT_EQ(column(1), qsl({"有底坎宽顶堰", "10", "5", "30", "5", "7", "3", "12", "40", "1.0", "0.32",
                              "0.10", "0.10", "1.00"}));
    // Cmd5, with its m tip, stands at row 10, and Cmd8 at row 13, the last row.
    EXPECT_TRUE(besideRow(grid, button("Cmd5"), 10));
    EXPECT_TRUE(besideRow(grid, button("Cmd8"), 13));
    for (const char* hidden : {"Cmd2", "Cmd4", "Cmd6", "Cmd7"})
        EXPECT_FALSE(button(hidden)->isVisible()) << hidden;
    EXPECT_EQ(button("Cmd5")->toolTip(), QStringLiteral("计算流量系数m"));
    // The save folder is the variant's title under the base folder, and it is created on open.
    EXPECT_EQ(folder(), QDir(base.path()).filePath(QStringLiteral("堰流")));
    EXPECT_TRUE(QDir(folder()).exists());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Window, TrapezoidalVariantStartsWithItsOwnHeights)
{
    open(1);
    EXPECT_EQ(grid->Rows(), 11);
    EXPECT_EQ(column(1), qsl({"台形堰", "10", "5", "30", "5", "7", "1", "20", "20", "0.75", "1.5"}));
    EXPECT_EQ(cell(9, 0), QStringLiteral("上游面坡度m1"));
    for (const char* hidden : {"Cmd2", "Cmd4", "Cmd5", "Cmd6", "Cmd7", "Cmd8"})
        EXPECT_FALSE(button(hidden)->isVisible()) << hidden;
    // Row 10 has no choice list in this variant, and secondIndex reports -1 for that.
    EXPECT_EQ(grid->choiceAt(10, 1), nullptr);
    EXPECT_EQ(w->secondIndex(), -1);
    // Choosing the type from the list writes the list's defaults.
    chooseType(yl::WeirType::Trapezoidal);
    // Opening kept the variant's own 5 and 30; only choosing the type from the list writes 2.5 and
    // 20.
    EXPECT_EQ(cell(2), QStringLiteral("2.5"));
    EXPECT_EQ(cell(3), QStringLiteral("20"));
}

TEST_F(Window, TypesLayTheGridAndTheButtonsOut)
{
    open(0);
    chooseType(yl::WeirType::Creager);
    EXPECT_EQ(grid->Rows(), 16);
    EXPECT_TRUE(besideRow(grid, button("Cmd6"), 13));
    EXPECT_TRUE(besideRow(grid, button("Cmd8"), 15));
    EXPECT_TRUE(button("Cmd2")->isVisible());
    EXPECT_TRUE(button("Cmd4")->isVisible());
    EXPECT_EQ(button("Cmd6")->toolTip(), QStringLiteral("闸墩形状系数ξo查表"));
    // A value typed in row 13 is lost on the switch: returning to Creager rewrites rows 12 to 15
    // with the defaults checked below.
    grid->setTextMatrix(13, 1, QStringLiteral("0.45"));
    chooseType(yl::WeirType::Hump);
    EXPECT_EQ(grid->Rows(), 12);
    EXPECT_FALSE(button("Cmd2")->isVisible());
    EXPECT_FALSE(button("Cmd8")->isVisible());
    EXPECT_TRUE(besideRow(grid, button("Cmd5"), 9));
    chooseType(yl::WeirType::Creager);
    EXPECT_EQ(column(1).mid(12), qsl({"0", "0.8", "60", "1.00"}));

    // The WES weir's pier list lands in its cell.
    chooseType(yl::WeirType::Wes);
    EXPECT_EQ(cell(10), QStringLiteral("高坝圆形墩头"));
    EXPECT_TRUE(besideRow(grid, button("Cmd7"), 11));
    EXPECT_EQ(button("Cmd7")->toolTip(), QStringLiteral("查图求墩型收缩系数k"));
    // choose(10, k) picks item k of the pier list; the cell shows its text and secondIndex reports
    // k.
    choose(10, 1);
    EXPECT_EQ(cell(10), QStringLiteral("低坝圆形墩头"));
    EXPECT_EQ(w->secondIndex(), 1);
    choose(10, 2);
    EXPECT_EQ(w->secondIndex(), 2);
    // A type with a different list starts at its first item, index 0.
    chooseType(yl::WeirType::Polyline);
    EXPECT_EQ(cell(10), QStringLiteral("Ⅰ型"));
    EXPECT_EQ(w->secondIndex(), 0);
    // Other types edit row 10 as a number.
    chooseType(yl::WeirType::BroadCrestSill);
    EXPECT_EQ(grid->choiceAt(10, 1), nullptr);
    EXPECT_EQ(w->secondIndex(), -1);
}

TEST_F(Window, BayWidthTipsOfTheWeirWithoutSill)
{
    open(0);
    chooseType(yl::WeirType::BroadCrestNoSill);
    EXPECT_EQ(button("Cmd5")->toolTip(), QStringLiteral("计算中孔流量系数mm。【 取B=13 】"));
    EXPECT_EQ(button("Cmd6")->toolTip(), QStringLiteral("计算边孔流量系数ms。【 取B=15 】"));
    EXPECT_TRUE(besideRow(grid, button("Cmd6"), 11));
    grid->setTextMatrix(6, 1, QStringLiteral("1"));
    // The tips follow n only when the current row changes, not on the write itself: with n = 1
    // both switch to the plain m tips.
    grid->setRow(2);
    EXPECT_EQ(button("Cmd5")->toolTip(), QStringLiteral("计算流量系数m"));
    EXPECT_EQ(button("Cmd6")->toolTip(),
              QStringLiteral("计算流量系数m。当孔数n=1时，请将两栏m值填写一致，以免计算出错"));
    // A bay count that is no number leaves the tips.
    grid->setTextMatrix(6, 1, QStringLiteral("-"));
    grid->setRow(3);
    // Cmd5 keeps the tip set for n = 1 rather than returning to the B tip.
    EXPECT_EQ(button("Cmd5")->toolTip(), QStringLiteral("计算流量系数m"));
}

TEST_F(Window, AlphaRowsGetANarrowEditorAndTheirHint)
{
    open(0);
    // Row 11's editor is about half as wide as row 9's; clicking row 11 shows the hint about
    // filling both α rows alike when n = 1, while clicking row 9 clears it.
    grid->floatEditor(11, 1);
    const int narrow = grid->editor()->width();
    emit grid->gridClicked(11, 1);
    EXPECT_TRUE(w->gridTipText().contains(QStringLiteral("当孔数n=1时,请将两栏α值填写一致")));
    grid->commitEdit();
    grid->floatEditor(9, 1);
    const int wide = grid->editor()->width();
    emit grid->gridClicked(9, 1);
    EXPECT_TRUE(w->gridTipText().isEmpty());
    EXPECT_NEAR(double(narrow) / wide, 0.5, 0.05);
    // Cmd3 stays hidden while a row other than 0 is current.
    EXPECT_FALSE(button("Cmd3")->isVisible());
}

TEST_F(Window, EditorTakesNumbersAndBackspace)
{
    open(0);
    grid->floatEditor(1, 1);
    QLineEdit* ed = grid->editor();
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    // Letters and the slash are dropped, so "1a2.5/" leaves "12.5"; Backspace removes the last
    // digit, and Return commits "12." to the cell exactly as typed.
    QTest::keyClicks(ed, QStringLiteral("1a2.5/"));
    EXPECT_EQ(ed->text(), QStringLiteral("12.5"));
    QTest::keyClick(ed, Qt::Key_Backspace);
    EXPECT_EQ(ed->text(), QStringLiteral("12."));
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_EQ(cell(1), QStringLiteral("12."));
}

TEST_F(Window, DiagramsPageAndHide)
{
    open(0);
    auto* frame = child<QGroupBox>(QStringLiteral("FraPIC"));
    auto img = [this](int k) { return child<QLabel>(QStringLiteral("ImgTU(%1)").arg(k)); };
    EXPECT_FALSE(frame->isVisible());
    // The pictures are drawn when first shown, not when the window opens.
    for (int k = 0; k < yl::DiagramCount; ++k)
        EXPECT_TRUE(img(k)->pixmap().isNull()) << k;
    // Cmd3 shows the frame with picture 0, which is then drawn; picture 5 stays undrawn until it
    // is shown.
    QTest::mouseClick(button("Cmd3"), Qt::LeftButton);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(img(0)->isVisible());
    EXPECT_FALSE(img(0)->pixmap().isNull());
    EXPECT_TRUE(img(5)->pixmap().isNull());
    auto* counter = child<QSpinBox>(QStringLiteral("UpDown1"));
    EXPECT_TRUE(counter->isVisible());
    // The counter's value selects the picture: 7 shows picture 9 and 3 shows picture 3, each
    // hiding the one before.
    counter->setValue(7);
    EXPECT_TRUE(img(9)->isVisible());
    EXPECT_FALSE(img(0)->isVisible());
    counter->setValue(3);
    EXPECT_TRUE(img(3)->isVisible());
    EXPECT_FALSE(img(9)->isVisible());
    // Clicking the shown picture hides the frame.
    QTest::mouseClick(img(3), Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());
    chooseType(yl::WeirType::Creager);
    // For the Creager type, Cmd4 shows picture 7 with the counter hidden, and Cmd2 shows picture
    // 8.
    QTest::mouseClick(button("Cmd4"), Qt::LeftButton);
    EXPECT_TRUE(img(7)->isVisible());
    EXPECT_FALSE(counter->isVisible());
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(button("Cmd2"), Qt::LeftButton);
    EXPECT_TRUE(img(8)->isVisible());
}

TEST_F(Window, FolderButtonAsksOnceAndRowZeroShowsTheDiagramButton)
{
    open(0);
    const QString other = QDir(base.path()).filePath(QStringLiteral("别处"));
    QDir().mkpath(other);
    // One queued answer: Cmd1 asks once and consumes it, and the next compute saves the project
    // into the chosen folder.
    ui.saveFolderAnswers.push_back(other);
    click(QStringLiteral("Cmd1"));
    EXPECT_TRUE(ui.saveFolderAnswers.empty());
    EXPECT_EQ(folder(), other);
    compute();
    EXPECT_TRUE(QFile::exists(QDir(other).filePath(QStringLiteral("工程1.dyl"))));

    grid->floatEditor(4, 1);
    emit grid->gridClicked(4, 1);
    // The diagram button stays hidden while row 4 is current and appears once row 0 is clicked.
    EXPECT_FALSE(button("Cmd3")->isVisible());
    grid->commitEdit();
    emit grid->gridClicked(0, 1);
    EXPECT_TRUE(button("Cmd3")->isVisible());
}

}  // namespace
