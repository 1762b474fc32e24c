// Wave run-up on dike and earth-rock dam slopes: wind-wave elements, wind
// set-up, run-up with its four factor tables and the wave-height frequency
// ratio, under the dike code (GB 50286-98) and the dam code (SL 274-2001).
//
// Every routine takes its inputs as arguments and returns its results; none
// reads a window or a shared cell, so the wave run-up window and its helper
// calculators call the same routines.
//
// Units: wind speed m/s, lengths and heights m, periods and durations s,
// angles in degrees unless named otherwise, frequencies P in per cent.
// Hydraulic quantities are single precision; g, 2g, 2π and π are the
// single-precision constants below.
#pragma once

#include <optional>

namespace wave {

constexpr float kG = 9.81f;
constexpr float kTwoG = 19.62f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;

// The wave-length iteration goes on until L changes by less than this part
// of itself, within kMaxLengthSteps steps.
constexpr float kLengthRelTolerance = 1e-6f;
constexpr int kMaxLengthSteps = 200;

// The run-up formulas: the base run-up R0 up to this slope coefficient, the
// √(L·H̄) formula from kSteepSlopeEnd on; between them the two are bridged.
constexpr float kGentleSlopeEnd = 1.25f;
constexpr float kSteepSlopeEnd = 1.5f;
// The largest slope coefficient the run-up tables cover.
constexpr float kMaxSlopeM = 5.0f;
// The largest angle β' the obliquity table covers (degrees).
constexpr float kMaxObliquity = 60.0f;
// The largest H̄/d of the dike code's frequency conversion table.
constexpr float kMaxConversionRatio = 0.5f;

enum class Code { Dike = 0, Dam = 1 };
enum class Formula { Putian = 0, Hedi = 1, Guanting = 2 };

// th(x); large arguments give 1 (the exponential form overflows there).
float CalcTanh(double x);

// ---------------------------------------------------------------------------
// Wave elements

struct ElementsInput {
    Code code = Code::Dike;
    Formula formula = Formula::Putian;  // read under the dam code only
    float W = 0;   // wind speed V or W
    float F = 0;   // fetch F or D
    float d = 0;   // mean depth along the fetch, d or Hm
    float H = 0;   // depth in front of the dam (the dam code's wave length)
};

// Which height formulaHeight stands for.
enum class HeightClass {
    None = 0,        // no class (Guanting outside 20 ≤ X ≤ 1000, or no formula height)
    FivePercent = 1, // Guanting, 20 ≤ X ≤ 250: the 5 % height
    TenPercent = 2,  // Guanting, 250 < X ≤ 1000: the 10 % height
    PutianUsed = 3,  // the wave length came from the Putian iteration
};

struct Elements {
    float heightMean = 0;    // H̄ (hm), always the Putian height
    float period = 0;        // T (Tm)
    float minDuration = 0;   // tmin, dike code only (0 under the dam code)
    float fetchNumber = 0;   // X = gF/W²
    HeightClass heightClass = HeightClass::None;
    bool hasFormulaHeight = false;
    double formulaHeight = 0; // Hedi 2 % height or Guanting 5 %/10 % height
    float length = 0;        // L (Lm)
    int lengthSteps = 0;     // iterations of the Putian wave length (0 otherwise)
    bool lengthConverged = true;
};

Elements CalcWaveElements(const ElementsInput& in);

// ---------------------------------------------------------------------------
// Wind set-up and run-up

// e = K·W²·F·cos β / (2g·d), β in radians.
float CalcWindSetup(float K, float W, float F, float d, float betaRad);

float LookupKw(float windDepthNumber);
// R0 for m ≤ 1.25 (a negative m extrapolates the first segment).
float LookupSlopeFactors(float m);
// Kβ for β' ≤ 60 degrees; nothing above.
std::optional<float> LookupKbeta(Code code, float obliquityDeg);
// Kp (dike) or Rp/Rm (dam) for a listed P; nothing for any other P.
std::optional<float> LookupRunupFreqRatio(float P, float heightDepthRatio);

struct RunupInput {
    Code code = Code::Dike;
    float W = 0;
    float depth = 0;        // d (dike) or H (dam)
    float heightMean = 0;   // H̄
    float length = 0;       // L
    float m = 0;
    float KDelta = 0;
    float P = 0;
    bool useObliquity = false;
    float obliquity = 0;    // β', degrees
};

struct Runup {
    float windDepthNumber = 0;  // W/√(gh)
    float Kw = 0;
    bool hasSlopeFactor = false;
    float slopeFactor = 0;      // R0, m ≤ 1.25 only
    float Kbeta = 1;
    float heightDepthRatio = 0; // H̄/h
    bool hasFreqRatio = false;
    float freqRatio = 0;        // Kp or Rp/Rm
    bool computed = false;      // false for 1.25 < m < 1.5, or a factor outside its table
    float Rp = 0;
};

// One run-up by the formula of m; nothing for 1.25 < m < 1.5.
Runup CalcRunupHeight(const RunupInput& in);

// Hp/H̄ of the design code's table: dike code by P and x = H̄/d
// (interpolated, x ≤ 0.5), dam code by P and x = hm/Hm (two classes).
// Nothing for an unlisted P or, under the dike code, x above 0.5.
std::optional<float> LookupWaveFreqRatio(Code code, float P, float x);

// ---------------------------------------------------------------------------
// The whole computation of the wave run-up window

struct RunInput {
    Code code = Code::Dike;
    Formula formula = Formula::Putian;
    float W = 0, F = 0, d = 0, H = 0;
    float K = 0;
    float betaDeg = 0;
    float m = 0;
    float KDelta = 0;
    float P = 0;
    bool useObliquity = false;
    float obliquity = 0;
    bool convertHeight = false;  // dike code: the frequency conversion
    float conversionP = 0;
};

struct RunResult {
    bool ok = true;
    float damDepth = 0;   // H as read
    Elements elements;
    float setup = 0;
    Runup runup;          // the factors of the last run-up call
    bool bridged = false; // 1.25 < m < 1.5
    float R1 = 0;         // m = 1.25
    float R2 = 0;         // m = 1.5
    float Rp = 0;
    // Dike code with the conversion.
    std::optional<float> conversionRatio;
    float freqWaveHeight = 0;
    // Dam code.
    float hdRatio = 0;                 // hm/Hm
    std::optional<float> ratio14;      // h14%/hm
    float hs = 0;
};

RunResult computeRun(const RunInput& in);

} // namespace wave
