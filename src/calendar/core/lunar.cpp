#include "calendar/core/lunar.h"

#include "calendar/core/solartheory.h"

namespace {

// Year-information words of the lunar years 1900 to 2100. Eight words differ
// from the widely copied table, which puts 447 days of 1933, 1954, 1956,
// 1978, 1996, 2033, 2083 and 2085 on wrong lunar dates; these follow the
// official calendar (2033 has its leap month after the eleventh month).
constexpr uint32_t kLunarInfo[201] = {
    0x04BD8, 0x04AE0, 0x0A570, 0x054D5, 0x0D260, 0x0D950, 0x16554, 0x056A0, 0x09AD0, 0x055D2, // 1900
    0x04AE0, 0x0A5B6, 0x0A4D0, 0x0D250, 0x1D255, 0x0B540, 0x0D6A0, 0x0ADA2, 0x095B0, 0x14977, // 1910
    0x04970, 0x0A4B0, 0x0B4B5, 0x06A50, 0x06D40, 0x1AB54, 0x02B60, 0x09570, 0x052F2, 0x04970, // 1920
    0x06566, 0x0D4A0, 0x0EA50, 0x16A95, 0x05AD0, 0x02B60, 0x186E3, 0x092E0, 0x1C8D7, 0x0C950, // 1930
    0x0D4A0, 0x1D8A6, 0x0B550, 0x056A0, 0x1A5B4, 0x025D0, 0x092D0, 0x0D2B2, 0x0A950, 0x0B557, // 1940
    0x06CA0, 0x0B550, 0x15355, 0x04DA0, 0x0A5B0, 0x14573, 0x052B0, 0x0A9A8, 0x0E950, 0x06AA0, // 1950
    0x0AEA6, 0x0AB50, 0x04B60, 0x0AAE4, 0x0A570, 0x05260, 0x0F263, 0x0D950, 0x05B57, 0x056A0, // 1960
    0x096D0, 0x04DD5, 0x04AD0, 0x0A4D0, 0x0D4D4, 0x0D250, 0x0D558, 0x0B540, 0x0B6A0, 0x195A6, // 1970
    0x095B0, 0x049B0, 0x0A974, 0x0A4B0, 0x0B27A, 0x06A50, 0x06D40, 0x0AF46, 0x0AB60, 0x09570, // 1980
    0x04AF5, 0x04970, 0x064B0, 0x074A3, 0x0EA50, 0x06B58, 0x05AC0, 0x0AB60, 0x096D5, 0x092E0, // 1990
    0x0C960, 0x0D954, 0x0D4A0, 0x0DA50, 0x07552, 0x056A0, 0x0ABB7, 0x025D0, 0x092D0, 0x0CAB5, // 2000
    0x0A950, 0x0B4A0, 0x0BAA4, 0x0AD50, 0x055D9, 0x04BA0, 0x0A5B0, 0x15176, 0x052B0, 0x0A930, // 2010
    0x07954, 0x06AA0, 0x0AD50, 0x05B52, 0x04B60, 0x0A6E6, 0x0A4E0, 0x0D260, 0x0EA65, 0x0D530, // 2020
    0x05AA0, 0x076A3, 0x096D0, 0x04AFB, 0x04AD0, 0x0A4D0, 0x1D0B6, 0x0D250, 0x0D520, 0x0DD45, // 2030
    0x0B5A0, 0x056D0, 0x055B2, 0x049B0, 0x0A577, 0x0A4B0, 0x0AA50, 0x1B255, 0x06D20, 0x0ADA0, // 2040
    0x14B63, 0x09370, 0x049F8, 0x04970, 0x064B0, 0x168A6, 0x0EA50, 0x06B20, 0x1A6C4, 0x0AAE0, // 2050
    0x092E0, 0x0D2E3, 0x0C960, 0x0D557, 0x0D4A0, 0x0DA50, 0x05D55, 0x056A0, 0x0A6D0, 0x055D4, // 2060
    0x052D0, 0x0A9B8, 0x0A950, 0x0B4A0, 0x0B6A6, 0x0AD50, 0x055A0, 0x0ABA4, 0x0A5B0, 0x052B0, // 2070
    0x0B273, 0x06930, 0x07337, 0x06AA0, 0x0AD50, 0x14B55, 0x04B60, 0x0A570, 0x054E4, 0x0D160, // 2080
    0x0E968, 0x0D520, 0x0DAA0, 0x16AA6, 0x056D0, 0x04AE0, 0x0A9D4, 0x0A2D0, 0x0D150, 0x0F252, // 2090
    0x0D520,                                                                                     // 2100
};

// Days of each solar term in the years 1901 to 2100, generated from the
// solar theory by tools/gensolarterms.cpp (a test checks it against the
// theory).
#include "calendar/core/solarterms.inc"

const QString kStems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
const QString kBranches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
const QString kAnimals = QStringLiteral("鼠牛虎兔龙蛇马羊猴鸡狗猪");
const QString kNumerals = QStringLiteral("一二三四五六七八九十");
const QString kTermNames = QStringLiteral(
    "小寒大寒立春雨水惊蛰春分清明谷雨立夏小满芒种夏至小暑大暑立秋处暑白露秋分寒露霜降立冬小雪大雪冬至");

int floorMod(int a, int n)
{
    const int r = a % n;
    return r < 0 ? r + n : r;
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The date the text methods work on: `theDate` within 1901..2100, else the
// control's value.
QDate chosen(const QDate& theDate, const QDate& value)
{
    if (theDate.isValid() && theDate >= QDate(1901, 1, 1) && theDate <= QDate(2100, 12, 31))
        return theDate;
    return value;
}

bool lunarOf(const QDate& theDate, const QDate& value, LunarDate* out)
{
    return parseLunarCode(SolarToLunar(chosen(theDate, value)), out);
}

} // namespace

QDate lunarFirstDay()
{
    return QDate(1900, 1, 31);
}

QDate lunarLastDay()
{
    return QDate(2101, 1, 28);
}

uint32_t LunarInfo(int year)
{
    if (year < 1900)
        return kLunarInfo[0];
    if (year > 2100)
        return 0;
    return kLunarInfo[year - 1900];
}

int LunarMonthDays(int year, int month)
{
    if (month < 1 || month > 12 || year > 2100)
        return 0;
    return (LunarInfo(year) & (0x10000u >> month)) ? 30 : 29;
}

int LeapMonthOf(int year)
{
    if (year < 1900)
        return 0;
    return int(LunarInfo(year) & 0xF);
}

int LeapMonthDays(int year)
{
    if (LeapMonthOf(year) == 0)
        return 0;
    return (LunarInfo(year) & 0x10000u) ? 30 : 29;
}

int LunarYearDays(int year)
{
    int sum = 0;
    for (int m = 1; m <= 12; ++m)
        sum += LunarMonthDays(year, m);
    return sum + LeapMonthDays(year);
}

QString SolarToLunar(const QDate& date)
{
    if (!date.isValid() || date < lunarFirstDay() || date > lunarLastDay())
        return {};
    // Walk from the nearer of two bases: at most 101 years are summed.
    const QDate mid(2000, 2, 5);
    const bool late = date > mid;
    const QDate base = late ? mid : lunarFirstDay();
    int y = late ? 2000 : 1900;
    const int stop = late ? 2101 : 2001;
    qint64 offset = base.daysTo(date);
    int last = 0;
    while (y != stop && offset >= 0) {
        last = LunarYearDays(y);
        offset -= last;
        ++y;
    }
    if (offset < 0) {
        offset += last;
        --y;
    }
    // Month walk; the leap month follows the regular month of its number.
    const int leap = LeapMonthOf(y);
    bool isLeap = false;
    int i = 1;
    while (i <= 12 && offset > 0) {
        if (leap > 0 && i == leap + 1 && !isLeap) {
            --i;
            isLeap = true;
            last = LeapMonthDays(y);
        } else {
            last = LunarMonthDays(y, i);
        }
        if (isLeap && i == leap + 1)
            isLeap = false;
        offset -= last;
        ++i;
    }
    if (offset == 0 && leap > 0 && i == leap + 1) {
        isLeap = !isLeap;
        if (isLeap)
            --i;
    }
    if (offset < 0) {
        offset += last;
        --i;
    }
    return QStringLiteral("%1%2%3%4")
        .arg(isLeap ? QLatin1Char('1') : QLatin1Char('0'))
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(twoDigits(i))
        .arg(twoDigits(int(offset) + 1));
}

bool parseLunarCode(const QString& code, LunarDate* out)
{
    if (code.size() != 9)
        return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    out->leap = code.at(0) == QLatin1Char('1');
    out->year = code.mid(1, 4).toInt(&ok1);
    out->month = code.mid(5, 2).toInt(&ok2);
    out->day = code.mid(7, 2).toInt(&ok3);
    return ok1 && ok2 && ok3;
}

QString CyclicYearName(int year)
{
    return QString(kStems.at(floorMod(year - 1894, 10))) + kBranches.at(floorMod(year - 1888, 12)) +
           QStringLiteral("年");
}

QString AnimalName(int year)
{
    return QString(kAnimals.at(floorMod(year - 1900, 12)));
}

QString LunarMonthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    QString n;
    if (month == 1)
        n = QStringLiteral("正");
    else if (month <= 9)
        n = kNumerals.at(month - 1);
    else if (month == 10)
        n = QStringLiteral("十");
    else
        n = QStringLiteral("十") + kNumerals.at(month % 10 - 1);
    return n + QStringLiteral("月");
}

QString LunarDayName(int day)
{
    if (day < 1)
        return {};
    if (day <= 10)
        return QStringLiteral("初") + kNumerals.at(day - 1);
    if (day <= 19)
        return QStringLiteral("拾") + kNumerals.at(day % 10 - 1);
    if (day == 20)
        return QStringLiteral("廿拾");
    if (day <= 29)
        return QStringLiteral("廿") + kNumerals.at(day % 10 - 1);
    return QStringLiteral("卅拾");
}

QString TermName(int term)
{
    if (term < 1 || term > 24)
        return {};
    return kTermNames.mid(2 * (term - 1), 2);
}

QDate SolarTermDate(int year, int term)
{
    if (term < 1 || term > 24)
        return {};
    if (year >= 1901 && year <= 2100)
        return QDate(year, (term + 1) / 2, kTermDays[year - 1901][term - 1]);
    return solar::computeTermDate(year, term);
}

QString SolarTermName(const QDate& date)
{
    if (!date.isValid())
        return QStringLiteral(" ");
    const int m = date.month();
    if (SolarTermDate(date.year(), 2 * m - 1) == date)
        return TermName(2 * m - 1);
    if (SolarTermDate(date.year(), 2 * m) == date)
        return TermName(2 * m);
    return QStringLiteral(" ");
}

const std::array<const char*, 17>& SolarHolidays()
{
    static const std::array<const char*, 17> t = {
        "0101元旦",   "0214情人节", "0308妇女节", "0312植树节", "0315权益日", "0401愚人节",
        "0501劳动节", "0504青年节", "0512护士节", "0601儿童节", "0701建党节", "0801建军节",
        "0808父亲节", "0910教师节", "1001国庆节", "1006老人节", "1225圣诞节"};
    return t;
}

const std::array<const char*, 10>& LunarHolidays()
{
    // The last entry keeps its key 0100, which no lunar date carries.
    static const std::array<const char*, 10> t = {"0101春节",   "0115元宵节", "0505端午节",
                                                  "0707七夕节", "0715中元节", "0815中秋节",
                                                  "0909重阳节", "1208腊八节", "1224小年",
                                                  "0100除夕"};
    return t;
}

MonthGrid FillMonthGrid(int year, int month)
{
    MonthGrid g{};
    const QDate first(year, month, 1);
    if (!first.isValid())
        return g;
    const int days = first.daysInMonth();
    const int offset = first.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
    for (int d = 1; d <= days; ++d)
        g[size_t(offset + d - 1)] = int16_t(d);
    return g;
}

QString ClampDay(int year, int month, int day)
{
    const QDate first(year, month, 1);
    const int len = first.isValid() ? first.daysInMonth() : day;
    return QString::number(day < len ? day : len);
}

QString GetChineseYear(const QDate& theDate, const QDate& value)
{
    LunarDate l;
    if (!lunarOf(theDate, value, &l))
        return {};
    return CyclicYearName(l.year) + (l.leap ? QStringLiteral("(闰)") : QString());
}

QString GetChineseMonth(const QDate& theDate, const QDate& value)
{
    LunarDate l;
    return lunarOf(theDate, value, &l) ? LunarMonthName(l.month) : QString();
}

QString GetChineseDay(const QDate& theDate, const QDate& value)
{
    LunarDate l;
    return lunarOf(theDate, value, &l) ? LunarDayName(l.day) : QString();
}

QString GetChineseAnimal(const QDate& theDate, const QDate& value)
{
    LunarDate l;
    return lunarOf(theDate, value, &l) ? AnimalName(l.year) : QString();
}

QString GetChineseDate(const QDate& theDate, const QDate& value)
{
    const QString y = GetChineseYear(theDate, value);
    if (y.isEmpty())
        return {};
    return QStringLiteral("农历") + y + GetChineseMonth(theDate, value) + GetChineseDay(theDate, value);
}

QString GetConstellation(const QDate& theDate, const QDate& value)
{
    const QDate d = chosen(theDate, value);
    if (!d.isValid())
        return {};
    const QString md = d.toString(QStringLiteral("MMdd"));
    struct Sign {
        const char* from;
        const char* to;
        const char* name;
    };
    static const Sign kSigns[] = {
        {"0321", "0419", "牡羊座"}, {"0420", "0520", "金牛座"}, {"0521", "0621", "双子座"},
        {"0622", "0722", "巨蟹座"}, {"0723", "0822", "狮子座"}, {"0823", "0922", "处女座"},
        {"0923", "1023", "天秤座"}, {"1024", "1121", "天蝎座"}, {"1122", "1221", "射手座"},
        {"0120", "0218", "水瓶座"}, {"0219", "0320", "双鱼座"},
    };
    for (const Sign& s : kSigns)
        if (md >= QLatin1String(s.from) && md <= QLatin1String(s.to))
            return QString::fromUtf8(s.name);
    return QStringLiteral("魔羯座"); // from 1222 or up to 0119
}

DayText dayCellText(const QDate& date)
{
    LunarDate l;
    const QString code = SolarToLunar(date);
    if (!parseLunarCode(code, &l))
        return {};
    const QString term = SolarTermName(date);
    if (term != QStringLiteral(" "))
        return {term, DayTextKind::Term};
    if (!l.leap) {
        const QString key = code.mid(5, 4);
        for (const char* h : LunarHolidays()) {
            const QString e = QString::fromUtf8(h);
            if (e.left(4) == key)
                return {e.mid(4), DayTextKind::LunarFestival};
        }
    }
    const QString md = date.toString(QStringLiteral("MMdd"));
    for (const char* h : SolarHolidays()) {
        const QString e = QString::fromUtf8(h);
        if (e.left(4) == md)
            return {e.mid(4), DayTextKind::SolarHoliday};
    }
    return {LunarDayName(l.day), DayTextKind::DayName};
}
