/*
 * Checks the calculation report line by line. writeReport emits a fixed head, the known data as
 * typed, the curve in fixed columns, a legend, the result table, closing stars and the chart
 * heading. Whole lines are compared, so any change of spacing or wording breaks these tests.
 * rowText formats one result row, and unsettledNotice and the notes after the table name widths by
 * value.
 */
#include "diversion/core/ldjlreport.h"
#include "ldjlfixture.h"
#include "platform/core/report.h"

#include <gtest/gtest.h>

using namespace ldjl;

namespace {

// A fixed time keeps the report's date line the same on every run.
const QDateTime kWhen(QDate(2026, 12, 12), QTime(9, 5, 3));

QStringList reportLines(const Texts& t, const Result& res)
{
    ReportWriter rep;
    // The point count is the curve's own length, so every typed point is printed.
    writeReport(rep, QStringLiteral("工程1"), kWhen, t, int(t.curve.size()), res);
    return rep.lines();
}

}  // namespace

TEST(LdjlReport, HeadKnownDataCurveAndTableHeaderExactly)
{
    const Texts t = ldjltest::defaultsWithCurve();
    const QStringList lines = reportLines(t, computeClosure(ldjltest::defaultInput()));
    QStringList expected = {
        "本工程采用《TarnwickQuorbel 2010》进行计算",
        "计算日期：2026/12/12  9:05:03",
        "计算类型：单戗立堵截流水力计算",
        "工程名称：工程1",
        "参考资料：（1）《水利水电工程施工组织设计手册》(1 施工规划)，中国水利水电出版社，1996.8",
        "          （2）《施工水力学》，水利电力出版社，1992年 ",
        "",
        "一、已知参数",
        "设计截流流量（m3/s）：1500",
        "龙口起始宽度（m）：80",
        "下游水位（m）：104",
        "河床高程（m）：100",
        "护底厚度（m）：1",
        "戗堤顶部高程（m）：110",
        "龙口边坡系数 mo ：1.4",
        "-----分流曲线【▽H～Qd】-----",
        "上游水位(m)  分流流量(m3/s)",
    };
    // Level from column 5, discharge from column 20, as typed.
    for (int k = 0; k < t.curve.size(); ++k) {
        // The level starts after four spaces and is padded to 19 characters, so the discharge
        // starts in column 20. For example "    104" has 7 characters and is followed by 12
        // spaces.
        const QString level = QStringLiteral("    ") + t.curve[k][0];
        expected << level + QString(19 - level.size(), QLatin1Char(' ')) + t.curve[k][1];
    }
    expected << QString(29, QLatin1Char('-')) << "" << "二、计算结果"
             << "------------------------参数意义------------------------"
             << "B——龙口宽度(指戗堤顶而非水面宽)(m)"
             << "H——上游水位(m)        Qg——龙口泄流量(m3/s)"
             << "V——龙口平均流速(m/s)  q——龙口单宽流量(m3/（s·m)）"
             << "Z——上下游落差(m)      N——龙口单宽功率(kw）" << QString(56, QLatin1Char('-'))
             << QString(64, QLatin1Char('*'))
             << " B(m)     H(m)    Qg(m3/s)  V(m/s)  q(m3/（s·m)  Z(m)   N(kw）";
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    // Index 17 is the first curve row, right after the 16 head lines and the column header.
    EXPECT_EQ(lines[16 + 1], "    104            0");

    // The rows, closing stars, a blank and the chart heading.
    const QStringList tail = lines.mid(expected.size());
    // The default input gives 17 result rows, followed by the stars, a blank line and the heading.
    ASSERT_EQ(tail.size(), 17 + 3);
    EXPECT_EQ(tail[17], QString(64, QLatin1Char('*')));
    EXPECT_EQ(tail[18], "");
    EXPECT_EQ(tail[19], "三、图形结果");
    // The twelfth table row is width 25.2, printed with three decimals.
    EXPECT_TRUE(tail[11].startsWith("25.200  ")) << tail[11].toStdString();
}

TEST(LdjlReport, RowsWithThreeDecimalsAndStatedBlanks)
{
    Row r;
    r.B = 25.2f;
    r.H = 108.1267f;
    r.Qg = 1249.26855f;
    r.V = 5.9124f;
    r.q = 0.4455f;
    r.Z = 4.1267f;
    r.N = 1338.9685f;
    // Each value has three decimals in a fixed column; 0.4455 prints as 0.446.
    EXPECT_EQ(rowText(r), "25.200  108.127  1249.269   5.912    0.446     4.127   1338.969");
    r.settled = false;
    // An unsettled row that used up its evaluations still begins with its width and carries the
    // unsettled text.
    r.evaluations = MaxEvaluations;
    EXPECT_TRUE(rowText(r).startsWith("25.200  "));
    EXPECT_TRUE(rowText(r).contains("未能稳定"));
}

TEST(LdjlReport, UnsettledAndOutsideWidthsAreNamed)
{
    const Result steep = computeClosure(ldjltest::steepInput());
    const QString notice = unsettledNotice(steep);
    // The steep input leaves width 20 unsettled, while the default input leaves none, so its
    // notice is empty.
    EXPECT_TRUE(notice.contains("20.000")) << notice.toStdString();
    EXPECT_TRUE(unsettledNotice(computeClosure(ldjltest::defaultInput())).isEmpty());

    Input in = ldjltest::defaultInput();
    // With the curve cut to eight points, some widths come out flagged outside. One note per
    // flagged width follows the stars, in row order.
    in.L.resize(8);
    in.D.resize(8);
    Texts t = ldjltest::defaultsWithCurve();
    t.curve = t.curve.mid(0, 8);
    const Result res = computeClosure(in);
    const QStringList lines = reportLines(t, res);
    const int stars = int(lines.lastIndexOf(QString(64, QLatin1Char('*'))));
    int notes = 0;
    for (const Row& r : res.rows)
        if (r.outside) {
            ++notes;
            EXPECT_TRUE(lines[stars + notes].contains("B=" + numfmt::fixed(r.B, 3, false) + "m"))
                << lines[stars + notes].toStdString();
        }
    EXPECT_GT(notes, 0);
    // After the notes come a blank line and then the chart heading.
    EXPECT_EQ(lines[stars + notes + 2], "三、图形结果");
}

TEST(LdjlReport, DocumentTextEndsWithSixLinesOfBlanks)
{
    const QString doc = documentText({"a", "b"});
    const QString blanks = QString(58, QLatin1Char(' '));
    // A heading line comes first, the lines are joined with newlines, and six lines of 58 spaces
    // follow.
    EXPECT_EQ(doc, "【计算说明书】\na\nb" + QString("\n" + blanks).repeated(6));
}
