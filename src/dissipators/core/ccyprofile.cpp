#include "dissipators/core/ccyprofile.h"

#include <cmath>

namespace {

constexpr double kG = 9.810001;
constexpr int kNewtonSteps = 100;
constexpr int kTrials = 101;
constexpr double kTrialTolerance = 0.005;

double roundTo(double v, double scale) { return std::floor(scale * v + 0.5) / scale; }

// False (and the status set) when a section's depth or speed lies beyond
// what any flow can have.
bool plausible(const SpillwaySection& s, SpillwayResult& r)
{
    const bool depthOk = s.H > 0 && s.H <= kMaxSpillwayDepth;
    const bool speedOk = std::fabs(s.V) <= kMaxSpillwayVelocity;
    if (depthOk && speedOk)
        return true;
    r.status = SpillwayStatus::ImpossibleResult;
    r.failedSegment = s.k;
    r.impossibleVelocity = depthOk;
    r.impossibleValue = depthOk ? s.V : s.H;
    return false;
}

}  // namespace

int roundSegments(double z)
{
    return int(std::nearbyint(z));  // the default rounding mode: halves to even
}

SpillwayResult computeSpillway(const SpillwayInput& in)
{
    SpillwayResult r;
    const double Q = in.Q;
    const double M = in.M;
    const double B0 = in.B0;
    const double Lm = in.Lm;

    // Critical depth of the end section by Newton, from the depth of a
    // rectangle carrying Q/Lm per metre.
    const float qUnit = in.Q / in.Lm;
    double h = std::cbrt(1.1 * double(qUnit) * qUnit / kG);
    double A = 0, T = 0;
    bool found = false;
    for (int step = 1; step <= kNewtonSteps; ++step) {
        A = B0 * h + M * h * h;
        T = B0 + 2 * M * h;
        const double A3 = A * A * A;
        const double f = 1 - 1.1 * Q * Q * T / (kG * A3);
        const double df = -1.1 * Q * Q * (2 * M - 3 * T * T / A) / (kG * A3);
        const double d = f / df;
        if (!std::isfinite(d) || A == 0 || df == 0)
            break;
        h -= d;
        r.newtonSteps = step;
        if (std::fabs(d) <= 0.001) {
            found = std::isfinite(h) && h > 0;
            break;
        }
    }
    if (!found) {
        r.status = SpillwayStatus::NoCriticalDepth;
        return r;
    }
    r.HK = roundTo(h, 100);
    r.IK = roundTo(2 * A / (Lm * T), 10000);

    const int Z = in.Z;
    const double dx = Lm / Z;
    const double i0 = in.i0;
    SpillwaySection cur;
    cur.k = Z;
    cur.X = Lm;
    cur.Q = Q;
    cur.H = in.H0;
    cur.V = Q / (B0 * cur.H + M * cur.H * cur.H);
    if (!plausible(cur, r))
        return r;
    r.rows.push_back(cur);

    for (int i = Z; i >= 2; --i) {
        double dh0 = 0;
        int dir = 1;
        bool accepted = false;
        SpillwaySection next;
        next.k = i - 1;
        for (int j = 0; j < kTrials; ++j) {
            const double drop = dh0 + dir * j / 100.0;
            next.H = cur.H + drop - i0 * dx;
            next.X = Lm - (Z - i) * dx - dx;
            next.Q = next.X * (Q / Lm);
            const double B = in.BU + next.X * (B0 - in.BU) / Lm;
            const double An = B * next.H + M * next.H * next.H;
            next.V = next.Q / An;
            const double F1 = next.Q * (cur.V + next.V) / (kG * (cur.Q + next.Q));
            const double F2 = (cur.V - next.V) + cur.V * (cur.Q - next.Q) / next.Q;
            const double dy = F1 * F2;
            if (std::fabs(dy - drop) <= kTrialTolerance) {
                accepted = std::isfinite(next.H) && std::isfinite(next.V);
                break;
            }
            if ((drop > 0 && dy < 0) || (drop < 0 && dy > 0)) {
                dir = -1;
            } else {
                if (dy - drop > kTrialTolerance)
                    dir = 1;
                dh0 = dy - 0.15;
            }
        }
        if (!accepted) {
            r.status = SpillwayStatus::SegmentFailed;
            r.failedSegment = i;
            return r;
        }
        if (!plausible(next, r))
            return r;
        r.rows.push_back(next);
        cur = next;
    }

    // The closed upstream end: no discharge, no velocity.
    SpillwaySection end;
    end.k = 0;
    end.H = cur.H + cur.V * cur.V / kG - i0 * dx;
    if (!plausible(end, r))
        return r;
    r.rows.push_back(end);
    return r;
}
