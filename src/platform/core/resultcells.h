// The cells of a result table that can grow long (thousands of time levels
// by hundreds of sections), served from the computed result itself when
// they are drawn, copied or sorted: no text of a cell is kept. A topic's
// core implements it over its result, as <Name>ResultCells in a file of its
// own (<name>resultcells.h: SjResultCells, DivResultCells,
// HeadraceResultCells); the kit's ResultTableModel (platform/resulttable.h)
// shows it.
//
// QtCore only.
#pragma once

#include "platform/core/inputcheck.h"

#include <QByteArray>
#include <QString>

#include <string>

class ResultCells {
public:
    virtual ~ResultCells() = default;

    // Every row, the title rows on top included, and every column.
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // The text of cell (row, col) in the computed order.
    virtual QString text(int row, int col) const = 0;
    // Appends the same text to `utf8` as UTF-8: a copy of a long table is
    // written cell by cell. By default text()'s; a source whose cells are
    // numbers writes them without a string of their own.
    virtual void appendText(int row, int col, std::string& utf8) const
    {
        const QByteArray bytes = text(row, col).toUtf8();
        utf8.append(bytes.constData(), size_t(bytes.size()));
    }
    // The number a cell of a data row sorts by; false for a cell without
    // one. By default the number its text reads as.
    virtual bool number(int row, int col, double& value) const { return parseNumber(text(row, col), value); }
};
