#include "profiles/core/hdcalc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

HdElements CalcRiverSectionElements(const HdInputSection& s, float Z, float Q)
{
    HdElements e;
    float W = 0, chi = 0;
    for (int i = 0; i + 1 < s.NP(); ++i) {
        const float y1 = s.Y[size_t(i)], y2 = s.Y[size_t(i) + 1];
        const float dX = s.X[size_t(i) + 1] - s.X[size_t(i)];
        const double S = std::sqrt(double(dX) * dX + double(y2 - y1) * (y2 - y1));
        if (y1 <= Z && y2 > Z) {
            const double d = Z - y1;
            W = float(W + dX * d * d / (2 * double(y2 - y1)));
            chi = float(chi + S * d / double(y2 - y1));
        } else if (y1 <= Z && y2 <= Z) {
            W = float(W + dX * (double(Z) - (double(y1) + y2) / 2));
            chi = float(chi + S);
        } else if (y1 > Z && y2 < Z) {
            const double d = Z - y2;
            W = float(W + dX * d * d / (2 * double(y1 - y2)));
            chi = float(chi + S * d / double(y1 - y2));
        }
    }
    e.W = W;
    e.chi = chi;
    if (!(W > 0) || !(chi > 0))
        return e;
    e.R = W / chi;
    e.V = Q / W;
    e.C = float(std::pow(double(e.R), 1.0 / 6.0) / s.n);
    e.ok = std::isfinite(e.V) && std::isfinite(e.C);
    return e;
}

float hdResidual(float Z1, const HdElements& prev, float Z, const HdElements& cur, float GG,
                 float L, float Q)
{
    const float Wm = (prev.W + cur.W) / 2;
    const float Rm = (prev.R + cur.R) / 2;
    const float Cm = (prev.C + cur.C) / 2;
    const float Q2 = Q * Q;
    const float V1s = prev.V * prev.V;
    const float Vs = cur.V * cur.V;
    const float local = float((1.1 - GG) * (V1s - Vs) / 19.62);
    const float friction = L * Q2 / Wm / Wm / Cm / Cm / Rm;
    return (Z1 - Z) + local + friction;
}

namespace {

bool overtops(const HdInputSection& s, float Z)
{
    return s.NP() > 0 && (Z > s.Y.front() || Z > s.Y.back());
}

}  // namespace

HdResult computeRiverProfile(const HdInput& in)
{
    HdResult res;
    for (const HdInputSection& s : in.sections)
        res.GG.push_back(s.GG);
    if (in.sections.empty())
        return res;
    auto stopAt = [&res](HdStop why, int k) {
        res.stop = why;
        res.stopSection = k;
        return res;
    };

    // Section 1 at the given level.
    const HdInputSection& first = in.sections.front();
    if (overtops(first, in.Z0))
        return stopAt(HdStop::Overtopped, 1);
    float Z = in.Z0;
    HdElements el = CalcRiverSectionElements(first, Z, in.Q);
    if (!el.ok)
        return stopAt(HdStop::NoArea, 1);
    res.sections.push_back({Z, el.W, el.V});

    for (size_t k = 1; k < in.sections.size(); ++k) {
        const int number = int(k) + 1;
        const HdInputSection& s = in.sections[k];
        const float Z1 = Z;
        const HdElements prev = el;
        if (overtops(s, Z1))
            return stopAt(HdStop::Overtopped, number);

        // The residual at a trial level; a level that wets nothing stands
        // for an unbounded velocity head, far below the balance.
        auto residual = [&](float z, HdElements& e) {
            e = CalcRiverSectionElements(s, z, in.Q);
            if (!e.ok)
                return -FLT_MAX;
            const float F = hdResidual(Z1, prev, z, e, s.GG, s.L, in.Q);
            return std::isfinite(F) ? F : -FLT_MAX;
        };

        float B = s.Y.front();
        for (float y : s.Y)
            if (y < B)
                B = y;
        float A = s.Y.front();
        if (s.Y.back() < A)
            A = s.Y.back();
        Z = A;
        float FA = residual(Z, el);
        bool crossed = false;
        int rounds = 0;
        for (;;) {
            if (++rounds > kHdMaxRounds)
                return stopAt(HdStop::NotConverged, number);
            Z = (A + B) / 2;
            const float F = residual(Z, el);
            if (F == 0) {
                crossed = true;
                break;
            }
            if (double(F) * double(FA) < 0) {
                B = A;
                crossed = true;
            }
            A = Z;
            FA = F;
            if (!(std::fabs(B - A) >= 0.002f))
                break;
        }
        if (el.W < 0.05f)
            res.GG[k] = float(double(s.GG) + 0.2);
        if (!crossed)
            return stopAt(HdStop::NoLevel, number);
        if (!el.ok)
            return stopAt(HdStop::NoArea, number);
        res.sections.push_back({Z, el.W, el.V});
    }
    return res;
}
