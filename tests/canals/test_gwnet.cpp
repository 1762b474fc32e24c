#include "canals/core/gwinput.h"
#include "canals/core/gwnet.h"
#include "gwsketch_network.h"
#include "platform/core/inputcheck.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace gw;
using gwtest::sketchNodes;
using gwtest::sketchPipes;

namespace {

struct Cell {
    int column;  // 0-based data column
    int sign;
    float flow;
};

void expectColumns(const Distribution& d, const std::vector<Cell>& cells)
{
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(d.sign[c.column], c.sign);
        EXPECT_FLOAT_EQ(d.flow[c.column], c.flow);
    }
}

// An independent solution of the loop equations: Newton's method in double
// precision on the two loop flows of the sketch (pipe flows written as the
// initial distribution plus the loop corrections).
std::array<double, 6> newtonSketch()
{
    const double k = std::pow(4.0, 10.0 / 3.0) / (M_PI * M_PI);
    auto s = [&](double l, double dmm) {
        return k * 0.013 * 0.013 * l / std::pow(dmm / 1000, 16.0 / 3.0);
    };
    // Pipe 1..5: resistance and initial flow (m3/s) in the assumed direction.
    const double r[6] = {0, s(800, 300), s(600, 200), s(700, 150), s(900, 250), s(650, 200)};
    double x1 = 0, x2 = 0;  // clockwise corrections of loops 1 and 2
    auto flows = [&](double a, double b) {
        return std::array<double, 6>{0, 0.05 + a, 0.01 + b, 0.01 + a - b, 0.05 - a, 0.03 - b};
    };
    for (int it = 0; it < 100; ++it) {
        const auto q = flows(x1, x2);
        auto h = [&](int i) { return r[i] * q[i] * std::fabs(q[i]); };
        auto dh = [&](int i) { return 2 * r[i] * std::fabs(q[i]); };
        const double f1 = h(1) + h(3) - h(4);
        const double f2 = h(2) - h(5) - h(3);
        const double j11 = dh(1) + dh(3) + dh(4), j12 = -dh(3);
        const double j21 = -dh(3), j22 = dh(2) + dh(5) + dh(3);
        const double det = j11 * j22 - j12 * j21;
        x1 -= (f1 * j22 - f2 * j12) / det;
        x2 -= (j11 * f2 - j21 * f1) / det;
    }
    auto q = flows(x1, x2);
    for (double& v : q)
        v *= 1000;
    return q;
}

} // namespace

TEST(GwDistribution, SketchNetworkGivesTheWorkedSignsAndFlows)
{
    const Distribution d = distributeInitialFlows(sketchNodes(), sketchPipes());
    ASSERT_TRUE(d.complete);
    // Node 1: pipes 1, 4 leave with 50; node 2: pipe 1 enters, 2 and 3 leave
    // with 10; node 3: 3 and 4 enter, 5 leaves with 30; node 4: 2, 5 enter.
    expectColumns(d, {{0, 1, 50}, {1, 1, 50}, {2, -1, 50}, {3, 1, 10}, {4, 1, 10},
                      {5, -1, 10}, {6, -1, 50}, {7, 1, 30}, {8, -1, 10}, {9, -1, 30}});
    EXPECT_TRUE(checkContinuity(sketchNodes(), d).ok());
}

TEST(GwDistribution, NodeWithNothingLeftStillGivesEveryPipeBothEnds)
{
    // Node 2's supply equals what pipe 1 brings: pipes 2 and 3 get nothing
    // there and take their flow at nodes 3 and 4.
    const auto nodes = sketchNodes({0, -100, 50, 30, 20});
    const Distribution d = distributeInitialFlows(nodes, sketchPipes());
    ASSERT_TRUE(d.complete);
    expectColumns(d, {{3, 1, 10}, {4, -1, 10}, {5, 1, 10}, {7, 1, 10}, {8, -1, 10}});
    EXPECT_TRUE(checkContinuity(nodes, d).ok());
    // Every pipe has a direction at both of its end nodes.
    const std::vector<std::array<int, 3>> ends{{1, 1, 2}, {2, 2, 4}, {3, 2, 3}, {4, 1, 3}, {5, 3, 4}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e[0]);
        EXPECT_NE(d.signAt(e[0], e[1]), 0);
        EXPECT_EQ(d.signAt(e[0], e[1]), -d.signAt(e[0], e[2]));
    }
}

TEST(GwDistribution, ZeroFlowPipeLeavesItsLowerNode)
{
    // Supplies all 0: nothing flows, yet each pipe has a direction.
    const Distribution d = distributeInitialFlows(sketchNodes({0, 0, 0, 0, 0}), sketchPipes());
    ASSERT_TRUE(d.complete);
    EXPECT_EQ(d.signAt(1, 1), 1);
    EXPECT_EQ(d.signAt(1, 2), -1);
    EXPECT_EQ(d.signAt(5, 3), 1);
    EXPECT_EQ(d.signAt(5, 4), -1);
    EXPECT_FLOAT_EQ(d.initFlowOf(5), 0);
}

TEST(GwDistribution, NegativeShareEntersTheNode)
{
    // Node 2 takes more than pipe 1 brings (sum > 0): its open pipes enter it.
    const auto nodes = sketchNodes({0, -20, 40, -50, 30});
    const Distribution d = distributeInitialFlows(nodes, sketchPipes());
    ASSERT_TRUE(d.complete);
    expectColumns(d, {{2, -1, 10}, {3, -1, 15}, {4, -1, 15}});
}

TEST(GwDistribution, WaitsForEveryPipeNumberAndRefusesOutOfRange)
{
    const std::vector<QStringList> incomplete{
        {"1", "4", "1", "2", "", "3", "4", "5", "2", "5"},
        {"1", "4", "1", "2", "0", "3", "4", "5", "2", "5"},
        {"1", "4", "1", "2", "x", "3", "4", "5", "2", "5"},
        {"1", "4", "1", "2", "11", "3", "4", "5", "2", "5"},
        {"1", "4", "1", "2", "-3", "3", "4", "5", "2", "5"},
    };
    for (const QStringList& pipes : incomplete) {
        SCOPED_TRACE(pipes.join(',').toStdString());
        EXPECT_FALSE(distributeInitialFlows(sketchNodes(), pipes).complete);
    }
    // Lookups with any numbers stay inside the tables.
    const Distribution d = distributeInitialFlows(sketchNodes(), sketchPipes());
    EXPECT_EQ(d.signAt(99, 1), 0);
    EXPECT_EQ(d.signAt(1, 99), 0);
    EXPECT_EQ(d.signAt(-1, -1), 0);
    EXPECT_FLOAT_EQ(d.initFlowOf(1000), 0);
}

TEST(GwDistribution, UnbalancedNodeAndSupplyTotalAreFound)
{
    // Node 4's pipes are all fixed earlier: with 50 instead of 40 it is left
    // 10 l/s short, and the supplies no longer add up to 0.
    const auto nodes = sketchNodes({0, -100, 30, 30, 50});
    const Continuity c = checkContinuity(nodes, distributeInitialFlows(nodes, sketchPipes()));
    ASSERT_EQ(c.unbalancedNodes, std::vector<int>{4});
    EXPECT_NEAR(c.residual[0], 10, 1e-4);
    EXPECT_NEAR(c.supplyTotal, 10, 1e-4);
    EXPECT_FALSE(c.ok());
}

TEST(GwBalance, SketchBalancesToTheNewtonSolution)
{
    const Distribution d = distributeInitialFlows(sketchNodes(), sketchPipes());
    const BalanceResult r = balanceLoops(gwtest::sketchBalanceInput(d));
    ASSERT_TRUE(r.closed);
    ASSERT_TRUE(r.finite);
    const auto newton = newtonSketch();
    const auto worked = gwtest::sketchBalancedFlows();
    const auto loops = gwtest::sketchLoops();
    for (size_t c = 0; c < loops.size(); ++c) {
        const int i = loops[c].pipe;
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.flow[c], worked[i - 1], 0.02);
        EXPECT_NEAR(r.flow[c], newton[i], 0.02);
    }
    for (int j = 1; j <= 2; ++j)
        EXPECT_LE(std::fabs(r.closure[j]), kClosureTolerance);
    // Pipe 3 is in both loops: the same flow and loss in both columns.
    EXPECT_EQ(r.flow[1], r.flow[5]);
    EXPECT_EQ(r.loss[1], r.loss[5]);
    // Node continuity holds for the balanced flows (signed in the assumed
    // directions 1→2, 2→4, 2→3, 1→3, 3→4).
    const float q1 = r.flow[0], q3 = r.flow[1], q4 = r.flow[2], q2 = r.flow[3], q5 = r.flow[4];
    EXPECT_NEAR(-100 + q1 + q4, 0, 0.01);
    EXPECT_NEAR(30 - q1 + q2 + q3, 0, 0.01);
    EXPECT_NEAR(30 - q3 - q4 + q5, 0, 0.01);
    EXPECT_NEAR(40 - q2 - q5, 0, 0.01);
}

TEST(GwBalance, ClosedNetworkTakesOnePassAndCapStopsOpenOne)
{
    const Distribution d = distributeInitialFlows(sketchNodes(), sketchPipes());
    Network in = gwtest::sketchBalanceInput(d);
    const BalanceResult balanced = balanceLoops(in);
    ASSERT_TRUE(balanced.closed);
    EXPECT_GT(balanced.passes, 3);  // the Part's L + 1 passes would stop short

    // Starting from the balanced flows, one pass closes every loop.
    Network again = in;
    for (size_t c = 0; c < again.columns.size(); ++c)
        again.columns[c].flow = balanced.flow[c];
    const BalanceResult once = balanceLoops(again);
    EXPECT_EQ(once.passes, 1);
    EXPECT_TRUE(once.closed);

    in.maxPasses = 2;
    const BalanceResult capped = balanceLoops(in);
    EXPECT_EQ(capped.passes, 2);
    EXPECT_FALSE(capped.closed);
    EXPECT_EQ(capped.openLoops(), (std::vector<int>{1, 2}));
}

TEST(GwBalance, ZeroFlowAndZeroCoefficientStayFinite)
{
    // All initial flows 0: every D is 0, no loop is corrected, nothing is NaN.
    const Distribution d = distributeInitialFlows(sketchNodes({0, 0, 0, 0, 0}), sketchPipes());
    const BalanceResult r = balanceLoops(gwtest::sketchBalanceInput(d));
    EXPECT_TRUE(r.finite);
    EXPECT_TRUE(r.closed);
    for (float q : r.flow)
        EXPECT_EQ(q, 0.0f);

    // A pipe whose coefficient in a loop is 0 adds nothing to it and gets
    // nothing from it.
    Network in = gwtest::sketchBalanceInput(distributeInitialFlows(sketchNodes(), sketchPipes()));
    in.columns[2].coef = 0;  // pipe 4 in loop 1
    const BalanceResult z = balanceLoops(in);
    EXPECT_TRUE(z.finite);
    EXPECT_FLOAT_EQ(z.flow[2], 50.0f);
}

TEST(GwBalance, PipeCoefficientMatchesTheFormula)
{
    // 4^(10/3)/π² ≈ 10.2936.
    EXPECT_NEAR(pipeCoefficient(1, 1), 10.2936, 1e-4);
    EXPECT_NEAR(pipeCoefficient(0.013f, 0.3f), 10.2936 * 0.013 * 0.013 / std::pow(0.3, 16.0 / 3.0),
                1e-3);
}

TEST(GwDiameter, WorkedValues)
{
    EXPECT_NEAR(diameterByVelocity(0.05f, 1.0f), 0.2523, 1e-4);
    EXPECT_EQ(diameterMmText(diameterByVelocity(0.05f, 1.0f)), "252");
    EXPECT_NEAR(diameterByHead(0.05f, 50, 10), 0.2201, 1e-4);
    EXPECT_EQ(diameterMmText(diameterByHead(0.05f, 50, 10)), "220");
    EXPECT_EQ(diameterMmText(0.2456f), "246");
}

TEST(GwInput, BadCellsAreNamedByTableColumnAndRow)
{
    GwProject t;
    t.nodes = sketchNodes();
    t.nodeCells = {{}, {}, sketchPipes(), {}, {}};
    t.loops.pipeCount = {0, 3, 3};
    const Distribution d = distributeInitialFlows(t.nodes, sketchPipes());
    t.loopCells = QList<QStringList>(10);
    for (const auto& p : gwtest::sketchLoops()) {
        t.loopCells[0] << QString::number(p.loop);
        t.loopCells[1] << QString::number(p.startNode);
        t.loopCells[2] << QString::number(p.pipe);
        t.loopCells[3] << QString::number(d.initFlowOf(p.pipe));
        t.loopCells[4] << QString::number(d.signAt(p.pipe, p.startNode));
        t.loopCells[5] << QString::number(p.length);
        t.loopCells[6] << QString::number(p.diameterMm);
        t.loopCells[7] << QString::number(p.roughness);
        t.loopCells[8] << QString();
        t.loopCells[9] << QString();
    }
    {
        InputChecker check;
        Network in;
        readNetwork(t, check, in);
        ASSERT_TRUE(check.ok()) << check.message().toStdString();
        EXPECT_EQ(in.columns.size(), 6u);
    }
    struct Case {
        bool nodeTable;
        int row, column;
        QString text;
        QString expected;
    };
    const std::vector<Case> cases{
        {false, 6, 2, "0", "环路表第3列的管段直径di(mm)"},
        {false, 2, 1, "7", "环路表第2列的管段编号i"},
        {false, 1, 4, "5", "环路表第5列的结点编号k"},
        {false, 4, 0, "2", "环路表第1列的系数Aij"},
        {false, 5, 5, "", "环路表第6列的管段长度li(m)"},
        {false, 7, 0, "abc", "环路表第1列的管段糙率n"},
        {true, 2, 3, "11", "结点表第4列的管段编号i"},
        {true, 1, 0, "", "结点4"},  // node 4 supply made 50 below
        {true, 2, 9, "6", "管段5出现了1次"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        GwProject bad = t;
        if (c.nodeTable && c.row == 1)
            bad.nodes.supply[4] = 50;
        else if (c.nodeTable)
            bad.nodeCells[c.row][c.column] = c.text;
        else
            bad.loopCells[c.row][c.column] = c.text;
        InputChecker check;
        Network in;
        readNetwork(bad, check, in);
        EXPECT_FALSE(check.ok());
        EXPECT_TRUE(check.message().contains(c.expected)) << check.message().toStdString();
    }
}
