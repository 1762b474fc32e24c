// The gate-outflow computation: the discharge through the bays of a plane
// or radial gate on a broad-crested sill, a practical-weir sill or a
// practical weir with a breast wall, with the flow-type and range checks,
// free or submerged outflow and the approach velocity; the gate angle θ;
// the submergence coefficient σs of the practical-weir sills; the tables of
// the vertical contraction coefficient ε. Inputs in, results out: no shared
// cell is read or written. QtCore only.
#pragma once

#include "gates/core/gateparams.h"
#include "platform/core/gridreader.h"
#include "platform/core/paramtable.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class InputChecker;

// The values of one press, read from the grid of the chosen layout (rows
// the layout does not have stay 0).
struct GateInput {
    zkl::Sill sill = zkl::Sill::BroadCrest;
    zkl::Gate gate = zkl::Gate::PlaneGate;
    QString sillName, gateName;
    float H = 0, P = 0, delta = 0, P2 = 0, ht = 0;
    int16_t n = 0;
    float b = 0, B = 0, e = 0, phi = 0;
    float C = 0, R = 0;             // radial gate
    float Hd = 0, D = 0, mu = 0;    // breast wall
    float eps = 0, sigma = 0;
};

// Reads and checks every row the layout uses: a cell that is empty or not
// a number, a bay count that is no whole number of 1 to 32767, and values
// on which the formulas cannot go on (H, b, B, ε, σs not positive,
// (P + H)·B zero, R zero, C equal to e, |C − e| above R, D or μ not
// positive on the breast wall) stop the reading with a message naming the
// row.
void readGateGrid(const GridColumns& grid, int sillIndex, int gateIndex, InputChecker& checker, GateInput& in);


// θ in degrees from x = (C − e)/R: atn(√(1 − x²)/x)·180/3.1415927, the
// arc-cosine of x for 0 < x ≤ 1 (a negative x gives a negative angle).
// False where it is undefined (R = 0, x = 0, |x| > 1).
bool gateAngle(float C, float e, float R, float& theta);

// hc'' = (√(8q²/(9.81·hc³) + 1) − 1)·hc/2 with q = Q/b.
float conjugateDepth(float hc, float Q, float b);

// One step of the discharge iteration from the discharge `Qprev`.
struct GateStep {
    int refusal = 0;         // 0, or the number of the rejection message (1 to 4)
    QString refusalText;     // its text
    bool failed = false;     // a head or discharge that is no number (message in refusalText)
    float hs = 0, v0 = 0, H0 = 0, theta = 0, hc = 0, hc2 = 0;
    bool submerged = false;
    float mu = 0, sigma = 0;
    bool orificeOpening = false;  // breast wall with e ≥ D: Hz and the opening formula
    float Hz = 0;
    float Q = 0;
};
GateStep gateStep(const GateInput& in, float Qprev);

// A whole press: steps from Q = 0 until Q changes by less than 0.001 % of
// its value between two steps, at most gateStepLimit() steps.
struct GateResult {
    int refusal = 0;
    QString refusalTitle, refusalText;
    int steps = 0;
    bool settled = false;
    GateStep last;
    // h = x·H behind the gate (submerged outflow on the practical-weir
    // sills) when the σs formulas have a real root for these inputs.
    bool hasExitDepth = false;
    float exitDepth = 0;
};
int gateStepLimit();  // 50
GateResult computeGateOutflow(const GateInput& in);

// The σs formula of the practical-weir sills (each result kept in single
// precision before the next step).
struct SigmaFormula {
    bool rootOk = false;   // β²/4 ≥ γ: x is real
    bool sigmaOk = false;  // σs real as well
    float mu = 0, a = 0, beta = 0, gamma = 0, x = 0, sigma = 0;
};
SigmaFormula sigmaFormula(zkl::Gate gate, float H, float P2, float ht, float e, float phi);

// The σs button: free outflow, the chart (broad-crested sill) or the
// formula, from the discharge of the window's last completed press.
struct SigmaButtonInput {
    zkl::Sill sill = zkl::Sill::BroadCrest;
    zkl::Gate gate = zkl::Gate::PlaneGate;
    float H = 0, P2 = 0, ht = 0, b = 0, e = 0, phi = 0, eps = 0;
    float windowQ = 0;
};
void readSigmaButtonGrid(const GridColumns& grid, int sillIndex, int gateIndex, InputChecker& checker,
                         SigmaButtonInput& in);
struct SigmaButtonResult {
    enum class Kind { Free, Chart, Formula, NoRoot } kind = Kind::Free;
    float hc = 0, hc2 = 0, hs = 0, dz = 0;
    SigmaFormula formula;
    QString message;  // NoRoot: why the formula has no result
};
SigmaButtonResult sigmaButton(const SigmaButtonInput& in);

// The contraction tables: 3-4-1 (plane gate, by e/H) and 3-4-2 (radial
// gate, by θ in degrees).
struct EpsTable {
    QString name;       // "表3-4-1"
    QString title;      // "平板闸门垂直收缩系数ε"
    QString axisLabel;  // "闸门相对开度(e／H)"
    QStringList axis;   // " 0.10" …
    QStringList values; // " 0.615" …
    QString queryLabel; // "e/H=" or "θ="
};
EpsTable epsTable(zkl::Gate gate);
QString epsTableTip();  // "垂直收缩系数ε，点击可以选取ε值"

// Texts of the rejections ("重新选择").
QString gateRefusalTitle();
QString gateRefusalText(int number, const QString& detail = QString());
