#include "waterhammer/core/surge.h"

#include <algorithm>
#include <cmath>

namespace surge {

namespace {

// g and the method's own forms of 2g, √(2g), π·√(2g), 2π and π.
constexpr double kG = 9.81;            // in the period of types 2 and 3
constexpr double kGMomentum = 9.810001; // in the period of types 1 and 4 and every momentum equation
constexpr double k2G = 19.62;
constexpr double kSqrt2G = 4.429447;
constexpr double kPiSqrt2G = 13.915518;
constexpr double kTwoPi = 6.2831855;
constexpr double kPiPeriod = 3.1415927;
constexpr double kPiRiser = 3.141592654;
constexpr double kPeriodsSpanned = 1.5;

// The momentum equation of the tunnel, common to every stage.
double momentum(const Common& c, double dt, double zs, double Qs)
{
    return -dt * (kGMomentum * c.F * zs / c.L + c.K0 * Qs * std::fabs(Qs) / (2 * c.F * c.L));
}

// A loss term of the flow into or out of a chamber through an area A.
float withLoss(float dQ, double dt, const Common& c, float coef, float Qc, double A)
{
    return float(double(dQ) - dt * c.F * coef * Qc * std::fabs(Qc) / (2 * c.L * A * A));
}

// Picks the coefficient by the direction of the chamber flow; 0 when still.
float byDirection(float Qc, float in, float out)
{
    return Qc > 0 ? in : (Qc < 0 ? out : 0.0f);
}

// Beyond these the scheme has not held (NaN fails every comparison).
constexpr double kMaxLevel = 1e5;
constexpr double kMaxFlow = 1e7;

bool within(double v, double bound)
{
    return std::fabs(v) <= bound;
}

bool isPlausible(const CaseResult& r, int M)
{
    for (size_t i = 0; i <= size_t(M); ++i) {
        if (!within(r.zc[i], kMaxLevel) || !within(r.zp[i], kMaxLevel) || !within(r.Q[i], kMaxFlow)
            || !within(r.q[i], kMaxFlow) || !within(r.Qp[i], kMaxFlow) || !within(r.Qov[i], kMaxFlow))
            return false;
    }
    return true;
}

void track(Extreme& hi, Extreme& lo, double v, int i)
{
    const float f = float(v);
    if (f > hi.value) {
        hi.value = f;
        hi.step = i;
    }
    if (f < lo.value) {
        lo.value = f;
        lo.step = i;
    }
}

void extremes(CaseResult& r, int M)
{
    r.Qmax = r.Qmin = {float(r.Q[0]), 0};
    r.zcMax = r.zcMin = {float(r.zc[0]), 0};
    r.zpMax = r.zpMin = {float(r.zp[0]), 0};
    for (int i = 1; i <= M; ++i) {
        track(r.Qmax, r.Qmin, r.Q[size_t(i)], i);
        track(r.zcMax, r.zcMin, r.zc[size_t(i)], i);
        track(r.zpMax, r.zpMin, r.zp[size_t(i)], i);
    }
}

enum class Regime { SingleLevel, Differential, AboveRiser };

StageOut stage(Regime regime, const Input& in, const CaseLevels& lv, double dt, const StageIn& s)
{
    switch (regime) {
    case Regime::Differential: return stepDifferential(in, lv, dt, s);
    case Regime::AboveRiser: return stepAboveRiser(in, dt, s);
    case Regime::SingleLevel: break;
    }
    return stepSingleLevel(in, lv, dt, s);
}

CaseResult runCase(const Input& in, LoadCase which, const std::vector<double>& given, double dt)
{
    const Common& c = in.common;
    const int M = c.M;
    const size_t n = size_t(stepTableSize(M));
    CaseResult r;
    r.which = which;
    r.zc.assign(n, 0.0);
    r.zp.assign(n, 0.0);
    r.Q.assign(n, 0.0);
    r.Qp.assign(n, 0.0);
    r.Qov.assign(n, 0.0f);
    r.q = which == LoadCase::GivenSeries ? given : std::vector<double>(n, 0.0);
    if (which == LoadCase::Rejection)
        r.q[0] = c.Qo;
    r.Q[0] = r.q[0];

    // The reference level: the highest reservoir level for a rejection or a
    // falling series, the lowest otherwise (a series that neither falls nor
    // rises by step 5 included, so every case sets its levels).
    const bool falling = which == LoadCase::Rejection || (which == LoadCase::GivenSeries && r.q[0] > r.q[5]);
    const bool usesLevel = in.type == ChamberType::Differential || in.type == ChamberType::Double;
    const double level = falling && (usesLevel || which == LoadCase::Rejection) ? c.Zo : c.Z;
    r.reservoirLevel = level;
    CaseLevels lv;
    if (in.type == ChamberType::Differential)
        lv.hs = float(in.differential.Zs - level);
    if (in.type == ChamberType::Double) {
        lv.h1 = in.twin.Z1 - level;
        lv.h2 = in.twin.Z2 - level;
        lv.h3 = float(in.twin.Z3 - level);
    }

    r.zc[0] = -c.K0 * std::pow(r.Q[0] / c.F, 2) / k2G;
    r.zp[0] = r.zc[0];

    // The full-gate flow of the turbine law: Qo·sqrt(head/head at step 0),
    // the heads reckoned from the distributor level Zd. Without a positive
    // head at step 0 the law has nothing to scale by: the case is not
    // computed. A head that is not positive at a later step gives no root:
    // the flow keeps the value of the step before (headHeldStep).
    const bool byLaw = which == LoadCase::Rejection || which == LoadCase::Acceptance;
    if (byLaw) {
        r.startHead = level + r.zc[0] - c.Zd;
        if (!(r.startHead > 0)) {
            r.computed = false;
            return r;
        }
    }
    double Qf = c.Qo;
    double qp = 0;   // the orifice flow and overflow of the step's first stage (type 1)
    float qov = 0;
    for (int i = 0; i < M; ++i) {
        const size_t a = size_t(i), b = size_t(i) + 1;
        Regime regime = Regime::SingleLevel;
        if (in.type == ChamberType::Differential) {
            regime = Regime::Differential;
            if (r.zc[a] > lv.hs && r.zp[a] > lv.hs) {
                r.zc[a] = r.zp[a];
                qp = 0;
                qov = 0;
                regime = Regime::AboveRiser;
            }
        }

        if (byLaw) {
            const double head = level + r.zc[a] - c.Zd;
            if (head > 0)
                Qf = c.Qo * std::sqrt(head / r.startHead);
            else if (r.headHeldStep < 0)
                r.headHeldStep = i;
            if (which == LoadCase::Rejection) {
                r.q[a] = std::max(0.0, (1 - i * dt / c.To) * Qf);
                r.q[b] = std::max(0.0, (1 - (i + 1) * dt / c.To) * Qf);
            } else {
                r.q[a] = std::min(c.Qo, i * dt * Qf / c.To);
                r.q[b] = std::min(c.Qo, (i + 1) * dt * Qf / c.To);
            }
        }

        StageIn s;
        s.zc = r.zc[a];
        s.zp = r.zp[a];
        s.Qs = r.Q[a];
        s.qs = r.q[a];
        const StageOut k1 = stage(regime, in, lv, dt, s);
        if (regime == Regime::Differential) {
            qp = k1.Qp;
            qov = k1.Qov;
        }
        r.Qp[a] = qp;
        r.Qov[a] = qov;

        const double qMid = (r.q[a] + r.q[b]) / 2;
        s.Qs = r.Q[a] + k1.dQ / 2;
        s.qs = qMid;
        s.dc = k1.dzc / 2;
        s.dp = k1.dzp / 2;
        const StageOut k2 = stage(regime, in, lv, dt, s);
        s.Qs = r.Q[a] + k2.dQ / 2;
        s.dc = k2.dzc / 2;
        s.dp = k2.dzp / 2;
        const StageOut k3 = stage(regime, in, lv, dt, s);
        s.Qs = r.Q[a] + k3.dQ;
        s.qs = r.q[b];
        s.dc = k3.dzc;
        s.dp = k3.dzp;
        const StageOut k4 = stage(regime, in, lv, dt, s);

        r.Q[b] = r.Q[a] + (double(k1.dQ) + 2.0 * k2.dQ + 2.0 * k3.dQ + k4.dQ) / 6;
        r.zc[b] = r.zc[a] + (double(k1.dzc) + 2.0 * k2.dzc + 2.0 * k3.dzc + k4.dzc) / 6;
        r.zp[b] = r.zp[a] + (double(k1.dzp) + 2.0 * k2.dzp + 2.0 * k3.dzp + k4.dzp) / 6;
    }
    extremes(r, M);
    return r;
}

} // namespace

bool Result::anyComputed() const
{
    return std::any_of(cases.begin(), cases.end(), [](const CaseResult& r) { return r.computed; });
}

bool Result::anySkipped() const
{
    return std::any_of(cases.begin(), cases.end(), [](const CaseResult& r) { return !r.computed; });
}

int stepTableSize(int M)
{
    return 10 * (std::max(M, 0) / 10 + 1);
}

float period(const Input& in)
{
    const Common& c = in.common;
    switch (in.type) {
    case ChamberType::Differential: {
        const double Dp = in.differential.Dp;
        return float(kTwoPi * std::sqrt(c.L * (kPiPeriod * Dp * Dp / 4) / (kGMomentum * c.F)));
    }
    case ChamberType::Throttled: return float(kTwoPi * std::sqrt(c.L * in.throttled.Fc / (kG * c.F)));
    case ChamberType::Simple: return float(kTwoPi * std::sqrt(c.L * in.simple.Fc / (kG * c.F)));
    case ChamberType::Double: return float(kTwoPi * std::sqrt(c.L * in.twin.F1 / (kGMomentum * c.F)));
    }
    return 0.0f;
}

double timeStep(float T, int M)
{
    return kPeriodsSpanned * T / M;
}

StageOut stepSingleLevel(const Input& in, const CaseLevels& lv, double dt, const StageIn& s)
{
    const Common& c = in.common;
    const double zs = s.zc + s.dc;
    StageOut o;
    o.dQ = float(momentum(c, dt, zs, s.Qs));
    const float Qc = float(s.Qs - s.qs);
    double A = 0;
    switch (in.type) {
    case ChamberType::Throttled: {
        const ThrottledChamber& t = in.throttled;
        if (Qc != 0)
            o.dQ = withLoss(o.dQ, dt, c, byDirection(Qc, t.M1, t.M2), Qc, t.Fo);
        A = t.Fc;
        break;
    }
    case ChamberType::Double: {
        const DoubleChamber& t = in.twin;
        if (zs > lv.h3)
            o.dQ = withLoss(o.dQ, dt, c, byDirection(Qc, t.M5, t.M6), Qc, t.F2);
        if (zs > lv.h2)
            o.dQ = withLoss(o.dQ, dt, c, byDirection(Qc, t.M3, t.M4), Qc, t.F2);
        if (zs > lv.h1)
            o.dQ = withLoss(o.dQ, dt, c, byDirection(Qc, t.M1, t.M2), Qc, t.F2);
        // Tested in this order, a later match replacing an earlier one.
        A = t.F2;
        if (zs > lv.h1)
            A = t.F1;
        if (zs > lv.h2 && zs <= lv.h1)
            A = t.F2;
        if (zs > lv.h3 && zs <= lv.h2)
            A = t.F3;
        if (zs <= lv.h3)
            A = t.F2;
        break;
    }
    case ChamberType::Simple: A = in.simple.Fc; break;
    case ChamberType::Differential: A = in.differential.Fc; break;
    }
    o.area = A;
    o.dzc = float(dt * Qc / A);
    o.dzp = o.dzc;
    return o;
}

StageOut stepDifferential(const Input& in, const CaseLevels& lv, double dt, const StageIn& s)
{
    const Common& c = in.common;
    const DifferentialChamber& d = in.differential;
    const double zs = s.zc + s.dc;
    const double zps = s.zp + s.dp;
    StageOut o;
    if (zs > zps)
        o.Qp = d.M1 * d.Fo * kSqrt2G * std::sqrt(zs - zps);
    else if (zs < zps)
        o.Qp = -d.M2 * d.Fo * kSqrt2G * std::sqrt(zps - zs);
    o.Qov = 0;
    if (zs > lv.hs)
        o.Qov = float(d.M3 * d.D * kPiSqrt2G * std::pow(zs - lv.hs, 1.5));
    if (zps > lv.hs)
        o.Qov = float(-d.M4 * d.D * kPiSqrt2G * std::pow(zps - lv.hs, 1.5));
    o.dQ = float(momentum(c, dt, zs, s.Qs));
    o.dzc = float(dt * (s.Qs - s.qs - o.Qp - o.Qov) / d.Fc);
    o.dzp = float(dt * (o.Qp + o.Qov) / d.Fp);
    return o;
}

StageOut stepAboveRiser(const Input& in, double dt, const StageIn& s)
{
    const Common& c = in.common;
    const double Dp = in.differential.Dp;
    StageOut o;
    o.dQ = float(momentum(c, dt, s.zc + s.dc, s.Qs));
    o.dzc = float(dt * (s.Qs - s.qs) / (kPiRiser * Dp * Dp / 4));
    o.dzp = o.dzc;
    return o;
}

Result computeSurge(const Input& in)
{
    const Common& c = in.common;
    Result res;
    res.T = period(in);
    res.dt = timeStep(res.T, c.M);

    // The given series fills its steps in order; the last datum holds to
    // the end; data beyond the step tables are ignored.
    const int n = stepTableSize(c.M);
    std::vector<double> given(size_t(n), 0.0);
    const int N = int(c.flows.size());
    for (int j = 0; j < N && j < n; ++j)
        given[size_t(j)] = c.flows[size_t(j)];
    if (N > 0 && N - 1 < n)
        for (int i = N; i <= c.M; ++i)
            given[size_t(i)] = given[size_t(N - 1)];

    if (N > 0)
        res.cases.push_back(runCase(in, LoadCase::GivenSeries, given, res.dt));
    res.cases.push_back(runCase(in, LoadCase::Rejection, given, res.dt));
    res.cases.push_back(runCase(in, LoadCase::Acceptance, given, res.dt));
    for (const CaseResult& r : res.cases)
        res.plausible = res.plausible && (!r.computed || isPlausible(r, c.M));
    res.plausible = res.plausible && std::isfinite(res.T) && std::isfinite(res.dt);
    return res;
}

} // namespace surge
