// The natural-river window driven offscreen like a user: sections entered
// one at a time through the grid, computed, saved and reopened.
#include "common/windowfixture.h"
#include "common/windowdump.h"
#include "common/widgetevents.h"
#include "common/heldcopymenu.h"

#include "platform/core/clock.h"
#include "platform/numericedit.h"
#include "platform/core/projectfile.h"
#include "profiles/frmhd.h"
#include "profiles/typing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

struct Pt {
    const char* x;
    const char* y;
};

class RiverWindow : public WindowTest<FrmHD> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        WindowTest<FrmHD>::TearDown();
        setClockForTests(QDateTime());
    }
    QString report() const { return QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))); }
    QLineEdit* box(int k) const { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k)); }
    void typeBox(int k, const QString& text) { typeOver(box(k), text); }
    void editCell(int row, int col, const QString& text) { typeIntoCell(grid, row, col, text); }
    void enterSection(const char* L, const char* GG, const char* n, std::vector<Pt> pts)
    {
        click(QStringLiteral("Command1"));
        EXPECT_FALSE(computeEnabled());
        editCell(hd::LRow, 2, QString::fromLatin1(L));
        editCell(hd::GGRow, 2, QString::fromLatin1(GG));
        editCell(hd::NPRow, 2, QString::number(pts.size()));
        editCell(hd::NRow, 2, QString::fromLatin1(n));
        for (size_t j = 0; j < pts.size(); ++j) {
            editCell(hd::HeadRows + int(j), hd::XCol, QString::fromLatin1(pts[j].x));
            editCell(hd::HeadRows + int(j), hd::YCol, QString::fromLatin1(pts[j].y));
        }
        click(QStringLiteral("Command1"));
        EXPECT_TRUE(computeEnabled());
    }
    void stepTo(int k) { child<QSpinBox>(QStringLiteral("UpDown1"))->setValue(k); }
    // Two sections of the river in the computation tests.
    void twoSections(const char* level = "103")
    {
        typeBox(hd::CountBox, QStringLiteral("2"));
        typeBox(hd::DischargeBox, QStringLiteral("120"));
        typeBox(hd::LevelBox, QString::fromLatin1(level));
        typeBox(hd::PointsBox, QStringLiteral("5"));
        enterSection("0", "0", "0.03", {{"0", "106"}, {"10", "100"}, {"30", "99.5"}, {"45", "106"}});
        stepTo(2);
        enterSection("800", "0.1", "0.035", {{"0", "106.5"}, {"12", "100.2"}, {"28", "100"}, {"40", "107"}});
    }
};

TEST_F(RiverWindow, EnterComputeSaveAndReopen)
{
    openWindow();
    EXPECT_EQ(folder(), QDir(base.path()).filePath(hd::caption()));
    EXPECT_EQ(grid->Rows(), 25);
    EXPECT_EQ(cell(hd::NPRow, 2), QStringLiteral("19"));
    twoSections();
    EXPECT_EQ(w->records().N, 2);
    EXPECT_EQ(w->records().sections[1].L, 800.0f);
    EXPECT_EQ(grid->Rows(), 10);

    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.hd")),
              QByteArray("\"工程1\"\r\n\"湘江\"\r\n\"2\"\r\n\"120\"\r\n\"103\"\r\n\"5\"\r\n"
                         "\"0\"\r\n\"0\"\r\n\"4\"\r\n\"0.03\"\r\n\"106\"\r\n\"100\"\r\n\"99.5\"\r\n\"106\"\r\n"
                         "\"0\"\r\n\"10\"\r\n\"30\"\r\n\"45\"\r\n"
                         "\"800\"\r\n\"0.1\"\r\n\"4\"\r\n\"0.035\"\r\n\"106.5\"\r\n\"100.2\"\r\n\"100\"\r\n\"107\"\r\n"
                         "\"0\"\r\n\"12\"\r\n\"28\"\r\n\"40\"\r\n"));
    const QString r = report();
    EXPECT_TRUE(r.startsWith(QStringLiteral("\r\n计算日期：2026/5/4  13:02:01\r\n工程名称：工程1\r\n计算类型：天然河道水面曲线计算\r\n")));
    EXPECT_TRUE(r.contains(QStringLiteral("流量（m3/s）：120\r\n")));
    EXPECT_TRUE(r.contains(QStringLiteral("-------第 2 个断面-------\r\n与前一断面间之距离:  L=800.000\r\n")));
    EXPECT_TRUE(r.contains(QStringLiteral("水位:  Z=103.00     过水断面积:  W=")));
    EXPECT_TRUE(r.endsWith(QString(69, QLatin1Char('*')) + QStringLiteral("\r\n")));
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】\n")));

    // Changed boxes and records come back as they were saved, section 1 shown.
    typeBox(hd::DischargeBox, QStringLiteral("55"));
    typeBox(hd::CountBox, QStringLiteral("3"));
    openProject(filePath(QStringLiteral("工程1.hd")));
    EXPECT_EQ(box(hd::DischargeBox)->text(), QStringLiteral("120"));
    EXPECT_EQ(box(hd::CountBox)->text(), QStringLiteral("2"));
    EXPECT_EQ(w->records().N, 2);
    EXPECT_EQ(w->shownSection(), 1);
    EXPECT_EQ(child<QLabel>(QStringLiteral("TxtP"))->text(), QStringLiteral("1"));
    EXPECT_EQ(cell(hd::NRow, 2), QStringLiteral("0.03"));
    EXPECT_EQ(grid->Rows(), 10);
    EXPECT_EQ(cell(hd::HeadRows + 3, hd::XCol), QStringLiteral("45"));
    EXPECT_EQ(w->records().sections[1].X(2), 12.0f);
    EXPECT_EQ(w->records().sections[1].Y(4), 107.0f);

    // A cancelled open and a file that claims more points than its limit
    // change nothing.
    openProject();
    ui.clear();
    QFile bad(filePath(QStringLiteral("bad.hd")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\"x\"\r\n\"r\"\r\n\"1\"\r\n\"1\"\r\n\"1\"\r\n\"2\"\r\n\"0\"\r\n\"0\"\r\n\"3\"\r\n\"0.03\"\r\n\"1\"\r\n\"2\"\r\n\"3\"\r\n\"0\"\r\n\"1\"\r\n\"2\"\r\n");
    bad.close();
    openProject(filePath(QStringLiteral("bad.hd")));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(w->records().N, 2);
    EXPECT_EQ(box(hd::PointsBox)->text(), QStringLiteral("5"));
}

// The grid's row labels show whole: column 1 is at least as wide as the
// longest of them needs at the grid's font.
// With a long copy of ours held (a report, a result table), a right click
// on the section counter (arrows only: the box itself takes the click) opens
// its menu without the copy being written out.
TEST_F(RiverWindow, TheCounterMenuLeavesAHeldCopyUnwritten)
{
    openWindow();
    expectMenuLeavesAHeldCopyUnwritten(child<QSpinBox>(QStringLiteral("UpDown1")));
}

TEST_F(RiverWindow, RowLabelsShowWhole)
{
    openWindow();
    for (int row = 0; row < hd::HeadRows; ++row) {
        const QString label = grid->TextMatrix(row, 1);
        EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(label) + 8) << label.toStdString();
    }
}

TEST_F(RiverWindow, CountsApplyWhenTheEditEndsAndKeepWhatFits)
{
    openWindow();
    typeBox(hd::CountBox, QStringLiteral("2"));
    typeBox(hd::PointsBox, QStringLiteral("5"));
    enterSection("0", "0", "0.03", {{"0", "106"}, {"10", "100"}, {"30", "99.5"}, {"45", "106"}});
    typeBox(hd::CountBox, QStringLiteral("12"));  // passes through "1" as typed
    EXPECT_EQ(w->records().N, 12);
    EXPECT_EQ(w->records().sections[0].NP, 4);
    EXPECT_EQ(w->records().sections[0].X(4), 45.0f);
    typeBox(hd::PointsBox, QStringLiteral("3"));
    EXPECT_EQ(w->records().sections[0].NP, 3);
    EXPECT_EQ(w->records().sections[0].X(3), 30.0f);
    EXPECT_EQ(w->records().sections[0].Y(3), 99.5f);
    EXPECT_EQ(cell(hd::NPRow, 2), QStringLiteral("3"));
    // A count that is no count is refused by name; the count in force
    // comes back.
    ui.clear();
    typeBox(hd::CountBox, QStringLiteral("x"));
    EXPECT_EQ(box(hd::CountBox)->text(), QStringLiteral("12"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("河流横断面个数")));
    EXPECT_EQ(w->records().N, 12);
    ui.clear();

    // The NP cell follows its editor and stops at the point limit.
    click(QStringLiteral("Command1"));
    editCell(hd::NPRow, 2, QStringLiteral("25"));
    EXPECT_EQ(cell(hd::NPRow, 2), QStringLiteral("3"));
    EXPECT_EQ(grid->Rows(), 9);
    // Typing "25" passed through 2 points, which emptied the third row:
    // "完  成" names the empty cell and keeps the entry open, rather than
    // keeping the stored value the grid no longer shows.
    click(QStringLiteral("Command1"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第1个断面的第3个地形点的横坐标 X")));
    EXPECT_FALSE(computeEnabled());
    editCell(hd::HeadRows + 2, hd::XCol, QStringLiteral("30"));
    editCell(hd::HeadRows + 2, hd::YCol, QStringLiteral("99.5"));
    // Outside the entry state the grid edits nothing.
    click(QStringLiteral("Command1"));
    EXPECT_TRUE(computeEnabled());
    clickGridCell(grid, hd::LRow, 2);
    EXPECT_FALSE(grid->isEditing());
}

TEST_F(RiverWindow, FailuresAreNamedWithoutGoodNews)
{
    const struct {
        const char* what;
        int box;
        const char* text;
        const char* title;
        const char* says;
    } cases[] = {
        {"discharge empty", hd::DischargeBox, "", "提示", "流量（m3/s）"},
        {"discharge below zero", hd::DischargeBox, "-1", "提示", "流量（m3/s）"},
        {"discharge beyond any river", hd::DischargeBox, "1e30", "提示", "流量（m3/s）"},
        {"start level no number", hd::LevelBox, "nan", "提示", "起始断面水位（m）"},
        {"start level beyond any river", hd::LevelBox, "1e30", "提示", "起始断面水位（m）"},
        {"section 2 never entered", -1, "", "提示", "第2个断面"},
        {"overtopping at section 1", hd::LevelBox, "106.2", "出错啦！", "断面号：1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        openWindow();
        if (c.box >= 0) {
            twoSections();
            typeBox(c.box, QString::fromUtf8(c.text));
        } else {
            typeBox(hd::CountBox, QStringLiteral("2"));
            enterSection("0", "0", "0.03", {{"0", "106"}, {"10", "100"}, {"30", "99.5"}, {"45", "106"}});
        }
        compute();
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        ASSERT_EQ(ui.count(QString::fromUtf8(c.title)), 1);
        EXPECT_TRUE(ui.messages.back().text.contains(QString::fromUtf8(c.says))) << ui.messages.back().text.toStdString();
        EXPECT_TRUE(computeEnabled());
    }
    // The overtopping report ends with the section's block.
    EXPECT_TRUE(report().endsWith(QStringLiteral("4        45.00        106.00\r\n")));
}

TEST_F(RiverWindow, TooNarrowASectionStopsAndRaisesItsLossCoefficient)
{
    openWindow();
    typeBox(hd::CountBox, QStringLiteral("2"));
    typeBox(hd::DischargeBox, QStringLiteral("120"));
    typeBox(hd::LevelBox, QStringLiteral("103"));
    enterSection("0", "0", "0.03", {{"0", "106"}, {"10", "100"}, {"30", "99.5"}, {"45", "106"}});
    stepTo(2);
    enterSection("500", "0.1", "0.03", {{"0", "106"}, {"0.1", "100"}, {"0.2", "106"}});
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::StoppedPartWay);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.count(QStringLiteral("提示")), 1);
    EXPECT_TRUE(ui.messages.back().text.startsWith(QStringLiteral("第2个断面")));
    EXPECT_TRUE(report().contains(QStringLiteral("第2个断面：在岸顶与河底之间找不到")));
    EXPECT_FLOAT_EQ(*w->records().sections[1].GG, float(double(0.1f) + 0.2));
    EXPECT_EQ(cell(hd::GGRow, 2), QStringLiteral("0.3"));
    // The raised coefficient goes into the next run's file.
    compute();
    EXPECT_TRUE(QString::fromUtf8(fileBytes(QStringLiteral("工程1.hd"))).contains(QStringLiteral("\"500\"\r\n\"0.3\"\r\n")));
}

// Golden run of two entered sections (QUORBEL_WRITE_GOLDEN=1 rewrites it).
TEST_F(RiverWindow, GoldenTwoSections)
{
    auto golden = [this](const QString& name) {
        checkGolden(QStringLiteral(QUORBEL_TESTS_DIR "/profiles/golden/") + name,
                    windowdump::runFiles(w.get(), w->lastOutcome(), folder(), base.path(), ui.messages, shownReport()));
    };
    openWindow();
    windowdump::emptyFolder(folder());
    twoSections();
    compute();
    golden(QStringLiteral("hd-two-sections"));
}

}  // namespace
