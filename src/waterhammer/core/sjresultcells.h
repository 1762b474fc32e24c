// The single-pipe window's result table: one header row, then one row per
// time level (time, the pressure heads at the sections, the valve opening),
// served from the result. The rows sort by the clicked column's numbers,
// never by their grouped texts.
#pragma once

#include "platform/core/resultcells.h"
#include "waterhammer/core/sjcalc.h"

#include <QStringList>
#include <memory>

class SjResultCells : public ResultCells {
public:
    explicit SjResultCells(std::shared_ptr<const sj::Result> result);

    int rowCount() const override { return m_res->levels + 1; }
    int columnCount() const override { return m_res->sections + 2; }
    QString text(int row, int col) const override;
    bool number(int row, int col, double& value) const override;

private:
    std::shared_ptr<const sj::Result> m_res;
    QStringList m_headers;
};
