// The widget-free calendar: lunar conversion, names, solar terms, month grid,
// date texts and the text under a day cell.
#include "calendar/core/lunar.h"
#include "calendar/core/solartheory.h"

#include <QDateTime>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

QDate d(int y, int m, int dd)
{
    return QDate(y, m, dd);
}

} // namespace

TEST(Lunar, DateCodes)
{
    const struct {
        QDate date;
        const char* code;
    } cases[] = {
        {d(1900, 1, 31), "019000101"}, {d(1901, 1, 1), "019001111"},
        {d(2000, 2, 4), "019991229"},  {d(2000, 2, 5), "020000101"},
        {d(2000, 2, 6), "020000102"},  {d(2020, 5, 23), "120200401"},
        {d(2020, 6, 20), "120200429"}, {d(2020, 6, 21), "020200501"},
        {d(2023, 3, 22), "120230201"}, {d(2023, 4, 20), "020230301"},
        {d(2017, 7, 23), "120170601"}, {d(2017, 8, 21), "120170630"},
        {d(2017, 8, 22), "020170701"}, {d(2100, 12, 31), "021001201"},
        {d(2101, 1, 28), "021001229"},
        // Corrected year words: 2033 has its leap month after the eleventh.
        {d(2033, 8, 25), "020330801"}, {d(2033, 12, 22), "120331101"},
        {d(1996, 7, 15), "019960530"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SolarToLunar(c.date), QString::fromLatin1(c.code)) << c.date.toString(Qt::ISODate).toStdString();
    // Outside the tables: no code rather than a failure.
    EXPECT_TRUE(SolarToLunar(d(1900, 1, 30)).isEmpty());
    EXPECT_TRUE(SolarToLunar(d(2101, 1, 29)).isEmpty());
    EXPECT_TRUE(SolarToLunar(QDate()).isEmpty());
}

// Every day from the first to the last of the tables: the lunar day counts on
// by one or starts again at 1 after a 29- or 30-day month, the leap flag
// appears only in the year's leap month, and the year changes only at 0101.
TEST(Lunar, SweepOverTheWholeTable)
{
    LunarDate prev;
    ASSERT_TRUE(parseLunarCode(SolarToLunar(lunarFirstDay()), &prev));
    int leapMonthsSeen = 0;
    for (QDate day = lunarFirstDay().addDays(1); day <= lunarLastDay(); day = day.addDays(1)) {
        LunarDate cur;
        ASSERT_TRUE(parseLunarCode(SolarToLunar(day), &cur)) << day.toString(Qt::ISODate).toStdString();
        const std::string at = day.toString(Qt::ISODate).toStdString();
        if (cur.day != 1) {
            ASSERT_EQ(cur.day, prev.day + 1) << at;
            ASSERT_EQ(cur.month, prev.month) << at;
            ASSERT_EQ(cur.leap, prev.leap) << at;
        } else {
            ASSERT_TRUE(prev.day == 29 || prev.day == 30) << at;
            const int len = prev.leap ? LeapMonthDays(prev.year) : LunarMonthDays(prev.year, prev.month);
            ASSERT_EQ(prev.day, len) << at;
            if (cur.leap) {
                ++leapMonthsSeen;
                ASSERT_EQ(cur.month, prev.month) << at;
            } else if (cur.month == 1) {
                ASSERT_EQ(prev.month, 12) << at;
                ASSERT_EQ(cur.year, prev.year + 1) << at;
            } else {
                ASSERT_EQ(cur.month, prev.month + 1) << at;
            }
        }
        if (!(cur.month == 1 && cur.day == 1 && !cur.leap)) {
            ASSERT_EQ(cur.year, prev.year) << at;
        }
        if (cur.leap) {
            ASSERT_EQ(cur.month, LeapMonthOf(cur.year)) << at;
        }
        prev = cur;
    }
    EXPECT_EQ(prev.year, 2100);
    // Every leap month of the table was passed through.
    int leapYears = 0;
    for (int y = 1900; y <= 2100; ++y)
        leapYears += LeapMonthOf(y) != 0;
    EXPECT_EQ(leapMonthsSeen, leapYears);
}

TEST(Lunar, Names)
{
    EXPECT_EQ(CyclicYearName(1900), QStringLiteral("庚子年"));
    EXPECT_EQ(CyclicYearName(2000), QStringLiteral("庚辰年"));
    EXPECT_EQ(AnimalName(2000), QStringLiteral("龙"));
    EXPECT_EQ(AnimalName(1900), QStringLiteral("鼠"));
    // Years before the cycle's reference still get a name (no negative index).
    EXPECT_EQ(CyclicYearName(1884), QStringLiteral("甲申年"));
    EXPECT_EQ(AnimalName(1899), QStringLiteral("猪"));
    const QStringList months = {"正月", "二月", "三月", "四月", "五月", "六月",
                                "七月", "八月", "九月", "十月", "十一月", "十二月"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(LunarMonthName(m), months[m - 1]);
    EXPECT_TRUE(LunarMonthName(0).isEmpty());
    EXPECT_TRUE(LunarMonthName(20).isEmpty());
    const struct {
        int day;
        const char* name;
    } days[] = {{1, "初一"}, {10, "初十"}, {11, "拾一"}, {19, "拾九"},
                {20, "廿拾"}, {21, "廿一"}, {30, "卅拾"}};
    for (const auto& c : days)
        EXPECT_EQ(LunarDayName(c.day), QString::fromUtf8(c.name)) << c.day;
    EXPECT_TRUE(LunarDayName(0).isEmpty());
    EXPECT_EQ(TermName(1), QStringLiteral("小寒"));
    EXPECT_EQ(TermName(24), QStringLiteral("冬至"));
    EXPECT_TRUE(TermName(25).isEmpty());
}

namespace {

void expectTermDates()
{
    const struct {
        QDate date;
        int term;
        const char* name;
    } cases[] = {
        {d(2000, 1, 6), 1, "小寒"},   {d(2000, 12, 21), 24, "冬至"}, {d(2024, 1, 20), 2, "大寒"},
        {d(2100, 12, 22), 24, "冬至"}, {d(2011, 1, 6), 1, "小寒"},  {d(2013, 12, 22), 24, "冬至"},
        {d(2017, 12, 22), 24, "冬至"}, {d(2019, 6, 21), 12, "夏至"}, {d(2023, 6, 21), 12, "夏至"},
        {d(2024, 8, 22), 16, "处暑"},  {d(2006, 8, 7), 15, "立秋"},  {d(1900, 1, 6), 1, "小寒"},
        {d(2000, 2, 4), 3, "立春"},    {d(2000, 2, 19), 4, "雨水"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SolarTermDate(c.date.year(), c.term), c.date) << c.name;
        EXPECT_EQ(SolarTermName(c.date), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(SolarTermName(d(2000, 2, 5)), QStringLiteral(" "));
    EXPECT_EQ(SolarTermName(d(2013, 12, 21)), QStringLiteral(" "));
    EXPECT_FALSE(SolarTermDate(2000, 0).isValid());
    EXPECT_FALSE(SolarTermDate(2000, 25).isValid());
}

} // namespace

TEST(SolarTerms, DatesAndNames)
{
    expectTermDates();
}

TEST(SolarTerms, IndependentOfTheMachineTimeZone)
{
    const QByteArray old = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    tzset();
    expectTermDates();
    if (old.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", old);
    tzset();
}

// The moments themselves against published equinox and solstice times (UT,
// to the minute), which the day alone would not pin.
TEST(SolarTerms, MomentsToTheMinute)
{
    const struct {
        int year, term;
        QDateTime ut;
    } cases[] = {
        {2000, 6, QDateTime(d(2000, 3, 20), QTime(7, 35), Qt::UTC)},
        {2024, 12, QDateTime(d(2024, 6, 20), QTime(20, 51), Qt::UTC)},
        {2021, 24, QDateTime(d(2021, 12, 21), QTime(15, 59), Qt::UTC)},
        {2017, 24, QDateTime(d(2017, 12, 21), QTime(16, 28), Qt::UTC)},
    };
    for (const auto& c : cases) {
        const double jd = solar::termMomentUT(c.year, c.term);
        const double expected = c.ut.toSecsSinceEpoch() / 86400.0 + 2440587.5;
        EXPECT_NEAR((jd - expected) * 1440.0, 0.0, 1.0) << c.year << " " << c.term;
    }
}

// The old mean-year estimate puts these terms on the wrong day; the theory
// does not.
TEST(SolarTerms, MeanYearEstimateWasWrong)
{
    auto meanYear = [](int y, int term) {
        static const double minutes[24] = {0,      21208,  42467,  63836,  85337,  107014,
                                           128867, 150921, 173149, 195551, 218072, 240693,
                                           263343, 285989, 308563, 331033, 353350, 375494,
                                           397447, 419210, 440795, 462224, 483532, 504758};
        const double s = (y - 1900) * 31556925.9747 + minutes[term - 1] * 60;
        return QDateTime(d(1900, 1, 6), QTime(2, 5), Qt::UTC).addMSecs(qint64(s * 1000)).date();
    };
    EXPECT_EQ(meanYear(2013, 24), d(2013, 12, 21));
    EXPECT_EQ(SolarTermDate(2013, 24), d(2013, 12, 22));
    EXPECT_EQ(meanYear(2019, 12), d(2019, 6, 22));
    EXPECT_EQ(SolarTermDate(2019, 12), d(2019, 6, 21));
}

// The compiled table is what the generator writes from the theory.
TEST(SolarTerms, TableMatchesTheTheory)
{
    for (int y = 1901; y <= 2100; ++y)
        for (int t = 1; t <= 24; ++t)
            ASSERT_EQ(SolarTermDate(y, t), solar::computeTermDate(y, t)) << y << " " << t;
}

TEST(MonthGrid, Layout)
{
    auto expectRun = [](const MonthGrid& g, int firstCell, int days) {
        for (int k = 0; k < 37; ++k) {
            const int want = (k >= firstCell && k < firstCell + days) ? k - firstCell + 1 : 0;
            ASSERT_EQ(g[size_t(k)], want) << k;
        }
    };
    expectRun(FillMonthGrid(2015, 2), 0, 28);
    expectRun(FillMonthGrid(2016, 10), 6, 31);
    expectRun(FillMonthGrid(2018, 9), 6, 30);
    expectRun(FillMonthGrid(2026, 12), 2, 31);
    expectRun(FillMonthGrid(2024, 2), 4, 29);
}

TEST(DateTexts, ChineseDatesAndFallback)
{
    const QDate value(2000, 2, 5);
    EXPECT_EQ(GetChineseDate(d(2020, 5, 23), value), QStringLiteral("农历庚子年(闰)四月初一"));
    EXPECT_EQ(GetChineseDate(d(2020, 5, 23), value).at(6), QChar(u'闰'));
    EXPECT_EQ(GetChineseYear(d(2020, 5, 23), value), QStringLiteral("庚子年(闰)"));
    EXPECT_EQ(GetChineseAnimal(d(2020, 5, 23), value), QStringLiteral("鼠"));
    EXPECT_EQ(GetChineseDate(d(2000, 2, 5), value), QStringLiteral("农历庚辰年正月初一"));
    EXPECT_EQ(GetChineseDate(d(2000, 1, 1), value), QStringLiteral("农历己卯年十一月廿五"));
    EXPECT_EQ(GetChineseDate(d(1901, 1, 1), value), QStringLiteral("农历庚子年十一月拾一"));
    // Outside 1901..2100 the control's value answers.
    for (const QDate& out : {d(1900, 12, 31), d(2101, 1, 1), QDate()}) {
        EXPECT_EQ(GetChineseDate(out, value), QStringLiteral("农历庚辰年正月初一"));
        EXPECT_EQ(GetChineseMonth(out, value), QStringLiteral("正月"));
        EXPECT_EQ(GetChineseDay(out, value), QStringLiteral("初一"));
        EXPECT_EQ(GetChineseAnimal(out, value), QStringLiteral("龙"));
        EXPECT_EQ(GetConstellation(out, value), QStringLiteral("水瓶座"));
    }
    // A value the tables do not cover gives no text, not a failure.
    EXPECT_TRUE(GetChineseDate(d(1850, 6, 1), d(1850, 6, 1)).isEmpty());
    EXPECT_TRUE(GetChineseAnimal(QDate(), QDate()).isEmpty());
}

TEST(DateTexts, Constellations)
{
    const struct {
        int m, dd;
        const char* name;
    } cases[] = {{3, 20, "双鱼座"}, {3, 21, "牡羊座"}, {12, 21, "射手座"}, {12, 22, "魔羯座"},
                 {1, 19, "魔羯座"}, {1, 20, "水瓶座"}, {2, 29, "双鱼座"}, {10, 23, "天秤座"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetConstellation(d(2024, c.m, c.dd), QDate()), QString::fromUtf8(c.name)) << c.m << "-" << c.dd;
}

TEST(DateTexts, ClampDay)
{
    EXPECT_EQ(ClampDay(2023, 2, 31), QStringLiteral("28"));
    EXPECT_EQ(ClampDay(2024, 2, 30), QStringLiteral("29"));
    EXPECT_EQ(ClampDay(2024, 12, 31), QStringLiteral("31"));
    EXPECT_EQ(ClampDay(2024, 4, 15), QStringLiteral("15"));
}

TEST(DayCellText, ChoosesTermFestivalHolidayOrDayName)
{
    const struct {
        QDate date;
        const char* text;
        DayTextKind kind;
    } cases[] = {
        // 立秋 on 08-08, a Gregorian holiday: the term wins.
        {d(2011, 8, 8), "立秋", DayTextKind::Term},
        {d(2000, 2, 5), "春节", DayTextKind::LunarFestival},
        {d(2009, 5, 28), "端午节", DayTextKind::LunarFestival},
        // 闰五月初五: no festival in a leap month.
        {d(2009, 6, 27), "初五", DayTextKind::DayName},
        {d(2024, 10, 1), "国庆节", DayTextKind::SolarHoliday},
        {d(2024, 10, 2), "卅拾", DayTextKind::DayName},
    };
    for (const auto& c : cases) {
        const DayText t = dayCellText(c.date);
        EXPECT_EQ(t.text, QString::fromUtf8(c.text)) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(int(t.kind), int(c.kind)) << c.date.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(int(dayCellText(d(1850, 1, 1)).kind), int(DayTextKind::None));
}
