#include "unsteady/core/headraceresultcells.h"

#include "unsteady/core/headraceparams.h"

QString HeadraceResultCells::text(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return QString();
    return row == 0 ? headrace::seriesHeadings().value(col)
                    : headrace::seriesCell(*m_result, size_t(row - 1), col);
}
