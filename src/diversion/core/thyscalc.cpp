#include "diversion/core/thyscalc.h"

#include "diversion/core/scanlookup.h"

#include <cstddef>

ThysTables buildThysTables(const ThysInput& in)
{
    ThysTables t;
    t.dt = in.periodHours * 3600;
    const std::size_t n = in.Z.size();
    t.Z = in.Z;
    t.Q = in.Q;
    t.F1.resize(n);
    t.F2.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const float V = in.V[k] * 10000;
        const float vdt = V / t.dt;
        const float half = in.Q[k] / 2;
        t.F1[k] = vdt + half;
        t.F2[k] = vdt - half;
    }
    return t;
}

namespace {

// A look-up that found no answer stops the routing at hydrograph row `row`.
bool lookup(float x, const std::vector<float>& X, const std::vector<float>& Y, ThysStop above,
            int row, ThysResult& res, float& out)
{
    // Below the first point the scan would extend the first segment: a
    // level or storage the table does not hold is no result.
    if (!X.empty() && x < X.front()) {
        res.stop = above == ThysStop::IndicationAbove ? ThysStop::IndicationBelow : ThysStop::LevelBelow;
        res.stopRow = row;
        res.stopValue = x;
        res.stopLimit = X.front();
        return false;
    }
    const ScanResult s = scanCurve(x, X, Y);
    if (s.found()) {
        out = s.value;
        return true;
    }
    res.stop = s.outcome == ScanOutcome::ZeroDivisor ? ThysStop::BadSegment : above;
    res.stopRow = row;
    res.stopValue = x;
    res.stopLimit = X.empty() ? 0.0f : X.back();
    return false;
}

}  // namespace

ThysResult routeFlood(const ThysInput& in)
{
    ThysResult res;
    res.tables = buildThysTables(in);
    const ThysTables& t = res.tables;

    float Z = in.Z0;
    float Q = 0;
    if (!lookup(Z, t.Z, t.Q, ThysStop::StartAbove, 1, res, Q))
        return res;
    res.Zmax = Z;
    res.Qmax = Q;
    res.rows.push_back({Z, Q});

    const int rows = static_cast<int>(in.I.size());
    for (int r = 2; r <= rows; ++r) {
        float f = 0;
        if (!lookup(Z, t.Z, t.F2, ThysStop::LevelAbove, r, res, f))
            return res;
        const float meanInflow = (in.I[r - 2] + in.I[r - 1]) / 2;
        const float S = f + meanInflow;
        if (!lookup(S, t.F1, t.Z, ThysStop::IndicationAbove, r, res, Z))
            return res;
        if (!lookup(Z, t.Z, t.Q, ThysStop::LevelAbove, r, res, Q))
            return res;
        if (Z > res.Zmax) {
            res.Zmax = Z;
            res.Qmax = Q;
        }
        res.rows.push_back({Z, Q});
    }
    return res;
}
