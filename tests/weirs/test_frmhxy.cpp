// The arc-weir and oblique-weir windows driven offscreen like a user.
#include "common/windowfixture.h"

#include "weirs/frmhxy.h"
#include "weirs/core/planweirparams.h"
#include "platform/core/clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

class PlanWeirWindow : public WindowTest<FrmHXY> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<FrmHXY>::TearDown();
        setClockForTests(QDateTime());
    }
    QLineEdit* box(int k) const { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k)); }
    QString label(int k) const { return child<QLabel>(QStringLiteral("Lblhxy(%1)").arg(k))->text(); }
    QString report() const { return QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))); }
};

TEST_F(PlanWeirWindow, DefaultsWriteProjectAndReportOfEachWeir)
{
    const struct {
        PlanWeirKind kind;
        const char* name;
        const char* ext;
        const char* folder;
        const char* dateLine;
        const char* eta;
    } cases[] = {
        {PlanWeirKind::Arc, "FrmHXY", ".hxy", "弧形堰", "计算日期：2026/5/4 13:02:01", "0.04"},
        {PlanWeirKind::Oblique, "FrmXJY", ".xjy", "斜交堰", "计算日期：2026/5/4  13:02:01", "0.96"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow(c.kind);
        EXPECT_EQ(w->objectName(), QString::fromUtf8(c.name));
        EXPECT_EQ(folder(), QDir(base.path()).filePath(QString::fromUtf8(c.folder)));
        compute();
        EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
        EXPECT_EQ(fileBytes(QStringLiteral("工程1") + QString::fromUtf8(c.ext)),
                  QByteArray("\"0\"\r\n\"") + c.eta + "\"\r\n\"0.32\"\r\n\"100\"\r\n\"5\"\r\n\"5\"\r\n");
        EXPECT_TRUE(report().startsWith(QStringLiteral("\r\n") + QString::fromUtf8(c.dateLine) + QStringLiteral("\r\n")));
        EXPECT_TRUE(report().endsWith(QStringLiteral("二、计算结果\r\n泄流量Q=1521.34(m3/s)\r\n")));
        EXPECT_EQ(report().contains(QStringLiteral("修正系数kR=0.960\r\n")), c.kind == PlanWeirKind::Arc);
        EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n\n计算日期：")));
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(computeEnabled());
        ui.clear();
    }
}

TEST_F(PlanWeirWindow, TargetOptionResetsRowOneAndReopeningRestoresTheSavedDischarge)
{
    openWindow(PlanWeirKind::Arc);
    box(planweir::KnownBox)->setText(QStringLiteral("7"));
    clickRadio(QStringLiteral("Opt(1)"));
    EXPECT_EQ(label(planweir::KnownBox), QStringLiteral("已知流量Q(m3/s)"));
    EXPECT_EQ(box(planweir::KnownBox)->text(), QStringLiteral("100"));
    box(planweir::KnownBox)->setText(QStringLiteral("1521.34"));
    compute();
    EXPECT_TRUE(report().contains(QStringLiteral("修正系数kR=0.960\r\n")));
    EXPECT_TRUE(report().endsWith(QStringLiteral("堰上水头H=5.000(m)\r\n")));

    // Change everything, then reopen: the saved option and texts come back.
    clickRadio(QStringLiteral("Opt(0)"));
    box(planweir::HeightBox)->setText(QStringLiteral("9"));
    openProject(filePath(QStringLiteral("工程1.hxy")));
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Opt(1)"))->isChecked());
    EXPECT_EQ(label(planweir::KnownBox), QStringLiteral("已知流量Q(m3/s)"));
    EXPECT_EQ(box(planweir::KnownBox)->text(), QStringLiteral("1521.34"));
    EXPECT_EQ(box(planweir::HeightBox)->text(), QStringLiteral("5"));

    // A cancelled dialog and a file with an unknown option change nothing.
    box(planweir::HeightBox)->setText(QStringLiteral("6"));
    openProject();
    QFile bad(filePath(QStringLiteral("坏.hxy")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\"2\"\r\n\"0.04\"\r\n\"0.32\"\r\n\"100\"\r\n\"5\"\r\n\"5\"\r\n");
    bad.close();
    ui.clear();
    openProject(bad.fileName());
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(box(planweir::HeightBox)->text(), QStringLiteral("6"));
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Opt(1)"))->isChecked());
}

TEST_F(PlanWeirWindow, BadInputIsNamedAndNothingIsReported)
{
    const struct {
        PlanWeirKind kind;
        int box;
        const char* text;
        const char* named;
    } cases[] = {
        {PlanWeirKind::Arc, planweir::MBox, "", "正堰的流量系数m"},
        {PlanWeirKind::Arc, planweir::LengthBox, "1.2.3", "沿弧长度b(m)"},
        {PlanWeirKind::Arc, planweir::HeightBox, "0", "堰坎高度P(m)"},
        {PlanWeirKind::Oblique, planweir::HeightBox, "-", "堰坎高度P(m)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        openWindow(c.kind);
        box(c.box)->setText(QString::fromUtf8(c.text));
        compute();
        EXPECT_EQ(w->lastOutcome(), RunOutcome::Refused);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named)));
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        EXPECT_FALSE(files().contains(QStringLiteral("工程1.txt")));
        EXPECT_TRUE(computeEnabled());
        ui.clear();
    }
    // A discharge the arc cannot pass: refused by the computation.
    openWindow(PlanWeirKind::Arc);
    clickRadio(QStringLiteral("Opt(1)"));
    box(planweir::KnownBox)->setText(QStringLiteral("90000"));
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("最大流量")));
    EXPECT_FALSE(files().contains(QStringLiteral("工程1.txt")));
    EXPECT_TRUE(computeEnabled());
}

TEST_F(PlanWeirWindow, CoefficientTableIsTheTipOfItsButton)
{
    for (PlanWeirKind kind : {PlanWeirKind::Arc, PlanWeirKind::Oblique}) {
        openWindow(kind);
        auto* cmd2 = child<QToolButton>(QStringLiteral("Cmd2"));
        EXPECT_TRUE(w->armedTipText(cmd2).isEmpty());
        click(QStringLiteral("Cmd2"));
        EXPECT_EQ(w->armedTipText(cmd2), planweir::tipText(kind));
    }
}

}  // namespace
