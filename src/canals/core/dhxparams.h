// The fixed tables of the inverted-siphon window: parameter rows with their
// labels and defaults, the segment grid's columns, the section-type list,
// the notice, the pipe-size panel's texts and the two layouts of its
// sediment grid, and how the segment rows follow the segment count. Pure
// data and plain rules, no widgets: the window, the project file, the input
// reader and the report all take their rows from here.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ParamTable;

namespace dhx {

QString caption();          // "倒虹吸": window caption, report type, default folder
QString projectExtension(); // ".dhx"

// Parameter grid MSFlexGrid1: 14 rows, label and value.
constexpr int ParamRows = 14;
enum ParamRow {
    RowQ = 0, RowH, RowHs, RowZ0, RowB1, RowM1, RowB2, RowM2, RowB3, RowM3,
    RowZeta1, RowZeta2, RowN, RowCount
};
// Plausible ranges of the inputs.
constexpr double kMaxFlow = 1e5;           // m3/s
constexpr double kMaxDepth = 100;          // m
constexpr double kMinLevel = -1000;        // m
constexpr double kMaxLevel = 10000;        // m
constexpr double kMaxWidth = 1000;         // m: canal widths, pipe sizes
constexpr double kMaxSlope = 20;           // side slope m
constexpr double kMaxTransitionZeta = 5;   // ζ1, ζ2 of the transitions
constexpr double kMaxFittingZeta = 50;     // ζi of a segment's fittings
constexpr double kMaxRoughness = 0.1;      // Manning n
constexpr double kMaxLength = 1e5;         // m
// The rows declared once, in row order (keys Q, h, hs, Z0, B1, m1, B2, m2,
// B3, m3, zeta1, zeta2, n, count); labels and defaults are read from it.
const ParamTable& params();
QStringList paramLabels();
QStringList paramDefaults();
QList<int> paramColumnWidths();  // twips

// Segment grid MSFlexGrid3: two fixed rows (title, headers), one row per
// segment from row 2.
constexpr int SegmentColumns = 7;
constexpr int SegmentFixedRows = 2;
enum SegmentColumn { ColNumber = 0, ColLength, ColType, ColB, ColD, ColR, ColZeta };
QString segmentTitle();          // "分段参数", merged over row 0
QStringList segmentHeaders();    // row 1
QList<int> segmentColumnWidths();
constexpr int SegmentHeaderHeight = 600;  // twips

// Section-type list Cbo3.
QStringList typeItems();  // "矩形", "圆形"
// The b, d and r texts a pick of `item` writes into the segment's row:
// rectangle: "", "", "0"; circle: "0", "0", "".
QStringList typePickTexts(int item);

// The notice shown over the window when it opens.
QString noticeText();

// Segment count typed in row 13: rounded to a whole number, halves to the
// even neighbour (2.5 -> 2, 3.5 -> 4). False when it is not a number or lies
// outside 0..32765.
bool segmentCount(const QString& text, int& count);
constexpr int MaxSegments = 32765;

// Makes `rows` (each SegmentColumns cells) hold `count` segments: rows
// already typed are kept, rows beyond the count go, new rows come empty; the
// number column is renumbered 1, 2, ...
void fitSegmentRows(QList<QStringList>& rows, int count);

// ---- Pipe-size panel -------------------------------------------------------
QString panelCaption();      // "管身断面尺寸(管径)确定"
QString velocityCaption();   // "选定流速v（m/s）"
QString velocityDefault();   // "2.0"
QString sizeButtonTip();     // "管身断面尺寸设计"
QString sedimentCheckCaption();
QString settlingKnownCaption();
QString panelNote();
QString diameterText(const QString& value);   // "管径D=" + value
QString areaText(const QString& value);       // "断面面积A=" + value
QString vnpText(const QString& value);        // "挟沙流速Vnp=" + value
QString vnpUnformed();                        // "挟沙流速Vnp=—"

// Sediment grid MSFlexGrid2, by whether the settling velocity is known.
struct SedimentLayout {
    QStringList labels;
    QStringList defaults;
};
SedimentLayout sedimentLayout(bool settlingKnown);
QList<int> sedimentColumnWidths();
constexpr int SedimentLongRowHeight = 540;  // row 1, twips: its label whole in two lines
enum SedimentRow { SedRho = 0, SedD75, SedDiameterOrW0, SedMu, SedGammaS, SedGamma, SedT };

}  // namespace dhx
