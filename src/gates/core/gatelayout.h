// The fixed tables of the gate-outflow window ("闸孔出流"): the sill and gate
// lists, the four grid layouts by sill and gate (rows, labels, defaults),
// where each coefficient stands and where the two coefficient buttons go.
// QtCore only.
#pragma once

#include <QString>
#include <QStringList>

namespace zkl {

enum Sill { BroadCrest = 0, PracticalSill = 1, BreastWall = 2, SillCount = 3 };
enum Gate { PlaneGate = 0, RadialGate = 1, GateCount = 2 };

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

}  // namespace zkl
