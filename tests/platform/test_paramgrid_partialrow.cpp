// A click on a row the grid shows only in part floats the editor over that
// row: the press must not scroll another row under the pointer.
#include "platform/paramgrid.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ParamGridPartialRow, ClickOnAPartlyHiddenRowEditsThatRow)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new ParamGrid(&window);
    layout->addWidget(grid);
    grid->setupLabelValue(1640, 1500, 300);
    grid->setRows(20);
    for (int r = 0; r < 20; ++r) {
        grid->setTextMatrix(r, 0, QStringLiteral("行%1").arg(r));
        grid->setTextMatrix(r, 1, QString::number(r));
    }
    window.resize(300, 140);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The first row whose bottom lies below the viewport's edge.
    int row = -1;
    for (int r = 0; r < 20 && row < 0; ++r) {
        const QRect rc = grid->visualRect(grid->model()->index(r, 1));
        if (rc.top() < grid->viewport()->height() && rc.bottom() >= grid->viewport()->height())
            row = r;
    }
    ASSERT_GE(row, 0);
    const QRect rc = grid->visualRect(grid->model()->index(row, 1));
    const QPoint at(rc.center().x(), (rc.top() + grid->viewport()->height()) / 2);
    int clickedRow = -1;
    QObject::connect(grid, &ParamGrid::gridClicked, [&](int r, int) { clickedRow = r; });
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clickedRow, row);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->EditRow(), row);
}
