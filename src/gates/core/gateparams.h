// The parameters of the gate-outflow window ("闸孔出流"), declared once: the
// sill and gate lists, the four grid layouts by sill and gate (rows, labels,
// defaults), where each coefficient stands and where the two coefficient
// buttons go, the range of every row and the keys the reader names them by.
// QtCore only.
#pragma once

#include "platform/core/paramtable.h"

#include <QString>
#include <QStringList>

namespace zkl {

// The sill and gate lists' choices, by list position; a position (a list's
// index, a project file's number) becomes a choice where it is read.
enum class Sill { BroadCrest = 0, PracticalSill = 1, BreastWall = 2 };
constexpr int SillCount = 3;
enum class Gate { PlaneGate = 0, RadialGate = 1 };
constexpr int GateCount = 2;

// Rows common to every layout.
namespace row {
constexpr int SillType = 0, GateType = 1, H = 2, P = 3, Delta = 4, P2 = 5, Ht = 6, N = 7, B = 8,
              ApproachB = 9, E = 10, Phi = 11;
}

// The rows from 12 on of one layout; -1 where the layout has none.
struct LayoutRows {
    int rowCount = 0;  // 14, 16, 17 or 19; 0 for a pair that picks no layout
    int C = -1, R = -1, Hd = -1, D = -1, mu = -1, eps = -1, sigma = -1;
    int epsButtonTop = 0;    // top of Cmd5 in twips
    int sigmaButtonTop = 0;  // top of Cmd4 in twips
};

// The layout of sill `s` and gate `g` (rowCount 0 when the pair picks none).
LayoutRows layoutRows(int s, int g);
// Labels of rows 0 to the last row of the layout.
QStringList layoutLabels(int s, int g);
// Default values of rows 2 to the last row of the layout.
QStringList layoutDefaults(int s, int g);

QStringList sillItems();  // "宽顶堰底坎", "实用堰底坎", "带胸墙的实用堰"
QStringList gateItems();  // "平板闸门", "弧形闸门"
QString caption();        // "闸孔出流"
QString projectExtension();  // ".zkl"

// The hints of the grid: the velocity coefficient on the practical-weir
// sills, the breast wall's μ tooltip and its grid tip.
QString phiHint();
QString breastWallMuTooltip();
// "P1/Hd=0.333,H/D=1.667"; empty when a value is not a number or a
// divisor is zero.
QString breastWallMuGridTip(const QString& H, const QString& P, const QString& Hd, const QString& D);

// What the physics allows for each row: no negative height, depth, width or
// opening, nothing beyond any real gate, the coefficients within their
// handbook ranges (φ, μ, σs within (0, 1]; the vertical contraction ε of
// the handbook tables within 0.5 to 1).
inline const ParamRange kHead = ParamRange::positive(100.0);          // H, Hd (m)
inline const ParamRange kHeight = ParamRange::nonNegative(300.0);     // P, P2, C (m)
inline const ParamRange kDepth = ParamRange::nonNegative(500.0);      // ht (m)
inline const ParamRange kThickness = ParamRange::nonNegative(1000.0); // δ (m)
inline const ParamRange kWidth = ParamRange::positive(10000.0);       // b, B (m)
inline const ParamRange kOpening = ParamRange::nonNegative(100.0);    // e (m)
inline const ParamRange kOpeningPositive = ParamRange::positive(100.0);  // D (m)
inline const ParamRange kRadius = ParamRange::positive(300.0);        // R (m)
inline const ParamRange kCoefficient = ParamRange::positive(1.0);     // φ, μ, σs
inline const ParamRange kContraction = ParamRange::closed(0.5, 1.0);  // ε

}  // namespace zkl

// Every number of the four layouts declared once (key, label, range): no
// negative height, depth, width or opening, nothing beyond any real gate,
// φ, μ, σs within (0, 1], the vertical contraction ε within 0.5 to 1. The
// bay count n is read as a whole number apart.
const ParamTable& gateParams();
// The key of a row of a layout ("H", "eps" …), empty for a row it lacks.
QString gateRowKey(const zkl::LayoutRows& rows, int row);
