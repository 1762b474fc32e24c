// The result table of the diversion-system transient, served from the
// result itself: row 0 the pipe numbers, row 1 the section titles, then one
// row per level computed (the time, the heads at the sections, the
// openings), every number with three decimals. Pipes whose outlet is a
// surge chamber have no column; outlets 5 to 8 add an opening column after
// their sections. The report writes the same rows as bytes (appendRow).
//
// QtCore only.
#pragma once

#include "platform/core/resultcells.h"
#include "waterhammer/core/divhammer.h"

#include <memory>
#include <string>
#include <vector>

class DivResultCells : public ResultCells {
public:
    DivResultCells(const sjf::DivInput& in, const sjf::DivSetup& s, std::shared_ptr<const sjf::DivResult> result);

    int rowCount() const override { return 2 + m_result->levelsComputed; }
    int columnCount() const override { return 1 + int(m_cols.size()); }
    QString text(int row, int col) const override;
    void appendText(int row, int col, std::string& utf8) const override;

    // The title rows' texts.
    const QStringList& titleRow(int row) const { return row == 0 ? m_row0 : m_row1; }
    // Appends data row `row` (2 on) as the report writes it: every cell
    // followed by `blanks` blanks.
    void appendRow(std::string& out, int row, int blanks) const;

    const sjf::DivResult& result() const { return *m_result; }

private:
    struct Column {
        int pipe;
        int section;   // 1 .. N + 1; 0: the opening
    };
    float value(int level, const Column& c) const;

    std::shared_ptr<const sjf::DivResult> m_result;
    float m_dt = 0;
    std::vector<Column> m_cols;
    QStringList m_row0, m_row1;
};
