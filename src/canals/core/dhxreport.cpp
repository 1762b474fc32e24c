/*
 * Lays out the siphon calculation report from top to bottom: header and reference, the known
 * parameters as typed, the segment table at fixed character columns, then the water-surface
 * results ending with the downstream bed level. When the fixed point for ΔZ1 did not settle, a
 * note with its evaluation count and last change goes directly under ΔZ1. The same note can open
 * the message that points to the saved report.
 */
#include "canals/core/dhxreport.h"

#include "canals/core/dhxparams.h"
#include "platform/core/report.h"

#include <QDir>

#include <cmath>

using numfmt::f3;

QString handbookReference() { return QStringLiteral("参考资料：") + hydraulicsHandbookReference(); }

QString unsettledNote(const QString& quantity, int evaluations, float lastChange)
{
    // The change prints as an absolute value to four decimals, so a downward step reads as a
    // distance.
    return QStringLiteral("注：%1经%2次迭代计算仍未稳定（最后两次估计值相差%3m），"
                          "该值未收敛，计算结果仅供参考！")
        .arg(quantity)
        .arg(evaluations)
        .arg(numfmt::fixed(std::fabs(lastChange), 4, true));
}

QString unsettledMessage(const QString& note, const QString& reportPath)
{
    return note + QStringLiteral("\n计算说明书已保存：") + QDir::toNativeSeparators(reportPath);
}

void writeSiphonReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                       const DhxGrid& grid, const SiphonResult& res)
{
    const QString m = QStringLiteral("(m)");
    rep.header(projectName, dhx::caption(), when);
    rep.line(handbookReference());
    rep.blank();
    rep.line(QStringLiteral("一、已知参数"));
    // Stops before the count row; the segment rows themselves follow in the table.
    for (int row = 0; row < dhx::RowCount; ++row)
        rep.line(grid.params.label(row) + QStringLiteral("=") + grid.params.value(row));
    rep.blank();
    rep.line(QStringLiteral("【分段参数】"));
    // Headers and cells sit at different character columns, one entry per segment column, and each
    // header starts at or left of the cells under it.
    static const int headerCols[dhx::SegmentColumns] = {1, 5, 15, 25, 35, 45, 55};
    static const int cellCols[dhx::SegmentColumns] = {1, 8, 20, 35, 50, 60, 85};
    const QStringList headers = dhx::segmentHeaders();
    ColumnLine head;
    for (int c = 0; c < dhx::SegmentColumns; ++c)
        head.at(headerCols[c], headers[c]);
    rep.line(head);
    for (const QStringList& row : grid.segments) {
        ColumnLine l;
        for (int c = 0; c < dhx::SegmentColumns; ++c)
            l.at(cellCols[c], row.value(c));
        rep.line(l);
    }
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line(QStringLiteral("【水面衔接和下游渠道底板高程确定】"));
    rep.line(QStringLiteral("ΔZ1=") + f3(res.dZ1) + m);
    if (!res.settled)
        rep.line(unsettledNote(QStringLiteral("进口水面降落值ΔZ1"), res.evaluations,
                               res.dZ1Change));
    rep.line(QStringLiteral("ΔZ2=") + f3(res.dZ2) + m);
    rep.line(QStringLiteral("ΔZ3=") + f3(res.dZ3) + m);
    rep.line(QStringLiteral("水面总落差ΔZ=ΔZ1+ΔZ2-ΔZ3=") + f3(res.dZ) + m);
    rep.line(QStringLiteral("管道出口面积ω=") + f3(res.omega) + QStringLiteral("(m2)"));
    rep.line(QStringLiteral("流量系数μ=") + f3(res.mu));
    rep.line(QStringLiteral("校核设计流量Q=") + f3(res.Qc) + QStringLiteral("(m3/s)"));
    rep.line(QStringLiteral("下游渠道底板高程=") + f3(res.Zd) + m);
}
