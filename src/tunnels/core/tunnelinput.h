// The tunnel window's grids as texts, and checking them once into the
// constant input of a run. QtCore only.
#pragma once

#include "platform/core/paramtable.h"
#include "tunnels/core/tunnelstate.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the window holds: the three option choices and the four input grids
// (labels where a report prints them). This is also the content of a ".SD"
// project file.
struct TunnelGrids {
    tunnel::CalcType calcType = tunnel::CalcType::Pressure;
    tunnel::Target target = tunnel::Target::GivenLevel;
    tunnel::Downstream downstream = tunnel::Downstream::Curve;
    QStringList paramLabels;           // MSFlexGrid1 column 0
    QStringList paramValues;           // MSFlexGrid1 column 1
    QList<QStringList> curveRows;      // MSFlexGrid2 rows 2..: columns 0..2
    QList<QStringList> segmentRows;    // MSFlexGrid3 rows 2..: columns 0..8
    QStringList conditionLabels;       // MSFlexGrid4 column 0
    QStringList conditionValues;       // MSFlexGrid4 column 1
};

// Checks and converts the general layout (types 0, 1, 2 and 4) into `in`.
// Rules: a given Q > 0; a given upstream level above the inlet floor; a, L
// > 0; i >= 0; v^2/(ga) >= 0; the segment count a whole number >= 1 that
// matches the segment rows; per segment l >= 0, zeta >= 0, n > 0, a known
// shape and the dimensions it uses > 0 (a gate-hole also b < 2r); with the
// curve a whole number of at least 2 points matching the curve rows, with
// rising discharges. On failure returns false with a message that names the
// row label (segments and points by number and column).
// (The type-3 layout has its own check, checkShortInletInputs(); the run
// picks the one for the chosen type, checkTunnelInputs() in tunnelrun.h.)
bool checkGeneralTunnelInputs(const TunnelGrids& g, TunnelInput& in, QString& error);

class InputChecker;

// The pieces of the check that every layout shares: the segment rows (as
// many as `count`) and the downstream curve's points (as many as `count`,
// with rising discharges). Each does nothing once `c` has failed.
void checkTunnelSegments(InputChecker& c, const TunnelGrids& g, int count,
                         std::vector<TunnelSegment>& segments);
void checkTunnelCurve(InputChecker& c, const TunnelGrids& g, int count,
                      std::vector<TunnelCurvePoint>& curve);
// What every layout checks alike: the segment count (row 10, a whole
// number >= 1), the downstream level or the curve's point count (row 11, a
// whole number >= 2), the segments (and the outlet's height) and the curve.
void checkTunnelTables(InputChecker& c, const TunnelGrids& g, TunnelInput& in);
// The end of a check: `out` = `in`, or false with the first failure in
// `error`.
bool endTunnelCheck(const InputChecker& c, const TunnelInput& in, TunnelInput& out, QString& error);

// The three option choices of the grids, as a start of the checked inputs
// (the discharge curve's target is the given level, whatever the grids say).
TunnelInput choicesOf(const TunnelGrids& g);
// A layout's keys with row 0 and row 11 as the choices make them.
QStringList layoutKeysFor(QStringList keys, const TunnelGrids& g);
