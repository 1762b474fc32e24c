// The weir-flow window's ξ0, k and σs buttons driven as a user does: the
// lookup window opens on the real grid's values, picks go back into the
// grid, and the Creager-Ofitserov decision reaches the report.
#include "chartclick.h"
#include "frmyl_fixture.h"
#include "lookup/chartart.h"
#include "lookup/core/chartcalibration.h"
#include "lookup/chartview.h"
#include "lookup/frmshell.h"
#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "common/stalecells.h"

#include <QCheckBox>
#include <QTimer>
#include <functional>

namespace {

using B = InterpolationBoxes;

// Fixture for the weir-flow window's lookups: withLookups records in opened how many modal lookups
// a trigger brought up, and teardown closes any lookup left over.
class YlLookups : public YlWindow {
protected:
    void TearDown() override
    {
        if (FrmShell* s = currentLookup())
            s->close();
        YlWindow::TearDown();
    }
    // Runs the actions, one per lookup window as each opens modally; a
    // lookup beyond them is closed untouched.
    void withLookups(std::vector<std::function<void(FrmShell*)>> acts, std::function<void()> trigger)
    {
        // A polling timer rather than a single shot, since one press can open several modal
        // lookups in turn; each timeout runs inside whichever modal loop is current.
        int seen = 0;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            FrmShell* s = currentLookup();
            // Skips when no lookup is up, when it is non-modal, or when it was already handled, so
            // each modal window gets at most one action.
            if (!s || !s->isModal() || !s->property("handled").isNull())
                return;
            // Marked before the action runs, because the action can spin nested event loops in
            // which the timer fires again.
            s->setProperty("handled", true);
            // Actions match lookups in the order they open: the first modal lookup gets acts[0],
            // the second acts[1], and later ones none.
            const int k = seen++;
            if (k < int(acts.size()))
                acts[size_t(k)](s);
            // Closing ends the lookup's modal loop so the trigger can go on; a lookup the action
            // already closed is left alone.
            if (currentLookup() == s)
                s->close();
        });
        poll.start();
        trigger();
        poll.stop();
        // opened counts every modal lookup seen, whether acted on or not.
        opened = seen;
    }
    // Types a result into the boxes: two points with equal y give y.
    static void typeResult(FrmShell* s, const char* y)
    {
        // With x1 0.1, x2 0.9 and y1 equal to y2 the slope is zero, so Y comes out as the typed
        // value for any x; e.g. "1.2" gives 1.2.
        s->Textm1_Change(B::X1, QStringLiteral("0.1"));
        s->Textm1_Change(B::X2, QStringLiteral("0.9"));
        s->Textm1_Change(B::Y1, QString::fromUtf8(y));
        s->Textm1_Change(B::Y2, QString::fromUtf8(y));
    }
    void clickChart(FrmShell* s, double h, double v)
    {
        ASSERT_NE(s->chartView(), nullptr);
        QTest::mouseClick(s->chartView(), Qt::LeftButton, {}, chartPixel(s->chartView()->chart(), h, v));
    }
    int opened = 0;
};

TEST_F(YlLookups, PierShapeTablePutsXi0IntoRow13AndASigmaLookupLeavesIt)
{
    open(0);
    chooseType(3);
    QString title, line0, line7, y;
    withLookups({[&](FrmShell* s) {
                    // An empty title is kept when setUp has no table.
                    title = s->setUp().table ? s->setUp().table->title : QString();
                    line0 = s->queryLine0();
                    line7 = s->queryLine7();
                    s->MSFlexGrid2_Click(4, 2);  // 直角形, a/Ho 0.5
                    s->MSFlexGrid2_Click(4, 3);  // a/Ho 0
                    y = s->boxText(B::Y);
                }},
                [&] { click(QStringLiteral("Cmd6")); });
    EXPECT_EQ(title, QStringLiteral("表3-3-8"));
    EXPECT_EQ(line0, QStringLiteral("hs/Ho=0.200"));
    EXPECT_EQ(line7, QStringLiteral("a/Ho=0.000"));
    EXPECT_EQ(y, QStringLiteral("0.8000"));
    // The pick reaches row 13 although the lookup was only closed afterwards.
    EXPECT_EQ(cell(13), QStringLiteral("0.8000"));

    setCell(13, QStringLiteral("0.45"));
    // A chart reading and the bare free decision: row 13 stays, row 15 is 1.
    withLookups({[&](FrmShell* s) { typeResult(s, "1.2"); }}, [&] { click(QStringLiteral("Cmd8")); });
    // Cmd8 opens one lookup only in this case.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(cell(13), QStringLiteral("0.45"));
    EXPECT_EQ(cell(15), QStringLiteral("1.000"));
}

TEST_F(YlLookups, BroadCrestedSigmaGoesIntoTheTypesRow)
{
    struct Case {
        int type;
        int row;
    };
    // Both broad-crested types open 表3-2-8 on Cmd8; type 0 stores the result in row 13 and type 1
    // in row 12.
    for (const Case c : {Case{0, 13}, Case{1, 12}}) {
        SCOPED_TRACE(c.type);
        open(0);
        chooseType(c.type);
        QString title, line7, x, y;
        withLookups({[&](FrmShell* s) {
                        title = s->setUp().table ? s->setUp().table->title : QString();
                        line7 = s->queryLine7();
                        x = s->boxText(B::X);
                        s->MSFlexGrid2_Click(2, 4);
                        s->MSFlexGrid2_Click(2, 5);
                        y = s->boxText(B::Y);
                    }},
                    [&] { click(QStringLiteral("Cmd8")); });
        EXPECT_EQ(title, QStringLiteral("表3-2-8"));
        EXPECT_EQ(line7, QStringLiteral("hs/H0=0.200"));
        EXPECT_EQ(x, QStringLiteral("0.200"));
        ASSERT_FALSE(y.isEmpty());
        EXPECT_EQ(cell(c.row), y);
        // Closes the window before the next case opens it again.
        w->close();
    }
}

TEST_F(YlLookups, WesPierChartFollowsThePierListAndWritesKOnAClickPair)
{
    open(0);
    chooseType(2);
    choose(10, 1);
    plantStaleCells();  // as other windows may leave them
    click(QStringLiteral("Cmd7"));
    FrmShell* s = currentLookup();
    ASSERT_NE(s, nullptr);
    // Cmd7 opens the pier chart without a modal loop, so it is driven directly.
    EXPECT_FALSE(s->isModal());
    EXPECT_EQ(s->queryLine7(), QStringLiteral("Ho/Hd=0.500"));
    ASSERT_NE(s->chartView(), nullptr);
    EXPECT_EQ(s->chartView()->chart(), lookup::Chart::WesPier1);
    ASSERT_NE(s->magnifier(), nullptr);
    EXPECT_TRUE(s->magnifier()->isVisible());
    const QString before = cell(11);
    // A first click only sets one point: cell 11 keeps its text until the second click completes
    // the pair, which writes y into cell 11 at once.
    clickChart(s, -0.02, 0.4);
    EXPECT_EQ(cell(11), before);
    clickChart(s, 0.0, 0.6);
    ASSERT_FALSE(s->boxText(B::Y).isEmpty());
    EXPECT_EQ(cell(11), s->boxText(B::Y));

    // The σs chart replaces the open pier chart.
    QPointer<FrmShell> first = s;
    // The QPointer goes null if the first chart is deleted, so the check holds whether Cmd8
    // deletes it or only hides it; processEvents lets a deferred close or deletion run first.
    click(QStringLiteral("Cmd8"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    FrmShell* t = currentLookup();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->chartView()->chart(), lookup::Chart::WesSubmerged);
    EXPECT_EQ(t->queryLine0(), QStringLiteral("Δz/Ho=0.800"));
    EXPECT_EQ(t->queryLine7(), QStringLiteral("(Δz+ht)/Ho=1.500"));
}

TEST_F(YlLookups, SubmergedCreagerWeirReachesTheReportAndTheProject)
{
    open(0);
    chooseType(3);
    QString table, y;
    // The first lookup Cmd8 opens takes a typed 1.7, which the report shows as (Δz/P2)k; the
    // second is the σs table, with a typed 0.965 as fallback when the picks leave Y empty.
    withLookups({[&](FrmShell* s) { typeResult(s, "1.7"); },
                 [&](FrmShell* s) {
                     table = s->setUp().table ? s->setUp().table->title : QString();
                     s->MSFlexGrid2_Click(4, 3);  // hs/Ho 0.5, δ/H 0.7 and 1.2, α 60
                     s->MSFlexGrid2_Click(5, 3);
                     if (s->boxText(B::Y).isEmpty())
                         typeResult(s, "0.965");
                     y = s->boxText(B::Y);
                 }},
                [&] { click(QStringLiteral("Cmd8")); });
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(table, QStringLiteral("表3-3-7"));
    ASSERT_FALSE(y.isEmpty());
    float sigma = 0;
    ASSERT_TRUE(parseNumber(y, sigma));
    const QString row15 = numfmt::fixed(sigma, 3, false);
    EXPECT_EQ(cell(15), row15);

    compute();
    EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
    const QStringList rep = reportLines();
    EXPECT_TRUE(rep.contains(QStringLiteral("泄流型式：淹没泄流")));
    EXPECT_TRUE(rep.contains(QStringLiteral("下游发生临界水跃时的(Δz/P2)k=1.700")));
    // Δz = H0 − hs with H0 raised by the approach velocity head: above the
    // (10 − 2)/5 = 1.600 of H alone.
    float dz = 0;
    for (const QString& line : rep)
        if (line.startsWith(QStringLiteral("Δz/P2="))) {
            // mid(6) drops the six characters of the prefix Δz/P2= and parses the rest.
            ASSERT_TRUE(parseNumber(line.mid(6), dz));
        }
    // Above the 1.600 of H alone and below the typed (Δz/P2)k of 1.700.
    EXPECT_GT(dz, 1.6f);
    EXPECT_LT(dz, 1.7f);
    EXPECT_TRUE(rep.contains(QStringLiteral("淹没系数σs=") + row15));

    const QString path = filePath(QStringLiteral("工程1.dyl"));
    // Row 15 is changed before the reopen, so only the saved file can bring σs back.
    setCell(15, QStringLiteral("1.00"));
    openProject(path);
    EXPECT_EQ(cell(15), row15);
}

TEST_F(YlLookups, AChartClosedUnreadChangesNothing)
{
    open(0);
    chooseType(3);
    // One lookup opens and is closed with no reading: row 15 keeps 0.950 and the run shows one 提示
    // message.
    setCell(15, QStringLiteral("0.950"));
    withLookups({[](FrmShell*) {}}, [&] { click(QStringLiteral("Cmd8")); });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(cell(15), QStringLiteral("0.950"));
    EXPECT_EQ(ui.count(QStringLiteral("提示")), 1);
}

TEST_F(YlLookups, BadTailwaterNamesItsRowAndOpensNothing)
{
    open(0);
    chooseType(3);
    // Row 5 holding abc stops Cmd8 before any lookup opens; the message names the row by its
    // label.
    setCell(5, QStringLiteral("abc"));
    withLookups({}, [&] { click(QStringLiteral("Cmd8")); });
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("下游水深ht(m)")));
}

}  // namespace
