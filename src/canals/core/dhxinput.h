// Reading the inverted-siphon window's grids into the computation's input,
// every value checked before anything is computed: a cell that is empty, not
// a number, or outside what its formula can take stops the reading with a
// message naming the row (for a segment: the segment and the column). Also
// the sediment grid's reading for the non-silting velocity. QtCore only.
#pragma once

#include "canals/core/dhxcalc.h"
#include "platform/core/gridreader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct DhxGrid {
    GridColumns params;           // parameter grid: labels and values
    QList<QStringList> segments;  // segment rows, 7 cells each (already fitted to the count)
};

// The first bad value is recorded in `in`; `out` is set only when all are good.
void readSiphonGrid(const DhxGrid& grid, InputChecker& in, SiphonInput& out);

// Vnp from the sediment grid's value cells (layout by `settlingKnown`) and
// the discharge text of the parameter grid; no value when a cell is not a
// number or the velocity cannot be formed.
std::optional<float> sedimentVnp(bool settlingKnown, const QStringList& values,
                                 const QString& dischargeText);
