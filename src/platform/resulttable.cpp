/*
 * Shows a table of result cells in a Qt view, with its first titleRows rows kept as a title and
 * the data rows below them able to be reordered. The model maps each shown data row to a source
 * row through a shared order vector; setCells, setLook and sortDescending each swap in a new
 * vector rather than edit the old one. A clipboard writer holds the cells and the order it was
 * handed, so a copy still pastes the rows as they stood when it was made. The view keeps column
 * widths across new cells, merges runs in one row, and turns Return, Enter and Ctrl+Tab into
 * clicks and focus moves.
 */
#include "platform/resulttable.h"

#include "platform/mergeruns.h"
#include "platform/paramgrid.h"
#include "platform/twips.h"
#include "platform/windowkeeper.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <numeric>
#include <string>

ResultTableModel::ResultTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultTableModel::setLook(const ResultTableLook& look)
{
    beginResetModel();
    m_look = look;
    // The data rows start where the title rows now end.
    resetOrder();
    endResetModel();
}

void ResultTableModel::resetOrder()
{
    // A fresh vector, not a cleared one, so a TableText already holding the old order keeps it.
    auto order = std::make_shared<std::vector<int>>();
    if (m_cells) {
        // Identity over the data rows: 5 rows with 1 title row gives [1, 2, 3, 4]; fewer rows than
        // title rows gives an empty order.
        order->resize(size_t(std::max(m_cells->rowCount() - m_look.titleRows, 0)));
        std::iota(order->begin(), order->end(), m_look.titleRows);
    }
    m_order = std::move(order);
}

void ResultTableModel::setEmptyShape(int rows, int cols)
{
    beginResetModel();
    m_emptyRows = std::max(rows, 0);
    m_emptyCols = std::max(cols, 0);
    endResetModel();
}

void ResultTableModel::setCells(std::shared_ptr<const ResultCells> cells)
{
    beginResetModel();
    m_cells = std::move(cells);
    resetOrder();
    endResetModel();
}

int ResultTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_cells ? m_cells->rowCount() : m_emptyRows;
}

int ResultTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_cells ? m_cells->columnCount() : m_emptyCols;
}

int ResultTableModel::sourceRow(int row) const
{
    // Title rows are never reordered; a row past the order, as when no cells are set, maps to
    // itself.
    if (row < m_look.titleRows)
        return row;
    const size_t k = size_t(row - m_look.titleRows);
    return k < m_order->size() ? (*m_order)[k] : row;
}

QString ResultTableModel::text(int row, int col) const
{
    if (!m_cells || row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return QString();
    return m_cells->text(sourceRow(row), col);
}

bool ResultTableModel::number(int row, int col, double& value) const
{
    // Title rows never give a number, so sorting and any numeric reading skip them.
    if (!m_cells || row < m_look.titleRows || col < 0 || row >= rowCount() || col >= columnCount())
        return false;
    return m_cells->number(sourceRow(row), col, value);
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool title = isTitle(index.row(), index.column());
    // The colours of the view that shows the table (its parent), or the
    // application's for a table shown by none.
    const auto brush = [this](QPalette::ColorRole r) {
        // The parent is the view only when the model was made with one, as ResultTableView does.
        const auto* view = qobject_cast<const QWidget*>(QObject::parent());
        return view ? view->palette().brush(r) : QPalette().brush(r);
    };
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (title && m_look.look != TitleLook::Bold)
            return brush(QPalette::Button);
        return {};
    case Qt::ForegroundRole:
        if (title && m_look.look == TitleLook::FixedFace)
            return brush(QPalette::ButtonText);
        return {};
    case Qt::FontRole:
        // Unlike the other roles, the bold font also checks the row against titleRows, so a title
        // cell that isTitle reports outside those rows keeps the normal font.
        if (title && index.row() < m_look.titleRows && m_look.look == TitleLook::Bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only the fixed-face look makes title cells unselectable.
    if (isTitle(index.row(), index.column()) && m_look.look == TitleLook::FixedFace)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ResultTableModel::sortDescending(int col)
{
    if (!m_cells || col < 0 || col >= columnCount() || m_order->size() < 2)
        return;
    // One key per source row, read once: the comparisons never form a text.
    struct Key {
        double value = 0;
        bool number = false;
    };
    const int first = m_look.titleRows;
    std::vector<Key> keys(m_order->size());
    for (size_t k = 0; k < keys.size(); ++k)
        keys[k].number = m_cells->number(int(k) + first, col, keys[k].value);
    // A reorder, as Qt's models announce one: the views keep their current
    // cell and selection on the rows they were on.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::shared_ptr<const std::vector<int>> before = m_order;
    // A copy, so writers sharing the current order and the remap below both still see the order as
    // it was before.
    auto order = std::make_shared<std::vector<int>>(*before);
    std::stable_sort(order->begin(), order->end(), [&keys, first](int a, int b) {
        const Key& ka = keys[size_t(a - first)];
        const Key& kb = keys[size_t(b - first)];
        // Numbers come before text, larger numbers first; two texts, or two equal numbers, compare
        // equal, and the stable sort keeps their order. Example with one title row and sources 1 =
        // 5, 2 = "n/a", 3 = 9: the order becomes [3, 1, 2].
        if (ka.number != kb.number)
            return ka.number;
        return ka.number && ka.value > kb.value;
    });
    m_order = order;
    // Where each source row is shown now.
    std::vector<int> shownAt(order->size());
    // Continuing the example: source 3 is shown at row 1, source 1 at row 2 and source 2 at row 3.
    for (size_t k = 0; k < order->size(); ++k)
        shownAt[size_t((*order)[k] - first)] = int(k) + first;
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from) {
        // A shown row goes to its source under the old order, then to where that source is shown
        // now: row 2 held source 2, which shownAt puts at row 3. Title rows and rows past the
        // order stay where they are.
        const size_t k = size_t(i.row() - first);
        to << (i.row() < first || k >= before->size() ? i
                                                      : index(shownAt[size_t((*before)[k] - first)], i.column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

namespace {

// The text of a result table as the clipboard takes it (clipboardWriter()),
// from the cells and the order of when it was copied.
class TableText : public LazyClipboardText::Writer {
public:
    TableText(std::shared_ptr<const ResultCells> cells, std::shared_ptr<const std::vector<int>> order, int titleRows,
              int rows, int cols, const QString& title, const QString& after)
        : m_cells(std::move(cells)), m_order(std::move(order)), m_titleRows(titleRows), m_rows(rows), m_cols(cols),
          m_title(title), m_after(after)
    {
    }
    void write(QByteArray& utf8) const override { writeTo(utf8); }
    void write(QString& text) const override { writeTo(text); }
    // The title's line, and a tab after every cell and a CR after every row.
    qsizetype leastLength() const override
    {
        // A lower bound, since cell text adds to it: title "T", 2 rows and 3 columns give 1 + 1 +
        // 2 × 4 = 10, plus the length of after.
        return m_title.size() + 1 + qsizetype(m_rows) * (m_cols + 1) + m_after.size();
    }

private:
    static void put(QByteArray& utf8, QStringView t) { appendUtf8(utf8, t); }
    static void put(QString& text, QStringView t) { text += t; }
    static void put(QByteArray& utf8, const std::string& line) { utf8.append(line.data(), qsizetype(line.size())); }
    static void put(QString& text, const std::string& line)
    {
        text += QString::fromUtf8(line.data(), qsizetype(line.size()));
    }

    // A row at a time, each cell written by its source without a string of
    // its own: a long table's paste costs its text and little more.
    template <class Out>
    void writeTo(Out& out) const
    {
        put(out, m_title);
        put(out, u"\r");
        // One buffer reused for every row, so a long table costs no allocation per line once it
        // has grown.
        std::string line;
        for (int r = 0; r < m_rows; ++r) {
            int source = r;
            // The same mapping as sourceRow, but through the order captured when the writer was
            // made.
            if (r >= m_titleRows && size_t(r - m_titleRows) < m_order->size())
                source = (*m_order)[size_t(r - m_titleRows)];
            line.clear();
            for (int c = 0; c < m_cols; ++c) {
                if (m_cells)
                    m_cells->appendText(source, c, line);
                line += '\t';
            }
            line += '\r';
            put(out, line);
        }
        put(out, m_after);
    }

    std::shared_ptr<const ResultCells> m_cells;
    std::shared_ptr<const std::vector<int>> m_order;
    int m_titleRows, m_rows, m_cols;
    QString m_title, m_after;
};

} // namespace

std::shared_ptr<const LazyClipboardText::Writer> ResultTableModel::clipboardWriter(const QString& title,
                                                                                  const QString& after) const
{
    // Row and column counts are taken now, so a later setCells changes neither the rows written
    // nor the cells read.
    return std::make_shared<TableText>(m_cells, m_order, m_look.titleRows, rowCount(), columnCount(), title, after);
}

QString ResultTableModel::clipboardText(const QString& title) const
{
    QString text;
    // Written at once, unlike the lazy copy, which writes only when a paste asks for it.
    clipboardWriter(title)->write(text);
    return text;
}

// ---------------------------------------------------------------- view

namespace {

class CellKeys : public QObject {
public:
    // Parented to the view, so the filter is deleted with the view.
    CellKeys(QAbstractItemView* view, bool spaceClicks) : QObject(view), m_view(view), m_space(spaceClicks)
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_view || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so the keypad's Enter counts as unmodified.
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        // Ctrl+Tab moves forward and Ctrl+Shift+Tab, which arrives as Backtab, moves back; the
        // filter returns what moveFocusInRound returns, so the view only sees the key when that
        // call gives false.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && held & Qt::ControlModifier)
            return moveFocusInRound(key->key() == Qt::Key_Tab && !(held & Qt::ShiftModifier));
        const bool clicks = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                            (m_space && key->key() == Qt::Key_Space);
        // A click key with no current cell, or with a modifier held, is passed on to the view.
        if (clicks && held == Qt::NoModifier && m_view->currentIndex().isValid()) {
            emit m_view->clicked(m_view->currentIndex());
            return true;
        }
        return false;
    }

private:
    QAbstractItemView* m_view;
    bool m_space;
};

}  // namespace

void clickCellsFromKeys(QAbstractItemView* view, bool spaceClicks)
{
    if (view)
        new CellKeys(view, spaceClicks);
}

ResultTableView::ResultTableView(QWidget* parent) : QTableView(parent), m_model(new ResultTableModel(this))
{
    setGridBehaviour(this);
    setModel(m_model);
    clickCellsFromKeys(this);
}

void ResultTableView::setCells(std::shared_ptr<const ResultCells> cells, int mergedRow)
{
    // A new model shape sets every column to the default width: the widths
    // a window gave go back.
    std::vector<std::pair<int, int>> widths;
    const int standard = horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (columnWidth(c) != standard)
            widths.emplace_back(c, columnWidth(c));
    // Spans belong to the old shape and are cleared before the new cells arrive.
    clearSpans();
    m_model->setCells(std::move(cells));
    // Widths are restored only for columns the new cells still have.
    for (const auto& [c, w] : widths)
        if (c < m_model->columnCount())
            setColumnWidth(c, w);
    if (mergedRow >= 0)
        mergeEqualInRow(mergedRow);
}

void ResultTableView::mergeEqualInRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // With no columns the range is 0 to -1.
    mergeRuns(0, m_model->columnCount() - 1, [&](int c) { return m_model->text(row, c); },
              [&](int c, int n) { setSpan(row, c, 1, n); });
}

void ResultTableView::sortDescendingBy(int col)
{
    if (col < 0 || col >= m_model->columnCount())
        return;
    m_model->sortDescending(col);
    // After the sort the current index has already been moved with its row, so the caret stays on
    // that record and moves to the sorted column; with no current cell it goes to row 0.
    const QModelIndex cur = currentIndex();
    setCurrentIndex(m_model->index(cur.isValid() ? cur.row() : 0, col));
}

void ResultTableView::setColWidthTwips(int col, int twips)
{
    if (col >= 0 && col < m_model->columnCount())
        setColumnWidth(col, twipsToPx(std::max(twips, 0)));
}
