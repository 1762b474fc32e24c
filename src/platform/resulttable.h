// The result table of a window whose results can run to tens of thousands
// of rows (one per time level) by hundreds of columns: a view over the
// computed result, never an item per cell. The model serves each cell's
// text when it is drawn or copied (ResultCells, platform/core/resultcells.h);
// a sort keeps an order of the data rows, not a copy of their texts.
//
//     MSFlexGrid2 = named<ResultTableView>(frame, "MSFlexGrid2");
//     MSFlexGrid2->setLook({2, 1, TitleLook::Face});   // two title rows, column 0 a title
//     MSFlexGrid2->setCells(std::make_shared<MyCells>(result));
//     connect(MSFlexGrid2, &QTableView::clicked, ... sortDescending(col) ...);
//     putOnClipboardLazily(MSFlexGrid2->table()->clipboardWriter(title));
#pragma once

#include "platform/clipboard.h"
#include "platform/core/resultcells.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <memory>
#include <vector>

// How the title rows (and title columns) look.
enum class TitleLook {
    Face,       // on the button face, selectable like any cell
    FixedFace,  // on the button face in the button text's colour, not selectable (a grid's fixed row)
    Bold,       // in bold on the table's ground
};

struct ResultTableLook {
    int titleRows = 1;   // rows on top that a sort leaves in place
    int titleCols = 0;   // columns on the left drawn as titles (not moved by anything)
    TitleLook look = TitleLook::Face;
};

class ResultTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultTableModel(QObject* parent = nullptr);

    void setLook(const ResultTableLook& look);
    const ResultTableLook& look() const { return m_look; }
    // The shape shown before any result (empty cells).
    void setEmptyShape(int rows, int cols);

    // Shows `cells` in their computed order; null empties the table.
    void setCells(std::shared_ptr<const ResultCells> cells);
    bool hasCells() const { return bool(m_cells); }
    const ResultCells* cells() const { return m_cells.get(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The title cells' colours come from the palette of the view the model
    // belongs to (its parent), or the application's without one.
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text of the shown cell (row, col), in the current order; outside
    // the table an empty text.
    QString text(int row, int col) const;
    // The number the shown cell (row, col) of a data row sorts by; false
    // for a cell without one.
    bool number(int row, int col, double& value) const;
    // The row of the computed result shown as row `row`.
    int sourceRow(int row) const;

    // Sorts the data rows by column `col`: largest number first, cells
    // without a number last; rows of equal keys keep their order. The
    // title rows stay on top.
    void sortDescending(int col);

    // The whole table under `title` as the clipboard takes a table
    // (ClipboardTable, clipboard.h): the title line, then every shown row,
    // title rows first, in the current order, every cell followed by a tab,
    // every row by a carriage return; then `after` (further lines in the
    // same form, a second table). The writer holds the cells and the order
    // as they are now, shared, and writes the text only when a paste asks
    // for it; a later sort or result leaves it as it was.
    std::shared_ptr<const LazyClipboardText::Writer> clipboardWriter(const QString& title,
                                                                     const QString& after = QString()) const;
    // The same text, written now.
    QString clipboardText(const QString& title) const;

private:
    bool isTitle(int row, int col) const { return row < m_look.titleRows || col < m_look.titleCols; }
    // The data rows in their computed order.
    void resetOrder();

    std::shared_ptr<const ResultCells> m_cells;
    // The source data row shown at each data position; made anew by each
    // sort, so that a copy keeps the order it was made in.
    std::shared_ptr<const std::vector<int>> m_order = std::make_shared<std::vector<int>>();
    ResultTableLook m_look;
    int m_emptyRows = 2, m_emptyCols = 2;
};

// The keys of a table whose cells act on a click (a sort by the column, a
// pick): Enter on the current cell is a click on it (`clicked`, and so a
// QTableWidget's cellClicked), and Space too with `spaceClicks`; Ctrl+Tab
// and Ctrl+Shift+Tab leave the table as Tab and Shift+Tab do, as they
// leave a text area. So what a window does on a click the keys do too.
void clickCellsFromKeys(QAbstractItemView* view, bool spaceClicks = false);

// A read-only table view of a ResultTableModel of its own: no headers,
// centred cells, one cell selected at a time, the keyboard and
// accessibility of a QTableView, Enter on a cell a click
// (clickCellsFromKeys()). The title cells take their colours from the
// view's palette.
class ResultTableView : public QTableView {
    Q_OBJECT
public:
    explicit ResultTableView(QWidget* parent = nullptr);

    ResultTableModel* table() const { return m_model; }
    void setLook(const ResultTableLook& look) { m_model->setLook(look); }
    // Shows `cells`, the columns as wide as they were; the title row
    // `mergedRow` (-1 for none) shows each run of equal neighbouring texts
    // as one cell.
    void setCells(std::shared_ptr<const ResultCells> cells, int mergedRow = -1);
    // Sorts by column `col` (ResultTableModel::sortDescending) and makes it
    // the current column.
    void sortDescendingBy(int col);

    // Widths in twips, as the grids of the windows give them. A column's
    // width, however set, stays for the results shown later.
    void setColWidthTwips(int col, int twips);

private:
    void mergeEqualInRow(int row);

    ResultTableModel* m_model;
};
