// Water-level oscillation in the surge chamber at the downstream end of a
// pressure tunnel, for four chamber types, after a change of the turbine
// flow: sudden rejection of full load, sudden acceptance of full load and,
// when the user gives one, a series of turbine flows step by step.
//
// The tunnel's momentum equation and the chamber's continuity equation are
// integrated with the classical fourth-order Runge–Kutta scheme at a fixed
// step dt over one and a half periods of the mass oscillation.
//
// Units: areas m², lengths and levels m, flows m³/s, times s. Levels zc and
// zp are relative to the reservoir level of the load case (m, upwards).
//
// Arithmetic is in double; the quantities that the method keeps in single
// precision (T, hs, h3, Qc, Qov, the stage increments, the coefficients of
// types 2 and 4, To) are held as float, so the results reproduce the
// method's own worked values. QtCore only (no Qt at all, in fact).
#pragma once

#include <cstdint>
#include <vector>

namespace surge {

enum class ChamberType {
    Differential = 1,  // 差动式: riser inside an outer chamber
    Throttled = 2,     // 阻抗式: chamber behind a throttle orifice
    Simple = 3,        // 圆筒式: simple cylindrical shaft
    Double = 4,        // 双室式: shaft with an upper and a lower chamber
};

// What every type reads.
struct Common {
    int M = 0;           // number of time steps (1 … 32767)
    double F = 0;        // tunnel cross-section area
    double L = 0;        // tunnel length
    double K0 = 0;       // tunnel loss coefficient (velocity heads)
    double Qo = 0;       // tunnel flow at full load
    float To = 0;        // closing (and opening) time of the guide vanes
    double Zo = 0;       // highest reservoir level
    double Z = 0;        // lowest reservoir level
    double Zd = 0;       // elevation of the turbine guide vanes
    std::vector<double> flows;  // given turbine flows of steps 0, 1, … (may be empty)
};

// Type 1: differential chamber.
struct DifferentialChamber {
    double Fc = 0;   // riser area
    double D = 0;    // mean diameter of the riser's overflow rim
    double Zs = 0;   // elevation of the riser top
    double Fp = 0;   // outer chamber area
    double Dp = 0;   // outer chamber diameter above the riser top
    double Fo = 0;   // orifice area
    double M1 = 0, M2 = 0;  // orifice discharge coefficients: riser → outer, outer → riser
    double M3 = 0, M4 = 0;  // overflow discharge coefficients: into the outer chamber, into the riser
};

// Type 2: throttled chamber.
struct ThrottledChamber {
    double Fc = 0;  // chamber area
    double Fo = 0;  // orifice area
    float M1 = 0, M2 = 0;  // orifice loss coefficients (orifice area): inflow, outflow
};

// Type 3: simple chamber.
struct SimpleChamber {
    double Fc = 0;  // chamber area
};

// Type 4: double chamber.
struct DoubleChamber {
    double F1 = 0, F2 = 0, F3 = 0;  // upper chamber, shaft, lower chamber areas
    double Z1 = 0;  // bottom of the upper chamber
    double Z2 = 0;  // top of the lower chamber
    double Z3 = 0;  // bottom of the lower chamber
    // Loss coefficients (shaft area): into / out of the upper chamber, up out
    // of / down into the lower chamber, up into / down out of it.
    float M1 = 0, M2 = 0, M3 = 0, M4 = 0, M5 = 0, M6 = 0;
};

struct Input {
    ChamberType type = ChamberType::Simple;
    Common common;
    DifferentialChamber differential;  // type 1
    ThrottledChamber throttled;        // type 2
    SimpleChamber simple;              // type 3
    DoubleChamber twin;                // type 4
};

// The oscillation period (single precision) that sizes the time step.
float period(const Input& in);
// dt = 1.5·T/M: the M steps span one and a half periods.
double timeStep(float T, int M);

enum class LoadCase {
    GivenSeries = 0,  // 给定的任意使用工况
    Rejection = 1,    // 突然丢弃满负荷工况
    Acceptance = 2,   // 突然开启满负荷工况
};

struct Extreme {
    float value = 0;
    int step = 0;
};

// One load case: the step series (index = step; the series are as long as
// the step tables, 10·(Int(M/10) + 1), of which steps 0 … M are computed)
// and the extremes over steps 0 … M.
struct CaseResult {
    LoadCase which = LoadCase::Rejection;
    double reservoirLevel = 0;  // the reservoir level the case is referred to
    std::vector<double> zc, zp, Q, q, Qp;
    std::vector<float> Qov;
    Extreme Qmax, Qmin, zcMax, zcMin, zpMax, zpMin;
    // The turbine head at the start of a rejection or an acceptance: the
    // case's reservoir level plus the chamber's starting level zc(0), above
    // the distributor level Zd. The turbine law scales the full-gate flow by
    // the root of the head over this one, so a case that starts without a
    // positive head is not computed (computed false, its series left at 0).
    double startHead = 0;
    bool computed = true;
    // The first step at whose start the turbine head was not positive, or
    // -1: from that step on the full-gate flow keeps the value of the step
    // before (the root of a negative ratio gives no flow).
    int headHeldStep = -1;
};

struct Result {
    float T = 0;
    double dt = 0;
    std::vector<CaseResult> cases;  // the given series (when there is one), rejection, acceptance
    // False when a state value of a computed case came out infinite, not a
    // number or beyond any real work (a level beyond ±100 km, a flow beyond
    // 10⁷ m³/s): the scheme did not hold for these inputs.
    bool plausible = true;
    // Whether any case was computed, and whether some case was not.
    bool anyComputed() const;
    bool anySkipped() const;
};

Result computeSurge(const Input& in);

// The step tables hold 10·(Int(M/10) + 1) steps; a datum beyond them is
// ignored.
int stepTableSize(int M);

// The three stage routines, one Runge–Kutta stage each, exposed for tests.
struct StageIn {
    double zc = 0;   // zc(i) of the step
    double zp = 0;   // zp(i) of the step
    float dc = 0;    // stage offset of zc
    float dp = 0;    // stage offset of zp
    double Qs = 0;   // stage tunnel flow
    double qs = 0;   // stage turbine flow
};
struct StageOut {
    float dQ = 0, dzc = 0, dzp = 0;
    double Qp = 0;   // type 1: the stage's orifice flow
    float Qov = 0;   // type 1: the stage's overflow
    double area = 0; // single-level types: the chamber area in use
};
// Levels of the chamber parts above the reservoir level of the case.
struct CaseLevels {
    float hs = 100000.0f;  // type 1: riser top
    double h1 = 0, h2 = 0; // type 4: upper-chamber bottom, lower-chamber top
    float h3 = 0;          // type 4: lower-chamber bottom
};
StageOut stepSingleLevel(const Input& in, const CaseLevels& lv, double dt, const StageIn& s);
StageOut stepDifferential(const Input& in, const CaseLevels& lv, double dt, const StageIn& s);
StageOut stepAboveRiser(const Input& in, double dt, const StageIn& s);

} // namespace surge
