// The simplified dam-break flood model: the peak outflow QM through the
// breach, the depth HW in the breach and the depth HM at the downstream face
// of the dam, then the peak routed down the valley with a family of
// dimensionless routing curves, giving at every downstream section the
// Froude number FC, the curve parameter VX, the peak Qx, the maximum depth
// Hx, the travel time TP of the peak and the times Tt and TD at which the
// flooding depth HF is reached and left again.
//
// Units: the input record is metric (m, m², m³, m³/s, minutes); the model
// works in feet, acres and cubic feet per second and hands back metric
// results (QM, Qx in m³/s; HW, HM, Hx in m; TP, Tt, TD in hours).
//
// Arithmetic is double precision; the quantities the model keeps in single
// precision (the input record, the reservoir volume W, the flooding depths
// HF, the reach accumulators, VX, the term a3 of the instantaneous-failure
// formula, the discharge handed to the depth routine, the roughness and the
// stage-discharge coefficient K) are floats here too, so the worked values
// reproduce. QtCore only.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace dambreak {

// Unit conversions of the model (metric to foot-second units).
constexpr double kFeetPerMetre = 3.281;
constexpr double kCubicFeetPerCubicMetre = 35.31;
constexpr double kSquareMetresPerAcre = 4047;
constexpr double kSquareFeetPerAcre = 43560;

// Failure durations at or below this (minutes) break the dam at once.
constexpr float kInstantFailureMinutes = 0.001f;
// The weighting-factor iteration ends when R1 changes by this or less, or
// after so many passes.
constexpr double kWeightTolerance = 0.05;
constexpr int kWeightPasses = 5000;
// The submergence correction ends when Q changes by this share or less, or
// after so many steps.
constexpr double kSubmergenceTolerance = 0.05;
constexpr int kSubmergenceSteps = 10;
// Ranges held outside the curve table.
constexpr double kCurveXMin = 0.00001;
constexpr double kCurveXMax = 20;
constexpr float kCurveVXMin = 1.0f;
constexpr float kCurveVXMax = 5.0f;

// The dimensionless routing curves: fifteen curves, three Froude families
// (FC 0.25, 0.5, 0.75) of five curves each (VX 1 to 5), the ordinate Y in
// percent of QM at nine abscissae X (distance over Xc).
constexpr int kCurveCount = 15;
constexpr int kCurvePoints = 9;
struct CurveTable {
    std::array<double, kCurvePoints> x;          // CurveX
    std::array<float, kCurveCount> vx;           // CurveVX
    std::array<float, kCurveCount> fc;           // the family's Froude number
    std::array<float, kCurveCount * kCurvePoints> y;  // CurveY: c + 15 * r
    float at(int curve, int point) const { return y[std::size_t(curve + kCurveCount * point)]; }
};
const CurveTable& curveTable();

// The input record, as the window gives it (metric). Section i runs from 0
// (the dam site) to n1; the depth list hh serves every section.
struct Input {
    int n1 = 0;     // number of reaches
    int n2 = 0;     // depth-width pairs per section
    float B = 0;    // dam length, m
    float B1 = 0;   // mean breach width, m
    float H = 0;    // depth upstream of the dam before the failure, m
    float TF = 0;   // failure duration, min
    float AS = 0;   // mean reservoir surface during TF, m²
    float W = 0;    // reservoir volume at the depth H, m³
    float Qo = 0;   // initial discharge at the dam site, m³/s
    std::vector<float> HH;               // n2 depths, m
    std::vector<std::vector<float>> BB;  // [section][pair] river widths at those depths, m
    // Per section 0 .. n1: distance from the dam XX (m), roughness NN,
    // slope S, the depth HV above which the width hardly grows (m).
    std::vector<float> XX, NN, S, HV;
    // Per section 1 .. n1 (entry 0 unused): start value R1 of the weighting
    // factor, lateral inflow QQ (m³/s), flooding depth HF (m).
    std::vector<float> R1, QQ, HF;
};

// The record in foot-second units: lengths Int(3.281 v) ft, discharges and
// volumes Int(35.31 v), AS in acres (not truncated); TF, NN, S, R1 as given.
Input toFootUnits(const Input& metric);

// Width = k · depth^m, least squares of log10 width on log10 depth; m and
// k each rounded to two decimals (k from the rounded m).
struct WidthLaw {
    double m = 0;
    double k = 0;
};
WidthLaw fitWidthLaw(const std::vector<double>& depths, const std::vector<double>& widths);

// The depth that carries discharge q (cfs) in a section of width law `law`
// with slope S, roughness n and the depth HV above which the width is held.
struct DepthResult {
    float K = 0;      // stage-discharge coefficient
    double Qv = 0;    // discharge at the depth HV
    float q = 0;      // the discharge asked for, as the model holds it
    double h = 0;     // the depth, ft
    bool belowHV() const { return double(q) < Qv; }
};
DepthResult depthFromDischarge(float q, const WidthLaw& law, double S, float n, double HV);

// Family value (percent) of curves c0 .. c0 + 4 at x (held to the table's
// abscissae) for vx (held to 1 .. 5).
double curveFamily(double x, float vx, int c0);
// The routing ratio Qx / QM at x for vx and fc: the three family values,
// interpolated in fc (fc outside 0.25 .. 0.75 takes the 0.75 family), the
// percentage rounded to a whole number. `percent` gets the unrounded value.
double routingRatio(double x, float vx, double fc, double* percent = nullptr);

// Int(10^d · v + 0.5) / 10^d.
double roundTo(double v, int decimals);

// The breach outflow in foot-second units, before conversion back.
struct Breach {
    bool instantaneous = false;
    double G = 0;        // time-dependent breach: the breach term (HW = G²)
    double QM = 0;       // cfs
    double HW = 0;       // ft (time-dependent breach only)
    double HM = 0;       // ft
    int correctionSteps = 0;  // submergence steps taken (0: none ran)
    int stepTaken = 0;        // the history step whose values were kept
};
// From the record in foot-second units and the dam site's width law.
Breach breachOutflow(const Input& ft, const WidthLaw& dam);

struct SectionRow {
    int p = 0;
    double FC = 0;
    float VX = 0;
    double VXcomputed = 0;  // W / A / Xc of the last pass, before VX is held to 1 .. 5
    double Qx = 0;   // m³/s, whole
    double Hx = 0;   // m
    double TP = 0;   // h
    double Tt = 0;   // h
    double TD = 0;   // h
    bool timesValid = true;  // false when Qx <= Qo (Tt and TD have no value)
    int passes = 0;          // weighting-factor passes
};

enum class Status {
    Ok,
    DamNotFinite,      // QM, HW or HM not finite or not positive
    SectionNotFinite,  // a value of section `badSection` not finite (or its
                       // distance parameter Xc not positive)
};

struct Result {
    Status status = Status::Ok;
    bool instantaneous = false;
    double QM = 0;  // m³/s, whole
    double HW = 0;  // m, one decimal (time-dependent breach only)
    double HM = 0;  // m, one decimal
    Breach breach;  // foot-second values before conversion
    std::vector<SectionRow> rows;  // sections 1 .. the last one computed
    int badSection = 0;
    const char* badQuantity = "";  // "QM", "HW", "HM", or a row's value name
};

// The whole model. The input must have passed the window's checks (sizes
// consistent, depths and widths at least one foot, distances increasing);
// a value that comes out not finite stops the run with the status saying
// where.
Result calcDamBreak(const Input& metric);

} // namespace dambreak
