// The parameters of the open-channel calculator, declared once per mode:
// key, grid label, default (per section shape where it differs), the range
// the reader accepts and the known-data line of the report. The grid's
// labels and defaults (sectionLayout() below), the input reader
// (mqfinput.h), the project file's order (mqfproject.h) and the report's
// known-data lines (mqfreport.h) all derive from it. QtCore only.
//
// The grid's rows from row 1 on are the keys rowKeys() selects for the mode,
// the uniform-flow target and the section; row 0 is the section list. A
// section change fills the rows with the defaults of the section's
// normal-depth layout; the target then names them (a target that knows the
// depth shows it where the discharge stood).
#pragma once

#include "channels/core/mqflayout.h"
#include "platform/core/gridreader.h"
#include "platform/core/paramtable.h"

#include <QString>
#include <QStringList>

namespace mqf {

const ParamTable& params(int mode);

// The layout variant of section list index `listIndex` (for the defaults
// that differ by shape).
QString shapeVariant(int listIndex);

// Keys of the known rows: uniform mode rows 1..4 (5 and 6 for the
// trapezoid targets 4..6) by target; profile mode rows 1..8.
QStringList knownKeys(int mode, int target);
// Keys of the section's dimensions (empty for the parabola or an index
// outside the list).
QStringList sectionKeys(int mode, int listIndex);
// Keys of grid rows 1.. for `target` (uniform mode) and the section.
QStringList rowKeys(int mode, int target, int listIndex);

// The labels of `keys`, in order.
QStringList labelsOf(const ParamTable& table, const QStringList& keys);
// The grid's texts of rows 1.. keyed by `keys`.
ParamValues valuesOf(const GridColumns& grid, const QStringList& keys);
// What the reader requires of a number of `key`: its declared range as
// the checker's need (positive, not negative, any).
Need needOf(const Param& p);

// The shape-dependent part of the parameter grid.
struct SectionLayout {
    int rows = 0;            // row count, header row 0 included
    int firstValueRow = 0;   // first row whose default value is written
    QStringList values;      // defaults from firstValueRow on
    int firstLabelRow = 0;   // first row whose label the shape writes
    QStringList labels;      // labels from firstLabelRow on
    bool hideRoughnessRow = false;  // compound section II: row 3 collapsed
};
// Layout of section list index `listIndex` in `mode`; an index outside the
// list gives rows = 0.
SectionLayout sectionLayout(int mode, int listIndex);

// Labels written when the window loads: rows 1..4 in the uniform mode,
// rows 0..8 in the profile mode (index 0 = first of those rows).
QStringList loadLabels(int mode);
// Row of the first of those labels.
int loadLabelsFirstRow(int mode);

// Uniform-flow target labels: rows 1..4 and, for targets 4..6, row 5
// (empty list entry = row 5 keeps the section's own label).
QStringList targetLabels(int target);

}  // namespace mqf
