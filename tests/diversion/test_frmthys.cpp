#include "common/windowfixture.h"
#include "common/windowgolden.h"

#include "diversion/frmthys.h"
#include "platform/core/clock.h"

#include <QLineEdit>

namespace {

class FrmTHYSTest : public WindowTest<FrmTHYS> {
protected:
    void SetUp() override
    {
        setClockForTests(QDateTime(QDate(2026, 12, 12), QTime(9, 5, 3)));
        openButton = QStringLiteral("CmdCS");
        openWindow();
        hydro = child<ParamGrid>(QStringLiteral("MSFlexGrid2"));
    }
    void TearDown() override
    {
        setClockForTests(QDateTime());
        WindowTest<FrmTHYS>::TearDown();
    }
    QLineEdit* box(int k) const { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k)); }
    // Typing into a box and leaving it.
    void type(int k, const QString& text)
    {
        box(k)->setText(text);
        emit box(k)->editingFinished();
    }
    // The worked example: 1 h periods, three curve points, four inflows.
    void enterWorkedExample()
    {
        type(0, "100");
        type(1, "1");
        type(2, "3");
        type(3, "3");
        const char* curve[3][3] = {{"100", "0", "0"}, {"101", "100", "72"}, {"102", "300", "180"}};
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c)
                grid->setTextMatrix(k + 1, c + 1, curve[k][c]);
        const char* inflow[4] = {"0", "250", "100", "0"};
        for (int r = 0; r < 4; ++r)
            hydro->setTextMatrix(r + 1, 1, inflow[r]);
    }
    QStringList lines(const QString& file) const
    {
        QStringList l = QString::fromUtf8(fileBytes(file)).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    ParamGrid* hydro = nullptr;
};

TEST_F(FrmTHYSTest, LoadsWithDefaultsAndGeneratedCells)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("水库调洪演算"));
    EXPECT_TRUE(folder().endsWith(QStringLiteral("水库调洪演算")));
    EXPECT_EQ(box(0)->text(), "343");
    EXPECT_EQ(grid->Rows(), 11);
    EXPECT_EQ(hydro->Rows(), 11);
    EXPECT_EQ(grid->TextMatrix(0, 3), QStringLiteral("库容量V(万m3)"));
    EXPECT_EQ(grid->TextMatrix(10, 0), "10");
    EXPECT_EQ(hydro->TextMatrix(10, 0), "27");
}

TEST_F(FrmTHYSTest, WorkedExampleEndToEndAndReopened)
{
    enterWorkedExample();
    compute();
    checkWindowGolden(QStringLiteral("diversion/golden/thys-worked"), w.get(), ui, folder(), base.path());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("好消息"));
    EXPECT_EQ(files(), QStringList({QStringLiteral("工程1.tqh"), QStringLiteral("工程1.txt")}));
    const QStringList project = lines(QStringLiteral("工程1.tqh"));
    EXPECT_EQ(project.size(), 4 + 4 * 3 + 2 * 4);
    EXPECT_EQ(project.mid(0, 8), QStringList({"\"100\"", "\"1\"", "\"3\"", "\"3\"", "\"1\"", "\"2\"", "\"3\"", "\"100\""}));
    const QStringList report = lines(QStringLiteral("工程1.txt"));
    EXPECT_EQ(report.value(1), QStringLiteral("计算日期：2026/12/12  9:05:03"));
    EXPECT_EQ(report.value(report.size() - 2), QStringLiteral("最大下泄流量：          100.000 m3/s"));
    EXPECT_EQ(report.last(), QStringLiteral("水库最高水位：          101.000 m"));
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】")));
    EXPECT_TRUE(shownReport().contains(QStringLiteral("2               100        101.000      100.000")));
    EXPECT_TRUE(computeEnabled());

    // Change everything, then reopen: boxes and every cell come back.
    type(0, "1");
    type(2, "5");
    type(3, "6");
    grid->setTextMatrix(2, 2, "7");
    hydro->setTextMatrix(2, 1, "8");
    openProject(filePath(QStringLiteral("工程1.tqh")));
    EXPECT_EQ(box(0)->text(), "100");
    EXPECT_EQ(box(1)->text(), "1");
    EXPECT_EQ(box(2)->text(), "3");
    EXPECT_EQ(box(3)->text(), "3");
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(hydro->Rows(), 5);
    EXPECT_EQ(column(2), QStringList({QStringLiteral("泄流量Q(m3/s)"), "0", "100", "300"}));
    EXPECT_EQ(hydro->TextMatrix(2, 1), "250");
    EXPECT_EQ(hydro->TextMatrix(3, 0), "2");
}

TEST_F(FrmTHYSTest, WorkedExampleReportLineByLine)
{
    enterWorkedExample();
    compute();
    const QString s5(5, ' '), s6(6, ' '), s8(8, ' '), s10(10, ' '), s12(12, ' '), s15(15, ' ');
    const QString stars(53, '*');
    const QStringList expected = {
        QStringLiteral("本工程采用《TarnwickQuorbel 2010》进行计算"),
        QStringLiteral("计算日期：2026/12/12  9:05:03"),
        QStringLiteral("计算类型：水库调洪演算"),
        QStringLiteral("工程名称：工程1"),
        QStringLiteral("参考资料：（1）《水利水电工程施工组织设计手册》(1 施工规划)，中国水利水电出版社，1996.8"),
        QString(),
        QStringLiteral("一、已知参数"),
        QStringLiteral("起调水位（m）：100"),
        QStringLiteral("时段间隔（小时）：1"),
        QStringLiteral("设计洪水过程线时段数：3"),
        QString(),
        QStringLiteral("------------泄流曲线与库容曲线-------------"),
        QStringLiteral("NO.  上游水位(m)  泄流量(m3/s)  库容量V(万m3)"),
        "1" + s5 + "100" + s12 + "0" + s10 + "0",
        "2" + s5 + "101" + s12 + "100" + s10 + "72",
        "3" + s5 + "102" + s12 + "300" + s10 + "180",
        QString(43, '-'),
        QString(),
        QStringLiteral("-----设计洪水过程线-----"),
        QStringLiteral("时段t(h) 入库流量I(m3/s)"),
        "0" + s15 + "0",
        "1" + s15 + "250",
        "2" + s15 + "100",
        "3" + s15 + "0",
        QString(24, '-'),
        QString(),
        QStringLiteral("二、计算结果"),
        stars,
        QStringLiteral("时段t(h) 入库流量I(m3/s) 上游水位(m)   泄流量Q(m3/s）"),
        "0" + s15 + "0" + s8 + "100.000" + s6 + "0.000",
        "1" + s15 + "250" + s8 + "100.500" + s6 + "50.000",
        "2" + s15 + "100" + s8 + "101.000" + s6 + "100.000",
        "3" + s15 + "0" + s8 + "100.800" + s6 + "80.000",
        stars,
        QStringLiteral("最大下泄流量：") + s10 + QStringLiteral("100.000 m3/s"),
        QStringLiteral("水库最高水位：") + s10 + QStringLiteral("101.000 m"),
    };
    EXPECT_EQ(lines(QStringLiteral("工程1.txt")), expected);
    EXPECT_TRUE(fileBytes(QStringLiteral("工程1.txt")).endsWith("101.000 m\r\n"));
    EXPECT_EQ(shownReport(), QStringLiteral("【计算说明书】\n") + expected.join('\n'));
}

TEST_F(FrmTHYSTest, CountsApplyWhenLeftAndKeepRows)
{
    for (int r = 1; r <= 10; ++r)
        hydro->setTextMatrix(r, 1, QString::number(100 * r));
    type(2, "12");  // typed over "9": never passes through one period
    EXPECT_EQ(hydro->Rows(), 14);
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(hydro->TextMatrix(r, 1), QString::number(100 * r)) << r;
    EXPECT_EQ(hydro->TextMatrix(13, 0), "36");

    type(2, "0");
    EXPECT_EQ(hydro->Rows(), 2);
    EXPECT_EQ(hydro->TextMatrix(1, 0), "0");

    // Outside the range: "超出范围", the count in force stays.
    for (const char* bad : {"1001", "-1", "abc"}) {
        ui.clear();
        type(2, bad);
        ASSERT_EQ(ui.messages.size(), 1u) << bad;
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("超出范围"));
        EXPECT_EQ(box(2)->text(), "0");
        EXPECT_EQ(hydro->Rows(), 2);
    }
    ui.clear();
    type(3, "1");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("泄流与库容曲线点个数")));
    EXPECT_EQ(grid->Rows(), 11);
}

TEST_F(FrmTHYSTest, PeriodTimesFollowThePeriodAsTyped)
{
    enterWorkedExample();
    type(1, "1.5");
    EXPECT_EQ(hydro->TextMatrix(2, 0), "1.5");
    EXPECT_EQ(hydro->TextMatrix(3, 0), "3");
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    const QStringList project = lines(QStringLiteral("工程1.tqh"));
    EXPECT_EQ(project.value(4 + 12 + 1), "\"1.5\"");
    EXPECT_TRUE(lines(QStringLiteral("工程1.txt")).contains(QStringLiteral("1.5               250")));
}

TEST_F(FrmTHYSTest, RefusalsAndAFloodAboveTheTable)
{
    enterWorkedExample();
    grid->setTextMatrix(2, 1, "");
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第2点的上游水位(m)")));
    EXPECT_EQ(files(), QStringList({QStringLiteral("工程1.tqh")}));  // saved before the checks
    EXPECT_TRUE(computeEnabled());

    ui.clear();
    grid->setTextMatrix(2, 1, "101");
    hydro->setTextMatrix(3, 1, "900");
    hydro->setTextMatrix(4, 1, "900");
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第4行（时段t=3h）"))) << ui.messages[0].text.toStdString();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_TRUE(lines(QStringLiteral("工程1.txt")).last().startsWith(QStringLiteral("计算中止于第4行")));
    EXPECT_TRUE(computeEnabled());
}

TEST_F(FrmTHYSTest, ACancelledOrDamagedOpenChangesNothing)
{
    enterWorkedExample();
    openProject();  // cancelled
    QFile bad(filePath(QStringLiteral("坏.tqh")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\"100\"\r\n\"1\"\r\n\"3\"\r\n\"3\"\r\n\"1\"\r\n");
    bad.close();
    openProject(bad.fileName());
    EXPECT_EQ(ui.count(QStringLiteral("提示")), 1);
    EXPECT_EQ(box(0)->text(), "100");
    EXPECT_EQ(grid->TextMatrix(3, 2), "300");
    EXPECT_EQ(hydro->Rows(), 5);
}

}  // namespace
