#include "platform/numericedit.h"
#include "platform/paramgrid.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A long and wide table: a header row (two headings merged), a label
// column, a hidden body row, a view much smaller than the table.
class FrozenBands : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new ParamGrid(&window);
        layout->addWidget(grid);
        grid->setRows(40);
        grid->setCols(12);
        grid->setRowHeightMinTwips(300);
        for (int c = 0; c < 12; ++c)
            grid->setColWidthTwips(c, c == 0 ? 1200 : 900);
        for (int c = 1; c < 12; ++c)
            grid->setTextMatrix(0, c, c <= 2 ? QStringLiteral("流量") : QStringLiteral("H%1").arg(c));
        grid->mergeEqualInRow(0, 1, 11);
        for (int r = 1; r < 40; ++r) {
            grid->setTextMatrix(r, 0, QStringLiteral("第%1行").arg(r));
            for (int c = 1; c < 12; ++c)
                grid->setTextMatrix(r, c, QString::number(r * 100 + c));
        }
        grid->setRowHeightTwips(3, 0);
        window.resize(320, 240);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The bands of the viewport in the grid's coordinates.
    QRect vp() const { return grid->viewport()->geometry(); }
    QRect topBand() const { return QRect(vp().topLeft(), QSize(vp().width(), grid->rowHeight(0))); }
    QRect leftBand() const { return QRect(vp().topLeft(), QSize(grid->columnWidth(0), vp().height())); }
    QImage shot(const QRect& r) const { return grid->grab(r).toImage(); }
    void scroll(int h, int v)
    {
        grid->horizontalScrollBar()->setValue(h);
        grid->verticalScrollBar()->setValue(v);
    }
    bool shown(ParamGrid::FrozenBand b) const { return grid->frozenView(b)->isVisibleTo(grid); }
    // Clicks whatever widget is on top at `at` (viewport coordinates).
    void clickAt(QPoint at)
    {
        const QPoint inGrid = grid->viewport()->mapTo(grid, at);
        QWidget* target = grid->childAt(inGrid);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(grid, inGrid));
    }

    QWidget window;
    ParamGrid* grid = nullptr;
};

TEST_F(FrozenBands, HeaderRowAndLabelColumnStayPaintedWhileTheBodyScrolls)
{
    const QImage top = shot(topBand()), left = shot(leftBand());
    const QImage corner = shot(topBand() & leftBand());
    for (auto b : {ParamGrid::FrozenTop, ParamGrid::FrozenLeft, ParamGrid::FrozenCorner})
        EXPECT_FALSE(shown(b)) << "unscrolled, nothing lies over the grid";

    struct Case {
        const char* what;
        int h, v;
        bool top, left;
    };
    const Case cases[] = {
        {"scrolled down", 0, 6, true, false},
        {"scrolled right", 4, 0, false, true},
        {"scrolled both ways", 4, 6, true, true},
    };
    for (const Case& c : cases) {
        scroll(c.h, c.v);
        EXPECT_EQ(shown(ParamGrid::FrozenTop), c.top) << c.what;
        EXPECT_EQ(shown(ParamGrid::FrozenLeft), c.left) << c.what;
        EXPECT_EQ(shown(ParamGrid::FrozenCorner), c.top && c.left) << c.what;
        if (c.top && !c.left) {
            EXPECT_EQ(shot(topBand()), top) << c.what;
        }
        if (c.left && !c.top) {
            EXPECT_EQ(shot(leftBand()), left) << c.what;
        }
        EXPECT_EQ(shot(topBand() & leftBand()), corner) << c.what;
        // The body itself did move.
        const QRect body(vp().center(), QSize(40, 20));
        scroll(0, 0);
        const QImage before = shot(body);
        scroll(c.h, c.v);
        EXPECT_NE(shot(body), before) << c.what;
    }
    scroll(0, 0);
    for (auto b : {ParamGrid::FrozenTop, ParamGrid::FrozenLeft, ParamGrid::FrozenCorner})
        EXPECT_FALSE(shown(b));
    EXPECT_EQ(shot(topBand()), top);

    // A row hidden while scrolled leaves the frozen labels too.
    scroll(4, 0);
    grid->setRowShown(5, false);
    const QImage scrolled = shot(leftBand());
    scroll(0, 0);
    EXPECT_EQ(scrolled, shot(leftBand()));
}

TEST_F(FrozenBands, AFrozenCellClicksAsThatCellOfTheGridAndTheWheelScrollsTheGrid)
{
    QSignalSpy clicked(grid, &ParamGrid::gridClicked);
    scroll(4, 6);
    // A frozen label: its value cell takes the editor, as unscrolled; the
    // grid scrolls back to show it, clear of the frozen band.
    const QPoint label(grid->columnWidth(0) / 2, grid->rowHeight(0) + grid->rowHeight(9) * 3 / 2);
    const int row = grid->rowAt(label.y());
    ASSERT_GT(row, 6);
    clickAt(label);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), row);
    EXPECT_EQ(clicked[0][1].toInt(), 1);
    ASSERT_TRUE(grid->editor()->isVisible());
    EXPECT_EQ(grid->editor()->text(), grid->TextMatrix(row, 1));
    EXPECT_EQ(grid->editor()->geometry().topLeft(),
              grid->visualRect(grid->model()->index(row, 1)).topLeft());
    EXPECT_FALSE(shown(ParamGrid::FrozenLeft));
    EXPECT_GE(grid->editor()->y(), grid->rowHeight(0));

    // A frozen heading acts on nothing, as unscrolled.
    grid->commitEdit();
    clicked.clear();
    clickAt(QPoint(vp().width() / 2, grid->rowHeight(0) / 2));
    EXPECT_EQ(clicked.size(), 0);
    EXPECT_FALSE(grid->editor()->isVisible());

    // The wheel over a frozen band scrolls the body.
    const int before = grid->verticalScrollBar()->value();
    QWidget* over = grid->frozenView(ParamGrid::FrozenTop)->viewport();
    const QPointF at(10, 5);
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
    EXPECT_GT(grid->verticalScrollBar()->value(), before);
}

TEST_F(FrozenBands, AnEditorFloatedAboveTheViewStaysClearOfTheFrozenRow)
{
    scroll(0, 12);
    grid->floatEditor(8, 2);
    ASSERT_TRUE(grid->editor()->isVisible());
    EXPECT_GE(grid->editor()->y(), grid->rowHeight(0));
    EXPECT_EQ(grid->rowAt(grid->editor()->y() + 1), 8);
}

}  // namespace
