#include "wave/core/waverunup.h"

#include <cmath>

namespace wave {

namespace {

// Two-point linear interpolation, worked out in double and kept as single.
float interpolate(double x, double y1, double x1, double y2, double x2)
{
    return float(y2 - (y2 - y1) * (x2 - x) / (x2 - x1));
}

// Piecewise-linear look-up over break points xs[0..n-1] with segments
// (left, right]; x ≤ xs[1] uses the first segment.
float piecewise(const double* xs, const double* ys, int n, float x)
{
    for (int i = 1; i < n - 1; ++i)
        if (x <= float(xs[i]))
            return interpolate(x, ys[i - 1], xs[i - 1], ys[i], xs[i]);
    return interpolate(x, ys[n - 2], xs[n - 2], ys[n - 1], xs[n - 1]);
}

} // namespace

float CalcTanh(double x) { return float(std::tanh(x)); }

Elements CalcWaveElements(const ElementsInput& in)
{
    Elements e;
    const float W = in.W;
    const float F = in.F;
    const float d = in.d;
    const double W2 = std::pow(double(W), 2);

    // Mean height, Putian formula, with the mean depth under both codes.
    const double A = 0.7 * std::pow(double(kG * d) / W2, 0.7);
    const float t1 = CalcTanh(A);
    const double Hp = 0.13 * double(t1);
    const double B = 0.0018 * std::pow(double(kG * F) / W2, 0.45) / Hp;
    const float t2 = CalcTanh(B);
    e.heightMean = float(Hp * double(t2) * W2 / double(kG));

    // Mean period.
    if (in.code == Code::Dike) {
        e.period = float(13.9 * std::pow(double(kG * e.heightMean) / W2, 0.5) * double(W) / double(kG));
        e.minDuration = float(168.0 * std::pow(double(kG * e.period / W), 3.45) * double(W) / double(kG));
    } else {
        e.period = float(4.438 * std::pow(double(e.heightMean), 0.5));
    }

    const double X = double(kG * F) / W2;
    e.fetchNumber = float(X);
    const float Xf = e.fetchNumber;
    if (Xf >= 20.0f && Xf <= 250.0f)
        e.heightClass = HeightClass::FivePercent;
    else if (Xf > 250.0f && Xf <= 1000.0f)
        e.heightClass = HeightClass::TenPercent;

    if (in.code == Code::Dam && in.formula == Formula::Hedi && W < 26.5f && F < 7500.0f) {
        e.hasFormulaHeight = true;
        e.formulaHeight = 0.00625 * std::pow(double(W), 1.0 / 6) * std::pow(double(Xf), 1.0 / 3) * W2 / double(kG);
        e.length = float(0.0386 * std::pow(double(Xf), 0.5) * W2 / double(kG));
        return e;
    }
    if (in.code == Code::Dam && in.formula == Formula::Guanting && W < 20.0f && F < 20000.0f) {
        e.hasFormulaHeight = e.heightClass != HeightClass::None;
        e.formulaHeight = 0.0076 * std::pow(double(W), -1.0 / 12) * std::pow(double(Xf), 1.0 / 3) * W2 / double(kG);
        e.length = float(0.331 * std::pow(double(W), -1 / 2.15) * std::pow(double(Xf), 1 / 3.75) * W2 / double(kG));
        return e;
    }

    // Putian path: L = gT²/2π · th(2πh/L) by fixed-point steps from L = 1 m,
    // until L settles. The steps run in double: near the root in shallow
    // water the map's slope approaches −1, and single-precision rounding
    // alone would keep L swinging by more than the tolerance.
    e.heightClass = HeightClass::PutianUsed;
    const double h = in.code == Code::Dike ? d : in.H;
    const double T = e.period;
    const double c = double(kG) * T * T / double(kTwoPi);
    double L = 1.0;
    e.lengthConverged = false;
    for (int step = 1; step <= kMaxLengthSteps; ++step) {
        const double next = c * std::tanh(double(kTwoPi) * h / L);
        e.lengthSteps = step;
        const bool settled = std::fabs(next - L) < double(kLengthRelTolerance) * std::fabs(next);
        L = next;
        if (!std::isfinite(L) || L <= 0)
            break;
        if (settled) {
            e.lengthConverged = true;
            break;
        }
    }
    e.length = float(L);
    return e;
}

float CalcWindSetup(float K, float W, float F, float d, float betaRad)
{
    return float(double(W * K * W * F) * std::cos(double(betaRad)) / double(d * kTwoG));
}

float LookupKw(float X)
{
    static const double xs[] = {1, 1.5, 2, 2.5, 3, 3.5, 4, 5};
    static const double ys[] = {1.00, 1.02, 1.08, 1.16, 1.22, 1.25, 1.28, 1.30};
    if (X <= 1.0f)
        return 1.0f;
    if (X > 5.0f)
        return 1.3f;
    return piecewise(xs, ys, 8, X);
}

float LookupSlopeFactors(float m)
{
    static const double xs[] = {0, 0.5, 1, 1.25};
    static const double ys[] = {1.24, 1.45, 2.20, 2.50};
    return piecewise(xs, ys, 4, m);
}

std::optional<float> LookupKbeta(Code code, float b)
{
    if (b > kMaxObliquity)
        return std::nullopt;
    if (code == Code::Dike) {
        static const double xs[] = {15, 20, 30, 40, 50, 60};
        static const double ys[] = {1, 0.96, 0.92, 0.87, 0.82, 0.76};
        if (b <= 15.0f)
            return 1.0f;
        return piecewise(xs, ys, 6, b);
    }
    static const double xs[] = {0, 10, 20, 30, 40, 50, 60};
    static const double ys[] = {1, 0.98, 0.96, 0.92, 0.87, 0.82, 0.76};
    return piecewise(xs, ys, 7, b);
}

namespace {

struct FreqRow {
    float P;
    double col[3];
};

bool sameP(float P, float listed) { return P == listed; }

} // namespace

std::optional<float> LookupRunupFreqRatio(float P, float x)
{
    static const FreqRow rows[] = {
        {0.1f, {2.66, 2.44, 2.13}}, {1, {2.23, 2.08, 1.86}},  {2, {2.07, 1.94, 1.76}},
        {3, {1.97, 1.86, 1.70}},    {4, {1.90, 1.80, 1.65}},  {5, {1.84, 1.75, 1.61}},
        {10, {1.64, 1.57, 1.48}},   {13, {1.54, 1.48, 1.40}}, {14, {1.53, 1.48, 1.39}},
        {20, {1.39, 1.36, 1.31}},   {30, {1.22, 1.21, 1.19}}, {50, {0.96, 0.97, 0.99}},
    };
    const int c = x < 0.1f ? 0 : (x <= 0.3f ? 1 : 2);
    for (const FreqRow& r : rows)
        if (sameP(P, r.P))
            return float(r.col[c]);
    return std::nullopt;
}

Runup CalcRunupHeight(const RunupInput& in)
{
    Runup r;
    const float h = in.depth;
    r.windDepthNumber = float(double(in.W) / std::sqrt(double(kG * h)));
    r.Kw = LookupKw(r.windDepthNumber);
    if (in.m <= kGentleSlopeEnd) {
        r.hasSlopeFactor = true;
        r.slopeFactor = LookupSlopeFactors(in.m);
    }
    bool factorsOk = true;
    if (in.useObliquity) {
        const std::optional<float> kb = LookupKbeta(in.code, in.obliquity);
        factorsOk = kb.has_value();
        r.Kbeta = kb.value_or(1.0f);
    } else {
        r.Kbeta = 1.0f;
    }
    r.heightDepthRatio = in.heightMean / h;
    const std::optional<float> kp = LookupRunupFreqRatio(in.P, r.heightDepthRatio);
    r.hasFreqRatio = kp.has_value();
    r.freqRatio = kp.value_or(0.0f);
    if (!factorsOk || !r.hasFreqRatio)
        return r;

    if (in.m <= kGentleSlopeEnd) {
        r.Rp = r.Kw * in.KDelta * r.freqRatio * r.slopeFactor * in.heightMean * r.Kbeta;
        r.computed = true;
    } else if (in.m >= kSteepSlopeEnd) {
        r.Rp = float(double(r.Kw * in.KDelta * r.freqRatio) * std::sqrt(double(in.length * in.heightMean))
                     / std::sqrt(double(1.0f + in.m * in.m)) * double(r.Kbeta));
        r.computed = true;
    }
    return r;
}

std::optional<float> LookupWaveFreqRatio(Code code, float P, float x)
{
    if (code == Code::Dike) {
        struct Row {
            float P;
            double y[6];
        };
        static const Row rows[] = {
            {0.1f, {2.97, 2.70, 2.46, 2.23, 2.01, 1.80}}, {1, {2.42, 2.26, 2.09, 1.93, 1.78, 1.63}},
            {2, {2.23, 2.09, 1.96, 1.82, 1.69, 1.56}},    {3, {2.11, 2.00, 1.88, 1.76, 1.64, 1.52}},
            {4, {2.02, 1.92, 1.81, 1.70, 1.60, 1.49}},    {5, {1.95, 1.86, 1.76, 1.66, 1.56, 1.46}},
            {10, {1.71, 1.65, 1.59, 1.52, 1.44, 1.37}},   {13, {1.61, 1.56, 1.51, 1.45, 1.39, 1.33}},
            {20, {1.43, 1.41, 1.37, 1.34, 1.30, 1.25}},   {50, {0.94, 0.96, 0.98, 1.00, 1.01, 1.01}},
        };
        static const double xs[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5};
        if (x > kMaxConversionRatio)
            return std::nullopt;
        for (const Row& r : rows)
            if (sameP(P, r.P))
                return piecewise(xs, r.y, 6, x);
        return std::nullopt;
    }
    struct Row {
        float P;
        double y[2];
    };
    static const Row rows[] = {
        {0.01f, {3.42, 3.25}}, {0.1f, {2.97, 2.82}}, {1, {2.42, 2.30}}, {2, {2.23, 2.13}},
        {4, {2.02, 1.93}},     {5, {1.95, 1.87}},    {10, {1.71, 1.64}}, {14, {1.60, 1.54}},
        {20, {1.43, 1.38}},    {50, {0.94, 0.95}},   {90, {0.37, 0.43}},
    };
    for (const Row& r : rows)
        if (sameP(P, r.P))
            return float(r.y[x < 0.1f ? 0 : 1]);
    return std::nullopt;
}

RunResult computeRun(const RunInput& in)
{
    RunResult res;
    res.damDepth = in.H;
    ElementsInput ei;
    ei.code = in.code;
    ei.formula = in.formula;
    ei.W = in.W;
    ei.F = in.F;
    ei.d = in.d;
    ei.H = in.H;
    res.elements = CalcWaveElements(ei);
    const Elements& e = res.elements;
    res.setup = CalcWindSetup(in.K, in.W, in.F, in.d, float(double(in.betaDeg) * double(kPi) / 180));

    RunupInput ri;
    ri.code = in.code;
    ri.W = in.W;
    ri.depth = in.code == Code::Dike ? in.d : in.H;
    ri.heightMean = e.heightMean;
    ri.length = e.length;
    ri.m = in.m;
    ri.KDelta = in.KDelta;
    ri.P = in.P;
    ri.useObliquity = in.useObliquity;
    ri.obliquity = in.obliquity;
    if (in.m <= kGentleSlopeEnd || in.m >= kSteepSlopeEnd) {
        res.runup = CalcRunupHeight(ri);
        res.ok = res.runup.computed;
        res.Rp = res.runup.Rp;
    } else {
        res.bridged = true;
        ri.m = kGentleSlopeEnd;
        const Runup r1 = CalcRunupHeight(ri);
        ri.m = kSteepSlopeEnd;
        res.runup = CalcRunupHeight(ri);
        // R0 stays that of m = 1.25 (the steep formula has none).
        res.runup.hasSlopeFactor = r1.hasSlopeFactor;
        res.runup.slopeFactor = r1.slopeFactor;
        res.R1 = r1.Rp;
        res.R2 = res.runup.Rp;
        res.ok = r1.computed && res.runup.computed;
        res.Rp = float(double(res.R2) - double(res.R2 - res.R1) * (1.5 - double(in.m)) / 0.25);
    }

    if (in.code == Code::Dike) {
        if (in.convertHeight) {
            res.conversionRatio = LookupWaveFreqRatio(in.code, in.conversionP, res.runup.heightDepthRatio);
            if (res.conversionRatio)
                res.freqWaveHeight = e.heightMean * *res.conversionRatio;
        }
    } else {
        res.hdRatio = e.heightMean / in.d;
        res.ratio14 = LookupWaveFreqRatio(in.code, 14.0f, res.hdRatio);
        if (res.ratio14)
            res.hs = e.heightMean * *res.ratio14;
    }
    return res;
}

} // namespace wave
