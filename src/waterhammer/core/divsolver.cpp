// The diversion-system solver: per-pipe constants, the characteristic
// relations at the pipe ends, the steady state, the interior sections and
// the march over the levels; the boundaries are in divboundaries.cpp.
#include "waterhammer/core/divsolver.h"

#include <algorithm>
#include <cmath>

namespace sjf {

namespace divsolver {

void Solver::note(int p, const QString& what, int t)
{
    const auto key = std::make_pair(p, what);
    auto it = noteIndex.find(key);
    if (it == noteIndex.end()) {
        noteIndex[key] = r.notes.size();
        r.notes.push_back({p, what, 1, t, t});
    } else if (r.notes[it->second].lastLevel != t) {   // once per level
        ++r.notes[it->second].count;
        r.notes[it->second].lastLevel = t;
    }
}

Solver::Relation Solver::forward(int t, int k) const
{
    const DivPipe& d = pipeOf(in, k);
    const int e = s.reaches[size_t(k)] + 1;
    const float* H = r.headRow(t - 1, k);
    const float* V = r.velocityRow(t - 1, k);
    const float c = d.c, rr = s.dtOverDx[size_t(k)], R = frictionDt[size_t(k)];
    const float gc = 1 / waveOverG[size_t(k)];
    const double sn = sinTheta[size_t(k)];
    const float He = H[e - 1], Hn = H[e - 2], Ve = V[e - 1], Vn = V[e - 2];
    Relation rel;
    rel.footV = (Ve - c * rr * (Ve - Vn)) / (1 + rr * (Ve - Vn));
    rel.footH = He - (He - Hn) * (c + rel.footV) * rr;
    rel.slope = gc;
    rel.value = float(rel.footV + gc * rel.footH - gc * s.dt * sn * rel.footV
                      - R * rel.footV * std::fabs(rel.footV));
    return rel;
}

Solver::Relation Solver::backward(int t, int k) const
{
    const DivPipe& d = pipeOf(in, k);
    const float* H = r.headRow(t - 1, k);
    const float* V = r.velocityRow(t - 1, k);
    const float c = d.c, rr = s.dtOverDx[size_t(k)], R = frictionDt[size_t(k)];
    const float gc = 1 / waveOverG[size_t(k)];
    const double sn = sinTheta[size_t(k)];
    const float H1 = H[0], H2 = H[1], V1 = V[0], V2 = V[1];
    Relation rel;
    rel.footV = (V1 - c * rr * (V1 - V2)) / (1 + rr * (V1 - V2));
    rel.footH = H1 + (H1 - H2) * (rel.footV - c) * rr;
    rel.slope = gc;
    rel.value = float(rel.footV - gc * (rel.footH - rel.footV * s.dt * sn) - R * rel.footV * std::fabs(rel.footV));
    return rel;
}

void Solver::steadyState()
{
    for (int k = 1; k <= m; ++k) {
        const DivPipe& d = pipeOf(in, k);
        const int N = s.reaches[size_t(k)];
        const float V = s.velocity[size_t(k)];
        const float F = frictionHead[size_t(k)];
        float* H = r.headRow(1, k);
        float* Vel = r.velocityRow(1, k);
        if (k > 1 && d.outCode == BoundaryCode::TailwaterOutlet) {
            for (int j = N + 1; j >= 1; --j) {
                Vel[j - 1] = V;
                H[j - 1] = float(s.tailwaterHead[size_t(k)] + double(N + 1 - j) * F * double(V) * V);
            }
        } else {
            const float start = k == 1 ? s.upstreamHead : r.head(1, d.pred, s.reaches[size_t(d.pred)] + 1);
            const float h1 = float(start - (d.zeta + 1) * double(V) * V / 19.62);
            for (int j = 1; j <= N + 1; ++j) {
                Vel[j - 1] = V;
                H[j - 1] = float(h1 - double(j - 1) * F * double(V) * V);
            }
        }
        if (d.outCode >= BoundaryCode::Valve && d.outCode <= BoundaryCode::TurbineVarSpeed)
            r.setOpening(1, k, in.tables[size_t(k - 1)].opening.y[1]);
        if (d.outCode == BoundaryCode::TurbineVarSpeed)
            r.setSpeed(1, k, d.n0);
        if (d.outCode == BoundaryCode::Pump)
            r.setSpeed(1, k, 1);
    }
}

namespace {

// The interior sections 2..N of one pipe from the level before. The rows
// of two levels never overlap: said to the compiler, the loop runs on
// several sections at once, each with exactly the same operations (the
// vectoriser never reorders floating-point arithmetic), so the numbers are
// those of one section at a time.
#if defined(__GNUC__) && !defined(__clang__)
#define DIV_VECTORIZE __attribute__((optimize("tree-vectorize")))
#else
#define DIV_VECTORIZE
#endif

DIV_VECTORIZE void interiorSections(int N, const float* __restrict H, const float* __restrict V, float* __restrict Hn,
                      float* __restrict Vn, float c, float rr, float R, float F, float cg, float gc, double dts)
{
    for (int j = 2; j <= N; ++j) {
        const float Hj = H[j - 1], Hm = H[j - 2], Hp = H[j];
        const float Vj = V[j - 1], Vm = V[j - 2], Vp = V[j];
        const float VR = (Vj - c * rr * (Vj - Vm)) / (1 + rr * (Vj - Vm));
        const float HR = Hj - (Hj - Hm) * (c + VR) * rr;
        const float VS = (Vj - c * rr * (Vj - Vp)) / (1 + rr * (Vj - Vp));
        const float HS = Hj + (Hj - Hp) * (VS - c) * rr;
        Hn[j - 1] = float(0.5 * ((HR + HS) + cg * (VR - VS) - dts * (VS + VR)
                                 - F * (VR * std::fabs(VR) - VS * std::fabs(VS))));
        Vn[j - 1] = float(0.5 * ((VS + VR) + (HR - HS) * gc - (VR - VS) * dts * gc
                                 - R * (VS * std::fabs(VS) + VR * std::fabs(VR))));
    }
}

} // namespace

void Solver::interior(int t, int p)
{
    const DivPipe& d = pipeOf(in, p);
    const float cg = waveOverG[size_t(p)];
    interiorSections(s.reaches[size_t(p)], r.headRow(t - 1, p), r.velocityRow(t - 1, p), r.headRow(t, p),
                     r.velocityRow(t, p), d.c, s.dtOverDx[size_t(p)], frictionDt[size_t(p)], frictionHead[size_t(p)],
                     cg, 1 / cg, s.dt * sinTheta[size_t(p)]);
}

bool Solver::finiteLevel(int t)
{
    for (int k = 1; k <= m; ++k) {
        const int e = s.reaches[size_t(k)] + 1;
        const float* H = r.headRow(t, k);
        const float* V = r.velocityRow(t, k);
        for (int j = 0; j < e; ++j)
            if (!std::isfinite(H[j]) || !std::isfinite(V[j]))
                return stopAt(t, k, QStringLiteral("计算结果超出数值范围（可能出现水柱分离）"));
    }
    return true;
}

void Solver::run(const std::function<bool(int, int)>& progress)
{
    const int T = r.levels();
    r.levelsComputed = 1;
    for (int t = 2; t <= T; ++t) {
        if (progress && !progress(t - 1, T)) {
            r.cancelled = true;
            return;
        }
        r.prepareLevel(t);
        for (int p = 1; p <= m; ++p) {
            const DivPipe& d = pipeOf(in, p);
            interior(t, p);
            if (d.inCode == BoundaryCode::Intake)
                intake(t, p);
            else if (d.inCode == BoundaryCode::DraftTube)
                tailwater(t, p);
            bool ok = true;
            switch (d.outCode) {
            case BoundaryCode::BranchJunction:
                ok = branchJunction(t, p);
                break;
            case BoundaryCode::SeriesJunction:
                ok = seriesJunction(t, p);
                break;
            case BoundaryCode::DeadEnd:
                deadEnd(t, p);
                break;
            case BoundaryCode::Valve:
                ok = valve(t, p);
                break;
            case BoundaryCode::TurbineConstSpeed:
                ok = turbineConstSpeed(t, p);
                break;
            case BoundaryCode::TurbineVarSpeed:
                ok = turbineVarSpeed(t, p);
                break;
            case BoundaryCode::Pump:
                ok = pump(t, p);
                break;
            case BoundaryCode::SurgeChamber:
                chamberEnds(t, p);
                break;
            default:
                break;
            }
            if (!ok)
                return;
        }
        if (!finiteLevel(t))
            return;
        r.levelsComputed = t;
    }
}

} // namespace divsolver

void CalcDiversionTransient(const DivInput& in, const DivSetup& s, DivResult& r)
{
    CalcDiversionTransient(in, s, r, {});
}

void CalcDiversionTransient(const DivInput& in, const DivSetup& s, DivResult& r,
                            const std::function<bool(int level, int levels)>& progress)
{
    const int m = int(in.pipes.size());
    std::vector<int> sections(size_t(m), 0);
    for (int p = 1; p <= m; ++p)
        sections[size_t(p - 1)] = s.reaches[size_t(p)] + 1;
    r.reset(s.timeStepCount + 1, sections);
    r.prepareLevel(1);
    divsolver::Solver solver(in, s, r);
    solver.steadyState();
    solver.run(progress);
}

DivResult CalcDiversionTransient(const DivInput& in, const DivSetup& s)
{
    DivResult r;
    CalcDiversionTransient(in, s, r);
    return r;
}

} // namespace sjf
