#include "diversion/core/ldjlcalc.h"

#include "diversion/core/scanlookup.h"
#include "platform/core/interpolate.h"

#include <algorithm>
#include <cmath>

namespace ldjl {

float transitionWidth(float mo, float Zc, float Zb, float t)
{
    return 2 * mo * (Zc - Zb - t);
}

int widthCount(float B0)
{
    return int(std::floor(B0 / 5)) + 2;
}

Widths gapWidths(float B0, float Bt)
{
    Widths w;
    w.n = widthCount(B0);
    if (w.n < 1)
        return w;
    w.B.assign(size_t(w.n), 0.0f);
    w.B[0] = B0;
    for (int i = 1; i < w.n; ++i) {
        // After the inserted width the regular sequence goes on from the
        // width before it.
        const bool afterInserted = w.transition == i;  // 1-based index of entry i-1
        const float prev = afterInserted ? w.B[size_t(i - 2)] : w.B[size_t(i - 1)];
        float b = prev - 5;
        if (w.B[size_t(i - 1)] > Bt && Bt > b) {
            b = Bt;
            w.transition = i + 1;
        }
        w.B[size_t(i)] = b;
    }
    return w;
}

float submergedCoef(float r)
{
    static const float k[15] = {0.0f,   0.035f, 0.08f,  0.095f, 0.125f, 0.156f, 0.18f, 0.195f,
                                0.206f, 0.217f, 0.22f,  0.225f, 0.225f, 0.225f, 0.23f};
    if (!(r >= 0))
        return 0.0f;
    // The abscissas are summed in double and handed on in single precision,
    // so 0.15 (summed: 0.15000000000000002) is not above 0.15f and that
    // point's own k comes out.
    double prev = 0, rj = 0;
    for (int j = 0; j < 15; ++j) {
        if (j > 0)
            rj = prev + 0.05;
        if (rj > double(r)) {
            float out = k[j];
            interpolateLinear(r, k[j - 1], float(prev), k[j], float(rj), out);
            return out;
        }
        prev = rj;
    }
    return k[14];
}

bool diversionLevel(float Qd, const std::vector<float>& L, const std::vector<float>& D, float& H,
                    bool* outside)
{
    const size_t n = std::min(L.size(), D.size());
    if (outside)
        *outside = false;
    if (n < 2)
        return false;
    if (outside)
        *outside = Qd < D[0] || Qd > D[n - 1];
    // The closure's own scan runs from point 1 for the first discharge
    // strictly above Qd and interpolates, without the shared scan's equality
    // test. On a curve whose discharges rise strictly (the inputs are checked
    // so) both pick the same segment for every Qd inside the curve and an
    // equal discharge gives that point's level either way; below the curve
    // the shared scan extends the first segment, which is what the closure
    // wants there. So the shared scan serves, and only above the last
    // discharge (no segment) is the closure's own end handling needed.
    const ScanResult r = scanCurve(Qd, D.data(), L.data(), int(n));
    if (r.found()) {
        H = r.value;
        return true;
    }
    if (r.outcome != ScanOutcome::NoSegment)
        return false;
    // Above the last discharge: the last segment, extended.
    return interpolateLinear(Qd, L[n - 2], D[n - 2], L[n - 1], D[n - 1], H);
}

Geometry geometry(const Input& in)
{
    Geometry g;
    g.Bt = transitionWidth(in.mo, in.Zc, in.Zb, in.t);
    g.hs = in.Zd - in.Zb - in.t;
    return g;
}

namespace {

// Submerged flow at the relative drop r, free flow at and above 0.7.
void coefficients(Gap& e, float r, bool submerged)
{
    if (submerged) {
        e.k = submergedCoef(r);
        e.m = float(double(1 - r) * std::sqrt(double(r)));
    } else {
        e.free = true;
        e.k = 0.23f;
        e.m = 0.385f;
    }
}

float discharge(float m, float bbar, float h)
{
    const float mb = m * bbar;
    return float(double(mb) * std::sqrt(double(19.62f)) * std::pow(double(h), 1.5));
}

}  // namespace

Gap gapDischarge(const Input& in, const Geometry& g, float B, float Qd)
{
    Gap e;
    if (!diversionLevel(Qd, in.L, in.D, e.H, &e.outside)) {
        e.levelFailed = true;
        return e;
    }
    e.h = e.H - in.Zb - in.t;
    e.Z = e.H - in.Zd;
    if (B > g.Bt) {
        const float b = B - g.Bt;
        if (e.h <= 0) {
            // The upstream level is at or below the protected bed: nothing
            // flows through the gap, and the table ends at this width.
            e.bbar = b;
            return e;
        }
        if (e.Z <= 0) {
            // Upstream at or below the tailwater: no drop, no gap flow.
            e.bbar = b + in.mo * e.h;
            return e;
        }
        // Compared in single precision: Z/h exactly 0.7 is free flow.
        const float r = e.Z / e.h;
        coefficients(e, r, r < 0.7f);
        e.bbar = b + in.mo * e.h * (1 - e.k);
    } else {
        e.triangular = true;
        const float vertex = (g.Bt - B) / (2 * in.mo);
        e.h = e.h - vertex;
        if (e.h <= 0) {
            e.h = 0;
            return e;
        }
        const float hs = g.hs - vertex;
        if (e.Z <= 0) {
            e.bbar = in.mo * e.h;
            return e;
        }
        // hs'/h exactly 0.8 is free flow.
        const float depthRatio = hs / e.h;
        coefficients(e, e.Z / e.h, depthRatio > 0.8f);
        e.bbar = in.mo * e.h * (1 - e.k);
    }
    e.Qg = discharge(e.m, e.bbar, e.h);
    return e;
}

Division divideDischarge(const Input& in, const Geometry& g, float B)
{
    Division d;
    float r = in.Q / 2;
    // The estimates a few steps back: an estimate met again means the
    // halving is caught in a cycle of single-precision values that would
    // repeat to the limit. Whole turns of the cycle are then skipped; the
    // evaluations left before the limit are made as they would have been,
    // so the last one and its count come out the same.
    constexpr int kCycle = 8;
    float recent[kCycle];
    int seen = 0;
    for (int s = 0;; ++s) {
        d.Qd = r;
        d.gap = gapDischarge(in, g, B, r);
        ++d.evaluations;
        d.next = in.Q - d.gap.Qg;
        if (d.gap.levelFailed || !std::isfinite(d.next) || !std::isfinite(d.gap.H)) {
            d.settled = false;
            return d;
        }
        const double gap = std::fabs(double(r) - double(d.next));
        if (gap <= 0.001 || s >= MaxEvaluations - 1) {
            // The division holds when Qd + Qg is within 0.1 % of Q: a width
            // stuck at single-precision noise at the limit is a result, one
            // whose estimates still swing (a steep curve, the jump of the gap
            // discharge at Z/h = 0.7) is not, and neither is a stop on the
            // absolute tolerance when Q itself is not far above it.
            d.settled = gap <= 0.001 * double(in.Q);
            return d;
        }
        recent[s % kCycle] = r;
        seen = std::min(seen + 1, kCycle);
        r = (r + d.next) / 2;
        for (int p = 1; p <= seen; ++p) {
            if (recent[(s + 1 - p) % kCycle] != r)
                continue;
            // r is the estimate of evaluation s + 1 - p: the period is p.
            const int left = MaxEvaluations - 1 - (s + 1);
            const int skip = (left / p) * p;
            if (skip > 0) {
                s += skip;
                d.evaluations += skip;
                seen = 0;  // the ring's slots no longer match the steps
            }
            break;
        }
    }
}

bool Result::allSettled() const
{
    for (const Row& r : rows)
        if (!r.settled)
            return false;
    return true;
}

int Result::chartTransition() const
{
    const int T = widths.transition;
    if (T < 1 || T > rowCount() || !rows[size_t(T - 1)].settled)
        return 0;
    return T;
}

Result computeClosure(const Input& in)
{
    Result res;
    res.geo = geometry(in);
    res.widths = gapWidths(in.B0, res.geo.Bt);
    for (int i = 0; i < res.widths.n; ++i) {
        const float B = res.widths.B[size_t(i)];
        // The widths step down by 5 m: past a closed gap there is nothing.
        if (B < 0)
            break;
        const Division d = divideDischarge(in, res.geo, B);
        Row row;
        row.B = B;
        row.Qd = d.Qd;
        row.evaluations = d.evaluations;
        row.triangular = d.gap.triangular;
        row.outside = d.gap.outside;
        if (!d.settled) {
            row.settled = false;
            res.rows.push_back(row);
            continue;
        }
        if (d.gap.h <= 0)
            break;
        const Gap& e = d.gap;
        row.Qg = e.Qg;
        row.q = e.bbar > 0 ? e.Qg / e.bbar : 0.0f;
        row.hc = e.h - e.h * e.k;
        const float area = e.bbar * row.hc;
        row.V = area > 0 ? e.Qg / area : 0.0f;
        row.H = e.H;
        row.Z = e.H - in.Zd;
        row.N = 10 * row.q * row.Z;
        res.rows.push_back(row);
        res.Zlast = row.Z;
        res.hasLast = true;
    }
    return res;
}

}  // namespace ldjl
