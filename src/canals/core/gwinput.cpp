/*
 * Turns the node and loop tables of a pipe-network project into the network the balancing runs on,
 * checking as it goes. The order matters: supplies first, then the node table's pipe numbers, then
 * that each pipe sits under two nodes, then continuity of the initial distribution built from
 * them. Only after that come the loop columns, which are compared against that distribution. The
 * InputChecker keeps the first failure and each step stops once it has one, so net may be left
 * partly filled.
 */
#include "canals/core/gwinput.h"

#include "canals/core/gwparams.h"
#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"

#include <cmath>

int readWholeNumber(InputChecker& check, const QString& label, const QString& text, int lo, int hi)
{
    // An earlier failure is kept, and nothing more is checked or reported.
    if (!check.ok())
        return 0;
    check.number(label, text);  // names an empty or non-numeric text as every reader does
    if (!check.ok())
        return 0;
    int v = 0;
    // For example, "2.5" with lo 1 and hi 4 passes the numeric check but fails here, giving the
    // range message and 0.
    const bool whole = gw::wholeNumberIn(text, lo, hi, v);
    check.require(whole, QStringLiteral("“%1”应为%2～%3之间的整数，请重新输入！")
                             .arg(label)
                             .arg(lo)
                             .arg(hi));
    return whole ? v : 0;
}

QString nodeCellName(int dataColumn, int row)
{
    return QStringLiteral("结点表第%1列的%2").arg(dataColumn).arg(gw::nodeRowLabels().value(row));
}

QString nodeSupplyName(int node)
{
    return QStringLiteral("结点%1的%2").arg(node).arg(gw::nodeRowLabels().value(gw::noderow::Supply));
}

QString loopCellName(int dataColumn, int row)
{
    return QStringLiteral("环路表第%1列的%2").arg(dataColumn).arg(gw::loopRowLabels().value(row));
}

void readNetwork(const GwProject& t, InputChecker& check, gw::Network& net)
{
    using namespace gw;
    const QStringList pipes = t.nodeCells.value(noderow::Pipe);
    const int nodeCols = pipes.size();
    const int nodeTotal = t.nodes.nodeTotal();
    net.nodes = t.nodes;
    // A supply beyond any real network would balance as well as a small one.
    for (int k = 1; k <= nodeTotal && check.ok(); ++k) {
        // Takes the node's entry from typedSupply when that list reaches index k, otherwise the
        // supply held in the node list.
        const double q = size_t(k) < t.typedSupply.size() ? t.typedSupply[size_t(k)] : t.nodes.supply[size_t(k)];
        check.require(ParamRange::closed(-kMaxFlowLs, kMaxFlowLs).admits(q),
                      outOfRangeText(nodeSupplyName(k), ParamRange::closed(-kMaxFlowLs, kMaxFlowLs)));
    }
    if (!check.ok())
        return;
    net.nodePipes.assign(nodeCols, 0);
    // Pipe numbers may run only up to the node table's column count: six columns admit pipes 1 to
    // 6.
    for (int c = 0; c < nodeCols && check.ok(); ++c)
        net.nodePipes[c] = readWholeNumber(check, nodeCellName(c + 1, noderow::Pipe), pipes[c], 1, nodeCols);
    if (!check.ok())
        return;
    // A pipe joins two nodes: entered once or three times it would carry
    // water into or out of nothing and still look balanced.
    {
        // Columns past the nodes' pipe counts map to node 0 and are not counted.
        const std::vector<int> nodeOf = nodeOfColumns(t.nodes, nodeCols);
        std::vector<int> seen(nodeCols + 1, 0);
        for (int c = 0; c < nodeCols; ++c) {
            int i = 0;
            if (nodeOf[c] > 0 && wholeNumberIn(pipes[c], 1, nodeCols, i))
                ++seen[i];
        }
        for (int i = 1; i <= nodeCols; ++i) {
            // A pipe entered under three nodes (seen 3) is refused, while one never entered (seen
            // 0) is let through.
            if (seen[i] != 0 && seen[i] != 2) {
                check.fail(QStringLiteral("结点表中管段%1出现了%2次，每根管段应在它两端的两个结点下各填一次，请重新输入！")
                               .arg(i)
                               .arg(seen[i]));
                return;
            }
        }
    }
    // The loop table must agree with this distribution below, where its signs and flows are looked
    // up per pipe and node.
    const Distribution d = distributeInitialFlows(t.nodes, pipes);
    const Continuity cont = checkContinuity(t.nodes, d);
    if (!cont.unbalancedNodes.empty()) {
        check.fail(QStringLiteral("结点%1不满足ΣBik*Qi1+qk=0（相差%2 l/s），请检查结点供水流量和管段编号！")
                       .arg(cont.unbalancedNodes.front())
                       .arg(double(cont.residual.front()), 0, 'g', 6));
        return;
    }
    if (!cont.ok()) {
        // Every node already balances here, so ok() can only fail on the supplies' total.
        check.fail(QStringLiteral("各结点供水流量qk之和为%1 l/s，应等于0，请重新输入！")
                       .arg(double(cont.supplyTotal), 0, 'g', 6));
        return;
    }

    const int loopCols = t.loopCells.value(looprow::Loop).size();
    const int loopTotal = t.loops.loopTotal();
    net.loops = t.loops;
    net.columns.clear();
    // Missing rows or cells read as empty text, which the number checks name as empty.
    auto cell = [&](int row, int c) { return t.loopCells.value(row).value(c); };
    for (int c = 0; c < loopCols && check.ok(); ++c) {
        LoopColumn col;
        const int no = c + 1;
        // The upper bounds are kept at least 1, so a zero total still gives the range 1..1 rather
        // than an inverted one.
        col.loop = readWholeNumber(check, loopCellName(no, looprow::Loop), cell(looprow::Loop, c), 1,
                                   std::max(loopTotal, 1));
        col.startNode = readWholeNumber(check, loopCellName(no, looprow::StartNode),
                                        cell(looprow::StartNode, c), 1, std::max(nodeTotal, 1));
        col.pipe = readWholeNumber(check, loopCellName(no, looprow::Pipe), cell(looprow::Pipe, c), 1,
                                   std::max(loopCols, 1));
        col.flow = rangedNumber(check, loopCellName(no, looprow::InitFlow), cell(looprow::InitFlow, c),
                                ParamRange::nonNegative(kMaxFlowLs));
        // 0 passes this range, but a sign of 0 is refused below, so only −1 or +1 gets through.
        col.coef = readWholeNumber(check, loopCellName(no, looprow::Coef), cell(looprow::Coef, c), -1, 1);
        col.length = rangedNumber(check, loopCellName(no, looprow::Length), cell(looprow::Length, c),
                                  ParamRange::positive(kMaxLength));
        col.diameterMm = rangedNumber(check, loopCellName(no, looprow::Diameter), cell(looprow::Diameter, c),
                                      ParamRange::positive(kMaxDiameterMm));
        col.roughness = rangedNumber(check, loopCellName(no, looprow::Roughness), cell(looprow::Roughness, c),
                                     ParamRange::positive(kMaxRoughness));
        if (!check.ok())
            return;
        // The flow and Aij come from the node table: a table read from a
        // file must still agree with it, or the balancing would start from
        // flows that break continuity.
        if (col.pipe > nodeCols) {
            // The pipe range above follows the loop table's columns, which can outnumber the node
            // table's; such a pipe has no sign or flow in the distribution.
            check.fail(QStringLiteral("环路表第%1列的管段%2不在结点表中，请重新输入！").arg(no).arg(col.pipe));
            return;
        }
        // The sign is +1 where the pipe leaves the start node, −1 where it enters it, and 0 when
        // the node is not one of its ends.
        const int sign = d.signAt(col.pipe, col.startNode);
        if (sign == 0) {
            check.fail(QStringLiteral("“%1”：结点%2不是管段%3的端点，请重新输入！")
                           .arg(loopCellName(no, looprow::StartNode))
                           .arg(col.startNode)
                           .arg(col.pipe));
            return;
        }
        if (col.coef != sign) {
            check.fail(QStringLiteral("“%1”应为%2（管段%3在结点%4的流向），请重新输入！")
                           .arg(loopCellName(no, looprow::Coef))
                           .arg(sign)
                           .arg(col.pipe)
                           .arg(col.startNode));
            return;
        }
        const float q0 = d.initFlowOf(col.pipe);
        // The tolerance is relative, with a floor of 1: for q0 = 25 l/s the bound is 0.0025, so
        // 25.002 is accepted and 25.003 refused.
        if (std::fabs(col.flow - q0) > 1e-4f * std::max(1.0f, q0)) {
            check.fail(QStringLiteral("“%1”应为%2（结点表中管段%3的初设流量），请重新输入！")
                           .arg(loopCellName(no, looprow::InitFlow))
                           .arg(double(q0), 0, 'g', 7)
                           .arg(col.pipe));
            return;
        }
        // A column is kept only once all its checks pass.
        net.columns.push_back(col);
    }
}
