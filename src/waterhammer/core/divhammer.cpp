#include "waterhammer/core/divhammer.h"

#include "platform/core/report.h"

#include <cmath>
#include <map>

namespace sjf {

namespace {

constexpr double kEndTolerance = 0.001;      // m of head, end iterations and bisections
constexpr double kValveTolerance = 1e-5;     // relative discharge
constexpr int kEndPasses = 100;
constexpr int kBisectionPasses = 1001;

const DivPipe& pipeOf(const DivInput& in, int p) { return in.pipes[size_t(p - 1)]; }

} // namespace

// ---------------------------------------------------------------- set-up

DivSetup setupDivTransient(const DivInput& in)
{
    DivSetup s;
    const int m = int(in.pipes.size());
    s.area.assign(size_t(m + 1), 0);
    s.velocity.assign(size_t(m + 1), 0);
    s.dtOverDx.assign(size_t(m + 1), 0);
    s.theta.assign(size_t(m + 1), 0);
    s.reaches.assign(size_t(m + 1), 0);
    s.tailwaterHead.assign(size_t(m + 1), 0);
    s.upstreamHead = in.upstreamLevel - in.datum;
    if (m < 1)
        return s;
    // The shortest pipe; of equal lengths the lower number.
    float lmin = in.pipes[0].L;
    for (int i = 1; i <= m; ++i)
        if (pipeOf(in, i).L < lmin) {
            lmin = pipeOf(in, i).L;
            s.shortest = i;
        }
    for (int i = 1; i <= m; ++i) {
        const DivPipe& d = pipeOf(in, i);
        const float r = d.D / 2;
        s.area[size_t(i)] = float(r * 3.1415927 * r);
        // A pump's discharge counts towards the pipe's inlet.
        const float q = d.outCode == Pump ? -d.Q : d.Q;
        s.velocity[size_t(i)] = q / s.area[size_t(i)];
        s.theta[size_t(i)] = float(d.thetaDeg * 3.1415927 / 180);
    }
    // The shortest pipe gets n reaches a wave travels in one step at V + c.
    const DivPipe& sp = pipeOf(in, s.shortest);
    const float vs = s.velocity[size_t(s.shortest)];
    s.dt = sp.L / ((vs + sp.c) * float(in.shortestReaches));
    for (int i = 1; i <= m; ++i) {
        const DivPipe& d = pipeOf(in, i);
        const float quotient = d.L / ((s.velocity[size_t(i)] + d.c) * s.dt);
        s.reaches[size_t(i)] = std::isfinite(quotient) && quotient >= 0 && quotient < 1e6f
                                   ? int(std::floor(quotient))
                                   : 0;
        s.dtOverDx[size_t(i)] = (float(s.reaches[size_t(i)]) * s.dt) / d.L;
        s.maxReach = std::max(s.maxReach, s.reaches[size_t(i)]);
        if (d.outCode == TailwaterOutlet)
            s.tailwaterHead[size_t(i)] = in.tailwaterLevel - d.outletElev;
    }
    const double levels = double(in.maxTime) / double(s.dt);
    s.timeStepCount = std::isfinite(levels) && levels < 1e9 ? int(std::nearbyint(levels)) + 1 : -1;
    const double sections = 2.0 * std::max(s.maxReach, 1);
    s.resultBytes = (double(s.timeStepCount) + 1) * m * (sections * 2 * sizeof(float) + 2 * sizeof(float));
    return s;
}

// ---------------------------------------------------------------- checks

QString checkDivTransient(const DivInput& in, const DivSetup& s)
{
    const int m = int(in.pipes.size());
    const QStringList& names = boundaryTypeNames();
    auto name = [&](int code) { return code >= 0 && code < names.size() ? names[code] : QString(); };
    if (m < 1)
        return QStringLiteral("“管段数量m”应至少为1，请检查！");
    if (pipeOf(in, 1).inCode != Intake)
        return QStringLiteral("管段1的进口边界条件应为“引水系统进水口”，请检查！");
    for (int i = 1; i <= m; ++i) {
        const DivPipe& d = pipeOf(in, i);
        if (d.outCode == Intake || d.outCode == DraftTube)
            return QStringLiteral("管段%1的出口边界条件未设置或不适用于出口，请在“管段出口边界条件”中选择！").arg(i);
        if (i > 1) {
            if (d.inCode == Intake)
                return QStringLiteral("只有管段1的进口边界条件可为“引水系统进水口”，请检查管段%1！").arg(i);
            if (d.pred < 1 || d.pred >= i)
                return QStringLiteral("管段%1的“紧前管段编号”应为小于%1的管段编号，请检查！").arg(i);
            const int po = pipeOf(in, d.pred).outCode;
            const bool unit = po == Valve || po == TurbineConstSpeed || po == TurbineVarSpeed;
            if (po != BranchJunction && po != SeriesJunction && !unit)
                return QStringLiteral("管段%1的紧前管段%2的出口边界条件为“%3”，其后不能再接管段，请检查！")
                    .arg(i)
                    .arg(d.pred)
                    .arg(name(po));
            if (d.outCode == SurgeChamber && po != BranchJunction)
                return QStringLiteral("调压室管段%1的紧前管段%2的出口边界条件应为“分岔管分岔处”，请检查！")
                    .arg(i)
                    .arg(d.pred);
            if (unit && d.inCode != DraftTube)
                return QStringLiteral("管段%1接在阀门或水轮机（管段%2）之后，其进口边界条件应为“尾水管”，请检查！")
                    .arg(i)
                    .arg(d.pred);
            if (d.inCode == DraftTube && !unit)
                return QStringLiteral("尾水管管段%1的紧前管段%2的出口边界条件应为“冲击式水轮机(或阀门)”或“反击式水轮机”，请检查！")
                    .arg(i)
                    .arg(d.pred);
        }
        if ((d.inCode == DraftTube) != (d.outCode == TailwaterOutlet))
            return QStringLiteral("管段%1：“下游尾水出口”只能与进口边界条件“尾水管”同时使用，请检查！").arg(i);
        if (d.outCode == TailwaterOutlet && !(s.tailwaterHead[size_t(i)] > 0))
            return QStringLiteral("管段%1的“管段出口中心线高程(m)”应低于“下游尾水水位(m)”，请检查！").arg(i);
        if (d.outCode >= Valve && d.outCode <= Pump && !(d.ratedQ > 0))
            return QStringLiteral("管段%1的“单机额定流量(m3/s)”应大于0，请检查！").arg(i);
        // The constants of turbines and pumps.
        struct Constant {
            int code;
            float value;
            const char* label;
        };
        const Constant constants[] = {
            {TurbineConstSpeed, d.n0, "水轮机额定转速no(r/min)"}, {TurbineConstSpeed, d.D1, "水轮机转轮直径D1(m)"},
            {TurbineVarSpeed, d.n0, "水轮机额定转速no(r/min)"},   {TurbineVarSpeed, d.D1, "水轮机转轮直径D1(m)"},
            {TurbineVarSpeed, d.amax, "最大开度a(mm)"},            {TurbineVarSpeed, d.GD2, "机组转动惯量GD2(kN.m2)"},
            {Pump, d.Hpn, "水泵的额定全扬程Hpn(m)"},               {Pump, d.Nn, "水泵的额定转速Nn(m)"},
            {Pump, d.Nx, "水泵的飞逸转速Nx(m)"},                   {Pump, d.GD2, "水泵旋转部分的惯量GD2(kN.m2)"},
            {Pump, d.eta, "泵的效率η"},
        };
        for (const Constant& k : constants)
            if (k.code == d.outCode && !(k.value > 0))
                return QStringLiteral("管段%1的“%2”应大于0，请检查！").arg(i).arg(QString::fromUtf8(k.label));
    }
    // Each first section but a chamber pipe's is written by exactly one end.
    std::vector<int> successorCount(size_t(m + 1), 0);
    for (int k = 1; k <= m; ++k) {
        const int pr = pipeOf(in, k).pred;
        if (pr >= 1 && pr <= m && pr != k)
            ++successorCount[size_t(pr)];
    }
    for (int i = 1; i <= m; ++i) {
        const DivPipe& d = pipeOf(in, i);
        const int successors = successorCount[size_t(i)];
        if (d.outCode == SeriesJunction && successors != 1)
            return QStringLiteral("管段%1的出口为“串联管联接处”，其后应恰好接一个管段（现为%2个），请检查！")
                .arg(i)
                .arg(successors);
        if ((d.outCode == Valve || d.outCode == TurbineConstSpeed || d.outCode == TurbineVarSpeed) && successors > 1)
            return QStringLiteral("管段%1的阀门或水轮机之后只能接一个尾水管管段（现为%2个），请检查！").arg(i).arg(successors);
        if (d.outCode == BranchJunction && successors == 0)
            return QStringLiteral("管段%1的出口为“分岔管分岔处”，但没有管段以它为紧前管段，请检查！").arg(i);
    }
    for (int i = 1; i <= m; ++i) {
        const DivPipe& d = pipeOf(in, i);
        if (s.reaches[size_t(i)] < 1)
            return QStringLiteral("管段%1的长度不足一个计算分段（分段数为0），请加大“最短管道分段数n”或检查管长！").arg(i);
        // Curves: at least two points, the times rising from 0.
        const PipeTables& t = in.tables[size_t(i - 1)];
        const bool opening = d.outCode >= Valve && d.outCode <= TurbineVarSpeed;
        const CurveTable* curve = opening ? &t.opening : d.outCode == SurgeChamber ? &t.surgeLevel : nullptr;
        if (curve) {
            const QString what = d.outCode == Valve          ? QStringLiteral("阀门开关时间曲线")
                                 : d.outCode == SurgeChamber ? QStringLiteral("调压室水位流量变化曲线")
                                                             : QStringLiteral("导叶开关时间曲线");
            if (curve->n < 2)
                return QStringLiteral("管段%1的“%2”应至少有2个点，请检查！").arg(i).arg(what);
            if (curve->x[1] != 0)
                return QStringLiteral("管段%1的“%2”的时间应从0开始，请检查！").arg(i).arg(what);
            // The march starts from a steady state: no flow through an
            // outlet that stands open is not one (the valve's head would
            // fall at once), so it is named rather than computed.
            if (opening && d.Q == 0 && curve->y[1] > 0)
                return QStringLiteral("管段%1的“管段恒定流时流量Qi(m3/s)”为0，而出口%2的初始开度为%3：这不是恒定流状态，"
                                      "请输入该管段的恒定流量，或使开度曲线从0开始！")
                    .arg(i)
                    .arg(d.outCode == Valve ? QStringLiteral("阀门") : QStringLiteral("导叶"))
                    .arg(numfmt::f3Plain(curve->y[1]));
        }
    }
    if (s.timeStepCount < 0)
        return QStringLiteral("计算时段数过多（超过%1个时段），请减小“计算最长时间Tmax(s)”或“最短管道分段数n”！")
            .arg(kMaxTimeStepCount);
    if (s.timeStepCount < 2)
        return QStringLiteral("计算时段数过少（%1个时段，时间步长%2秒），请加大“计算最长时间Tmax(s)”！")
            .arg(s.timeStepCount)
            .arg(numfmt::f3Plain(s.dt));
    if (s.timeStepCount > kMaxTimeStepCount || s.resultBytes > kMaxResultBytes)
        return QStringLiteral("计算时段数过多（%1个时段，结果约%2 MB），请减小“计算最长时间Tmax(s)”或“最短管道分段数n”！")
            .arg(s.timeStepCount)
            .arg(s.resultBytes / 1048576.0, 0, 'f', 0);
    return QString();
}

// ---------------------------------------------------------------- result

DivResult::DivResult(int levels, int pipes, int sections) { reset(levels, pipes, sections); }

void DivResult::reset(int levels, int pipes, int sections)
{
    m_levels = levels;
    m_pipes = pipes;
    m_sections = sections;
    // The storage an earlier run left is kept when the new arrays fit. The
    // heads and velocities are not cleared: the solver writes every section
    // it or a reader reads (a fresh array starts at 0 all the same).
    m_h.resize(size_t(levels) * size_t(pipes) * size_t(sections));
    m_v.resize(size_t(levels) * size_t(pipes) * size_t(sections));
    m_tau.assign(size_t(levels) * size_t(pipes), 0.0f);
    m_speed.assign(size_t(levels) * size_t(pipes), 0.0f);
    levelsComputed = 0;
    stop = DivStop();
    notes.clear();
    speedPasses = 0;
    turbinePasses = 0;
}

// ---------------------------------------------------------------- solver

namespace {

class Solver {
public:
    Solver(const DivInput& in, const DivSetup& s, DivResult& r) : in(in), s(s), r(r), m(int(in.pipes.size()))
    {
        const size_t n = size_t(m + 1);
        waveOverG.assign(n, 0);
        frictionDt.assign(n, 0);
        frictionHead.assign(n, 0);
        sinTheta.assign(n, 0);
        for (int k = 1; k <= m; ++k) {
            const DivPipe& d = pipeOf(in, k);
            const int N = s.reaches[size_t(k)];
            waveOverG[size_t(k)] = float(d.c / 9.81);
            frictionDt[size_t(k)] = d.lambda * s.dt / (d.D * 2);
            frictionHead[size_t(k)] = float(double(d.L * d.lambda) / (double(float(N) * d.D) * 19.62));
            sinTheta[size_t(k)] = std::sin(double(s.theta[size_t(k)]));
        }
        energy.assign(n, 0.0);
        // Each pipe's following pipes, found once for the whole run: the
        // junctions look them up at every level.
        successors.assign(n, {});
        for (int k = 1; k <= m; ++k) {
            const int pr = pipeOf(in, k).pred;
            if (pr >= 1 && pr <= m && pr != k)
                successors[size_t(pr)].push_back(k);
        }
    }

    void steadyState();
    void run();

private:
    // The forward relation at p's last section: V = value − slope·H.
    struct Relation {
        float value = 0;
        float slope = 0;
        float footV = 0;
        float footH = 0;
    };
    Relation forward(int t, int p) const;
    Relation backward(int t, int k) const;
    void interior(int t, int p);
    bool intake(int t, int p);
    bool tailwater(int t, int p);
    bool branchJunction(int t, int p);
    bool seriesJunction(int t, int p);
    // The head Hj at the end e of p, halved between 0 and twice its first
    // value until the head `headFromOutflow` writes there from the
    // following pipes agrees with it; each trial head is written at the end
    // with its velocity from f (also into Vp) and `loss` carries it across
    // the junction loss. False when the passes run out.
    template <class HeadFromOutflow, class Loss>
    bool settleJunction(int t, int p, int e, const Relation& f, float& Hj, float& Vp,
                        HeadFromOutflow headFromOutflow, Loss loss)
    {
        double lo = 0;
        float hi = 2 * Hj;
        Hj = float((lo + hi) / 2);
        for (int pass = 0; pass < kBisectionPasses; ++pass) {
            headFromOutflow();
            if (std::fabs(double(Hj) - r.head(t, p, e)) < kEndTolerance)
                return true;
            if (Hj > r.head(t, p, e))
                hi = Hj;
            else
                lo = Hj;
            Hj = float((lo + hi) / 2);
            r.setHead(t, p, e, Hj);
            r.setVelocity(t, p, e, f.value - f.slope * Hj);
            Vp = r.velocity(t, p, e);
            loss();
        }
        return false;
    }
    void deadEnd(int t, int p);
    // A chamber pipe's ends: no boundary computes them (the junction takes
    // the chamber's curve); they hold 0 at every level.
    void chamberEnds(int t, int p)
    {
        const int e = s.reaches[size_t(p)] + 1;
        for (int j : {1, e}) {
            r.setHead(t, p, j, 0);
            r.setVelocity(t, p, j, 0);
        }
    }
    bool valve(int t, int p);
    // A draft tube q behind the outlet of p (valve or turbine): the outlet
    // law in terms relative to the rated flow and the upstream head.
    struct DraftTubeLaw {
        float Hup, h0, Vr, Vr2, rho1, rho2, xiA, vA, vB;
        float xi1(float v) const { return xiA + rho1 * (vA - v); }
        float xi2(float v) const { return -rho2 * (vB - Vr * v / Vr2); }
    };
    DraftTubeLaw draftTube(int t, int p, int q) const;
    // Writes the outlet of p and the start of q for the relative velocity
    // vNew; false (the march stopped with `reverse`) when the head behind
    // the outlet stands above the head before it.
    bool closeDraftTube(int t, int p, int q, const DraftTubeLaw& dt, float tau, float vNew,
                        const QString& reverse);
    // The opening of p's valve or guide vanes at level t (written there).
    float openingAt(int t, int p);
    // The following pipe of p (the highest-numbered one naming p), or 0.
    int follower(int p) const;
    // The turbine's head and discharge at trial speed n: written at the end
    // of p (and the start of q); the unit speed of the last pass returned.
    bool turbineEnd(int t, int p, int q, float tau, float n, float& unitSpeed);
    bool turbineConstSpeed(int t, int p);
    bool turbineVarSpeed(int t, int p);
    bool pump(int t, int p);
    void note(int p, const QString& what, int t);
    bool stopAt(int t, int p, const QString& cause)
    {
        r.stop = {t, p, cause, QString()};
        return false;
    }
    bool finiteLevel(int t);

    const DivInput& in;
    const DivSetup& s;
    DivResult& r;
    int m;
    std::vector<float> waveOverG, frictionDt, frictionHead;
    std::vector<double> sinTheta;
    std::map<std::pair<int, QString>, size_t> noteIndex;
    std::vector<double> energy;   // accumulated energy of each variable-speed turbine (kJ)
    std::vector<std::vector<int>> successors;   // the pipes naming p as predecessor, rising
    std::vector<Relation> branchRelations;      // a branch junction's backward relations, reused
};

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
        if (k > 1 && d.outCode == TailwaterOutlet) {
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
        if (d.outCode >= Valve && d.outCode <= TurbineVarSpeed)
            r.setOpening(1, k, in.tables[size_t(k - 1)].opening.y[1]);
        if (d.outCode == TurbineVarSpeed)
            r.setSpeed(1, k, d.n0);
        if (d.outCode == Pump)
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
        if (pipeOf(in, k).outCode == SurgeChamber) {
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
        if (pipeOf(in, k).outCode == SurgeChamber)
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
    double lo = 0;
    float hi = 20;
    float v = float((lo + hi) / 2);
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
        if (v > vNew)
            hi = v;
        else
            lo = v;
        v = float((lo + hi) / 2);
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
        double lo = 0;
        float hi = 8 * Hprev;
        float Hg = float((lo + hi) / 2);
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
            if (Hg > H)
                hi = Hg;
            else
                lo = Hg;
            const float next = float((lo + hi) / 2);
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
        double lo = 0;
        float hi = 20;
        float v = float((lo + hi) / 2), vNew = 0;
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
            if (v > vNew)
                hi = v;
            else
                lo = v;
            v = float((lo + hi) / 2);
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
    double lo = 0;
    float hi = 4 * n0;
    float n = float((lo + hi) / 2);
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
        if (n > nc)
            hi = n;
        else
            lo = n;
        const float next = float((lo + hi) / 2);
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
    double lo = 0;
    float hi = 8 * r.head(t - 1, p, e);
    float Hg = float((lo + hi) / 2);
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
        if (std::fabs(alphaPrime) >= std::fabs(now.speed))
            lo = Hg;
        else
            hi = Hg;
        Hg = float((lo + hi) / 2);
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

void Solver::run()
{
    const int T = r.levels();
    r.levelsComputed = 1;
    for (int t = 2; t <= T; ++t) {
        for (int p = 1; p <= m; ++p) {
            const DivPipe& d = pipeOf(in, p);
            interior(t, p);
            if (d.inCode == Intake)
                intake(t, p);
            else if (d.inCode == DraftTube)
                tailwater(t, p);
            bool ok = true;
            switch (d.outCode) {
            case BranchJunction:
                ok = branchJunction(t, p);
                break;
            case SeriesJunction:
                ok = seriesJunction(t, p);
                break;
            case DeadEnd:
                deadEnd(t, p);
                break;
            case Valve:
                ok = valve(t, p);
                break;
            case TurbineConstSpeed:
                ok = turbineConstSpeed(t, p);
                break;
            case TurbineVarSpeed:
                ok = turbineVarSpeed(t, p);
                break;
            case Pump:
                ok = pump(t, p);
                break;
            case SurgeChamber:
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

} // namespace

void CalcDiversionTransient(const DivInput& in, const DivSetup& s, DivResult& r)
{
    const int m = int(in.pipes.size());
    r.reset(s.timeStepCount + 1, m, 2 * std::max(s.maxReach, 1));
    Solver solver(in, s, r);
    solver.steadyState();
    solver.run();
}

DivResult CalcDiversionTransient(const DivInput& in, const DivSetup& s)
{
    DivResult r;
    CalcDiversionTransient(in, s, r);
    return r;
}

// ---------------------------------------------------------------- table

QString pumpRunawayText(float time)
{
    return QStringLiteral("第%1秒时水泵的转速已达到或超过飞逸转速！").arg(numfmt::f3Plain(time));
}

QString sectionCaption(int j, int reaches)
{
    if (j == reaches + 1)
        return QStringLiteral("L");
    if (j == 1)
        return QStringLiteral("0");
    return QStringLiteral("%1/%2L").arg(j - 1).arg(reaches);
}

QList<QStringList> divResultTable(const DivInput& in, const DivSetup& s, const DivResult& r)
{
    const int m = int(in.pipes.size());
    QStringList row0{QStringLiteral("管段编号")}, row1{QStringLiteral("t(s)")};
    for (int p = 1; p <= m; ++p) {
        const int code = pipeOf(in, p).outCode;
        if (code == SurgeChamber)
            continue;
        const int N = s.reaches[size_t(p)];
        for (int j = 1; j <= N + 1; ++j) {
            row0 << QString::number(p);
            row1 << sectionCaption(j, N);
        }
        if (code >= Valve && code <= Pump) {
            row0 << QString::number(p);
            row1 << QStringLiteral("开度τ");
        }
    }
    QList<QStringList> rows{row0, row1};
    for (int t = 1; t <= r.levelsComputed; ++t) {
        QStringList row;
        row.reserve(row0.size());
        row << numfmt::f3Plain(float(float(t - 1) * s.dt));
        for (int p = 1; p <= m; ++p) {
            const int code = pipeOf(in, p).outCode;
            if (code == SurgeChamber)
                continue;
            const int N = s.reaches[size_t(p)];
            for (int j = 1; j <= N + 1; ++j)
                row << numfmt::f3Plain(r.head(t, p, j));
            if (code >= Valve && code <= Pump)
                row << numfmt::f3Plain(r.opening(t, p));
        }
        rows << row;
    }
    return rows;
}

} // namespace sjf
