#include "canals/core/jbdreport.h"

#include "canals/core/dhxreport.h"
#include "canals/core/jbdparams.h"
#include "platform/core/report.h"

void writeTransitionReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                           jbd::TransitionCase c, const GridColumns& grid, const TransitionResult& res)
{
    rep.header(projectName, jbd::caption(), when);
    rep.line(handbookReference());
    rep.blank();
    rep.line(QStringLiteral("一、已知参数"));
    for (int row = 0; row < jbd::ParamRows; ++row)
        rep.line(grid.label(row) + QStringLiteral("=") + grid.value(row));
    rep.blank();
    rep.line(QStringLiteral("二、计算结果"));
    rep.line(jbd::resultLabel(c) + numfmt::f3(res.dZ) + QStringLiteral("(m)"));
    if (!res.settled)
        rep.line(unsettledNote(c == jbd::TransitionCase::Outlet ? QStringLiteral("出口水面回升值ΔZ3")
                                                                         : QStringLiteral("进口水面降落值ΔZ1"),
                               res.evaluations, res.lastChange));
}
