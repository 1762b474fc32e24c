// The kit's result table: cells served from a result, a sort that keeps an
// order of rows (largest first, cells without a number last, ties in their
// order, titles on top, the current cell on its row), the copy in the
// shown order, a look set before or after the cells, merged title cells,
// the view's colours and the widths a window gave kept over a new result.
#include "platform/clipboard.h"
#include "platform/resulttable.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// Cells held as texts, standing in for a result.
class ListCells : public ResultCells {
public:
    explicit ListCells(QList<QStringList> rows) : m_rows(std::move(rows)) {}
    int rowCount() const override { return int(m_rows.size()); }
    int columnCount() const override { return int(m_rows.value(0).size()); }
    QString text(int row, int col) const override { return m_rows.value(row).value(col); }

private:
    QList<QStringList> m_rows;
};

QList<QStringList> shown(const ResultTableModel& m)
{
    QList<QStringList> rows;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m.columnCount(); ++c)
            cells << m.text(r, c);
        rows << cells;
    }
    return rows;
}

const QList<QStringList> kRows{
    {"管段编号", "1", "1"},
    {"t(s)", "0", "L"},
    {"0.000", "5.5", "x"},
    {"0.010", "", "2"},
    {"0.020", "7.25", "-1"},
    {"0.030", "5.5", "2"},
    {"0.040", "-3", "10"},
};

} // namespace

TEST(ResultTable, SortsAnOrderOfRowsAndCopiesWhatItShows)
{
    ResultTableModel m;
    m.setLook({2, 1, TitleLook::Face});
    m.setCells(std::make_shared<ListCells>(kRows));
    EXPECT_EQ(shown(m), kRows);
    const struct {
        int col;
        QList<int> order;   // rows of kRows from 2 on, as shown after the sort
    } sorts[] = {
        {1, {4, 2, 5, 6, 3}},   // 7.25, 5.5 (two, in order), -3, then the empty cell
        {2, {6, 5, 3, 4, 2}},   // 10, 2 (in the order of the last sort), -1, then "x"
        {0, {6, 5, 4, 3, 2}},   // the times, latest first
    };
    for (const auto& s : sorts) {
        m.sortDescending(s.col);
        QList<QStringList> want{kRows[0], kRows[1]};
        for (int r : s.order)
            want << kRows[r];
        EXPECT_EQ(shown(m), want) << s.col;
        EXPECT_EQ(m.clipboardText(QStringLiteral("表")), clipboardTableText(QStringLiteral("表"), want)) << s.col;
        EXPECT_EQ(m.sourceRow(2), s.order[0]) << s.col;
    }
    double v = 0;
    EXPECT_TRUE(m.number(2, 0, v));
    EXPECT_EQ(v, 0.04);
    EXPECT_FALSE(m.number(0, 1, v));   // a title row has none

    // A new result starts in its computed order; none shows the empty shape.
    m.setCells(std::make_shared<ListCells>(kRows));
    EXPECT_EQ(shown(m), kRows);
    m.setEmptyShape(1, 3);
    m.setCells(nullptr);
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.text(0, 0), QString());
}

TEST(ResultTable, TitlesLookAsTheirGridsDid)
{
    ResultTableModel m;
    m.setCells(std::make_shared<ListCells>(kRows));
    const struct {
        TitleLook look;
        bool face, selectable, bold;
    } looks[] = {
        {TitleLook::Face, true, true, false},
        {TitleLook::FixedFace, true, false, false},
        {TitleLook::Bold, false, true, true},
    };
    for (const auto& l : looks) {
        m.setLook({1, 0, l.look});
        const QModelIndex title = m.index(0, 1), body = m.index(3, 1);
        EXPECT_EQ(m.data(title, Qt::BackgroundRole).isValid(), l.face);
        EXPECT_EQ(bool(m.flags(title) & Qt::ItemIsSelectable), l.selectable);
        EXPECT_EQ(m.data(title, Qt::FontRole).value<QFont>().bold(), l.bold);
        EXPECT_FALSE(m.data(body, Qt::BackgroundRole).isValid());
        EXPECT_TRUE(m.flags(body) & Qt::ItemIsSelectable);
        EXPECT_EQ(m.data(body, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
}

TEST(ResultTable, ViewMergesTheTitleRowAndKeepsItsWidths)
{
    ResultTableView v;
    v.setLook({2, 1, TitleLook::Face});
    v.table()->setEmptyShape(1, 3);
    v.setColWidthTwips(1, 2000);
    const int wide = v.columnWidth(1);
    ASSERT_NE(wide, v.horizontalHeader()->defaultSectionSize());
    QList<QStringList> rows = kRows;
    rows[0] = QStringList{"管段编号", "1", "1"};
    v.setCells(std::make_shared<ListCells>(rows), 0);
    EXPECT_EQ(v.columnWidth(1), wide);
    EXPECT_EQ(v.columnSpan(0, 1), 2);
    EXPECT_EQ(v.columnSpan(1, 1), 1);
    v.sortDescendingBy(2);
    EXPECT_EQ(v.currentIndex().column(), 2);
    EXPECT_EQ(v.table()->text(2, 2), QStringLiteral("10"));
    // A new result drops the spans of the last.
    rows[0] = QStringList{"管段编号", "1", "2"};
    v.setCells(std::make_shared<ListCells>(rows), 0);
    EXPECT_EQ(v.columnSpan(0, 1), 1);
}

// A look set before the cells, after them, or between two results shows the
// same rows: the data rows start where the title rows end, and a sort and a
// copy take them all.
TEST(ResultTable, ALookBeforeOrAfterTheCellsShowsTheSameRows)
{
    const QList<QStringList> rows{{"title0"}, {"title1"}, {"1"}, {"3"}, {"2"}};
    const ResultTableLook twoTitles{2, 0, TitleLook::Face};
    const auto cells = [&] { return std::make_shared<ListCells>(rows); };
    const struct {
        const char* what;
        std::function<void(ResultTableModel&)> build;
    } cases[] = {
        {"look, cells", [&](ResultTableModel& m) { m.setLook(twoTitles); m.setCells(cells()); }},
        {"cells, look", [&](ResultTableModel& m) { m.setCells(cells()); m.setLook(twoTitles); }},
        {"cells, look, cells",
         [&](ResultTableModel& m) { m.setCells(cells()); m.setLook(twoTitles); m.setCells(cells()); }},
    };
    const QList<QStringList> sorted{rows[0], rows[1], rows[3], rows[4], rows[2]};
    for (const auto& c : cases) {
        ResultTableModel m;
        c.build(m);
        EXPECT_EQ(shown(m), rows) << c.what;
        m.sortDescending(0);
        EXPECT_EQ(shown(m), sorted) << c.what;
        EXPECT_EQ(m.clipboardText(QStringLiteral("表")), clipboardTableText(QStringLiteral("表"), sorted)) << c.what;
    }
}

// A sort is a reorder as Qt's models announce one: the current cell and the
// selection stay on the rows they were on (the view then makes the sorted
// column the current one).
TEST(ResultTable, ASortKeepsTheCurrentCellOnItsRow)
{
    ResultTableView v;
    v.setLook({2, 1, TitleLook::Face});
    v.setCells(std::make_shared<ListCells>(kRows));
    ResultTableModel* m = v.table();
    v.setCurrentIndex(m->index(4, 1));   // the row of 0.020
    const QPersistentModelIndex held(m->index(6, 2));   // the row of 0.040
    v.sortDescendingBy(2);   // 10, 2, 2, -1, "x": 0.040 first, 0.020 fourth
    EXPECT_EQ(v.currentIndex(), m->index(5, 2));
    EXPECT_EQ(m->text(v.currentIndex().row(), 0), QStringLiteral("0.020"));
    EXPECT_EQ(held.row(), 2);
    EXPECT_EQ(m->text(held.row(), 0), QStringLiteral("0.040"));
}

// Enter on the current cell is a click on it: a window's sort on a click is
// the keys' too.
TEST(ResultTable, EnterOnACellIsAClick)
{
    ResultTableView v;
    v.setCells(std::make_shared<ListCells>(kRows));
    QList<QModelIndex> clicked;
    QObject::connect(&v, &QTableView::clicked, &v, [&](const QModelIndex& i) { clicked << i; });
    v.setCurrentIndex(v.table()->index(3, 2));
    QTest::keyClick(&v, Qt::Key_Left);
    QTest::keyClick(&v, Qt::Key_Return);
    QTest::keyClick(&v, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(clicked.size(), 2);
    EXPECT_EQ(clicked[0], v.table()->index(3, 1));
    EXPECT_EQ(clicked[1], v.table()->index(3, 1));
}

// The title cells take the colours of the view they are shown in.
TEST(ResultTable, TitlesTakeTheViewsColours)
{
    ResultTableView v;
    v.setLook({1, 0, TitleLook::FixedFace});
    v.setCells(std::make_shared<ListCells>(kRows));
    QPalette p = v.palette();
    p.setColor(QPalette::Button, QColor(200, 10, 10));
    p.setColor(QPalette::ButtonText, QColor(10, 10, 200));
    v.setPalette(p);
    const QModelIndex title = v.table()->index(0, 1);
    EXPECT_EQ(v.table()->data(title, Qt::BackgroundRole).value<QBrush>().color(), QColor(200, 10, 10));
    EXPECT_EQ(v.table()->data(title, Qt::ForegroundRole).value<QBrush>().color(), QColor(10, 10, 200));
}
