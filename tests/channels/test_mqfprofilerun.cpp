// The profile computation of the open-channel calculator without its window:
// the report it builds, the state it hands the section routines and the
// chart data it leaves.
#include "channels/core/mqflayout.h"
#include "channels/core/mqfparams.h"
#include "channels/core/mqfprofilerun.h"
#include "channels/mqfchart.h"
#include "platform/core/mdlcal.h"

#include <gtest/gtest.h>

namespace {

// The grid as the window lays it out for `listIndex`, with its defaults,
// the downstream control end and the first inlet condition; `cells`
// overwrite single rows.
MqfGrid profileGrid(int listIndex, const std::vector<std::pair<int, QString>>& cells = {})
{
    const mqf::SectionLayout l = mqf::sectionLayout(mqf::ProfileMode, listIndex);
    MqfGrid g;
    for (int r = 0; r < l.rows; ++r) {
        g.labels << QString();
        g.values << QString();
    }
    const QStringList load = mqf::loadLabels(mqf::ProfileMode);
    for (int k = 0; k < load.size(); ++k)
        g.labels[mqf::loadLabelsFirstRow(mqf::ProfileMode) + k] = load[k];
    for (int k = 0; k < l.labels.size(); ++k)
        g.labels[l.firstLabelRow + k] = l.labels[k];
    g.values[0] = mqf::sectionItems(mqf::ProfileMode)[listIndex];
    g.values[1] = mqf::controlEndItems()[1];
    g.values[2] = mqf::inletItems()[0];
    for (int k = 0; k < l.values.size(); ++k)
        g.values[l.firstValueRow + k] = l.values[k];
    for (const auto& [row, text] : cells)
        g.values[row] = text;
    return g;
}

struct Computed {
    ProfileRun run;
    QStringList lines;
};

Computed compute(int listIndex, const std::vector<std::pair<int, QString>>& cells = {},
                 int controlEnd = 1, int method = 0)
{
    resetCal();
    const MqfGrid g = profileGrid(listIndex, cells);
    ProfileInput in;
    QString err;
    EXPECT_TRUE(readProfileGrid(g, listIndex, in, err)) << err.toStdString();
    const MqfReportHead head{QStringLiteral("工程1"), mqf::modeCaption(mqf::ProfileMode),
                             QDateTime(QDate(2026, 3, 5), QTime(9, 5, 3)),
                             mqf::sectionItems(mqf::ProfileMode)[listIndex]};
    Computed c;
    c.run = computeProfileRun(head, method, controlEnd, mqf::controlEndItems()[controlEnd],
                              mqf::inletItems()[0], g, in);
    c.lines = c.run.report.lines();
    return c;
}

// Values beyond any real channel are refused by their rows' labels before
// anything is computed: a start depth H(0) of 1e-30, a reach L of 1e30.
TEST(MqfProfileRun, ValuesOutsideTheirRangesAreNamed)
{
    const struct {
        int row;
        const char* text;
        const char* named;
    } cases[] = {
        {4, "1e-30", "起始水深h(m)"}, {4, "1e30", "起始水深h(m)"}, {5, "1e30", "流程长L(m)"},
        {3, "1e30", "流量Q(m3/s)"},   {7, "-1", "糙率n"},         {8, "9", "动能修正系数α"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MqfGrid g = profileGrid(0, {{c.row, QString::fromLatin1(c.text)}});
        ProfileInput in;
        QString err;
        EXPECT_FALSE(readProfileGrid(g, 0, in, err));
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.named))) << err.toStdString();
    }
}

// The known data of a profile report, per section, down to "二、计算结果";
// the first lines are the same for every section.
TEST(MqfProfileRun, KnownDataOfEverySection)
{
    const Computed trap = compute(0);
    ASSERT_EQ(trap.run.outcome, ProfileRun::Outcome::Ok) << trap.run.message.toStdString();
    EXPECT_EQ(trap.lines.mid(0, 18),
              QStringList({QStringLiteral("本工程采用《TarnwickQuorbel 2010》进行计算"),
                           QStringLiteral("计算日期：2026/3/5  9:05:03"),
                           QStringLiteral("工程名称：工程1"),
                           QStringLiteral("计算类型：明渠非均匀流"),
                           QStringLiteral("参考资料：1.《水利水电工程施工组织设计手册（第1卷 施工规划）》"
                                          "第五章 施工导流水力学计算"),
                           trap.lines.value(5),
                           QStringLiteral("计算方法：分段累计法"),
                           QString(),
                           QStringLiteral("一、已知参数"),
                           QStringLiteral("断面形式：梯形(含矩形)"),
                           QStringLiteral("控制端：下游端"),
                           QStringLiteral("进口条件：无摩阻损失"),
                           QStringLiteral("流量Q=350.00(m3/s)"),
                           QStringLiteral("起始水深h=4.00(m)"),
                           QStringLiteral("流程长L=360.00(m)"),
                           QStringLiteral("底坡i=0.00100"),
                           QStringLiteral("糙率n=0.01400"),
                           QStringLiteral("动能修正系数α=1.05")}));
    EXPECT_TRUE(trap.lines.value(5).startsWith(QString(10, QLatin1Char(' ')) + QStringLiteral("2.《水力计算手册》")));

    struct Case {
        int listIndex;
        std::vector<std::pair<int, QString>> cells;
        QStringList sectionLines;  // from the line after α to "二、计算结果"
    };
    const Case cases[] = {
        {0, {}, {QStringLiteral("渠底宽度b= 10.00(m)"), QStringLiteral("边坡系数m=0.50")}},
        {1, {}, {QStringLiteral("直径d=10.00(m)")}},
        {2, {}, {QStringLiteral("半径r=2.00(m)")}},
        {3, {}, {}},  // the parabola has no dimension
        // b1 = 2, b2 = 10, h1 = 1, m2 = 1: a berm of (10 - 2 - 2)/2 = 3 m each side
        {4,
         {{9, QStringLiteral("2")}, {10, QStringLiteral("10")}, {11, QStringLiteral("1")},
          {12, QStringLiteral("1.5")}, {13, QStringLiteral("1")}},
         {QStringLiteral("渠底宽度b1= 2.00(m)"), QStringLiteral("马道宽b2= 3.00(m)"),
          QStringLiteral("下断面高度h1= 1.00(m)"), QStringLiteral("上边坡系数m1=1.50"),
          QStringLiteral("下边坡系数m2=1.00")}},
        // the arc-bottom rows as typed
        {5, {{11, QStringLiteral("0.20")}},
         {QStringLiteral("渠底宽度b=10(m)"), QStringLiteral("边坡系数m=0.5"),
          QStringLiteral("弧底矢高f=0.20(m)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list index " << c.listIndex);
        const Computed r = compute(c.listIndex, c.cells);
        ASSERT_NE(r.run.outcome, ProfileRun::Outcome::Stopped) << r.run.message.toStdString();
        EXPECT_EQ(r.lines.value(9), QStringLiteral("断面形式：") + mqf::sectionItems(mqf::ProfileMode)[c.listIndex]);
        const int alpha = r.lines.indexOf(QStringLiteral("动能修正系数α=1.05"));
        const int results = r.lines.indexOf(QStringLiteral("二、计算结果"));
        ASSERT_EQ(alpha, 17);
        ASSERT_GT(results, alpha);
        EXPECT_EQ(r.lines.mid(alpha + 1, results - alpha - 1), c.sectionLines + QStringList{QString()});
        EXPECT_TRUE(r.lines[results + 1].startsWith(QStringLiteral("正常水深ho=")));
        EXPECT_TRUE(r.lines[results + 2].startsWith(QStringLiteral("临界水深hk=")));
        EXPECT_TRUE(r.lines[results + 3].startsWith(QStringLiteral("临界坡ik=")));
        EXPECT_EQ(r.lines.last(), QStringLiteral("三、图形结果"));
        EXPECT_EQ(r.lines[r.lines.size() - 2], QString());
    }
}

// The chart gets what the report says: the characteristic depths, the start
// depth as entered, the direction of the march, the sections of the table.
TEST(MqfProfileRun, ChartDataFollowTheReport)
{
    const Computed r = compute(0);
    ASSERT_EQ(r.run.outcome, ProfileRun::Outcome::Ok);
    const ProfileChartData& d = r.run.chart;
    EXPECT_FLOAT_EQ(d.L, 360.0f);
    EXPECT_FLOAT_EQ(d.i, 0.001f);
    EXPECT_FLOAT_EQ(d.startDepth, 4.0f);
    EXPECT_TRUE(d.fromDownstream);
    EXPECT_TRUE(r.lines.contains(QStringLiteral("正常水深ho=") + numfmt::f3(d.h0) + QStringLiteral("(m)")));
    EXPECT_TRUE(r.lines.contains(QStringLiteral("临界水深hk=") + numfmt::f3(d.hk) + QStringLiteral("(m)")));
    ASSERT_EQ(d.rows.size(), r.run.rows.size());
    ASSERT_GE(d.rows.size(), 2u);
    EXPECT_FLOAT_EQ(d.levelAtL, d.rows.back().depth);
    EXPECT_TRUE(r.lines.filter(QStringLiteral("经插值计算，流程为 360 m时的水面线高度为")).size() == 1);

    // An upstream control on the contracted section marches from x = 0.
    const Computed up = compute(0, {{4, QStringLiteral("0.5")}}, 2);
    ASSERT_EQ(up.run.outcome, ProfileRun::Outcome::Ok) << up.run.message.toStdString();
    EXPECT_FALSE(up.run.chart.fromDownstream);
    EXPECT_TRUE(up.lines.contains(QStringLiteral("水面曲线为cⅠ型壅水曲线")));
}

// A flat bed has no normal depth: the report says so instead of printing
// the search's first trial depth, and the chart is not scaled by one.
TEST(MqfProfileRun, FlatBedReportsNoNormalDepth)
{
    for (const char* slope : {"0", "-0.001"}) {
        SCOPED_TRACE(slope);
        const Computed r = compute(0, {{6, QString::fromUtf8(slope)}}, 1, 0);
        ASSERT_EQ(r.run.outcome, ProfileRun::Outcome::Ok) << r.run.message.toStdString();
        const int results = r.lines.indexOf(QStringLiteral("二、计算结果"));
        EXPECT_EQ(r.lines.value(results + 1), QStringLiteral("正常水深ho：底坡i≤0，平坡或逆坡渠道中不存在均匀流"));
        EXPECT_TRUE(r.lines.value(results + 2).startsWith(QStringLiteral("临界水深hk=")));
        EXPECT_EQ(r.run.chart.h0, 0.0f);
        const ProfileChartRange range = profileChartRange(r.run.chart);
        ASSERT_TRUE(range.ok);
        EXPECT_LT(range.top, 10.0);  // depths of a few metres, not 30 m
    }
}

// Nothing is reported when the profile cannot start.
TEST(MqfProfileRun, RefusedControlEndStopsWithTheMessage)
{
    const Computed r = compute(0, {}, 0);  // upstream end on a mild bed
    EXPECT_EQ(r.run.outcome, ProfileRun::Outcome::Stopped);
    EXPECT_EQ(r.run.message, QStringLiteral("请重新选择控制端！"));
}

TEST(MqfProfileRun, DocumentTextLeavesRoomForTheChart)
{
    ReportWriter rep;
    rep.line(QStringLiteral("三、图形结果"));
    const QString blanks = QString(58, QLatin1Char(' '));
    EXPECT_EQ(profileDocumentText(rep),
              QStringLiteral("【计算说明书】\n三、图形结果") + QString(QStringLiteral("\n") + blanks).repeated(6));
}

}  // namespace
