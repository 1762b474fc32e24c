#include "unsteady/core/headrace.h"

#include "channels/core/section.h"

#include <cmath>

namespace headrace {

::SectionDims sectionOf(const Input& in)
{
    ::SectionDims s;
    s.shape = in.shape;
    const SectionDims& d = in.dims;
    switch (in.shape) {
    case 1:
        s.b = d.b;
        s.m = d.m;
        break;
    case 2:
        s.D = d.d;
        break;
    case 3:
        s.r = d.r;
        break;
    case 5:
        s.b1 = d.b1;
        s.b = d.b2;  // handed on as it stands
        s.h1 = d.h1;
        s.m = d.m1;
        s.m2 = d.m2;
        break;
    case 6:
        s.b = d.b;
        s.m = d.m;
        s.f = d.f;
        break;
    default:
        break;
    }
    return s;
}

Elements elementsAt(const ::SectionDims& section, float h)
{
    Elements e;
    if (!(h > 0.0f) || !std::isfinite(h))
        return e;
    const ::SectionElements s = ::sectionElements(section, h);
    e.A = s.A;
    e.B = s.B;
    e.P = s.chi;
    e.ok = s.ok && e.A > 0.0f && e.B > 0.0f && e.P > 0.0f && std::isfinite(e.A) && std::isfinite(e.B)
           && std::isfinite(e.P);
    return e;
}

float snapTimeStep(float raw)
{
    if (raw >= 120.0f)
        return 120.0f;
    if (raw >= 60.0f)
        return 60.0f;
    if (raw >= 30.0f)
        return 30.0f;
    if (raw >= 15.0f)
        return 15.0f;
    return raw;
}

long stepCount(float dt)
{
    const float n = kSimulatedSeconds / dt;
    if (!std::isfinite(n) || n > 1e9f)
        return 1000000000L;
    return std::lrint(double(n));  // default rounding: a tie to the even one
}

TimeStep timeStep(const Input& in)
{
    TimeStep s;
    const int ns = in.sections();
    for (int k = 0; k < ns; ++k) {
        const float dx = in.dx[size_t(k)];
        if (dx < s.dxMin && dx != 0.0f)
            s.dxMin = dx;
    }
    for (int k = 0; k < ns; ++k) {
        const float h = in.zo[size_t(k)] - in.zd[size_t(k)];
        if (h > s.hMax)
            s.hMax = h;
    }
    const Elements e = elementsAt(sectionOf(in), s.hMax);
    if (!e.ok)
        return s;
    s.v0 = in.q0 / e.A;
    s.raw = float(s.dxMin / (s.v0 + std::sqrt(9.81 * e.A / e.B)));
    s.dt = snapTimeStep(s.raw);
    s.steps = stepCount(s.dt);
    s.ok = std::isfinite(s.raw) && s.raw > 0.0f;
    return s;
}

float endDischarge(float q0, float dq, float tc, float t)
{
    const float target = q0 + dq;
    if (tc == 0.0f)
        return target;
    float q = dq / tc * t + q0;
    if (dq > 0.0f && target < q)
        q = target;
    if (dq < 0.0f && target > q)
        q = target;
    return q;
}

float stepTime(float dt, int j) { return dt / 60.0f * float(j); }

int profileStep(float t1, float dt, long steps)
{
    long j = long(std::floor(double(t1) * 60.0 / double(dt) + 0.5));
    if (j < 1)
        j = 1;
    if (j > steps)
        j = steps;
    return int(j);
}

namespace {

// The elements of node k that both schemes use.
struct Node {
    float A, B, P, R, V, c;
    bool ok;
};

Node nodeAt(const ::SectionDims& section, float z, float zd, float q)
{
    Node nd{};
    const Elements e = elementsAt(section, z - zd);
    nd.ok = e.ok;
    if (!e.ok)
        return nd;
    nd.A = e.A;
    nd.B = e.B;
    nd.P = e.P;
    nd.R = nd.A / nd.P;
    nd.V = q / nd.A;
    nd.c = float(std::sqrt(9.81 * nd.A / nd.B));
    return nd;
}

bool usable(float v) { return std::isfinite(v); }

} // namespace

Result computeHeadrace(const Input& in)
{
    Result res;
    res.step = timeStep(in);
    if (!res.step.ok)
        return res;
    const int ns = in.sections();
    const float dt = res.step.dt;
    const long steps = res.step.steps;
    const float n = in.n, i = in.slope;
    const ::SectionDims section = sectionOf(in);

    std::vector<float> Z(in.zo), Q(size_t(ns), in.q0), Zn(size_t(ns), 0.0f), Qn(size_t(ns), 0.0f);
    const std::vector<float>& dx = in.dx;
    const std::vector<float>& zd = in.zd;

    res.time.assign(size_t(steps) + 1, 0.0f);
    res.qStart.assign(size_t(steps) + 1, 0.0f);
    res.zEnd.assign(size_t(steps) + 1, 0.0f);
    res.qStart[0] = in.q0;
    res.zEnd[0] = in.zo[size_t(ns - 1)];
    res.profileStep = profileStep(in.t1, dt, steps);
    res.profileTime = stepTime(dt, res.profileStep);
    res.profileExact = res.profileTime == in.t1;

    const bool diffusive = in.scheme == Scheme::Diffusive;
    const float w = 0.5f;
    const int last = ns - 1;  // 0-based index of section Ns

    for (int j = 1; j <= int(steps); ++j) {
        const float t = stepTime(dt, j);
        Qn[size_t(last)] = endDischarge(in.q0, in.dq, in.tc, t);
        Zn[0] = Z[0];
        for (int k = 0; k < ns; ++k) {
            const size_t K = size_t(k);
            const Node nd = nodeAt(section, Z[K], zd[K], Q[K]);
            if (!nd.ok) {
                res.failStep = j;
                res.failTime = t;
                res.failSection = k + 1;
                return res;
            }
            const float A = nd.A, B = nd.B, R = nd.R, V = nd.V, c = nd.c;
            if (!diffusive) {
                const float am = B * (V - c);
                const float ap = B * (V + c);
                const float F = float(9.81 * std::pow(double(Q[K]), 2.0) * std::pow(double(n), 2.0) / A
                                          / std::pow(double(R), 4.0 / 3.0)
                                      - double(B * i) * std::pow(double(V), 2.0));
                float ZR = 0, QR = 0, ZS = 0, QS = 0;
                if (k > 0) {
                    ZR = Z[K] + dt / dx[K - 1] * (Z[K - 1] - Z[K]) * ap / B;
                    QR = Q[K] + dt / dx[K - 1] * (Q[K - 1] - Q[K]) * ap / B;
                    if (k == last)
                        Zn[K] = (F * dt + Qn[K] - QR) / am + ZR;
                }
                if (k < last) {
                    ZS = Z[K] + dt / dx[K] * (Z[K] - Z[K + 1]) * am / B;
                    QS = Q[K] + dt / dx[K] * (Q[K] - Q[K + 1]) * am / B;
                    if (k > 0)
                        Zn[K] = (QS - QR + am * ZR - ap * ZS) / (am - ap);
                    Qn[K] = (Zn[K] - ZS) * ap + QS - F * dt;
                }
            } else {
                const float G = float(9.81 * A - double(B) * std::pow(double(V), 2.0));
                const float J = float((double(B * i) * std::pow(double(V), 2.0)
                                       - 9.81 * std::pow(double(n), 2.0) * std::pow(double(V), 2.0) * A
                                             / std::pow(double(R), 4.0 / 3.0))
                                      * dt);
                if (k > 0 && k < last) {
                    const float D = dx[K - 1] + dx[K];
                    const float zbar = float((1.0f - w) * 0.5 * double(Z[K + 1] + Z[K - 1]) + double(w * Z[K]));
                    const float qbar = float((1.0f - w) * 0.5 * double(Q[K + 1] + Q[K - 1]) + double(w * Q[K]));
                    Zn[K] = zbar - dt / B * (Q[K + 1] - Q[K - 1]) / D;
                    Qn[K] = qbar - 2.0f * V * dt * (Q[K + 1] - Q[K - 1]) / D - dt * G * (Z[K + 1] - Z[K - 1]) / D + J;
                } else if (k == 0) {
                    Qn[0] = Q[0] + J - (V - c) * dt / dx[0] * (Q[1] - Q[0]) + (V + c) * B * (Zn[0] - Z[0])
                            - G * dt * (Z[1] - Z[0]) / dx[0];
                } else {
                    const float E = J - (V + c) * dt / dx[K - 1] * (Q[K] - Q[K - 1]) - (Qn[K] - Q[K])
                                    - G * dt / dx[K - 1] * (Z[K] - Z[K - 1]);
                    Zn[K] = Z[K] + E / ((c - V) * B);
                }
            }
        }
        for (int k = 0; k < ns; ++k) {
            const size_t K = size_t(k);
            if (!usable(Qn[K]) || !usable(Zn[K]) || !(Zn[K] - zd[K] > 0.0f)) {
                res.failStep = j;
                res.failTime = t;
                res.failSection = k + 1;
                return res;
            }
        }
        if (j == res.profileStep) {
            res.profileQ = Qn;
            res.profileZ = Zn;
        }
        Q = Qn;
        Z = Zn;
        res.time[size_t(j)] = t;
        res.qStart[size_t(j)] = Q[0];
        res.zEnd[size_t(j)] = Z[size_t(last)];
    }
    return res;
}

} // namespace headrace
