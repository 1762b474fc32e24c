// A three-loop, ten-pipe network with two supply points, numbered three
// ways: node by node in loop order (where sharing node by node leaves node 6
// out of balance), column by column, and shuffled. Each numbering must
// balance to the same pipe flows, within 0.01 l/s of an independent Newton
// solution of the loop equations in double precision.
#include "canals/core/gwinput.h"
#include "canals/core/gwnet.h"
#include "gwthreeloop_network.h"
#include "platform/core/inputcheck.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace gw;
using namespace gwthree;

TEST(GwNumbering, EveryNumberingBalancesToTheNewtonSolution)
{
    const auto newton = newtonSolution();
    // Loop order (A..H = 1..8), column order, and a shuffle.
    const std::vector<std::vector<int>> numberings{
        {1, 2, 3, 4, 5, 6, 7, 8}, {1, 3, 5, 7, 8, 6, 4, 2}, {6, 3, 8, 1, 4, 2, 7, 5}};
    for (const auto& number : numberings) {
        SCOPED_TRACE(::testing::PrintToString(number));
        const Numbered n = numbered(number);
        const Distribution d = distributeInitialFlows(n.nodes, n.pipes);
        ASSERT_TRUE(d.complete);
        const Continuity cont = checkContinuity(n.nodes, d);
        ASSERT_TRUE(cont.ok()) << "node " << (cont.unbalancedNodes.empty() ? 0 : cont.unbalancedNodes[0]);
        const Network in = loopTable(n, d);
        for (const LoopColumn& c : in.columns)
            ASSERT_NE(c.coef, 0) << "pipe " << c.pipe;
        const BalanceResult r = balanceLoops(in);
        ASSERT_TRUE(r.closed);
        for (size_t c = 0; c < in.columns.size(); ++c) {
            const LoopColumn& col = in.columns[c];
            // Flow along the loop from the start node: Aij × the flow in
            // the assumed direction; Newton's in the pipe's own direction.
            const int startPhys = int(std::find(number.begin(), number.end(), col.startNode) - number.begin());
            const double own = kPipes[col.pipe].a == startPhys ? 1 : -1;
            EXPECT_NEAR(col.coef * r.flow[c], own * newton[col.pipe] * 1000, 0.01) << "pipe " << col.pipe;
        }
    }
}

TEST(GwNumbering, LoopTableFromAFileMustMatchTheNodeTable)
{
    const Numbered n = numbered({1, 2, 3, 4, 5, 6, 7, 8});
    const Distribution d = distributeInitialFlows(n.nodes, n.pipes);
    const Network in = loopTable(n, d);
    GwProject t;
    t.nodes = n.nodes;
    t.nodeCells = {{}, {}, n.pipes, {}, {}};
    t.loops = in.loops;
    t.loopCells = QList<QStringList>(10);
    for (const LoopColumn& c : in.columns) {
        t.loopCells[0] << QString::number(c.loop);
        t.loopCells[1] << QString::number(c.startNode);
        t.loopCells[2] << QString::number(c.pipe);
        t.loopCells[3] << QString::number(c.flow);
        t.loopCells[4] << QString::number(c.coef);
        t.loopCells[5] << QString::number(c.length);
        t.loopCells[6] << QString::number(c.diameterMm);
        t.loopCells[7] << QString::number(c.roughness);
        t.loopCells[8] << QString();
        t.loopCells[9] << QString();
    }
    {
        InputChecker check;
        Network read;
        readNetwork(t, check, read);
        ASSERT_TRUE(check.ok()) << check.message().toStdString();
    }
    struct Case {
        int row, column;
        QString text, expected;
    };
    const QString firstCoef = t.loopCells[4][0];
    const std::vector<Case> cases{
        {4, 0, firstCoef == "1" ? "-1" : "1", "环路表第1列的系数Aij"},
        {4, 0, "0", "环路表第1列的系数Aij"},
        {1, 0, "5", "环路表第1列的结点编号k"},  // node 5 is not an end of pipe 1
        {3, 0, "63.2", "环路表第1列的初设管段流量"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        GwProject bad = t;
        bad.loopCells[c.row][c.column] = c.text;
        InputChecker check;
        Network read;
        readNetwork(bad, check, read);
        EXPECT_FALSE(check.ok());
        EXPECT_TRUE(check.message().contains(c.expected)) << check.message().toStdString();
    }
}
