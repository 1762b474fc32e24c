#include "waterhammer/core/sjcalc.h"

#include "waterhammer/core/wavespeed.h"

#include <cmath>
#include <limits>

namespace sj {

namespace {

constexpr double kPi = 3.1415927;  // the single-precision π of the formulas
constexpr double kG = 9.81;

}  // namespace

int roundHalfEven(double v)
{
    if (!std::isfinite(v))
        return v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    const double r = std::nearbyint(v);  // default rounding: to nearest, halves to even
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

Prepared prepare(const Input& in)
{
    Prepared p;
    p.r = float(double(in.d) / 2);
    p.theta = float(double(in.theta) * kPi / 180);
    p.c = waveSpeed(in.ew, in.rho, in.k, p.r);
    p.dt = float(double(in.l) / (double(float(in.n)) * double(p.c)));
    const double steps = double(in.tmax) / double(p.dt) + 1;
    p.nt = roundHalfEven(steps);
    p.v0 = float(double(in.q) / (double(p.r) * kPi * double(p.r)));
    p.cg = float(double(p.c) / kG);
    p.fv = float(double(in.lambda) * double(p.dt) / (double(in.d) + double(in.d)));
    p.fh = float(double(in.l) * double(in.lambda) / (double(in.d) * 19.62 * double(float(in.n))));
    return p;
}

QString refusal(const Input& in, const Prepared& p)
{
    if (!isUsableWaveSpeed(p.c) || !std::isfinite(p.dt) || !(p.dt > 0))
        return QStringLiteral("由这些参数算得的波速c无法使用，请检查Ew、ρ、K和D！");
    if (p.c < kMinWaveSpeed || p.c > kMaxWaveSpeed)
        return QStringLiteral("由这些参数算得的波速c=%1m/s不在%2～%3m/s之间，不是实际管道的波速，请检查Ew、ρ、K和D！")
            .arg(double(p.c), 0, 'g', 6)
            .arg(kMinWaveSpeed)
            .arg(kMaxWaveSpeed);
    if (!std::isfinite(double(in.tmax) / double(p.dt)) || p.nt > kMaxSteps)
        return QStringLiteral("计算时段数NT=Tmax/Δt+1超过%1（Δt=L/(n·c)=%2s），请减小Tmax或管道分段数n！")
            .arg(kMaxSteps)
            .arg(double(p.dt), 0, 'g', 6);
    if ((long long)(p.nt + 2) * (long long)(in.n + 3) > kMaxTableCells)
        return QStringLiteral("结果表格(NT+2)×(n+3)=%1×%2超过%3个单元格，请减小Tmax或管道分段数n！")
            .arg(p.nt + 2)
            .arg(in.n + 3)
            .arg(kMaxTableCells);
    // The steady head at the valve, as the march's first level gives it.
    const double h0v = double(float(double(in.ho) - double(in.n) * double(p.fh) * std::pow(double(p.v0), 2)
                                    + double(in.l) * std::sin(double(p.theta))));
    if (!std::isfinite(p.v0) || !std::isfinite(p.fh) || !(h0v > 0))
        return QStringLiteral("恒定流时阀门处的压强水头Ho-hf+L·sinθ=%1m不大于0，阀门无法出流，请检查Ho、Q、D、λ和L！")
            .arg(h0v, 0, 'f', 3);
    return QString();
}

double Result::pressureHead(int i, int j) const
{
    const int n = in.n;
    return double(head(i, j)) - double(in.l) / double(n) * std::sin(double(p.theta)) * double(n - j);
}

void march(Result& res)
{
    const Input& in = res.in;
    const Prepared& p = res.p;
    const int n = in.n;
    const int ns = n + 1;
    const int levels = p.nt + 1;
    res.levels = levels;
    res.sections = ns;
    res.h.assign(size_t(levels) * size_t(ns), 0.0f);
    res.v.assign(size_t(levels) * size_t(ns), 0.0f);
    res.tau.assign(size_t(levels), 0.0f);
    float* H = res.h.data();
    float* V = res.v.data();
    auto at = [ns](int i, int j) { return size_t(i) * size_t(ns) + size_t(j); };

    const double sinT = std::sin(double(p.theta));
    const double dtSin = double(p.dt) * sinT;
    const double cg = p.cg, fh = p.fh, fv = p.fv, v0 = p.v0;

    // Steady state, level 1.
    for (int j = 0; j < ns; ++j) {
        H[at(0, j)] = float(double(in.ho) - double(j) * fh * std::pow(v0, 2) + double(in.l) * sinT);
        V[at(0, j)] = p.v0;
    }
    res.tau[0] = 1.0f;
    const float h0v = H[at(0, n)];
    float cv = 0;

    for (int i = 1; i < levels; ++i) {
        // Opening; Ts = 0 cannot be worked out and leaves τ at 0: the valve
        // shuts at the first step.
        if (in.ts != 0) {
            double b = 1 - double(i) * double(p.dt) / double(in.ts);
            if (b < 0)
                b = 0;
            res.tau[size_t(i)] = in.m == 0 ? 1.0f : float(std::pow(b, in.m));
        }
        const size_t prev = at(i - 1, 0);
        const size_t cur = at(i, 0);
        // Interior sections.
        for (int j = 1; j < n; ++j) {
            const double ha = H[prev + j - 1], hb = H[prev + j + 1];
            const double va = V[prev + j - 1], vb = V[prev + j + 1];
            const float h1 = float(ha + hb + cg * (va - vb) - dtSin * (va + vb));
            const float h2 = float(-fh * (va * std::fabs(va) - vb * std::fabs(vb)));
            H[cur + j] = float(0.5 * (double(h1) + double(h2)));
            const float v1 = float((ha - hb) / cg + (va + vb) - dtSin * (va - vb) / cg);
            const float v2 = float(-fv * (va * std::fabs(va) + vb * std::fabs(vb)));
            V[cur + j] = float(0.5 * (double(v1) + double(v2)));
        }
        // Reservoir: the head held at its steady value.
        {
            H[cur] = H[0];
            const double hb = H[prev + 1], vb = V[prev + 1];
            const float cm = float(hb - (cg - fh * std::fabs(vb)) * vb - dtSin * vb);
            V[cur] = float((double(H[cur]) - double(cm)) / cg);
        }
        // Valve: the orifice law with the C+ characteristic.
        {
            const double ha = H[prev + n - 1], va = V[prev + n - 1];
            const float cp = float(ha + (cg - fh * std::fabs(va)) * va - dtSin * va);
            if (h0v != 0)
                cv = float(v0 * v0 * double(res.tau[size_t(i)]) * double(res.tau[size_t(i)]) / double(h0v));
            const double half = double(cv) * cg / 2;
            const double radicand = half * half + double(cv) * double(cp);
            // A negative radicand (Cp far below zero) leaves the velocity at 0.
            if (radicand >= 0)
                V[cur + n] = float(-half + std::sqrt(radicand));
            H[cur + n] = float(double(cp) - cg * double(V[cur + n]));
        }
    }
}

Result computeWaterHammer(const Input& in)
{
    Result res;
    res.in = in;
    res.p = prepare(in);
    res.message = refusal(in, res.p);
    if (!res.message.isEmpty())
        return res;
    march(res);
    for (size_t k = 0; k < res.h.size(); ++k) {
        if (!std::isfinite(res.h[k]) || !std::isfinite(res.v[k])) {
            const int i = int(k / size_t(res.sections));
            res.message = QStringLiteral("计算在t=%1s处溢出（压强水头或流速超出数值范围），请检查输入参数！")
                              .arg(res.time(i), 0, 'f', 3);
            return res;
        }
    }
    res.ok = true;
    return res;
}

}  // namespace sj
