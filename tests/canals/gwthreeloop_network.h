// A three-loop, ten-pipe network with two supply points (nodes A..H, top
// row A B C D, bottom row H G F E), its tables under any numbering of the
// nodes, and an independent Newton solution of its loop equations in double
// precision.
#pragma once

#include "canals/core/gwnet.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace gwthree {

using namespace gw;

// Physical nodes A..H (0..7): top row A B C D, bottom row H G F E.
// Pipes (number, ends, length m, diameter mm), oriented from the first end.
struct Pipe {
    int a, b;
    float length, diameterMm;
};
inline const std::array<Pipe, 11> kPipes{{{},
                                   {0, 1, 400, 300},   // 1 A-B
                                   {1, 2, 450, 250},   // 2 B-C
                                   {2, 3, 400, 200},   // 3 C-D
                                   {3, 4, 300, 150},   // 4 D-E
                                   {4, 5, 400, 200},   // 5 E-F
                                   {5, 6, 450, 200},   // 6 F-G
                                   {6, 7, 400, 200},   // 7 G-H
                                   {7, 0, 300, 250},   // 8 H-A
                                   {1, 6, 300, 200},   // 9 B-G
                                   {2, 5, 300, 150}}}; // 10 C-F
// l/s taken at A..H: fed at A and F.
inline const std::array<float, 8> kSupply{-100, 10, 15, 10, 20, -25, 40, 30};
constexpr float kRoughness = 0.013f;
// Loops clockwise, each pipe with the physical node it starts from.
struct Leg {
    int pipe, start;
};
inline const std::vector<std::vector<Leg>> kLoops{{{1, 0}, {9, 1}, {7, 6}, {8, 7}},
                                           {{2, 1}, {10, 2}, {6, 5}, {9, 6}},
                                           {{3, 2}, {4, 3}, {5, 4}, {10, 5}}};

// The network as the two tables hold it, under a numbering of the nodes
// (number[physical] = 1 .. 8).
struct Numbered {
    NodeLists nodes;
    QStringList pipes;
    std::vector<int> number;
};

inline Numbered numbered(const std::vector<int>& number)
{
    Numbered n;
    n.number = number;
    n.nodes.supply.assign(9, 0.0f);
    n.nodes.pipeCount.assign(9, 0);
    for (int k = 1; k <= 8; ++k) {
        const int phys = int(std::find(number.begin(), number.end(), k) - number.begin());
        n.nodes.supply[k] = kSupply[phys];
        for (int i = 1; i <= 10; ++i) {
            if (kPipes[i].a == phys || kPipes[i].b == phys) {
                n.pipes << QString::number(i);
                ++n.nodes.pipeCount[k];
            }
        }
    }
    return n;
}

inline Network loopTable(const Numbered& n, const Distribution& d)
{
    Network in;
    in.loops.pipeCount.assign(kLoops.size() + 1, 0);
    for (size_t j = 0; j < kLoops.size(); ++j)
        in.loops.pipeCount[j + 1] = int(kLoops[j].size());
    for (size_t j = 0; j < kLoops.size(); ++j) {
        for (const Leg& leg : kLoops[j]) {
            LoopColumn c;
            c.loop = int(j) + 1;
            c.startNode = n.number[leg.start];
            c.pipe = leg.pipe;
            c.flow = d.initFlowOf(leg.pipe);
            c.coef = d.signAt(leg.pipe, c.startNode);
            c.length = kPipes[leg.pipe].length;
            c.diameterMm = kPipes[leg.pipe].diameterMm;
            c.roughness = kRoughness;
            in.columns.push_back(c);
        }
    }
    return in;
}

// Newton's method on the loop corrections, from a hand-made balanced start
// (tree A-B-C-D-E, B-G-H, C-F; pipes 6 and 8 empty), flows in the pipes'
// own directions, m³/s.
inline std::array<double, 11> newtonSolution()
{
    const double k = std::pow(4.0, 10.0 / 3.0) / (M_PI * M_PI);
    std::array<double, 11> r{}, q{};
    for (int i = 1; i <= 10; ++i)
        r[i] = k * kRoughness * kRoughness * kPipes[i].length
            / std::pow(kPipes[i].diameterMm / 1000.0, 16.0 / 3.0);
    // Start: E takes 20 via D; D 10 more via C; H 30 via G; G 40 + 30 via B;
    // F feeds 25 and C takes 15 + 30 (to D) - 25 (from F) via B.
    q = {0, 0.100, 0.020, 0.030, 0.020, 0, 0, 0.030, 0, 0.070, -0.025};
    // Loop incidence relative to each pipe's own direction.
    double m[3][11] = {};
    for (size_t j = 0; j < kLoops.size(); ++j) {
        for (const Leg& leg : kLoops[j])
            m[j][leg.pipe] = kPipes[leg.pipe].a == leg.start ? 1 : -1;
    }
    for (int it = 0; it < 60; ++it) {
        double f[3] = {}, jac[3][3] = {};
        for (int a = 0; a < 3; ++a) {
            for (int i = 1; i <= 10; ++i) {
                f[a] += m[a][i] * r[i] * q[i] * std::fabs(q[i]);
                for (int b = 0; b < 3; ++b)
                    jac[a][b] += m[a][i] * m[b][i] * 2 * r[i] * std::fabs(q[i]);
            }
        }
        // Gaussian elimination on the 3 × 3 system jac·x = −f.
        double x[3] = {-f[0], -f[1], -f[2]};
        for (int p = 0; p < 3; ++p) {
            for (int row = p + 1; row < 3; ++row) {
                const double t = jac[row][p] / jac[p][p];
                for (int col = p; col < 3; ++col)
                    jac[row][col] -= t * jac[p][col];
                x[row] -= t * x[p];
            }
        }
        for (int p = 2; p >= 0; --p) {
            for (int col = p + 1; col < 3; ++col)
                x[p] -= jac[p][col] * x[col];
            x[p] /= jac[p][p];
        }
        for (int i = 1; i <= 10; ++i)
            for (int a = 0; a < 3; ++a)
                q[i] += m[a][i] * x[a];
    }
    return q;
}


// Physical node of a node number.
inline int physical(const std::vector<int>& number, int k)
{
    return int(std::find(number.begin(), number.end(), k) - number.begin());
}

}  // namespace gwthree
