#include "tunnels/core/tunnelregime.h"
#include "tunnels/core/tunnelinput.h"
#include "tunnels/core/tunnelrun.h"
#include "tunnels/core/tunnelsection.h"
#include "tunnelfixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tunnel;

namespace {

// The checked input of grids that passed the checks, and a first pass
// started from it.
struct Loaded {
    TunnelInput in;
    TunnelState s;
};

Loaded loaded(const TunnelGrids& g)
{
    Loaded l;
    QString err;
    EXPECT_TRUE(checkTunnelInputs(g, l.in, err)) << err.toStdString();
    startTunnelPass(l.in, tunnelPassStart(l.in), l.s);
    return l;
}

TEST(TunnelInputs, ReadingTurnsLevelsIntoHeadsAndDepths)
{
    TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Level);
    g.paramValues[0] = "115";
    const Loaded l = loaded(g);
    EXPECT_NEAR(l.s.UpstreamHead, 14.7f, 1e-5);
    EXPECT_FLOAT_EQ(l.s.DownstreamDepth, 5);
    EXPECT_FLOAT_EQ(l.in.outletHeight, 6);
    EXPECT_EQ(l.in.segmentCount, 3);

    // The outlet height is that of the outlet's own shape, whatever the
    // unused cells hold.
    g.segmentRows[2] = QStringList{"3", "10", "门洞形", "6", "4.5", "3.5", "0", "0.014", ""};
    EXPECT_NEAR(loaded(g).in.outletHeight, 6.197f, 5e-4);
    g.segmentRows[2] = QStringList{"3", "10", "圆形", "9", "9", "3", "0", "0.014", ""};
    EXPECT_FLOAT_EQ(loaded(g).in.outletHeight, 6);

    // Given discharge: Q from row 0, the head is the solver's business.
    TunnelGrids q = tuntest::grids(Target::GivenQ, Downstream::Curve);
    q.paramValues[0] = "396.205";
    const Loaded lq = loaded(q);
    EXPECT_FLOAT_EQ(static_cast<float>(lq.s.TunnelDischarge), 396.205f);
    EXPECT_EQ(lq.in.curvePointCount, 10);
}

struct BadInput {
    const char* what;
    void (*edit)(TunnelGrids&);
    const char* messagePart;
};

TEST(TunnelInputs, RefusalsNameTheCell)
{
    const BadInput cases[] = {
        {"empty segment length",
         [](TunnelGrids& g) { g.segmentRows[0][1] = ""; }, "第1段的“分段长度li(m)”"},
        {"gate-hole wider than its arch",
         [](TunnelGrids& g) { g.segmentRows[1] = {"2", "10", "门洞形", "7", "4", "3.5", "0", "0.014", ""}; },
         "第2段为门洞形"},
        {"unknown shape", [](TunnelGrids& g) { g.segmentRows[2][2] = "椭圆"; }, "第3段的“断面型式”"},
        {"zero roughness", [](TunnelGrids& g) { g.segmentRows[2][7] = "0"; }, "第3段的“糙率n”"},
        {"negative zeta", [](TunnelGrids& g) { g.segmentRows[0][6] = "-1"; }, "局部水头损失系数ζ"},
        {"circle without radius", [](TunnelGrids& g) { g.segmentRows[0][2] = "圆形"; g.segmentRows[0][5] = ""; },
         "第1段的“半径r(m)”"},
        {"zero tunnel height", [](TunnelGrids& g) { g.paramValues[4] = "0"; }, "洞高a(m)"},
        {"negative slope", [](TunnelGrids& g) { g.paramValues[6] = "-0.001"; }, "洞身底坡i"},
        {"level not above the inlet floor", [](TunnelGrids& g) { g.paramValues[0] = "100.3"; },
         "应高于“进口底板高程(m)”"},
        {"fractional segment count", [](TunnelGrids& g) { g.paramValues[10] = "2.5"; }, "隧洞分段数"},
        {"no segment", [](TunnelGrids& g) { g.paramValues[10] = "0"; g.segmentRows.clear(); }, "隧洞分段数"},
        {"one curve point", [](TunnelGrids& g) { g.paramValues[11] = "1"; g.curveRows = {g.curveRows[0]}; },
         "下游水位流量关系曲线点数"},
        {"falling discharges", [](TunnelGrids& g) { g.curveRows[4][2] = "100"; }, "第5点的流量不大于第4点"},
        {"empty curve level", [](TunnelGrids& g) { g.curveRows[0][1] = ""; }, "第1点的“下游水位(m)”"},
    };
    for (const auto& c : cases) {
        TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Curve);
        c.edit(g);
        TunnelInput in;
        QString err;
        EXPECT_FALSE(checkTunnelInputs(g, in, err)) << c.what;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.messagePart))) << c.what << ": " << err.toStdString();
    }
    TunnelGrids g = tuntest::grids(Target::GivenQ, Downstream::Level);
    g.paramValues[0] = "0";
    TunnelInput in;
    QString err;
    EXPECT_FALSE(checkTunnelInputs(g, in, err));
    EXPECT_TRUE(err.contains("泄流量Q(m3/s)"));
}

// One segment: mu = 1/sqrt(1 + zeta + 2g l/(C^2 R)) with the rectangle's
// full section (A = b di, chi = 2 di + b).
TEST(PressureFlow, CoefficientOfOneSegmentAndWithoutLosses)
{
    TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Level, 1);
    g.segmentRows[0] = QStringList{"1", "250", "矩形", "4", "5", "0", "0.5", "0.016", ""};
    PressureCoefficients pc = pressureCoefficients(loaded(g).in);
    const double R = 20.0 / 14, C = std::pow(R, 1.0 / 6) / 0.016;
    EXPECT_NEAR(pc.mu, 1 / std::sqrt(1 + 0.5 + 19.62 * 250 / (C * C * R)), 1e-6);
    EXPECT_FLOAT_EQ(pc.outletArea, 20);

    // No losses: mu 1, k2m = 1 + 0.5 v^2/(ga) - iL/a.
    g = tuntest::grids(Target::GivenLevel, Downstream::Level, 2);
    for (auto& row : g.segmentRows)
        row[1] = "0";
    g.paramValues[2] = "0.4";
    pc = pressureCoefficients(loaded(g).in);
    EXPECT_FLOAT_EQ(pc.mu, 1);
    EXPECT_NEAR(pc.k2m, 1 + 0.5 * 0.4 - 0.001 * 300 / 6, 1e-6);

    // A narrower segment counts its losses times (w/wk)^2.
    g.segmentRows[0] = QStringList{"1", "0", "矩形", "3", "6", "0", "0.5", "0.014", ""};
    pc = pressureCoefficients(loaded(g).in);
    EXPECT_NEAR(pc.mu, 1 / std::sqrt(1 + 0.5 * 4), 1e-6);
}

// The regime table: H/a against k1 and k2m (mild) or k2s (steep), a
// submerged outlet, and the cases that must still give a verdict.
TEST(RegimeJudgement, VerdictTable)
{
    struct Case {
        const char* what;
        float i;       // bed slope: 0.001 mild, 0.05 steep for the 6 m box
        float level;   // downstream level (outlet floor 100)
        float ha;      // H/a
        tunnel::Regime regime;
        int useK2s;
    };
    // k2m of the no-loss box with v^2/(ga) 0.4: 1 + 0.2 - iL/a (L 300, a 6).
    const Case cases[] = {
        {"mild, H/a = k1 is free-surface", 0.001f, 103, 1.2f, tunnel::Regime::Free, 0},
        {"mild, empty semi band: 1.18 free", 0.001f, 103, 1.18f, tunnel::Regime::Free, 0},
        {"mild, empty semi band: 1.25 pressurized", 0.001f, 103, 1.25f, tunnel::Regime::Pressure, 0},
        {"steep, k1 < H/a <= k2s semi-pressurized", 0.05f, 103, 1.5f, tunnel::Regime::SemiPressure, 1},
        {"steep, above k2s pressurized", 0.05f, 103, 1.6f, tunnel::Regime::Pressure, 1},
        {"outlet submerged at hd = a", 0.001f, 106, 0.5f, tunnel::Regime::Pressure, -1},
    };
    for (const auto& c : cases) {
        TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Level, 2);
        for (auto& row : g.segmentRows)
            row[1] = "0";
        g.paramValues[2] = "0.4";
        g.paramValues[6] = QString::number(c.i);
        g.paramValues[11] = QString::number(c.level);
        Loaded l = loaded(g);
        const TunnelInput& in = l.in;
        TunnelState& s = l.s;
        s.UpstreamHead = c.ha * 6;
        s.TunnelDischarge = 100;
        s.Verdict.regime = static_cast<tunnel::Regime>(99);
        s.Verdict.useK2sFlag = 99;
        const RegimeVerdict v = JudgeFlowRegime(in, s);
        EXPECT_EQ(v.regime, c.regime) << c.what;
        // A submerged outlet keeps the limit choice of the verdict before.
        EXPECT_EQ(v.useK2sFlag, c.useK2s >= 0 ? c.useK2s : 99) << c.what;
        EXPECT_EQ(s.Verdict.regime, v.regime) << c.what;
    }
    // H 6 over a 5 is exactly the typed k1 "1.2": free-surface.
    {
        TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Level, 2);
        g.paramValues[4] = "5";
        g.paramValues[11] = "103";
        Loaded l = loaded(g);
        const TunnelInput& in = l.in;
        TunnelState& s = l.s;
        s.UpstreamHead = 6;
        s.TunnelDischarge = 100;
        EXPECT_EQ(JudgeFlowRegime(in, s).regime, tunnel::Regime::Free);
    }
    // H/a exactly k2m on a mild slope is semi-pressurized.
    TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Level, 2);
    g.paramValues[11] = "103";
    g.paramValues[1] = "0.5";
    Loaded l = loaded(g);
    const TunnelInput& in = l.in;
    TunnelState& s = l.s;
    const float k2m = pressureCoefficients(in).k2m;
    s.UpstreamHead = k2m * 6;
    s.TunnelDischarge = 100;
    const RegimeVerdict v = JudgeFlowRegime(in, s);
    if (s.UpstreamHead / 6 == k2m) {
        EXPECT_EQ(v.regime, tunnel::Regime::SemiPressure);
    }
}

// A downstream level between a and a higher outlet crown gets a verdict from
// the H/a rules instead of keeping a stale one.
TEST(RegimeJudgement, DepthBetweenTunnelHeightAndOutletCrown)
{
    TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Level, 2);
    g.segmentRows[1][4] = "8";            // outlet 8 m high, a = 6
    g.paramValues[11] = "107";            // hd 7
    Loaded l = loaded(g);
    const TunnelInput& in = l.in;
    TunnelState& s = l.s;
    s.UpstreamHead = 6;                   // H/a 1 <= k1
    s.TunnelDischarge = 100;
    EXPECT_EQ(JudgeFlowRegime(in, s).regime, tunnel::Regime::Free);
}

TEST(DownstreamCurve, InterpolationExtrapolationAndPoints)
{
    TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Curve);
    Loaded l = loaded(g);
    const TunnelInput& in = l.in;
    TunnelState& s = l.s;
    struct Case {
        double q;
        float level;
        bool outside;
    };
    const Case cases[] = {
        {0, 100, false},      // the first point, included
        {50, 102, false},     // a point's discharge gives its level
        {126, 105, false},    // between 102 and 150
        {500, 118, false},    // the last point
        {520, 120, true},     // beyond: the last pair extended (480..500 -> 116..118)
        {-25, 99, true},      // below: the first pair extended
    };
    for (const auto& c : cases) {
        const std::optional<DownstreamPoint> p = downstreamFromCurve(in, c.q);
        ASSERT_TRUE(p.has_value()) << c.q;
        EXPECT_NEAR(p->depth + in.outletFloor, c.level, 1e-4) << c.q;
        EXPECT_EQ(p->extrapolated, c.outside) << c.q;
        s.TunnelDischarge = c.q;
        InterpDownstreamLevel(in, s);
        EXPECT_EQ(s.DownstreamDepth, p->depth) << c.q;
    }
}

TEST(PressureFlowSolve, GivenLevelAndGivenDischargeInvertEachOther)
{
    for (Downstream downstream : {Downstream::Level, Downstream::Curve}) {
        for (const char* level : {"115", "112", "125"}) {
            TunnelGrids g = tuntest::grids(Target::GivenLevel, downstream);
            g.paramValues[0] = level;
            Loaded l = loaded(g);
            const TunnelInput& in = l.in;
            TunnelState& s = l.s;
            ASSERT_EQ(SolvePressureFlow(in, s), TunnelSolveStatus::Ok);
            const double q = s.TunnelDischarge;
            // The discharge balances the formula with max(hd(Q), crown).
            const float hd = s.DownstreamDepth;
            EXPECT_GE(hd, in.outletHeight);
            const double net = 0.3 + s.UpstreamHead - hd;
            EXPECT_NEAR(q, s.FlowCoefMu * s.OutletArea * std::sqrt(19.62 * net), 1e-3 + 1e-6 * q);

            TunnelGrids back = g;
            back.target = Target::GivenQ;
            back.paramValues[0] = QString::number(q, 'g', 9);
            Loaded lt = loaded(back);
            const TunnelInput& inT = lt.in;
            TunnelState& t = lt.s;
            ASSERT_EQ(SolvePressureFlow(inT, t), TunnelSolveStatus::Ok);
            EXPECT_NEAR(t.UpstreamHead + inT.inletFloor, QString(level).toDouble(), 1e-3)
                << level << " downstream " << static_cast<int>(downstream);
        }
    }
}

// The worked tunnel: three 100 m boxes 6 x 6, n 0.014, level 115, downstream
// level 105 (below the crown: head measured to the crown).
TEST(PressureFlowSolve, WorkedTunnel)
{
    TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Level);
    g.paramValues[0] = "115";
    Loaded l = loaded(g);
    const TunnelInput& in = l.in;
    TunnelState& s = l.s;
    ASSERT_EQ(SolvePressureFlow(in, s), TunnelSolveStatus::Ok);
    EXPECT_NEAR(s.TunnelDischarge, 396.205, 5e-4);
    EXPECT_NEAR(s.FlowCoefMu, 0.828, 5e-4);
    EXPECT_NEAR(s.Pressure.k2m, 1.679, 5e-4);
    EXPECT_FLOAT_EQ(s.DownstreamDepth, 6);

    // Any downstream level below the crown gives the same discharge.
    g.paramValues[11] = "101";
    Loaded llow = loaded(g);
    const TunnelInput& inLow = llow.in;
    TunnelState& low = llow.s;
    SolvePressureFlow(inLow, low);
    EXPECT_DOUBLE_EQ(low.TunnelDischarge, s.TunnelDischarge);
}

// A level that leaves no head even with the outlet at its crown: Q = 0.
TEST(PressureFlowSolve, NoHeadAtTheCrownDischargesNothing)
{
    TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Curve);
    g.paramValues[0] = "105";   // 105 - 100 = 5 m < crown 6 m
    Loaded l = loaded(g);
    const TunnelInput& in = l.in;
    TunnelState& s = l.s;
    ASSERT_EQ(SolvePressureFlow(in, s), TunnelSolveStatus::Ok);
    EXPECT_EQ(s.TunnelDischarge, 0);
    EXPECT_TRUE(s.NoHeadAtCrown);
}

// Trials without net head discharge nothing, so the head bisection moves up
// instead of stopping at a trial; a discharge that needs more than 50 a is
// reported as unsolved.
TEST(PressureFlowSolve, HeadBisectionRange)
{
    TunnelGrids g = tuntest::grids(Target::GivenQ, Downstream::Level);
    g.paramValues[11] = "250";    // far above the crown: early trials have no head
    g.paramValues[0] = "300";
    Loaded l = loaded(g);
    const TunnelInput& in = l.in;
    TunnelState& s = l.s;
    ASSERT_EQ(SolvePressureFlow(in, s), TunnelSolveStatus::Ok);
    EXPECT_NEAR(s.TunnelDischarge, 300, 1e-3);
    EXPECT_GT(s.UpstreamHead + in.inletFloor, 250);

    g.paramValues[11] = "105";
    g.paramValues[0] = "5000";
    Loaded lbig = loaded(g);
    const TunnelInput& inBig = lbig.in;
    TunnelState& big = lbig.s;
    EXPECT_EQ(SolvePressureFlow(inBig, big), TunnelSolveStatus::NoHeadForQ);
}

}  // namespace
