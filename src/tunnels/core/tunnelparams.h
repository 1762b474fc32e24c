// The fixed tables of the tunnel window as data, without widgets: the
// option captions, the two parameter layouts and how the type, target and
// downstream choices rearrange them, the other grids' titles, headers and
// example data, the lists and what their choices write, the hints, and
// which editor serves which cell. The window, the project file, the input
// reader and the report all take their row positions from here. QtCore
// only.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/core/paramtable.h"
#include "tunnels/core/tunnelstate.h"

namespace tunnel {

QString windowCaption();        // "水工隧洞", also the default folder's name
QString projectExtension();     // ".SD"

QStringList typeCaptions();      // Opt2(0..4)
QStringList targetCaptions();    // Opt(0..1)
QStringList downstreamCaptions();// Opt1(0..1)

// Parameter grid MSFlexGrid1 rows.
constexpr int GeneralRows = 15;
constexpr int ShortInletRows = 17;
constexpr int RowSegmentCount = 10;
constexpr int RowDownstream = 11;
int paramRowCount(CalcType calcType);        // 15, or 17 for type 3
// The last parameter row a report lists: 11 (types 0, 1), 12 (types 2, 4),
// 16 (type 3).
int reportLastParamRow(CalcType calcType);

// Every parameter of the three grids, declared once with its label,
// default and allowed range: the general layout of MSFlexGrid1 (types 0, 1,
// 2 and 4), the type-3 layout, and the entrance conditions of MSFlexGrid4.
// Row 0 is Q, H or the highest level as the target and type say; row 11
// the curve's point count or the downstream level.
const ParamTable& generalParams();
const ParamTable& shortInletParams();
const ParamTable& conditionParams();
// The keys of the rows, top to bottom, as the layouts are put in place
// (row 0 "H", row 11 "Nc").
QStringList generalKeys();
QStringList shortInletKeys();
QStringList conditionKeys();
// The key of row 0 and of row 11 for a type, target and downstream choice.
QString row0Key(CalcType calcType, Target target);
QString row11Key(Downstream downstream);
// The row of `key` in a key list.
inline int rowOf(const QStringList& keys, const QString& key) { return int(keys.indexOf(key)); }

// Rows the window addresses by name.
namespace row {
inline int shortInlet(const char* key) { return rowOf(shortInletKeys(), QString::fromLatin1(key)); }
inline int condition(const char* key) { return rowOf(conditionKeys(), QString::fromLatin1(key)); }
}  // namespace row

// The general layout's labels and defaults (rows 0..14) and the type-3
// layout's (rows 0..16), as the layout is put in place.
QStringList generalLabels();
QStringList generalDefaults();
QStringList shortInletLabels();
QStringList shortInletDefaults();

QString row0Label(CalcType calcType, Target target);
QString row11Label(Downstream downstream);
QString row11Default(Downstream downstream);

// The parameter grid and the frames as the option handlers leave them.
struct ParamLayout {
    CalcType calcType = CalcType::Pressure;
    Target target = Target::GivenLevel;
    Downstream downstream = Downstream::Curve;
    bool generalLayout = true;         // GeneralLayoutFlag
    QStringList labels;                // column 0
    QStringList values;                // column 1
    QVector<bool> hidden;              // rows of height 0
    bool frame1Visible = true;         // target options
    bool frame5Visible = false;        // entrance conditions
    bool curveGridEnabled = true;      // MSFlexGrid2
    QString segmentTitle;              // row 0 of MSFlexGrid3
};
// The layout after the window loaded: the general rows, type 0, target
// "given level", the curve.
ParamLayout loadedLayout();
// The three option handlers: `index` is the member now selected (the
// window turns its option index into the choice). Handlers run one another
// as the choices require (a type-4 target is always the given level; type 3
// selects the given level and the curve).
void optTypeClick(ParamLayout& l, CalcType index);
void optTargetClick(ParamLayout& l, Target index);
void optDownstreamClick(ParamLayout& l, Downstream index);

// Curve grid MSFlexGrid2.
QString curveTitle();                  // "下游水位～流量关系曲线"
QStringList tunnelCurveHeaders();      // "序号", "下游水位(m)", "流量Q(m3/s)"
// The ten example points as (level, discharge) texts.
QList<QPair<QString, QString>> exampleCurve();

// Segment grid MSFlexGrid3.
QString segmentTitle(CalcType calcType);    // "分段参数" / "进口有压短洞分段参数"
QStringList tunnelSegmentHeaders();    // nine column headers
QVector<int> segmentColumnWidths();    // twips
constexpr int SegmentColumns = 9;
constexpr int SegmentShapeColumn = 2;
constexpr int SegmentZetaColumn = 6;
constexpr int SegmentRemarkColumn = 8; // free text: "备注"
constexpr int DefaultSegmentRows = 3;

// Conditions grid MSFlexGrid4.
QStringList conditionLabels();
QStringList conditionDefaults();
constexpr int ConditionRows = 5;
constexpr int ConditionRadiusRow = 4;

// Lists.
QStringList plateItems();              // Cbo1
QStringList entranceItems();           // Cbo2
QStringList shapeItems();              // Cbo3
QStringList lkMethodItems();           // Cbo4: "计算法", "查图法"
QStringList zitaItems();               // CboZita (22 fittings)

// What a choice writes. Pressure-plate form: epsilon (row 6) and phi
// (row 7). Entrance head type: mu (row 2) and eta (row 3) of the
// conditions grid. Section shape: b, di, r of the segment ("" empties).
// An index outside the list gives empty lists.
QStringList plateCoefficients(int index);
QStringList entranceCoefficients(int index);
QStringList shapeDimensions(int index);
// The Lk method shows the radius row only for "查图法".
bool lkMethodShowsRadiusRow(int index);

QString chartMethodHint();             // the five-line hint of "查图法"
QString froudeRowHint();               // the hint of parameter row 2
QString segmentNote();                 // the note under the section picture
QString gridDoubleClickTip();          // "双击输入数据"

// The editor that a click on a cell places, and what else it does.
enum class Editor { None, Text1, Cbo1, Text2, Text3, Cbo3, Cbo4, Cbo2, Text6 };
enum class CellButton { None, Cmd3, Cmd4 };
struct EditorChoice {
    Editor editor = Editor::None;
    CellButton button = CellButton::None;
    bool froudeHint = false;           // the row-2 hint is set (else cleared)
};
// `grid` 1..4 (MSFlexGrid1..4); `row5Text` is the text of parameter row 5
// (the pressure-plate form in type 3).
EditorChoice editorFor(int grid, int row, int col, CalcType calcType, const QString& row5Text);

// The number of data rows a count cell asks for: the number rounded to the
// nearest whole number, halves to the even one; a negative count asks for
// none. False when the text is not a number or the count is beyond 32765.
bool countRows(const QString& text, int& rows);

}  // namespace tunnel
