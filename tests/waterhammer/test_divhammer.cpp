// The diversion-system transient: set-up, steady state, the boundary
// handlers and the result table, against the stated values and an
// independent characteristics march in double precision.
#include "waterhammer/core/divhammer.h"
#include "waterhammer/core/divresultcells.h"

#include "platform/core/report.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using namespace sjf;

namespace {

// Every cell of the result table over `r` (a copy of it), row by row.
QList<QStringList> tableTexts(const DivInput& in, const DivSetup& s, const DivResult& r)
{
    const DivResultCells t(in, s, std::make_shared<DivResult>(r));
    QList<QStringList> rows;
    for (int row = 0; row < t.rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < t.columnCount(); ++c)
            cells << t.text(row, c);
        rows << cells;
    }
    return rows;
}

DivPipe pipe(float L, float D, float Q, float c, int pred, BoundaryCode in, BoundaryCode out)
{
    DivPipe d;
    d.L = L;
    d.D = D;
    d.Q = Q;
    d.c = c;
    d.pred = pred;
    d.inCode = in;
    d.outCode = out;
    return d;
}

CurveTable curve(std::initializer_list<std::pair<float, float>> pts)
{
    CurveTable c;
    for (const auto& p : pts) {
        ++c.n;
        c.x[size_t(c.n)] = p.first;
        c.y[size_t(c.n)] = p.second;
    }
    return c;
}

DivInput system(std::vector<DivPipe> pipes, float upstream = 100, float tmax = 4, int n = 4)
{
    DivInput in;
    in.upstreamLevel = upstream;
    in.maxTime = tmax;
    in.shortestReaches = n;
    in.pipes = std::move(pipes);
    in.tables.resize(in.pipes.size());
    return in;
}

// A reservoir, a junction pipe and a valve closing linearly in 4 s: the
// sound system the checks spoil one value of.
DivInput reservoirJunctionValve()
{
    DivPipe a = pipe(1000, 2, 5, 1000, 0, BoundaryCode::Intake, BoundaryCode::BranchJunction);
    DivPipe b = pipe(500, 1.5f, 2, 1000, 1, BoundaryCode::BranchJunction, BoundaryCode::BranchJunction);
    DivPipe v = pipe(500, 1, 3, 1000, 2, BoundaryCode::BranchJunction, BoundaryCode::Valve);
    v.ratedQ = 3;
    DivInput in = system({a, b, v}, 100, 4, 4);
    in.tables[2].opening = curve({{0, 1}, {4, 0}});
    return in;
}

} // namespace

TEST(DivSetup, WorkedExamples)
{
    {
        DivInput in = system({pipe(100, 1, 1.5708f, 1000, 0, BoundaryCode::Intake, BoundaryCode::DeadEnd)},
                             100, 4, 4);
        const DivSetup s = setupDivTransient(in);
        EXPECT_NEAR(s.area[1], 0.7853982f, 1e-7);
        EXPECT_NEAR(s.velocity[1], 2.0000045f, 2e-6);
        EXPECT_NEAR(s.dt, 0.0249501f, 1e-7);
        EXPECT_EQ(s.reaches[1], 4);
        EXPECT_NEAR(s.dtOverDx[1], 0.000998004f, 1e-9);
        EXPECT_EQ(s.timeStepCount, 161);
    }
    {
        DivInput in
            = system({pipe(250, 1.5f, 5, 1100, 0, BoundaryCode::Intake, BoundaryCode::DeadEnd)}, 100, 4, 6);
        const DivSetup s = setupDivTransient(in);
        EXPECT_NEAR(s.dt, 0.0377816f, 1e-7);
        EXPECT_EQ(s.reaches[1], 5);   // 5.999999 in single precision
    }
    // Tmax/Δt exactly halfway: to the even neighbour.
    struct Half {
        double ratio;
        int count;
    } halves[] = {{12.5, 13}, {13.5, 15}};
    for (const Half& h : halves) {
        DivInput in = system({pipe(100, 1, 0, 1000, 0, BoundaryCode::Intake, BoundaryCode::DeadEnd)}, 100, 1, 4);
        const float dt = setupDivTransient(in).dt;   // 0.025 exactly representable? use the float
        in.maxTime = float(h.ratio * double(dt));
        EXPECT_EQ(setupDivTransient(in).timeStepCount, h.count) << h.ratio;
    }
    // Equal shortest lengths: the lower number sets Δt; a pump pipe runs
    // backwards and gets more reaches.
    DivInput in = system({pipe(300, 1, 1, 1000, 0, BoundaryCode::Intake, BoundaryCode::BranchJunction),
                          pipe(200, 2, 1, 1000, 1, BoundaryCode::BranchJunction, BoundaryCode::DeadEnd),
                          pipe(200, 1, 1, 900, 1, BoundaryCode::BranchJunction, BoundaryCode::DeadEnd),
                          pipe(600, 0.5f, 0.3f, 1000, 1, BoundaryCode::BranchJunction, BoundaryCode::Pump)});
    const DivSetup s = setupDivTransient(in);
    EXPECT_EQ(s.shortest, 2);
    EXPECT_LT(s.velocity[4], 0);
    DivInput forward = in;
    forward.pipes[3].outCode = BoundaryCode::DeadEnd;
    EXPECT_GT(s.reaches[4], setupDivTransient(forward).reaches[4]);
}

TEST(DivTransient, SteadyStateAndRest)
{
    DivPipe a = pipe(400, 1, 1.5f, 1000, 0, BoundaryCode::Intake, BoundaryCode::SeriesJunction);
    a.lambda = 0.02f;
    a.zeta = 0.5f;
    DivPipe b = pipe(300, 0.8f, 1.5f, 1100, 1, BoundaryCode::SeriesJunction, BoundaryCode::DeadEnd);
    b.lambda = 0.015f;
    b.zeta = 0.2f;
    DivInput in = system({a, b}, 120, 1, 4);
    in.datum = 20;
    const DivSetup s = setupDivTransient(in);
    ASSERT_EQ(checkDivTransient(in, s), QString());
    const DivResult r = CalcDiversionTransient(in, s);
    const double V1 = s.velocity[1], V2 = s.velocity[2];
    const double h1 = 100 - 1.5 * V1 * V1 / 19.62;
    for (int j = 1; j <= s.reaches[1] + 1; ++j)
        EXPECT_NEAR(r.head(1, 1, j), h1 - (j - 1) * 0.02 * (400.0 / s.reaches[1]) / 1 * V1 * V1 / 19.62, 1e-4);
    const double h2 = r.head(1, 1, s.reaches[1] + 1) - 1.2 * V2 * V2 / 19.62;
    EXPECT_NEAR(r.head(1, 2, 1), h2, 1e-4);
    EXPECT_NEAR(r.head(1, 2, 3), h2 - 2 * 0.015 * (300.0 / s.reaches[2]) / 0.8 * V2 * V2 / 19.62, 1e-4);

    // At rest every level repeats level 1.
    DivInput rest = in;
    rest.pipes[0].Q = rest.pipes[1].Q = 0;
    const DivSetup rs = setupDivTransient(rest);
    const DivResult rr = CalcDiversionTransient(rest, rs);
    ASSERT_EQ(rr.levelsComputed, rr.levels());
    for (int t = 2; t <= rr.levels(); t += 7)
        for (int p = 1; p <= 2; ++p)
            for (int j = 1; j <= rs.reaches[size_t(p)] + 1; ++j) {
                EXPECT_NEAR(rr.head(t, p, j), rr.head(1, p, j), 1e-3) << t << " " << p << " " << j;
                EXPECT_NEAR(rr.velocity(t, p, j), 0, 1e-6);
            }
}

TEST(DivTransient, DeadEndStopsTheFlow)
{
    // V_R 1 m/s, c 981, no friction: the closed end rises by 100 m.
    DivPipe a = pipe(981, 1, float(3.1415927 / 4), 981, 0, BoundaryCode::Intake, BoundaryCode::DeadEnd);
    a.zeta = -1;   // no inlet loss: the head stays at the reservoir's
    DivInput in = system({a}, 300, 0.1f, 4);
    const DivSetup s = setupDivTransient(in);
    const DivResult r = CalcDiversionTransient(in, s);
    const int e = s.reaches[1] + 1;
    EXPECT_NEAR(r.velocity(1, 1, e), 1.0f, 1e-5);
    EXPECT_EQ(r.velocity(2, 1, e), 0.0f);
    EXPECT_NEAR(r.head(2, 1, e) - r.head(1, 1, e), 100.0, 1e-4);
}

namespace {

// A reservoir, one frictionless horizontal pipe and a valve closing from
// τ = 1 linearly to 0 in `tc` seconds, marched in double precision with
// Courant number 1: the head at the valve every `dt`.
std::vector<double> referenceValveHeads(double L, double c, double V0, double H0, int n, double tc, double tmax,
                                        double& dt)
{
    dt = L / (c * n);
    const double B = c / 9.81;
    std::vector<double> H(size_t(n + 1), H0), V(size_t(n + 1), V0), out{H0};
    for (double t = dt; t <= tmax + dt; t += dt) {
        std::vector<double> Hn(H), Vn(V);
        for (int i = 1; i < n; ++i) {
            const double cp = H[size_t(i - 1)] + B * V[size_t(i - 1)];
            const double cm = H[size_t(i + 1)] - B * V[size_t(i + 1)];
            Hn[size_t(i)] = (cp + cm) / 2;
            Vn[size_t(i)] = (cp - cm) / (2 * B);
        }
        Hn[0] = H0;
        Vn[0] = (H0 - (H[1] - B * V[1])) / B;
        const double tau = std::max(0.0, 1 - t / tc);
        const double cp = H[size_t(n - 1)] + B * V[size_t(n - 1)];
        const double cv = tau * tau * V0 * V0 / H0;
        const double v = std::sqrt(cv * cp + (B * cv / 2) * (B * cv / 2)) - B * cv / 2;
        Vn[size_t(n)] = v;
        Hn[size_t(n)] = cp - B * v;
        H = Hn;
        V = Vn;
        out.push_back(H[size_t(n)]);
    }
    return out;
}

DivInput valveSystem(float tc, float tmax, float Q)
{
    DivPipe a = pipe(1000, 1, Q, 1000, 0, BoundaryCode::Intake, BoundaryCode::Valve);
    a.zeta = -1;
    a.ratedQ = Q;
    DivInput in = system({a}, 100, tmax, 10);
    in.tables[0].opening = tc > 0 ? curve({{0, 1}, {tc, 0}}) : curve({{0, 0}, {1, 0}});
    return in;
}

} // namespace

TEST(DivTransient, InstantClosureRisesByJoukowsky)
{
    const float Q = float(3.1415927 / 4);   // V0 = 1 m/s
    DivInput in = valveSystem(0, 6, Q);
    const DivSetup s = setupDivTransient(in);
    ASSERT_EQ(checkDivTransient(in, s), QString());
    const DivResult r = CalcDiversionTransient(in, s);
    const int e = s.reaches[1] + 1;
    const double rise = 1000 / 9.81;
    const double H0 = r.head(1, 1, e);
    for (int t = 2; t <= r.levels(); ++t) {
        const double time = (t - 1) * double(s.dt);
        const double phase = std::fmod(time, 4.0);   // 2L/c = 2 s
        if (phase > 0.1 && phase < 1.9) {
            EXPECT_NEAR(r.head(t, 1, e) - H0, rise, 1.5) << time;
        } else if (phase > 2.1 && phase < 3.9) {
            EXPECT_NEAR(r.head(t, 1, e) - H0, -rise, 1.5) << time;
        }
    }
}

TEST(DivTransient, LinearClosureFollowsAReferenceMarch)
{
    const float Q = float(3.1415927 / 4);
    DivInput in = valveSystem(3, 6, Q);
    in.pipes[0].Q = Q * 0.5f;   // 0.5 m/s keeps V + c close to c
    in.pipes[0].ratedQ = Q * 0.5f;
    const DivSetup s = setupDivTransient(in);
    const DivResult r = CalcDiversionTransient(in, s);
    double dtRef = 0;
    const std::vector<double> ref = referenceValveHeads(1000, 1000, 0.5, 100, 10, 3, 6.5, dtRef);
    const int e = s.reaches[1] + 1;
    double worst = 0;
    for (int t = 1; t <= r.levels(); ++t) {
        const double time = (t - 1) * double(s.dt);
        const double k = time / dtRef;
        const size_t i = size_t(k);
        if (i + 1 >= ref.size())
            break;
        const double want = ref[i] + (ref[i + 1] - ref[i]) * (k - double(i));
        worst = std::max(worst, std::fabs(r.head(t, 1, e) - want));
    }
    EXPECT_LT(worst, 0.05);
}

TEST(DivTransient, SurgeBranchAndSeriesJunction)
{
    // Intake, tunnel to a branch junction with a chamber branch, penstock to
    // a valve.
    DivPipe tunnel = pipe(2000, 3, 10, 1000, 0, BoundaryCode::Intake, BoundaryCode::BranchJunction);
    DivPipe chamber = pipe(50, 8, 0, 1000, 1, BoundaryCode::BranchJunction, BoundaryCode::SurgeChamber);
    DivPipe penstock = pipe(400, 2, 10, 1100, 1, BoundaryCode::BranchJunction, BoundaryCode::Valve);
    penstock.ratedQ = 10;
    DivInput in = system({tunnel, chamber, penstock}, 120, 3, 4);
    in.datum = 10;
    in.tables[1].surgeLevel = curve({{0, 118}, {2, 121}, {3, 119}});
    in.tables[1].surgeTunnel = curve({{0, 10}, {2, 6}, {3, 4}});
    in.tables[2].opening = curve({{0, 1}, {2, 0.2f}});
    const DivSetup s = setupDivTransient(in);
    ASSERT_EQ(checkDivTransient(in, s), QString());
    const DivResult r = CalcDiversionTransient(in, s);
    ASSERT_EQ(r.levelsComputed, r.levels());
    const int e = s.reaches[1] + 1;
    for (int t = 2; t <= r.levels(); ++t) {
        const float time = float(t - 1) * s.dt;
        const SurgeNow now = InterpSurgeChamberCurve(in.tables[1], time);
        EXPECT_FLOAT_EQ(r.head(t, 1, e), now.level - 10) << time;
        EXPECT_FLOAT_EQ(r.velocity(t, 1, e), now.tunnelFlow / s.area[1]);
        EXPECT_FLOAT_EQ(r.head(t, 3, 1), r.head(t, 1, e));
    }

    // Series junction of different areas: the head falls by the velocity
    // heads' difference and the loss; continuity holds.
    DivPipe a = pipe(500, 2, 6, 1000, 0, BoundaryCode::Intake, BoundaryCode::SeriesJunction);
    DivPipe b = pipe(300, 1.5f, 6, 1000, 1, BoundaryCode::SeriesJunction, BoundaryCode::Valve);
    b.zeta = 0.3f;
    b.ratedQ = 6;
    DivInput sj = system({a, b}, 100, 2, 4);
    sj.tables[1].opening = curve({{0, 1}, {1, 0.5f}});
    const DivSetup ss = setupDivTransient(sj);
    ASSERT_EQ(checkDivTransient(sj, ss), QString());
    const DivResult rs = CalcDiversionTransient(sj, ss);
    const int ea = ss.reaches[1] + 1;
    for (int t = 2; t <= rs.levels(); t += 5) {
        const double vp = rs.velocity(t, 1, ea), vs = rs.velocity(t, 2, 1);
        const double drop = 1.3 * vs * vs / 19.62 - vp * vp / 19.62;
        EXPECT_NEAR(rs.head(t, 1, ea) - rs.head(t, 2, 1), drop, 0.01) << t;
        EXPECT_NEAR(vp * ss.area[1], vs * ss.area[2], 0.05) << t;
    }
}

TEST(DivTransient, ChecksNameTheProblem)
{
    struct Case {
        const char* what;
        std::function<void(DivInput&)> spoil;
        const char* says;
    } cases[] = {
        {"pipe 2 behind pipe 3", [](DivInput& in) { in.pipes[1].pred = 3; }, "管段2的“紧前管段编号”"},
        {"a pipe shorter than one reach", [](DivInput& in) { in.pipes[2].c = 5000; },
         "管段3的长度不足一个计算分段"},
        {"a turbine without its rated speed",
         [](DivInput& in) {
             in.pipes[2].outCode = BoundaryCode::TurbineConstSpeed;
             in.pipes[2].D1 = 1;
         },
         "管段3的“水轮机额定转速no(r/min)”应大于0"},
        {"a pump without efficiency",
         [](DivInput& in) {
             in.pipes[2].outCode = BoundaryCode::Pump;
             in.pipes[2].Hpn = in.pipes[2].Nn = in.pipes[2].Nx = in.pipes[2].GD2 = 1;
         },
         "管段3的“泵的效率η”应大于0"},
        {"arrays over budget", [](DivInput& in) { in.maxTime = 1e5f; }, "计算时段数过多"},
        {"a valve curve of one point", [](DivInput& in) { in.tables[2].opening.n = 1; },
         "管段3的“阀门开关时间曲线”应至少有2个点"},
        {"no rated discharge", [](DivInput& in) { in.pipes[2].ratedQ = 0; },
         "管段3的“单机额定流量(m3/s)”应大于0"},
        {"a series junction without successor",
         [](DivInput& in) {
             in.pipes[2].pred = 1;
             in.pipes[1].outCode = BoundaryCode::SeriesJunction;
         },
         "管段2的出口为“串联管联接处”，其后应恰好接一个管段（现为0个）"},
    };
    for (const Case& c : cases) {
        DivInput in = reservoirJunctionValve();
        ASSERT_EQ(checkDivTransient(in, setupDivTransient(in)), QString());
        c.spoil(in);
        const QString got = checkDivTransient(in, setupDivTransient(in));
        EXPECT_TRUE(got.startsWith(QString::fromUtf8(c.says))) << c.what << ": " << got.toStdString();
    }
}

// A discharge other than 0, or a rated discharge, so small that stopping it
// outright would not move the head by a millimetre was marched from: 1e-30
// through the open valve let its head fall from 100 to 61 m, a rated
// discharge of 1e-30 closed the valve at once. Such values are named; 0
// keeps its own meaning and small real flows still compute.
TEST(DivTransient, DischargesTooSmallToTellFromStandingWaterAreNamed)
{
    struct Case {
        const char* what;
        std::function<void(DivInput&)> change;
        const char* says;   // empty: accepted
    } cases[] = {
        {"valve pipe 1e-30", [](DivInput& in) { in.pipes[2].Q = 1e-30f; },
         "管段3的“管段恒定流时流量Qi(m3/s)”为1E-30，过小"},
        {"junction pipe -1e-30", [](DivInput& in) { in.pipes[1].Q = -1e-30f; },
         "管段2的“管段恒定流时流量Qi(m3/s)”为-1E-30，过小"},
        {"rated 1e-30", [](DivInput& in) { in.pipes[2].ratedQ = 1e-30f; },
         "管段3的“单机额定流量(m3/s)”为1E-30，过小"},
        {"valve pipe 0, valve open", [](DivInput& in) { in.pipes[2].Q = 0; },
         "管段3的“管段恒定流时流量Qi(m3/s)”为0，而出口阀门的初始开度为1.000"},
        {"junction pipe 0", [](DivInput& in) { in.pipes[1].Q = 0; }, ""},
        {"1 mm/s through the valve", [](DivInput& in) { in.pipes[2].Q = in.pipes[2].ratedQ = 0.000785f; }, ""},
        {"a small pump", [](DivInput& in) {
             in.pipes[2].outCode = BoundaryCode::Pump;
             in.pipes[2].Hpn = in.pipes[2].Nn = in.pipes[2].Nx = in.pipes[2].GD2 = in.pipes[2].eta = 1;
             in.pipes[2].Q = in.pipes[2].ratedQ = 0.001f;
         }, ""},
    };
    for (const Case& c : cases) {
        DivInput in = reservoirJunctionValve();
        c.change(in);
        const QString got = checkDivTransient(in, setupDivTransient(in));
        if (*c.says) {
            EXPECT_TRUE(got.startsWith(QString::fromUtf8(c.says))) << c.what << ": " << got.toStdString();
        } else {
            EXPECT_EQ(got, QString()) << c.what;
        }
    }
}

TEST(DivTransient, ResultTableColumns)
{
    DivInput in = system({pipe(1, 1, 0, 1, 0, BoundaryCode::Intake, BoundaryCode::SeriesJunction),
                          pipe(1, 1, 0, 1, 1, BoundaryCode::SeriesJunction, BoundaryCode::Valve),
                          pipe(1, 1, 0, 1, 1, BoundaryCode::BranchJunction, BoundaryCode::SurgeChamber)});
    DivSetup s;
    s.reaches = {0, 4, 3, 2};
    s.dt = 0.01f;
    s.timeStepCount = 400;
    DivResult r(401, {5, 4, 3});
    r.prepareLevel(401);
    r.levelsComputed = 401;
    r.setHead(401, 1, 5, -1.23456f);
    const QList<QStringList> t = tableTexts(in, s, r);
    ASSERT_EQ(t.size(), 403);
    EXPECT_EQ(t[0], (QStringList{"管段编号", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}));
    EXPECT_EQ(t[1], (QStringList{"t(s)", "0", "1/4L", "2/4L", "3/4L", "L", "0", "1/3L", "2/3L", "L", "开度τ"}));
    EXPECT_EQ(t[2][0], QStringLiteral("0.000"));
    EXPECT_EQ(t[402][0], QStringLiteral("4.000"));
    EXPECT_EQ(t[402][5], QStringLiteral("-1.235"));
    EXPECT_EQ(sectionCaption(1, 0), QStringLiteral("L"));
}

TEST(DivTransient, ValveIntoADraftTube)
{
    DivPipe pen = pipe(600, 2, 8, 1000, 0, BoundaryCode::Intake, BoundaryCode::Valve);
    pen.ratedQ = 8;
    DivPipe tube = pipe(60, 2.5f, 8, 800, 1, BoundaryCode::DraftTube, BoundaryCode::TailwaterOutlet);
    tube.outletElev = 0;
    DivInput in = system({pen, tube}, 100, 3, 4);
    in.tailwaterLevel = 5;
    in.tables[0].opening = curve({{0, 1}, {2, 0.5f}});
    const DivSetup s = setupDivTransient(in);
    ASSERT_EQ(checkDivTransient(in, s), QString());
    EXPECT_FLOAT_EQ(s.tailwaterHead[2], 5.0f);
    const DivResult r = CalcDiversionTransient(in, s);
    ASSERT_EQ(r.stop.level, 0) << r.stop.cause.toStdString();
    ASSERT_EQ(r.levelsComputed, r.levels());
    const int e1 = s.reaches[1] + 1, e2 = s.reaches[2] + 1;
    for (int t = 2; t <= r.levels(); ++t) {
        EXPECT_EQ(r.velocity(t, 2, 1), r.velocity(t, 1, e1)) << t;   // carried unscaled
        if (r.velocity(t, 2, e2) >= 0) {
            EXPECT_EQ(r.head(t, 2, e2), 5.0f) << t;
        }
    }
    // The closing valve slows the flow and raises the head before it.
    EXPECT_LT(r.velocity(r.levels(), 1, e1), 0.8f * r.velocity(1, 1, e1));
    EXPECT_GT(r.head(r.levels() / 2, 1, e1), r.head(1, 1, e1));
}

TEST(DivTransient, ColumnSeparationStopsTheMarch)
{
    // A fast closure to τ 0.001 under a 1 m head: the returning wave drives
    // the head before the valve far below zero.
    DivPipe a = pipe(1000, 1, float(3.1415927 / 4), 1000, 0, BoundaryCode::Intake, BoundaryCode::Valve);
    a.zeta = -1;
    a.ratedQ = a.Q;
    DivInput in = system({a}, 1, 6, 10);
    in.tables[0].opening = curve({{0, 1}, {0.0001f, 0.001f}, {10, 0.001f}});
    const DivSetup s = setupDivTransient(in);
    ASSERT_EQ(checkDivTransient(in, s), QString());
    const DivResult r = CalcDiversionTransient(in, s);
    ASSERT_GT(r.stop.level, 2);
    EXPECT_EQ(r.stop.pipe, 1);
    EXPECT_EQ(r.levelsComputed, r.stop.level - 1);
    EXPECT_LT(r.levelsComputed, r.levels());
    EXPECT_EQ(tableTexts(in, s, r).size(), r.levelsComputed + 2);
}

namespace {

// A turbine table over τ {0, 0.5, 1} and n1' {1, 1000} with Q1' = τ·q and
// η = eta everywhere.
CharTable turbineTable(float q, float eta, float qHighSpeed = -1)
{
    CharTable t;
    t.rows = 3;
    t.cols = 2;
    const float taus[] = {0, 0.5f, 1};
    for (int r = 1; r <= 3; ++r)
        t.rowAxis[size_t(r)] = taus[r - 1];
    t.colAxis[1] = 1;
    t.colAxis[2] = 1000;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c) {
            t.a[size_t(r)][size_t(c)] = taus[r - 1] * (c == 2 && qHighSpeed >= 0 ? qHighSpeed : q);
            t.b[size_t(r)][size_t(c)] = eta;
        }
    return t;
}

DivInput turbineSystem(BoundaryCode code, float eta = 0.9f, float gd2 = 140)
{
    DivPipe a = pipe(500, 2, 8, 1000, 0, BoundaryCode::Intake, code);
    a.ratedQ = 8;
    a.n0 = 240;
    a.D1 = 1.4f;
    a.amax = 40;
    a.GD2 = gd2;
    DivInput in = system({a}, 100, 3, 4);
    in.tables[0].opening = curve({{0, 1}, {2, 0.4f}});
    const float Q1r = float(8 / (1.4 * 1.4 * 10));
    in.tables[0].turbine = turbineTable(Q1r, eta);
    return in;
}

} // namespace

TEST(DivTurbine, ConstantSpeedFollowsItsCharacteristic)
{
    DivInput in = turbineSystem(BoundaryCode::TurbineConstSpeed);
    const DivSetup s = setupDivTransient(in);
    ASSERT_EQ(checkDivTransient(in, s), QString());
    const DivResult r = CalcDiversionTransient(in, s);
    ASSERT_EQ(r.levelsComputed, r.levels()) << r.stop.cause.toStdString();
    const int e = s.reaches[1] + 1;
    const double Vr = s.velocity[1];
    for (int t = 2; t <= r.levels(); ++t) {
        const double tau = r.opening(t, 1);
        const double want = tau * Vr * std::sqrt(double(r.head(t, 1, e)) / 100);
        EXPECT_NEAR(r.velocity(t, 1, e), want, 1e-5 * std::max(1.0, want)) << t;
        if ((t - 1) * double(s.dt) >= 2) {
            EXPECT_FLOAT_EQ(r.opening(t, 1), 0.4f);
        }
    }
    EXPECT_GT(r.head(r.levels() / 2, 1, e), r.head(1, 1, e));   // closing raises the head

    // A draft tube behind: its first section takes the penstock's velocity;
    // while it flows out, its outlet holds at the tailwater head.
    DivPipe tube = pipe(40, 2.5f, 8, 800, 1, BoundaryCode::DraftTube, BoundaryCode::TailwaterOutlet);
    in.pipes.push_back(tube);
    in.tables.emplace_back();
    in.tailwaterLevel = 5;
    const DivSetup st = setupDivTransient(in);
    ASSERT_EQ(checkDivTransient(in, st), QString());
    const DivResult rt = CalcDiversionTransient(in, st);
    ASSERT_EQ(rt.levelsComputed, rt.levels()) << rt.stop.cause.toStdString();
    for (int t = 2; t <= rt.levels(); ++t) {
        EXPECT_EQ(rt.velocity(t, 2, 1), rt.velocity(t, 1, st.reaches[1] + 1)) << t;
        if (rt.velocity(t, 2, st.reaches[2] + 1) >= 0) {
            EXPECT_EQ(rt.head(t, 2, st.reaches[2] + 1), 5.0f) << t;
        }
    }
}

TEST(DivTurbine, VariableSpeedFollowsTheRotationEquation)
{
    // No power: the speed stays n0.
    {
        DivInput in = turbineSystem(BoundaryCode::TurbineVarSpeed, 0);
        const DivSetup s = setupDivTransient(in);
        ASSERT_EQ(checkDivTransient(in, s), QString());
        const DivResult r = CalcDiversionTransient(in, s);
        for (int t = 1; t <= r.levels(); ++t)
            EXPECT_NEAR(r.speed(t, 1), 240, 1e-4) << t;
    }
    // Level 2: n = n0·√(1 + 7160·P·Δt/(GD2·n0²)) with P = η·9.81·Q·H.
    DivInput in = turbineSystem(BoundaryCode::TurbineVarSpeed, 0.9f);
    const DivSetup s = setupDivTransient(in);
    const DivResult r = CalcDiversionTransient(in, s);
    ASSERT_EQ(r.levelsComputed, r.levels());
    const int e = s.reaches[1] + 1;
    const double P = 0.9 * 9.81 * s.area[1] * r.velocity(2, 1, e) * r.head(2, 1, e);
    const double n2 = 240 * std::sqrt(1 + 7160 * P * s.dt / (140.0 * 240 * 240));
    EXPECT_NEAR(r.speed(2, 1), n2, 1e-4);
    EXPECT_GT(r.speed(r.levels(), 1), r.speed(2, 1));   // the energy keeps accumulating

    // At the runaway opening (a_max·τ = a_r) the runaway branch takes the
    // power: at the rated state it is about nothing, the speed stays near n0.
    DivInput ra = in;
    ra.pipes[0].runawayCurve = true;
    ra.tables[0].runaway = curve({{1, 40}, {1000, 40}});
    const DivResult rr = CalcDiversionTransient(ra, setupDivTransient(ra));
    EXPECT_LT(std::fabs(rr.speed(2, 1) - 240), 0.2 * (r.speed(2, 1) - 240));

    // Energy beyond 4·n0: the speed stops at the bound, with a report note.
    DivInput big = turbineSystem(BoundaryCode::TurbineVarSpeed, 0.9f, 0.001f);
    const DivResult rb = CalcDiversionTransient(big, setupDivTransient(big));
    EXPECT_NEAR(rb.speed(2, 1), 960, 1e-3);
    bool noted = false;
    for (const DivIterationNote& n : rb.notes)
        noted = noted || n.what.startsWith(QStringLiteral("转速"));
    EXPECT_TRUE(noted);
}

TEST(DivTurbine, TwoIdenticalTurbinesKeepTheirOwnEnergy)
{
    DivPipe tunnel = pipe(800, 3, 16, 1000, 0, BoundaryCode::Intake, BoundaryCode::BranchJunction);
    DivPipe a = pipe(300, 2, 8, 1100, 1, BoundaryCode::BranchJunction, BoundaryCode::TurbineVarSpeed);
    a.ratedQ = 8;
    a.n0 = 240;
    a.D1 = 1.4f;
    a.amax = 40;
    a.GD2 = 140;
    DivInput in = system({tunnel, a, a}, 100, 2, 4);
    for (int k : {1, 2}) {
        in.tables[size_t(k)].opening = curve({{0, 1}, {1, 0.5f}});
        in.tables[size_t(k)].turbine = turbineTable(float(8 / (1.4 * 1.4 * 10)), 0.9f);
    }
    const DivSetup s = setupDivTransient(in);
    ASSERT_EQ(checkDivTransient(in, s), QString());
    const DivResult r = CalcDiversionTransient(in, s);
    ASSERT_EQ(r.levelsComputed, r.levels());
    for (int t = 2; t <= r.levels(); ++t) {
        EXPECT_EQ(r.speed(t, 2), r.speed(t, 3)) << t;
        EXPECT_EQ(r.head(t, 2, s.reaches[2] + 1), r.head(t, 3, s.reaches[3] + 1)) << t;
    }
}

TEST(DivPump, RunawayStopsTheMarch)
{
    // Tables whose relative speed is `alpha` and torque 0 everywhere: the
    // rotation equation gives α′ = α, and with Nn 300, Nx 600 the march
    // stops once |α′| reaches 2, equality included.
    for (float alpha : {2.0f, 1.99f}) {
        DivPipe a = pipe(500, 2, 6, 1000, 0, BoundaryCode::Intake, BoundaryCode::Pump);
        a.ratedQ = 6;
        a.Hpn = 100;
        a.Nn = 300;
        a.Nx = 600;
        a.GD2 = 140;
        a.eta = 0.8f;
        DivInput in = system({a}, 100, 1, 4);
        for (CharTable& t : in.tables[0].pump) {
            t.rows = 2;
            t.cols = 2;
            t.rowAxis[1] = 0;
            t.rowAxis[2] = 2;
            t.colAxis[1] = -2;
            t.colAxis[2] = 2;
            for (int r = 1; r <= 2; ++r)
                for (int c = 1; c <= 2; ++c) {
                    t.a[size_t(r)][size_t(c)] = alpha;
                    t.b[size_t(r)][size_t(c)] = 0;
                }
        }
        const DivSetup s = setupDivTransient(in);
        ASSERT_EQ(checkDivTransient(in, s), QString());
        EXPECT_LT(s.velocity[1], 0);
        const DivResult r = CalcDiversionTransient(in, s);
        if (alpha == 2.0f) {
            EXPECT_EQ(r.stop.level, 2);
            EXPECT_EQ(r.levelsComputed, 1);
            EXPECT_EQ(r.stop.message, QStringLiteral("第%1秒时水泵的转速已达到或超过飞逸转速！")
                                          .arg(QString::number(double(s.dt), 'f', 3)));
        } else {
            EXPECT_EQ(r.stop.level, 0);
            EXPECT_EQ(r.levelsComputed, r.levels());
            EXPECT_FLOAT_EQ(r.speed(2, 1), 1.99f);
        }
    }
}

TEST(DivTurbine, EndingARepeatingSearchEarlyChangesNothing)
{
    for (BoundaryCode code : {BoundaryCode::TurbineConstSpeed, BoundaryCode::TurbineVarSpeed}) {
        DivInput in = turbineSystem(code, 0.9f);
        in.maxTime = 1;
        const DivSetup s = setupDivTransient(in);
        const DivResult quick = CalcDiversionTransient(in, s);
        in.everyPass = true;
        const DivResult full = CalcDiversionTransient(in, s);
        EXPECT_LT(quick.turbinePasses, full.turbinePasses);
        ASSERT_EQ(quick.levelsComputed, full.levelsComputed);
        for (int t = 1; t <= full.levelsComputed; ++t) {
            EXPECT_EQ(quick.speed(t, 1), full.speed(t, 1)) << int(code) << " " << t;
            for (int j = 1; j <= s.reaches[1] + 1; ++j) {
                EXPECT_EQ(quick.head(t, 1, j), full.head(t, 1, j)) << int(code) << " " << t << " " << j;
                EXPECT_EQ(quick.velocity(t, 1, j), full.velocity(t, 1, j)) << int(code) << " " << t << " " << j;
            }
        }
        ASSERT_EQ(quick.notes.size(), full.notes.size());
        for (size_t k = 0; k < full.notes.size(); ++k) {
            EXPECT_EQ(quick.notes[k].count, full.notes[k].count);
            EXPECT_EQ(quick.notes[k].firstLevel, full.notes[k].firstLevel);
        }
    }
    EXPECT_EQ(pumpRunawayText(2.35f), QStringLiteral("第2.350秒时水泵的转速已达到或超过飞逸转速！"));
}

TEST(DivTransient, ReusedResultStorageGivesTheFreshNumbers)
{
    // One result object through runs of different systems (larger first,
    // then smaller, a chamber among them, a stopped march): every number a
    // reader can see is that of a run into fresh arrays.
    DivPipe tunnel = pipe(2000, 3, 10, 1000, 0, BoundaryCode::Intake, BoundaryCode::BranchJunction);
    DivPipe chamber = pipe(50, 8, 0, 1000, 1, BoundaryCode::BranchJunction, BoundaryCode::SurgeChamber);
    DivPipe penstock = pipe(400, 2, 10, 1100, 1, BoundaryCode::BranchJunction, BoundaryCode::Valve);
    penstock.ratedQ = 10;
    DivInput surge = system({tunnel, chamber, penstock}, 120, 3, 4);
    surge.datum = 10;
    surge.tables[1].surgeLevel = curve({{0, 118}, {2, 121}, {3, 119}});
    surge.tables[1].surgeTunnel = curve({{0, 10}, {2, 6}, {3, 4}});
    surge.tables[2].opening = curve({{0, 1}, {2, 0.2f}});
    DivPipe pen = pipe(600, 2, 8, 1000, 0, BoundaryCode::Intake, BoundaryCode::Valve);
    pen.ratedQ = 8;
    DivPipe tube = pipe(60, 2.5f, 8, 800, 1, BoundaryCode::DraftTube, BoundaryCode::TailwaterOutlet);
    DivInput draft = system({pen, tube}, 100, 3, 4);
    draft.tailwaterLevel = 5;
    draft.tables[0].opening = curve({{0, 1}, {2, 0.5f}});
    const DivInput runs[] = {valveSystem(2, 6, 1), surge, turbineSystem(BoundaryCode::TurbineVarSpeed), draft,
                             turbineSystem(BoundaryCode::TurbineConstSpeed), surge};
    DivResult reused;
    for (const DivInput& in : runs) {
        const DivSetup s = setupDivTransient(in);
        ASSERT_EQ(checkDivTransient(in, s), QString());
        CalcDiversionTransient(in, s, reused);
        const DivResult fresh = CalcDiversionTransient(in, s);
        ASSERT_EQ(reused.levelsComputed, fresh.levelsComputed);
        EXPECT_EQ(reused.stop.level, fresh.stop.level);
        EXPECT_EQ(reused.notes.size(), fresh.notes.size());
        EXPECT_EQ(tableTexts(in, s, reused), tableTexts(in, s, fresh));
        for (int t = 1; t <= fresh.levelsComputed; ++t)
            for (int p = 1; p <= int(in.pipes.size()); ++p) {
                for (int j = 1; j <= s.reaches[size_t(p)] + 1; ++j) {
                    ASSERT_EQ(reused.head(t, p, j), fresh.head(t, p, j)) << t << " " << p << " " << j;
                    ASSERT_EQ(reused.velocity(t, p, j), fresh.velocity(t, p, j)) << t << " " << p << " " << j;
                }
                ASSERT_EQ(reused.opening(t, p), fresh.opening(t, p));
                ASSERT_EQ(reused.speed(t, p), fresh.speed(t, p));
            }
    }
}

// The result arrays are allocated as the march reaches them: its first
// progress step (where the dialog shows and a cancel is taken) comes
// before the arrays of all but the first levels are allocated, a cancel
// there leaves them unallocated, and each pipe takes its own N + 1
// sections.
TEST(DivTransient, ProgressComesBeforeTheArraysAreAllocated)
{
    std::vector<DivPipe> pipes;
    for (int p = 1; p <= 20; ++p)
        pipes.push_back(pipe(p % 2 ? 500 : 1500, 2, 10, 1000, p - 1,
                             p == 1 ? BoundaryCode::Intake : BoundaryCode::SeriesJunction,
                             p == 20 ? BoundaryCode::Valve : BoundaryCode::SeriesJunction));
    pipes.back().ratedQ = 10;
    DivInput in = system(pipes, 100, 300, 25);
    in.tables.back().opening = curve({{0, 1}, {4, 0}});
    const DivSetup s = setupDivTransient(in);
    ASSERT_EQ(checkDivTransient(in, s), QString());
    ASSERT_GT(s.resultBytes, 100e6);
    const int ahead = (s.timeStepCount + 1) / 10;   // the levels allocated ahead of the march, at most
    const struct {
        const char* what;
        int cancelAt;   // the step that cancels (0: none)
    } cases[] = {{"cancelled at the first step", 1}, {"cancelled halfway", 7000}, {"complete", 0}};
    for (const auto& c : cases) {
        DivResult r;
        std::vector<std::pair<int, int>> prepared;   // at each step: the level told, the levels allocated
        CalcDiversionTransient(in, s, r, [&](int level, int) {
            prepared.emplace_back(level, r.levelsPrepared());
            if (level == 1) {
                EXPECT_LT(double(r.allocatedBytes()), s.resultBytes / 10) << c.what;
            }
            return int(prepared.size()) != c.cancelAt;
        });
        ASSERT_FALSE(prepared.empty());
        for (const auto& [level, levels] : prepared)
            ASSERT_LE(levels, level + 1 + ahead) << c.what << " at " << level;
        EXPECT_EQ(r.cancelled, c.cancelAt > 0) << c.what;
        const double held = double(r.allocatedBytes());
        if (c.cancelAt > 0) {
            EXPECT_EQ(r.levelsComputed, c.cancelAt) << c.what;
            EXPECT_LT(held, s.resultBytes * (c.cancelAt + 1.0 + ahead) / r.levels()) << c.what;
        } else {
            EXPECT_EQ(r.levelsComputed, r.levels());
            EXPECT_EQ(held, s.resultBytes) << c.what;   // each pipe's own sections, nothing more
            for (int p = 1; p <= int(pipes.size()); ++p)
                EXPECT_EQ(r.sections(p), s.reaches[size_t(p)] + 1) << p;
        }
    }
}

// The largest run accepted is set by the memory it takes (the result, the
// report and what shows them) or by the most levels, whichever is met
// first. The refusal opens with and names each bound the run exceeds (the
// memory, the levels or both), names the boxes, and advises the longest
// Tmax that keeps within both: every Tmax below the advised one runs, and
// the advised one is refused by the bound that binds there, a memory need
// shown above the limit it exceeds.
TEST(DivChecks, TheLargestRunFitsAndOneStepMoreIsRefused)
{
    std::vector<DivPipe> many;
    for (int p = 1; p <= 100; ++p) {
        many.push_back(pipe(500, 2, 10, 1000, p - 1, p == 1 ? BoundaryCode::Intake : BoundaryCode::SeriesJunction,
                            p == 100 ? BoundaryCode::Valve : BoundaryCode::SeriesJunction));
    }
    many.back().ratedQ = 10;
    DivInput byMemory = system(many, 100, 600, 25);
    byMemory.tables.back().opening = curve({{0, 1}, {4, 0}});
    DivInput memoryAndLevels = byMemory;   // more than 32768 levels, the memory met first
    memoryAndLevels.maxTime = 1e5f;
    DivInput beyondCounting = byMemory;    // more levels than a count holds
    beyondCounting.maxTime = 1e30f;
    DivInput byLevels = valveSystem(4, 1e5f, 1);
    DivInput fourReaches = valveSystem(4, 8200, 1);   // Δt ≈ 0.25 s: a half step matters
    fourReaches.shortestReaches = 4;
    const QString memory = QStringLiteral("计算所需内存过多：");
    const QString levels = QStringLiteral("计算时段数过多：");
    const QString both = QStringLiteral("计算时段数过多，所需内存也过多：");
    const struct {
        const char* what;
        DivInput in;
        QString opens;     // the refusal of the run as given
        QString fitOpens;  // the refusal at the advised Tmax
        const char* levels;  // the run's levels as the refusal says them
    } cases[] = {
        {"memory", byMemory, memory, memory, "30097"},
        {"memory and levels", memoryAndLevels, both, memory, "5015918"},
        {"beyond a billion levels", beyondCounting, both, memory, "10亿以上"},
        {"levels", byLevels, levels, levels, "1001275"},
        {"levels, four reaches", fourReaches, levels, levels, "32844"},
    };
    const QRegularExpression need(QStringLiteral("约需([0-9.]+) MB内存，超过允许的([0-9]+) MB"));
    // Each bound the text opens with is named, and no other.
    const auto namesItsBounds = [&](const QString& text, const QString& opens, const char* what) {
        EXPECT_TRUE(text.startsWith(opens)) << what << ": " << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("时段数超过允许的32768个")), opens != memory) << what << ": "
                                                                                       << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("内存，超过允许的1536 MB"))
                      || text.contains(QStringLiteral("所需内存超过允许的1536 MB")),
                  opens != levels)
            << what << ": " << text.toStdString();
        const QRegularExpressionMatch shown = need.match(text);
        if (shown.hasMatch()) {
            EXPECT_GT(shown.captured(1).toDouble(), shown.captured(2).toDouble()) << text.toStdString();
        }
    };
    for (const auto& c : cases) {
        DivInput in = c.in;
        const QString refused = checkDivTransient(in, setupDivTransient(in));
        namesItsBounds(refused, c.opens, c.what);
        EXPECT_TRUE(refused.contains(QStringLiteral("共%1个时段").arg(c.levels))) << refused.toStdString();
        for (const QString& named : {QStringLiteral("“计算最长时间Tmax(s)”"), QStringLiteral("“最短管道分段数n”"),
                                     QStringLiteral("管段")})
            EXPECT_TRUE(refused.contains(named)) << c.what << ": " << refused.toStdString();
        const int at = int(refused.indexOf(QStringLiteral("减小到")));
        ASSERT_GT(at, 0) << refused.toStdString();
        const int end = int(refused.indexOf(QStringLiteral("以下"), at));
        const QString advised = refused.mid(at + 3, end - at - 3);
        double fit = 0;
        ASSERT_TRUE(parseNumber(advised, fit)) << refused.toStdString();
        // Just below the advised Tmax runs.
        in.maxTime = float(fit - 0.001);
        DivSetup s = setupDivTransient(in);
        EXPECT_EQ(checkDivTransient(in, s), QString()) << c.what << " " << in.maxTime;
        EXPECT_LE(s.runBytes, kMaxRunBytes) << c.what;
        EXPECT_LE(s.timeStepCount, kMaxTimeStepCount) << c.what;
        EXPECT_GT(s.timeStepCount + 3, divMaxLevels(in, s)) << c.what;   // no more than a step short
        // The advised Tmax is refused by the bound that binds there.
        in.maxTime = float(fit);
        namesItsBounds(checkDivTransient(in, setupDivTransient(in)), c.fitOpens, c.what);
        in.maxTime = float(fit) + 2 * s.dt;
        namesItsBounds(checkDivTransient(in, setupDivTransient(in)), c.fitOpens, c.what);
    }
}

// The refusal's advice is true for every set of pipes: where a Tmax a user
// types would run, it names the longest (positive; just below it runs, it
// is refused); where none would, because the shortest pipe's reaches make
// the time step too fine for the levels or the memory, it names no Tmax
// but what to change, and only what helps: fewer reaches where n is more
// than 1, a longer shortest pipe, fewer pipes unless the levels bind.
TEST(DivChecks, TheAdviceIsATmaxThatRunsOrWhatToChange)
{
    // Pipes in series from the intake to a valve closing in 4 s.
    const auto chain = [](std::vector<float> lengths, int n, float tmax) {
        std::vector<DivPipe> pipes;
        const int m = int(lengths.size());
        for (int p = 1; p <= m; ++p)
            pipes.push_back(pipe(lengths[size_t(p - 1)], 2, 10, 1000, p - 1,
                                 p == 1 ? BoundaryCode::Intake : BoundaryCode::SeriesJunction,
                                 p == m ? BoundaryCode::Valve : BoundaryCode::SeriesJunction));
        pipes.back().ratedQ = 10;
        DivInput in = system(pipes, 100, tmax, n);
        in.tables.back().opening = curve({{0, 1}, {4, 0}});
        return in;
    };
    std::vector<float> farApart(99, 500000.0f);   // a level of them takes about 1 GB
    farApart.insert(farApart.begin(), 1.0f);
    const struct {
        const char* what;
        DivInput in;
        bool tmax;             // a Tmax is advised
        bool fewerReaches;     // named where no Tmax is
        bool fewerPipes;
    } cases[] = {
        {"1 m and 1000 m at n 300: the memory at any Tmax", chain({1, 1000}, 300, 10), false, true, true},
        {"1 m and 1000 m at n 300, a Tmax of a day", chain({1, 1000}, 300, 86400), false, true, true},
        {"1 mm and 2 mm at n 300: the levels at any Tmax", chain({0.001f, 0.002f}, 300, 10), false, true, false},
        {"a level beyond the memory at n 1", chain(farApart, 1, 10), false, false, true},
        {"1 m and 1000 m at n 1", chain({1, 1000}, 1, 600), true, false, false},
        {"1 m and 1000 m at n 20", chain({1, 1000}, 20, 10), true, false, false},
        {"500 m and 500 m at n 300", chain({500, 500}, 300, 1e4f), true, false, false},
    };
    const QRegularExpression advised(QStringLiteral("“计算最长时间Tmax\\(s\\)”减小到(-?[0-9.]+)以下"));
    for (const auto& c : cases) {
        DivInput in = c.in;
        const QString refused = checkDivTransient(in, setupDivTransient(in));
        ASSERT_TRUE(refused.startsWith(QStringLiteral("计算"))) << c.what << ": " << refused.toStdString();
        const QRegularExpressionMatch m = advised.match(refused);
        ASSERT_EQ(m.hasMatch(), c.tmax) << c.what << ": " << refused.toStdString();
        if (c.tmax) {
            double fit = 0;
            ASSERT_TRUE(parseNumber(m.captured(1), fit)) << refused.toStdString();
            EXPECT_GE(fit, 0.002) << c.what;
            in.maxTime = float(fit - 0.001);
            EXPECT_EQ(checkDivTransient(in, setupDivTransient(in)), QString()) << c.what << " " << in.maxTime;
            in.maxTime = float(fit);
            EXPECT_TRUE(checkDivTransient(in, setupDivTransient(in)).startsWith(QStringLiteral("计算"))) << c.what;
            continue;
        }
        EXPECT_FALSE(refused.contains(QStringLiteral("减小到"))) << c.what << ": " << refused.toStdString();
        EXPECT_TRUE(refused.contains(QStringLiteral("时间步长过小"))) << c.what << ": " << refused.toStdString();
        EXPECT_TRUE(refused.contains(QStringLiteral("加长最短的管段1"))) << c.what << ": " << refused.toStdString();
        EXPECT_EQ(refused.contains(QStringLiteral("减小“最短管道分段数n”")), c.fewerReaches) << c.what << ": "
                                                                                          << refused.toStdString();
        EXPECT_EQ(refused.contains(QStringLiteral("减少管段")), c.fewerPipes) << c.what << ": " << refused.toStdString();
        // What it says: no Tmax of three decimals runs, 0.001 s the least.
        for (float t : {0.001f, 0.002f, 0.01f}) {
            in.maxTime = t;
            EXPECT_NE(checkDivTransient(in, setupDivTransient(in)), QString()) << c.what << " " << t;
        }
    }
}

// The report's rows are the table's texts as bytes: every number as
// numfmt::f3Plain writes it, halves and large values included.
TEST(DivTable, ReportRowsAndCopiedCellsHoldTheTableTexts)
{
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::vector<float> values{0.0f, -0.0f, 0.0005f, -0.0005f, 1.2345f, 2.0005f, 4095.9995f, 4096.0f, -4096.5f,
                              8191.9995f, 16384.002f, 123456.789f, 1e9f, -1e-9f, std::numeric_limits<float>::infinity()};
    for (int k = 0; k < 200000; ++k)
        values.push_back(unit(gen) * std::pow(10.0f, float(k % 7) - 2));
    for (int k = 0; k < 20000; ++k)   // three decimals and a half
        values.push_back(float((k - 10000) * 10 + 5) / 10000.0f);
    for (const float v : values) {
        std::string out;
        numfmt::appendF3Plain(out, v);
        ASSERT_EQ(QString::fromStdString(out), numfmt::f3Plain(v)) << v;
    }

    DivPipe a = pipe(1000, 1, 1, 1000, 0, BoundaryCode::Intake, BoundaryCode::Valve);
    a.ratedQ = 1;
    DivInput in = system({a}, 100, 6, 3);
    in.tables[0].opening = curve({{0, 1}, {1, 0}});
    const DivSetup s = setupDivTransient(in);
    ASSERT_EQ(checkDivTransient(in, s), QString());
    auto result = std::make_shared<DivResult>(CalcDiversionTransient(in, s));
    const float head = result->head(5, 1, 2);
    result->releaseVelocities();   // as the window does: the table needs none
    EXPECT_EQ(result->velocity(5, 1, 2), 0.0f);
    EXPECT_EQ(result->head(5, 1, 2), head);
    const DivResultCells t(in, s, result);
    ASSERT_GT(t.rowCount(), 10);
    for (int row = 2; row < t.rowCount(); ++row) {
        std::string bytes;
        t.appendRow(bytes, row, 5);
        QString want;
        for (int c = 0; c < t.columnCount(); ++c)
            want += t.text(row, c) + QStringLiteral("     ");
        ASSERT_EQ(QString::fromStdString(bytes), want) << row;
    }
    // A copy's cells, written one by one, are the texts too, title rows
    // and cells beyond the table included.
    for (int row = 0; row <= t.rowCount(); ++row)
        for (int c = 0; c <= t.columnCount(); ++c) {
            std::string cell;
            t.appendText(row, c, cell);
            ASSERT_EQ(QString::fromUtf8(cell.data(), qsizetype(cell.size())), t.text(row, c)) << row << "," << c;
        }
}
