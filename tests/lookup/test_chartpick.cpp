/*
 * Tests picking values off lookup charts. `ChartPicker` fills the interpolation boxes from two
 * clicked points, alternating which point it replaces, and computes the result at the query x.
 * `ChartView` tracks the pointer or the arrow keys with a red crosshair, switches among the pier
 * charts, and emits `picked`. The magnifier copies a square around the pointer on a timer. The
 * `FrmShell` lookup opens from a `lookup::Request`, scrolls tall charts, and writes results
 * through a writer callback or hands them back in the `closedWith` outcome. A fixture closes each
 * lookup after its test.
 */
#include "lookup/chartart.h"
#include "lookup/core/chartpick.h"
#include "lookup/chartview.h"
#include "lookup/frmshell.h"
#include "lookup/magnifier.h"
#include "platform/core/inputcheck.h"
#include "platform/core/mdlcal.h"
#include "common/stalecells.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using lookup::Chart;

namespace {

// The pixel of a chart's picture where the chart values (h, v) stand.
QPointF pixelOf(Chart c, double h, double v)
{
    // Chart values become picture coordinates through the chart's calibration, then pixels through
    // its frame and picture size.
    const chart::Calibration cal = chart::calibrationOf(c);
    return chart::pictureToPixel(chart::frameOf(c), chart::pictureSize(c),
                                 {cal.horizontal.position(h), cal.vertical.position(v)});
}

using B = InterpolationBoxes;

// The first click sets the query box X to the given m, point 1 to the reading, and leaves point 2
// at "0", so there is no result yet. The second click fills point 2 and interpolates.
TEST(ChartPicker, ClicksAlternateBetweenTheTwoPointsAndTheQueryIsTheRequests)
{
    InterpolationBoxes boxes;
    ChartPicker picker;
    const auto at = [](double X, double Y) { return chart::readAt(Chart::CreagerDrop, X, Y); };
    const std::optional<QString> m = QStringLiteral("0.450");

    ASSERT_TRUE(picker.click(Chart::CreagerDrop, boxes, at(0.234, 0.187), m));
    EXPECT_EQ(boxes.text(B::X), QStringLiteral("0.450"));
    EXPECT_EQ(boxes.text(B::X1), QStringLiteral("0.000"));
    EXPECT_EQ(boxes.text(B::Y1), QStringLiteral("0.500"));
    EXPECT_EQ(boxes.text(B::X2), QStringLiteral("0"));
    EXPECT_FALSE(boxes.hasResult());
    EXPECT_EQ(picker.nextPoint(), 2);

    ASSERT_TRUE(picker.click(Chart::CreagerDrop, boxes, at(5.069, 1.876), m));
    EXPECT_EQ(boxes.text(B::X2), QStringLiteral("5.000"));
    EXPECT_EQ(boxes.text(B::Y2), QStringLiteral("2.000"));
    // 0.5 + 0.45/5 × 1.5
    EXPECT_EQ(boxes.result(), QStringLiteral("0.6350"));

    // The third click replaces the first point; x is the weir's m again,
    // not the last result.
    const chart::Reading third = at((1.0 - 0) / 1.0341262 + 0.234, (1.0 - 0.5) / 0.8880995 + 0.187);
    // The third reading is placed at h 1.0 and v 1.0 through the Creager calibration. It replaces
    // point 1, point 2 stays (5, 2), and the next point returns to 2.
    ASSERT_TRUE(picker.click(Chart::CreagerDrop, boxes, third, m));
    EXPECT_EQ(boxes.text(B::X), QStringLiteral("0.450"));
    EXPECT_EQ(boxes.text(B::X1), QStringLiteral("1.000"));
    EXPECT_EQ(boxes.text(B::Y1), QStringLiteral("1.000"));
    EXPECT_EQ(boxes.text(B::X2), QStringLiteral("5.000"));
    EXPECT_EQ(picker.nextPoint(), 2);
}

// A preset query survives a WES click and the passed m is ignored. The point takes the vertical
// reading as X1 and the horizontal reading as Y1.
TEST(ChartPicker, TheWesChartKeepsItsQueryAndTheSigmaChartTakesNoClicks)
{
    InterpolationBoxes boxes;
    boxes.preset(B::X, QStringLiteral("0.510"));
    ChartPicker picker;
    const chart::Reading r = chart::readAt(Chart::Wes, 1.0, 0.5);
    ASSERT_TRUE(picker.click(Chart::Wes, boxes, r, QStringLiteral("9.999")));
    EXPECT_EQ(boxes.text(B::X), QStringLiteral("0.510"));
    EXPECT_EQ(boxes.text(B::X1), queryText(r.vertical));  // H0/Hd
    EXPECT_EQ(boxes.text(B::Y1), queryText(r.horizontal)); // m/md

    InterpolationBoxes untouched;
    ChartPicker ss;
    // The σs chart refuses the click, leaves all boxes at "0", and does not advance the point
    // counter.
    EXPECT_FALSE(ss.click(Chart::WesSubmerged, untouched, chart::readAt(Chart::WesSubmerged, 2, 0.5), QString()));
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(untouched.text(B::Box(b)), QStringLiteral("0"));
    EXPECT_EQ(ss.nextPoint(), 1);
}

TEST(ChartView, CrosshairFollowsThePointerAndThePierChartFollowsThePierType)
{
    ChartView view(Chart::WesPier0);
    EXPECT_EQ(view.objectName(), QStringLiteral("PicWESk(0)"));
    int pierType = 2;
    // The pier type is asked on every track, so changing `pierType` switches charts without
    // rebuilding the view. Type 2 reads through the WesPier2 calibration.
    view.setPierType([&pierType] { return pierType; });
    // Wherever the member under the mouse, the third calibration row reads:
    // at k = -0.05, H0/Hd = 0 of that row.
    const QPointF p = pixelOf(Chart::WesPier2, -0.05, 0.0);
    view.trackAt(p);
    EXPECT_EQ(view.chart(), Chart::WesPier2);
    EXPECT_NEAR(view.lastReading().horizontal, -0.05, 0.003);
    EXPECT_NEAR(view.lastReading().vertical, 0.0, 0.003);

    // The crosshair is red in the shown picture: one vertical line through x, checked near the
    // top, and one horizontal line through y, checked at both edges.
    const QImage shown = view.shownPicture();
    const int x = int(p.x()), y = int(p.y());
    EXPECT_EQ(QColor(shown.pixel(x, 3)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(3, y)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(shown.width() - 2, y)), QColor(255, 0, 0));

    pierType = 1;
    view.trackAt(p);
    EXPECT_EQ(view.chart(), Chart::WesPier1);
}

// From the keys: the arrows move the crosshair from the picture's middle, a
// pixel or ten with Shift, never off the picture; Space or Enter picks what
// is under it, as a click there does, and the reading is heard as it moves.
TEST(ChartView, TheKeysMoveTheCrosshairAndPickAsAClickDoes)
{
    ChartView view(Chart::CreagerDrop);
    view.show();
    view.setFocus();
    QList<chart::Reading> picked;
    QObject::connect(&view, &ChartView::picked, &view, [&](const chart::Reading& r) { picked << r; });
    // The moves add up from the middle. Right is +1, Shift+Down is +10, Left is −1 and Up is −1,
    // giving (1, 0), (1, 10), (0, 10) and (0, 9).
    const QPointF middle(view.width() / 2.0, view.height() / 2.0);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QPointF at;
    } moves[] = {
        {Qt::Key_Right, Qt::NoModifier, middle + QPointF(1, 0)},
        {Qt::Key_Down, Qt::ShiftModifier, middle + QPointF(1, 10)},
        {Qt::Key_Left, Qt::NoModifier, middle + QPointF(0, 10)},
        {Qt::Key_Up, Qt::NoModifier, middle + QPointF(0, 9)},
    };
    for (const auto& m : moves) {
        QTest::keyClick(&view, m.key, m.mods);
        ASSERT_TRUE(view.crosshair());
        EXPECT_EQ(*view.crosshair(), m.at) << m.key;
    }
    EXPECT_EQ(view.accessibleName(), chart::readoutText(view.lastReading()));
    // Return at (0, 9) from the middle must emit the same reading that a click there produces in a
    // fresh view.
    QTest::keyClick(&view, Qt::Key_Return);
    ChartView clicked(Chart::CreagerDrop);
    clicked.clickAt(middle + QPointF(0, 9));
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0].horizontal, clicked.lastReading().horizontal);
    EXPECT_EQ(picked[0].vertical, clicked.lastReading().vertical);

    // Two hundred Shift+Left presses ask for 2000 pixels, but x stops at 0. Space then picks
    // again.
    for (int k = 0; k < 200; ++k)
        QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(view.crosshair()->x(), 0.0);
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(picked.size(), 2);
}

// Below the limits the source is the cursor minus 50, floored at 0: (51, 49) gives (1, 0). A
// cursor past 1000 across or 800 down gives the limit itself: (1001, 801) gives (1000, 800).
TEST(Magnifier, SourceSquareClampsAtTheScreenCornerAndFixedLimits)
{
    const struct {
        QPoint cursor, source;
    } cases[] = {
        {{30, 20}, {0, 0}},          {{1000, 800}, {950, 750}}, {{1001, 801}, {1000, 800}},
        {{1500, 900}, {1000, 800}},  {{50, 50}, {0, 0}},        {{51, 49}, {1, 0}},
        {{400, 300}, {350, 250}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(magnifierSource(c.cursor), c.source) << c.cursor.x() << "," << c.cursor.y();
}

TEST(Magnifier, EveryTickCopiesThePointersSquareAndRenewsTheCaption)
{
    QString readout;
    // The caption comes from the readout callback, which is read again on each tick.
    Frmlens lens([&readout] { return readout; });
    EXPECT_EQ(lens.timer()->interval(), 50);
    EXPECT_TRUE(lens.timer()->isActive());
    lens.setCursorSource([] { return QPoint(1001, 20); });
    // Ticks are called directly, so the test does not wait on the 50 ms timer. The source (1001,
    // 20) follows the same clamping as above.
    lens.Timer1_Timer();
    EXPECT_EQ(lens.lastSource(), QPoint(1000, 0));
    EXPECT_EQ(lens.windowTitle(), QStringLiteral("放大镜"));
    EXPECT_EQ(lens.picture().size(), QSize(200, 200));  // blank offscreen, never a failure
    readout = QStringLiteral("【0.810, 1.010】");
    lens.Timer1_Timer();
    EXPECT_EQ(lens.windowTitle(), QStringLiteral("放大镜【0.810, 1.010】"));
}

// A WES chart lookup of the discharge-coefficient window (m/md at H0/Hd).
lookup::Request wesRequest()
{
    // The lookup opens with 0.510 in X, which is H0 / Hd = 10.203874 / 20 to three places.
    lookup::Request r;
    r.caller = lookup::CoefficientWindow;
    r.kind = 1;
    r.typeIndex = 2;
    r.q.Hd = 20;
    r.q.H = 10;
    r.q.P = 8;
    r.q.H0 = 10.203874f;
    r.coefC = 1.0f;
    return r;
}

class ChartLookup : public ::testing::Test {
protected:
    // Calculation state is reset before each test, and the open lookup is closed afterwards, so
    // each test starts from a fresh window.
    void SetUp() override { resetCal(); }
    void TearDown() override
    {
        if (FrmShell* s = currentLookup())
            s->close();
    }
    FrmShell* open(const lookup::Request& r)
    {
        // Every row and text the lookup writes back to the asker is recorded in `written`.
        FrmShell* s = showLookup(&asker, r, [this](int row, const QString& t) { written << qMakePair(row, t); });
        return s;
    }
    QWidget asker;
    QList<QPair<int, QString>> written;
};

TEST_F(ChartLookup, MouseMovesShowTheReadoutAndTwoClicksGiveMOnClosing)
{
    FrmShell* s = open(wesRequest());
    ChartView* v = s->chartView();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->objectName(), QStringLiteral("PicWES"));
    EXPECT_EQ(s->boxText(B::X), QStringLiteral("0.510"));
    EXPECT_EQ(s->readout(), QString());

    v->trackAt(pixelOf(Chart::Wes, 0.95, 0.30));
    auto* label = s->findChild<QLabel*>(QStringLiteral("Label1(8)"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("【0.9")));
    EXPECT_EQ(label->font().pointSize(), 10);
    EXPECT_EQ(v->toolTip(), QStringLiteral("单击图表交互输入m/md值"));

    // Two clicks on the main WES zone. The expected Y is the straight line through the two boxed
    // points, evaluated at 0.51 and shown to four places.
    QTest::mouseClick(v, Qt::LeftButton, {}, pixelOf(Chart::Wes, 0.95, 0.30).toPoint());
    QTest::mouseClick(v, Qt::LeftButton, {}, pixelOf(Chart::Wes, 0.99, 0.70).toPoint());
    double x1, y1, x2, y2;
    ASSERT_TRUE(parseNumber(s->boxText(B::X1), x1) && parseNumber(s->boxText(B::Y1), y1));
    ASSERT_TRUE(parseNumber(s->boxText(B::X2), x2) && parseNumber(s->boxText(B::Y2), y2));
    const double y = y1 + (0.51 - x1) * (y2 - y1) / (x2 - x1);
    EXPECT_EQ(s->boxText(B::Y), QString::number(y, 'f', 4));
    // A third click gives the first point again; the second stays.
    const QString secondX = s->boxText(B::X2);
    // The third click lands at H0/Hd 0.50, so X1 reads about 0.50 while X2 keeps the second
    // click's text.
    QTest::mouseClick(v, Qt::LeftButton, {}, pixelOf(Chart::Wes, 0.97, 0.50).toPoint());
    EXPECT_NEAR(s->boxText(B::X1).toDouble(), 0.50, 0.005);
    EXPECT_EQ(s->boxText(B::X2), secondX);
    EXPECT_EQ(s->nextChartPoint(), 2);
    QTest::mouseClick(v, Qt::LeftButton, {}, pixelOf(Chart::Wes, 0.95, 0.30).toPoint());
    LookupOutcome out;
    QObject::connect(s, &FrmShell::closedWith, [&out](const LookupOutcome& o) { out = o; });
    // After the stale cells are planted, they must stay untouched by closing. The result goes only
    // into the outcome, and the writer callback is never called.
    plantStaleCells();
    s->CmdE1_Click();
    // m reaches the asking handler in the outcome, through no shared cell.
    EXPECT_EQ(out.handBack.target, lookup::Target::WeirCoefM);
    EXPECT_NEAR(out.handBack.value, float(QString::number(y, 'f', 4).toDouble() * 0.502), 1e-6);
    EXPECT_TRUE(cellsStillStale());
    EXPECT_TRUE(written.isEmpty());
}

TEST_F(ChartLookup, TheSigmaChartScrollsAndItsClicksChangeNoBox)
{
    lookup::Request r;
    r.caller = lookup::WeirFlowWindow;
    r.typeIndex = 2;
    r.chart = Chart::WesSubmerged;
    FrmShell* s = open(r);
    ChartView* v = s->chartView();
    ASSERT_NE(v, nullptr);
    auto* scroll = s->findChild<QScrollArea*>(QStringLiteral("ChartScroll"));
    ASSERT_NE(scroll, nullptr);
    // The σs chart is taller than the scroll viewport, so the scroll bar is in use.
    EXPECT_GT(v->height(), scroll->viewport()->height());
    EXPECT_EQ(scroll->verticalScrollBar()->objectName(), QStringLiteral("VScroll1"));
    QStringList before;
    for (int b = 0; b < 6; ++b)
        before << s->boxText(b);
    // The click reads the chart but changes none of the six boxes and does not advance the point.
    QTest::mouseClick(v, Qt::LeftButton, {}, pixelOf(Chart::WesSubmerged, 2.0, 0.5).toPoint());
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ(s->boxText(b), before[b]);
    EXPECT_TRUE(s->readout().startsWith(QStringLiteral("【"))) << s->readout().toStdString();  // still read
    EXPECT_EQ(s->nextChartPoint(), 1);

    // From the keys: every stop of Tab is heard by a name (the chart is the
    // one stop of its area), and the crosshair moved down the tall chart
    // scrolls it into sight.
    for (QWidget* w : s->findChildren<QWidget*>()) {
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
                << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
    }
    s->activateWindow();
    v->setFocus();
    // Sixty Shift+Down presses move the crosshair down 600 pixels. The scroll area must follow
    // until the crosshair row is inside the shown band.
    for (int k = 0; k < 60; ++k)
        QTest::keyClick(v, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    const int shownTop = scroll->verticalScrollBar()->value();
    EXPECT_GE(v->crosshair()->y(), shownTop);
    EXPECT_LT(v->crosshair()->y(), shownTop + scroll->viewport()->height());
}

TEST_F(ChartLookup, TheMagnifierSwitchShowsHidesAndIsUncheckedByClosingIt)
{
    lookup::Request r = wesRequest();
    r.kind = 0;
    FrmShell* s = open(r);
    QCheckBox* sw = s->magnifierSwitch();
    ASSERT_TRUE(sw->isVisibleTo(s));
    EXPECT_EQ(s->magnifier(), nullptr);
    // The lens is made only on the first check. Unchecking hides it, and closing it unchecks the
    // switch.
    sw->click();
    ASSERT_NE(s->magnifier(), nullptr);
    EXPECT_TRUE(s->magnifier()->isVisible());
    sw->click();
    EXPECT_FALSE(s->magnifier()->isVisible());
    sw->click();
    EXPECT_TRUE(sw->isChecked());
    s->magnifier()->close();
    EXPECT_FALSE(sw->isChecked());

    // A disabled switch does nothing; the request's magnifier comes along
    // all the same and goes with the lookup.
    lookup::Request shown = wesRequest();
    shown.magnifierEnabled = false;
    shown.showMagnifier = true;
    FrmShell* t = open(shown);
    EXPECT_FALSE(t->magnifierSwitch()->isEnabled());
    QPointer<Frmlens> lens = t->magnifier();
    ASSERT_TRUE(lens);
    EXPECT_TRUE(lens->isVisible());
    t->close();
    // Deferred deletes are run so that closing the lookup can remove the lens. `QPointer` then
    // reads null, and if it does not, the lens must at least be hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!lens || !lens->isVisible());
}

TEST_F(ChartLookup, TheDropChartLeavesTheSettledResultOnClosing)
{
    lookup::Request r;
    r.caller = lookup::WeirFlowWindow;
    r.typeIndex = 3;
    r.kind = -1;
    r.chart = Chart::CreagerDrop;
    r.chartQuery = 0.45f;
    plantStaleCells();
    FrmShell* s = open(r);
    ChartView* v = s->chartView();
    // Request kind −1 with chart query 0.45 opens X at "0.450". Each click writes that query
    // again, not the previous result.
    EXPECT_EQ(s->boxText(B::X), QStringLiteral("0.450"));
    QTest::mouseClick(v, Qt::LeftButton, {}, pixelOf(Chart::CreagerDrop, 0.0, 0.5).toPoint());
    QTest::mouseClick(v, Qt::LeftButton, {}, pixelOf(Chart::CreagerDrop, 5.0, 2.0).toPoint());
    // Every click writes the weir's m, not the last result.
    EXPECT_EQ(s->boxText(B::X), QStringLiteral("0.450"));
    const double x1 = s->boxText(B::X1).toDouble(), y1 = s->boxText(B::Y1).toDouble();
    const double x2 = s->boxText(B::X2).toDouble(), y2 = s->boxText(B::Y2).toDouble();
    EXPECT_EQ(s->boxText(B::Y), QString::number(y1 + (0.45 - x1) * (y2 - y1) / (x2 - x1), 'f', 4));
    // A curve value typed into x after the clicks counts.
    s->Textm1_Change(B::X, QStringLiteral("2.5"));
    const QString y = s->boxText(B::Y);
    ASSERT_FALSE(y.isEmpty());
    LookupOutcome out;
    QObject::connect(s, &FrmShell::closedWith, [&out](const LookupOutcome& o) { out = o; });
    s->CmdE1_Click();
    EXPECT_TRUE(out.given);
    EXPECT_EQ(out.y, y);
    EXPECT_TRUE(cellsStillStale());
}

TEST_F(ChartLookup, APierChartClickWritesItsResultOnlyWhileTheAskerIsOnWes)
{
    lookup::Request r;
    r.caller = lookup::WeirFlowWindow;
    r.typeIndex = 2;
    r.chart = Chart::WesPier0;
    FrmShell* s = open(r);
    bool wes = true;
    // The first source gives pier type 0. The second source says whether the asker is on WES, and
    // it is read at each click.
    s->setPierTypeSource([] { return 0; }, [&wes] { return wes; });
    ChartView* v = s->chartView();
    QTest::mouseClick(v, Qt::LeftButton, {}, pixelOf(Chart::WesPier0, 0.05, 0.5).toPoint());
    EXPECT_TRUE(written.isEmpty());  // one point is no result
    // The second point completes a result, which is written once to row 11. After `wes` turns
    // false, a further click writes nothing.
    QTest::mouseClick(v, Qt::LeftButton, {}, pixelOf(Chart::WesPier0, 0.0, 1.0).toPoint());
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].first, 11);
    EXPECT_EQ(written[0].second, s->boxText(B::Y));
    wes = false;
    QTest::mouseClick(v, Qt::LeftButton, {}, pixelOf(Chart::WesPier0, 0.04, 0.6).toPoint());
    EXPECT_EQ(written.size(), 1);
}

}  // namespace
