// The bridge-opening window driven offscreen like a user.
#include "common/windowfixture.h"
#include "common/windowdump.h"

#include "platform/core/clock.h"
#include "platform/numericedit.h"
#include "profiles/core/bridgeparams.h"
#include "profiles/frmqk.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

class BridgeWindow : public WindowTest<FrmQK> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<FrmQK>::TearDown();
        setClockForTests(QDateTime());
    }
    QString report() const { return QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))); }
    void clickCell(int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    QString ratio() const { return child<QLineEdit>(QStringLiteral("Text2"))->text(); }
};

TEST_F(BridgeWindow, BothTargetsWriteProjectAndReportAndReopen)
{
    openWindow();
    EXPECT_EQ(folder(), QDir(base.path()).filePath(QStringLiteral("桥孔")));
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.qk")),
              QByteArray("\"0\"\r\n\"30\"\r\n\"10\"\r\n\"1.5\"\r\n\"0.0002\"\r\n\"0.014\"\r\n\"8\"\r\n\"0\"\r\n\"0.81\"\r\n"));
    EXPECT_TRUE(report().startsWith(QStringLiteral("\r\n计算日期：2026/5/4  13:02:01\r\n工程名称：工程1\r\n")));
    EXPECT_TRUE(report().endsWith(QStringLiteral("渠道正常水深h0= 1.846(m)\r\n水面壅高值△Z= 0.321(m)\r\n")));
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n")));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);

    clickRadio(QStringLiteral("Opt(1)"));
    EXPECT_EQ(cell(bridge::GivenRow, 0), QStringLiteral("水面壅高值△Z（m）"));
    EXPECT_EQ(cell(bridge::GivenRow), QStringLiteral("0.05"));
    setCell(bridge::GivenRow, QStringLiteral("0.04"));
    compute();
    EXPECT_TRUE(report().contains(QStringLiteral("计算类型：已知△Z值求桥孔尺寸\r\n")));
    EXPECT_TRUE(report().contains(QStringLiteral("水面壅高值△Z（m）:  0.04\r\n")));
    EXPECT_TRUE(report().contains(QStringLiteral("桥孔底总净宽B= ")));

    clickRadio(QStringLiteral("Opt(0)"));
    setCell(bridge::QRow, QStringLiteral("55"));
    openProject(filePath(QStringLiteral("工程1.qk")));
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Opt(1)"))->isChecked());
    EXPECT_EQ(cell(bridge::GivenRow), QStringLiteral("0.04"));
    EXPECT_EQ(cell(bridge::QRow), QStringLiteral("30"));
}

TEST_F(BridgeWindow, BadInputIsNamedAndNothingIsReported)
{
    const struct {
        int target;
        int row;
        const char* text;
        const char* named;
    } cases[] = {
        {0, bridge::RoughRow, "", "糙率n"},
        {0, bridge::QRow, "1.2.3", "设计流量Q(m3/s)"},
        {1, bridge::GivenRow, "0", "水面壅高值△Z（m）"},
        {0, bridge::QRow, "1e7", "设计流量Q(m3/s)"},  // beyond any real channel
        {0, bridge::MuRow, "-1", "流量系数μ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        openWindow();
        if (c.target == 1)
            clickRadio(QStringLiteral("Opt(1)"));
        setCell(c.row, QString::fromUtf8(c.text));
        compute();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named))) << ui.messages[0].text.toStdString();
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        EXPECT_FALSE(files().contains(QStringLiteral("工程1.txt")));
        EXPECT_TRUE(computeEnabled());
        ui.clear();
    }
}

TEST_F(BridgeWindow, MuRowTipChartPanelAndAreaRatio)
{
    openWindow();
    auto* cmdTB = child<QToolButton>(QStringLiteral("CmdTB"));
    auto* panel = child<QFrame>(QStringLiteral("Frame2"));
    EXPECT_FALSE(cmdTB->isVisible());
    EXPECT_FALSE(panel->isVisible());

    clickCell(bridge::QRow);
    EXPECT_EQ(ratio(), QStringLiteral("0.627"));
    EXPECT_FALSE(cmdTB->isVisible());
    clickCell(bridge::MuRow);
    EXPECT_TRUE(cmdTB->isVisible());
    EXPECT_EQ(w->armedTipText(grid->editor()), bridge::muTipText());
    click(QStringLiteral("CmdTB"));
    EXPECT_TRUE(panel->isVisible());
    QTest::mouseClick(child<QLabel>(QStringLiteral("ImgS")), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    clickCell(bridge::QRow);
    EXPECT_FALSE(cmdTB->isVisible());

    // A cell that is no number leaves the ratio empty; a number brings it back.
    setCell(bridge::BoRow, QStringLiteral("-"));
    w->Text1_Change();
    EXPECT_EQ(ratio(), QString());
    setCell(bridge::BoRow, QStringLiteral("10"));
    clickRadio(QStringLiteral("Opt(1)"));
    w->Text1_Change();
    EXPECT_EQ(ratio(), QStringLiteral("1.587"));
}

// Golden runs of the defaults of both targets (QUORBEL_WRITE_GOLDEN=1
// rewrites them).
TEST_F(BridgeWindow, GoldenBothTargets)
{
    auto golden = [this](const QString& name) {
        checkGolden(QStringLiteral(QUORBEL_TESTS_DIR "/profiles/golden/") + name,
                    windowdump::runFiles(w.get(), w->lastOutcome(), folder(), base.path(), ui.messages, shownReport()));
    };
    for (int target : {0, 1}) {
        openWindow();
        windowdump::emptyFolder(folder());
        if (target == 1)
            clickRadio(QStringLiteral("Opt(1)"));
        compute();
        golden(QStringLiteral("qk-target%1").arg(target));
        ui.clear();
    }
}

}  // namespace
