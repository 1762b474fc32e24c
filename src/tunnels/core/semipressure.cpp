#include "tunnels/core/semipressure.h"

#include "platform/core/interpolate.h"
#include "tunnels/core/tunnelsection.h"

#include <cmath>

using namespace tunnel;

double CalcSemiPressureQ(const TunnelInput& in, const TunnelState& s)
{
    const float net = s.UpstreamHead - s.EntranceEta * in.a;
    const float muw = s.FlowCoefMu * s.OutletArea;
    // No head above the contracted jet: nothing flows, so a head bisection
    // moves up from such a trial.
    return net > 0 ? double(muw) * std::sqrt(2 * 9.81 * net) : 0.0;
}

float CalcSemiPressureHead(const TunnelInput& in, const TunnelState& s)
{
    const double v = s.TunnelDischarge / double(s.FlowCoefMu * s.OutletArea);
    return static_cast<float>(v * v / 19.62 + double(s.EntranceEta * in.a));
}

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
    return interpolateLinear(ratio, lk[0], c[pair.first].ratio, lk[1], c[pair.second].ratio,
                             s.LengthLk);
}

bool StepProfileLengthSemi(const TunnelInput& in, const TunnelSegment& seg, TunnelState& s)
{
    const float start = static_cast<float>(s.ProfileDepth);
    const float end = s.ProfileEndDepth;
    const float step = s.DepthStep;
    s.LengthLkCalc = 0;
    // Already at the end depth: no length to go.
    if (start >= end)
        return true;
    float length = 0, previous = 0;
    float hBefore = start, vBefore = 0, rBefore = 0, cBefore = 0, eBefore = 0;
    for (int k = 0; k <= 500; ++k) {
        const float h = start + k * step;
        s.ProfileDepth = h;
        const SectionElements sec = tunnelSectionAt(seg, h);
        const float v = static_cast<float>(s.TunnelDischarge / sec.area);
        const float R = sec.area / sec.perimeter;
        const float C = static_cast<float>(std::pow(double(R), 1.0 / 6.0) * (1 / seg.n));
        const float e = static_cast<float>(double(v) * v / 19.62 + h);
        if (k > 0) {
            const float vm = (v + vBefore) / 2;
            const float cm = (C + cBefore) / 2;
            const float rm = (R + rBefore) / 2;
            const float j = vm * vm / (cm * cm * rm);
            const float dl = (e - eBefore) / (in.i - j);
            previous = length;
            length = length + dl;
            if (!std::isfinite(length))
                return false;
        }
        if (std::fabs(h) >= end) {
            if (k == 0)
                return true;
            float at = 0;
            if (!interpolateLinear(end, std::fabs(previous), hBefore, std::fabs(length), h, at))
                return false;
            s.LengthLkCalc = at;
            return true;
        }
        hBefore = h;
        vBefore = v;
        rBefore = R;
        cBefore = C;
        eBefore = e;
    }
    return false;
}

namespace {

// The long/short decision of one trial (the pass body before the formula).
TunnelSolveStatus decideLongShort(const TunnelInput& in, TunnelState& s)
{
    JudgeFlowRegime(in, s);
    // The entrance coefficients replace the pressurized mu.
    s.FlowCoefMu = in.entranceMu;
    s.EntranceEta = in.entranceEta;
    const float a = in.a;
    const float L = in.L;
    const TunnelSegment& body = tunnelBodySegment(in);
    if (in.lkMethod == 0) {
        s.HcTargetArea = static_cast<float>((0.037 * s.UpstreamHead / a + 0.573 * s.FlowCoefMu + 0.182)
                                            * s.OutletArea);
        float h = a;
        s.HcPrevDepth = 0;
        for (int pass = 0; pass <= 20; ++pass) {
            const float A = tunnelSectionAt(body, h).area;
            if (std::fabs(A - s.HcTargetArea) < 0.001f)
                break;
            const float before = h;
            if (A > s.HcTargetArea)
                h = h - std::fabs(h - s.HcPrevDepth) / 2;
            else
                h = h + std::fabs(h - s.HcPrevDepth) / 2;
            s.HcPrevDepth = before;
        }
        s.InletDepthHc = h;
        const float ik = tunnelCriticalSlope(in, body, s.TunnelDischarge);
        const bool mild = in.i < ik;
        s.ProfileEndDepth = mild ? tunnelCriticalDepth(in, body, s.TunnelDischarge) : a;
        s.ProfileDepth = s.InletDepthHc;
        s.DepthStep = 0.05f;
        if (!StepProfileLengthSemi(in, body, s))
            return TunnelSolveStatus::ProfileTooLong;
        if (mild) {
            s.LengthLkCalc = static_cast<float>(s.LengthLkCalc + 1.4 * a + 1.3 * a);
            s.LongShortState = L > s.LengthLkCalc ? 1 : 0;
        } else {
            s.LengthLkCalc = static_cast<float>(s.LengthLkCalc + 1.4 * a + 0.5 * a);
            const float h0 = tunnelNormalDepth(in, body, s.TunnelDischarge);
            if (h0 > a)
                s.LongShortState = L > s.LengthLkCalc ? 2 : 0;
            else
                s.LongShortState = 1;
        }
    } else {
        if (!LookupLkChart(in, s))
            return TunnelSolveStatus::ChartRange;
        s.LongShortState = L > s.LengthLk ? 1 : 0;
    }
    return s.LongShortState == 2 ? TunnelSolveStatus::Unstable : TunnelSolveStatus::Ok;
}

}  // namespace

TunnelSolveStatus SolveSemiPressureFlow(const TunnelInput& in, TunnelState& s)
{
    const float a = in.a;
    if (in.target == Target::GivenQ && in.calcType != CalcType::Curve) {
        return solveHeadForDischarge(s, 10 * a, [&in](TunnelState& t) {
            const TunnelSolveStatus st = decideLongShort(in, t);
            if (st != TunnelSolveStatus::Ok)
                return st;
            if (t.LongShortState == 0)
                t.TunnelDischarge = CalcSemiPressureQ(in, t);
            else
                t.TunnelDischarge = CalcPressureQ(in, t);
            return TunnelSolveStatus::Ok;
        }, TunnelSolveStatus::NoSemiHeadForQ);
    }

    fullFlowDischarge(in, s);
    const TunnelSolveStatus st =
        solveDischargeForHead(s, static_cast<float>(3 * s.TunnelDischarge), [&in](TunnelState& t) {
            const TunnelSolveStatus decided = decideLongShort(in, t);
            if (decided != TunnelSolveStatus::Ok)
                return decided;
            if (t.LongShortState == 0)
                t.UpstreamHead = CalcSemiPressureHead(in, t);
            else
                t.UpstreamHead = CalcPressureHead(in, t);
            return TunnelSolveStatus::Ok;
        }, TunnelSolveStatus::NoQForHead);
    if (st != TunnelSolveStatus::Ok)
        return st;
    if (!(s.TunnelDischarge > 0))
        return TunnelSolveStatus::NoQForHead;
    return TunnelSolveStatus::Ok;
}
