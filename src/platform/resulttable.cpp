#include "platform/resulttable.h"

#include "platform/clipboard.h"
#include "platform/mergeruns.h"
#include "platform/paramgrid.h"
#include "platform/twips.h"

#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <algorithm>
#include <numeric>

ResultTableModel::ResultTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultTableModel::setLook(const ResultTableLook& look)
{
    beginResetModel();
    m_look = look;
    endResetModel();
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
    m_order.clear();
    if (m_cells) {
        m_order.resize(size_t(std::max(m_cells->rowCount() - m_look.titleRows, 0)));
        std::iota(m_order.begin(), m_order.end(), m_look.titleRows);
    }
    m_order.shrink_to_fit();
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
    if (row < m_look.titleRows)
        return row;
    const size_t k = size_t(row - m_look.titleRows);
    return k < m_order.size() ? m_order[k] : row;
}

QString ResultTableModel::text(int row, int col) const
{
    if (!m_cells || row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return QString();
    return m_cells->text(sourceRow(row), col);
}

bool ResultTableModel::number(int row, int col, double& value) const
{
    if (!m_cells || row < m_look.titleRows || col < 0 || row >= rowCount() || col >= columnCount())
        return false;
    return m_cells->number(sourceRow(row), col, value);
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool title = isTitle(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (title && m_look.look != TitleLook::Bold)
            return QPalette().brush(QPalette::Button);
        return {};
    case Qt::ForegroundRole:
        if (title && m_look.look == TitleLook::FixedFace)
            return QPalette().brush(QPalette::ButtonText);
        return {};
    case Qt::FontRole:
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
    if (isTitle(index.row(), index.column()) && m_look.look == TitleLook::FixedFace)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ResultTableModel::sortDescending(int col)
{
    if (!m_cells || col < 0 || col >= columnCount() || m_order.size() < 2)
        return;
    // One key per source row, read once: the comparisons never form a text.
    struct Key {
        double value = 0;
        bool number = false;
    };
    const int first = m_look.titleRows;
    std::vector<Key> keys(m_order.size());
    for (size_t k = 0; k < keys.size(); ++k)
        keys[k].number = m_cells->number(int(k) + first, col, keys[k].value);
    std::stable_sort(m_order.begin(), m_order.end(), [&keys, first](int a, int b) {
        const Key& ka = keys[size_t(a - first)];
        const Key& kb = keys[size_t(b - first)];
        if (ka.number != kb.number)
            return ka.number;
        return ka.number && ka.value > kb.value;
    });
    emit dataChanged(index(first, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

void ResultTableModel::appendTo(ClipboardTable& table) const
{
    const int rows = rowCount(), cols = columnCount();
    QStringList cells;
    for (int r = 0; r < rows; ++r) {
        cells.clear();
        for (int c = 0; c < cols; ++c)
            cells << text(r, c);
        table.row(cells);
    }
}

QString ResultTableModel::clipboardText(const QString& title) const
{
    ClipboardTable t(title);
    appendTo(t);
    return t.text();
}

// ---------------------------------------------------------------- view

ResultTableView::ResultTableView(QWidget* parent) : QTableView(parent), m_model(new ResultTableModel(this))
{
    setGridBehaviour(this);
    setModel(m_model);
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
    clearSpans();
    m_model->setCells(std::move(cells));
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
    mergeRuns(0, m_model->columnCount() - 1, [&](int c) { return m_model->text(row, c); },
              [&](int c, int n) { setSpan(row, c, 1, n); });
}

void ResultTableView::sortDescendingBy(int col)
{
    if (col < 0 || col >= m_model->columnCount())
        return;
    m_model->sortDescending(col);
    const QModelIndex cur = currentIndex();
    setCurrentIndex(m_model->index(cur.isValid() ? cur.row() : 0, col));
}

void ResultTableView::setColWidthTwips(int col, int twips)
{
    if (col >= 0 && col < m_model->columnCount())
        setColumnWidth(col, twipsToPx(std::max(twips, 0)));
}
