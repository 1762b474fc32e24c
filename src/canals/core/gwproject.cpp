#include "canals/core/gwproject.h"

#include "canals/core/gwparams.h"
#include "platform/core/projectfile.h"

namespace {

// A total as typed: a whole number in 1 .. kMaxTotal, else 0.
int totalValue(const QString& text)
{
    int v = 0;
    return gw::wholeNumberIn(text, 1, gw::kMaxTotal, v) ? v : 0;
}

void addCells(ProjectFileWriter& w, const QList<QStringList>& cells, const QStringList& labels)
{
    for (int r = 0; r < cells.size(); ++r) {
        for (const QString& cell : cells[r])
            w.add(cell, labels.value(r));
    }
}

} // namespace

void writeGwProject(ProjectFileWriter& w, const GwProject& p)
{
    w.add(p.nodeTotalText, QStringLiteral("管网结点总数"));
    const int n = totalValue(p.nodeTotalText);
    for (int k = 1; k <= n; ++k) {
        w.addBare(k < int(p.nodes.supply.size()) ? p.nodes.supply[k] : 0.0f);
        w.addBare(k < int(p.nodes.pipeCount.size()) ? p.nodes.pipeCount[k] : 0);
    }
    addCells(w, p.nodeCells, gw::nodeRowLabels());
    w.add(p.loopTotalText, QStringLiteral("管网环路总数"));
    const int l = totalValue(p.loopTotalText);
    for (int j = 1; j <= l; ++j)
        w.addBare(j < int(p.loops.pipeCount.size()) ? p.loops.pipeCount[j] : 0);
    addCells(w, p.loopCells, gw::loopRowLabels());
}

bool readGwProject(ProjectFileReader& r, GwProject& p, QString* error)
{
    GwProject t;
    QString err;
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    auto readTotal = [&](QString& text, int& value, const QString& what) {
        if (!r.next(text, &err))
            return fail(err);
        value = totalValue(text);
        if (value == 0)
            return r.refuseAt(r.position() - 1,
                              QStringLiteral("的%1“%2”不是1～%3之间的整数").arg(what, text).arg(gw::kMaxTotal),
                              error);
        return true;
    };
    auto readCount = [&](int& value, const QString& what) {
        if (!r.nextInt(value, &err))
            return fail(err);
        if (value < 0 || value > gw::kMaxCount)
            return r.refuseAt(r.position() - 1,
                              QStringLiteral("的%1%2不在0～%3之间").arg(what).arg(value).arg(gw::kMaxCount),
                              error);
        return true;
    };
    auto readCells = [&](QList<QStringList>& cells, int rows, int cols) {
        for (int row = 0; row < rows; ++row) {
            QStringList line;
            for (int c = 0; c < cols; ++c) {
                QString v;
                if (!r.next(v, &err))
                    return fail(err);
                line << v;
            }
            cells << line;
        }
        return true;
    };

    int n = 0;
    if (!readTotal(t.nodeTotalText, n, QStringLiteral("结点总数")))
        return false;
    t.nodes.supply.assign(n + 1, 0.0f);
    t.typedSupply.assign(n + 1, 0.0);
    t.nodes.pipeCount.assign(n + 1, 0);
    for (int k = 1; k <= n; ++k) {
        if (!r.nextFloat(t.nodes.supply[k], t.typedSupply[k], &err))
            return fail(err);
        if (!readCount(t.nodes.pipeCount[k], QStringLiteral("结点管段数")))
            return false;
    }
    if (!readCells(t.nodeCells, gw::noderow::Count, t.nodes.columnCount()))
        return false;

    int l = 0;
    if (!readTotal(t.loopTotalText, l, QStringLiteral("环路总数")))
        return false;
    t.loops.pipeCount.assign(l + 1, 0);
    for (int j = 1; j <= l; ++j) {
        if (!readCount(t.loops.pipeCount[j], QStringLiteral("环路管段数")))
            return false;
    }
    if (!readCells(t.loopCells, gw::looprow::Count, t.loops.columnCount()))
        return false;
    p = t;
    return true;
}
