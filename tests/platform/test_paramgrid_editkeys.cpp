// Editing a grid cell from the keys as in a spreadsheet: Esc gives back the
// text the cell had when its editing began, the vertical keys write the edit
// and move on without leaving an editor behind, and text an input method
// commits onto the grid opens the cell with it.
#include "platform/paramgrid.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with a grid laid out as the calculators lay theirs: a header
// row, labels in column 0, values in column 1, a text row for a name.
class GridKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new ParamGrid(&window);
        grid->setObjectName("MSFlexGrid1");
        layout->addWidget(grid);
        layout->addWidget(new QPushButton("开始计算", &window));
        grid->setRows(7);
        grid->setColWidthTwips(0, 1640);
        grid->setColWidthTwips(1, 1500);
        grid->setRowHeightMinTwips(308);
        const char* labels[] = {"参数", "工程名称", "流量Q(m3/s)", "底坡i", "糙率n", "流程长L(m)", "渠宽b(m)"};
        const char* values[] = {"数值", "甲渠", "350", "0.001", "0.014", "360", "5"};
        for (int r = 0; r < 7; ++r) {
            grid->setTextMatrix(r, 0, QString::fromUtf8(labels[r]));
            grid->setTextMatrix(r, 1, QString::fromUtf8(values[r]));
        }
        grid->setTextRow(1, true);
        window.resize(400, 320);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QLineEdit* text1() const { return window.findChild<QLineEdit*>("Text1"); }
    // What an input method asks before it sends text to the focused grid.
    bool takesInputMethod() const
    {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(grid, &query);
        return query.value(Qt::ImEnabled).toBool();
    }
    static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
    }
    static void type(const char* text)
    {
        for (const char* p = text; *p; ++p)
            QTest::keyClick(QApplication::focusWidget(), *p);
    }
    void startAt(int row)
    {
        grid->commitEdit();
        grid->setFocus();
        grid->setCurrentCell(row, 1);
    }

    QWidget window;
    ParamGrid* grid = nullptr;
};

// F2 inside an open editor neither writes the edit nor reopens the cell, so
// Esc always brings back the text of when the editing began.
TEST_F(GridKeys, EscGivesBackTheTextOfWhenTheEditingBegan)
{
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        const char* typed;
    };
    const Step ctrlA{Qt::Key_A, Qt::ControlModifier, ""};
    const Step f2{Qt::Key_F2, Qt::NoModifier, ""};
    struct Case {
        const char* what;
        QList<Step> steps;
    };
    const Case cases[] = {
        {"F2, Ctrl+A, 999, F2", {f2, ctrlA, {0, {}, "999"}, f2}},
        {"typed 42, F2 twice", {{0, {}, "42"}, f2, f2}},
        {"F2, 7, F2, 8", {f2, {0, {}, "7"}, f2, {0, {}, "8"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAt(2);
        QSignalSpy written(grid, &ParamGrid::valueCommitted);
        for (const Step& s : c.steps) {
            if (s.key)
                press(s.key, s.mods);
            type(s.typed);
        }
        EXPECT_EQ(QApplication::focusWidget(), text1());
        EXPECT_EQ(written.count(), 0);
        press(Qt::Key_Escape);
        EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("350"));
        EXPECT_FALSE(text1()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
}

// Up, Down, PageUp and PageDown in the number editor write its value and
// take the grid to the cell the key leads to, as from the grid itself; no
// editor stays open over the cell left.
TEST_F(GridKeys, VerticalKeysWriteTheEditAndMoveOn)
{
    for (const int key : {int(Qt::Key_Down), int(Qt::Key_Up), int(Qt::Key_PageDown), int(Qt::Key_PageUp)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        // Where the key leads from the grid without an editor.
        startAt(3);
        press(key);
        const int leadsTo = grid->Row();
        ASSERT_NE(leadsTo, 3);

        startAt(3);
        press(Qt::Key_F2);
        press(Qt::Key_A, Qt::ControlModifier);
        type("420");
        press(key);
        EXPECT_EQ(grid->TextMatrix(3, 1), QStringLiteral("420"));
        EXPECT_EQ(grid->Row(), leadsTo);
        EXPECT_EQ(grid->Col(), 1);
        EXPECT_FALSE(grid->isEditing());
        EXPECT_FALSE(text1()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        // A later F2 opens the cell reached, not the one left.
        press(Qt::Key_F2);
        if (grid->Row() > 0) {
            EXPECT_EQ(grid->EditRow(), leadsTo);
            EXPECT_EQ(text1()->text(), grid->TextMatrix(leadsTo, 1));
            press(Qt::Key_Escape);
        }
        grid->setTextMatrix(3, 1, QStringLiteral("0.001"));
    }
}

// Whatever else moves the current cell while an editor is open (a window's
// code) writes the edit first: the editor never stands over a cell that is
// not current.
TEST_F(GridKeys, NoEditorStaysOverACellNoLongerCurrent)
{
    startAt(4);
    press(Qt::Key_F2);
    type("3");
    grid->setRow(6);
    EXPECT_EQ(grid->TextMatrix(4, 1), QStringLiteral("3"));
    EXPECT_FALSE(text1()->isVisible());
    EXPECT_EQ(grid->Row(), 6);
}

// Text an input method commits onto the focused grid opens the current cell
// as a typed character does and goes into its editor: a number cell takes
// what its filter lets through, a text row takes the Chinese.
TEST_F(GridKeys, InputMethodTextOpensTheCellWithIt)
{
    struct Case {
        const char* what;
        int row;
        QString commit;
        QString editor;  // the editor's text after the commit
        QString cell;    // the cell's after Enter
    };
    const Case cases[] = {
        {"a name in a text row", 1, QStringLiteral("资水"), QStringLiteral("资水"), QStringLiteral("资水")},
        {"digits in a number cell", 2, QStringLiteral("42"), QStringLiteral("42"), QStringLiteral("42")},
        {"Chinese in a number cell", 2, QStringLiteral("资水"), QStringLiteral("350"), QStringLiteral("350")},
        {"on the label, its value", 5, QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->setTextMatrix(1, 1, QStringLiteral("甲渠"));
        grid->setTextMatrix(2, 1, QStringLiteral("350"));
        startAt(c.row);
        if (c.row == 5)
            grid->setCurrentCell(5, 0);
        // Real input methods send their text only to a widget that takes it.
        EXPECT_TRUE(takesInputMethod());
        QSignalSpy clicked(grid, &ParamGrid::gridClicked);
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(c.commit);
        QApplication::sendEvent(grid, &commit);
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(QApplication::focusWidget(), text1());
        EXPECT_EQ(text1()->text(), c.editor);
        press(Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(c.row, 1), c.cell);
    }
    // On the header row a commit opens nothing.
    startAt(0);
    EXPECT_FALSE(takesInputMethod());
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(QStringLiteral("7"));
    QApplication::sendEvent(grid, &commit);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("数值"));
}

}  // namespace
