// The parameters of the discharge-coefficient window ("正堰流量系数m计算"),
// declared once: the six weir types, the second list of each (entrance
// edge, wing walls, section type), the rows with their labels, defaults,
// keys and ranges, and the row that the second choice adds. Pure data, no widgets: the window, the project
// file, the input reader and the report take the rows from here.
#pragma once

#include "platform/core/paramtable.h"

#include <QString>
#include <QStringList>

namespace wc {

QString caption();           // "正堰流量系数m计算"
QString folderName();        // "流量系数m"
QString projectExtension();  // ".mm"

// The weir types, the items of Cbo1 (the first six of the weir-flow window).
enum class WeirType { SillBroad = 0, NoSillBroad, Wes, Creager, Polyline, Hump };
constexpr int kWeirTypeCount = 6;
QStringList weirTypeItems();

// Entrance edges of type 0.
enum class Entrance { SquareEdge = 0, Rounded, Sloped, Bevelled, SharpEdge };
// Wing walls of type 1.
enum class WingWall { SquareWalls = 0, Flared, Arc, BevelledWalls };
// Sections of type 4.
enum class Section { TypeI = 0, TypeII, TypeIII };

// A choice and its list index: the index is what Cbo1 and Cbo2 show and the
// project file stores. An index outside a list gives a value that matches
// no enumerator (the callers check the range where it matters).
constexpr WeirType weirTypeAt(int index) { return static_cast<WeirType>(index); }
constexpr Entrance entranceAt(int index) { return static_cast<Entrance>(index); }
constexpr WingWall wingWallAt(int index) { return static_cast<WingWall>(index); }
constexpr Section sectionAt(int index) { return static_cast<Section>(index); }
constexpr int indexOf(WeirType v) { return static_cast<int>(v); }
constexpr int indexOf(Entrance v) { return static_cast<int>(v); }
constexpr int indexOf(WingWall v) { return static_cast<int>(v); }
constexpr int indexOf(Section v) { return static_cast<int>(v); }
static_assert(indexOf(WeirType::Hump) + 1 == kWeirTypeCount, "kWeirTypeCount counts the weir types");

bool hasSecondList(int type);
QStringList secondItems(int type);
int preselectedSecond(int type);
// The label of row 1 for the types with a second list.
QString secondRowLabel(int type);

struct Row {
    QString label;
    QString value;  // the default
};
// Rows 1 .. of a type as its choice writes them (row 1 of the types with a
// second list is that list's row and is not included: their rows start at 2).
QList<Row> typeRows(int type);
// First row of typeRows(): 1 for the WES and Creager-Ofitserov types, 2 else.
int firstTypeRow(int type);
// The row a second choice adds (type 0: row 5, type 1: row 6); an empty
// label when the choice has none.
Row choiceRow(int type, int second);
int choiceRowIndex(int type);  // 5, 6, or -1
// The grid's row count for a weir type and second choice.
int rowCount(int type, int second);

// Named rows.
namespace row {
constexpr int Type = 0;
constexpr int Second = 1;
constexpr int DesignHead = 1;  // types 2, 3
constexpr int Head = 2;
constexpr int Height = 3;      // P (P1), or B of type 1
constexpr int Thickness = 4;
constexpr int Velocity = 5;    // type 2
constexpr int SlopeC = 6;      // type 2
}  // namespace row

}  // namespace wc

// The rows of each weir type and second choice declared once (key, label,
// default, range): no negative head, height or width, nothing beyond any
// real weir, angles within (0°, 90°], the correction coefficients c, σφ,
// σH, kα within 0.5 to 1.5.
const ParamTable& weirCoefParams(int type, int second);
// The key of a row ("H", "thetaDeg" …), empty for a row that holds no number.
QString weirCoefRowKey(int type, int second, int row);
