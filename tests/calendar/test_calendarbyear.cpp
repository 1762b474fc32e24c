// The calendar by ear and from the keys, with accessibility switched on as a
// screen reader switches it on: its current day takes the focus, is named by
// its date, weekday and lunar date, and the arrows and page keys move it as
// a click on another day does, the year and month lists following; the
// weather page takes the focus from the calendar it covers.
#include "common/accessibilityon.h"
#include "calendar/cncalendar.h"
#include "calendar/frmcalendar.h"
#include "calendar/weatherplugin.h"
#include "platform/core/clock.h"
#include "platform/core/mdlcal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CalendarByEar : public ::testing::Test {
protected:
    void SetUp() override
    {
        setClockForTests(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        reader = std::make_unique<AccessibilityOn>();
        window = std::make_unique<QWidget>();
        cal = new CnCalendar(window.get());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        reader.reset();
        setClockForTests(QDateTime());
    }
    QComboBox* combo(const char* name) { return cal->findChild<QComboBox*>(QString::fromLatin1(name)); }
    QString heardName(QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); }

    std::unique_ptr<AccessibilityOn> reader;
    std::unique_ptr<QWidget> window;
    CnCalendar* cal = nullptr;
};

// Tab reaches the day before the lists; it is named by the whole date, lies
// over the day's cell and takes no click (a click still goes to the day
// beneath).
TEST_F(CalendarByEar, TheDayTakesTheFocusFirstAndIsNamedByItsDateAndLunarDate)
{
    CalendarDay* day = cal->dayPart();
    ASSERT_NE(day, nullptr);
    window->setFocus();
    QTest::keyClick(window.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), day);
    QTest::keyClick(day, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), combo("Combo1"));

    EXPECT_EQ(heardName(day), QStringLiteral("2024年5月15日 星期三 农历甲辰年四月初八"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(day)->state().focusable);
    // Over the cell of the 15th: the third row, Wednesday's column.
    const QRect cell = day->geometry();
    EXPECT_EQ(cell.top(), 28 * 2 + 46);
    EXPECT_EQ(cell.left(), 3 * 41 + 2);

    // A click on another day goes through to the calendar and the name follows.
    QTest::mouseClick(cal, Qt::LeftButton, {}, QPoint(5 * 41 + 10, 28 * 2 + 46 + 10));
    EXPECT_EQ(cal->Value(), QDate(2024, 5, 17));
    EXPECT_EQ(heardName(day), QStringLiteral("2024年5月17日 星期五 农历甲辰年四月初十"));
}

// Each key from its start date: the date reached, the lists with it, and
// the reader told the new name. A step past 1901..2100 goes nowhere.
TEST_F(CalendarByEar, TheKeysMoveTheDayAndTheListsFollow)
{
    struct Case {
        QDate from;
        Qt::Key key;
        QDate to;
    };
    const Case cases[] = {
        {QDate(2024, 5, 15), Qt::Key_Right, QDate(2024, 5, 16)},
        {QDate(2024, 5, 15), Qt::Key_Left, QDate(2024, 5, 14)},
        {QDate(2024, 5, 15), Qt::Key_Down, QDate(2024, 5, 22)},
        {QDate(2024, 5, 15), Qt::Key_Up, QDate(2024, 5, 8)},
        {QDate(2024, 5, 15), Qt::Key_PageDown, QDate(2024, 6, 15)},
        {QDate(2024, 5, 15), Qt::Key_PageUp, QDate(2024, 4, 15)},
        {QDate(2024, 3, 1), Qt::Key_Left, QDate(2024, 2, 29)},    // into a leap February
        {QDate(2024, 1, 31), Qt::Key_PageDown, QDate(2024, 2, 29)}, // the month's last day
        {QDate(2024, 1, 3), Qt::Key_Up, QDate(2023, 12, 27)},     // into the year before
        {QDate(2023, 12, 31), Qt::Key_Right, QDate(2024, 1, 1)},  // into the next year
        {QDate(2024, 12, 20), Qt::Key_PageDown, QDate(2025, 1, 20)},
        {QDate(1901, 1, 1), Qt::Key_Left, QDate(1901, 1, 1)},     // the first day of the lists
        {QDate(1901, 1, 20), Qt::Key_PageUp, QDate(1901, 1, 20)},
        {QDate(2100, 12, 31), Qt::Key_Down, QDate(2100, 12, 31)}, // their last
    };
    CalendarDay* day = cal->dayPart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " key " + std::to_string(c.key));
        cal->setValue(c.from);
        day->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), day);
        reader->forget();
        QTest::keyClick(day, c.key);
        EXPECT_EQ(cal->Value(), c.to);
        EXPECT_EQ(combo("Combo1")->currentIndex(), c.to.year() - 1901);
        EXPECT_EQ(combo("Combo2")->currentIndex(), c.to.month() - 1);
        EXPECT_EQ(cal->monthGrid()[size_t(cal->selectedCell())], c.to.day());
        EXPECT_TRUE(heardName(day).startsWith(
            QStringLiteral("%1年%2月%3日").arg(c.to.year()).arg(c.to.month()).arg(c.to.day())));
        EXPECT_EQ(reader->of(day, QAccessible::NameChanged).size(), c.to == c.from ? 0u : 1u);
        EXPECT_EQ(QApplication::focusWidget(), day);
    }
}

// A day that shows a solar term or a festival is heard with it.
TEST_F(CalendarByEar, ADayIsHeardWithTheTermOrFestivalItShows)
{
    const struct {
        QDate date;
        const char* heard;
    } cases[] = {
        {QDate(2024, 2, 10), "2024年2月10日 星期六 农历甲辰年正月初一 春节"},
        {QDate(2024, 4, 4), "2024年4月4日 星期四 农历甲辰年二月廿六 清明"},
        {QDate(2024, 10, 1), "2024年10月1日 星期二 农历甲辰年八月廿九 国庆节"},
    };
    for (const auto& c : cases) {
        cal->setValue(c.date);
        EXPECT_EQ(heardName(cal->dayPart()), QString::fromUtf8(c.heard));
    }
}

// The weather page over the calendar: the notice takes the focus and the
// calendar's controls under the page are no Tab stops; hidden again, the
// page gives the day its focus and stops back.
TEST(WeatherPageByEar, TheNoticeTakesTheFocusFromTheCalendarItCovers)
{
    resetCal();
    AccessibilityOn reader;
    overrideWeatherPluginFile(QStringLiteral("/nonexistent/quorbel_weather.so"));
    auto w = std::make_unique<FrmCalendar>();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    CalendarDay* day = w->calendar()->dayPart();
    day->setFocus(Qt::TabFocusReason);

    w->weatherPanel()->show();
    overrideWeatherPluginFile(QString());
    ASSERT_TRUE(w->notice()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->notice());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w->notice())->text(QAccessible::Name), w->notice()->text());
    for (QWidget* c : w->calendar()->findChildren<QWidget*>())
        EXPECT_EQ(c->focusPolicy(), Qt::NoFocus) << c->objectName().toStdString();
    QTest::keyClick(w->notice(), Qt::Key_Tab);
    EXPECT_FALSE(w->calendar()->isAncestorOf(QApplication::focusWidget()));

    w->weatherPanel()->hide();
    EXPECT_EQ(QApplication::focusWidget(), day);
    EXPECT_EQ(day->focusPolicy(), Qt::TabFocus);
    EXPECT_NE(w->calendar()->findChild<QComboBox*>(QStringLiteral("Combo1"))->focusPolicy(), Qt::NoFocus);
    w.reset();
    resetCal();
}

} // namespace
