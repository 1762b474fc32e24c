// The inputs and working variables of the hydraulic-tunnel calculator.
//
// A run (computeTunnelRun(), tunnelrun.h) is computed from two things: the
// checked input (TunnelInput, made once by checkTunnelInputs() from the
// window's grids and never changed by a solver) and the little the previous
// run hands on (TunnelCarry). The run makes what every pass starts from
// (PassStart) once, starts each pass's TunnelState from it and from what the
// pass before left, and hands that state down: the solvers take the input as
// a constant and keep what they compute in the state, calling down into the
// shared pressurized-flow and regime routines (tunnelregime.h), the section
// (tunnelsection.h), the handbook charts (tunnelcharts.h) and the kit.
// Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Section shapes of a tunnel segment; the value is the item index of the
// shape list plus one (None: a text that is none of them).
enum class TunnelShape : int16_t {
    None = 0,
    Rectangle = 1,     // "矩形": b, di
    Circle = 2,        // "圆形": r
    GateHole = 3,      // "门洞形": b, di, r (b < 2r)
    StdGateHole = 4,   // "标准门洞形(底角修圆)": r
    Horseshoe = 5,     // "标准马蹄形": r
};

// Calculation types (Opt2), targets (Opt) and downstream conditions (Opt1);
// the value of each is its option's index, which the window and the
// project file convert at their edge (tunnelparams.h).
namespace tunnel {
enum class CalcType : int {
    Pressure = 0,
    SemiPressure = 1,
    Free = 2,
    ShortInlet = 3,
    Curve = 4,
};
constexpr int CalcTypeCount = 5;

enum class Target : int {
    GivenQ = 0,       // "已知泄流量求上游水位"
    GivenLevel = 1,   // "已知上游水位求泄流量"
};

enum class Downstream : int {
    Level = 0,        // "已知下游水位"
    Curve = 1,        // "已知下游水位流量关系曲线"
};

// Flow regime verdicts.
enum class Regime : int16_t {
    Free = 0,
    Pressure = 1,
    SemiPressure = 2,
};

constexpr float G = 9.81f;
constexpr float TwoG = 2.0f * 9.81f;   // 19.62 as the single-precision product
constexpr float Pi = 3.1415927f;
}  // namespace tunnel

// One row of the segment grid, checked and converted.
struct TunnelSegment {
    float l = 0;       // length li (m)
    TunnelShape shape = TunnelShape::Rectangle;
    float b = 0;       // bottom width bi (m)
    float di = 0;      // side-wall height di (m)
    float r = 0;       // radius r (m)
    float zeta = 0;    // local-loss coefficient
    float n = 0;       // roughness
};

// One point of the downstream stage-discharge curve.
struct TunnelCurvePoint {
    float level = 0;   // downstream level (m)
    float q = 0;       // discharge (m3/s)
};

// The rows of the short-pressurized-entrance layout (type 3) that the
// general layout does not have.
struct ShortInletParams {
    float gateFloor = 0;   // gate-hole floor at the end of the entrance (m)
    float La = 0;          // length of the pressurized entrance (m)
    float e = 0;           // gate opening (m)
    float B = 0;           // width at the contracted section (m)
    float eps = 0;         // vertical contraction coefficient of the gate
    float b = 0;           // bottom width of the free-surface tunnel (m)
    float n = 0;           // its roughness
    float delta = 0;       // absolute roughness of its surface (m)
};

// The parameter rows of the general layout (types 0, 1, 2 and 4) as
// numbers, with the segments and the curve, after every check passed (type
// 3 fills the rows it has and `inlet`). A run never changes it.
struct TunnelInput {
    tunnel::CalcType calcType = tunnel::CalcType::Pressure;
    // The discharge curve solves each level for its discharge: its target is
    // always the given level.
    tunnel::Target target = tunnel::Target::GivenLevel;
    tunnel::Downstream downstream = tunnel::Downstream::Curve;

    float row0 = 0;          // given Q, given upstream level or highest level
    float k1 = 0, froudeSquare = 0, k2s = 0;
    float a = 0, L = 0, i = 0;
    float inletFloor = 0, outletFloor = 0;
    int segmentCount = 0;
    float downstreamLevel = 0;   // known downstream level
    int curvePointCount = 0;     // known curve
    std::vector<TunnelSegment> segments;
    std::vector<TunnelCurvePoint> curve;
    // The height of the outlet's own section (tunnelSectionHeight() of the
    // last segment).
    float outletHeight = 0;

    // Entrance conditions of a semi-pressurized tunnel (MSFlexGrid4) and the
    // inlet weir coefficient of free-surface flow (parameter row 12); read
    // for the types that use them.
    int lkMethod = -1;           // 0 "计算法", 1 "查图法"
    float entranceMu = 0, entranceEta = 0, entranceR = 0;
    float weirM = 0;
    ShortInletParams inlet;      // type 3 only
};

// What one run hands the next: the values a solver or a report reads before
// it sets them itself. The solvers of a given level with the downstream curve
// start from the full-flow discharge at the downstream depth the last pass
// reached; a submerged outlet gives its verdict without deciding between k2m
// and k2s, so the report keeps the choice of the verdict before; a weir width
// and a submergence coefficient that cannot be computed (no critical depth,
// no ratio hc'/H) stay as they were. A fresh window starts from the defaults.
struct TunnelCarry {
    float downstreamDepth = 0;   // hd above the outlet floor (m)
    int16_t useK2sFlag = 0;      // the limit of the last mild/steep verdict: 0 k2m, 1 k2s
    float inletWidthB = 0;       // B of the free-surface weir (m)
    float sigmaS = 0;            // submergence coefficient of the weir
};

// What every pass starts from, whatever the pass before left: the given
// discharge or upstream level, and the known downstream depth. The run makes
// it once from the input (tunnelPassStart(), tunnelrun.h) and starts each
// pass from it; the discharge curve, whose levels set their own head and
// discharge, takes the downstream depth alone.
struct PassStart {
    std::optional<double> discharge;        // the given Q (m3/s)
    std::optional<float> upstreamLevel;     // the given upstream level (m)
    std::optional<float> downstreamDepth;   // the known downstream depth above the outlet floor (m)
};

// The pressurized-flow coefficients of the segments (pressureCoefficients(),
// tunnelregime.h).
struct PressureCoefficients {
    float outletArea = 0;        // w, the outlet's full area (m2)
    float mu = 0;                // discharge coefficient
    float k2m = 0;               // limit between semi-pressurized and pressurized flow, mild slope
    float lossSum = 0;           // sum of zeta_k + 2g l_k/(C_k^2 R_k)
    float weightedLossSum = 0;   // the same, each times (w/w_k)^2
};

// A downstream depth read from the stage-discharge curve.
struct DownstreamPoint {
    float depth = 0;             // above the outlet floor (m)
    bool extrapolated = false;   // beyond the curve's first or last point
};

// The flow-regime judgement (JudgeFlowRegime(), tunnelregime.h).
struct RegimeVerdict {
    tunnel::Regime regime = tunnel::Regime::Free;
    // The limit the mild/steep rule used: 0 k2m (mild), 1 k2s (steep). A
    // submerged outlet needs neither and keeps the one before.
    int16_t useK2sFlag = 0;
    float fullFlowQ = 0;         // the body's full-flow discharge at depth a
    float hk = 0;                // its critical depth
};

// The working variables of a run: what the solvers compute, pass by pass,
// from a constant TunnelInput.
struct TunnelState {
    // Each pass starts Q, H and hd from the input.
    double TunnelDischarge = 0;   // Q (m3/s): single when read, double when computed
    float UpstreamHead = 0;       // H above the inlet floor (m)
    float DownstreamDepth = 0;    // hd above the outlet floor (m)
    // The short pressurized entrance: the upstream level, given or found.
    float UpstreamLevel = 0;

    // The last judgement, the pressure coefficients it used, and the last
    // depth read from the downstream curve.
    RegimeVerdict Verdict;
    PressureCoefficients Pressure;
    DownstreamPoint Downstream;
    // The coefficients of the formula in use: the pressurized mu and w, the
    // entrance mu of semi-pressurized flow, the gate's of the short entrance.
    float FlowCoefMu = 0;
    float OutletArea = 0;

    // Solver bookkeeping.
    float TrialValue = 0;
    float LowerBound = 0;
    float UpperBound = 0;
    int SolverPass = 0;

    // Semi-pressurized and free-surface flow.
    int16_t LongShortState = 0;   // 0 short, 1 long, 2 unstable flow
    float EntranceEta = 0;
    float HcTargetArea = 0;
    float InletDepthHc = 0;       // hc'
    float HcPrevDepth = 0;
    float LengthLkCalc = 0;       // Lkm or Lks of the calculation method
    float LengthLk = 0;           // Lk of the chart method or of free flow
    double ProfileDepth = 0;
    float ProfileEndDepth = 0;
    float DepthStep = 0;
    float SigmaS = 0;
    float InletWidthB = 0;

    // The given upstream level leaves no head over the outlet crown: the
    // tunnel cannot discharge (Q = 0).
    bool NoHeadAtCrown = false;
};
