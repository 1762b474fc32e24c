/*
 * Serves the result table from a shared result: row 0 gives header texts built once at
 * construction, and each row r ≥ 1 gives time level r − 1.
 */
#include "waterhammer/core/sjresultcells.h"

#include "waterhammer/core/sjparams.h"

SjResultCells::SjResultCells(std::shared_ptr<const sj::Result> result)
    : m_res(std::move(result)), m_headers(sjwin::tableHeaders(m_res->in.n))
{
}

QString SjResultCells::text(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return QString();
    if (row == 0)
        return m_headers.value(col);
    return sjwin::cellText(sjwin::cellValue(*m_res, row - 1, col));
}

bool SjResultCells::number(int row, int col, double& value) const
{
    // Row 0 returns false, because headers carry no number.
    if (row < 1 || row >= rowCount() || col < 0 || col >= columnCount())
        return false;
    value = sjwin::cellValue(*m_res, row - 1, col);
    return true;
}
