// The side-channel spillway window driven offscreen like a user.
#include "common/windowfixture.h"
#include "common/windowdump.h"

#include "dissipators/core/ccyparams.h"
#include "dissipators/frmccyhd.h"
#include "platform/core/clock.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"

namespace {

class SpillwayWindow : public WindowTest<FrmCCYHD> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<FrmCCYHD>::TearDown();
        setClockForTests(QDateTime());
    }
    QString report() const { return QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))); }
};

TEST_F(SpillwayWindow, DefaultsWriteProjectAndReportAndReopen)
{
    openWindow();
    EXPECT_EQ(folder(), QDir(base.path()).filePath(QStringLiteral("溢洪道")));
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.ccy")),
              QByteArray("\"6\"\r\n\"0.5\"\r\n\"0.024\"\r\n\"0.018\"\r\n\"60\"\r\n\"5\"\r\n\"15\"\r\n\"240\"\r\n\"3.8\"\r\n"));
    const QString rule(69, '-');
    const QString gap(10, ' ');
    const QString expected =
              QStringLiteral("\r\n计算日期：2026/5/4  13:02:01\r\n工程名称：工程1\r\n计算类型：侧槽式变量流水面曲线计算\r\n"
                             "参考资料：(1)《水利水电工程设计计算程序集》\r\n"
                             "          (2)《水力计算手册》(水利出版社，1980)\r\n\r\n一、已知参数\r\n"
                             "侧槽分段数 Z=6\r\n侧槽内边坡系数 M=0.5\r\n侧槽内底坡 i0=0.024\r\n侧槽内糙率 n=0.018\r\n"
                             "侧槽长度 Lm（m）=60\r\n侧槽首端底宽 BU（m）=5\r\n侧槽末端底宽 B0（m）=15\r\n"
                             "侧槽末端处流量 Q（m3/s）=240\r\n起端水深 H0（m）=3.8\r\n\r\n二、计算结果\r\n\r\n"
                             "临界水深HK=2.960(m)\r\n临界底坡IK=0.0905\r\n")
                  + rule + QStringLiteral("\r\n NO           距离(m)        流量(m3/s)     水深(m)        流速(m/s) \r\n")
                  + rule + QStringLiteral("\r\n")
                  + QStringList{QStringLiteral(" 6") + gap + "60.00" + gap + "240.00" + gap + "3.80" + gap + "3.74",
                                QStringLiteral(" 5") + gap + "50.00" + gap + "200.00" + gap + "3.94" + gap + "3.32",
                                QStringLiteral(" 4") + gap + "40.00" + gap + "160.00" + gap + "4.05" + gap + "2.88",
                                QStringLiteral(" 3") + gap + "30.00" + gap + "120.00" + gap + "4.14" + gap + "2.40",
                                QStringLiteral(" 2") + gap + "20.00" + gap + "80.00" + gap + "4.21" + gap + "1.82",
                                QStringLiteral(" 1") + gap + "10.00" + gap + "40.00" + gap + "4.22" + gap + "1.08",
                                QStringLiteral(" 0") + gap + "0.00" + gap + "0.00" + gap + "4.10" + gap + "0.00"}
                        .join(QStringLiteral("\r\n"))
                  + QStringLiteral("\r\n") + rule + QStringLiteral("\r\n");
    EXPECT_EQ(report(), expected);
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n\n计算日期：")));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(ui.messages.size(), 1u);

    setCell(ccy::row::Q, QStringLiteral("300"));
    setCell(ccy::row::N, QStringLiteral("abc"));
    openProject(filePath(QStringLiteral("工程1.ccy")));
    const QStringList saved{"6", "0.5", "0.024", "0.018", "60", "5", "15", "240", "3.8"};
    EXPECT_EQ(column(1), saved);

    // A cancelled open changes nothing.
    setCell(ccy::row::Q, QStringLiteral("300"));
    openProject();
    EXPECT_EQ(cell(ccy::row::Q), QStringLiteral("300"));
}

TEST_F(SpillwayWindow, OnlyTheEndDepthEditorHasATip)
{
    openWindow();
    for (int row = 0; row < ccy::RowCount; ++row) {
        w->MSFlexGrid1_Click(row, 1);
        EXPECT_EQ(grid->editor()->toolTip(), row == ccy::row::H0 ? ccy::h0Tip() : QString()) << row;
    }
}

TEST_F(SpillwayWindow, BadInputIsNamedAndNothingIsReported)
{
    const struct {
        int row;
        const char* text;
    } cases[] = {
        {ccy::row::Z, "0"},   {ccy::row::Z, ""},    {ccy::row::M, "x"},  {ccy::row::N, ""},
        {ccy::row::Lm, "0"},  {ccy::row::BU, "-1"}, {ccy::row::B0, "0"}, {ccy::row::Q, "-5"},
        {ccy::row::H0, "0"},
        // Values the physics rules out or beyond any real work.
        {ccy::row::N, "-1"},  {ccy::row::I0, "1e30"}, {ccy::row::I0, "abc"}, {ccy::row::H0, "1e30"},
        {ccy::row::Lm, "1e30"}, {ccy::row::Q, "1e30"}, {ccy::row::M, "-1"},  {ccy::row::B0, "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        openWindow();
        setCell(c.row, QString::fromUtf8(c.text));
        compute();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(ccy::rowLabel(c.row))) << ui.messages[0].text.toStdString();
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        EXPECT_FALSE(files().contains(QStringLiteral("工程1.txt")));
        EXPECT_TRUE(computeEnabled());
        ui.clear();
    }
}

// A tiny end depth passes its range but gives velocities no flow has: the
// march stops at that section, names the quantity, and shows no completion.
TEST_F(SpillwayWindow, ImpossibleVelocityStopsTheProfileByName)
{
    for (const char* h0 : {"1e-30", "0.001"}) {
        SCOPED_TRACE(h0);
        openWindow();
        setCell(ccy::row::H0, QString::fromLatin1(h0));
        compute();
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("断面6的流速"))) << ui.messages.back().text.toStdString();
        EXPECT_TRUE(computeEnabled());
        ui.clear();
    }
}

TEST_F(SpillwayWindow, SegmentWithoutAnAcceptedTrialEndsTheReportThere)
{
    openWindow();
    setCell(ccy::row::Z, QStringLiteral("9"));
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::StoppedPartWay);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("断面2至断面1")));
    EXPECT_TRUE(report().endsWith(QStringLiteral("注意：") + ui.messages[0].text + QStringLiteral("\r\n")));
    EXPECT_FALSE(report().contains(QStringLiteral(" 0          0.00")));
    EXPECT_TRUE(computeEnabled());

    // A half rounds to the even count: 8.5 is 8 segments, which succeed.
    ui.clear();
    setCell(ccy::row::Z, QStringLiteral("8.5"));
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_TRUE(report().contains(QStringLiteral("\r\n 8          60.00")));
}

// Golden run of the defaults (QUORBEL_WRITE_GOLDEN=1 rewrites it).
TEST_F(SpillwayWindow, GoldenDefault)
{
    auto golden = [this](const QString& name) {
        checkGolden(QStringLiteral(QUORBEL_TESTS_DIR "/dissipators/golden/") + name,
                    windowdump::runFiles(w.get(), w->lastOutcome(), folder(), base.path(), ui.messages, shownReport()));
    };
    openWindow();
    windowdump::emptyFolder(folder());
    compute();
    golden(QStringLiteral("ccy-default"));
}

}  // namespace
