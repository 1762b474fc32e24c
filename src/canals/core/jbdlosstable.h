// The read-only table of transition loss coefficients that the transition
// window and the inverted-siphon window both show beside their grids. The
// user reads a coefficient off it and types it into the parameter grid;
// nothing computes from it. Pure data.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace losstable {

// "表5-3-1  渐变段局部损失系数" (two blanks after the table number).
QString caption();
// 5 rows x 4 columns, row 0 the headers.
QList<QStringList> cells();
// Column widths in twips.
QList<int> columnWidths();
// The note below the table.
QString note();

}  // namespace losstable
