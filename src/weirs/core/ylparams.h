// The parameters of the weir-flow calculator window, declared once: the weir
// types, the second list of the WES and polyline types, the rows, labels,
// default values, keys and ranges of every weir type and of the two load
// variants, and where the coefficient buttons stand for each type. Pure data, no widgets: the window,
// the project file, the input reader and the report all take the row
// positions from here.
#pragma once

#include "platform/core/paramtable.h"

#include <QString>
#include <QStringList>

namespace yl {

// Caption of the window, the report's type and the default folder's name.
QString caption();  // "堰流"
// Project-file extension with its dot.
QString projectExtension();  // ".dyl"

// Weir types, the items of Cbo1; the index is the weir-type number.
enum class WeirType {
    BroadCrestSill = 0,    // 有底坎宽顶堰
    BroadCrestNoSill = 1,  // 无底坎宽顶堰
    Wes = 2,               // 实用堰：WES标准型剖面
    Creager = 3,           // 实用堰：克-奥型剖面
    Polyline = 4,          // 实用堰：折线型低堰
    Hump = 5,              // 实用堰：驼峰堰
    Trapezoidal = 6,       // 台形堰
};
constexpr int kWeirTypeCount = 7;
// A weir type and its list index: the index is what Cbo1 shows and the
// project file stores. An index outside the list gives a value that matches
// no enumerator (the callers check the range where it matters).
constexpr WeirType weirTypeAt(int index) { return static_cast<WeirType>(index); }
constexpr int indexOf(WeirType type) { return static_cast<int>(type); }
static_assert(indexOf(WeirType::Trapezoidal) + 1 == kWeirTypeCount, "kWeirTypeCount counts the weir types");
QStringList weirTypeItems();
QString weirTypeName(int type);

// The second list: pier types of the WES weir, section types of the
// polyline weir; empty for every other type.
QStringList secondListItems(int type);
bool hasSecondList(int type);
// The grid row the second list is floated over (the same for both types).
constexpr int SecondListRow = 10;

// Row count of a weir type's grid (row 0 included); 0 outside the list.
int rowCount(int type);
// Labels of rows 0 .. 8, the same for every type.
QStringList commonLabels();
// Labels of rows 9 .. rowCount-1 of a type.
QStringList typeLabels(int type);
// Default values of rows 1 .. rowCount-1 written when the type is chosen
// (row 10 of the WES and polyline types: the second list's first item).
QStringList typeDefaults(int type);

// The two load variants: WeirVariant 0 preselects type 0, 1 the trapezoidal
// weir; other values preselect nothing (type -1).
int variantType(int variant);
// Defaults of rows 1 .. that the load writes after the preselection; the
// trapezoidal variant starts with its own heights (P "5", δ "30").
QStringList loadDefaults(int variant);

// Rows of the coefficient rows whose editor is narrowed to 30 % of the cell
// (the two α rows of type 0) and the hint shown while they are edited.
bool isAlphaRow(int type, int row);
QString alphaHint();

// The icon buttons beside the grid: where each stands (its row, -1 hidden)
// and its tip for a weir type. Cmd2 and Cmd4 keep their designed place.
enum Button { Cmd2 = 0, Cmd4, Cmd5, Cmd6, Cmd7, Cmd8, ButtonCount };
struct ButtonPlace {
    int row = -1;  // -1: hidden
    QString tip;
};
ButtonPlace buttonPlace(int type, Button button);
// Designed rows of Cmd2 and Cmd4 (their tops 3420 and 3690).
constexpr int Cmd2Row = 11;
constexpr int Cmd4Row = 12;

// The row of the discharge coefficient m (of the middle bays for type 1):
// 10 for types 0, 1 and 3, 12 for the WES weir, 9 for types 4 and 5; -1 for
// the trapezoidal weir. The side bays' ms of type 1 stand in row 11.
int coefficientRow(int type);
constexpr int SideBayCoefRow = 11;

// Tips of the diagram buttons and of the diagram frame.
QString diagramFrameTip();  // "点击退出示意图"
constexpr int CounterMax = 7;

}  // namespace yl

// The rows of each weir type declared once (key, label, default, range):
// no negative height, depth or width, nothing beyond any real weir (H, Hd
// up to 100 m, P, P2 up to 300 m and at least 1 cm where they stand in a
// ratio, b, B up to 10 km), m, mm, ms within 0.1 to 1, σs, σc within
// (0, 1], the shape coefficients α, ξ, k within [0, 1], the face angle
// within [0°, 90°]. The bay count n is read as a whole number apart.
const ParamTable& ylParams(int type);
// The key of a row of a weir type ("H", "m", "sigma" …), empty for none.
QString ylRowKey(int type, int row);
