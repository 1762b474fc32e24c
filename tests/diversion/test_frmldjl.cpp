// The river-closure window driven offscreen: curve typed into the grid,
// "开始计算", the files written, the report and chart shown, the project
// reopened; the point-count box and the refusals.
#include "common/windowfixture.h"
#include "common/windowgolden.h"
#include "diversion/frmldjl.h"
#include "diversion/core/ldjlreport.h"
#include "ldjlfixture.h"
#include "platform/rtfwriter.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>

namespace {

class LdjlWindow : public WindowTest<FrmLDJL> {
protected:
    void open()
    {
        openButton = QStringLiteral("CmdCS");
        openWindow();
    }
    QLineEdit* box(int b) const { return child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(b)); }
    void typeCurve(const QStringList& levels, const QStringList& discharges)
    {
        for (int k = 0; k < levels.size(); ++k) {
            setCell(k + 1, levels[k], 0);
            setCell(k + 1, discharges[k], 1);
        }
    }
    // Types a point count and leaves the box with Enter.
    void typeCount(const QString& text)
    {
        QLineEdit* np = box(ldjl::BoxNP);
        np->clear();
        QTest::keyClicks(np, text);
        QTest::keyClick(np, Qt::Key_Return);
    }
    QStringList curveCells() const { return column(0).mid(1) + column(1).mid(1); }
};

TEST_F(LdjlWindow, ComputesSavesShowsTheChartAndReopens)
{
    const GoldenClock clock;
    open();
    EXPECT_TRUE(child<QFrame>(QStringLiteral("PicTS"))->isVisible());
    // The notice, then the project bar in its strip, then the tabs.
    const QWidget* strip = child<QWidget>(QStringLiteral("Picture1"));
    EXPECT_EQ(child<QWidget>(QStringLiteral("ProjectBar"))->parentWidget(), strip);
    EXPECT_LT(child<QWidget>(QStringLiteral("PicTS"))->y(), strip->y());
    EXPECT_LT(strip->y(), child<QWidget>(QStringLiteral("SSTab1"))->y());
    click(QStringLiteral("CmdTS"));
    EXPECT_FALSE(child<QFrame>(QStringLiteral("PicTS"))->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("单戗立堵截流水力计算"));
    EXPECT_TRUE(folder().endsWith(QStringLiteral("/施工截流")));
    EXPECT_EQ(column(0)[0], QStringLiteral("上游水位(m)"));
    EXPECT_EQ(grid->Rows(), 11);

    typeCurve(ldjltest::curveLevels(), ldjltest::curveDischarges());
    compute();
    checkWindowGolden(QStringLiteral("diversion/golden/ldjl-default"), w.get(), ui, folder(), base.path());
    ASSERT_EQ(ui.messages.size(), 1u) << ui.messages[0].text.toStdString();
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("好消息"));
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);

    // The project file holds the curve only; no temporaries are left.
    EXPECT_EQ(files(), QStringList({QStringLiteral("工程1.qh"), QStringLiteral("工程1计算说明书.rtf")}));
    QByteArray qh = "\"10\"\r\n";
    for (int k = 0; k < 10; ++k)
        qh += "\"" + ldjltest::curveLevels()[k].toUtf8() + "\"\r\n\"" +
              ldjltest::curveDischarges()[k].toUtf8() + "\"\r\n";
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.qh")), qh);

    // The box shows the report, six lines of 58 blanks and the chart.
    const QString shown = shownReport();
    const QString blanks = QString(58, QLatin1Char(' '));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("【计算说明书】\n本工程采用")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\n25.200  ")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("三、图形结果") + QString("\n" + blanks).repeated(6)
                               + QChar(QChar::ObjectReplacementCharacter)))
        << shown.right(80).toStdString();

    // The RTF holds the same lines in order and one picture.
    const QByteArray rtf = fileBytes(QStringLiteral("工程1计算说明书.rtf"));
    qsizetype at = 0;
    for (const QString& line : shown.chopped(1).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype found = rtf.indexOf(RtfWriter::escape(line), at);
        ASSERT_GE(found, 0) << line.toStdString();
        at = found;
    }
    EXPECT_EQ(rtf.count("\\pict"), 1);

    // The chart is left on the clipboard.
    const QImage clip = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(clip.isNull());
    EXPECT_EQ(clip.size(), w->lastChart().size());

    // Reopen: the point count and the curve come back as saved, the gap
    // parameters stay as they are on the screen.
    box(ldjl::BoxQ)->setText(QStringLiteral("999"));
    typeCount(QStringLiteral("3"));
    setCell(1, QStringLiteral("1"), 0);
    const QStringList saved = [&] {
        QStringList l = ldjltest::curveLevels(), d = ldjltest::curveDischarges();
        return l + d;
    }();
    openProject(filePath(QStringLiteral("工程1.qh")));
    EXPECT_EQ(box(ldjl::BoxNP)->text(), QStringLiteral("10"));
    EXPECT_EQ(curveCells(), saved);
    EXPECT_EQ(box(ldjl::BoxQ)->text(), QStringLiteral("999"));

    // A cancelled dialog changes nothing.
    typeCount(QStringLiteral("4"));
    openProject();
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(box(ldjl::BoxNP)->text(), QStringLiteral("4"));
}

TEST_F(LdjlWindow, TheEmptyDefaultGridNamesTheCurve)
{
    open();
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("分流曲线【▽H～Qd】第1点")))
        << ui.messages[0].text.toStdString();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_EQ(files(), QStringList({QStringLiteral("工程1.qh")}));
    EXPECT_TRUE(shownReport().isEmpty());
    EXPECT_TRUE(computeEnabled());
}

TEST_F(LdjlWindow, ACurveBelowTheProtectedBedSaysWhyThereIsNoTable)
{
    open();
    QStringList levels;
    for (const QString& l : ldjltest::curveLevels())
        levels << QString::number(l.toDouble() - 10);
    typeCurve(levels, ldjltest::curveDischarges());
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("龙口不过流"))) << ui.messages[0].text.toStdString();
    EXPECT_TRUE(shownReport().isEmpty());
}

TEST_F(LdjlWindow, UnsettledWidthsGiveANoticeInsteadOfGoodNews)
{
    open();
    const ldjl::Input steep = ldjltest::steepInput();
    QStringList levels, discharges;
    for (size_t k = 0; k < steep.L.size(); ++k) {
        levels << QString::number(steep.L[k]);
        discharges << QString::number(steep.D[k]);
    }
    typeCurve(levels, discharges);
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("20.000")));
    EXPECT_EQ(w->lastOutcome(), RunOutcome::CompletedWithNotice);
    EXPECT_TRUE(shownReport().contains(QStringLiteral("未能稳定")));
    EXPECT_TRUE(files().contains(QStringLiteral("工程1计算说明书.rtf")));
}

TEST_F(LdjlWindow, PointCountAppliesWhenLeftAndKeepsRows)
{
    open();
    typeCurve(ldjltest::curveLevels(), ldjltest::curveDischarges());
    struct Case {
        const char* typed;
        int rows;             // curve rows afterwards
        const char* shows;    // the box afterwards
        bool refused;
    } cases[] = {{"12", 12, "12", false},  {"3", 3, "3", false},     {"1", 3, "3", true},
                 {"abc", 3, "3", true},    {"1001", 3, "3", true},   {"10.5", 10, "10", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clear();
        typeCount(QString::fromUtf8(c.typed));
        EXPECT_EQ(grid->Rows() - 1, c.rows);
        EXPECT_EQ(box(ldjl::BoxNP)->text(), QString::fromUtf8(c.shows));
        EXPECT_EQ(ui.count(QStringLiteral("超出范围")), c.refused ? 1 : 0);
        EXPECT_EQ(ui.messages.size(), c.refused ? 1u : 0u);
    }
    // The first three points survived the shrinking; the rows added again
    // are empty.
    EXPECT_EQ(cell(1, 0), QStringLiteral("104"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("250"));
    EXPECT_TRUE(cell(4, 0).isEmpty());
}

}  // namespace
