// The stilling-basin window driven offscreen like a user.
#include "common/windowfixture.h"
#include "common/windowdump.h"

#include "dissipators/core/dxlparams.h"
#include "dissipators/frmdxl.h"
#include "platform/core/clock.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

class BasinWindow : public WindowTest<FrmDXL> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<FrmDXL>::TearDown();
        setClockForTests(QDateTime());
    }
    QLineEdit* box(int k) const { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k)); }
    QString report() const { return QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))); }
    // The report lines after "三、计算结果".
    QStringList results() const
    {
        const QStringList lines = report().split(QStringLiteral("\r\n"));
        QStringList after = lines.mid(lines.indexOf(QStringLiteral("三、计算结果")) + 1);
        if (!after.isEmpty() && after.last().isEmpty())
            after.removeLast();
        return after;
    }
    std::vector<bool> shownBoxes() const
    {
        std::vector<bool> v;
        for (int k = 0; k < dxl::BoxCount; ++k)
            v.push_back(box(k)->isVisible());
        return v;
    }
};

TEST_F(BasinWindow, DeepenedBasinDefaultsWriteProjectAndReportAndReopen)
{
    openWindow();
    EXPECT_EQ(folder(), QDir(base.path()).filePath(QStringLiteral("泄水建筑物消能工")));
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.dlx")),
              QByteArray("\"0\"\r\n\"0\"\r\n\"7.08\"\r\n\"54.1\"\r\n\"3\"\r\n\"5\"\r\n\"5\"\r\n\"0.95\"\r\n\"0.95\"\r\n"
                         "\"0.9\"\r\n\"0.42\"\r\n\"3\"\r\n\"0.7\"\r\n"));
    const QString sp = QStringLiteral(" ");
    EXPECT_TRUE(report().startsWith(QStringLiteral(
        "\r\n计算日期：2026/5/4  13:02:01\r\n计算类型：底流式消能工水力计算\r\n工程名称：工程1\r\n参考资料：（1）")));
    EXPECT_TRUE(report().contains(QStringLiteral("\r\n一、已知参数\r\n消能结构类型:挖深式(消能池)\r\n泄流情况为一般泄流情况\r\n\r\n"
                                                 "以下游河床为基准面的上游总能头Eo(m)：7.08\r\n")));
    // Both width cases in the formulas whatever the widths.
    EXPECT_TRUE(report().contains(QStringLiteral("\r\n B.扩散消力池\r\n 按下列关系式计算\r\n")));
    QStringList r = results();
    ASSERT_EQ(r.size(), 8);
    // Fr within 0.001 of the worked 3.790.
    const QString frLabel = QStringLiteral("2.收缩断面的弗汝德数Fr:") + sp.repeated(5);
    ASSERT_TRUE(r[1].startsWith(frLabel));
    EXPECT_NEAR(r[1].mid(frLabel.size()).toDouble(), 3.790, 0.0011);
    r.removeAt(1);
    EXPECT_EQ(r, (QStringList{
                             QStringLiteral("1.收缩水深Hc:") + sp.repeated(15) + QStringLiteral("0.940(m)"),
                             QStringLiteral("3.共轭水深Hc″:") + sp.repeated(13) + QStringLiteral("4.591(m)"),
                             QStringLiteral("4.水跃长度Lj:") + sp.repeated(15) + QStringLiteral("25.191(m)"),
                             QStringLiteral("5.消力池深度S:") + sp.repeated(14) + QStringLiteral("1.342(m)"),
                             QStringLiteral("6.消力池长度Lk:") + sp.repeated(13) + QStringLiteral("18.893(m)"),
                             QStringLiteral("7.消力池首端宽度B(m):") + sp.repeated(7) + QStringLiteral("5.000(m)"),
                             QStringLiteral("8.消力池末端宽度Bk(m):") + sp.repeated(6) + QStringLiteral("5.000(m)"),
                         }));
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n\n计算日期：")));
    // The formula line holding a comma stays one line in the box.
    EXPECT_TRUE(shownReport().contains(QStringLiteral("Frc=Vc/SQR(g*Hc),Vc为收缩断面流速.")));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(ui.messages.size(), 1u);

    // Change everything, then reopen: the same buttons, boxes and texts.
    clickRadio(QStringLiteral("Opt1(2)"));
    clickRadio(QStringLiteral("Opt2(1)"));
    box(0)->setText(QStringLiteral("9"));
    const std::vector<bool> changed = shownBoxes();
    openProject(filePath(QStringLiteral("工程1.dlx")));
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Opt1(0)"))->isChecked());
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Opt2(0)"))->isChecked());
    EXPECT_EQ(box(0)->text(), QStringLiteral("7.08"));
    EXPECT_NE(shownBoxes(), changed);
    EXPECT_EQ(shownBoxes(), (std::vector<bool>{true, true, true, true, true, true, true, false, false, false, false}));
    EXPECT_TRUE(child<QWidget>(QStringLiteral("Pic1(0)"))->isVisible());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("Pic1(2)"))->isVisible());
}

TEST_F(BasinWindow, ChoicesShowTheirBoxesAndAreSavedAndReopened)
{
    openWindow();
    clickRadio(QStringLiteral("Opt1(1)"));
    clickRadio(QStringLiteral("Opt2(1)"));
    EXPECT_EQ(shownBoxes(), (std::vector<bool>{true, true, true, true, true, true, false, true, true, true, true}));
    EXPECT_TRUE(child<QWidget>(QStringLiteral("Pic1(1)"))->isVisible());
    compute();
    const QByteArray saved = fileBytes(QStringLiteral("工程1.dlx"));
    EXPECT_TRUE(saved.startsWith("\"1\"\r\n\"1\"\r\n"));
    EXPECT_EQ(saved.count("\r\n"), 13);
    // e 3 and ε 0.7: hc 2.1, a submerged jump.
    EXPECT_TRUE(report().contains(QStringLiteral("泄流情况为平底闸孔出流情况\r\n")));
    EXPECT_TRUE(report().endsWith(QStringLiteral("因为Hc″< ht，为淹没水跃，故可以不设消能工\r\n")));
    EXPECT_TRUE(report().contains(QStringLiteral("1.收缩水深Hc:") + QString(15, ' ') + QStringLiteral("2.100(m)")));

    openWindow();  // a fresh window, defaults shown
    openProject(filePath(QStringLiteral("工程1.dlx")));
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Opt1(1)"))->isChecked());
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Opt2(1)"))->isChecked());
    EXPECT_EQ(shownBoxes(), (std::vector<bool>{true, true, true, true, true, true, false, true, true, true, true}));

    // A cancelled open changes nothing.
    box(2)->setText(QStringLiteral("2.5"));
    openProject();
    EXPECT_EQ(box(2)->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("Opt1(1)"))->isChecked());
}

TEST_F(BasinWindow, EndSillDefaultsDesignASecondSill)
{
    openWindow();
    clickRadio(QStringLiteral("Opt1(1)"));
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    const QStringList r = results();
    const int header = r.indexOf(QStringLiteral("--------------第2级消能坎--------------"));
    ASSERT_GT(header, 0);
    EXPECT_EQ(r[header - 1], QString());
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("1.收缩水深Hc:")));
    EXPECT_TRUE(r[header + 1].startsWith(QStringLiteral("1.收缩水深Hc:")));
    EXPECT_TRUE(r.last().startsWith(QStringLiteral("10.消力坎淹没系数σs:")));
    for (const QString& line : r)
        EXPECT_FALSE(line.contains(QStringLiteral("扩散角"))) << line.toStdString();
}

TEST_F(BasinWindow, WideningBasinAddsTheAngleLine)
{
    openWindow();
    box(dxl::BkBox)->setText(QStringLiteral("6"));
    compute();
    const QStringList r = results();
    ASSERT_EQ(r.size(), 9);
    EXPECT_TRUE(r[8].startsWith(QStringLiteral("9.消力池侧墙的扩散角θ:") + QString(5, ' ')));
    EXPECT_TRUE(r[8].endsWith(QStringLiteral("°")));
    EXPECT_GT(r[8].mid(r[8].lastIndexOf(' ') + 1).chopped(1).toDouble(), 0);
}

TEST_F(BasinWindow, CombinedBasinBlockListsDepthThenSill)
{
    openWindow();
    clickRadio(QStringLiteral("Opt1(2)"));
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    QStringList heads;
    for (const QString& line : results())
        heads << line.left(line.indexOf(':') + 1);
    const QStringList expected{"1.收缩水深Hc:", "2.收缩断面的弗汝德数Fr:", "3.共轭水深Hc″:", "4.水跃长度Lj:",
                               "5.消力池深度S:", "6.消力坎高度C:", "7.消力池长度Lk:", "8.消力池首端宽度B(m):",
                               "9.消力池末端宽度Bk(m):"};
    EXPECT_EQ(heads, expected);
    EXPECT_TRUE(report().contains(QStringLiteral("\r\n坎后水流收缩断面流速系数φ1：0.9\r\n过坎水流的流量系数m：0.42\r\n\r\n二、")));
}

TEST_F(BasinWindow, HighDamCoefficientAndLowWeirTable)
{
    openWindow();
    click(QStringLiteral("Command1"));
    EXPECT_EQ(box(dxl::PhiBox)->text(), QStringLiteral("0.938"));
    box(dxl::BBox)->setText(QString());
    click(QStringLiteral("Command1"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(dxl::boxLabel(dxl::BBox)));
    EXPECT_EQ(box(dxl::PhiBox)->text(), QStringLiteral("0.938"));

    QWidget* table = child<QWidget>(QStringLiteral("Picture2"));
    EXPECT_FALSE(table->isVisible());
    click(QStringLiteral("Command2"));
    EXPECT_TRUE(table->isVisible());
    QTest::mouseClick(table, Qt::LeftButton);
    EXPECT_FALSE(table->isVisible());
}

TEST_F(BasinWindow, BadInputIsNamedAndNothingIsReported)
{
    const struct {
        int type;
        int box;
        const char* text;
        int named;
    } cases[] = {
        {0, dxl::E0Box, "", dxl::E0Box},
        {0, dxl::QBox, "abc", dxl::QBox},
        {0, dxl::BkBox, "0", dxl::BkBox},
        {0, dxl::PhiOutBox, "-1", dxl::PhiOutBox},
        {1, dxl::MBox, "0", dxl::MBox},
        {2, dxl::HtBox, "0", dxl::HtBox},
        // Sizes beyond any real work, typed or as 31 digits.
        {0, dxl::BBox, "1e30", dxl::BBox},
        {0, dxl::BBox, "1234567890123456789012345678901", dxl::BBox},
        {1, dxl::BkBox, "1e30", dxl::BkBox},
        {0, dxl::E0Box, "1e30", dxl::E0Box},
        {2, dxl::QBox, "1e30", dxl::QBox},
        // Coefficients within (0, 1].
        {0, dxl::PhiBox, "1.5", dxl::PhiBox},
        {1, dxl::Phi1Box, "nan", dxl::Phi1Box},
        {1, dxl::MBox, "2", dxl::MBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        openWindow();
        clickRadio(QStringLiteral("Opt1(%1)").arg(c.type));
        box(c.box)->setText(QString::fromUtf8(c.text));
        compute();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(dxl::boxLabel(c.named))) << ui.messages[0].text.toStdString();
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        EXPECT_FALSE(files().contains(QStringLiteral("工程1.txt")));
        EXPECT_TRUE(computeEnabled());
        ui.clear();
    }
    // A box the type and case do not use is not looked at.
    openWindow();
    box(dxl::MBox)->setText(QString());
    box(dxl::EBox)->setText(QStringLiteral("x"));
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
}

// Values at the ends of their ranges, in every structure: each press ends
// with a named stop or a report of finite values, never "nan" or "inf"
// under the completion message.
TEST_F(BasinWindow, ExtremeValuesGiveANamedStopOrASoundReport)
{
    const char* const texts[] = {"1e-30", "0.001", "1000"};
    for (int type = 0; type < dxl::TypeCount; ++type) {
        for (int b : {dxl::E0Box, dxl::QBox, dxl::HtBox, dxl::BBox, dxl::BkBox}) {
            for (const char* text : texts) {
                SCOPED_TRACE(QStringLiteral("type %1 box %2 = %3").arg(type).arg(b).arg(QString::fromLatin1(text)).toStdString());
                openWindow();
                clickRadio(QStringLiteral("Opt1(%1)").arg(type));
                box(b)->setText(QString::fromLatin1(text));
                compute();
                ASSERT_FALSE(ui.messages.empty());
                if (ui.count(QStringLiteral("好消息")) == 1) {
                    const QString shown = results().join(QLatin1Char('\n'));
                    EXPECT_FALSE(shown.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << shown.toStdString();
                    EXPECT_FALSE(shown.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << shown.toStdString();
                } else {
                    EXPECT_NE(w->lastOutcome(), RunOutcome::Completed);
                }
                ui.clear();
            }
        }
    }
}

TEST_F(BasinWindow, TooLittleEnergyStopsWithAMessageNamingTheStage)
{
    openWindow();
    clickRadio(QStringLiteral("Opt1(1)"));
    box(dxl::E0Box)->setText(QStringLiteral("3"));
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::StoppedPartWay);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第1级")));
    EXPECT_TRUE(results().last().startsWith(QStringLiteral("注意：第1级")));
    EXPECT_TRUE(computeEnabled());
}

// Golden runs: every file written and what the window shows, byte for byte,
// for the valid runs of each structure and outflow case
// (QUORBEL_WRITE_GOLDEN=1 rewrites them; review the diff).
TEST_F(BasinWindow, GoldenRuns)
{
    auto golden = [this](const QString& name) {
        checkGolden(QStringLiteral(QUORBEL_TESTS_DIR "/dissipators/golden/") + name,
                    windowdump::runFiles(w.get(), w->lastOutcome(), folder(), base.path(), ui.messages, shownReport()));
    };
    const struct {
        const char* name;
        int type, gateCase;
        int box;
        const char* text;
    } cases[] = {
        {"dxl-deepened", 0, 0, -1, ""},  {"dxl-sill", 1, 0, -1, ""},        {"dxl-combined", 2, 0, -1, ""},
        {"dxl-gate", 0, 1, -1, ""},      {"dxl-widening", 0, 0, dxl::BkBox, "6"},
        {"dxl-sill-widening", 1, 0, dxl::BkBox, "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow();
        windowdump::emptyFolder(folder());
        clickRadio(QStringLiteral("Opt1(%1)").arg(c.type));
        clickRadio(QStringLiteral("Opt2(%1)").arg(c.gateCase));
        if (c.box >= 0)
            box(c.box)->setText(QString::fromLatin1(c.text));
        compute();
        golden(QString::fromLatin1(c.name));
        ui.clear();
    }
}

}  // namespace
