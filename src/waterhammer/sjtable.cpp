#include "waterhammer/sjtable.h"

#include "waterhammer/core/sjparams.h"

#include <QFont>
#include <algorithm>
#include <numeric>

SjResultTable::SjResultTable(QObject* parent) : QAbstractTableModel(parent) {}

void SjResultTable::setResult(std::shared_ptr<const sj::Result> result)
{
    beginResetModel();
    m_res = std::move(result);
    m_order.clear();
    m_headers.clear();
    if (m_res) {
        m_headers = sjwin::tableHeaders(m_res->in.n);
        m_order.resize(size_t(m_res->levels));
        std::iota(m_order.begin(), m_order.end(), 0);
    }
    endResetModel();
}

int SjResultTable::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_res ? m_res->levels + 1 : 2;
}

int SjResultTable::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_res ? m_res->sections + 2 : 2;
}

QString SjResultTable::text(int row, int col) const
{
    if (!m_res || row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return QString();
    if (row == 0)
        return m_headers.value(col);
    return sjwin::cellText(number(row, col));
}

double SjResultTable::number(int row, int col) const
{
    if (!m_res || row < 1 || row >= rowCount() || col < 0 || col >= columnCount())
        return 0;
    return sjwin::cellValue(*m_res, m_order[size_t(row - 1)], col);
}

QVariant SjResultTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::FontRole && index.row() == 0) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

void SjResultTable::sortDescending(int col)
{
    if (!m_res || col < 0 || col >= columnCount())
        return;
    std::vector<double> key(m_order.size());
    for (size_t k = 0; k < m_order.size(); ++k)
        key[size_t(m_order[k])] = sjwin::cellValue(*m_res, m_order[k], col);
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&key](int a, int b) { return key[size_t(a)] > key[size_t(b)]; });
    emit dataChanged(index(1, 0), index(rowCount() - 1, columnCount() - 1));
}

QList<QStringList> SjResultTable::rows() const
{
    QList<QStringList> out;
    const int rows = rowCount(), cols = columnCount();
    out.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList l;
        l.reserve(cols);
        for (int c = 0; c < cols; ++c)
            l << text(r, c);
        out << l;
    }
    return out;
}
