// Reading a label/value grid without its widget: the two columns as the
// window holds them, and a reader that takes each value through an
// InputChecker so that the first bad value is named by its row's label.
// QtCore only: widget-free input readers take a GridColumns, the window
// hands them ParamGrid::columns().
//
//     GridReader r(grid.columns());
//     const float q = r.at(1, Need::Positive);
//     const float i = r.at(2, Need::Positive);
//     if (!r.ok()) { ...r.message()... }
#pragma once

#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"

#include <QString>
#include <QStringList>

// Column 0 (labels) and the value column of rows 0 .. Rows-1.
struct GridColumns {
    QStringList labels;
    QStringList values;

    QString label(int row) const { return labels.value(row); }
    QString value(int row) const { return values.value(row); }
};

class GridReader {
public:
    // Reads into its own checker, or into the caller's (the run chain's).
    explicit GridReader(const GridColumns& grid) : m_grid(grid), m_in(&m_own) {}
    GridReader(const GridColumns& grid, InputChecker& checker) : m_grid(grid), m_in(&checker) {}
    GridReader(const GridReader&) = delete;
    GridReader& operator=(const GridReader&) = delete;

    // The value of `row` as a number `need` allows; 0 after a failure.
    float at(int row, Need need = Need::Any) { return m_in->number(m_grid.label(row), m_grid.value(row), need); }
    // The value of `row` within `range` (what the physics allows), refused
    // by the row's label otherwise; 0 after a failure.
    float at(int row, const ParamRange& range)
    {
        return rangedNumber(*m_in, m_grid.label(row), m_grid.value(row), range);
    }
    QString label(int row) const { return m_grid.label(row); }
    QString text(int row) const { return m_grid.value(row); }

    InputChecker& checker() { return *m_in; }
    bool ok() const { return m_in->ok(); }
    const QString& message() const { return m_in->message(); }
    const GridColumns& grid() const { return m_grid; }

private:
    GridColumns m_grid;  // a copy: the reader may be given a temporary
    InputChecker m_own;
    InputChecker* m_in;
};
