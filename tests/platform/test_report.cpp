#include "platform/core/report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include <sys/resource.h>

namespace {

TEST(NumberForms, FixedDecimalsRoundTheShortestFormHalfAwayFromZero)
{
    struct Case {
        double v;
        bool isFloat;
        int decimals;
        bool grouped;
        const char* expected;
    };
    const Case cases[] = {
        {1.2345, true, 3, false, "1.235"},    // 1.2345f lies below 1.2345
        {-1.0005, false, 3, false, "-1.001"}, // half away from zero, negative
        {2.5, false, 0, false, "3"},
        {-2.5, false, 0, false, "-3"},
        {0.5, true, 2, true, "0.50"},         // leading zero
        {1500, true, 2, true, "1,500.00"},
        {1500, true, 2, false, "1500.00"},
        {1234567.5, false, 2, true, "1,234,567.50"},
        {999.9996, false, 3, true, "1,000.000"}, // carry through grouping
        {0.0005, false, 3, false, "0.001"},
        {0.0004, false, 3, false, "0.000"},
        {-0.0004, false, 3, false, "0.000"},     // rounds to zero: no sign
        {-0.0f, true, 2, false, "0.00"},
        {0.00049999, false, 3, false, "0.000"},
        {0.000095, false, 4, false, "0.0001"},   // first kept place beyond d0
        {0.1, true, 6, false, "0.100000"},       // 0.1f is not printed as 0.100000001
        {123.456, true, 0, true, "123"},
        {0.45, true, 1, false, "0.5"},           // 0.45f is 0.449999988 in binary
        {1e20, false, 2, true, "100,000,000,000,000,000,000.00"},
    };
    for (const Case& c : cases) {
        const QString got = c.isFloat ? numfmt::fixed(float(c.v), c.decimals, c.grouped)
                                      : numfmt::fixed(c.v, c.decimals, c.grouped);
        EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.v << " decimals " << c.decimals;
    }
}

TEST(NumberForms, NamedReportForms)
{
    const float v = 12345.6789f;
    EXPECT_EQ(numfmt::fReg(v), QStringLiteral("12,345.68"));
    EXPECT_EQ(numfmt::fRegPlain(v), QStringLiteral("12345.68"));
    EXPECT_EQ(numfmt::f3(v), QStringLiteral("12,345.679"));   // shortest form 12345.679
    EXPECT_EQ(numfmt::f3Plain(-v), QStringLiteral("-12345.679"));
    EXPECT_EQ(numfmt::f5(0.0004f), QStringLiteral("0.00040"));
    EXPECT_EQ(numfmt::f6(1000.5f), QStringLiteral("1,000.500000"));
    EXPECT_EQ(numfmt::f6Plain(0.0123456789f), QStringLiteral("0.012346"));
}

TEST(NumberForms, GeneralFormOfASingle)
{
    struct Case {
        float v;
        const char* form;   // as a report prints it (leading blank or sign)
        const char* text;   // as a box or caption shows it
    };
    const Case cases[] = {
        {0.5f, " .5", "0.5"},
        {-0.5f, "-.5", "-0.5"},
        {-1.25f, "-1.25", "-1.25"},
        {12.345f, " 12.345", "12.345"},
        {1234567.0f, " 1234567", "1234567"},
        {0.0f, " 0", "0"},
        {60.0f, " 60", "60"},
        {1.0f / 3.0f, " .3333333", "0.3333333"},
        {2.0f / 3.0f, " .6666667", "0.6666667"},
        {9999999.0f, " 9999999", "9999999"},
        {10000000.0f, " 1E+07", "1E+07"},
        {1e8f, " 1E+08", "1E+08"},
        {12345678.0f, " 1.234568E+07", "1.234568E+07"},
        {7.410208e8f, " 7.410208E+08", "7.410208E+08"},
        {-3.5e20f, "-3.5E+20", "-3.5E+20"},
        {0.0001f, " .0001", "0.0001"},
        {0.00001f, " 1E-05", "1E-05"},
        {0.000012345f, " 1.2345E-05", "1.2345E-05"},
        {0.1f, " .1", "0.1"},
        {123.4567891f, " 123.4568", "123.4568"},   // rounded to seven digits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numfmt::generalForm(c.v), QString::fromLatin1(c.form)) << c.v;
        EXPECT_EQ(numfmt::generalText(c.v), QString::fromLatin1(c.text)) << c.v;
    }
    EXPECT_EQ(numfmt::generalForm(5), QStringLiteral(" 5"));
    EXPECT_EQ(numfmt::generalForm(-12), QStringLiteral("-12"));
    EXPECT_EQ(numfmt::printedNumber(500.0f), QStringLiteral(" 500 "));
    EXPECT_EQ(numfmt::printedNumber(-0.25f), QStringLiteral("-.25 "));
    EXPECT_EQ(numfmt::printedNumber(0), QStringLiteral(" 0 "));
    // The closing line of a profile table.
    EXPECT_EQ(QStringLiteral("经插值计算，流程为") + numfmt::printedNumber(500.0f)
                  + QStringLiteral("m时的水面线高度为") + numfmt::f3(1.2345f),
              QStringLiteral("经插值计算，流程为 500 m时的水面线高度为1.235"));
}

TEST(NumberForms, DateAndTimeInChineseShortForms)
{
    EXPECT_EQ(numfmt::shortDate(QDate(2026, 12, 12)), QStringLiteral("2026/12/12"));
    EXPECT_EQ(numfmt::shortDate(QDate(2026, 3, 5)), QStringLiteral("2026/3/5"));
    EXPECT_EQ(numfmt::longTime(QTime(9, 5, 3)), QStringLiteral("9:05:03"));
    EXPECT_EQ(numfmt::longTime(QTime(21, 45, 0)), QStringLiteral("21:45:00"));
}

TEST(ReportLayout, DisplayWidthCountsTheColumnsTheReportFontDraws)
{
    struct Case {
        QString text;
        int width;
    };
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral("h(m)"), 4},
        {QStringLiteral("断面"), 4},
        {QStringLiteral("流量Q=1.50(m3/s)"), 4 + 12},
        // Greek letters and the degree sign are drawn one column wide.
        {QStringLiteral("ω(m2)"), 1 + 4},
        {QStringLiteral("水的密度ρ(kg/m3)："), 8 + 1 + 7 + 2},
        {QStringLiteral("夹角θi(°)"), 4 + 1 + 1 + 3},
        {QStringLiteral("H̄/d"), 3},          // a combining mark takes no column
        {QStringLiteral("“开度”…"), 1 + 4 + 1 + 2},
        {QStringLiteral("水面曲线为aⅠ型"), 10 + 1 + 2 + 2},
        {QStringLiteral("（），"), 6},
        {QString::fromUcs4(U"\U00020000x"), 3},   // outside the basic plane: one character
    };
    for (const Case& c : cases)
        EXPECT_EQ(displayWidth(c.text), c.width) << c.text.toStdString();
}

TEST(ReportLayout, ItemsStartAtTheirColumnOrOnANewLine)
{
    // Table head of the exponent method: columns counted by display width.
    ColumnLine head;
    head.at(1, QStringLiteral("断面")).at(8, QStringLiteral("h(m)")).at(18, QStringLiteral("η"))
        .at(28, QStringLiteral("Δl(m)"));
    ASSERT_EQ(head.lines().size(), 1);
    const QString l = head.lines()[0];
    EXPECT_EQ(l, QStringLiteral("断面   h(m)      η         Δl(m)"));
    EXPECT_EQ(displayWidth(l.left(l.indexOf(QStringLiteral("h(m)")))), 7);
    EXPECT_EQ(displayWidth(l.left(l.indexOf(QStringLiteral("η")))), 17);
    EXPECT_EQ(displayWidth(l.left(l.indexOf(QStringLiteral("Δ")))), 27);

    // A row: a number item, then items at columns; an item exactly at its
    // column stays on the line.
    ColumnLine row;
    row.put(numfmt::printedNumber(12)).at(5, QStringLiteral("x")).at(6, QStringLiteral("y"));
    EXPECT_EQ(row.lines(), QStringList{QStringLiteral(" 12 xy")});

    // The line has passed the column: the item starts there on a new line.
    ColumnLine over;
    over.put(QStringLiteral("0123456789ABC")).at(10, QStringLiteral("1.235")).at(12, QStringLiteral("z"));
    EXPECT_EQ(over.lines(),
              (QStringList{QStringLiteral("0123456789ABC"), QStringLiteral("         1.235"),
                           QStringLiteral("           z")}));
    ColumnLine wide;   // "断面断面" is 8 columns wide: column 5 is passed
    wide.put(QStringLiteral("断面断面")).at(5, QStringLiteral("q"));
    EXPECT_EQ(wide.lines(), (QStringList{QStringLiteral("断面断面"), QStringLiteral("    q")}));

    ReportWriter rep;
    rep.line(over);
    EXPECT_EQ(rep.lines().size(), 3);
}

TEST(ReportWriter, HeaderFileAndWindowText)
{
    ReportWriter rep;
    const QDateTime when(QDate(2026, 12, 12), QTime(9, 5, 3));
    rep.header(QStringLiteral("工程1"), QStringLiteral("明渠均匀流"), when);
    rep.line(QStringLiteral("计算目标：求正常水深ho"));
    rep.blank();
    rep.line(QStringLiteral("          2.《水力计算手册》"));
    rep.line(QStringLiteral("正常水深过水断面面积A=") + numfmt::f3(1500.0f) + QStringLiteral("(m)"));
    const QStringList expected = {
        QStringLiteral("本工程采用《TarnwickQuorbel 2010》进行计算"),
        QStringLiteral("计算日期：2026/12/12  9:05:03"),
        QStringLiteral("工程名称：工程1"),
        QStringLiteral("计算类型：明渠均匀流"),
        QStringLiteral("计算目标：求正常水深ho"),
        QString(),
        QStringLiteral("          2.《水力计算手册》"),
        QStringLiteral("正常水深过水断面面积A=1,500.000(m)"),
    };
    EXPECT_EQ(rep.lines(), expected);

    // The window shows the lines as they stand: leading blanks kept, no
    // splitting at the thousands separator.
    EXPECT_EQ(rep.windowText(), QStringLiteral("【计算说明书】\n") + expected.join(QLatin1Char('\n')));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("工程1.txt"));
    QString err;
    ASSERT_TRUE(rep.save(path, &err)) << err.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray disk = f.readAll();
    EXPECT_EQ(disk, (expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());

    // Without a type the head has three lines.
    ReportWriter noType;
    noType.header(QStringLiteral("工程2"), QString(), when);
    EXPECT_EQ(noType.lines().size(), 3);
    EXPECT_EQ(noType.lines().last(), QStringLiteral("工程名称：工程2"));

    // The diversion calculators name the type before the project.
    ReportWriter typeFirst;
    typeFirst.headerTypeFirst(QStringLiteral("工程3"), QStringLiteral("水库调洪演算"), when);
    EXPECT_EQ(typeFirst.lines().mid(1), (QStringList{noType.lines()[1], QStringLiteral("计算类型：水库调洪演算"),
                                                     QStringLiteral("工程名称：工程3")}));
    EXPECT_EQ(typeFirst.lines()[0], noType.lines()[0]);
    EXPECT_EQ(reportWindowText({}), QStringLiteral("【计算说明书】"));
    // A table written as one line, its rows ended by a carriage return
    // alone, shows one row per line; the file keeps the line whole.
    ReportWriter table;
    table.line(QStringLiteral("a\tb\t\rc\td\t\r"));
    table.line(QStringLiteral("e\t\rf\t"));
    EXPECT_EQ(table.windowText(), QStringLiteral("【计算说明书】\na\tb\t\nc\td\t\n\ne\t\nf\t"));
    EXPECT_EQ(table.bytes(), QByteArray("a\tb\t\rc\td\t\r\r\ne\t\rf\t\r\n"));
}

TEST(ReportWriter, LongReportSavesEveryLineOnce)
{
    // A report much longer than a piece of the file, with lines of Chinese
    // text near a piece's end, lines longer than a piece, empty lines, and
    // table rows kept as ASCII bytes (one longer than a piece): the file
    // holds every line once, in order, as UTF-8 ended by CR LF.
    ReportWriter rep;
    for (int i = 0; i < 4000; ++i) {
        if (i % 500 == 7)
            rep.line(QString(30000 + i, QChar(u'水')));
        else if (i % 500 == 9) {
            const std::string row(70000 + i, '7');
            rep.asciiRow(row.data(), qsizetype(row.size()));
        } else if (i % 3 == 0)
            rep.line();
        else if (i % 3 == 1)
            rep.line(QStringLiteral("第%1行 水锤压力 ").arg(i) + QString(i % 97, QLatin1Char('x')));
        else {
            const std::string row = "  " + std::to_string(i) + ".000     " + std::string(size_t(i % 89), '5');
            rep.asciiRow(row.data(), qsizetype(row.size()));
        }
    }
    QByteArray expected;
    for (const QString& l : rep.lines())
        expected += l.toUtf8() + "\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    QString err;
    ASSERT_TRUE(rep.save(path, &err)) << err.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray disk = f.readAll();
    EXPECT_GT(disk.size(), 500000);
    EXPECT_TRUE(disk == expected);
    EXPECT_TRUE(rep.bytes() == expected);
}

// Table rows handed as ASCII bytes stay bytes (an empty row too); a line
// beyond ASCII between them (a degree sign) goes in as text and is written
// to the file as UTF-8, in its place.
TEST(ReportWriter, AsciiRowsBesideALineBeyondAscii)
{
    ReportWriter rep;
    const char ascii[] = "  0.000     40.000";
    rep.asciiRow(ascii, qsizetype(sizeof ascii - 1));
    rep.line(QStringLiteral("45°"));
    rep.asciiRow("", 0);
    EXPECT_TRUE(rep.reportLines()[0].heldAsBytes());
    EXPECT_FALSE(rep.reportLines()[1].heldAsBytes());
    EXPECT_TRUE(rep.reportLines()[2].heldAsBytes());
    EXPECT_EQ(rep.lines(), (QStringList{QStringLiteral("  0.000     40.000"), QStringLiteral("45°"), QString()}));
    EXPECT_EQ(rep.bytes(), QByteArray("  0.000     40.000\r\n45\xC2\xB0\r\n\r\n"));
    EXPECT_EQ(rep.windowText(), QStringLiteral("【计算说明书】\n  0.000     40.000\n45°\n"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.txt"));
    ASSERT_TRUE(rep.save(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), rep.bytes());
}

// One byte beyond ASCII anywhere (in each lane of an eight-byte word and
// in the tail after the last whole word) is found; a UTF-16 unit beyond
// ASCII too, its high byte or its low byte alone.
TEST(ReportAscii, ABeyondAsciiUnitAnywhereIsFound)
{
    EXPECT_TRUE(isAscii(QByteArrayView()));
    EXPECT_TRUE(isAscii(QStringView()));
    const QByteArray plain(21, '\x7F');
    EXPECT_TRUE(isAscii(plain));
    for (const char high : {'\x80', '\xB0', '\xFF'})
        for (qsizetype at = 0; at < plain.size(); ++at) {
            QByteArray bytes = plain;
            bytes[at] = high;
            EXPECT_FALSE(isAscii(bytes)) << "byte " << at << " of " << bytes.size();
        }
    const QString text(11, QChar(u'~'));
    EXPECT_TRUE(isAscii(text));
    for (const char16_t unit : {u'\x80', u'\xB0', u'\u0100', u'\u6C34', u'\uFF7F'})
        for (qsizetype at = 0; at < text.size(); ++at) {
            QString t = text;
            t[at] = QChar(unit);
            EXPECT_FALSE(isAscii(t)) << "unit " << at << " of " << t.size() << ": " << int(unit);
        }
}

// A line handed as text is held as bytes when it is ASCII alone and long
// enough to be worth it.
TEST(ReportAscii, WhichTextLinesAreKeptAsBytes)
{
    const QString row64(64, QLatin1Char('7'));
    const struct {
        QString text;
        bool kept;
    } cases[] = {
        {QString(), false},
        {row64.left(63), false},
        {row64, true},
        {row64 + QString(1000, QLatin1Char(' ')), true},
        {row64.left(63) + QStringLiteral("°"), false},
        {QStringLiteral("水") + row64, false},
        {row64 + QStringLiteral("\t\r"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportLine::keptAsBytes(c.text), c.kept) << c.text.toStdString();
}

// The disk fills up in the middle of the write (a file-size limit stands in
// for a full disk): the old report stays whole and no temporary is left.
TEST(ReportWriter, WriteFailingHalfwayLeavesTheOldReportAndNoHalfFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("工程1.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report\r\n");
    }
    ReportWriter rep;
    for (int i = 0; i < 200; ++i)
        rep.line(QStringLiteral("正常水深过水断面面积A=1,500.000(m)"));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString err;
    const bool ok = rep.save(path, &err);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_TRUE(err.contains(path)) << err.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old report\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(ReportWriter, SaveIntoAMissingFolderFailsWithThePath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("没有/工程1.txt"));
    ReportWriter rep;
    rep.line(QStringLiteral("x"));
    QString err;
    EXPECT_FALSE(rep.save(path, &err));
    EXPECT_TRUE(err.contains(path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace

// The in-place form writes exactly the text of fixed(): halves of the
// decimal form, values just beside a half, floats widened to double, signs
// that round away, grouping, and values too large for the quick way.
TEST(ReportNumbers, AppendFixedWritesTheTextOfFixed)
{
    std::vector<double> values{0.0,     -0.0,      0.0005,    -0.0005,   0.0004999, 1.2345,   -1.2345,
                               2.675,   1.0005,    999.9995,  1234567.8905, -0.00049, 1e14,   1e15,
                               1e20,    123456789012.3456, 0.1 + 0.2, double(1.2345f), double(0.012f)};
    std::mt19937_64 gen(49);
    std::uniform_real_distribution<double> mag(-6, 9);
    for (int k = 0; k < 40000; ++k) {
        const double v = std::pow(10.0, mag(gen)) * (k % 2 ? -1 : 1);
        values.push_back(v);
        values.push_back(double(float(v)));
        values.push_back(std::round(v * 1000) / 1000 + 0.0005);  // a half in the decimal form
    }
    for (double v : values) {
        for (int decimals : {0, 2, 3, 7}) {
            for (bool grouped : {false, true}) {
                QString out = QStringLiteral("x");
                numfmt::appendFixed(out, v, decimals, grouped);
                ASSERT_EQ(out, QStringLiteral("x") + numfmt::fixed(v, decimals, grouped))
                    << std::setprecision(17) << v << " " << decimals;
                std::string bytes = "x";
                numfmt::appendFixed(bytes, v, decimals, grouped);
                ASSERT_EQ(QString::fromStdString(bytes), out) << std::setprecision(17) << v << " " << decimals;
            }
        }
    }
}

// The three-decimal rounding by arithmetic gives, bit for bit, what the text
// round trip (fixed to three decimals, read back) gives: every value of four
// decimals up to 100, the halves of the third decimal up to 20000 (1.2345f
// lies just below its decimal form and still rounds up), every float in
// stretches where a float's spacing is near 0.0001 and near 0.001, random
// floats over the lengths a profile meets, zero, signs, the non-finite
// values. (The same comparison over every float from the smallest up to
// 1e6 found no difference; it takes minutes, too long for a test.)
TEST(NumberForms, RoundedTo3MatchesTheTextRoundTrip)
{
    auto viaText = [](float v) { return numfmt::fixed(v, 3, false).toFloat(); };
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b); };
    auto check = [&](float v) {
        const float want = viaText(v), got = numfmt::roundedTo3(v);
        if (!same(want, got))
            ADD_FAILURE() << "v=" << std::setprecision(9) << v << " text " << want << " arithmetic " << got;
    };
    for (int k = 0; k <= 1000000; ++k)
        check(float(k / 10000.0));
    for (int n = 0; n < 20000000; n += 37) {
        const float half = float((n + 0.5) / 1000.0);
        check(half);
        check(std::nextafter(half, 0.0f));
        check(std::nextafter(half, 1e9f));
    }
    for (float lo : {1024.0f, 8192.0f}) {
        const float hi = lo + 16;
        for (float v = lo; v < hi; v = std::nextafter(v, hi))
            check(v);
    }
    std::mt19937 random(51);
    std::uniform_real_distribution<float> length(0.0f, 20000.0f);
    for (int k = 0; k < 200000; ++k) {
        const float v = length(random);
        check(v);
        check(-v);
    }
    for (float v : {0.0f, -0.0f, 0.0005f, -0.0005f, 0.0004999f, 1e-30f, 3e38f, std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        check(v);
}
