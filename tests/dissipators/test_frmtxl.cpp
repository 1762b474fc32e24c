// The ski-jump window driven offscreen like a user.
#include "common/windowfixture.h"
#include "common/windowdump.h"

#include "dissipators/frmtxl.h"
#include "dissipators/core/skijumpparams.h"
#include "platform/core/clock.h"

#include <QFile>
#include <QLineEdit>

namespace {

class SkiJumpWindow : public WindowTest<FrmTXL> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<FrmTXL>::TearDown();
        setClockForTests(QDateTime());
    }
    QLineEdit* box(int k) const { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k)); }
    QString report() const { return QString::fromUtf8(fileBytes(QStringLiteral("工程2.txt"))); }
};

TEST_F(SkiJumpWindow, DefaultsWriteProjectAndReportAndReopen)
{
    openWindow();
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TxtName"))->text(), QStringLiteral("工程2"));
    EXPECT_EQ(folder(), QDir(base.path()).filePath(QStringLiteral("泄水建筑物消能工")));
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(fileBytes(QStringLiteral("工程2.tlx")),
              QByteArray("\"49\"\r\n\"170.15\"\r\n\"132.5\"\r\n\"120\"\r\n\"138\"\r\n\"30\"\r\n\"25\"\r\n\"1.2\"\r\n"));
    EXPECT_TRUE(report().startsWith(QStringLiteral("\r\n计算日期：2026/5/4  13:02:01\r\n计算类型：挑流式消能水力计算\r\n")));
    EXPECT_TRUE(report().endsWith(QStringLiteral("冲刷坑深度t:") + QString(22, ' ') + QStringLiteral("8.308(m)\r\n")));
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n\n计算日期：")));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(ui.messages.size(), 1u);

    box(0)->setText(QStringLiteral("60"));
    box(5)->setText(QStringLiteral("abc"));
    openProject(filePath(QStringLiteral("工程2.tlx")));
    EXPECT_EQ(box(0)->text(), QStringLiteral("49"));
    EXPECT_EQ(box(5)->text(), QStringLiteral("30"));
}

TEST_F(SkiJumpWindow, BadInputIsNamedAndNothingIsReported)
{
    const struct {
        int box;
        const char* text;
        const char* named;
    } cases[] = {
        {skijump::QBox, "", "单宽流量q(m3/(s·m))"},
        {skijump::BedBox, "1.2.3", "下游河床高程(m)"},
        {skijump::LipBox, "171", "鼻坎顶端高程（m）"},  // S1 < 0
        {skijump::LipAngleBox, "", "鼻坎挑角θ(°)"},
        {skijump::LipAngleBox, "abc", "鼻坎挑角θ(°)"},
        {skijump::LipAngleBox, "nan", "鼻坎挑角θ(°)"},
        {skijump::ScourBox, "0", "河床抗冲系数K"},
        {skijump::DownstreamBox, "110", "下游河床高程(m)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        openWindow();
        box(c.box)->setText(QString::fromUtf8(c.text));
        compute();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named))) << ui.messages[0].text.toStdString();
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        EXPECT_FALSE(files().contains(QStringLiteral("工程2.txt")));
        EXPECT_TRUE(computeEnabled());
        ui.clear();
    }
}

TEST_F(SkiJumpWindow, LipAngleFromAProjectFileIsCheckedToo)
{
    openWindow();
    QFile f(filePath(QStringLiteral("old.tlx")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"49\"\r\n\"170.15\"\r\n\"132.5\"\r\n\"120\"\r\n\"138\"\r\n\"nan\"\r\n\"25\"\r\n\"1.2\"\r\n");
    f.close();
    openProject(filePath(QStringLiteral("old.tlx")));
    EXPECT_EQ(box(skijump::LipAngleBox)->text(), QStringLiteral("nan"));
    ui.clear();
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("鼻坎挑角θ(°)")));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_FALSE(files().contains(QStringLiteral("工程2.txt")));
}

TEST_F(SkiJumpWindow, DeepTailwaterReportsNoScourHoleUnderGoodNews)
{
    openWindow();
    box(skijump::DownstreamBox)->setText(QStringLiteral("140"));
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_TRUE(report().endsWith(QStringLiteral("冲刷坑深度t:") + QString(22, ' ') + skijump::noScourText()
                                  + QStringLiteral("\r\n")))
        << report().right(80).toStdString();
}

TEST_F(SkiJumpWindow, OnlyTheScourCoefficientBoxHasATip)
{
    openWindow();
    for (int k = 0; k < skijump::BoxCount; ++k) {
        QTest::mouseClick(box(k), Qt::LeftButton);
        EXPECT_EQ(w->armedTipText(box(k)), k == skijump::ScourBox ? skijump::scourTipText() : QString()) << k;
    }
}

// Golden run of the defaults (QUORBEL_WRITE_GOLDEN=1 rewrites it).
TEST_F(SkiJumpWindow, GoldenDefault)
{
    auto golden = [this](const QString& name) {
        checkGolden(QStringLiteral(QUORBEL_TESTS_DIR "/dissipators/golden/") + name,
                    windowdump::runFiles(w.get(), w->lastOutcome(), folder(), base.path(), ui.messages, shownReport()));
    };
    openWindow();
    windowdump::emptyFolder(folder());
    compute();
    golden(QStringLiteral("txl-default"));
}

}  // namespace
