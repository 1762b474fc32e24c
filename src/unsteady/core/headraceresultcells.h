// The headrace window's result table: the time series of the discharge at
// the canal's first section and the level at its last, as the window's
// table shows it (the headings, then one row per step), each cell's text
// formed from the result when it is shown.
//
// QtCore only.
#pragma once

#include "platform/core/resultcells.h"
#include "unsteady/core/headrace.h"

#include <memory>

class HeadraceResultCells : public ResultCells {
public:
    explicit HeadraceResultCells(std::shared_ptr<const headrace::Result> result) : m_result(std::move(result)) {}
    int rowCount() const override { return int(m_result->time.size()) + 1; }
    int columnCount() const override { return 3; }
    QString text(int row, int col) const override;

private:
    std::shared_ptr<const headrace::Result> m_result;
};
