// The example network of the pipe-network window's sketch: four nodes, five
// pipes, two loops. Node 1 meets pipes 1 and 4, node 2 pipes 1, 2 and 3,
// node 3 pipes 3, 4 and 5, node 4 pipes 2 and 5; supplies −100, 30, 30 and
// 40 l/s. Loop 1 runs 1→2→3→1 over pipes 1, 3, 4; loop 2 runs 2→4→3→2 over
// pipes 2, 5, 3 (clockwise, start nodes as typed).
#pragma once

#include "canals/core/gwnet.h"

#include <QStringList>

namespace gwtest {

inline gw::NodeLists sketchNodes(std::vector<float> supply = {0, -100, 30, 30, 40})
{
    gw::NodeLists n;
    n.supply = std::move(supply);
    n.pipeCount = {0, 2, 3, 3, 2};
    return n;
}

inline QStringList sketchPipes()
{
    return {"1", "4", "1", "2", "3", "3", "4", "5", "2", "5"};
}

struct LoopPipe {
    int loop, startNode, pipe;
    float length, diameterMm, roughness;
};

inline std::vector<LoopPipe> sketchLoops()
{
    return {{1, 1, 1, 800, 300, 0.013f}, {1, 2, 3, 700, 150, 0.013f}, {1, 3, 4, 900, 250, 0.013f},
            {2, 2, 2, 600, 200, 0.013f}, {2, 4, 5, 650, 200, 0.013f}, {2, 3, 3, 700, 150, 0.013f}};
}

// The loop table's input as the window derives it from the distribution.
inline gw::Network sketchBalanceInput(const gw::Distribution& d)
{
    gw::Network in;
    in.loops.pipeCount = {0, 3, 3};
    for (const LoopPipe& p : sketchLoops()) {
        gw::LoopColumn c;
        c.loop = p.loop;
        c.pipe = p.pipe;
        c.flow = d.initFlowOf(p.pipe);
        c.coef = d.signAt(p.pipe, p.startNode);
        c.length = p.length;
        c.diameterMm = p.diameterMm;
        c.roughness = p.roughness;
        in.columns.push_back(c);
    }
    return in;
}

// Balanced flows of pipes 1 .. 5 (l/s).
inline std::vector<double> sketchBalancedFlows() { return {59.31, 23.00, 6.31, 40.69, 17.00}; }

} // namespace gwtest
