// The side-weir computation: a weir of height P in the wall of a rectangular
// channel of width B; Q1 arrives, Q spills, Q2 = Q1 − Q goes on to a
// stage-discharge curve downstream; the specific energy is the same at
// both ends of the weir. Type 0 finds Q from the weir length b by rounds on
// the downstream discharge, type 1 the length b (and a check discharge)
// from Q in one pass. Single precision where values are stored. Inputs in,
// results out: no shared cell is read or written. QtCore only.
#pragma once

#include <QString>
#include <QVector>

struct SideWeirInput {
    int type = 1;        // 0: b known, Q sought; 1: Q known, b sought
    float Q1 = 0;        // channel discharge at the upstream end
    float given = 0;     // b (type 0) or Q (type 1)
    float P = 0, B = 0, m = 0, alpha = 0;
    QVector<float> hs;   // curve: downstream depths …
    QVector<float> Q;    // … and discharges, strictly rising
};

struct SideWeirResult {
    bool ok = false;
    QString message;       // why there is no result
    bool hasC = false;     // α equal to 90: C = 0.95·m
    float C = 0;
    float Q2 = 0, h2 = 0, v2 = 0, E = 0, h1 = 0, v1 = 0;
    float Q = 0, b = 0, Qcheck = 0;
    int rounds = 0;        // type 0
    bool converged = true; // type 0: met its tolerance within the round limit
};

// The depth of the curve for `Q2` (the first interval whose upper
// discharge is not below it; below the first point the first interval is
// extended). False above the last point.
bool sideWeirCurveDepth(const SideWeirInput& in, float Q2, float& depth);

// Fixed-point solve of E = h + Q1²/(2g·B²·h²) from h = 1.0, at most `limit`
// rounds, tolerance 0.00001.
float sideWeirUpstreamDepth(float E, float Q1, float B, int limit);

// φ(h) of the De Marchi varied-flow function.
double deMarchiPhi(double E, double P, double h);

SideWeirResult computeSideWeir(const SideWeirInput& in);
