/*
 * Implements the parameter grid, a QTableWidget whose leading rows and columns are fixed labels
 * drawn as button faces and whose sizes are set and read in twips. In-place editing is off; one
 * numeric editor is placed over the cell being edited and follows it when the grid scrolls or a
 * column or row is resized. Every cell gets a GridItem and every row and column a GridHeaderItem;
 * both work out accessible text from the fixed cells when asked. Twips given by the caller are
 * remembered so they read back exactly. Changes of spans, fixed counts, hiding and shape keep the
 * frozen bands in step.
 */
#include "platform/paramgrid.h"

#include "platform/captions.h"
#include "platform/core/gridreader.h"
#include "platform/lazyicon.h"
#include "platform/mergeruns.h"
#include "platform/numericedit.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace {

// A cell of the grid. A body cell gives assistive technology the labels of
// its row and column before its text, worked out when asked, so that it
// follows every change of the labels or the text.
class GridItem : public QTableWidgetItem {
public:
    // Only the accessible text is built here. A cell with no label, or one outside a ParamGrid,
    // falls through to its stored data. For example, the label "Length" with the text "12" reads
    // "Length 12", and with an empty text it reads "Length".
    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole) {
            if (const auto* grid = qobject_cast<const ParamGrid*>(tableWidget())) {
                const QString label = grid->cellLabel(row(), column());
                if (!label.isEmpty()) {
                    const QString value = text();
                    return value.isEmpty() ? label : label + QLatin1Char(' ') + value;
                }
            }
        }
        return QTableWidgetItem::data(role);
    }
    QTableWidgetItem* clone() const override { return new GridItem(*this); }
};

// The header of a row or a column. The grid's headers are never shown, but
// a screen reader reads them as a cell's row and column headers: each says
// the labels that head its row (the fixed columns' texts) or its column
// (the fixed rows'), worked out when asked, instead of a number.
class GridHeaderItem : public QTableWidgetItem {
public:
    explicit GridHeaderItem(Qt::Orientation orientation) : m_orientation(orientation) {}
    QVariant data(int role) const override
    {
        // DisplayRole is answered as well, so the label replaces the default section number
        // wherever the header's text is read.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            if (const auto* grid = qobject_cast<const ParamGrid*>(tableWidget())) {
                const int section = sectionIn(grid);
                if (section >= 0)
                    return m_orientation == Qt::Vertical ? grid->rowLabel(section) : grid->columnLabel(section);
            }
        return QTableWidgetItem::data(role);
    }
    QTableWidgetItem* clone() const override { return new GridHeaderItem(*this); }

private:
    // The item stores no index of its own, so its section is found by searching the header items.
    // It returns -1 once the item is no longer in the grid, and data then falls back to the stored
    // value.
    int sectionIn(const ParamGrid* grid) const
    {
        const bool rows = m_orientation == Qt::Vertical;
        const int count = rows ? grid->rowCount() : grid->columnCount();
        for (int k = 0; k < count; ++k)
            if ((rows ? grid->verticalHeaderItem(k) : grid->horizontalHeaderItem(k)) == this)
                return k;
        return -1;
    }
    Qt::Orientation m_orientation;
};

} // namespace

// No edit triggers means cells never open an editor of the view's own. Tab leaves the grid instead
// of moving between cells, and one cell at a time is selected.
void setGridBehaviour(QTableView* view)
{
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
}

ParamGrid::ParamGrid(QWidget* parent) : QTableWidget(parent)
{
    setGridBehaviour(this);
    // The prototype is cloned for cells the model creates by itself, so those are GridItems too.
    setItemPrototype(new GridItem);

    // The editor is a child of the viewport, so the cells' visual rectangles are already in its
    // parent's coordinates. It stays hidden until an edit starts.
    m_editor = new NumericLineEdit(viewport());
    m_editor->setObjectName(QStringLiteral("Text1"));
    m_editor->setSelectAllMode(SelectAllMode::OnFocus);
    m_editor->hide();
    m_editor->installEventFilter(this);

    // An open editor follows its cell when the grid scrolls or a column or
    // row is resized.
    auto follow = [this] { placeActiveEditor(); };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, follow);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, follow);

    // The frozen bands (views of the grid's own model laid over the top and
    // left of the viewport while it is scrolled) are made when first
    // needed: most grids are never scrolled, and the three views cost
    // about as much memory as the grid itself.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateFrozen(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateFrozen(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section) { syncFrozenSection(Qt::Horizontal, section); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section) { syncFrozenSection(Qt::Vertical, section); });
    // Structural changes only mark the bands stale and ask for a refresh through
    // scheduleFrozenUpdate, instead of calling updateFrozen at each signal.
    auto reshaped = [this] {
        m_frozenDirty = true;
        scheduleFrozenUpdate();
    };
    // Every row and column gets its header, however it came.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int r = first; r <= last; ++r)
            setVerticalHeaderItem(r, new GridHeaderItem(Qt::Vertical));
    });
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int c = first; c <= last; ++c)
            setHorizontalHeaderItem(c, new GridHeaderItem(Qt::Horizontal));
    });
    connect(model(), &QAbstractItemModel::rowsInserted, this, reshaped);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, reshaped);
    connect(model(), &QAbstractItemModel::columnsInserted, this, reshaped);
    connect(model(), &QAbstractItemModel::columnsRemoved, this, reshaped);
    connect(model(), &QAbstractItemModel::modelReset, this, reshaped);
    connect(model(), &QAbstractItemModel::layoutChanged, this, reshaped);

    // setRows runs while there are no columns yet, so it creates no items. setCols then fills both
    // rows, giving four GridItems.
    setRows(2);
    setCols(2);
}

ParamGrid::~ParamGrid()
{
    // The bands are made in order, so the loop stops at the first missing one. Each band's
    // viewport filter is removed before its box is deleted.
    for (int b = 0; b < 3 && m_frozenBox[b]; ++b) {
        m_frozen[b]->viewport()->removeEventFilter(this);
        m_frozen[b] = nullptr;
        delete m_frozenBox[b];
        m_frozenBox[b] = nullptr;
    }
    // Children are destroyed after this object; their focus changes must not
    // reach a half-destroyed grid.
    m_editor->removeEventFilter(this);
    for (QComboBox* list : m_lists) {
        list->removeEventFilter(this);
        disconnect(list, nullptr, this, nullptr);
    }
}

// Needs an active editor. m_active is cleared before focus moves to the grid, so the handling of
// the editor losing focus already sees no active edit. The edit is dropped, not committed.
void ParamGrid::dropActiveEditor()
{
    QWidget* active = m_active;
    m_active = nullptr;
    if (active->hasFocus())
        setFocus(Qt::OtherFocusReason);
    active->hide();
}

// Joins the simplified texts of the row's fixed columns, skipping empty texts and repeats such as
// the equal texts of a merged run. For example, fixed cells "Load", "Load" and "kN" give "Load
// kN".
QString ParamGrid::rowLabel(int row) const
{
    QStringList parts;
    for (int c = 0; c < m_fixedCols && c < columnCount(); ++c) {
        const QString t = TextMatrix(row, c).simplified();
        if (!t.isEmpty() && !parts.contains(t))
            parts << t;
    }
    return parts.join(QLatin1Char(' '));
}

// Same as rowLabel, but over the fixed rows of the column.
QString ParamGrid::columnLabel(int col) const
{
    QStringList parts;
    for (int r = 0; r < m_fixedRows && r < rowCount(); ++r) {
        const QString t = TextMatrix(r, col).simplified();
        if (!t.isEmpty() && !parts.contains(t))
            parts << t;
    }
    return parts.join(QLatin1Char(' '));
}

void ParamGrid::setRows(int n)
{
    // A negative count becomes zero. Heights remembered for removed rows are forgotten, so a row
    // added again starts from the minimum height and not its old one.
    n = std::max(n, 0);
    if (m_active && m_editRow >= n)
        dropActiveEditor();  // the edited row is going
    const int old = rowCount();
    for (int r = n; r < old; ++r)
        m_rowTwips.remove(r);
    setRowCount(n);
    // New rows take the minimum height when one is set, and get an item in every existing column.
    for (int r = old; r < n; ++r) {
        if (m_rowHeightMin > 0)
            QTableWidget::setRowHeight(r, twipsToPx(m_rowHeightMin));
        for (int c = 0; c < columnCount(); ++c)
            ensureItem(r, c);
    }
}

// Widths remembered in twips are kept when columns go. ColWidth trusts one only while its pixel
// width still matches.
void ParamGrid::setCols(int n)
{
    n = std::max(n, 0);
    if (m_active && m_editCol >= n)
        dropActiveEditor();  // the edited column is going
    const int old = columnCount();
    setColumnCount(n);
    for (int c = old; c < n; ++c)
        for (int r = 0; r < rowCount(); ++r)
            ensureItem(r, c);
}

// Every cell is restyled because cells move between fixed and body. The frozen bands are then
// rebuilt at once.
void ParamGrid::setFixedRows(int n)
{
    m_fixedRows = std::max(n, 0);
    restyle();
    m_frozenDirty = true;
    updateFrozen();
}

void ParamGrid::setFixedCols(int n)
{
    m_fixedCols = std::max(n, 0);
    restyle();
    m_frozenDirty = true;
    updateFrozen();
}

// Creates and styles a GridItem only where the cell has no item yet. An existing item is returned
// untouched.
QTableWidgetItem* ParamGrid::ensureItem(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new GridItem;
        styleCell(it, row, col);
        setItem(row, col, it);
    }
    return it;
}

void ParamGrid::styleCell(QTableWidgetItem* it, int row, int col)
{
    // Fixed cells are enabled but neither selectable nor editable. They take the palette's button
    // colours as they are when the cell is styled.
    if (isFixed(row, col)) {
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(palette().brush(QPalette::Button));
        it->setForeground(palette().brush(QPalette::ButtonText));
    } else {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // A body cell has no colours of its own: one that was fixed loses
        // the button face. Clearing a colour a cell does not have would
        // only store an empty value in it (two of them in every cell of a
        // grid, about 130 bytes a cell).
        if (it->data(Qt::BackgroundRole).isValid())
            it->setBackground(QBrush());
        if (it->data(Qt::ForegroundRole).isValid())
            it->setForeground(QBrush());
    }
    // Alignment is applied only to columns given one through setColAlignment; other columns keep
    // the item's own alignment.
    const auto align = m_colAlign.constFind(col);
    if (align != m_colAlign.constEnd())
        it->setTextAlignment(*align);
}

// Visits every cell, creating any missing item, so its cost grows with rows times columns.
void ParamGrid::restyle()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            styleCell(ensureItem(r, c), r, c);
}

QString ParamGrid::TextMatrix(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void ParamGrid::setTextMatrix(int row, int col, const QString& text)
{
    // Out-of-range cells are ignored instead of growing the grid.
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    ensureItem(row, col)->setText(text);
}

void ParamGrid::setRow(int row)
{
    // Keeps the current column, or uses column 0 when none is current (currentColumn is -1).
    if (row >= 0 && row < rowCount())
        setCurrentCell(row, std::max(currentColumn(), 0));
}

void ParamGrid::setCol(int col)
{
    if (col >= 0 && col < columnCount())
        setCurrentCell(std::max(currentRow(), 0), col);
}

// The result is in twips. A width set through setColWidthTwips reads back exactly while it still
// maps to the column's pixels. After any other resize, the pixels are converted back, which may
// round.
int ParamGrid::ColWidth(int col) const
{
    if (col < 0 || col >= columnCount())
        return 0;
    const int px = columnWidth(col);
    const auto set = m_colTwips.constFind(col);
    if (set != m_colTwips.constEnd() && twipsToPx(*set) == px)
        return *set;
    return pxToTwips(px);
}

void ParamGrid::setColWidthTwips(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    twips = std::max(twips, 0);
    m_colTwips[col] = twips;
    setColumnWidth(col, twipsToPx(twips));
}

int ParamGrid::RowHeight(int row) const
{
    // A hidden row reads 0, matching setRowHeightTwips(0). Otherwise a height set for the row
    // wins, then the minimum height, then plain conversion.
    if (row < 0 || row >= rowCount() || isRowHidden(row))
        return 0;
    const int px = rowHeight(row);
    const auto set = m_rowTwips.constFind(row);
    if (set != m_rowTwips.constEnd() && twipsToPx(*set) == px)
        return *set;
    const auto min = m_rowHeightMin;
    if (min > 0 && twipsToPx(min) == px)
        return min;
    return pxToTwips(px);
}

void ParamGrid::setRowHeightTwips(int row, int twips)
{
    if (row < 0 || row >= rowCount())
        return;
    // Zero or less hides the row instead of sizing it, committing first an edit open in that row.
    // setRowHidden here is the grid's own, so the frozen bands follow.
    if (twips <= 0) {
        if (m_active && m_editRow == row)
            commitEdit();
        setRowHidden(row, true);
        return;
    }
    setRowHidden(row, false);
    m_rowTwips[row] = twips;
    QTableWidget::setRowHeight(row, twipsToPx(twips));
}

void ParamGrid::setRowHeightMinTwips(int twips)
{
    m_rowHeightMin = std::max(twips, 0);
    // Zero switches the minimum off but leaves the header's minimum and default sizes as they
    // were. A positive value raises shorter rows and becomes the size for rows added later.
    if (m_rowHeightMin == 0)
        return;
    const int px = twipsToPx(m_rowHeightMin);
    verticalHeader()->setMinimumSectionSize(px);
    verticalHeader()->setDefaultSectionSize(px);
    for (int r = 0; r < rowCount(); ++r) {
        if (rowHeight(r) < px)
            QTableWidget::setRowHeight(r, px);
    }
}

void ParamGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    m_colAlign[col] = alignment;
    for (int r = 0; r < rowCount(); ++r) {
        if (col < columnCount())
            ensureItem(r, col)->setTextAlignment(alignment);
    }
}

void ParamGrid::widenToText(int col)
{
    if (col < 0 || col >= columnCount())
        return;
    // The item view's text margins on either side of a cell's text, and the
    // grid line that the view draws inside the cell's right and bottom edge.
    const int line = showGrid() ? 1 : 0;
    // For example, a focus-frame margin of 2 px with the grid shown gives 2*(2+1)+1 = 7 px.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + line;
    // Starts from the current width, so the column only ever widens.
    int need = columnWidth(col);
    auto widenFor = [&](const QFontMetrics& fm, const QString& text, int height) {
        if (text.isEmpty())
            return;
        if (!wordWrap()) {
            for (const QString& part : text.split(QLatin1Char('\n')))
                need = std::max(need, fm.horizontalAdvance(part) + margin);
            return;
        }
        // The narrowest width at which the wrapped lines fit the height;
        // one line is the widest it ever needs.
        const int oneLine = fm.horizontalAdvance(text.trimmed()) + margin;
        // Tries each pixel width from what is already needed up to one line, taking the first
        // width at which the wrapped text fits the row. The grid line takes the row's bottom
        // pixel.
        for (int w = need; w < oneLine; ++w) {
            const QRect wrapped = fm.boundingRect(QRect(0, 0, w - margin, 100000),
                                                  Qt::TextWordWrap | Qt::AlignLeft, text.trimmed());
            if (wrapped.width() <= w - margin && wrapped.height() <= height - line) {
                need = w;
                return;
            }
        }
        need = std::max(need, oneLine);
    };
    for (int r = 0; r < rowCount(); ++r) {
        // Hidden, zero-height and spanned cells are skipped; a spanned cell's text spreads over
        // several columns.
        if (isRowHidden(r) || rowHeight(r) == 0 || rowSpan(r, col) != 1 || columnSpan(r, col) != 1)
            continue;
        const QTableWidgetItem* it = item(r, col);
        const QFontMetrics fm(it && it->data(Qt::FontRole).isValid() ? it->font() : font());
        widenFor(fm, it ? it->text() : QString(), rowHeight(r));
        // A body cell's choice list is measured too, with the grid's font, so its longest item
        // fits.
        if (const QComboBox* list = isFixed(r, col) ? nullptr : choiceAt(r, col))
            for (int k = 0; k < list->count(); ++k)
                need = std::max(need, fontMetrics().horizontalAdvance(list->itemText(k)) + margin);
    }
    if (need > columnWidth(col)) {
        // The new width is stored in twips as well, so ColWidth reads it back exactly.
        m_colTwips[col] = pxToTwips(need);
        setColumnWidth(col, need);
    }
}

void ParamGrid::keepColumnsInView()
{
    int columns = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            columns += columnWidth(c);
    // The visible columns, both sides of the frame and one vertical scroll bar's width. With this
    // width no column is pushed out of view when the scroll bar appears.
    setMinimumWidth(columns + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

QRect ParamGrid::cellGeometry(int row, int col) const
{
    // An invalid index, such as one out of range, gives an empty rectangle. A valid rectangle is
    // mapped from the viewport to the grid's parent (or the grid itself), the space of the grid's
    // sibling widgets.
    QRect rect = visualRect(model()->index(row, col));
    if (!rect.isValid())
        return {};
    QWidget* target = parentWidget() ? parentWidget() : const_cast<ParamGrid*>(this);
    rect.moveTopLeft(viewport()->mapTo(target, rect.topLeft()));
    return rect;
}

void ParamGrid::setupLabelValue(int labelTwips, int valueTwips, int rowTwips)
{
    // The row count is kept. Column 0 becomes the fixed label column and column 1 the left-aligned
    // values.
    setCols(2);
    setFixedRows(0);
    setFixedCols(1);
    setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    setColWidthTwips(0, labelTwips);
    setColWidthTwips(1, valueTwips);
    setRowHeightMinTwips(rowTwips);
}

void ParamGrid::setRowShown(int row, bool shown)
{
    // A shown row takes the minimum height, or the header's default size when no minimum is set.
    const int height = m_rowHeightMin > 0 ? m_rowHeightMin
                                          : pxToTwips(verticalHeader()->defaultSectionSize());
    setRowHeightTwips(row, shown ? height : 0);
}

void ParamGrid::placeBesideCell(QWidget* w, int row, int col, int offsetTwips) const
{
    // w must live in the grid's parent, where cellGeometry maps. It is raised so that the grid
    // does not cover it.
    const QRect cell = cellGeometry(row, col);
    w->move(cell.left() + twipsToPx(offsetTwips), cell.top());
    w->show();
    w->raise();
}

GridColumns ParamGrid::columns(int valueCol) const
{
    // Labels always come from column 0. There is one pair for each row up to Rows(), hidden rows
    // included.
    GridColumns g;
    for (int row = 0; row < Rows(); ++row) {
        g.labels << TextMatrix(row, 0);
        g.values << TextMatrix(row, valueCol);
    }
    return g;
}

QToolButton* makeCellButton(QWidget* parent, const QString& name, const QString& hint,
                            QStyle::StandardPixmap icon, int wTwips, int hTwips)
{
    // The button stays hidden until placeBesideCell shows it; its size is given in twips.
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    nameByTip(b);  // a picture alone: heard by its tip
    b->setIcon(sharedStandardIcon(parent, icon));
    b->setFixedSize(twipsToPx(wTwips), twipsToPx(hTwips));
    b->hide();
    return b;
}

void ParamGrid::mergeEqualInRow(int row, int firstCol, int lastCol)
{
    if (row < 0 || row >= rowCount())
        return;
    // The last column is clamped to the grid. Each run mergeRuns reports as a start and length
    // becomes a one-row span, made through this class's setSpan.
    mergeRuns(firstCol, std::min(lastCol, columnCount() - 1),
              [&](int c) { return TextMatrix(row, c); },
              [&](int c, int n) { setSpan(row, c, 1, n); });
}

void ParamGrid::mergeEqualInColumn(int col, int firstRow, int lastRow)
{
    if (col < 0 || col >= columnCount())
        return;
    mergeRuns(firstRow, std::min(lastRow, rowCount() - 1),
              [&](int r) { return TextMatrix(r, col); },
              [&](int r, int n) { setSpan(r, col, n, 1); });
}

void ParamGrid::setTextRow(int row, bool on)
{
    if (on)
        m_textRows.insert(row);
    else
        m_textRows.remove(row);
}

void ParamGrid::setSpan(int row, int col, int rowSpan, int colSpan)
{
    // This hides QTableView::setSpan, which is not virtual. Only calls made through a ParamGrid
    // refresh the frozen bands.
    QTableWidget::setSpan(row, col, rowSpan, colSpan);
    m_frozenDirty = true;
    updateFrozen();
}

void ParamGrid::clearSpans()
{
    QTableWidget::clearSpans();
    m_frozenDirty = true;
    updateFrozen();
}

void ParamGrid::setRowHidden(int row, bool hide)
{
    // Also hides the non-virtual base method, so that hiding through a ParamGrid resizes the
    // matching frozen section.
    QTableWidget::setRowHidden(row, hide);
    syncFrozenSection(Qt::Vertical, row);
}

void ParamGrid::setColumnHidden(int col, bool hide)
{
    QTableWidget::setColumnHidden(col, hide);
    syncFrozenSection(Qt::Horizontal, col);
}
