/*
 * Holds the handbook charts as fixed tables and reads them by linear interpolation. The
 * limit-length chart is six curves of Lk/a against slope, one for each r/a, and the submergence
 * table gives sigma against hc'/H. LookupLkChart picks the two curves around r/a with lkCurvePair,
 * reads each with lkOverA and blends them in r/a. lkChartSlopeLimit reports the slope range those
 * same two curves allow.
 */
#include "tunnels/core/tunnelcharts.h"

#include "platform/core/interpolate.h"

#include <algorithm>
#include <limits>

const std::vector<LkChartCurve>& lkChartCurves()
{
    static const std::vector<LkChartCurve> curves = {
        {0.0f, {{0.0f, 10.8f}, {0.005f, 27.5f}, {0.0063f, 35.0f}}},
        {0.01f, {{0.0f, 10.0f}, {0.005f, 11.25f}, {0.01f, 14.17f}, {0.014f, 35.0f}}},
        {0.02f,
         {{0.0f, 9.1f}, {0.015f, 11.7f}, {0.02f, 13.1f}, {0.0225f, 15.0f}, {0.025f, 25.0f},
          {0.027f, 35.0f}}},
        {0.03f,
         {{0.0f, 8.1f}, {0.025f, 10.1f}, {0.03f, 10.6f}, {0.035f, 11.25f}, {0.04f, 13.1f},
          {0.0425f, 15.0f}, {0.045f, 27.5f}, {0.0463f, 35.0f}}},
        {0.04f,
         {{0.0f, 7.6f}, {0.035f, 8.1f}, {0.06f, 9.6f}, {0.065f, 10.7f}, {0.067f, 11.25f},
          {0.07f, 15.0f}, {0.072f, 25.0f}, {0.073f, 35.0f}}},
        {0.06f, {{0.0f, 4.17f}, {0.09f, 4.17f}}},
    };
    return curves;
}

namespace {

// The pair of curves (indices) that r/a lies between; both the same when it
// falls on r/a = 0 or at or beyond the last curve.
std::pair<int, int> lkCurvePair(float ratio)
{
    const std::vector<LkChartCurve>& c = lkChartCurves();
    const int last = static_cast<int>(c.size()) - 1;
    if (ratio == 0)
        return {0, 0};
    // A negative ratio ends here with k = 0, and max(k - 1, 0) gives the r/a = 0 curve. A ratio
    // equal to a curve's own value pairs that curve with the next one, which the blend then
    // weights by zero.
    for (int k = 0; k <= last; ++k)
        if (c[k].ratio > ratio)
            return {std::max(k - 1, 0), k};
    return {last, last};
}

// Lk/a of one curve at slope i; false outside the curve's slopes.
bool lkOverA(const LkChartCurve& curve, float i, float& out)
{
    const auto& p = curve.points;
    if (i < 0 || i > p.back().first)
        return false;
    if (i == 0) {
        out = p.front().second;
        return true;
    }
    // On the 0.01 curve, i = 0.0075 lies between 0.005 and 0.01, so Lk/a = 11.25 + 0.5 * 2.92 =
    // 12.71.
    for (size_t k = 1; k < p.size(); ++k) {
        if (p[k].first > i)
            return interpolateLinear(i, p[k - 1].second, p[k - 1].first, p[k].second, p[k].first, out);
    }
    out = p.back().second;   // i on the last point
    return true;
}

}  // namespace

float lkChartSlopeLimit(float ratio)
{
    const auto pair = lkCurvePair(ratio);
    const auto& c = lkChartCurves();
    // The smaller last slope of the two curves: r/a = 0.05 uses the 0.04 and 0.06 curves, so the
    // limit is 0.073.
    return std::min(c[pair.first].points.back().first, c[pair.second].points.back().first);
}

bool LookupLkChart(const TunnelInput& in, TunnelState& s)
{
    const float a = in.a;
    const float ratio = in.entranceR / a;
    const auto pair = lkCurvePair(ratio);
    const auto& c = lkChartCurves();
    float lk[2] = {0, 0};
    const int curves[2] = {pair.first, pair.second};
    for (int j = 0; j < 2; ++j) {
        float rel = 0;
        if (!lkOverA(c[curves[j]], in.i, rel))
            return false;
        lk[j] = rel * a;
    }
    if (pair.first == pair.second) {
        s.LengthLk = lk[0];
        return true;
    }
    // For r/a = 0.015 and i = 0.005, the 0.01 curve reads 11.25 and the 0.02 curve 9.97; halfway
    // between gives Lk = 10.61 a.
    return interpolateLinear(ratio, lk[0], c[pair.first].ratio, lk[1], c[pair.second].ratio,
                             s.LengthLk);
}

void LookupSubmergenceCoefficient(TunnelState& s)
{
    static const double x[15] = {0.75, 0.76, 0.78, 0.80, 0.82, 0.84, 0.86, 0.88,
                                 0.90, 0.92, 0.94, 0.96, 0.98, 0.99, 1.00};
    static const float sigma[15] = {1.0f, 0.99f, 0.975f, 0.96f, 0.925f, 0.89f, 0.865f, 0.825f,
                                    0.765f, 0.695f, 0.61f, 0.505f, 0.37f, 0.25f, 0.1f};
    const float hc = s.InletDepthHc;
    const float H = s.UpstreamHead;
    double ratio;
    // With no head, a positive hc' counts as fully submerged (infinite ratio), and a zero or
    // negative one counts as free.
    if (H > 0)
        ratio = double(hc) / H;
    else
        ratio = hc > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (ratio <= 0.75) {
        s.SigmaS = 1.0f;
        return;
    }
    if (ratio >= 1.0) {
        s.SigmaS = 0.1f;
        return;
    }
    // A ratio of 0.85 lies between 0.84 and 0.86, so SigmaS = 0.89 + 0.5 * (0.865 - 0.89) =
    // 0.8775. If the interpolation fails, SigmaS stays as it was.
    for (int k = 1; k < 15; ++k) {
        if (x[k] > ratio) {
            float out = s.SigmaS;
            if (interpolateLinear(static_cast<float>(ratio), sigma[k - 1], static_cast<float>(x[k - 1]),
                                  sigma[k], static_cast<float>(x[k]), out))
                s.SigmaS = out;
            return;
        }
    }
}
