#include "common/accessibilityon.h"
#include "common/gridfit.h"
#include "platform/core/gridreader.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window with a parameter grid laid out as the calculators lay theirs:
// a header row, labels in column 0, values in column 1, one choice row.
class GridWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new ParamGrid(&window);
        grid->setObjectName("MSFlexGrid1");
        button = new QPushButton("开始计算", &window);
        layout->addWidget(grid);
        layout->addWidget(button);
        grid->setRows(6);
        grid->setColWidthTwips(0, 1640);
        grid->setColWidthTwips(1, 1500);
        grid->setRowHeightMinTwips(308);
        fillCells();
        list = grid->setChoiceRow(1, {"上游端", "下游端", "无"}, "Cbo2");
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void fillCells()
    {
        const char* labels[] = {"参数", "控制端选择", "流量Q(m3/s)", "底坡i", "糙率n", "流程长L(m)"};
        const char* values[] = {"数值", "下游端", "350", "0.001", "0.014", "360"};
        for (int r = 0; r < 6; ++r) {
            grid->setTextMatrix(r, 0, QString::fromUtf8(labels[r]));
            grid->setTextMatrix(r, 1, QString::fromUtf8(values[r]));
        }
    }
    QRect cell(int r, int c) const { return grid->visualRect(grid->model()->index(r, c)); }
    void click(int r, int c) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(r, c).center()); }
    QLineEdit* text1() const { return window.findChild<QLineEdit*>("Text1"); }

    QWidget window;
    ParamGrid* grid = nullptr;
    QPushButton* button = nullptr;
    QComboBox* list = nullptr;
};

// A cell's colours follow its kind as the fixed rows and columns change:
// the button face and text while fixed, none of its own in the body.
TEST_F(GridWindow, CellsTakeAndLoseTheButtonFaceWithTheFixedColumns)
{
    const QBrush face = grid->palette().brush(QPalette::Button);
    const QBrush faceText = grid->palette().brush(QPalette::ButtonText);
    auto colours = [this](int r, int c) {
        const QTableWidgetItem* it = grid->item(r, c);
        return std::pair{it->data(Qt::BackgroundRole), it->data(Qt::ForegroundRole)};
    };
    EXPECT_EQ(colours(3, 0), std::pair(QVariant(face), QVariant(faceText)));
    EXPECT_EQ(colours(3, 1), std::pair(QVariant(), QVariant()));
    grid->setFixedCols(0);
    EXPECT_EQ(colours(3, 0), std::pair(QVariant(), QVariant()));
    grid->setFixedCols(2);
    EXPECT_EQ(colours(3, 1), std::pair(QVariant(face), QVariant(faceText)));
    grid->setFixedCols(1);
    EXPECT_EQ(colours(3, 0), std::pair(QVariant(face), QVariant(faceText)));
    EXPECT_EQ(colours(3, 1), std::pair(QVariant(), QVariant()));
    grid->setRows(8);  // new body cells
    EXPECT_EQ(colours(7, 1), std::pair(QVariant(), QVariant()));
}

TEST_F(GridWindow, FlexGridModelOfSizeTextAndCurrentCell)
{
    EXPECT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->Cols(), 2);
    EXPECT_EQ(grid->ColWidth(0), 1640);
    EXPECT_EQ(grid->ColWidth(1), 1500);
    EXPECT_EQ(grid->RowHeight(4), 308);
    EXPECT_EQ(grid->TextMatrix(3, 1), "0.001");
    EXPECT_EQ(grid->TextMatrix(9, 1), "");    // outside reads empty
    grid->setTextMatrix(9, 1, "x");           // and writes nothing
    EXPECT_EQ(grid->Rows(), 6);

    // Fixed cells are labels: not selectable, drawn in the button colour.
    EXPECT_FALSE(grid->item(0, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(grid->item(3, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(grid->item(3, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(grid->item(3, 0)->background().color(), grid->palette().color(QPalette::Button));

    // A height of 0 hides a row; a height brings it back.
    grid->setRowHeightTwips(3, 0);
    EXPECT_EQ(grid->RowHeight(3), 0);
    EXPECT_TRUE(grid->isRowHidden(3));
    grid->setRowHeightTwips(3, 308);
    EXPECT_EQ(grid->RowHeight(3), 308);
    EXPECT_EQ(grid->TextMatrix(3, 1), "0.001");

    // Shrinking drops the rows beyond the new count; growing adds empty ones.
    grid->setRows(4);
    grid->setRows(7);
    EXPECT_EQ(grid->TextMatrix(3, 1), "0.001");
    EXPECT_EQ(grid->TextMatrix(4, 1), "");
    EXPECT_EQ(grid->TextMatrix(6, 0), "");
    EXPECT_FALSE(grid->item(6, 0)->flags() & Qt::ItemIsSelectable);

    grid->setRow(4);
    grid->setCol(1);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(GridWindow, ClickFloatsTheEditorOverTheCellWithItsTextSelected)
{
    QSignalSpy clicked(grid, &ParamGrid::gridClicked);
    click(3, 1);
    QLineEdit* ed = text1();
    ASSERT_NE(ed, nullptr);
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(ed->geometry(), cell(3, 1));
    EXPECT_EQ(ed->text(), "0.001");
    EXPECT_EQ(ed->selectedText(), "0.001");
    EXPECT_TRUE(ed->hasFocus());
    EXPECT_EQ(grid->EditRow(), 3);
    EXPECT_EQ(grid->EditCol(), 1);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 3);
    EXPECT_EQ(clicked.at(0).at(1).toInt(), 1);

    // Typing replaces the selected text, through the number filter.
    QTest::keyClicks(ed, "1,5");
    EXPECT_EQ(ed->text(), "15");
    QTest::keyClick(ed, Qt::Key_Backspace);
    EXPECT_EQ(ed->text(), "1");
    EXPECT_EQ(grid->TextMatrix(3, 1), "0.001");   // not written before it is left
}

TEST_F(GridWindow, EnterWritesTheValueAndReturnsTheFocusToTheGrid)
{
    QSignalSpy committed(grid, &ParamGrid::valueCommitted);
    click(4, 1);
    QTest::keyClicks(text1(), "0.02");
    QTest::keyClick(text1(), Qt::Key_Return);

    EXPECT_EQ(grid->TextMatrix(4, 1), "0.02");
    EXPECT_FALSE(text1()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 1);
    ASSERT_EQ(committed.count(), 1);
    EXPECT_EQ(committed.at(0).at(0).toInt(), 4);
    EXPECT_EQ(committed.at(0).at(2).toString(), "0.02");
}

TEST_F(GridWindow, ClickingAnotherCellWritesTheEditedOneFirst)
{
    click(2, 1);
    QTest::keyClicks(text1(), "500");
    click(5, 1);

    EXPECT_EQ(grid->TextMatrix(2, 1), "500");
    EXPECT_EQ(grid->TextMatrix(5, 1), "360");   // the clicked cell is untouched
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_TRUE(text1()->isVisible());
    EXPECT_EQ(text1()->geometry(), cell(5, 1));
    EXPECT_EQ(text1()->text(), "360");
    EXPECT_EQ(grid->EditRow(), 5);

    // Leaving for a button of the window writes back as well, so a
    // computation started right after typing reads the typed value.
    QTest::keyClicks(text1(), "1000");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(grid->TextMatrix(5, 1), "1000");
    EXPECT_FALSE(text1()->isVisible());
}

TEST_F(GridWindow, LabelsEditTheirValueAndTheHeaderRowEditsNothing)
{
    QSignalSpy clicked(grid, &ParamGrid::gridClicked);
    click(0, 1);
    click(0, 0);
    EXPECT_FALSE(text1()->isVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(clicked.count(), 0);

    click(3, 0);   // the label of row 3
    EXPECT_TRUE(text1()->isVisible());
    EXPECT_EQ(text1()->geometry(), cell(3, 1));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(GridWindow, ChoiceRowFloatsTheListAndWritesTheChosenItem)
{
    QSignalSpy chosen(grid, &ParamGrid::choiceMade);
    click(1, 1);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(text1()->isVisible());
    EXPECT_EQ(list->objectName(), "Cbo2");
    EXPECT_EQ(list->geometry().topLeft(), cell(1, 1).topLeft());
    EXPECT_EQ(list->currentText(), "下游端");   // opens on the cell's item
    EXPECT_TRUE(list->hasFocus());

    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(grid->TextMatrix(1, 1), "无");
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
    EXPECT_EQ(chosen.at(0).at(2).toInt(), 2);

    // Choosing through the drop-down keeps the list up until it is left.
    list->showPopup();
    QTest::keyClick(list->view(), Qt::Key_Up);
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 1), "下游端");
    EXPECT_EQ(chosen.count(), 2);
    EXPECT_TRUE(list->isVisible());

    click(3, 1);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(text1()->isVisible());
    EXPECT_EQ(grid->TextMatrix(1, 1), "下游端");
}

// The keys do what a click does: F2 and Enter open the current cell with its
// text, a typed character opens it with that character (through the number
// filter), Enter writes back and returns to the grid, Esc keeps the old text;
// a label acts on its value, a header on nothing, a choice row floats its list.
TEST_F(GridWindow, KeysOpenTheCurrentCellAsAClickDoes)
{
    struct Case {
        const char* what;
        int row, col;          // the current cell when the keys are pressed
        QList<int> keys;       // pressed on whatever has the focus (0: Esc)
        QString typed;         // then typed, a character at a time
        Qt::Key last;          // pressed last
        QString cellAfter;     // the text of (row, 1) afterwards
        bool editorAfter;      // the number editor still shown
    };
    const Case cases[] = {
        {"typed digits replace the text", 2, 1, {}, "400", Qt::Key_Return, "400", false},
        {"typed on the label edits its value", 2, 0, {}, "12", Qt::Key_Enter, "12", false},
        {"a letter opens the editor but goes in nowhere", 2, 1, {}, "a", Qt::Key_Return, "350", false},
        {"F2 opens with the cell's text", 3, 1, {Qt::Key_F2}, "", Qt::Key_Return, "0.001", false},
        {"Enter opens, then typing replaces", 4, 1, {Qt::Key_Return}, "0.02", Qt::Key_Return, "0.02", false},
        {"Esc keeps the old text", 5, 1, {}, "9", Qt::Key_Escape, "360", false},
        {"a header takes nothing", 0, 1, {}, "7", Qt::Key_F2, "数值", false},
    };
    for (const Case& c : cases) {
        grid->commitEdit();
        fillCells();
        grid->setFocus();
        grid->setCurrentCell(c.row, c.col);
        QSignalSpy clicked(grid, &ParamGrid::gridClicked);
        for (int k : c.keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
        for (const QChar ch : c.typed)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        if (c.row > 0) {
            EXPECT_EQ(QApplication::focusWidget(), text1()) << c.what;
            EXPECT_EQ(clicked.count(), 1) << c.what;
        }
        QTest::keyClick(QApplication::focusWidget(), c.last);
        EXPECT_EQ(grid->TextMatrix(c.row, 1), c.cellAfter) << c.what;
        EXPECT_EQ(text1()->isVisible(), c.editorAfter) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), grid) << c.what;
    }
}

// Arrows move between cells, a choice row's list floats from the keys, its
// arrows choose and Enter returns to the grid; a cell whose click the window
// answers with nothing takes no typing either.
TEST_F(GridWindow, KeysWalkTheGridAndItsListsAndFollowTheWindowsClick)
{
    grid->setFocus();
    grid->setCurrentCell(3, 1);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Up);
    ASSERT_EQ(grid->Row(), 1);
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(grid->TextMatrix(1, 1), "上游端");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->TextMatrix(1, 1), "上游端");

    // The window floats nothing over row 4 and opens the rest itself.
    grid->setAutoFloat(false);
    QObject::connect(grid, &ParamGrid::gridClicked, grid, [this](int r, int c) {
        if (r != 4)
            grid->floatEditor(r, c);
    });
    grid->setCurrentCell(4, 1);
    QTest::keyClick(grid, '5');
    EXPECT_FALSE(text1()->isVisible());
    EXPECT_EQ(grid->TextMatrix(4, 1), "0.014");
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, '5');
    EXPECT_EQ(QApplication::focusWidget(), text1());
    EXPECT_EQ(text1()->text(), "5");
    QTest::keyClick(text1(), Qt::Key_Tab);   // Tab leaves the grid, written back
    EXPECT_EQ(grid->TextMatrix(5, 1), "5");
    EXPECT_EQ(QApplication::focusWidget(), button);
}

// A screen reader hears a value cell, and the editor over it, by the labels
// of its row and column; a label cell by its own text.
TEST_F(GridWindow, ACellIsHeardWithItsRowsLabel)
{
    auto heard = [this](int r, int c) { return grid->model()->index(r, c).data(Qt::AccessibleTextRole).toString(); };
    EXPECT_EQ(heard(2, 1), "流量Q(m3/s) 数值 350");
    EXPECT_EQ(heard(2, 0), "");
    grid->setFixedRows(0);
    EXPECT_EQ(heard(2, 1), "流量Q(m3/s) 350");
    grid->setTextMatrix(2, 1, "");
    EXPECT_EQ(heard(2, 1), "流量Q(m3/s)");
    click(4, 1);
    EXPECT_EQ(text1()->accessibleName(), "糙率n");
    click(1, 1);
    EXPECT_EQ(list->accessibleName(), "控制端选择");
    // On Linux a list is heard by its item and the label labelling it.
    const auto labels = QAccessible::queryAccessibleInterface(list)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), "控制端选择");
}

// Whenever the grid takes the focus, a reader is told of its current cell
// as the focused object (after the grid itself), with its labels and
// value: the value an Enter wrote is heard confirmed, the one an Esc kept
// heard again.
TEST_F(GridWindow, TheCurrentCellIsToldWheneverTheGridTakesTheFocus)
{
    AccessibilityOn reader;
    grid->setCurrentCell(2, 1);
    auto lastFocus = [&] {
        QCoreApplication::processEvents();
        const auto told = reader.of(grid, QAccessible::Focus);
        return told.empty() ? HeardEvent() : told.back();
    };
    const struct {
        const char* how;
        std::function<void()> act;
        QString cell;
    } cases[] = {
        {"Shift+Tab from the button", [&] {
             button->setFocus();
             QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
         }, "流量Q(m3/s) 数值 350"},
        {"a value and Enter in the editor", [&] {
             QTest::keyClick(grid, Qt::Key_Return);
             QTest::keyClicks(text1(), "123");
             QTest::keyClick(text1(), Qt::Key_Return);
         }, "流量Q(m3/s) 数值 123"},
        {"a value and Esc in the editor", [&] {
             QTest::keyClick(grid, Qt::Key_F2);
             QTest::keyClicks(text1(), "9");
             QTest::keyClick(text1(), Qt::Key_Escape);
         }, "流量Q(m3/s) 数值 123"},
        {"the window active again", [&] {
             QWidget other;
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             reader.forget();
             window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
         }, "流量Q(m3/s) 数值 123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        reader.forget();
        c.act();
        ASSERT_EQ(QApplication::focusWidget(), grid);
        const HeardEvent told = lastFocus();
        EXPECT_GE(told.child, 0) << "told of the grid, not of its cell";
        EXPECT_EQ(told.name, c.cell);
    }
    // The editor is heard by its cell's labels.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(text1())->text(QAccessible::Name), "流量Q(m3/s) 数值");
}

TEST_F(GridWindow, EditorPasteTakesNumbersOnly)
{
    click(2, 1);
    QClipboard* clip = QGuiApplication::clipboard();
    clip->setText("abc");
    QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text1()->text(), "350");
    clip->setText("1.5");
    QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);   // replaces the selection
    EXPECT_EQ(text1()->text(), "1.5");
    // A number longer than the editor holds is refused whole, not cut short.
    text1()->selectAll();
    clip->setText(QString(text1()->maxLength() + 1, QLatin1Char('9')));
    QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text1()->text(), "1.5");
    QTest::keyClick(text1(), Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(2, 1), "1.5");
}

TEST_F(GridWindow, WindowSettingsOfTheEditor)
{
    // Named per window; narrowed on a row with buttons beside it.
    grid->setEditorName("Text3");
    grid->setEditorWidthRatio(0.6);
    grid->setRowEditorWidthRatio(4, 0.41);
    click(4, 1);
    QLineEdit* ed = window.findChild<QLineEdit*>("Text3");
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->width(), static_cast<int>(cell(4, 1).width() * 0.41));
    click(5, 1);
    EXPECT_EQ(ed->width(), static_cast<int>(cell(5, 1).width() * 0.6));
    EXPECT_EQ(ed->height(), cell(5, 1).height());

    // Without automatic floating the window decides what a click opens.
    grid->commitEdit();
    grid->setAutoFloat(false);
    int seenRow = -1;
    QObject::connect(grid, &ParamGrid::gridClicked, grid, [&](int r, int) { seenRow = r; });
    click(2, 1);
    EXPECT_EQ(seenRow, 2);
    EXPECT_FALSE(ed->isVisible());
    grid->floatChoice(list, 2, 1);
    EXPECT_TRUE(list->isVisible());

    // A list of the window's own, floated by the window, is written back
    // like the grid's.
    auto* own = new QComboBox(&window);
    own->addItems({"甲", "乙"});
    QSignalSpy chosen(grid, &ParamGrid::choiceMade);
    grid->floatChoice(own, 3, 1);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(own->geometry().topLeft(), cell(3, 1).topLeft());
    // The cell holds none of its items: the list opens on none, and the
    // first key down picks the first.
    EXPECT_EQ(own->currentIndex(), -1);
    QTest::keyClick(own, Qt::Key_Down);
    EXPECT_EQ(grid->TextMatrix(3, 1), "甲");
    EXPECT_EQ(chosen.count(), 1);
    button->setFocus();
    EXPECT_FALSE(own->isVisible());
    delete own;   // the grid forgets it
    grid->commitEdit();
}

TEST_F(GridWindow, EditorOfARowThatGoesIsDroppedWithoutWriting)
{
    click(5, 1);
    QTest::keyClicks(text1(), "9");
    grid->setRows(5);
    EXPECT_FALSE(text1()->isVisible());
    grid->setRows(6);
    EXPECT_EQ(grid->TextMatrix(5, 1), "");

    // commitEdit writes an open editor from code.
    click(2, 1);
    QTest::keyClicks(text1(), "42");
    grid->commitEdit();
    EXPECT_EQ(grid->TextMatrix(2, 1), "42");
    EXPECT_FALSE(text1()->isVisible());
    EXPECT_FALSE(grid->isEditing());
}

} // namespace

namespace {

// The kit's label/value helpers: the set-up, rows shown and hidden, a
// button beside a cell, the columns an input reader takes.
TEST_F(GridWindow, LabelValueHelpers)
{
    grid->setupLabelValue(1200, 900, 300);
    EXPECT_EQ(grid->Cols(), 2);
    EXPECT_EQ(grid->FixedRows(), 0);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->ColWidth(0), 1200);
    EXPECT_EQ(grid->ColWidth(1), 900);

    grid->setRowShown(3, false);
    EXPECT_FALSE(grid->isRowShown(3));
    EXPECT_EQ(grid->RowHeight(3), 0);
    grid->setRowShown(3, true);
    EXPECT_TRUE(grid->isRowShown(3));
    EXPECT_EQ(grid->RowHeight(3), 300);

    QToolButton* b = makeCellButton(&window, QStringLiteral("Cmd9"), QStringLiteral("表"),
                                    QStyle::SP_FileDialogInfoView);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->objectName(), QStringLiteral("Cmd9"));
    grid->placeBesideCell(b, 4, 1, 600);
    EXPECT_TRUE(b->isVisible());
    const QRect cell = grid->cellGeometry(4, 1);
    EXPECT_EQ(b->pos(), QPoint(cell.left() + 40, cell.top()));

    const GridColumns cols = grid->columns();
    EXPECT_EQ(cols.labels.value(2), QStringLiteral("流量Q(m3/s)"));
    EXPECT_EQ(cols.value(4), QStringLiteral("0.014"));
    // The reader names a bad value by its row's label.
    grid->setTextMatrix(3, 1, QStringLiteral("x"));
    GridReader r(grid->columns());
    EXPECT_FLOAT_EQ(r.at(2, Need::Positive), 350.0f);
    r.at(3, Need::Positive);
    r.at(5, Need::Positive);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message().contains(QStringLiteral("底坡i")));
}

}  // namespace

namespace {

TEST_F(GridWindow, MergedRunsAndAFreeTextRow)
{
    grid->setCols(5);
    const char* row2[] = {"名称", "甲", "甲", "乙", "甲"};
    for (int c = 0; c < 5; ++c)
        grid->setTextMatrix(2, c, row2[c]);
    grid->clearSpans();
    grid->mergeEqualInRow(2, 1, 4);
    EXPECT_EQ(grid->columnSpan(2, 1), 2);
    EXPECT_EQ(grid->columnSpan(2, 3), 1);
    EXPECT_EQ(grid->columnSpan(2, 4), 1);
    grid->setTextMatrix(3, 4, "甲");
    grid->mergeEqualInColumn(4, 0, 5);
    EXPECT_EQ(grid->rowSpan(2, 4), 2);

    // Letters pass only on the text row; the number filter comes back after.
    grid->setTextRow(4, true);
    const struct {
        int row;
        const char* typed;
        const char* kept;
    } cases[] = {{4, "Dam-1", "Dam-1"}, {5, "Dam-1", "-1"}, {4, "x2", "x2"}};
    for (const auto& c : cases) {
        grid->floatEditor(c.row, 1);
        QTest::keyClicks(text1(), c.typed);
        EXPECT_EQ(text1()->text(), c.kept) << c.row;
        grid->commitEdit();
        EXPECT_EQ(grid->TextMatrix(c.row, 1), c.kept);
    }
}

// A column widened to its texts shows each whole as the view draws it:
// a heading in a wrapping grid within its row's height (as narrow as that
// allows), a long label on one line, every item of a list floated over
// the column; a column wide enough already, or under a title spanning
// several, keeps its width.
TEST(ParamGridSizes, WidenToTextShowsEachTextWholeAndNeverNarrows)
{
    struct Case {
        const char* what;
        bool wrap;
        int startPx;
        const char* header;
        const char* item;   // of a list floated over the column, if any
        bool widens;
    };
    const Case cases[] = {
        {"three-line heading in a two-line row", true, 53, "局部水头损失系数ζ", nullptr, true},
        {"label on one line", false, 50, "单位飞逸转速n'1r(r/min)", nullptr, true},
        {"list item", false, 87, "断面型式", "标准门洞形(底角修圆)", true},
        {"wide enough", true, 200, "局部水头损失系数ζ", "矩形", false},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* g = new ParamGrid(&window);
        g->setRows(4);
        g->setCols(3);
        g->setFixedRows(2);
        g->setFixedCols(0);
        g->setWordWrap(c.wrap);
        g->setRowHeightTwips(1, 600);
        for (int col = 0; col < 3; ++col)
            g->setColumnWidth(col, c.startPx);
        g->setTextMatrix(0, 0, QStringLiteral("进口有压短洞分段参数"));
        g->setSpan(0, 0, 1, 3);
        g->setTextMatrix(1, 1, QString::fromUtf8(c.header));
        if (c.item)
            g->setChoiceColumn(1, {QStringLiteral("矩形"), QString::fromUtf8(c.item)}, QStringLiteral("Cbo3"));
        for (int col = 0; col < 3; ++col)
            g->widenToText(col);
        EXPECT_EQ(g->columnWidth(1) > c.startPx, c.widens) << c.what;
        EXPECT_EQ(g->columnWidth(0), c.startPx) << c.what << ": the spanned title widens nothing";
        EXPECT_TRUE(cutCells(g, false).isEmpty()) << c.what << ": " << cutCells(g, false).join('\n').toStdString();
        if (c.item) {
            const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 1;
            EXPECT_LE(g->fontMetrics().horizontalAdvance(QString::fromUtf8(c.item)) + margin, g->columnWidth(1))
                << c.what;
        }
        if (c.wrap && c.widens) {
            // Two lines, not one long one.
            EXPECT_LT(g->columnWidth(1), g->fontMetrics().horizontalAdvance(QString::fromUtf8(c.header))) << c.what;
        }
    }
}

// A grid of two columns squeezed by its window, with more rows than it
// shows, still shows both columns side by side once it keeps them in view.
TEST(ParamGridSizes, KeepColumnsInViewLeavesNoColumnBeyondTheView)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* g = new ParamGrid(&window);
    auto* beside = new QWidget(&window);
    layout->addWidget(g, 1);
    layout->addWidget(beside, 3);
    g->setRows(30);
    g->setCols(2);
    g->setColWidthTwips(0, 1500);
    g->setColWidthTwips(1, 1500);
    g->keepColumnsInView();
    window.resize(400, 200);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(columnsBeyondView(g).isEmpty()) << columnsBeyondView(g).toStdString();
}

}  // namespace
