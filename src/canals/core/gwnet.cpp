#include "canals/core/gwnet.h"

#include "platform/core/inputcheck.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace gw {

namespace {

constexpr double kPi = 3.1415927;

int signOf(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// A pipe number as typed: a whole number in 1 .. limit, else 0.
int pipeNumber(const QString& text, int limit)
{
    int v = 0;
    return wholeNumberIn(text, 1, limit, v) ? v : 0;
}

} // namespace

bool wholeNumberIn(const QString& text, int lo, int hi, int& value)
{
    float v = 0;
    if (!parseNumber(text, v) || std::floor(v) != v || v < float(lo) || v > float(hi))
        return false;
    value = int(v);
    return true;
}

int NodeLists::columnCount() const
{
    int n = 0;
    for (int k = 1; k < int(pipeCount.size()); ++k)
        n += std::max(pipeCount[k], 0);
    return n;
}

int LoopLists::columnCount() const
{
    int n = 0;
    for (int j = 1; j < int(pipeCount.size()); ++j)
        n += std::max(pipeCount[j], 0);
    return n;
}

std::vector<int> nodeOfColumns(const NodeLists& nodes, int columns)
{
    std::vector<int> node(std::max(columns, 0), 0);
    int c = 0;
    for (int k = 1; k <= nodes.nodeTotal() && c < columns; ++k) {
        const int n = std::max(nodes.pipeCount[k], 0);
        for (int m = 0; m < n && c < columns; ++m)
            node[c++] = k;
    }
    return node;
}

float Distribution::initFlowOf(int pipe) const
{
    return pipe >= 1 && pipe < int(initFlow.size()) ? initFlow[pipe] : 0.0f;
}

int Distribution::signAt(int pipe, int node) const
{
    if (pipe < 1 || pipe > pipeLimit || node < 1 || node > nodeTotal)
        return 0;
    const auto it = nodeSign.find((long long)pipe * (nodeTotal + 1) + node);
    return it == nodeSign.end() ? 0 : it->second;
}

void Distribution::setSign(int pipe, int node, int sign)
{
    if (pipe >= 1 && pipe <= pipeLimit && node >= 1 && node <= nodeTotal)
        nodeSign[(long long)pipe * (nodeTotal + 1) + node] = sign;
}

namespace {

// Sets every column's sign and flow from each pipe's flow and the node it
// leaves.
void fillColumns(Distribution& d, const std::vector<int>& pipe, const std::vector<int>& nodeOf,
                 const std::vector<int>& leaves)
{
    for (size_t c = 0; c < pipe.size(); ++c) {
        const int i = pipe[c], k = nodeOf[c];
        if (k == 0)
            continue;
        d.sign[c] = k == leaves[i] ? 1 : -1;
        d.flow[c] = d.initFlow[i];
        d.setSign(i, k, d.sign[c]);
    }
}

// The distribution along a spanning tree of the network: each tree pipe
// carries what the nodes beyond it take, every other pipe starts at 0 and
// leaves its lower-numbered node. Balances every node whatever the
// numbering, as long as each connected part's supplies add up to 0. False
// when a pipe does not join two different nodes (nothing is changed then).
bool distributeAlongTree(Distribution& d, const NodeLists& nodes, const std::vector<int>& pipe,
                         const std::vector<int>& nodeOf)
{
    const int cols = int(pipe.size());
    const int total = d.nodeTotal;
    std::vector<int> endA(cols + 1, 0), endB(cols + 1, 0);
    for (int c = 0; c < cols; ++c) {
        const int i = pipe[c], k = nodeOf[c];
        if (k == 0)
            continue;
        if (endA[i] == 0)
            endA[i] = k;
        else if (endB[i] == 0 && k != endA[i])
            endB[i] = k;
        else
            return false;
    }
    std::vector<std::vector<int>> pipesAt(total + 1);
    for (int i = 1; i <= cols; ++i) {
        if (endA[i] == 0)
            continue;
        if (endB[i] == 0)
            return false;
        pipesAt[endA[i]].push_back(i);
        pipesAt[endB[i]].push_back(i);
    }
    // Breadth first from the lowest node of each connected part.
    std::vector<int> parentPipe(total + 1, 0), order;
    std::vector<char> seen(total + 1, 0);
    order.reserve(total);
    for (int root = 1; root <= total; ++root) {
        if (seen[root])
            continue;
        seen[root] = 1;
        order.push_back(root);
        for (size_t n = order.size() - 1; n < order.size(); ++n) {
            const int k = order[n];
            for (int i : pipesAt[k]) {
                const int other = endA[i] == k ? endB[i] : endA[i];
                if (!seen[other]) {
                    seen[other] = 1;
                    parentPipe[other] = i;
                    order.push_back(other);
                }
            }
        }
    }
    // What each node's subtree takes, leaves first.
    std::vector<double> taken(total + 1, 0.0);
    for (int k = 1; k <= total; ++k)
        taken[k] = nodes.supply[k];
    std::vector<int> leaves(cols + 1, 0);
    std::fill(d.initFlow.begin(), d.initFlow.end(), 0.0f);
    d.nodeSign.clear();
    for (int i = 1; i <= cols; ++i)
        leaves[i] = std::min(endA[i], endB[i]);
    for (size_t n = order.size(); n-- > 0;) {
        const int k = order[n];
        const int i = parentPipe[k];
        if (i == 0)
            continue;
        const int up = endA[i] == k ? endB[i] : endA[i];
        taken[up] += taken[k];
        // The subtree of k takes taken[k]: it flows in from `up`.
        const float q = float(taken[k]);
        d.initFlow[i] = std::fabs(q);
        if (q > 0)
            leaves[i] = up;
        else if (q < 0)
            leaves[i] = k;
    }
    fillColumns(d, pipe, nodeOf, leaves);
    return true;
}

} // namespace

Distribution distributeInitialFlows(const NodeLists& nodes, const QStringList& pipeNumbers)
{
    Distribution d;
    const int cols = pipeNumbers.size();
    const int total = std::max(nodes.nodeTotal(), 0);
    d.pipeLimit = cols;
    d.nodeTotal = total;
    std::vector<int> pipe(cols, 0);
    for (int c = 0; c < cols; ++c) {
        pipe[c] = pipeNumber(pipeNumbers[c], cols);
        if (pipe[c] == 0)
            return d;  // waits until every pipe number is there
    }
    d.complete = true;
    d.sign.assign(cols, 0);
    d.flow.assign(cols, 0.0f);
    d.initFlow.assign(cols + 1, 0.0f);
    std::vector<int> firstNode(cols + 1, 0);
    const std::vector<int> nodeOf = nodeOfColumns(nodes, cols);

    int start = 0;
    for (int k = 1; k <= total; ++k) {
        int end = start;
        while (end < cols && nodeOf[end] == k)
            ++end;
        int open = end - start;
        float sum = nodes.supply[k];
        // Pipes fixed at an earlier node come in with the opposite sign.
        for (int c = start; c < end; ++c) {
            const int i = pipe[c];
            if (d.initFlow[i] != 0) {
                d.flow[c] = d.initFlow[i];
                d.sign[c] = -d.signAt(i, firstNode[i]);
                d.setSign(i, k, d.sign[c]);
                sum = sum + d.flow[c] * float(d.sign[c]);
                --open;
            }
        }
        // The rest share what is left equally.
        for (int c = start; c < end; ++c) {
            if (d.flow[c] != 0 || open <= 0)
                continue;
            const int i = pipe[c];
            const float q = -sum / float(open);
            d.setSign(i, k, signOf(q));
            d.initFlow[i] = std::fabs(q);
            firstNode[i] = k;
            d.flow[c] = d.initFlow[i];
            d.sign[c] = signOf(q);
        }
        start = end;
    }

    // Every pipe carries its flow at each node it meets: leaving the node
    // where it was fixed, entering the others. A pipe with no flow leaves
    // its lower-numbered node, so that the loops still see its direction.
    std::vector<int> leaves(cols + 1, 0);
    for (int i = 1; i <= cols; ++i) {
        if (d.initFlow[i] != 0 && firstNode[i] > 0 && d.signAt(i, firstNode[i]) != 0)
            leaves[i] = firstNode[i];
    }
    for (int c = 0; c < cols; ++c) {
        const int i = pipe[c];
        if (leaves[i] == 0 && nodeOf[c] > 0)
            leaves[i] = nodeOf[c];  // columns run in node order: the lowest node
    }
    for (int c = 0; c < cols; ++c) {
        const int i = pipe[c], k = nodeOf[c];
        if (k == 0)
            continue;
        const int out = d.initFlow[i] != 0 ? d.signAt(i, leaves[i]) : 1;
        d.sign[c] = k == leaves[i] ? out : -out;
        d.flow[c] = d.initFlow[i];
        d.setSign(i, k, d.sign[c]);
    }
    // Shared node by node, a node whose pipes were all fixed at earlier
    // nodes can be left out of balance by the numbering alone. The network
    // then gets its flows along a spanning tree instead, which balances
    // every node of a sound network.
    if (!checkContinuity(nodes, d).unbalancedNodes.empty()) {
        Distribution tree = d;
        if (distributeAlongTree(tree, nodes, pipe, nodeOf)
            && checkContinuity(nodes, tree).unbalancedNodes.empty())
            return tree;
    }
    return d;
}

bool Continuity::ok() const
{
    return unbalancedNodes.empty() && std::fabs(supplyTotal) <= kContinuityTolerance;
}

Continuity checkContinuity(const NodeLists& nodes, const Distribution& d)
{
    Continuity r;
    const int total = nodes.nodeTotal();
    std::vector<double> sum(total + 1, 0.0);
    for (int k = 1; k <= total; ++k) {
        sum[k] = nodes.supply[k];
        r.supplyTotal += nodes.supply[k];
    }
    const std::vector<int> nodeOf = nodeOfColumns(nodes, int(d.sign.size()));
    for (size_t c = 0; c < d.sign.size(); ++c) {
        if (nodeOf[c] > 0)
            sum[nodeOf[c]] += double(d.sign[c]) * d.flow[c];
    }
    for (int k = 1; k <= total; ++k) {
        if (std::fabs(sum[k]) > kContinuityTolerance) {
            r.unbalancedNodes.push_back(k);
            r.residual.push_back(float(sum[k]));
        }
    }
    return r;
}

std::vector<int> BalanceResult::openLoops() const
{
    std::vector<int> open;
    for (size_t j = 1; j < closure.size(); ++j) {
        if (!(std::fabs(closure[j]) <= kClosureTolerance))
            open.push_back(int(j));
    }
    return open;
}

float pipeCoefficient(float roughness, float diameterM)
{
    return float(std::pow(4.0, 10.0 / 3.0) * std::pow(double(roughness), 2.0)
                 / (std::pow(kPi, 2.0) * std::pow(double(diameterM), 16.0 / 3.0)));
}

BalanceResult balanceLoops(const Network& in)
{
    BalanceResult res;
    const int cols = int(in.columns.size());
    const int loops = in.loops.loopTotal();
    // Working data by pipe number and loop number, as the table holds them.
    std::vector<float> q(cols + 1, 0.0f), len(cols + 1, 0.0f), dia(cols + 1, 0.0f),
        rough(cols + 1, 0.0f), s(cols + 1, 0.0f), h(cols + 1, 0.0f);
    // A(i, j) by pipe and loop: the later column of a pipe entered twice in
    // a loop wins, as for its flow, length, diameter and roughness.
    for (const LoopColumn& c : in.columns) {
        if (c.pipe < 1 || c.pipe > cols || c.loop < 1 || c.loop > loops)
            continue;  // the input reader refuses these before a run
        q[c.pipe] = c.flow / 1000;
        len[c.pipe] = c.length;
        dia[c.pipe] = c.diameterMm / 1000;
        rough[c.pipe] = c.roughness;
    }
    // Each pipe's constant factor s·l, formed once per balancing (the
    // product the loss s·l·Q·|Q| starts with, so every pass rounds alike).
    std::vector<float> sl(cols + 1, 0.0f);
    for (int i = 1; i <= cols; ++i) {
        s[i] = pipeCoefficient(rough[i], dia[i]);
        sl[i] = s[i] * len[i];
    }
    std::vector<float> w(loops + 1, 0.0f), dsum(loops + 1, 0.0f), dq(loops + 1, 0.0f);
    // Each loop's columns, in table order.
    struct Member {
        int pipe;
        int a;
    };
    std::vector<std::vector<Member>> loopPipes(loops + 1);
    for (const LoopColumn& c : in.columns) {
        if (c.loop >= 1 && c.loop <= loops && c.pipe >= 1 && c.pipe <= cols)
            loopPipes[c.loop].push_back({c.pipe, c.coef});
    }
    // A pipe entered twice in a loop takes its later column's Aij in both.
    for (std::vector<Member>& members : loopPipes) {
        for (size_t m = members.size(); m-- > 0;) {
            for (size_t e = 0; e < m; ++e) {
                if (members[e].pipe == members[m].pipe)
                    members[e].a = members[m].a;
            }
        }
    }

    auto pass = [&] {
        for (int j = 1; j <= loops; ++j) {
            w[j] = 0;
            dsum[j] = 0;
            for (const Member& m : loopPipes[j]) {
                const int i = m.pipe;
                h[i] = sl[i] * q[i] * std::fabs(q[i]);
                w[j] = w[j] + float(m.a) * h[i];
                // h/Q tends to s·l·|Q|: a pipe without flow adds nothing.
                if (q[i] != 0)
                    dsum[j] = dsum[j] + float(std::abs(m.a)) * (h[i] / q[i]);
            }
            dq[j] = dsum[j] != 0 ? -w[j] / (2 * dsum[j]) : 0.0f;
        }
        for (int j = 1; j <= loops; ++j) {
            for (const Member& m : loopPipes[j])
                q[m.pipe] = q[m.pipe] + float(m.a) * dq[j];
        }
        ++res.passes;
    };
    auto allClosed = [&] {
        for (int j = 1; j <= loops; ++j) {
            if (!(std::fabs(w[j]) <= kClosureTolerance))
                return false;
        }
        return true;
    };
    auto allFinite = [&] {
        for (int i = 1; i <= cols; ++i) {
            if (!std::isfinite(q[i]) || !std::isfinite(h[i]))
                return false;
        }
        return true;
    };

    const int limit = std::max(in.maxPasses, 1);
    do {
        pass();
        res.closed = allClosed();
        res.finite = allFinite();
    } while (!res.closed && res.finite && res.passes < limit);

    res.closure = w;
    for (const LoopColumn& c : in.columns) {
        const bool known = c.pipe >= 1 && c.pipe <= cols;
        res.flow.push_back(known ? q[c.pipe] * 1000 : 0.0f);
        res.loss.push_back(known ? h[c.pipe] : 0.0f);
    }
    return res;
}

float diameterByVelocity(float q, float v)
{
    const float a = float(4 * q / kPi);
    return std::sqrt(a / v);
}

float diameterByHead(float q, float h, float k)
{
    return float(std::pow(double(k) * std::pow(double(q), 3.0) / h, 1.0 / 7.0));
}

QString diameterMmText(float diameterM)
{
    return QString::number(std::llround(double(diameterM) * 1000));
}

} // namespace gw
