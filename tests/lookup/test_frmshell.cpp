// The lookup window driven offscreen: picks in its grid, typing into its
// boxes, closing by "退出" or by the title bar, and the value going to the
// window that asked and nowhere else.
#include "common/accessibilityon.h"
#include "common/tabround.h"
#include "common/testui.h"
#include "gates/core/gateform.h"
#include "lookup/chartview.h"
#include "lookup/frmshell.h"
#include "platform/core/mdlcal.h"
#include "common/stalecells.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeySequence>
#include <QPointer>
#include <QTest>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace lookup;

// Runs `act` on the lookup window once it is open, while the asker waits.
void whenOpen(std::function<void(FrmShell*)> act)
{
    QTimer::singleShot(0, [act] {
        FrmShell* s = currentLookup();
        ASSERT_NE(s, nullptr);
        act(s);
    });
}

class LookupWindow : public ::testing::Test {
protected:
    void SetUp() override { resetCal(); }
    TestUi ui;
    QWidget asker;
    QMap<int, QString> cells;  // what reached the asker's grid
    AskerCellWriter writer()
    {
        return [this](int row, const QString& text) { cells[row] = text; };
    }
};

Request sloped()
{
    Request r;
    r.caller = CoefficientWindow;
    r.typeIndex = 0;
    r.secondIndex = 2;
    r.q.P = 5;
    r.q.H = 10;
    r.q.thetaRad = 0.4363323f;  // 25°: ctgθ 2.145
    return r;
}

// The WES weir's chart of m, asked for at P 4, Hd 5, H0 3.
Request wesChart()
{
    Request r;
    r.caller = CoefficientWindow;
    r.typeIndex = 2;
    r.kind = 1;
    r.coefC = 1.0f;
    r.q.P = 4, r.q.Hd = 5, r.q.H0 = 3;
    return r;
}

TEST_F(LookupWindow, ShowsTheTableAndItsQueriesAndInterpolatesTwoPicks)
{
    plantStaleCells();
    const LookupOutcome out = [&] {
        whenOpen([](FrmShell* s) {
            auto* grid = s->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid2"));
            EXPECT_EQ(grid->rowCount(), 14);
            EXPECT_EQ(grid->item(13, 5)->text(), QStringLiteral("0.375"));
            EXPECT_EQ(grid->columnSpan(0, 1), 5);
            EXPECT_EQ(s->queryLine0(), QStringLiteral("P/H=0.500"));
            EXPECT_EQ(s->queryLine7(), QStringLiteral("ctgθ=2.145"));
            EXPECT_EQ(s->boxText(5), QString());
            s->MSFlexGrid2_Click(0, 3);  // a header: no pick
            s->MSFlexGrid2_Click(6, 4);  // P/H 0.6 under ctgθ 2.0: 0.379
            EXPECT_TRUE(s->boxText(5).isEmpty());
            s->MSFlexGrid2_Click(6, 5);  // and under ≥2.5: 0.380
            // "≥2.5" is no number: no result rather than a stale one.
            EXPECT_TRUE(s->boxText(5).isEmpty());
            s->MSFlexGrid2_Click(6, 3);  // replaces the first: 1.5 and ≥2.5 still
            s->MSFlexGrid2_Click(6, 4);  // 1.5 → 2.0 in row P/H 0.6
            EXPECT_EQ(s->boxText(2), QStringLiteral("2.145"));
            EXPECT_EQ(s->boxText(0), QStringLiteral("1.5"));
            EXPECT_EQ(s->boxText(1), QStringLiteral("2.0"));
            EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("Textm1(5)"))->text(),
                      QStringLiteral("0.3799"));
            s->findChild<QPushButton*>(QStringLiteral("CmdE1"))->click();
        });
        return runLookup(&asker, sloped(), writer());
    }();
    EXPECT_TRUE(out.given);
    EXPECT_EQ(out.y, QStringLiteral("0.3799"));
    // m reaches the asking handler in the outcome, through no shared cell.
    EXPECT_EQ(out.handBack.target, Target::WeirCoefM);
    EXPECT_FLOAT_EQ(out.handBack.value, 0.3799f);
    EXPECT_TRUE(cellsStillStale());
    EXPECT_TRUE(cells.isEmpty());
    EXPECT_EQ(currentLookup(), nullptr);
}

TEST_F(LookupWindow, WesChartValueBecomesMByExitAndByTheTitleBar)
{
    const Request r = wesChart();
    for (bool byExit : {true, false}) {
        SCOPED_TRACE(byExit ? "退出" : "title bar");
        whenOpen([byExit](FrmShell* s) {
            EXPECT_FALSE(s->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid2"))->isVisible());
            EXPECT_EQ(s->boxText(2), QStringLiteral("0.600"));
            s->Textm1_Change(0, QStringLiteral("0.5"));
            s->Textm1_Change(3, QStringLiteral("0.950"));
            s->Textm1_Change(1, QStringLiteral("0.5"));
            s->Textm1_Change(4, QStringLiteral("0.950"));
            if (byExit)
                s->CmdE1_Click();
            else
                s->close();
        });
        const LookupOutcome out = runLookup(&asker, r, writer());
        EXPECT_EQ(out.y, QStringLiteral("0.950"));
        EXPECT_EQ(out.handBack.target, Target::WeirCoefM);
        EXPECT_EQ(QString::number(out.handBack.value, 'f', 4), QStringLiteral("0.4769"));
    }
}

TEST_F(LookupWindow, RowsGoToTheAskerOnlyAndNothingWithoutAResult)
{
    Request r;
    r.caller = WeirFlowWindow;
    r.typeIndex = 0;
    r.q.hs = 8.5f, r.q.H0 = 10;  // x 0.850
    LookupTable own;
    own.fixedRows = 1;
    own.fixedCols = 1;
    own.resize(2, 3);
    own.setText(0, 1, QStringLiteral("0.80"));
    own.setText(0, 2, QStringLiteral("0.90"));
    own.setText(1, 1, QStringLiteral("1.00"));
    own.setText(1, 2, QStringLiteral("0.96"));
    r.table = own;
    r.colAxisRow = 0;

    // Closed with one pick: no result, nothing handed back.
    whenOpen([](FrmShell* s) {
        s->MSFlexGrid2_Click(1, 1);
        s->CmdE1_Click();
    });
    EXPECT_FALSE(runLookup(&asker, r, writer()).given);
    EXPECT_TRUE(cells.isEmpty());

    // A fresh lookup starts a fresh pair: one more pick is not a pair with
    // the last lookup's cell.
    whenOpen([](FrmShell* s) {
        s->MSFlexGrid2_Click(1, 2);
        EXPECT_TRUE(s->boxText(5).isEmpty());
        s->MSFlexGrid2_Click(1, 1);
        s->close();
    });
    const LookupOutcome out = runLookup(&asker, r, writer());
    EXPECT_EQ(out.handBack.target, Target::AskerRow);
    EXPECT_EQ(cells.value(13), QStringLiteral("0.9800"));
    EXPECT_EQ(cells.size(), 1);
}

TEST_F(LookupWindow, OneLookupAtATimeAndTheAskersGoingClosesIt)
{
    auto gone = std::make_unique<QWidget>();
    Request r = sloped();
    r.caller = GateOutflowWindow;
    r.kind = 0;
    FrmShell* first = showLookup(gone.get(), r, writer());
    QPointer<FrmShell> firstGuard(first);
    first->Textm1_Change(0, QStringLiteral("1"));
    first->Textm1_Change(3, QStringLiteral("0.6"));
    first->Textm1_Change(1, QStringLiteral("1"));
    first->Textm1_Change(4, QStringLiteral("0.6"));
    // The asking window goes: its lookup closes and hands nothing back.
    LookupOutcome left;
    left.given = true;
    QObject::connect(first, &FrmShell::closedWith, [&left](const LookupOutcome& o) { left = o; });
    gone.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstGuard.isNull());
    EXPECT_FALSE(left.given);
    EXPECT_EQ(left.handBack.target, Target::Nothing);

    FrmShell* a = showLookup(&asker, r, writer());
    QPointer<FrmShell> aGuard(a);
    FrmShell* b = showLookup(&asker, r, writer());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aGuard.isNull());
    EXPECT_EQ(currentLookup(), b);
    b->close();
}

// The keys reach all that the mouse does: Tab and Shift+Tab leave the table
// (never going round its cells), Enter or Space on a cell picks it as a
// click does, and Esc closes the window as "退出" does, handing back what
// was picked.
TEST_F(LookupWindow, TheTableFromTheKeysPicksLeavesAndCloses)
{
    // The picks of a click, for the twin picked from the keys.
    QStringList clicked;
    {
        FrmShell* s = showLookup(&asker, sloped(), writer());
        s->MSFlexGrid2_Click(6, 3);
        s->MSFlexGrid2_Click(6, 4);
        for (int k = 0; k < 6; ++k)
            clicked << s->boxText(k);
        s->close();
    }
    ASSERT_EQ(clicked.value(5), QStringLiteral("0.3799"));

    struct Case {
        Qt::Key pick;
        Qt::Key leave;
        Qt::KeyboardModifiers mods;
    };
    const Case cases[] = {{Qt::Key_Return, Qt::Key_Tab, Qt::NoModifier},
                          {Qt::Key_Space, Qt::Key_Backtab, Qt::ShiftModifier},
                          {Qt::Key_Enter, Qt::Key_Tab, Qt::ControlModifier}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.pick).toString().toStdString());
        LookupOutcome out;
        FrmShell* s = showLookup(&asker, sloped(), writer());
        QObject::connect(s, &FrmShell::closedWith, [&out](const LookupOutcome& o) { out = o; });
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        auto* grid = s->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid2"));
        grid->setFocus();
        grid->setCurrentCell(6, 3);
        QTest::keyClick(QApplication::focusWidget(), c.pick);
        grid->setCurrentCell(6, 4);
        QTest::keyClick(QApplication::focusWidget(), c.pick);
        QStringList boxes;
        for (int k = 0; k < 6; ++k)
            boxes << s->boxText(k);
        EXPECT_EQ(boxes, clicked);
        EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("Textm1(5)"))->text(), QStringLiteral("0.3799"));

        // One press takes the focus out of the table, to a control of the window.
        QTest::keyClick(QApplication::focusWidget(), c.leave, c.mods);
        QWidget* after = QApplication::focusWidget();
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, grid);
        EXPECT_TRUE(s->isAncestorOf(after)) << after->objectName().toStdString();
        EXPECT_EQ(grid->currentRow(), 6);
        EXPECT_EQ(grid->currentColumn(), 4);

        // Esc from the box or button reached closes the window with the result.
        QPointer<FrmShell> guard(s);
        QTest::keyClick(after, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
        EXPECT_EQ(currentLookup(), nullptr);
        EXPECT_TRUE(out.given);
        EXPECT_EQ(out.y, QStringLiteral("0.3799"));
    }

    // A chart lookup closes on Esc from its chart as well.
    QPointer<FrmShell> s = showLookup(&asker, wesChart(), writer());
    ASSERT_NE(s->chartView(), nullptr);
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    s->chartView()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.isNull());
}

// A pick from the keys is told to a reader (the cell's value, the boxes it
// filled, y once there is one), and a cell's column and row are heard by
// the axis values shown above and beside it, not by hidden numbers.
TEST_F(LookupWindow, APickIsToldAndCellsAreHeardByTheirAxisValues)
{
    AccessibilityOn reader;
    FrmShell* s = showLookup(&asker, sloped(), writer());
    QPointer<FrmShell> guard(s);
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    auto* grid = s->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid2"));
    grid->setFocus();

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_TRUE(table && table->tableInterface());
    const struct {
        int row, col;
        QString column, rowHead;
    } heads[] = {
        {6, 3, QStringLiteral("1.5"), QStringLiteral("0.6")},
        {6, 5, QStringLiteral("≥2.5"), QStringLiteral("0.6")},
        {13, 5, QStringLiteral("≥2.5"), grid->item(13, 0)->text()},
    };
    for (const auto& h : heads) {
        SCOPED_TRACE(testing::Message() << h.row << "," << h.col);
        QAccessibleTableCellInterface* cell = table->tableInterface()->cellAt(h.row, h.col)->tableCellInterface();
        ASSERT_TRUE(cell);
        const auto columns = cell->columnHeaderCells();
        const auto rows = cell->rowHeaderCells();
        ASSERT_EQ(columns.size(), 1);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(columns[0]->text(QAccessible::Name), h.column);
        EXPECT_EQ(rows[0]->text(QAccessible::Name), h.rowHead);
    }

    const struct {
        int row, col;
    } picks[] = {{6, 3}, {6, 4}};
    QStringList told, announced;
    for (const auto& p : picks) {
        reader.forget();
        grid->setCurrentCell(p.row, p.col);
        QTest::keyClick(grid, Qt::Key_Return);
        for (const HeardEvent& e : reader.of(grid, QAccessible::DescriptionChanged))
            if (e.child >= 0)  // the picked cell's, where an arrow left the reader
                told << e.description;
        // The table's, where Tab left it.
        EXPECT_EQ(table->text(QAccessible::Description), told.value(told.size() - 1));
        // Said at once: a notification shown with the pick as its name.
        for (const HeardEvent& e : reader.heard()) {
            QAccessibleInterface* shown = e.type == QAccessible::ObjectShow && e.object
                                              ? QAccessible::queryAccessibleInterface(e.object)
                                              : nullptr;
            if (shown && shown->role() == QAccessible::Notification)
                announced << e.name;
        }
    }
    // The first pick only takes its cell; the second fills both points,
    // the query x and y.
    const std::string picked = "选取 0.376 | 选取 0.379：x1=1.5，y1=0.376，x2=2.0，y2=0.379，x=2.145，y=0.3799";
    EXPECT_EQ(told.join(QStringLiteral(" | ")).toStdString(), picked);
    EXPECT_EQ(announced.join(QStringLiteral(" | ")).toStdString(), picked);
    if (guard)
        s->close();
}

// A table of one row of values (the gate's ε against e/H) is heard by the
// axis values above its columns and the row's caption beside it, not by a
// value of the row.
TEST_F(LookupWindow, ARowOfValuesIsHeardByItsCaption)
{
    AccessibilityOn reader;
    Request r;
    r.caller = GateOutflowWindow;
    r.typeIndex = 0;
    r.secondIndex = int(zkl::Gate::PlaneGate);
    r.q.H = 4;
    r.q.gateE = 1;
    r.table = epsLookupTable(zkl::Gate::PlaneGate);
    r.rowAxisCol = 2;
    r.colAxisRow = 1;
    FrmShell* s = showLookup(&asker, r, writer());
    QPointer<FrmShell> guard(s);
    auto* grid = s->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid2"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_TRUE(table && table->tableInterface());
    QAccessibleTableCellInterface* cell = table->tableInterface()->cellAt(2, 5)->tableCellInterface();
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->columnHeaderCells().size(), 1);
    ASSERT_EQ(cell->rowHeaderCells().size(), 1);
    EXPECT_EQ(cell->columnHeaderCells()[0]->text(QAccessible::Name), grid->item(1, 5)->text().trimmed());
    EXPECT_EQ(cell->rowHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("ε"));
    if (guard)
        s->close();
}

// Tab goes round the lookup window in reading order (the table or the
// chart, then the boxes from top to bottom, then "退出") and Shift+Tab goes
// back exactly the way it came, for a table and for a chart.
TEST_F(LookupWindow, ShiftTabGoesBackTheWayTabCame)
{
    const struct {
        const char* what;
        Request req;
        const char* first;
    } cases[] = {{"table", sloped(), "MSFlexGrid2"}, {"chart", wesChart(), ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<FrmShell> s = showLookup(&asker, c.req, writer());
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        QWidget* first = s->chartView() ? static_cast<QWidget*>(s->chartView())
                                        : s->findChild<QWidget*>(QString::fromLatin1(c.first));
        ASSERT_NE(first, nullptr);
        first->setFocus(Qt::TabFocusReason);
        const QList<QPointer<QWidget>> round = keyRound(s, 30);
        QStringList met;
        for (const QPointer<QWidget>& w : round)
            met << (w ? w->objectName() : QString());
        // The boxes from top to bottom: x1, y1, x2, y2, x, y.
        const QStringList boxes{"Textm1(0)", "Textm1(3)", "Textm1(1)", "Textm1(4)", "Textm1(2)", "Textm1(5)"};
        EXPECT_EQ(met.mid(1, boxes.size()), boxes);
        EXPECT_EQ(met.at(met.size() - 2), QStringLiteral("CmdE1"));
        EXPECT_EQ(round.last(), round.first());
        const QStringList back = backAgainstRound(round);
        EXPECT_TRUE(back.isEmpty()) << back.join(QLatin1Char('\n')).toStdString();
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
