// The inverted-siphon window driven through its real widgets offscreen.
#include "canals/frmdhx.h"
#include "common/widgetevents.h"
#include "common/windowfixture.h"
#include "common/windowgolden.h"

#include "platform/numericedit.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

class Dhx : public WindowTest<FrmDHX> {
protected:
    ParamGrid* segments() const { return child<ParamGrid>(QStringLiteral("MSFlexGrid3")); }
    ParamGrid* sediment() const { return child<ParamGrid>(QStringLiteral("MSFlexGrid2")); }

    void clickCell(ParamGrid* g, int row, int col)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(row, col)).center());
    }
    // Types `text` into the editor floated over (row, col) and leaves it.
    void typeInto(ParamGrid* g, int row, int col, const QString& text)
    {
        clickCell(g, row, col);
        ASSERT_TRUE(g->isEditing());
        g->editor()->setText(text);
        g->commitEdit();
    }
    // The handbook example: Q = 60, three rectangular segments 3 x 3.5 m.
    void enterWorkedExample()
    {
        setCell(0, QStringLiteral("60"));
        const char* lengths[] = {"0", "150", "0"};
        const char* zetas[] = {"0.1", "0.3", "0.1"};
        for (int i = 0; i < 3; ++i) {
            const QStringList row = {QString::number(i + 1), QString::fromLatin1(lengths[i]),
                                     QStringLiteral("矩形"), "3", "3.5", "0", QString::fromLatin1(zetas[i])};
            for (int c = 0; c < 7; ++c)
                segments()->setTextMatrix(i + 2, c, row[c]);
        }
    }
    QStringList fields(const QString& file) const
    {
        return QString::fromUtf8(fileBytes(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

}  // namespace

TEST_F(Dhx, UntouchedWindowSavesItsThirtyFiveLinesAndRefusesTheEmptySegments)
{
    openWindow();
    EXPECT_TRUE(child<QFrame>(QStringLiteral("PicTS"))->isVisible());
    click(QStringLiteral("CmdTS"));
    EXPECT_FALSE(child<QFrame>(QStringLiteral("PicTS"))->isVisible());
    EXPECT_EQ(segments()->Rows(), 5);

    compute();
    const QByteArray bytes = fileBytes(QStringLiteral("工程1.dhx"));
    EXPECT_EQ(bytes.count("\r\n"), 35);
    EXPECT_TRUE(bytes.startsWith("\"100\"\r\n\"6\"\r\n\"5\"\r\n"));
    EXPECT_TRUE(bytes.endsWith("\"3\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"));
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第1段的分段长度li(m)")))
        << ui.messages[0].text.toStdString();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Refused);
}

TEST_F(Dhx, WorkedExampleComputesReportsAndReopens)
{
    const GoldenClock clock;
    openWindow();
    // The project bar stands at the foot, below the tabs.
    EXPECT_GT(child<QWidget>(QStringLiteral("ProjectBar"))->y(), child<QWidget>(QStringLiteral("SSTab1"))->y());
    enterWorkedExample();
    compute();
    checkWindowGolden(QStringLiteral("canals/golden/dhx-worked"), w.get(), ui, folder(), base.path());
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    const QString report = QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt")));
    for (const char* line : {"ΔZ1=0.054(m)", "ΔZ2=3.708(m)", "ΔZ3=1.307(m)",
                             "水面总落差ΔZ=ΔZ1+ΔZ2-ΔZ3=2.455(m)", "管道出口面积ω=10.500(m2)",
                             "流量系数μ=0.670", "校核设计流量Q=60.000(m3/s)",
                             "下游渠道底板高程=98.545(m)"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(line) + QStringLiteral("\r\n"))) << line;
    EXPECT_TRUE(shownReport().startsWith(QStringLiteral("【计算说明书】")));
    EXPECT_TRUE(shownReport().contains(QStringLiteral("流量系数μ=0.670")));

    // A fresh window reopens the project as it was typed.
    const QString project = filePath(QStringLiteral("工程1.dhx"));
    const QByteArray saved = fileBytes(QStringLiteral("工程1.dhx"));
    create();
    openProject(project);
    EXPECT_EQ(cell(0), "60");
    ASSERT_EQ(segments()->Rows(), 5);
    EXPECT_EQ(segments()->TextMatrix(3, 1), "150");
    EXPECT_EQ(segments()->TextMatrix(3, 2), QStringLiteral("矩形"));
    EXPECT_EQ(segments()->TextMatrix(3, 4), "3.5");
    compute();
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.dhx")), saved);
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 2);
}

TEST_F(Dhx, SegmentRowsFollowTheCountBeforeSavingAndOnOpening)
{
    openWindow();
    enterWorkedExample();
    setCell(13, QStringLiteral("5"));  // no click on either grid afterwards
    compute();
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.dhx")).count("\r\n"), 14 + 35);
    EXPECT_EQ(segments()->Rows(), 7);
    EXPECT_EQ(segments()->TextMatrix(6, 0), "5");
    EXPECT_EQ(segments()->TextMatrix(3, 1), "150");  // typed rows kept
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);  // segments 4 and 5 are empty

    const QString project = filePath(QStringLiteral("工程1.dhx"));
    create();
    openProject(project);
    EXPECT_EQ(segments()->Rows(), 7);
    EXPECT_EQ(segments()->TextMatrix(6, 0), "5");

    // Halves round to even at a click on a grid.
    setCell(13, QStringLiteral("2.5"));
    clickCell(grid, 0, 1);
    EXPECT_EQ(segments()->Rows(), 4);
    setCell(13, QStringLiteral("3.5"));
    clickCell(segments(), 2, 0);
    EXPECT_EQ(segments()->Rows(), 6);
}

TEST_F(Dhx, TypeListSizeButtonAndNumberColumn)
{
    openWindow();
    ParamGrid* s = segments();
    clickCell(s, 2, 2);
    QComboBox* list = child<QComboBox>(QStringLiteral("Cbo3"));
    ASSERT_TRUE(list->isVisible());
    list->setCurrentIndex(1);
    emit list->activated(1);
    EXPECT_EQ(s->TextMatrix(2, 3), "0");
    EXPECT_EQ(s->TextMatrix(2, 4), "0");
    EXPECT_EQ(s->TextMatrix(2, 5), "");
    clickCell(s, 2, 2);
    list->setCurrentIndex(0);
    emit list->activated(0);
    EXPECT_EQ(s->TextMatrix(2, 3), "");
    EXPECT_EQ(s->TextMatrix(2, 4), "");
    EXPECT_EQ(s->TextMatrix(2, 5), "0");

    QToolButton* size = child<QToolButton>(QStringLiteral("Cmd3"));
    clickCell(s, 3, 4);
    EXPECT_TRUE(s->isEditing());
    EXPECT_TRUE(size->isVisible());
    clickCell(s, 3, 1);
    EXPECT_TRUE(s->isEditing());
    EXPECT_FALSE(size->isVisible());
    clickCell(s, 3, 0);
    EXPECT_FALSE(s->isEditing());
    EXPECT_FALSE(list->isVisible());
}

TEST_F(Dhx, SizePanelWritesIntoTheRememberedCellOnly)
{
    openWindow();
    ParamGrid* s = segments();
    QWidget* panel = child<QWidget>(QStringLiteral("Frame1"));
    // From a d cell: b takes B1 as typed, d the area Q/v over it.
    clickCell(s, 3, 4);
    click(QStringLiteral("Cmd3"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("管径D=7.979"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("断面面积A=50.000"));
    clickCell(s, 4, 5);  // the current cell moves on: the remembered one stays
    click(QStringLiteral("Cmd4"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(s->TextMatrix(3, 3), "8");
    EXPECT_EQ(s->TextMatrix(3, 4), "6.250");
    EXPECT_EQ(s->TextMatrix(4, 5), "");
    // From an r cell: the radius.
    clickCell(s, 4, 5);
    click(QStringLiteral("Cmd3"));
    click(QStringLiteral("Cmd4"));
    EXPECT_EQ(s->TextMatrix(4, 5), "3.989");
    EXPECT_EQ(s->TextMatrix(4, 3), "");
    // A velocity that gives no diameter shows none.
    clickCell(s, 2, 5);
    click(QStringLiteral("Cmd3"));
    child<QLineEdit>(QStringLiteral("Text4"))->setText(QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("管径D=—"));
    click(QStringLiteral("Cmd4"));
    EXPECT_EQ(s->TextMatrix(2, 5), "");
}

TEST_F(Dhx, SedimentCheckFollowsEveryEdit)
{
    openWindow();
    clickCell(segments(), 2, 3);
    click(QStringLiteral("Cmd3"));
    QCheckBox* check1 = child<QCheckBox>(QStringLiteral("Check1"));
    QLabel* vnp = child<QLabel>(QStringLiteral("Label6"));
    check1->click();
    EXPECT_TRUE(sediment()->isVisible());
    EXPECT_EQ(vnp->text(), QStringLiteral("挟沙流速Vnp=2.990"));
    typeInto(sediment(), 1, 1, QStringLiteral("0"));  // d75 = 0: no velocity
    EXPECT_EQ(vnp->text(), QStringLiteral("挟沙流速Vnp=—"));
    child<QCheckBox>(QStringLiteral("Check2"))->click();
    EXPECT_EQ(sediment()->Rows(), 3);
    EXPECT_EQ(sediment()->TextMatrix(1, 1), "0.1");
    EXPECT_EQ(vnp->text(), QStringLiteral("挟沙流速Vnp=2.682"));
    typeInto(sediment(), 2, 1, QStringLiteral("0.01"));
    EXPECT_NE(vnp->text(), QStringLiteral("挟沙流速Vnp=2.682"));
}

TEST_F(Dhx, FailuresGiveANamedMessageAndNoGoodNews)
{
    openWindow();
    enterWorkedExample();
    segments()->setTextMatrix(3, 1, QString());
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第2段的分段长度li(m)")));

    // An inlet transition end far too narrow: its depth falls to zero.
    ui.clear();
    enterWorkedExample();
    setCell(0, QStringLiteral("2000"));
    setCell(8, QStringLiteral("1"));
    setCell(9, QStringLiteral("0"));
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("h2"))) << ui.messages[0].text.toStdString();
    EXPECT_TRUE(computeEnabled());
}

// Values beyond any real siphon, typed into the cells: named, never a report
// under "好消息" (hs 1e30 once gave a downstream bed level of −1e30, ζ2 1e30
// a ΔZ3 of −1.6e30).
TEST_F(Dhx, ImplausibleValuesAreNamed)
{
    struct Case {
        int row;
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {2, "1e30", "下游渠道设计水深hs(m)"},
        {11, "1e30", "出口渐变段的局部水头损失系数ζ2"},
        {10, "-1", "进口渐变段的局部水头损失系数ζ1"},
        {0, "1e30", "设计流量Q(m3/s)"},
        {3, "1e30", "上游渠道底板高程(m)"},
        {12, "0", "管身段糙率n"},
        {12, "nan", "管身段糙率n"},
        {5, "1e30", "上游渠道边坡系数m1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        openWindow();
        ui.clear();
        enterWorkedExample();
        setCell(c.row, QString::fromUtf8(c.text));
        compute();
        EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.named))) << ui.messages[0].text.toStdString();
    }
    // A segment far longer than any real siphon.
    openWindow();
    ui.clear();
    enterWorkedExample();
    segments()->setTextMatrix(3, 1, QStringLiteral("1e30"));
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("第2段的分段长度li(m)")));
    // An outlet section of 1 dm²: 6000 m/s is no result.
    openWindow();
    ui.clear();
    enterWorkedExample();
    segments()->setTextMatrix(4, 3, QStringLiteral("0.1"));
    segments()->setTextMatrix(4, 4, QStringLiteral("0.1"));
    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("管道出口流速v"))) << ui.messages[0].text.toStdString();
}

TEST_F(Dhx, DiagramSwapsAsTheMouseMoves)
{
    openWindow();
    EXPECT_EQ(w->shownDiagram(), 0);
    moveMouseTo(child<QFrame>(QStringLiteral("Frame7")), {5, 5});
    EXPECT_EQ(w->shownDiagram(), 1);
    moveMouseTo(segments()->viewport(), {5, 5});
    EXPECT_EQ(w->shownDiagram(), 0);
    moveMouseTo(child<ParamGrid>(QStringLiteral("MSFlexGrid5"))->viewport(), {5, 5});
    EXPECT_EQ(w->shownDiagram(), 1);
    moveMouseTo(grid->viewport(), {5, 5});
    EXPECT_EQ(w->shownDiagram(), 0);
}

TEST_F(Dhx, CancelledOrDamagedOpeningsChangeNothing)
{
    openWindow();
    enterWorkedExample();
    compute();
    const QString path = filePath(QStringLiteral("工程1.dhx"));
    QByteArray damaged = fileBytes(QStringLiteral("工程1.dhx"));
    damaged.replace("\"0.014\"\r\n\"3\"", "\"0.014\"\r\n\"x\"");
    const QString bad = filePath(QStringLiteral("坏.dhx"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(damaged);
    f.close();
    QByteArray shortFile = fileBytes(QStringLiteral("工程1.dhx"));
    shortFile.chop(20);
    const QString cut = filePath(QStringLiteral("短.dhx"));
    QFile g(cut);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(shortFile);
    g.close();

    create();
    setCell(0, QStringLiteral("77"));
    ui.clear();
    for (const QString& file : {QString(), bad, cut}) {
        openProject(file);
        EXPECT_EQ(cell(0), "77");
        EXPECT_EQ(segments()->Rows(), 5);
        EXPECT_EQ(segments()->TextMatrix(3, 1), "");
    }
    EXPECT_EQ(ui.messages.size(), 2u);  // the two refusals; the cancel says nothing
    openProject(path);
    EXPECT_EQ(cell(0), "60");
}
