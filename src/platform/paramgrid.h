// The parameter and result grid of the calculator windows. It keeps the
// model of the classic flex grid so that window code reads like the grid it
// replaces: a number of rows and columns, fixed rows on top and fixed
// columns on the left drawn as labels, text in every cell addressed as
// TextMatrix(row, col), a current cell Row()/Col(), widths and heights in
// twips (a row of height 0 is hidden).
//
// Editing floats an editor over the clicked cell: a number box (objectName
// "Text1" unless the window names it otherwise) or, on a choice row or
// column, a drop-down list. The editor shows the cell's text with all of it
// selected; Enter returns the focus to the grid; the value is written back
// into the cell when the editor loses the focus, so a click on another cell
// first writes the edited one and then floats the editor over the new one.
// Esc leaves the editor and keeps the cell's old text (F2 in an open editor
// changes nothing). Up, Down, PageUp and PageDown in the number editor write
// it back and move the current cell; no editor stays over a cell that is no
// longer current. Choosing an item of a list writes it into the cell at once.
//
// The keys do what the mouse does: the arrows move the current cell, F2 or
// Enter on it acts as a click on it, and a typed character acts as a click
// and then goes into the number editor that opened (through its key filter),
// replacing the cell's text; so does text an input method commits onto the
// grid. What a click on a cell does is the window's, so a cell that a click
// does not open takes no typing either. Tab leaves the grid.
//
// A screen reader hears a body cell with the labels of its row and column
// (the texts of the fixed cells that head them) before its text, and the
// floating editor by the same labels; a cell's row and column headers, as a
// reader asks for them, are those labels too, not the hidden headers'
// numbers. Whenever the grid takes the focus (Tab, Shift+Tab, back from its
// editor after Enter or Esc, back from a helper window or a message) the
// reader is told of its current cell as the focused object, as an arrow
// key tells it, so that a value just written is heard confirmed.
//
// The fixed rows and columns stay in place while the body scrolls: once the
// grid is scrolled down (right), a copy of its fixed rows (columns) is laid
// over the top (left) band of the view. A click on such a frozen cell acts as
// a click on that cell of the grid, the wheel over it scrolls the grid, and
// it shows the grid's tooltips. Unscrolled, nothing is laid over the grid.
//
// The code: the grid's cells, sizes, spans and label/value set-up
// (paramgrid.cpp), editing (paramgridediting.cpp), the frozen bands
// (paramgridfrozen.cpp).
#pragma once

#include <QHash>
#include <QSet>
#include <QPointer>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>
#include <vector>

class QComboBox;
class QInputMethodEvent;
class QKeyEvent;
class QLabel;
class QTableView;
class QToolButton;
class NumericLineEdit;
struct GridColumns;

// A small button that a window places beside a cell (a reference table, a
// helper panel): an icon, a hint (by which a screen reader names it, as long
// as it has one), `wTwips` x `hTwips`, hidden until placed.
QToolButton* makeCellButton(QWidget* parent, const QString& name, const QString& hint,
                            QStyle::StandardPixmap icon, int wTwips = 300, int hTwips = 290);

// The behaviour every grid of the windows shares: no headers, no editing in
// place, one cell selected at a time, Tab leaving the grid, no wrapping.
void setGridBehaviour(QTableView* view);

class ParamGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ParamGrid(QWidget* parent = nullptr);
    ~ParamGrid() override;

    // Size. Rows beyond a smaller count go, with their text; new rows are
    // empty. The defaults are 2 rows, 2 columns, 1 fixed row, 1 fixed column.
    int Rows() const { return rowCount(); }
    void setRows(int n);
    int Cols() const { return columnCount(); }
    void setCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);

    // Cell text; outside the grid reads empty and writes nothing.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The labels a screen reader hears before a body cell's text: the texts
    // of the fixed cells heading its row, then those heading its column
    // (each text once); empty for a fixed cell.
    QString cellLabel(int row, int col) const;
    // What a screen reader hears as the header of row `row`: the texts of
    // its fixed cells (each once); of column `col`: those of the fixed
    // cells heading it. Empty where there are none.
    QString rowLabel(int row) const;
    QString columnLabel(int col) const;

    // Current cell.
    int Row() const { return currentRow(); }
    int Col() const { return currentColumn(); }
    void setRow(int row);
    void setCol(int col);

    // Widths and heights in twips. A height of 0 hides the row; giving it a
    // height again shows it.
    int ColWidth(int col) const;
    void setColWidthTwips(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeightTwips(int row, int twips);
    int RowHeightMin() const { return m_rowHeightMin; }
    void setRowHeightMinTwips(int twips);
    void setColAlignment(int col, Qt::Alignment alignment);
    // Widens column `col` (never narrows it) until the text of each of its
    // cells that is not spanned over others, and each item of a list
    // floated over it, shows whole: wrapped within the cell's row height in
    // a wrapping grid, on its lines otherwise, in the cell's own font.
    void widenToText(int col);
    // Keeps the view at least as wide as all its columns together, with
    // room for a vertical scroll bar: a grid of a few columns (a curve)
    // then never hides one beyond its right edge.
    void keepColumnsInView();

    // Rectangle of a cell in pixels, in the coordinates of the grid's parent
    // widget (for buttons placed beside a cell).
    QRect cellGeometry(int row, int col) const;

    // The label/value set-up of the calculator windows: two columns, the
    // labels in a fixed column 0 `labelTwips` wide, the values in column 1
    // `valueTwips` wide and left-aligned, no fixed row, rows at least
    // `rowTwips` high.
    void setupLabelValue(int labelTwips, int valueTwips, int rowTwips);
    // Shows a row at the minimum row height, or hides it (height 0).
    void setRowShown(int row, bool shown);
    bool isRowShown(int row) const { return RowHeight(row) > 0; }
    // Moves `w` (a small button of the grid's parent) to `offsetTwips` right
    // of the left edge of cell (row, col), level with its top, and shows it
    // above the grid.
    void placeBesideCell(QWidget* w, int row, int col, int offsetTwips) const;
    // Column 0 and column `valueCol` of every row, for the input readers.
    GridColumns columns(int valueCol = 1) const;

    // Merged cells: adjacent cells of equal text in `row` from `firstCol`
    // to `lastCol` (or in `col` from `firstRow` to `lastRow`) are shown as
    // one cell; a click on it acts on its first cell. A window re-merges
    // after changing texts or sizes (clearSpans() first).
    void mergeEqualInRow(int row, int firstCol, int lastCol);
    void mergeEqualInColumn(int col, int firstRow, int lastRow);
    // As QTableView's, keeping the frozen rows and columns merged and
    // hidden alike.
    void setSpan(int row, int col, int rowSpan, int colSpan);
    void clearSpans();
    void setRowHidden(int row, bool hide);
    void setColumnHidden(int col, bool hide);

    // The views showing the fixed rows (Top), the fixed columns (Left) and
    // their corner over a scrolled grid; hidden while not needed (and made
    // when first shown or asked for).
    enum FrozenBand { FrozenTop, FrozenLeft, FrozenCorner };
    QTableView* frozenView(FrozenBand band) const;
    // Bringing a body cell into view leaves it clear of the frozen bands.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // Rows whose cells take any text (names): the number editor floated
    // over them lets every character through.
    void setTextRow(int row, bool on);
    bool isTextRow(int row) const { return m_textRows.contains(row); }

    // The number editor. Its width covers `ratio` of the cell (1 by default;
    // a window that puts buttons beside the editor narrows it), per row if
    // set for that row.
    NumericLineEdit* editor() const { return m_editor; }
    void setEditorName(const QString& name);
    void setEditorWidthRatio(double ratio) { m_editorRatio = ratio; }
    void setRowEditorWidthRatio(int row, double ratio) { m_rowRatio[row] = ratio; }
    // A column whose cells take free text (a remark): the editor floated
    // over it lets every character through. -1: none (the default).
    void setFreeTextColumn(int col) { m_freeTextCol = col; }

    // Choice rows and columns: a click on their non-fixed cells floats the
    // list instead of the number editor. The list is created once per name
    // and owned by the grid; calling again with the same name replaces its
    // items. A row setting wins over a column setting.
    QComboBox* setChoiceRow(int row, const QStringList& items, const QString& name);
    QComboBox* setChoiceColumn(int col, const QStringList& items, const QString& name);
    void clearChoiceRow(int row);
    void clearChoiceColumn(int col);
    QComboBox* choiceAt(int row, int col) const;

    // With automatic floating off, a click only makes the cell current and
    // emits gridClicked; the window floats what it wants. A list of the
    // window's own that is floated becomes the grid's (a child of its view,
    // written back like the grid's lists). A list floated over a cell whose
    // text is none of its items shows no item and writes nothing back
    // unless the user picks one.
    void setAutoFloat(bool on) { m_autoFloat = on; }
    bool autoFloat() const { return m_autoFloat; }
    void floatEditor(int row, int col);
    void floatChoice(QComboBox* list, int row, int col);

    // Writes an open editor back into its cell now and hides it (before the
    // window reads the grid, for instance).
    void commitEdit();
    bool isEditing() const { return !m_active.isNull(); }
    // The cell under the editor floated last.
    int EditRow() const { return m_editRow; }
    int EditCol() const { return m_editCol; }

signals:
    // A mouse click made (row, col) current (after any editor was floated).
    void gridClicked(int row, int col);
    // The number editor wrote `text` into (row, col).
    void valueCommitted(int row, int col, const QString& text);
    // An item of a floated list was chosen and written into (row, col).
    void choiceMade(int row, int col, int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyboardSearch(const QString&) override {}
    void updateGeometries() override;

private:
    QComboBox* choiceList(const QStringList& items, const QString& name);
    void adoptList(QComboBox* list);
    void onChoiceActivated(QComboBox* list, int index);
    QTableWidgetItem* ensureItem(int row, int col);
    void styleCell(QTableWidgetItem* item, int row, int col);
    void restyle();
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }
    // The cell a press at `pos` acts on: a press on a fixed label cell acts
    // on the first value cell of its row; a press on a fixed header row or
    // outside the cells acts on nothing (-1, -1).
    QPair<int, int> cellForPress(const QPoint& pos) const;
    // The same for the cell (row, col) itself.
    QPair<int, int> cellActedOn(int row, int col) const;
    void handlePress(QMouseEvent* event);
    // What a click on (row, col) does: the editor or list floated over it
    // (with automatic floating on), then gridClicked.
    void clickCell(int row, int col);
    // A key or an input method acting on the current cell: the cell it acts
    // on is made current and clicked. True when the click opened the number
    // editor over that cell, for the typed text to go into.
    bool openCellActedOn(const QModelIndex& current);
    // The editor's key handling: Esc drops the edit, Enter on a list writes
    // its item and returns to the grid.
    bool editorKey(QKeyEvent* key);
    // Tells a screen reader that the current cell has the focus.
    void tellCurrentCell();

    void placeActiveEditor();
    // Hides the floating editor without writing its text back.
    void dropActiveEditor();
    // Frozen bands: sizes of the fixed rows and columns in pixels, the
    // views shown or hidden and placed as the grid is scrolled, their
    // sizes, hidden rows and spans copied from the grid.
    int frozenHeight() const;
    int frozenWidth() const;
    void makeFrozenViews();
    void updateFrozen();
    void syncFrozen();
    void syncFrozenSection(Qt::Orientation orientation, int section);
    void scheduleFrozenUpdate();
    bool forwardFrozenEvent(QWidget* frozenViewport, QEvent* event);

    NumericLineEdit* m_editor = nullptr;
    std::vector<QComboBox*> m_lists;
    QHash<int, QComboBox*> m_rowChoice;
    QHash<int, QComboBox*> m_colChoice;
    QHash<int, double> m_rowRatio;
    QSet<int> m_textRows;
    QHash<int, Qt::Alignment> m_colAlign;
    // Sizes as set in twips, reported back unchanged while the pixel size
    // they gave still holds.
    QHash<int, int> m_rowTwips;
    QHash<int, int> m_colTwips;
    QPointer<QWidget> m_active;
    QLabel* m_listLabel = nullptr;  // labels the list floated last
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_rowHeightMin = 0;
    double m_editorRatio = 1.0;
    bool m_autoFloat = true;
    bool m_committing = false;
    int m_editRow = -1;
    int m_editCol = -1;
    int m_freeTextCol = -1;
    int m_pressRow = -1;
    int m_pressCol = -1;
    QWidget* m_frozenBox[3] = {nullptr, nullptr, nullptr};
    QTableView* m_frozen[3] = {nullptr, nullptr, nullptr};
    bool m_frozenDirty = true;
    bool m_frozenPending = false;
    bool m_frozenUpdating = false;
};
