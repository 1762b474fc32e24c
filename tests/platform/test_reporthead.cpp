#include "platform/projectfile.h"
#include "platform/report.h"
#include "platform/reporthead.h"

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

TEST(ReportHead, IndexFieldMustLieInItsRange)
{
    const struct { const char* bytes; bool ok; int value; } cases[] = {
        {"\"1\"\r\n", true, 1}, {"\"0\"\r\n", true, 0}, {"\"2\"\r\n", false, 7},
        {"\"-1\"\r\n", false, 7}, {"\"a\"\r\n", false, 7}, {"", false, 7},
    };
    for (const auto& c : cases) {
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(QByteArray(c.bytes)));
        int v = 7;
        QString err;
        EXPECT_EQ(readIndexField(r, 2, v, &err), c.ok) << c.bytes;
        EXPECT_EQ(v, c.value) << c.bytes;
        EXPECT_EQ(err.isEmpty(), c.ok) << c.bytes;
    }
}

}  // namespace
