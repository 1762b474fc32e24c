// The curve and table look-ups of the diversion-system solver: the valve
// and guide-vane laws τ(t), the runaway curve ao(n1'), the surge-chamber
// curve (level and tunnel flow against time), the turbine table Q1' and η
// over (τ, n1') and the three pump tables n and m over (h, v).
//
// The tables are built once per computation from a pipe's boundary data
// (buildPipeTables) into typed 1-based arrays; the look-ups then allocate
// nothing. One 1-D search serves every curve and one 2-D search every table:
//
//   1-D: the first point whose abscissa exceeds x and the point before it,
//        y = y2 − (y2 − y1)(x2 − x)/(x2 − x1) in single precision; a query
//        equal to a point's abscissa gives that point's value.
//   2-D: the column J is the first whose axis value exceeds the column
//        query; the rows are bracketed once, the same way, and both
//        columns J and J − 1 are interpolated over that row interval; then
//        across the columns. J = 1 takes the first column's value.
//
// Outside a curve or table the value is that of its edge (first or last
// point, row or column) and the result says it clamped; a query equal to
// the last point or row is exact and does not count as clamped.
//
// QtCore only.
#pragma once

#include "waterhammer/core/sjfmodel.h"

#include <QString>
#include <array>

namespace sjf {

// A curve of up to 100 points, 1-based (index 0 unused).
struct CurveTable {
    int n = 0;
    std::array<float, kMaxCurvePoints + 1> x{};
    std::array<float, kMaxCurvePoints + 1> y{};
};

// A characteristic table of up to 30 rows × 30 columns holding two value
// tables over the same axes (Q1' and η, or n and m), 1-based.
struct CharTable {
    int rows = 0;
    int cols = 0;
    std::array<float, kMaxTableRows + 1> rowAxis{};    // τ or h
    std::array<float, kMaxTableGroups + 1> colAxis{};  // n1' or v
    std::array<std::array<float, kMaxTableGroups + 1>, kMaxTableRows + 1> a{};  // Q1' or n
    std::array<std::array<float, kMaxTableGroups + 1>, kMaxTableRows + 1> b{};  // η or m
};

// What a pipe's boundary needs from its curves and tables.
struct PipeTables {
    CurveTable opening;       // valve or guide-vane law τ(t) of the outlet's type
    CurveTable runaway;       // ao (mm) against n'1r
    CurveTable surgeLevel;    // chamber level (m) against t
    CurveTable surgeTunnel;   // tunnel flow (m3/s) against t
    CharTable turbine;        // Q1' (a) and η (b) over τ and n1'
    std::array<CharTable, 3> pump;   // pump, braking, turbine zone: n (a) and m (b) over h and v
};

struct Lookup {
    float value = 0;
    bool clamped = false;
};

struct Lookup2 {
    float a = 0;      // Q1' or n
    float b = 0;      // η or m
    bool clamped = false;
};

// The 1-D search and interpolation on a curve.
Lookup interpCurve(const CurveTable& c, float x);
// The 2-D search on a table: rows by `rowQ`, columns by `colQ`; both value
// tables share the brackets.
Lookup2 interpTable(const CharTable& t, float rowQ, float colQ);

// The named look-ups of the solver.
inline Lookup InterpValveOpening(const PipeTables& t, float time) { return interpCurve(t.opening, time); }
inline Lookup InterpVaneOpeningConstSpeed(const PipeTables& t, float time) { return interpCurve(t.opening, time); }
inline Lookup InterpVaneOpeningVarSpeed(const PipeTables& t, float time) { return interpCurve(t.opening, time); }
// The guide-vane opening (mm) at which `unitSpeed` is the runaway unit speed.
inline Lookup InterpRunawayCurve(const PipeTables& t, float unitSpeed) { return interpCurve(t.runaway, unitSpeed); }
struct SurgeNow {
    float level = 0;        // SurgeLevelNow (m)
    float tunnelFlow = 0;   // TunnelFlowNow (m3/s)
    bool clamped = false;
};
SurgeNow InterpSurgeChamberCurve(const PipeTables& t, float time);
Lookup InterpUnitDischarge(const PipeTables& t, float tau, float unitSpeed);
Lookup InterpTurbineEfficiency(const PipeTables& t, float tau, float unitSpeed);

// The pump zone: v > 0 pump table (0); v ≤ 0 with α > 0 braking (1);
// otherwise turbine (2).
int pumpZone(float v, float alpha);
struct PumpLookup {
    float speed = 0;    // PumpTableSpeed, relative speed n
    float torque = 0;   // PumpRelTorque, relative torque m
    int zone = 0;
    bool clamped = false;
};
// h = head / upstream head, v = velocity / rated velocity, α the relative
// speed estimate.
PumpLookup CalcPumpBoundary(const PipeTables& t, float h, float v, float alpha);

// Builds pipe p's tables from its boundary data for its outlet code.
// Returns an empty text when they can be used, otherwise the first problem,
// naming the pipe and the grid: a count of 0 or beyond the points entered,
// a cell without a number, an axis not rising strictly.
QString buildPipeTables(const PipeBoundary& b, int p, PipeTables& out);

} // namespace sjf
