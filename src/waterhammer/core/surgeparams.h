// The surge-chamber window's fixed tables and its widget-free helpers: the
// parameter rows of the four chamber types (declared once per type, with
// their labels, defaults and ranges), the flow rows that follow them, the
// input reader, the sizing of the flow rows by the count, and the project
// files ".tyj1" to ".tyj4". QtCore only.
#pragma once

#include "platform/core/paramtable.h"
#include "waterhammer/core/surge.h"

#include <QString>
#include <QStringList>
#include <optional>

class InputChecker;
class ProjectFileReader;
class ProjectFileWriter;

namespace surge {

// Chamber types 1 … 4; any other value is taken as type 1.
int validType(int type);
QString caption(int type);         // "差动式调压室" …
QString projectExtension(int type);  // ".tyj1" …
constexpr const char* kTopic = "调压井";

// The type's parameter rows, top to bottom (the count of flow data last).
const ParamTable& params(int type);
QStringList rowKeys(int type);
int baseRows(int type);
constexpr const char* kCountKey = "N";

// "电站引水流量Q(j)(m3/s)", the label of flow row j.
QString flowRowLabel(int j);

// The number of flow rows a count asks for: a positive number rounded to the
// nearest whole number (a half to the even neighbour), 0 for zero; nothing
// for a negative count, a text that is no number or a count that would make
// the grid longer than 32767 rows (the rows then stay as they are).
std::optional<int> flowRowsFor(int type, const QString& countText);

// Reads the grid's value cells (row order, flow rows included) into the
// input: every row the type reads must hold a number in its range; the count
// decides how many flow rows are read; the highest reservoir level must not
// lie below the lowest, and the double chamber's levels in order
// (Z1 ≥ Z2 > Z3).
// The first failure names its row.
void readInput(int type, const QStringList& cells, InputChecker& in, Input& out);

// The project file: the count, then every value cell of the grid in row
// order, with the flow rows the count asks for (a row the grid does not
// yet hold is written empty).
void writeProject(ProjectFileWriter& w, int type, const QStringList& labels, const QStringList& cells);
// Reads a project file of the type into `cells` (base rows and the flow rows
// its count asks for, in row order). A count that is no number, negative or
// beyond the grid, a count row that disagrees with the first line, or a
// file that ends before the flow rows it announces is refused with `error`
// naming the file and the line; flow rows beyond the count are refused by
// openProject's end check.
bool readProject(ProjectFileReader& r, int type, QStringList& cells, QString* error);
// The size of the largest valid project file (a grid of the most rows):
// a larger file is refused before it is read.
qint64 projectSizeLimit();

} // namespace surge
