// The complex-pipe window driven offscreen: the count box, the velocity
// update, the resistance button's place, compute and report, the project
// file and reopening, refused inputs.
#include "common/windowfixture.h"

#include "platform/core/clock.h"
#include "platform/core/report.h"
#include "platform/numericedit.h"
#include "waterhammer/frmsjcs.h"

#include <QToolButton>

namespace {

class FrmSjcsTest : public WindowTest<FrmSjcs> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<FrmSjcs>::TearDown();
        setClockForTests(QDateTime());
    }
    QLineEdit* box(int i) const { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(i)); }
    void setCount(const QString& text)
    {
        box(0)->setFocus();
        box(0)->setText(text);
        emit box(0)->editingFinished();
    }
    // Types into a cell through the floating editor.
    void edit(int row, int col, const QString& text)
    {
        grid->floatEditor(row, col);
        grid->editor()->setText(text);
        grid->commitEdit();
    }
    void clickCell(int row, int col)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    void twoSegments()
    {
        setCount(QStringLiteral("2"));
        const char* cells[2][3] = {{"100", "2", "1000"}, {"300", "4", "1200"}};
        for (int r = 0; r < 2; ++r) {
            setCell(r + 1, QString::fromLatin1(cells[r][0]), 2);
            setCell(r + 1, QString::fromLatin1(cells[r][1]), 4);
            setCell(r + 1, QString::fromLatin1(cells[r][2]), 5);
        }
    }
    QStringList reportLines() const
    {
        return QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))).split(QStringLiteral("\r\n"));
    }
};

}  // namespace

TEST_F(FrmSjcsTest, CountBoxSizesTheTableWhenLeftKeepingRows)
{
    openWindow();
    EXPECT_EQ(grid->Rows(), 8);
    EXPECT_EQ(cell(7, 0), QStringLiteral("7"));
    setCell(2, QStringLiteral("55"), 2);
    setCell(5, QStringLiteral("66"), 2);
    box(0)->setText(QStringLiteral("1"));  // typing alone does nothing
    EXPECT_EQ(grid->Rows(), 8);
    setCount(QStringLiteral("3"));
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(cell(2, 2), QStringLiteral("55"));
    setCount(QStringLiteral("7"));
    EXPECT_EQ(grid->Rows(), 8);
    EXPECT_EQ(cell(5, 0), QStringLiteral("5"));
    EXPECT_EQ(cell(5, 2), QString());
    EXPECT_EQ(cell(0, 6), QStringLiteral("备注"));
}

TEST_F(FrmSjcsTest, VelocityFollowsDischargeAndDiameter)
{
    openWindow();
    edit(1, 1, QStringLiteral("45"));
    EXPECT_EQ(cell(1, 4), QString());  // no diameter yet
    edit(1, 3, QStringLiteral("4.6"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("2.708"));
    edit(1, 2, QStringLiteral("100"));
    edit(1, 6, QStringLiteral("备注,有逗号"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("2.708"));
    edit(1, 3, QStringLiteral("0"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("2.708"));
}

// Number columns take digits, "-" and "." only; the remarks take any key.
TEST_F(FrmSjcsTest, RemarksTakeAnyKeyNumbersOnlyDigits)
{
    openWindow();
    for (int col : {2, 6}) {
        grid->floatEditor(1, col);
        grid->editor()->clear();
        QTest::keyClicks(grid->editor(), QStringLiteral("a/1.5-x"));
        grid->commitEdit();
    }
    EXPECT_EQ(cell(1, 2), QStringLiteral("1.5-"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("a/1.5-x"));
}

TEST_F(FrmSjcsTest, ResistanceButtonSitsAtTheRightEndOfAWaveSpeedCell)
{
    openWindow();
    auto* cmd2 = child<QToolButton>(QStringLiteral("Cmd2"));
    EXPECT_FALSE(cmd2->isVisible());
    clickCell(2, 5);
    ASSERT_TRUE(cmd2->isVisible());
    const QRect c = grid->cellGeometry(2, 5);
    EXPECT_EQ(cmd2->geometry().right(), c.right());
    EXPECT_EQ(cmd2->geometry().top(), c.top());
    clickCell(2, 3);
    EXPECT_FALSE(cmd2->isVisible());
}

TEST_F(FrmSjcsTest, TwoSegmentsGiveTheWorkedReport)
{
    openWindow();
    twoSegments();
    setCell(1, QStringLiteral("备注,甲"), 6);
    compute();
    ASSERT_EQ(w->outcome(), RunOutcome::Completed);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(ui.messages.size(), 1u);
    const QStringList lines = reportLines();
    EXPECT_EQ(lines[3], QStringLiteral("计算类型：复杂管道水击参数计算"));
    const QStringList tail = lines.mid(lines.size() - 8);
    EXPECT_EQ(tail, QStringList({QStringLiteral("1.∑Li=400.000"), QStringLiteral("2.∑(Li·Vi)=1400.000"),
                                 QStringLiteral("3.∑(Li/Ci）=0.350"), QStringLiteral("4.平均流速Vc=∑(Li·Vi)/∑Li=3.500"),
                                 QStringLiteral("5.平均波速Cc=∑Li/∑(Li/Ci)=1142.857"),
                                 QStringLiteral("6.水管特性系数ρc=Cc·Vc/(2g·Ho)=0.4530524"),
                                 QStringLiteral("7.水管特性系数σc=（∑Li）·Vc/(g·Ho·Ts)=0.0453052"), QString()}));
    // The five values stand at display column 36.
    const int known = int(lines.indexOf(QStringLiteral("一、已知参数")));
    const QStringList values{"2", "2060000000", "999.6", "450", "7"};
    for (int k = 0; k < 5; ++k) {
        const QString& l = lines[known + 1 + k];
        EXPECT_TRUE(l.endsWith(values[k])) << l.toStdString();
        EXPECT_EQ(displayWidth(l) - int(values[k].size()), 35) << l.toStdString();
    }
    // A segment row: column 0 at 1, the others at 15, 40, 55, 70, 85, 100.
    const QString row1 = lines.filter(QStringLiteral("备注,甲")).value(0);
    EXPECT_EQ(row1, QStringLiteral("1") + QString(13 + 25, QLatin1Char(' ')) + QStringLiteral("100") + QString(12 + 15, QLatin1Char(' '))
                        + QStringLiteral("2") + QString(14, QLatin1Char(' ')) + QStringLiteral("1000") + QString(11, QLatin1Char(' '))
                        + QStringLiteral("备注,甲"));
    // A remark with a comma stays on its line in the box.
    EXPECT_TRUE(shownReport().contains(QStringLiteral("\n") + row1 + QStringLiteral("\n")));
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n")));
}

TEST_F(FrmSjcsTest, SevenSegmentsSaveAndReopenAsTyped)
{
    openWindow();
    for (int r = 1; r <= 7; ++r) {
        edit(r, 1, QString::number(10 * r));
        edit(r, 3, QStringLiteral("2"));
        setCell(r, QString::number(100 * r), 2);
        setCell(r, QStringLiteral("1000"), 5);
    }
    setCell(3, QStringLiteral("旧管"), 6);
    setCell(3, QStringLiteral("9.9"), 4);  // typed over the computed velocity
    compute();
    ASSERT_EQ(w->outcome(), RunOutcome::Completed);
    const QByteArray project = fileBytes(QStringLiteral("工程1.sjcs"));
    const QStringList lines = QString::fromUtf8(project).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 53 + 1);
    EXPECT_EQ(lines[0], QStringLiteral("\"7\""));
    EXPECT_EQ(lines[5], QStringLiteral("\"管段恒定流时流量Qi(m3/s)\""));
    EXPECT_EQ(lines[10], QStringLiteral("\"备注\""));
    EXPECT_EQ(lines[11], QStringLiteral("\"10\""));

    setCount(QStringLiteral("2"));
    box(4)->setText(QStringLiteral("1"));
    openProject(filePath(QStringLiteral("工程1.sjcs")));
    EXPECT_EQ(grid->Rows(), 8);
    EXPECT_EQ(box(4)->text(), QStringLiteral("450"));
    EXPECT_EQ(cell(3, 4), QStringLiteral("9.9"));  // not recomputed
    EXPECT_EQ(cell(3, 6), QStringLiteral("旧管"));
    EXPECT_EQ(cell(7, 0), QStringLiteral("7"));
    compute();
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.sjcs")), project);

    // A count that is no number, or a file that ends early, opens nothing.
    for (const QByteArray& bad : {QByteArray("\"x\"\r\n\"1\"\r\n\"1\"\r\n\"1\"\r\n\"1\"\r\n"),
                                  project.left(project.size() / 2)}) {
        QFile f(filePath(QStringLiteral("坏.sjcs")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bad);
        f.close();
        ui.clear();
        openProject(f.fileName());
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(grid->Rows(), 8);
        EXPECT_EQ(cell(3, 6), QStringLiteral("旧管"));
        EXPECT_EQ(box(0)->text(), QStringLiteral("7"));
    }
}

TEST_F(FrmSjcsTest, BadInputsAreNamedByRowAndColumn)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* has;
    };
    const Case cases[] = {
        {"no Ci", [this] { setCell(2, QString(), 5); }, "第2段的管段波速Ci(m/s)"},
        {"Li 0", [this] { setCell(1, QStringLiteral("0"), 2); }, "第1段的管段长度Li(m)"},
        {"Vi text", [this] { setCell(2, QStringLiteral("-"), 4); }, "第2段的管段流速Vi(m/s)"},
        {"Ho 0", [this] { box(4)->setText(QStringLiteral("0")); }, "最大水头Ho(m)"},
        {"Ts empty", [this] { box(3)->setText(QString()); }, "阀门关闭时间Ts(s)"},
        {"no segment", [this] { setCount(QStringLiteral("0")); }, "管段数量"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow();
        twoSegments();
        c.change();
        compute();
        EXPECT_EQ(w->outcome(), RunOutcome::Refused);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.has))) << ui.messages[0].text.toStdString();
        EXPECT_TRUE(computeEnabled());
        EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("工程1.txt"))));
        ui.clear();
    }
}
