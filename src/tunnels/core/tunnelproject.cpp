#include "tunnels/core/tunnelproject.h"

#include "platform/core/projectfile.h"
#include "tunnels/core/tunnelparams.h"

using namespace tunnel;

namespace {

QString notOurFile(const ProjectFileReader& r)
{
    return QStringLiteral("该文件“%1”不是水工隧洞的工程数据文件，或文件内容已损坏，无法打开！").arg(r.path());
}

}  // namespace

void writeTunnelProject(ProjectFileWriter& w, const TunnelGrids& g)
{
    // The three choices are stored as their option indices.
    w.add(static_cast<int>(g.calcType), QStringLiteral("计算类型"));
    w.add(static_cast<int>(g.target), QStringLiteral("计算目标"));
    w.add(static_cast<int>(g.downstream), QStringLiteral("下游计算水位"));
    for (int r = 0; r < g.paramValues.size(); ++r)
        w.add(g.paramValues[r], g.paramLabels.value(r));
    if (g.downstream == Downstream::Curve) {
        const QStringList heads = tunnelCurveHeaders();
        for (int k = 0; k < g.curveRows.size(); ++k)
            for (int c = 0; c < 3; ++c)
                w.add(g.curveRows[k].value(c),
                      QStringLiteral("下游水位流量关系曲线第%1点%2").arg(k + 1).arg(heads[c]));
    }
    const QStringList heads = tunnelSegmentHeaders();
    for (int k = 0; k < g.segmentRows.size(); ++k)
        for (int c = 0; c < SegmentColumns; ++c)
            w.add(g.segmentRows[k].value(c),
                  QStringLiteral("第%1段%2").arg(k + 1).arg(heads[c]));
    for (int r = 0; r < g.conditionValues.size(); ++r)
        w.add(g.conditionValues[r], g.conditionLabels.value(r));
}

bool readTunnelProject(ProjectFileReader& r, TunnelGrids& out, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    TunnelGrids g;
    QString err;
    int calcType = 0, target = 0, downstream = 0;
    if (!r.nextInt(calcType, &err) || !r.nextInt(target, &err) || !r.nextInt(downstream, &err))
        return fail(err);
    if (calcType < 0 || calcType >= CalcTypeCount || target < 0 || target > 1 || downstream < 0
        || downstream > 1)
        return fail(notOurFile(r));
    g.calcType = static_cast<CalcType>(calcType);
    g.target = static_cast<Target>(target);
    g.downstream = static_cast<Downstream>(downstream);
    const int p = paramRowCount(g.calcType);
    for (int k = 0; k < p; ++k) {
        QString v;
        if (!r.next(v, &err))
            return fail(err);
        g.paramValues << v;
    }
    int segments = 0;
    int points = 0;
    if (!countRows(g.paramValues[RowSegmentCount], segments))
        return fail(notOurFile(r));
    if (g.downstream == Downstream::Curve && !countRows(g.paramValues[RowDownstream], points))
        return fail(notOurFile(r));
    // The file must hold exactly the rows its own counts announce.
    const int expected = 3 + p + 3 * points + 9 * segments + ConditionRows;
    if (r.valueCount() > expected)
        return r.refuseAt(expected,
                          QStringLiteral("起有多余的数据（按其中的分段数%1和曲线点数%2，工程数据到第%3行已结束）")
                              .arg(segments)
                              .arg(points)
                              .arg(r.lineOf(expected - 1)),
                          error);
    if (r.valueCount() < expected)
        return r.refuseAt(r.valueCount(),
                          QStringLiteral("起缺少数据（按其中的分段数%1和曲线点数%2应有%3项数据，文件只有%4项），"
                                         "文件比预期的短")
                              .arg(segments)
                              .arg(points)
                              .arg(expected)
                              .arg(r.valueCount()),
                          error);
    auto readRows = [&](int rows, int columns, QList<QStringList>& into) {
        for (int k = 0; k < rows; ++k) {
            QStringList cells;
            for (int c = 0; c < columns; ++c) {
                QString v;
                if (!r.next(v, &err))
                    return false;
                cells << v;
            }
            into << cells;
        }
        return true;
    };
    if (!readRows(points, 3, g.curveRows) || !readRows(segments, SegmentColumns, g.segmentRows))
        return fail(err);
    for (int k = 0; k < ConditionRows; ++k) {
        QString v;
        if (!r.next(v, &err))
            return fail(err);
        g.conditionValues << v;
    }
    out = g;
    return true;
}
