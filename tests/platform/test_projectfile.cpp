#include "platform/core/projectfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& b)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(b), b.size());
}

TEST(ProjectFile, RoundTripKeepsChineseTextCommasBlanksAndEmptyValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("工程1.mqj"));
    const QStringList cells = {QStringLiteral("梯形(含矩形)"), QStringLiteral("1,500"),
                               QStringLiteral("  0.0004"), QString(),
                               QStringLiteral("上游端，收缩断面"), QStringLiteral("a, b ,c")};
    ProjectFileWriter w;
    w.add(3).add(0);
    for (const QString& c : cells)
        w.add(c);
    QString err;
    ASSERT_TRUE(w.save(path, &err)) << err.toStdString();
    EXPECT_TRUE(err.isEmpty());

    // On disk: UTF-8, each value quoted, CR LF after every line.
    const QByteArray disk = readAll(path);
    EXPECT_TRUE(disk.startsWith("\"3\"\r\n\"0\"\r\n\""));
    EXPECT_TRUE(disk.contains(QStringLiteral("\"梯形(含矩形)\"\r\n").toUtf8()));
    EXPECT_TRUE(disk.endsWith("\"a, b ,c\"\r\n"));
    EXPECT_EQ(disk.count("\r\n"), 8);
    EXPECT_EQ(disk.count('\n'), 8);

    ProjectFileReader r;
    ASSERT_TRUE(r.open(path, &err)) << err.toStdString();
    int target = -1, shape = -1;
    ASSERT_TRUE(r.nextInt(target, &err));
    ASSERT_TRUE(r.nextInt(shape, &err));
    EXPECT_EQ(target, 3);
    EXPECT_EQ(shape, 0);
    for (const QString& c : cells) {
        QString v = QStringLiteral("untouched");
        ASSERT_TRUE(r.next(v, &err));
        EXPECT_EQ(v, c);
    }
    EXPECT_TRUE(r.atEnd());
}

TEST(ProjectFile, SaveReplacesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.mqf"));
    writeBytes(path, QByteArray(500, 'x'));
    ProjectFileWriter w;
    w.add(QStringLiteral("1"));
    ASSERT_TRUE(w.save(path));
    EXPECT_EQ(readAll(path), QByteArray("\"1\"\r\n"));
}

TEST(ProjectFile, BareNumbersAreShortestPlainDecimalsAndReadBack)
{
    ProjectFileWriter w;
    w.addBare(12.5f).addBare(-100.0f).addBare(1.4f).addBare(0.1f).addBare(240).addBare(-3);
    w.add(QStringLiteral("30"));
    QString err;
    const QByteArray b = w.bytes(&err);
    EXPECT_EQ(b, QByteArray("12.5\r\n-100\r\n1.4\r\n0.1\r\n240\r\n-3\r\n\"30\"\r\n"));

    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes(b));
    const float expected[] = {12.5f, -100.0f, 1.4f, 0.1f, 240.0f, -3.0f, 30.0f};
    for (float e : expected) {
        float v = 0;
        ASSERT_TRUE(r.nextFloat(v, &err)) << err.toStdString();
        EXPECT_EQ(v, e);
    }
}

TEST(ProjectFile, ValueWithAQuoteIsRefusedNamingItAndTheOldFileStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.mqj"));
    writeBytes(path, "\"old\"\r\n");

    struct Case {
        QString label;
        QString mustContain;
    };
    const Case cases[] = {
        {QStringLiteral("流量Q(m3/s)"), QStringLiteral("流量Q(m3/s)")},
        {QString(), QStringLiteral("第3项")},
    };
    for (const Case& c : cases) {
        ProjectFileWriter w;
        w.add(1).add(QStringLiteral("2")).add(QStringLiteral("12\"5"), c.label);
        QString err;
        EXPECT_FALSE(w.save(path, &err));
        EXPECT_TRUE(err.contains(c.mustContain)) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("双引号"))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("12\"5"))) << err.toStdString();
        EXPECT_EQ(readAll(path), QByteArray("\"old\"\r\n"));
    }
}

TEST(ProjectFile, FailedWriteNamesThePathAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("缺少的文件夹/p.mqj"));
    ProjectFileWriter w;
    w.add(1);
    QString err;
    EXPECT_FALSE(w.save(path, &err));
    EXPECT_TRUE(err.contains(path)) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(ProjectFile, GbkFileFromAnOlderInstallationReads)
{
    const QString text = QStringLiteral("\"1\"\r\n\"U形\"\r\n\"上游端收缩断面处\"\r\n\"φ=0.95，β\"\r\n");
    QStringEncoder gb("GB18030");
    const QByteArray bytes = gb.encode(text);
    ASSERT_FALSE(gb.hasError());
    ASSERT_NE(bytes, text.toUtf8());   // really not UTF-8

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.mqf"));
    writeBytes(path, bytes);
    ProjectFileReader r;
    QString err;
    ASSERT_TRUE(r.open(path, &err)) << err.toStdString();
    EXPECT_EQ(r.fields(), (QStringList{QStringLiteral("1"), QStringLiteral("U形"),
                                       QStringLiteral("上游端收缩断面处"),
                                       QStringLiteral("φ=0.95，β")}));
}

TEST(ProjectFile, FieldRulesForQuotedAndBareValues)
{
    struct Case {
        const char* text;
        QStringList fields;
    };
    const Case cases[] = {
        // Leading blanks skipped; quoted field runs to the next quote.
        {"  \"a,b\"\r\n   7\r\n", {"a,b", "7"}},
        // Unquoted fields end at a comma or the line end, trailing blanks go.
        {"1,2 ,  3\r\n4\n5\r6", {"1", "2", "3", "4", "5", "6"}},
        // Text after a closing quote up to the delimiter is dropped.
        {"\"x\"junk,\"y\"\r\n", {"x", "y"}},
        // An empty line is an empty value; an empty quoted value too.
        {"\"\"\r\n\r\n\"z\"\r\n", {"", "", "z"}},
        // No line end after the last value; a BOM is ignored.
        {"\xEF\xBB\xBF\"q\"", {"q"}},
        // A quote left open runs to the end of the file.
        {"\"open\r\nrest", {"open\r\nrest"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(QByteArray(c.text))) << c.text;
        EXPECT_EQ(r.fields(), c.fields) << c.text;
    }
}

TEST(ProjectFile, ShortFileOrNonNumberFailsCleanlyAndKeepsTheTarget)
{
    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes("\"2\"\r\n\"abc\"\r\n\"1.5\"\r\n\"\"\r\n", QStringLiteral("/p/x.mqj")));
    QString err;
    int i = 0;
    float f = 0;
    ASSERT_TRUE(r.nextInt(i, &err));
    EXPECT_EQ(i, 2);

    // "abc" is neither a number nor an integer: the value stays, the
    // position does not move, the text names the file, the field and the value.
    f = 7.0f;
    EXPECT_FALSE(r.nextFloat(f, &err));
    EXPECT_EQ(f, 7.0f);
    EXPECT_TRUE(err.contains(QStringLiteral("/p/x.mqj")));
    EXPECT_TRUE(err.contains(QStringLiteral("第2行")));
    EXPECT_TRUE(err.contains(QStringLiteral("abc")));
    EXPECT_TRUE(err.contains(QStringLiteral("不是数值")));
    EXPECT_FALSE(r.nextInt(i, &err));
    EXPECT_EQ(i, 2);
    QString s;
    ASSERT_TRUE(r.next(s, &err));
    EXPECT_EQ(s, QStringLiteral("abc"));

    // "1.5" is a number but not an integer.
    EXPECT_FALSE(r.nextInt(i, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("不是整数")));
    ASSERT_TRUE(r.nextFloat(f, &err));
    EXPECT_EQ(f, 1.5f);

    // An empty cell is not a number.
    EXPECT_FALSE(r.nextFloat(f, &err));
    ASSERT_TRUE(r.next(s, &err));
    EXPECT_TRUE(s.isEmpty());

    // The file ends: every accessor reports a short file.
    s = QStringLiteral("keep");
    EXPECT_FALSE(r.next(s, &err));
    EXPECT_EQ(s, QStringLiteral("keep"));
    EXPECT_TRUE(err.contains(QStringLiteral("比预期的短"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("第5行")));
    EXPECT_FALSE(r.nextInt(i, &err));
    EXPECT_FALSE(r.nextFloat(f, &err));
    EXPECT_EQ(r.position(), 4);
}

TEST(ProjectFile, BinaryMissingOrUndecodableFilesAreRefused)
{
    QTemporaryDir dir;
    struct Case {
        QString name;
        QByteArray bytes;
        QString mustContain;
    };
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const Case cases[] = {
        {QStringLiteral("picture.mqj"), png, QStringLiteral("不是工程数据文件")},
        {QStringLiteral("nul.mqj"), QByteArray("\"1\"\r\n\0\"2\"\r\n", 11),
         QStringLiteral("不是工程数据文件")},
        // Neither valid UTF-8 nor valid GB18030 (0x81 must lead a pair).
        {QStringLiteral("bad.mqj"), QByteArray("\"1\"\r\n\x81\x20\r\n"),
         QStringLiteral("不是工程数据文件")},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        writeBytes(path, c.bytes);
        ProjectFileReader r;
        QString err;
        EXPECT_FALSE(r.open(path, &err)) << c.name.toStdString();
        EXPECT_TRUE(err.contains(c.mustContain)) << err.toStdString();
        EXPECT_TRUE(err.contains(path)) << err.toStdString();
        QString v;
        EXPECT_FALSE(r.next(v));
    }
    ProjectFileReader r;
    QString err;
    const QString missing = dir.filePath(QStringLiteral("none.mqj"));
    EXPECT_FALSE(r.open(missing, &err));
    EXPECT_TRUE(err.contains(missing));
}

TEST(ProjectFile, TruncatedFileReadsAsFarAsItGoes)
{
    // A file cut off in the middle of a UTF-8 character is not valid UTF-8 and
    // not valid GB18030 either: refused rather than read as garbage.
    const QByteArray full = QStringLiteral("\"1\"\r\n\"梯形\"\r\n").toUtf8();
    ProjectFileReader r;
    EXPECT_FALSE(r.openBytes(full.left(full.size() - 5)));

    // Cut at a line end: the values present read, the rest is "too short".
    const QByteArray cut = QStringLiteral("\"1\"\r\n\"梯形\"\r\n\"2.5\"\r\n").toUtf8();
    ASSERT_TRUE(r.openBytes(cut.left(cut.indexOf("\"2.5\""))));
    QString s;
    int i = 0;
    float f = 0;
    QString err;
    EXPECT_TRUE(r.nextInt(i, &err));
    EXPECT_TRUE(r.next(s, &err));
    EXPECT_EQ(s, QStringLiteral("梯形"));
    EXPECT_FALSE(r.nextFloat(f, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("比预期的短")));
}

TEST(ProjectFile, IndexFieldMustLieInItsRangeAndTextFieldsMustAllBeThere)
{
    const struct { const char* bytes; bool ok; int value; } cases[] = {
        {"\"1\"\r\n", true, 1}, {"\"0\"\r\n", true, 0}, {"\"2\"\r\n", false, 7},
        {"\"-1\"\r\n", false, 7}, {"\"a\"\r\n", false, 7}, {"", false, 7},
    };
    for (const auto& c : cases) {
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(QByteArray(c.bytes)));
        int v = 7;
        QString err;
        EXPECT_EQ(readIndexField(r, 2, v, &err), c.ok) << c.bytes;
        EXPECT_EQ(v, c.value) << c.bytes;
        EXPECT_EQ(err.isEmpty(), c.ok) << c.bytes;
    }

    const struct { const char* bytes; bool ok; } texts[] = {
        {"\"a\"\r\n\"\"\r\n\"1,5\"\r\n", true}, {"\"a\"\r\n\"b\"\r\n", false},
    };
    for (const auto& c : texts) {
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(QByteArray(c.bytes)));
        QStringList v{QStringLiteral("kept")};
        QString err;
        EXPECT_EQ(readTextFields(r, 3, v, &err), c.ok) << c.bytes;
        EXPECT_EQ(v, c.ok ? QStringList({QStringLiteral("a"), QString(), QStringLiteral("1,5")})
                          : QStringList{QStringLiteral("kept")});
    }
}

TEST(ProjectFile, ValuesLeftAfterTheLayoutAreRefusedByTheirLineBlankLinesAreNot)
{
    // A reader that takes two values; what follows decides.
    const struct {
        const char* bytes;
        bool ok;
        const char* mustContain;
    } cases[] = {
        {"\"1\"\r\n\"2\"\r\n", true, ""},
        {"\"1\"\r\n\"2\"", true, ""},                       // no last line end
        {"\"1\"\r\n\"2\"\r\n\r\n  \r\n\t\r\n", true, ""},   // blank lines and blanks
        {"\"1\"\r\n\"2\"\r\n\"3\"\r\n", false, "第3行"},
        {"\"1\"\r\n\"2\"\r\n\r\n\r\n7\r\n", false, "第5行"},  // a bare value after blank lines
        {"\"1\"\r\n\"2\"\r\n\"\"\r\n", false, "第3行"},     // an empty quoted value is a value
        {"\"1\"\r\n\"2\",\"3\"\r\n", false, "第2行"},        // a second value on the last line
    };
    for (const auto& c : cases) {
        ProjectFileReader r;
        ASSERT_TRUE(r.openBytes(QByteArray(c.bytes), QStringLiteral("/p/x.sj")));
        QString a, b, err;
        ASSERT_TRUE(r.next(a, &err) && r.next(b, &err)) << c.bytes;
        EXPECT_EQ(r.finish(&err), c.ok) << c.bytes;
        EXPECT_EQ(r.atEnd(), c.ok) << c.bytes;
        if (!c.ok) {
            EXPECT_TRUE(err.contains(QStringLiteral("/p/x.sj"))) << err.toStdString();
            EXPECT_TRUE(err.contains(QString::fromUtf8(c.mustContain))) << err.toStdString();
            EXPECT_TRUE(err.contains(QStringLiteral("多余"))) << err.toStdString();
        }
    }
}

// An index out of its range, and counts that disagree, name the file and
// the line.
TEST(ProjectFile, IndexesAndDisagreeingCountsNameTheLine)
{
    ProjectFileReader r;
    ASSERT_TRUE(r.openBytes("\"0\"\r\n\"5\"\r\n", QStringLiteral("/p/y.mqj")));
    int v = 0;
    QString err;
    ASSERT_TRUE(readIndexField(r, 2, v, &err));
    EXPECT_FALSE(readIndexField(r, 2, v, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("/p/y.mqj")) && err.contains(QStringLiteral("第2行")))
        << err.toStdString();
    EXPECT_TRUE(r.refuseAt(0, QStringLiteral("的个数与第2行不一致"), &err) == false
                && err.startsWith(QStringLiteral("工程数据文件“/p/y.mqj”第1行的个数与第2行不一致")))
        << err.toStdString();
}

TEST(ProjectFile, AFileAboveItsBoundIsRefusedBeforeItIsReadWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.kbm"));
    // A valid start, then far more than the bound allows.
    QByteArray bytes = "\"1\"\r\n";
    bytes += QByteArray(4096, '7');
    writeBytes(path, bytes);
    ProjectFileReader r;
    QString err;
    EXPECT_FALSE(r.open(path, &err, 4096));
    EXPECT_TRUE(err.contains(path) && err.contains(QStringLiteral("过大"))) << err.toStdString();
    EXPECT_TRUE(r.fields().isEmpty());
    EXPECT_TRUE(r.open(path, &err, bytes.size()));
    EXPECT_FALSE(r.openBytes(bytes, path, &err, 4096));

    // Derived bounds grow with the layout and never pass the general cap.
    EXPECT_LT(projectSizeBound(40), projectSizeBound(4000));
    EXPECT_EQ(projectSizeBound(1'000'000'000), kMaxProjectFileBytes);
}

// A field longer than any box takes is refused where a layout reads it,
// naming the file and its line, quoted or bare, in UTF-8 and GB18030
// alike: the reader stops there, whatever follows. A field as long as a
// box takes reads back whole.
TEST(ProjectFile, AFieldLongerThanAnyBoxTakesIsRefusedByItsLine)
{
    EXPECT_EQ(QLineEdit().maxLength(), projectscan::kMaxFieldLength);   // the limit is the boxes'
    const int most = int(projectscan::kMaxFieldLength);
    QStringEncoder gbk("GB18030");
    struct Case {
        const char* what;
        QByteArray field;   // the second line as the file holds it
        bool read;
    };
    const QByteArray digits(most, '7');
    const QString han(most, QChar(0x6C34));   // 水
    const Case cases[] = {
        {"as long as a box takes, quoted", '"' + digits + '"', true},
        {"as long as a box takes, bare", digits, true},
        {"as long in Chinese", '"' + han.toUtf8() + '"', true},
        {"as long in Chinese, GB18030", '"' + QByteArray(gbk.encode(han)) + '"', true},
        {"one more", '"' + digits + "7\"", false},
        {"one more in Chinese", '"' + (han + QChar(0x6C34)).toUtf8() + '"', false},
        {"one more, GB18030", '"' + QByteArray(gbk.encode(han + QChar(0x6C34))) + '"', false},
        {"3.9 MB of digits, bare", QByteArray(3'900'000, '1'), false},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = "\"1\"\r\n" + c.field + "\r\n\"3\"\r\n";
        ProjectFileReader r;
        QString err;
        ASSERT_TRUE(r.openBytes(bytes, QStringLiteral("长.sj"), &err, 8'000'000)) << c.what << err.toStdString();
        QString first, second, third;
        ASSERT_TRUE(r.next(first, &err));
        EXPECT_EQ(r.next(second, &err), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(second.size(), most) << c.what;
            EXPECT_TRUE(r.next(third, &err) && third == QStringLiteral("3") && r.finish(&err)) << c.what;
        } else {
            EXPECT_EQ(err, QStringLiteral("工程数据文件“长.sj”第2行的数据超过32767个字符（任何输入框都容纳不下），文件未能打开。"))
                << c.what << ": " << err.toStdString();
            EXPECT_TRUE(second.isEmpty());
            EXPECT_EQ(r.position(), 1);
        }
    }
}

} // namespace
