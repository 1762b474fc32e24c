// The small calculators of the wave run-up window: the equivalent fetch of
// radial lengths, the equivalent slope coefficient of a slope with a
// platform or berm, and the design wind speeds, with their sub-report lines.
// Inputs in, results out; QtCore only.
#pragma once

#include "wave/core/waverunup.h"

#include <QString>
#include <QStringList>
#include <array>

namespace wave {

// ---------------------------------------------------------------------------
// Equivalent fetch

constexpr int kFetchPositions = 13;  // radials at 7.5°: −6 … +6

struct FetchInput {
    int stepCount = 12;        // 12 at 7.5°, 6 at 15°
    QString stepText = QStringLiteral("7.5");  // Δα as listed, degrees
    std::array<float, kFetchPositions> lengths{};  // by position k = i + stepCount/2
};

// Fe = Σ r cos²α / Σ cos α over the radials in use, single-precision sums.
float equivalentFetch(const FetchInput& in);
// The sub-report "_Fe.txt": 2 + stepCount + 1 lines.
QStringList fetchSubReport(const FetchInput& in, Code code);

// ---------------------------------------------------------------------------
// Equivalent slope coefficient

struct SlopeInput {
    Code code = Code::Dike;
    float mUp = 0, mDown = 0, dw = 0, B = 0;
    float length = 0;      // L of the wave run-up window's inputs
    float heightMean = 0;  // hm
    float meanDepth = 0;   // Hm (dam code)
};

enum class SlopeStatus {
    Untouched,   // dike code: the status bar stays as it is
    Standard,    // the standard status text, upright
    SingleSlope, // "(0.9～0.8)" text, italic
};

struct SlopeResult {
    float me = 0;
    QString text;        // what the result box and the slope box get
    QString note;        // dam code
    SlopeStatus status = SlopeStatus::Untouched;
    float ratio1 = 0;    // h1%/hm (dam code)
    float h1 = 0;
};

SlopeResult equivalentSlope(const SlopeInput& in);
QString singleSlopeStatus();
// The sub-report "_me.txt": 5 lines (dike code) or 8 (dam code).
QStringList slopeSubReport(const SlopeInput& in, const SlopeResult& r);

// ---------------------------------------------------------------------------
// Design wind speeds

// V = 1.5 V' in double, shown with up to 15 significant digits.
double designWindSpeed(double meanMax);
QString designWindText(double v);
QStringList designWindSubReport(const QString& meanMaxTyped);

QStringList heightItems();  // "2", "5", "10", "15", "20"
QString heightDefault();    // "10"
// The height factor K in per cent for a listed height (0 for any other).
int heightFactorPercent(int z);
// W10 = K/100 · Wz, kept as a single.
float windAt10m(int z, float wz);
QStringList wind10SubReport(int z, float wz);

} // namespace wave
