// ParamGrid::fillTable: a grid that held another table (spans, fixed rows,
// an open edit, more rows and columns) replaced whole by new texts, each
// cell a copy of its prototype.
#include "platform/paramgrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>

TEST(ParamGridFillTable, ReplacesTheTableWithCopiesOfThePrototypes)
{
    ParamGrid g;
    g.setRows(6);
    g.setCols(5);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setSpan(0, 1, 1, 3);
    g.setTextMatrix(4, 4, QStringLiteral("old"));
    g.show();
    QApplication::processEvents();
    g.floatEditor(2, 2);

    QTableWidgetItem body;
    body.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    body.setTextAlignment(Qt::AlignCenter);
    QTableWidgetItem title(body);
    title.setBackground(QBrush(Qt::yellow));
    const QList<QStringList> rows{{"t", "1", "1"}, {"x", "0", "L"}, {"0.000", "9.5"}};
    g.fillTable(rows, title, body, 2, 1);

    EXPECT_FALSE(g.isEditing());
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_EQ(g.Cols(), 3);   // the longest row
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_EQ(g.FixedCols(), 0);
    EXPECT_EQ(g.columnSpan(0, 1), 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem* it = g.item(r, c);
            ASSERT_NE(it, nullptr) << r << " " << c;
            EXPECT_EQ(it->text(), rows[r].value(c)) << r << " " << c;
            EXPECT_EQ(it->textAlignment(), int(Qt::AlignCenter));
            EXPECT_EQ(it->flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            const bool isTitle = r < 2 || c == 0;
            EXPECT_EQ(it->background().color() == QColor(Qt::yellow), isTitle) << r << " " << c;
        }
    // The grid keeps working as before: a text written, a row added.
    g.setTextMatrix(2, 2, QStringLiteral("7"));
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("7"));
    g.setRows(4);
    EXPECT_NE(g.item(3, 1), nullptr);
}
