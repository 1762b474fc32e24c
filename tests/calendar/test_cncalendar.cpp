// The calendar control driven offscreen: its geometry, spin steps, lists,
// day pick, property bag and what it draws into its back buffer.
#include "calendar/cncalendar.h"
#include "calendar/core/calendarlayout.h"
#include "platform/core/clock.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace callayout;

namespace {

// Each test gets its own shown CnCalendar with the test clock held at 10:00 on 15 May 2024, so the
// control's "today" is the same on every run.
class CalendarControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is set before the control is built, because StartsOnTodayWithItsAnimal expects
        // the new control to open on this date.
        setClockForTests(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        cal = std::make_unique<CnCalendar>();
        cal->show();
        // Tests read sizes and the back buffer straight away, so setup waits for the window to be
        // exposed; if it never is, the test stops here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(cal.get()));
    }
    void TearDown() override
    {
        // The control is destroyed before the clock is set back, so the pinned time is still in
        // force for as long as the control exists.
        cal.reset();
        setClockForTests(QDateTime());
    }
    // Children are looked up by object name; a missing one gives null, and most callers use the
    // result without a check.
    QLabel* label(const char* name) { return cal->findChild<QLabel*>(QString::fromLatin1(name)); }
    QComboBox* combo(const char* name) { return cal->findChild<QComboBox*>(QString::fromLatin1(name)); }
    QWidget* picture(const char* name) { return cal->findChild<QWidget*>(QString::fromLatin1(name)); }
    // A press on spin button `b` (1 back, 2 forward) of the year or month box.
    void press(const char* box, int b)
    {
        // At y 10, x 7 falls in the left spin button and x 44 in the right one, matching the
        // hitSpinButton cases (2 is Left, 44 is Right, 50 is None).
        QTest::mousePress(picture(box), Qt::LeftButton, {}, QPoint(b == 1 ? 7 : 44, 10));
    }
    void release(const char* box)
    {
        // The release point does not matter to these tests; they only rely on the release stopping
        // the timer and clearing the step mode.
        QTest::mouseRelease(picture(box), Qt::LeftButton, {}, QPoint(20, 10));
    }
    // Presses, steps `ticks` times through the timer's handler, releases.
    void hold(const char* box, int b, int ticks)
    {
        press(box, b);
        // The timer's handler is called directly, so each step happens without waiting. The loop
        // stops early once the control stops its own timer at the end of the range. The button
        // stays pressed, so callers must call release.
        for (int i = 0; i < ticks && cal->Timer1()->isActive(); ++i)
            cal->Timer1_Timer();
    }
    // Top-left of the cell that shows `day` of the shown month.
    QPoint cellOf(int day)
    {
        // The grid holds 37 cells in rows of 7, each row 28 pixels high starting at y 46. For
        // example, 1 May 2024 is in cell 3, so day 8 is in cell 10: x = 3*41+2 = 125, y = 46+28 =
        // 74. A day that is not shown gives (0,0), which is in the title band.
        const MonthGrid& g = cal->monthGrid();
        for (int i = 0; i < 37; ++i)
            if (g[size_t(i)] == day)
                return QPoint((i % 7) * cellWidth(cal->width()) + 2, 28 * (i / 7) + 46);
        return {};
    }
    // Pixels of `rect` in the back buffer matching `pred`.
    template <class Pred> int count(const QRect& rect, Pred pred)
    {
        int n = 0;
        const QImage& img = cal->backBuffer();
        // The loops include both edges, since QRect's right() and bottom() are the last pixels
        // inside the rectangle.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                n += pred(img.pixelColor(x, y)) ? 1 : 0;
        return n;
    }
    // These tests check ranges rather than exact colours: a pixel counts if its main channel is
    // high and the other two are low. For dark, all three channels must be below 90.
    static bool red(const QColor& c) { return c.red() > 180 && c.green() < 120 && c.blue() < 120; }
    static bool blue(const QColor& c) { return c.blue() > 180 && c.red() < 120 && c.green() < 120; }
    static bool green(const QColor& c) { return c.green() > 120 && c.red() < 100 && c.blue() < 100; }
    static bool dark(const QColor& c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }
    // The day number uses the top 13 rows of a cell and the lunar text the next 14, both 40 pixels
    // wide. Together that is 27 of the row's 28 pixels.
    QRect numberArea(int day) { return QRect(cellOf(day), QSize(40, 13)); }
    QRect lunarArea(int day) { return QRect(cellOf(day) + QPoint(0, 13), QSize(40, 14)); }

    std::unique_ptr<CnCalendar> cal;
};

} // namespace

TEST(CalendarLayout, HitTestsAndWidths)
{
    // At width 290 a cell is 41 pixels wide and starts at x 2, so cell 0 ends at x 42 and cell 6
    // ends at 288. Rows start at y 46, so y 45 hits nothing. Row 5 (y 186) holds only cells 35 and
    // 36, so its third column gives -1.
    const struct {
        int x, y, cell;
    } hits[] = {{42, 50, 0}, {43, 50, 1}, {288, 50, 6}, {289, 50, -1}, {100, 45, -1},
                {100, 46, 2}, {2, 46 + 28 * 5, 35}, {50, 46 + 28 * 5, 36}, {90, 46 + 28 * 5, -1}};
    for (const auto& h : hits)
        EXPECT_EQ(hitCell(290, h.x, h.y), h.cell) << h.x << "," << h.y;
    // The width is never less than 290 and snaps to the nearest 290+7k: 293 is 3 above 290 and
    // goes down, while 294 is 4 above and goes up to 297. This keeps the width equal to 7 cells
    // plus 3, so cellWidth(297) is 42.
    const int widths[][2] = {{200, 290}, {290, 290}, {293, 290}, {294, 297}, {300, 297}, {301, 304}};
    for (const auto& w : widths)
        EXPECT_EQ(snappedWidth(w[0]), w[1]) << w[0];
    EXPECT_EQ(cellWidth(290), 41);
    EXPECT_EQ(cellWidth(297), 42);
    // Centring in a 41-pixel cell: one digit, two digits, two and three
    // Chinese characters (halves to even).
    EXPECT_EQ(centredOffset(41, 6), 18);
    EXPECT_EQ(centredOffset(41, 12), 14);
    EXPECT_EQ(centredOffset(41, 24), 8);
    EXPECT_EQ(centredOffset(41, 36), 2);
    // x 1 is left of the first button and x 50 falls between the right button and the drop-down. y
    // 19 is below all the buttons.
    EXPECT_EQ(hitSpinButton(1, 10), SpinButton::None);
    EXPECT_EQ(hitSpinButton(2, 10), SpinButton::Left);
    EXPECT_EQ(hitSpinButton(44, 10), SpinButton::Right);
    EXPECT_EQ(hitSpinButton(50, 10), SpinButton::None);
    EXPECT_EQ(hitSpinButton(55, 10), SpinButton::DropDown);
    EXPECT_EQ(hitSpinButton(44, 19), SpinButton::None);
}

TEST_F(CalendarControl, StartsOnTodayWithItsAnimal)
{
    EXPECT_EQ(cal->Value(), QDate(2024, 5, 15));
    EXPECT_EQ(label("Label1")->text(), QStringLiteral("2024"));
    EXPECT_EQ(label("Label2")->text(), QStringLiteral("5"));
    EXPECT_EQ(combo("Combo1")->currentText(), QStringLiteral("2024年"));
    EXPECT_EQ(combo("Combo2")->currentText(), QStringLiteral("05月"));
    // The year list covers 1901 to 2100, so a year's index is year - 1901. For example, 2090 is
    // index 189 and 2023 is index 122.
    EXPECT_EQ(combo("Combo1")->count(), 200);
    int shown = 0;
    for (int k = 0; k < 12; ++k) {
        auto* img = cal->findChild<QLabel*>(QStringLiteral("Image1(%1)").arg(k));
        ASSERT_TRUE(img);
        if (img->isVisible()) {
            ++shown;
            EXPECT_EQ(k, 4); // 2024 is a dragon year
        }
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(CalendarControl, ResizesInStepsOfSeven)
{
    const int widths[][2] = {{293, 290}, {294, 297}, {300, 297}, {301, 304}};
    for (const auto& w : widths) {
        cal->resize(w[0], 300);
        QCoreApplication::processEvents();
        EXPECT_EQ(cal->size(), QSize(w[1], 235)) << w[0];
        // The year box sits 138 pixels and the month box 70 pixels from the right edge. The height
        // stays 235 even though 300 was asked for.
        EXPECT_EQ(picture("Picture1")->x(), w[1] - 138);
        EXPECT_EQ(picture("Picture2")->x(), w[1] - 70);
    }
}

TEST_F(CalendarControl, SpinStepsRunOnTheTimerWhileHeld)
{
    // A quick press and release makes no step.
    press("Picture1", 2);
    EXPECT_TRUE(cal->Timer1()->isActive());
    EXPECT_EQ(cal->Timer1()->interval(), 100);
    EXPECT_FALSE(cal->Timer1()->isSingleShot());
    release("Picture1");
    EXPECT_FALSE(cal->Timer1()->isActive());
    // The wait is longer than the 100 ms interval, so a tick would have arrived if the release had
    // not stopped the timer.
    QTest::qWait(150);
    EXPECT_EQ(label("Label1")->text(), QStringLiteral("2024"));
    // Held, the timer steps it.
    press("Picture1", 2);
    // 260 ms allows at least two ticks of the 100 ms timer, so the year is at least 2025.
    QTest::qWait(260);
    release("Picture1");
    EXPECT_GE(label("Label1")->text().toInt(), 2025);
    EXPECT_EQ(cal->stepMode(), CnCalendar::StepMode::None);
}

TEST_F(CalendarControl, SpinStepsStopAtTheEnds)
{
    cal->setValue(QDate(2100, 10, 31));
    // Starting from 31 October 2100, the first month step clamps the day to 30 November. The next
    // step keeps day 30 and reaches December 2100, the last month, where the control stops its own
    // timer.
    hold("Picture2", 2, 10);
    EXPECT_FALSE(cal->Timer1()->isActive());
    release("Picture2");
    EXPECT_EQ(cal->Value(), QDate(2100, 12, 30)); // the day was clamped in November
    EXPECT_EQ(label("Label2")->text(), QStringLiteral("12"));

    cal->setValue(QDate(1903, 5, 1));
    EXPECT_EQ(cal->Value(), QDate(1903, 5, 1));
    hold("Picture1", 1, 1);
    EXPECT_EQ(cal->Value(), QDate(1902, 5, 1));
    // From 1902, one more year step reaches 1901 and the timer stops there, so the remaining ticks
    // are skipped.
    hold("Picture1", 1, 10);
    EXPECT_FALSE(cal->Timer1()->isActive());
    release("Picture1");
    EXPECT_EQ(cal->Value(), QDate(1901, 5, 1));

    cal->setValue(QDate(1901, 2, 1));
    hold("Picture2", 1, 10);
    release("Picture2");
    EXPECT_EQ(cal->Value(), QDate(1901, 1, 1));
}

TEST_F(CalendarControl, MonthStepsClampTheDayAndCrossYears)
{
    cal->setValue(QDate(2005, 1, 31));
    // January 31 moves to February, which has 28 days in 2005, so the day becomes the 28th.
    hold("Picture2", 2, 1);
    release("Picture2");
    EXPECT_EQ(cal->Value(), QDate(2005, 2, 28));

    cal->setValue(QDate(2000, 2, 29));
    hold("Picture1", 2, 1);
    release("Picture1");
    EXPECT_EQ(cal->Value(), QDate(2001, 2, 28));

    cal->setValue(QDate(1990, 1, 10));
    hold("Picture2", 1, 1);
    release("Picture2");
    EXPECT_EQ(cal->Value(), QDate(1989, 12, 10));
    EXPECT_EQ(label("Label1")->text(), QStringLiteral("1989"));
    EXPECT_EQ(label("Label2")->text(), QStringLiteral("12"));
    EXPECT_EQ(combo("Combo1")->currentText(), QStringLiteral("1989年"));
    EXPECT_EQ(combo("Combo2")->currentText(), QStringLiteral("12月"));
    EXPECT_EQ(cal->monthGrid(), FillMonthGrid(1989, 12));
}

TEST_F(CalendarControl, ValueSelectsTheListsOrLeavesTheYearListOutsideIt)
{
    cal->setValue(QDate(2090, 5, 10));
    // Index 189 is 2090. When the value moves to 1850, outside the list, the index stays where it
    // was.
    EXPECT_EQ(combo("Combo1")->currentIndex(), 189);
    EXPECT_EQ(label("Label1")->text(), QStringLiteral("2090"));
    EXPECT_EQ(label("Label2")->text(), QStringLiteral("5"));

    cal->setValue(QDate(1850, 3, 4));
    EXPECT_EQ(combo("Combo1")->currentIndex(), 189);
    EXPECT_EQ(cal->Value(), QDate(1850, 3, 4));
    EXPECT_EQ(cal->monthGrid(), FillMonthGrid(1850, 3));
    // No title or lunar text for a date the tables do not cover.
    EXPECT_EQ(count(QRect(2, 2, 140, 22), dark), 0);
    EXPECT_EQ(count(lunarArea(4), dark), 0);
    for (int k = 0; k < 12; ++k)
        EXPECT_FALSE(cal->findChild<QLabel*>(QStringLiteral("Image1(%1)").arg(k))->isVisible());
    // A step from a year outside the lists goes to the nearer end.
    hold("Picture1", 2, 1);
    release("Picture1");
    EXPECT_EQ(cal->Value().year(), 1901);
    EXPECT_EQ(combo("Combo1")->currentIndex(), 0);
}

TEST_F(CalendarControl, ListChoiceKeepsTheDayWithinTheMonth)
{
    cal->setValue(QDate(2024, 3, 31));
    // Index 1 is February. From 31 March 2024 the day clamps to the 29th, because 2024 is a leap
    // year.
    combo("Combo2")->setCurrentIndex(1);
    emit combo("Combo2")->activated(1);
    EXPECT_EQ(cal->Value(), QDate(2024, 2, 29));
    combo("Combo1")->setCurrentIndex(122);
    emit combo("Combo1")->activated(122);
    EXPECT_EQ(cal->Value(), QDate(2023, 2, 28));
}

TEST_F(CalendarControl, DayPickRaisesClickOnce)
{
    cal->setValue(QDate(2024, 5, 15)); // 1 May 2024 is a Wednesday: cells 0-2 empty
    QSignalSpy spy(cal.get(), &CnCalendar::clicked);
    // (10,50) falls in cell 0. May 2024 starts in cell 3, so cell 0 is empty: no click is raised
    // and the value stays the same.
    QTest::mouseClick(cal.get(), Qt::LeftButton, {}, QPoint(10, 50));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(cal->Value(), QDate(2024, 5, 15));
    // x (130-2)/41 gives column 3 and y (80-46)/28 gives row 1, so the click lands in cell 3 + 7 =
    // 10, which is 8 May.
    QTest::mouseClick(cal.get(), Qt::LeftButton, {}, QPoint(130, 80)); // cell 10
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(cal->Value(), QDate(2024, 5, 8));
    EXPECT_EQ(cal->selectedCell(), 10);
    // y 10 is above the grid's top at 46, so nothing is hit and no click is raised.
    QTest::mouseClick(cal.get(), Qt::LeftButton, {}, QPoint(130, 10)); // title band
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(CalendarControl, PropertyBagOmitsDefaultsAndRoundTrips)
{
    EXPECT_TRUE(cal->WriteProperties().isEmpty());
    QSignalSpy spy(cal.get(), &CnCalendar::SelectColorChanged);
    cal->setSelectColor(0x00FF00);
    EXPECT_EQ(spy.count(), 1);
    cal->setShowVerticalGrid(false);
    cal->setValue(QDate(2030, 1, 2));
    cal->setBig(1);
    const QVariantMap bag = cal->WriteProperties();
    // The keys come back in sorted order because QVariantMap is ordered by key. Only the four
    // changed properties are written.
    EXPECT_EQ(bag.keys(), (QStringList{"Big", "SelectColor", "ShowVerticalGrid", "Value"}));
    CnCalendar other;
    other.ReadProperties(bag);
    EXPECT_EQ(other.SelectColor(), 0x00FF00u);
    EXPECT_FALSE(other.ShowVerticalGrid());
    EXPECT_TRUE(other.ShowHorizontalGrid());
    EXPECT_EQ(other.Value(), QDate(2030, 1, 2));
    EXPECT_EQ(other.Big(), 1);
    EXPECT_EQ(other.DateBackColor(), CnCalendar::kDefaultDateBackColor);
    // Reading an empty bag puts every property back to its default, so nothing is written
    // afterwards.
    other.ReadProperties({});
    EXPECT_TRUE(other.WriteProperties().isEmpty());
}

// Reading a property bag draws each area once at the end; the picture is
// the one that setting the same properties one by one draws.
TEST_F(CalendarControl, ReadingPropertiesDrawsWhatSettingThemDraws)
{
    const QVariantMap bag{{"SelectColor", 0x00FF00u}, {"ShowVerticalGrid", false}, {"DateBackColor", 0xC0FFFFu},
                          {"Value", QDate(2030, 1, 2)}, {"Big", 1}};
    CnCalendar read;
    read.ReadProperties(bag);
    CnCalendar set;
    set.setSelectColor(0x00FF00u);
    set.setShowVerticalGrid(false);
    set.setDateBackColor(0xC0FFFFu);
    set.setValue(QDate(2030, 1, 2));
    set.setBig(1);
    // The two back buffers are compared pixel by pixel, so any drawing step that the bag read
    // leaves out or draws twice differently shows up here.
    EXPECT_EQ(read.backBuffer(), set.backBuffer());
    CnCalendar fresh;
    read.ReadProperties({});
    EXPECT_EQ(read.backBuffer(), fresh.backBuffer());
}

TEST_F(CalendarControl, DrawsSelectionAndColours)
{
    cal->setValue(QDate(2024, 5, 15));
    // The selected cell is filled with SelectColor (0xFFC0C0: red 192,
    // green 192, blue 255); the others with the window background.
    const QPoint sel = cellOf(15);
    EXPECT_EQ(cal->backBuffer().pixelColor(sel + QPoint(1, 26)), QColor(192, 192, 255));
    EXPECT_EQ(cal->backBuffer().pixelColor(cellOf(16) + QPoint(1, 26)),
              cal->translateColor(0x80000005));
    // Day numbers: Sunday red, Saturday blue, weekdays black.
    EXPECT_GT(count(numberArea(5), red), 0);   // Sunday 5 May
    EXPECT_EQ(count(numberArea(5), blue), 0);
    EXPECT_GT(count(numberArea(11), blue), 0); // Saturday 11 May
    EXPECT_EQ(count(numberArea(8), red) + count(numberArea(8), blue), 0);
    // A day number lies at its centring offset: nothing left of it.
    EXPECT_EQ(count(QRect(cellOf(8), QSize(18, 13)), dark), 0);
    EXPECT_GT(count(numberArea(8), dark), 0);
}

TEST_F(CalendarControl, DrawsTheKindOfEachLunarText)
{
    // 立秋 on 8 August 2011, also a Gregorian holiday: the term, in green.
    cal->setValue(QDate(2011, 8, 8));
    EXPECT_GT(count(lunarArea(8), green), 0);
    EXPECT_EQ(count(lunarArea(8), red), 0);
    // 端午 in a regular fifth month is red; on 闰五月初五 (27 June 2009) the
    // lunar day name is drawn, in black.
    cal->setValue(QDate(2009, 5, 1));
    EXPECT_GT(count(lunarArea(28), red), 0);
    cal->setValue(QDate(2009, 6, 1));
    EXPECT_EQ(count(lunarArea(27), red), 0);
    EXPECT_GT(count(lunarArea(27), dark), 0);
}

TEST_F(CalendarControl, BigChangesTheWeekdayNamesButSunday)
{
    const int w = cellWidth(cal->width());
    // The weekday header is the band from y 26 to 44, just above the grid rows that start at 46.
    // Each column is one cell wide.
    auto column = [&](int c) { return cal->backBuffer().copy(QRect(c * w + 2, 26, w - 1, 19)); };
    const QImage sun = column(0), mon = column(1), sat = column(6);
    cal->setBig(1);
    EXPECT_EQ(column(0), sun);
    EXPECT_NE(column(1), mon);
    EXPECT_NE(column(6), sat);
    // After Big is set, Sunday's header is still drawn in red and Saturday's in blue.
    EXPECT_GT(count(QRect(2, 26, w - 1, 19), red), 0);
    EXPECT_GT(count(QRect(6 * w + 2, 26, w - 1, 19), blue), 0);
}
