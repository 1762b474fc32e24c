// Reservoir flood routing by the storage-indication method: from a start
// level, a table of levels with the outflow and storage at each, and an
// inflow hydrograph at equal periods, the level and outflow at the end of
// every period, the highest level and the outflow at that level.
//
// Continuity over one period of length dt, with V the storage and Q the
// outflow at its start (1) and end (2) and I the inflows:
//     V2/dt + Q2/2 = V1/dt - Q1/2 + (I1 + I2)/2
// so with F1 = V/dt + Q/2 and F2 = V/dt - Q/2 tabulated against the level,
// the end level is the level whose F1 equals F2(start level) plus the mean
// inflow. Single precision throughout. QtCore only.
#pragma once

#include <vector>

struct ThysInput {
    float Z0 = 0;           // start level, m
    float periodHours = 0;  // length of one period, h
    // The curve table, point 1 first: level m, outflow m3/s, storage in
    // 10 000 m3 as typed.
    std::vector<float> Z, Q, V;
    // Inflows at the hydrograph rows, row 1 (start of the flood) first; the
    // number of periods NT is I.size() - 1.
    std::vector<float> I;
};

// The tables the routing reads off, built afresh for every computation.
struct ThysTables {
    float dt = 0;  // s
    std::vector<float> Z, Q, F1, F2;
};
ThysTables buildThysTables(const ThysInput& in);

// Why a routing stopped before its last period.
enum class ThysStop {
    None,
    StartAbove,      // the start level lies above the table's top level
    IndicationAbove, // the end-of-period F1 lies above F1 of the top point
    LevelAbove,      // the end-of-period level lies above the top level
    BadSegment,      // two equal abscissas bracket a look-up
    LevelBelow,      // a level lies below the table's lowest level
    IndicationBelow, // the end-of-period F1 lies below F1 of the first point
};

struct ThysRow {
    float Z = 0;
    float Q = 0;
};

struct ThysResult {
    ThysTables tables;
    std::vector<ThysRow> rows;  // hydrograph rows 1 .. computed
    float Zmax = 0;
    float Qmax = 0;
    ThysStop stop = ThysStop::None;
    int stopRow = 0;      // hydrograph row (1-based) where the routing stopped
    float stopValue = 0;  // the value that found no segment
    float stopLimit = 0;  // the top (bottom, for the Below stops) of the table it was looked up in
    bool ok() const { return stop == ThysStop::None; }
};

// Nothing is extrapolated: a level or F1 outside the table stops the
// routing at that row.
ThysResult routeFlood(const ThysInput& in);
