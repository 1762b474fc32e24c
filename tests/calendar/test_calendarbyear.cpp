// The calendar by ear and from the keys, with accessibility switched on as a
// screen reader switches it on: its current day takes the focus, is named by
// its date, weekday and lunar date, and the arrows and page keys move it as
// a click on another day does, the year and month lists following; the
// weather page takes the focus from the calendar it covers.
#include "common/accessibilityon.h"
#include "common/readerinterfaces.h"
#include "calendar/cncalendar.h"
#include "calendar/frmcalendar.h"
#include "calendar/weatherplugin.h"
#include "platform/core/clock.h"
#include "platform/core/mdlcal.h"
#include "platform/captions.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The names of what a reader was told had the focus, in order (a child's
// where the event names one).
std::vector<QString>& focusHeard()
{
    static std::vector<QString> list;
    return list;
}
QAccessible::UpdateHandler previousHandler = nullptr;
void hearFocus(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus)
        if (QAccessibleInterface* iface = event->accessibleInterface())
            focusHeard().push_back(iface->text(QAccessible::Name));
    if (previousHandler)
        previousHandler(event);
}

class CalendarByEar : public ::testing::Test {
protected:
    void SetUp() override
    {
        setClockForTests(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        reader = std::make_unique<AccessibilityOn>();
        previousHandler = QAccessible::installUpdateHandler(&hearFocus);
        focusHeard().clear();
        window = std::make_unique<QWidget>();
        cal = new CnCalendar(window.get());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        QAccessible::installUpdateHandler(previousHandler);
        reader.reset();
        setClockForTests(QDateTime());
    }
    QComboBox* combo(const char* name) { return cal->findChild<QComboBox*>(QString::fromLatin1(name)); }
    // What a reader hears of the day part: the list of the month's days and
    // its focused item, the current day.
    QString heardDay()
    {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(cal->dayPart());
        QAccessibleInterface* item = list ? list->child(cal->Value().day() - 1) : nullptr;
        return item ? item->text(QAccessible::Name) : QStringLiteral("(no item)");
    }
    QString lastFocus() { return focusHeard().empty() ? QString() : focusHeard().back(); }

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
    // The reader is told of the month's list, then of the day's item in it.
    const QString heard = QStringLiteral("2024年5月15日 星期三 农历甲辰年四月初八");
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastFocus() == heard; }, 1000)) << lastFocus().toStdString();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(day);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("2024年5月"));
    EXPECT_EQ(list->childCount(), 31);
    QAccessibleInterface* item = list->focusChild();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), heard);
    EXPECT_EQ(list->indexOfChild(item), 14);
    EXPECT_EQ(item->parent(), list);
    EXPECT_TRUE(item->state().focused);
    EXPECT_EQ(item->rect(), QRect(cal->mapToGlobal(QPoint(3 * 41 + 2, 28 * 2 + 46)), QSize(40, 27)));
    QTest::keyClick(day, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), combo("Combo1"));
    // Over the cell of the 15th: the third row, Wednesday's column.
    const QRect cell = day->geometry();
    EXPECT_EQ(cell.top(), 28 * 2 + 46);
    EXPECT_EQ(cell.left(), 3 * 41 + 2);

    // A click on another day goes through to the calendar and the name follows.
    QTest::mouseClick(cal, Qt::LeftButton, {}, QPoint(5 * 41 + 10, 28 * 2 + 46 + 10));
    EXPECT_EQ(cal->Value(), QDate(2024, 5, 17));
    EXPECT_EQ(heardDay(), QStringLiteral("2024年5月17日 星期五 农历甲辰年四月初十"));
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
        QCoreApplication::processEvents();
        focusHeard().clear();
        QTest::keyClick(day, c.key);
        EXPECT_EQ(cal->Value(), c.to);
        EXPECT_EQ(combo("Combo1")->currentIndex(), c.to.year() - 1901);
        EXPECT_EQ(combo("Combo2")->currentIndex(), c.to.month() - 1);
        EXPECT_EQ(cal->monthGrid()[size_t(cal->selectedCell())], c.to.day());
        // The reader told once of the day reached, as a day of its month.
        EXPECT_TRUE(heardDay().startsWith(
            QStringLiteral("%1年%2月%3日").arg(c.to.year()).arg(c.to.month()).arg(c.to.day())));
        EXPECT_EQ(focusHeard().size(), c.to == c.from ? 0u : 1u);
        if (c.to != c.from) {
            EXPECT_EQ(lastFocus(), heardDay());
        }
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
        EXPECT_EQ(heardDay(), QString::fromUtf8(c.heard));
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

// The year and month lists answer a reader's text questions as a text box
// holding their item does: no text for an end before the start (-2,
// -2^31) or a start past the end, the caret set where a reader asks within
// the item, and the item read in the words a line edit's caret passes.
TEST_F(CalendarByEar, TheYearAndMonthListsAnswerTheirTextAsATextBox)
{
    QLineEdit sameText;
    for (const char* name : {"Combo1", "Combo2"}) {
        QComboBox* list = combo(name);
        ASSERT_NE(list, nullptr) << name;
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(list)->textInterface();
        ASSERT_NE(text, nullptr) << name;
        const QString item = list->currentText();
        const int n = int(item.size());
        ASSERT_GT(n, 1) << name;
        struct Range {
            int start;
            int end;
            QString want;
        };
        const Range ranges[] = {
            {0, n, item},
            {0, -1, item},
            {0, -2, QString()},
            {0, std::numeric_limits<int>::min(), QString()},
            {n + 1, n + 3, QString()},
            {2, 1, QString()},
            {-5, 1, item.left(1)},
        };
        for (const Range& r : ranges)
            EXPECT_EQ(text->text(r.start, r.end), r.want) << name << " " << r.start << ".." << r.end;
        for (int asked : {1, 0, n, n + 7, -3}) {
            text->setCursorPosition(asked);
            const int caret = std::clamp(asked, 0, n);
            EXPECT_EQ(text->cursorPosition(), caret) << name << " " << asked;
            int start = -1;
            int end = -1;
            EXPECT_EQ(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), item.mid(caret, 1))
                << name << " " << asked;
            EXPECT_EQ(start, caret) << name << " " << asked;
        }
        sameText.setText(item);
        QAccessibleTextInterface* box = QAccessible::queryAccessibleInterface(&sameText)->textInterface();
        for (int offset = 0; offset <= n; ++offset) {
            int s = -1, e = -1, bs = -1, be = -1;
            const QString heard = text->textAtOffset(offset, QAccessible::WordBoundary, &s, &e);
            const QString boxHeard = box->textAtOffset(offset, QAccessible::WordBoundary, &bs, &be);
            EXPECT_EQ(heard, boxHeard) << name << " at " << offset;
            EXPECT_EQ(std::make_pair(s, e), std::make_pair(bs, be)) << name << " at " << offset;
        }
    }
}

} // namespace
