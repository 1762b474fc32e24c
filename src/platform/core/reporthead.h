// The opening of the reports that begin with an empty line instead of the
// product line: "", the date line, then the calculator's own head lines
// ("工程名称：", "计算类型：", "参考资料：" …) in the order its layout lists
// them. Numbers in these reports use numfmt's plain forms: fRegPlain where
// the default decimals apply, f3Plain for three decimals; no grouping.
//
//     ReportWriter rep;
//     writeEmptyLineHead(rep, when, ReportDateForm::DateBlankTime,
//                        {QStringLiteral("工程名称：") + name,
//                         QStringLiteral("计算类型：") + caption});
//
// QtCore only.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class ReportWriter;

enum class ReportDateForm {
    DateTime,       // one date-time value: "2026/12/12 9:05:03"
    DateBlankTime,  // date, two blanks, time: "2026/12/12  9:05:03"
};

// "计算日期：" followed by `when` in `form`.
QString reportDateLine(const QDateTime& when, ReportDateForm form);

// Writes "", the date line and `headLines` as they stand.
void writeEmptyLineHead(ReportWriter& rep, const QDateTime& when, ReportDateForm form,
                        const QStringList& headLines);
