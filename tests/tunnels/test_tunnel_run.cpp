#include "platform/core/report.h"
#include "tunnels/core/tunnelreport.h"
#include "tunnels/core/tunnelrun.h"
#include "tunnelfixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace tunnel;

namespace {

const TunnelReportHead kHead{QStringLiteral("工程1"),
                             QDateTime(QDate(2026, 12, 12), QTime(9, 5, 3))};

int indexOf(const QStringList& lines, const QString& text)
{
    return lines.indexOf(text);
}

// The worked tunnel end to end through the run: report lines, row 0 of the
// curve table, and the pressure-slope line.
TEST(TunnelRun, PressurizedGivenLevel)
{
    TunnelCarry carry;
    const TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Level);
    QStringList r;
    const TunnelRunResult out = runTunnelCalculation(carry, g, kHead, &r);
    ASSERT_EQ(out.kind, TunnelRunResult::Kind::Done) << out.message.toStdString();
    EXPECT_EQ(r.mid(0, 7), (QStringList{
                               "本工程采用《TarnwickQuorbel 2010》进行计算",
                               "计算日期：2026/12/12  9:05:03",
                               "工程名称：工程1",
                               "计算类型：水工隧洞",
                               "参考资料：《水力计算手册》（第二版），中国水利水电出版社，2006",
                               "计算目标：已知上游水位求泄流量",
                               "",
                           }));
    EXPECT_EQ(r[7], "一、已知参数");
    EXPECT_EQ(r[8], "上游水位(m)=115");
    EXPECT_EQ(r[19], "下游水位(m)=105");
    EXPECT_EQ(r[20], "");
    EXPECT_EQ(r[21], "【分段参数】");   // no curve table with a known level
    const int res = indexOf(r, "二、计算结果");
    ASSERT_GT(res, 0);
    EXPECT_EQ(r.mid(res + 1, 7), (QStringList{
                                     "临界坡ik=0.00528",
                                     "半有压流至有压流界限值k2m=1.679",
                                     "H/a=2.450",
                                     "由以上计算结果，可判别隧洞出口为自由出流，隧洞流态为有压流",
                                     "流量系数μ=0.828",
                                     "泄流量Q=396.205(m3/s)",
                                     "",
                                 }));
    const int slope = indexOf(r, "【压坡线】");
    ASSERT_GT(slope, 0);
    ASSERT_EQ(r.size(), slope + 5);
    const char* const totals[] = {"114.058", "113.116", "112.174"};
    const char* const piezo[] = {"107.884", "106.942", "106.000"};
    for (int k = 0; k < 3; ++k) {
        const QString line = r[slope + 2 + k];
        EXPECT_EQ(line.mid(109, 7), totals[k]) << line.toStdString();
        EXPECT_EQ(line.mid(129, 7), piezo[k]) << line.toStdString();
        EXPECT_EQ(line.left(1), QString::number(k + 1));
        EXPECT_EQ(line.mid(19, 3), "100");
        EXPECT_EQ(line.mid(39, 5), "0.000");
    }
    EXPECT_EQ(out.curveRow0, (QStringList{"100", "0.000", " 无压流"}));

    // The given-discharge target with that discharge gives back the level.
    TunnelGrids q = tuntest::grids(Target::GivenQ, Downstream::Level);
    q.paramValues[0] = "396.205";
    QStringList backReport;
    const TunnelRunResult back = runTunnelCalculation(carry, q, kHead, &backReport);
    ASSERT_EQ(back.kind, TunnelRunResult::Kind::Done);
    EXPECT_TRUE(backReport.contains("隧洞上游水位为：115.000(m)"));
    EXPECT_TRUE(backReport.contains("计算目标：已知泄流量求上游水位"));
}

TEST(TunnelRun, RefusalsAndBadInputWriteNoReport)
{
    TunnelCarry carry;
    TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Curve);
    g.paramValues[0] = "106.3";
    QStringList report;
    TunnelRunResult out = runTunnelCalculation(carry, g, kHead, &report);
    EXPECT_EQ(out.kind, TunnelRunResult::Kind::Refused);
    EXPECT_EQ(out.title, "提示");
    EXPECT_EQ(out.message, "经计算该隧洞为无压流，\r\n请重新选择参数后计算！");
    EXPECT_TRUE(report.isEmpty());

    g = tuntest::grids(Target::GivenLevel, Downstream::Level);
    for (auto& row : g.segmentRows)
        for (int c = 1; c < 9; ++c)
            row[c] = "";
    out = runTunnelCalculation(carry, g, kHead, &report);
    EXPECT_EQ(out.kind, TunnelRunResult::Kind::InputError);
    EXPECT_TRUE(out.message.contains("第1段的“分段长度li(m)”")) << out.message.toStdString();

    // Type 3 reads its own layout: the general rows do not pass its check.
    g = tuntest::grids(Target::GivenLevel, Downstream::Level);
    g.calcType = CalcType::ShortInlet;
    EXPECT_EQ(runTunnelCalculation(carry, g, kHead, &report).kind, TunnelRunResult::Kind::InputError);
    EXPECT_TRUE(report.isEmpty());
}

// Values outside their ranges are refused by name before any computation:
// segment sizes and roughness that gave "k2m=Inf" and NaN in the
// pressure-line table, the limits k1 and k2s below zero.
TEST(TunnelRun, ValuesOutsideTheirRangesAreNamed)
{
    struct Case {
        int segmentColumn;  // -1: a row of the parameter table
        int row;
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {3, 0, "1e-30", "第1段的“断面底宽bi(m)”"},
        {3, 1, "0.000001", "第2段的“断面底宽bi(m)”"},
        {4, 0, "1e-30", "第1段的“侧墙高度di(m)”"},
        {7, 2, "1e30", "第3段的“糙率n”"},
        {7, 0, "-1", "第1段的“糙率n”"},
        {1, 0, "1e30", "第1段的“分段长度li(m)”"},
        {6, 0, "nan", "第1段的“局部水头损失系数ζ”"},
        {-1, 1, "-1", "无压流至半有压流界限值k1"},
        {-1, 3, "-1", "不稳定流态至有压流界限值k2s"},
        {-1, 4, "1e30", "洞高a(m)"},
        {-1, 0, "1e30", "上游水位(m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        TunnelCarry carry;
        TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Level);
        if (c.segmentColumn < 0)
            g.paramValues[c.row] = c.text;
        else
            g.segmentRows[c.row][c.segmentColumn] = c.text;
        QStringList report;
        const TunnelRunResult out = runTunnelCalculation(carry, g, kHead, &report);
        EXPECT_EQ(out.kind, TunnelRunResult::Kind::InputError);
        EXPECT_TRUE(out.message.contains(QString::fromUtf8(c.named))) << out.message.toStdString();
        EXPECT_TRUE(report.isEmpty());
    }
}

// Segments inside their ranges whose losses no tunnel has (a 1 mm wide
// segment 100 km long at the roughest n): the run names the loss sum and
// k2m instead of reporting them.
TEST(TunnelRun, AnImpossibleLossSumIsNamedNotReported)
{
    for (Target target : {Target::GivenLevel, Target::GivenQ}) {
        TunnelCarry carry;
        TunnelGrids g = tuntest::grids(target, Downstream::Level);
        g.segmentRows[1] = QStringList{"2", "100000", "矩形", "0.001", "0.001", "0", "0", "0.5", ""};
        QStringList report;
        const TunnelRunResult out = runTunnelCalculation(carry, g, kHead, &report);
        EXPECT_EQ(out.kind, TunnelRunResult::Kind::NoSolution) << out.message.toStdString();
        EXPECT_TRUE(out.message.contains(QStringLiteral("k2m"))) << out.message.toStdString();
        EXPECT_TRUE(report.isEmpty());
        for (const QString& l : report)
            EXPECT_FALSE(l.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    }
}

// With the curve: the downstream level line, the submerged verdict and the
// extrapolation note; levels near 1000 are grouped only where the report
// groups them.
TEST(TunnelReport, CurveLevelsGroupingAndExtrapolationNote)
{
    TunnelCarry carry;
    TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Curve);
    g.paramValues[0] = "1030";
    g.paramValues[7] = "1000.30";
    g.paramValues[8] = "1000.00";
    int k = 0;
    for (auto& row : g.curveRows)
        row[1] = QString::number(1000 + 2 * k++);
    g.curveRows[9][2] = "300.5";     // the curve ends below the discharge
    g.curveRows[8][2] = "300";
    g.curveRows[7][2] = "299";
    g.curveRows[6][2] = "298";
    QStringList r;
    const TunnelRunResult out = runTunnelCalculation(carry, g, kHead, &r);
    ASSERT_EQ(out.kind, TunnelRunResult::Kind::Done) << out.message.toStdString();
    const int level = r.indexOf(QRegularExpression("隧洞下游水位为：.*"));
    ASSERT_GT(level, 0) << r.join("\n").toStdString();
    EXPECT_TRUE(r[level].startsWith("隧洞下游水位为：1,")) << r[level].toStdString();
    EXPECT_TRUE(r[level + 1].startsWith("注意：泄流量超出下游水位流量关系曲线的范围"));
    EXPECT_EQ(r[level + 2], "由以上计算结果，可判别隧洞出口为淹没出流，隧洞流态为有压流");
    const int q = r.indexOf(QRegularExpression("泄流量Q=.*"));
    EXPECT_FALSE(r[q].contains(','));
    const QString firstSlope = r[r.indexOf("【压坡线】") + 2];
    EXPECT_EQ(firstSlope.mid(109, 2), "10");
    EXPECT_FALSE(firstSlope.contains(','));
    // The curve table sits between the known parameters and the segments.
    const int curve = r.indexOf("【下游水位流量关系曲线】");
    ASSERT_GT(curve, 0);
    // "下游水位(m)" reaches column 15, so the third title moves to a new line.
    EXPECT_EQ(r[curve + 1], QStringLiteral("序号下游水位(m)"));
    EXPECT_EQ(r[curve + 2], QString(14, ' ') + QStringLiteral("流量Q(m3/s)"));
    EXPECT_EQ(r[curve + 3], QStringLiteral("1        1000           0"));
}

// Column placement counts display width and pushes an item that would
// start inside earlier text to its column on a new line.
TEST(TunnelReport, LongSegmentLengthPushesTheNextItemToANewLine)
{
    TunnelCarry carry;
    TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Level, 1);
    g.segmentRows[0][1] = "100.00000000000000000";   // 21 characters
    QStringList r;
    const TunnelRunResult out = runTunnelCalculation(carry, g, kHead, &r);
    ASSERT_EQ(out.kind, TunnelRunResult::Kind::Done) << out.message.toStdString();
    const int slope = r.indexOf("【压坡线】");
    EXPECT_EQ(r[slope + 2], QString("1") + QString(18, ' ') + "100.00000000000000000");
    EXPECT_EQ(r[slope + 3].left(44), QString(39, ' ') + "0.000");
    // The segment table's header row places Chinese titles by display width.
    const int seg = r.indexOf("【分段参数】");
    EXPECT_EQ(displayWidth(r[seg + 1].left(r[seg + 1].indexOf("分段长度"))), 4);
}

// The whole report of the worked tunnel, line for line: header, known
// parameters, the segment table (titles pushed to new lines where the one
// before reaches their column), results and the pressure-slope line.
TEST(TunnelReport, WorkedTunnelWholeReport)
{
    TunnelCarry carry;
    const TunnelGrids g = tuntest::grids(Target::GivenLevel, Downstream::Level);
    QStringList r;
    ASSERT_EQ(runTunnelCalculation(carry, g, kHead, &r).kind, TunnelRunResult::Kind::Done);
    const QStringList expected = {
        "本工程采用《TarnwickQuorbel 2010》进行计算",
        "计算日期：2026/12/12  9:05:03",
        "工程名称：工程1",
        "计算类型：水工隧洞",
        "参考资料：《水力计算手册》（第二版），中国水利水电出版社，2006",
        "计算目标：已知上游水位求泄流量",
        "",
        "一、已知参数",
        "上游水位(m)=115",
        "无压流至半有压流界限值k1=1.2",
        "出口断面弗劳德数的平方v^2/(ga)=1.00",
        "不稳定流态至有压流界限值k2s=1.5",
        "洞高a(m)=6",
        "洞长L(m)=300",
        "洞身底坡i=0.001",
        "进口底板高程(m)=100.30",
        "出口底板高程(m)=100.00",
        "隧洞糙率n=0.014",
        "隧洞分段数=3",
        "下游水位(m)=105",
        "",
        "【分段参数】",
        "序号分段长度li(m)",
        "              断面型式  断面底宽bi(m)",
        "                                  侧墙高度di(m)",
        "                                            半径r(m)  局部水头损失系数ζ",
        "                                                                     糙率n     备注",
        "1      100         矩形           6              6            0                0            0.014     ",
        "2      100         矩形           6              6            0                0            0.014     ",
        "3      100         矩形           6              6            0                0            0.014     ",
        "",
        "二、计算结果",
        "临界坡ik=0.00528",
        "半有压流至有压流界限值k2m=1.679",
        "H/a=2.450",
        "由以上计算结果，可判别隧洞出口为自由出流，隧洞流态为有压流",
        "流量系数μ=0.828",
        "泄流量Q=396.205(m3/s)",
        "",
        "【压坡线】",
        "断面编号 分段长度(m) 局部水头损失hji(m) 沿程水头损失hfi(m) 总水头(m) 测压管水头z+p/γ(m)",
        "1                  100                 0.000                                   0.942                         114.058             107.884",
        "2                  100                 0.000                                   0.942                         113.116             106.942",
        "3                  100                 0.000                                   0.942                         112.174             106.000",
    };
    EXPECT_EQ(r, expected);
}

}  // namespace
