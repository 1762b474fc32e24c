#include "platform/core/report.h"
#include "platform/core/reporthead.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportHead, EmptyFirstLineDateFormsAndHeadLinesInOrder)
{
    const QDateTime when(QDate(2026, 12, 1), QTime(9, 5, 3));
    ReportWriter a;
    writeEmptyLineHead(a, when, ReportDateForm::DateTime,
                       {QStringLiteral("工程名称：x"), QStringLiteral("计算类型：y")});
    EXPECT_EQ(a.lines(), (QStringList{QString(), QStringLiteral("计算日期：2026/12/1 9:05:03"),
                                      QStringLiteral("工程名称：x"), QStringLiteral("计算类型：y")}));
    EXPECT_EQ(reportDateLine(when, ReportDateForm::DateBlankTime),
              QStringLiteral("计算日期：2026/12/1  9:05:03"));
}

}  // namespace
