#include "platform/core/reporthead.h"

#include "platform/core/report.h"

QString reportDateLine(const QDateTime& when, ReportDateForm form)
{
    const QString gap = form == ReportDateForm::DateTime ? QStringLiteral(" ") : QStringLiteral("  ");
    return QStringLiteral("计算日期：") + numfmt::shortDate(when.date()) + gap
           + numfmt::longTime(when.time());
}

void writeEmptyLineHead(ReportWriter& rep, const QDateTime& when, ReportDateForm form,
                        const QStringList& headLines)
{
    rep.line();
    rep.line(reportDateLine(when, form));
    for (const QString& l : headLines)
        rep.line(l);
}
