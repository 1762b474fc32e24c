// The boundaries of the diversion-system march: the intake reservoir, the
// tailwater end of a draft tube, branch and series junctions, dead ends,
// valves (free outflow or into a draft tube), turbines of constant and
// variable speed, and pumps. Each writes the pipe ends it owns at level t.
#include "waterhammer/core/divsolver.h"

#include "platform/core/report.h"

#include <cmath>

namespace sjf::divsolver {

bool Solver::intake(int t, int p)
{
    const DivPipe& d = pipeOf(in, p);
    const float F = frictionHead[size_t(p)], cg = waveOverG[size_t(p)];
    const double dts = s.dt * sinTheta[size_t(p)];
    float H = s.upstreamHead, V = 0;
    float prev = H;
    bool converged = false;
    const Relation b = backward(t, p);
    for (int pass = 1; pass <= kEndPasses; ++pass) {
        const float cminus = float(b.footH - cg * b.footV + F * std::fabs(b.footV) * b.footV - dts * b.footV);
        V = (H - cminus) / cg;
        if (V > 0)
            H = float(s.upstreamHead - double(V) * V * (pipeOf(in, 1).zeta + 1) / 19.62);
        if (std::fabs(double(H) - prev) < kEndTolerance) {
            converged = true;
            break;
        }
        prev = H;
    }
    (void)d;
    if (!converged)
        note(p, QStringLiteral("进口（水库）"), t);
    r.setHead(t, p, 1, H);
    r.setVelocity(t, p, 1, V);
    return true;
}

bool Solver::tailwater(int t, int p)
{
    const int e = s.reaches[size_t(p)] + 1;
    const float h0 = s.tailwaterHead[size_t(p)];
    float H = h0, V = 0, prev = H;
    bool converged = false;
    const Relation f = forward(t, p);
    for (int pass = 1; pass <= kEndPasses; ++pass) {
        V = f.value - f.slope * H;
        if (V < 0)
            H = float(h0 - double(V) * V * (pipeOf(in, 1).zeta + 1) / 19.62);
        if (std::fabs(double(H) - prev) < kEndTolerance) {
            converged = true;
            break;
        }
        prev = H;
    }
    if (!converged)
        note(p, QStringLiteral("出口（下游尾水）"), t);
    r.setHead(t, p, e, H);
    r.setVelocity(t, p, e, V);
    return true;
}

void Solver::deadEnd(int t, int p)
{
    const int e = s.reaches[size_t(p)] + 1;
    const Relation f = forward(t, p);
    r.setVelocity(t, p, e, 0);
    r.setHead(t, p, e, (f.value - 0) / f.slope);
}

bool Solver::branchJunction(int t, int p)
{
    const int e = s.reaches[size_t(p)] + 1;
    const float Ap = s.area[size_t(p)];
    const std::vector<int>& succ = successors[size_t(p)];
    const Relation f = forward(t, p);
    float S1 = Ap * f.value, S2 = Ap * f.slope;
    bool chamber = false;
    const float time = float((t - 1) * s.dt);
    std::vector<Relation>& rel = branchRelations;
    rel.assign(succ.size(), Relation());
    for (size_t n = 0; n < succ.size(); ++n) {
        const int k = succ[n];
        if (pipeOf(in, k).outCode == BoundaryCode::SurgeChamber) {
            chamber = true;
            const SurgeNow now = InterpSurgeChamberCurve(in.tables[size_t(k - 1)], time);
            r.setVelocity(t, p, e, now.tunnelFlow / Ap);
            r.setHead(t, p, e, now.level - in.datum);
        } else {
            rel[n] = backward(t, k);
            S1 = S1 - rel[n].value * s.area[size_t(k)];
            S2 = S2 + rel[n].slope * s.area[size_t(k)];
        }
    }
    if (!chamber) {
        r.setHead(t, p, e, S1 / S2);
        r.setVelocity(t, p, e, f.value - f.slope * r.head(t, p, e));
    }
    for (size_t n = 0; n < succ.size(); ++n) {
        const int k = succ[n];
        if (pipeOf(in, k).outCode == BoundaryCode::SurgeChamber)
            continue;
        r.setHead(t, k, 1, r.head(t, p, e));
        r.setVelocity(t, k, 1, rel[n].value + rel[n].slope * r.head(t, k, 1));
    }
    if (chamber)
        return true;
    float Hj = r.head(t, p, e);
    float Vp = r.velocity(t, p, e);
    auto lossPass = [&] {
        for (size_t n = 0; n < succ.size(); ++n) {
            const int k = succ[n];
            const double vk = r.velocity(t, k, 1);
            const float h = float(Hj + double(Vp) * Vp / 19.62 - (1 + pipeOf(in, k).zeta) * vk * vk / 19.62);
            r.setHead(t, k, 1, h);
            r.setVelocity(t, k, 1, rel[n].value + rel[n].slope * h);
        }
    };
    lossPass();
    const auto headFromOutflow = [&] {
        float outflow = 0;
        for (int k : succ)
            outflow = outflow + r.velocity(t, k, 1) * s.area[size_t(k)];
        r.setVelocity(t, p, e, outflow / Ap);
        r.setHead(t, p, e, (f.value - r.velocity(t, p, e)) / f.slope);
    };
    if (!settleJunction(t, p, e, f, Hj, Vp, headFromOutflow, lossPass))
        note(p, QStringLiteral("出口（分岔管分岔处）"), t);
    return true;
}

bool Solver::seriesJunction(int t, int p)
{
    const int e = s.reaches[size_t(p)] + 1;
    const int sc = follower(p);
    if (sc == 0)
        return true;   // refused by the checks before computing
    const float Ap = s.area[size_t(p)], As = s.area[size_t(sc)];
    const float zs = pipeOf(in, sc).zeta;
    const Relation f = forward(t, p);
    const Relation b = backward(t, sc);
    r.setHead(t, p, e, (f.value * Ap - b.value * As) / (f.slope * Ap + b.slope * As));
    r.setVelocity(t, p, e, f.value - f.slope * r.head(t, p, e));
    r.setHead(t, sc, 1, r.head(t, p, e));
    r.setVelocity(t, sc, 1, b.value + b.slope * r.head(t, sc, 1));
    float Hj = r.head(t, p, e);
    float Vp = r.velocity(t, p, e);
    auto lossStep = [&] {
        const double vs = r.velocity(t, sc, 1);
        const float h = float(Hj + double(Vp) * Vp / 19.62 - (1 + zs) * vs * vs / 19.62);
        r.setHead(t, sc, 1, h);
        r.setVelocity(t, sc, 1, b.value + b.slope * h);
    };
    lossStep();
    const auto headFromOutflow = [&] {
        r.setHead(t, p, e, (f.value - r.velocity(t, sc, 1) * As / Ap) / f.slope);
    };
    if (!settleJunction(t, p, e, f, Hj, Vp, headFromOutflow, lossStep))
        note(p, QStringLiteral("出口（串联管联接处）"), t);
    return true;
}

bool Solver::valve(int t, int p)
{
    const DivPipe& d = pipeOf(in, p);
    const int N = s.reaches[size_t(p)], e = N + 1;
    const float Ap = s.area[size_t(p)];
    const float Vr = d.ratedQ / Ap;
    const float tau = openingAt(t, p);
    const int q = follower(p);
    const float c = d.c, cg = waveOverG[size_t(p)], F = frictionHead[size_t(p)], rr = s.dtOverDx[size_t(p)];
    const float* H = r.headRow(t - 1, p);
    const float* V = r.velocityRow(t - 1, p);
    if (q == 0) {
        const float Ve = V[e - 1], Vn = V[e - 2], He = H[e - 1], Hn = H[e - 2];
        const float VR = (Ve - c * rr * (Ve - Vn)) / (1 + rr * (Ve - Vn));
        const float HR = He - rr * (VR + c) * (He - Hn);
        const float CH = float(HR + VR * (cg - F * std::fabs(VR)) - VR * s.dt * sinTheta[size_t(p)]);
        const float Cv = float(double(tau * Vr) * (tau * Vr) / r.head(1, 1, 1));
        const double half = double(cg * Cv) / 2;
        const double radicand = double(Cv) * CH + half * half;
        if (!(radicand >= 0))
            return stopAt(t, p, QStringLiteral("阀门处水头过低（根号内为负，可能出现水柱分离）"));
        const float Vout = float(std::sqrt(radicand) - half);
        r.setVelocity(t, p, e, Vout);
        r.setHead(t, p, e, CH - cg * Vout);
        return true;
    }
    // A draft tube behind the valve: the orifice law in relative terms.
    const DraftTubeLaw dt = draftTube(t, p, q);
    const float h0 = dt.h0, Hup = dt.Hup;
    Bracket bracket(20);
    float v = bracket.mid();
    float vNew = 0;
    bool converged = false;
    for (int pass = 0; pass < kBisectionPasses; ++pass) {
        const float xi1 = dt.xi1(v);
        const float xi2 = dt.xi2(v);
        const float xi2u = xi2 * h0 / Hup;
        // A trial whose net head is not positive passes no flow: the
        // bisection moves down.
        const double radicand = 1.0 + xi1 - xi2u;
        vNew = radicand > 0 ? float(tau * std::sqrt(radicand)) : 0.0f;
        if (std::fabs(double(vNew) - v) < kValveTolerance) {
            converged = true;
            break;
        }
        bracket.narrow(v, v > vNew);
        v = bracket.mid();
    }
    if (!converged)
        note(p, QStringLiteral("出口（阀门）"), t);
    return closeDraftTube(t, p, q, dt, tau, vNew,
                          QStringLiteral("阀门后水头高于阀门前水头（根号内为负，可能出现水柱分离或倒流）"));
}

Solver::DraftTubeLaw Solver::draftTube(int t, int p, int q) const
{
    const DivPipe& d = pipeOf(in, p);
    const DivPipe& dq = pipeOf(in, q);
    const int N = s.reaches[size_t(p)];
    const float Ap = s.area[size_t(p)];
    const float Aq = s.area[size_t(q)];
    DraftTubeLaw dt;
    dt.Hup = s.upstreamHead;
    dt.h0 = s.tailwaterHead[size_t(q)];
    dt.Vr = d.ratedQ / Ap;
    dt.Vr2 = d.ratedQ / Aq;
    dt.rho1 = float(d.c * d.ratedQ / (9.81 * Ap * dt.Hup));
    dt.rho2 = float(dq.c * d.ratedQ / (9.81 * Aq * dt.h0));
    dt.xiA = r.head(t - 1, p, N) / dt.Hup - 1;
    dt.vA = r.velocity(t - 1, p, N) / dt.Vr;
    dt.vB = r.velocity(t - 1, q, 2) / dt.Vr2;
    return dt;
}

bool Solver::closeDraftTube(int t, int p, int q, const DraftTubeLaw& dt, float tau, float vNew,
                            const QString& reverse)
{
    const int e = s.reaches[size_t(p)] + 1;
    const float xi1 = dt.xi1(vNew);
    const float xi2 = dt.xi2(vNew);
    if (tau > 0 && !(1.0 + xi1 - xi2 * dt.h0 / dt.Hup >= 0))
        return stopAt(t, p, reverse);
    r.setVelocity(t, p, e, dt.Vr * vNew);
    r.setHead(t, p, e, dt.Hup * (1 + xi1));
    r.setVelocity(t, q, 1, dt.Vr * vNew);
    r.setHead(t, q, 1, dt.h0 * (1 + xi2));
    return true;
}

float Solver::openingAt(int t, int p)
{
    const PipeTables& tab = in.tables[size_t(p - 1)];
    const float time = float(t - 1) * s.dt;
    // The curve until its last time, then its last point.
    const float endTime = tab.opening.x[size_t(tab.opening.n)];
    const float tau = time < endTime ? InterpValveOpening(tab, time).value : tab.opening.y[size_t(tab.opening.n)];
    r.setOpening(t, p, tau);
    return tau;
}

int Solver::follower(int p) const
{
    const std::vector<int>& succ = successors[size_t(p)];
    return succ.empty() ? 0 : succ.back();
}

bool Solver::turbineEnd(int t, int p, int q, float tau, float n, float& unitSpeed)
{
    const DivPipe& d = pipeOf(in, p);
    const PipeTables& tab = in.tables[size_t(p - 1)];
    const int N = s.reaches[size_t(p)], e = N + 1;
    const float Ap = s.area[size_t(p)];
    const float Vr = d.ratedQ / Ap;
    const float Hup = s.upstreamHead;
    const double rootHup = std::sqrt(double(Hup));
    const float n1r = float(d.D1 * n / rootHup);
    const float Q1r = float(d.ratedQ / (double(d.D1) * d.D1 * rootHup));
    bool clamped = false;
    if (q == 0) {
        const Relation f = forward(t, p);
        const float Hprev = r.head(t - 1, p, e);
        if (!(Hprev > 0))
            return stopAt(t, p, QStringLiteral("水轮机处水头不大于0（可能出现水柱分离）"));
        Bracket bracket(8 * Hprev);
        float Hg = bracket.mid();
        float H = Hg, V = 0;
        for (int pass = 0; pass < kBisectionPasses; ++pass) {
            ++r.turbinePasses;
            unitSpeed = float(d.D1 * n / std::sqrt(double(Hg)));
            const float ratio = n1r / unitSpeed;
            const float xi = ratio * ratio - 1;
            const Lookup q1 = InterpUnitDischarge(tab, tau, unitSpeed);
            clamped = q1.clamped;
            const float v = float(std::sqrt(double(xi) + 1) * q1.value / Q1r);
            V = Vr * v;
            H = (f.value - V) / f.slope;
            if (std::fabs(double(Hg) - H) < kValveTolerance)
                break;
            bracket.narrow(Hg, Hg > H);
            const float next = bracket.mid();
            if ((next == Hg && !in.everyPass) || pass == kBisectionPasses - 1) {
                // Every further pass would repeat this one: the pass limit.
                note(p, QStringLiteral("出口（水轮机水头）"), t);
                break;
            }
            Hg = next;
        }
        r.setVelocity(t, p, e, V);
        r.setHead(t, p, e, H);
    } else {
        const DraftTubeLaw dt = draftTube(t, p, q);
        const float h0 = dt.h0;
        Bracket bracket(20);
        float v = bracket.mid(), vNew = 0;
        bool converged = false;
        for (int pass = 0; pass < kBisectionPasses; ++pass) {
            ++r.turbinePasses;
            const float xi1 = dt.xi1(v);
            const float xi2 = dt.xi2(v);
            const double radicand = 1.0 + xi1 - xi2 * h0 / Hup;
            if (radicand > 0) {
                const float S = float(std::sqrt(radicand));
                unitSpeed = n1r / S;
                const Lookup q1 = InterpUnitDischarge(tab, tau, unitSpeed);
                clamped = q1.clamped;
                vNew = S * q1.value / Q1r;
            } else {
                vNew = 0;   // no positive net head: no flow in this trial
            }
            if (std::fabs(double(vNew) - v) < kValveTolerance) {
                converged = true;
                break;
            }
            bracket.narrow(v, v > vNew);
            v = bracket.mid();
        }
        if (!converged)
            note(p, QStringLiteral("出口（水轮机流量）"), t);
        if (!closeDraftTube(t, p, q, dt, tau, vNew,
                            QStringLiteral("水轮机后水头高于水轮机前水头（根号内为负，可能出现水柱分离或倒流）")))
            return false;
    }
    if (clamped)
        note(p, QStringLiteral("水轮机综合特性曲线查表超出范围（按边界值计算）"), t);
    return true;
}

bool Solver::turbineConstSpeed(int t, int p)
{
    const float tau = openingAt(t, p);
    float unitSpeed = 0;
    return turbineEnd(t, p, follower(p), tau, pipeOf(in, p).n0, unitSpeed);
}

bool Solver::turbineVarSpeed(int t, int p)
{
    const DivPipe& d = pipeOf(in, p);
    const PipeTables& tab = in.tables[size_t(p - 1)];
    const int e = s.reaches[size_t(p)] + 1;
    const float tau = openingAt(t, p);
    const int q = follower(p);
    const float Hup = s.upstreamHead;
    const float n0 = d.n0;
    Bracket bracket(4 * n0);
    float n = bracket.mid();
    double E = energy[size_t(p)];   // this unit's own energy
    double Enew = E;
    double radicand = 1;
    for (int pass = 0; pass < kBisectionPasses; ++pass) {
        ++r.speedPasses;
        float unitSpeed = 0;
        if (!turbineEnd(t, p, q, tau, n, unitSpeed))
            return false;
        const float H = r.head(t, p, e), V = r.velocity(t, p, e);
        const float Q = s.area[size_t(p)] * V;
        double P = 0;
        bool efficiency = true;
        if (d.runawayCurve) {
            const Lookup ar = InterpRunawayCurve(tab, unitSpeed);
            if (!(d.amax * tau > ar.value)) {
                efficiency = false;
                const double Ph = 9.81 * Q * H;
                const float q1r = InterpUnitDischarge(tab, ar.value / d.amax, unitSpeed).value;
                const float Pr = float(9.81 * double(d.D1) * d.D1 * q1r * std::pow(double(Hup), 1.5));
                const double ratio = double(n) / n0;
                P = Ph - Pr * ratio * ratio * std::sqrt(double(H) / Hup);
            }
        }
        if (efficiency)
            P = InterpTurbineEfficiency(tab, tau, unitSpeed).value * 9.81 * Q * H;
        Enew = E + P * s.dt;
        // An energy below what stops the unit asks for a speed below 0.
        radicand = 1 + 7160 * Enew / (double(d.GD2) * n0 * n0);
        const double nc = radicand > 0 ? n0 * std::sqrt(radicand) : 0.0;
        if (std::fabs(double(n) - nc) < kValveTolerance)
            break;
        bracket.narrow(n, n > nc);
        const float next = bracket.mid();
        if (next == n && !in.everyPass)
            break;   // every further pass would repeat this one
        n = next;
    }
    if (!(radicand >= 0))
        return stopAt(t, p, QStringLiteral("机组转动能量小于0，转速方程无解"));
    if (n <= 0 || n >= 4 * n0 * (1 - 1e-6f))
        note(p, QStringLiteral("转速（达到搜索区间[0, 4no]的端点）"), t);
    energy[size_t(p)] = Enew;
    r.setSpeed(t, p, n);
    return true;
}

bool Solver::pump(int t, int p)
{
    const DivPipe& d = pipeOf(in, p);
    const PipeTables& tab = in.tables[size_t(p - 1)];
    const int e = s.reaches[size_t(p)] + 1;
    const float Ap = s.area[size_t(p)];
    const float Qr = -d.ratedQ;
    const float Vr = Qr / Ap;
    const float Hup = s.upstreamHead;
    const double C = double(17900.0f * d.Hpn * Qr) / (double(d.Nn) * d.Nn * d.GD2 * d.eta);
    const Relation f = forward(t, p);
    Bracket bracket(8 * r.head(t - 1, p, e));
    float Hg = bracket.mid();
    float alphaPrime = 1.5f;
    const float hPrev = r.head(t - 1, p, e) / Hup, vPrev = r.velocity(t - 1, p, e) / Vr;
    bool converged = false, clamped = false;
    for (int pass = 0; pass < kBisectionPasses; ++pass) {
        r.setHead(t, p, e, Hg);
        const float V = f.value - f.slope * Hg;
        r.setVelocity(t, p, e, V);
        const PumpLookup before = CalcPumpBoundary(tab, hPrev, vPrev, alphaPrime);
        const PumpLookup now = CalcPumpBoundary(tab, Hg / Hup, V / Vr, alphaPrime);
        clamped = before.clamped || now.clamped;
        alphaPrime = float(before.speed - C * s.dt * (double(before.torque) + now.torque));
        if (std::fabs(now.speed - alphaPrime) < 1e-4f) {
            converged = true;
            break;
        }
        bracket.narrow(Hg, !(std::fabs(alphaPrime) >= std::fabs(now.speed)));
        Hg = bracket.mid();
    }
    if (!converged)
        note(p, QStringLiteral("出口（水泵）"), t);
    if (clamped)
        note(p, QStringLiteral("水泵全面特性曲线查表超出范围（按边界值计算）"), t);
    r.setSpeed(t, p, alphaPrime);
    if (!std::isfinite(alphaPrime))
        return stopAt(t, p, QStringLiteral("水泵转速计算结果超出数值范围"));
    if (d.Nn * std::fabs(alphaPrime) >= d.Nx) {
        r.stop = {t, p, QStringLiteral("水泵的转速已达到或超过飞逸转速"), pumpRunawayText(float(t - 1) * s.dt)};
        return false;
    }
    return true;
}

} // namespace sjf::divsolver
