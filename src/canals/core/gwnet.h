// Looped pipe network: the initial flow distribution by node continuity, the
// loop coefficients derived from it, the balancing of the loop flows by
// successive loop corrections (Hardy Cross, Manning losses) and the pipe
// diameter design. Widget-free; every number the user typed is checked
// against the table sizes before it indexes anything.
//
// Units as the tables show them: supplies and flows in l/s, diameters in mm,
// lengths in m, head losses and closures in m. The balancing works in m³/s
// and m, in single precision.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace gw {

// Every loop closes when |W| is at most this (m).
constexpr float kClosureTolerance = 0.001f;
// Passes the balancing makes at most.
constexpr int kMaxPasses = 1000;
// A node balances when ΣBik·Qi1 + qk is at most this (l/s).
constexpr float kContinuityTolerance = 0.01f;

// The one rule for every whole number the window and the reader take (node
// and loop totals, pipe counts, pipe, node and loop numbers): a number with
// no fraction within lo .. hi. False otherwise, `value` untouched.
bool wholeNumberIn(const QString& text, int lo, int hi, int& value);

// The node list, 1-based (index 0 unused): each node's supply and the
// number of pipes that meet it, which is its number of columns in the node
// table.
struct NodeLists {
    std::vector<float> supply;  // qk, l/s: positive where water leaves the network
    std::vector<int> pipeCount;
    int nodeTotal() const { return int(supply.size()) - 1; }
    // The node table's data columns: the pipe counts added up.
    int columnCount() const;
};

// The loop list, 1-based (index 0 unused): each loop's number of pipes,
// which is its number of columns in the loop table.
struct LoopLists {
    std::vector<int> pipeCount;
    int loopTotal() const { return std::max(int(pipeCount.size()) - 1, 0); }
    // The loop table's data columns: the pipe counts added up.
    int columnCount() const;
};

// The columns of the node table that belong to each node: node 1's first,
// as many as its pipe count, then node 2's … (clipped to `columns` data
// columns). Entry c is the node of data column c (0-based); 0 past the
// counts.
std::vector<int> nodeOfColumns(const NodeLists& nodes, int columns);

// The initial distribution over the node table's data columns.
struct Distribution {
    // False while a pipe number is empty, "0", not a whole number or beyond
    // the table's column count: the distribution waits for every one.
    bool complete = false;
    int pipeLimit = 0;            // pipe numbers run 1 .. pipeLimit (data columns)
    int nodeTotal = 0;
    std::vector<int> sign;        // per data column: Bik (+1 leaves, −1 enters)
    std::vector<float> flow;      // per data column: Qi1, l/s
    std::vector<float> initFlow;  // per pipe number (index 0 unused), l/s
    // The sign of each pipe at each node it meets (kept sparse: a pipe
    // meets two nodes).
    std::unordered_map<long long, int> nodeSign;

    // Looked up with any numbers; 0 outside the table.
    float initFlowOf(int pipe) const;
    int signAt(int pipe, int node) const;
    void setSign(int pipe, int node, int sign);
};

// Shares each node's remaining flow equally among its pipes still open,
// node by node. Afterwards every pipe carries its flow at each node it
// meets, leaving the node where its flow was fixed and entering the others;
// a pipe whose flow stayed 0 leaves its lower-numbered node. Where the
// numbering leaves a node out of balance that way (its pipes all fixed at
// other nodes), the flows follow a spanning tree of the network instead:
// every node of a network whose supplies add up to 0 then balances.
Distribution distributeInitialFlows(const NodeLists& nodes, const QStringList& pipeNumbers);

// The nodes where ΣBik·Qi1 + qk misses 0 by more than the tolerance, in
// node order, and how far the supplies miss adding up to 0.
struct Continuity {
    std::vector<int> unbalancedNodes;
    std::vector<float> residual;  // per unbalanced node, l/s
    float supplyTotal = 0;
    bool ok() const;
};
Continuity checkContinuity(const NodeLists& nodes, const Distribution& d);

// One data column of the loop table, read as numbers.
struct LoopColumn {
    int loop = 0;          // row 0, 1 .. loop total
    int startNode = 0;     // row 1, 1 .. node total
    int pipe = 0;          // row 2, 1 .. the loop table's data column count
    float flow = 0;        // row 3, initial flow l/s
    int coef = 0;          // row 4, Aij
    float length = 0;      // row 5, m
    float diameterMm = 0;  // row 6
    float roughness = 0;   // row 7
};

// The network as the balancing takes it, read and checked from the
// window's boxes and tables (or a project file): the node list with the
// pipe number of every node-table column, the loop list with every
// loop-table column.
struct Network {
    NodeLists nodes;
    std::vector<int> nodePipes;       // per node-table data column: pipe i
    LoopLists loops;
    std::vector<LoopColumn> columns;  // per loop-table data column
    int maxPasses = kMaxPasses;       // tests lower it
};

struct BalanceResult {
    std::vector<float> flow;     // per column: the balanced flow of its pipe, l/s
    std::vector<float> loss;     // per column: its head loss in the last pass, m
    std::vector<float> closure;  // per loop (index 0 unused): W of the last pass, m
    int passes = 0;
    bool closed = false;         // every |W| within the tolerance
    bool finite = true;          // false: the numbers overflowed, nothing to show
    // The loops still open after the last pass, in loop order.
    std::vector<int> openLoops() const;
};

// s = 4^(10/3)·n²/(π²·d^(16/3)) for a diameter in m.
float pipeCoefficient(float roughness, float diameterM);

// Corrects all loops from the same flows, pass after pass, until every loop
// closes or the passes run out.
BalanceResult balanceLoops(const Network& in);

// The diameter (m) of the continuity method, d = √(4Q/(π·v)), and of the
// empirical formula, d = (K·Q³/H)^(1/7).
float diameterByVelocity(float q, float v);
float diameterByHead(float q, float h, float k);
// The diameter as the table shows it: whole mm.
QString diameterMmText(float diameterM);

} // namespace gw
