// The parameters of the diversion-system water-hammer window, declared
// once: its boxes with labels, defaults, keys and ranges, the pipe table's
// row captions and ranges, the notes,
// the curve-grid headers and placeholders, and which count box sizes which
// grid. QtCore only, so that the project file, the reader and the tests use
// the same texts as the window.
#pragma once

#include "platform/core/paramtable.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace sjf {

QString windowCaption();           // "引水系统水击压力计算（特征线法）"
QString projectTopic();            // the project folder's name, "水击计算"
QString projectExtension();        // ".sjf"

// One box of a control array: its index, label and default text.
struct BoxDef {
    int index;
    QString label;
    QString defaultText;
};

// The eight main-parameter boxes TxtCS in the order they stand.
const std::vector<BoxDef>& mainBoxes();
// Every box of the editor's arrays, by array.
const std::vector<BoxDef>& editorTxtCS();   // TxtCS 7..15
const std::vector<BoxDef>& editorTxtfj();   // Txtfj 0..7
const std::vector<BoxDef>& editorTxtCS1();  // TxtCS1 0..10
// The label of a box of array `array` ("TxtCS", "Txtfj", "TxtCS1").
QString boxLabel(const QString& array, int index);
QString boxDefault(const QString& array, int index);

// The pipe table's fifteen row captions (column 0).
const QStringList& pipeRowCaptions();
namespace pipeRow {
constexpr int Number = 0, Discharge = 1, Length = 2, Diameter = 3, WaveSpeed = 4, Angle = 5,
              Friction = 6, InletLoss = 7, InletElev = 8, OutletElev = 9, Predecessor = 10,
              Inlet = 11, Outlet = 12, RatedDischarge = 13, Note = 14, Count = 15;
}

QString notesText();        // Label3, four lines joined by CR LF
QString surgeNoteText();    // Label5
QString datumTooltip();     // LblCS(1), TxtCS(1)
QString runawayTooltip();   // Check1

// Placeholders of the characteristic tables, written as decimal texts with
// at most 15 significant digits.
QString unitSpeedPlaceholder(int col);      // 5·col
QString pumpFlowPlaceholder(int col);       // (1 − col)·0.1/2
QString pumpPressurePlaceholder(int row);   // (row − 2)·0.1

// Column captions of one group of the turbine tables (w = 3 or 2).
QStringList turbineGroupCaptions(int width);

// What a count box sizes: grid MSFlexGrid<grid>, its rows or its columns
// as `mul`·n + `add`, and the header rewrite that follows.
enum class Rewrite { None, PipeNumbers, TurbineHeader, PumpHeader, PumpPressures };
struct CountRule {
    QString array;   // "TxtCS", "Txtfj", "TxtCS1"
    int index;
    int grid;        // MSFlexGrid number
    bool columns;    // columns (true) or rows
    int mul, add;
    Rewrite rewrite;
    int lo, hi;      // the counts the box takes
};
const std::vector<CountRule>& countRules();
// The rule of a box, or nullptr for a box that sizes nothing.
const CountRule* countRuleOf(const QString& array, int index);

// The main boxes (keys Hup, Htail, z0, Tmax, m, n, Ew, rho) and the pipe
// table's number rows (Q, L, D, c, theta, lambda, zeta, zin, zout, pred,
// Qr), each with its label and the range the physics allows.
const ParamTable& divMainParams();
const ParamTable& divPipeParams();
// The range of a pipe-table row (pipeRow::…); any() for the rows that hold
// no number.
ParamRange pipeRowRange(int row);
// The key of main box TxtCS(index) (Hup, Htail, z0, Tmax, m, n, Ew, rho),
// empty for a box that holds no number.
QString mainKey(int index);
// The keys of the pipe table's number rows, by row (empty for the rest).
const QStringList& pipeKeys();

} // namespace sjf
