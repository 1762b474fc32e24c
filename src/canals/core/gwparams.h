// The pipe-network window's fixed tables: the rows of the node table and of
// the loop table with their labels, the instructions, the economic-velocity
// table, the project file's extension and folder. QtCore only.
#pragma once

#include <QString>
#include <QStringList>

namespace gw {

// The node table: one data column per (node, pipe), labels in column 0.
namespace noderow {
constexpr int Node = 0;      // node number k
constexpr int Supply = 1;    // qk
constexpr int Pipe = 2;      // pipe number i, typed
constexpr int Sign = 3;      // Bik, computed
constexpr int InitFlow = 4;  // Qi1, computed
constexpr int Count = 5;
} // namespace noderow

// The loop table: one data column per (loop, pipe), labels in columns 0-1.
namespace looprow {
constexpr int Loop = 0;       // loop number j
constexpr int StartNode = 1;  // typed
constexpr int Pipe = 2;       // typed
constexpr int InitFlow = 3;   // computed
constexpr int Coef = 4;       // Aij, computed
constexpr int Length = 5;     // typed
constexpr int Diameter = 6;   // typed or designed
constexpr int Roughness = 7;  // typed
constexpr int Flow = 8;       // result
constexpr int Loss = 9;       // result
constexpr int Count = 10;
} // namespace looprow

constexpr int kNodeLabelCols = 1;
constexpr int kLoopLabelCols = 2;

// Labels of the node table's rows 0 .. 4.
QStringList nodeRowLabels();
// Labels of the loop table's rows 0 .. 9 as column 1 shows them (column 0
// shows the same for rows 0 .. 7 and "计算结果" for rows 8 and 9).
QStringList loopRowLabels();
QString resultsLabel();

// Rows a click may edit.
bool nodeRowEditable(int row);
bool loopRowEditable(int row);

QString projectExtension();  // ".gw"
QString projectFolder();     // the topic folder under the base folder
QString instructionsText();  // the instructions box
QString economicVelocityTable();  // the balloon tip of the velocity box
QString copyTitle();         // the clipboard table's title

// Totals and counts the wizard accepts.
constexpr int kMaxTotal = 999;
constexpr int kMaxCount = 999;

// Plausible ranges of the values typed: flows, lengths, diameters and
// roughness of real supply networks, and the diameter design's inputs.
constexpr double kMaxFlowLs = 1e6;       // l/s: a node's supply qk (either sign), a pipe's flow
constexpr double kMaxLength = 1e5;       // m, a pipe's length li
constexpr double kMaxDiameterMm = 1e4;   // mm, a pipe's diameter di
constexpr double kMaxRoughness = 0.1;    // Manning n of a pipe
constexpr double kMaxDesignFlow = 1e5;   // m3/s, the design popup's Q
constexpr double kMaxVelocity = 50;      // m/s, the economic velocity
constexpr double kMaxHead = 1e4;         // m, the head H
constexpr double kMaxK = 100;            // the combined coefficient K

} // namespace gw
