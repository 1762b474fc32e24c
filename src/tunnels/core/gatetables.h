// The two handbook tables of the vertical contraction coefficient eps of a
// working gate, which the tunnel window offers beside the eps row of the
// short-entrance layout, and the ratio labels under them. Widget-free.
//   plane gate (7-1-4): eps by e/a, rows of e/a values alternating with
//     the eps row that belongs to them, each led by its name;
//   radial gate (7-1-5): eps by e/a (column 0) and c/a (row 0).
#pragma once

#include <QString>
#include <QStringList>

namespace gatetables {

constexpr int PlaneRows = 6, PlaneCols = 4;
constexpr int RadialRows = 10, RadialCols = 5;

QString planeCaption();     // "表7-1-4  平板闸门水流收缩系数"
QString radialCaption();    // "表7-1-5  弧形闸门水流收缩系数"
// The cell texts in reading order (row 0 left to right, then row 1 ...).
const QStringList& planeTable();
const QStringList& radialTable();
// Whether a cell holds a coefficient (the only cells a click copies into
// the eps row): rows 1, 3, 5 of the plane table past its name column; the
// body of the radial table.
bool isPlaneCoefficient(int row, int col);
bool isRadialCoefficient(int row, int col);

// "e/a=" or "c/a=" with the quotient of two texts read as single-precision
// numbers, three decimals with the regional grouping; false (and `label`
// untouched) when a text is not a number or the denominator is 0.
bool ratioLabel(const QString& prefix, const QString& numerator, const QString& denominator,
                QString& label);

}  // namespace gatetables
