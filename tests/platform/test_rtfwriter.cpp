#include "common/golden.h"
#include "platform/pngencode.h"
#include "platform/rtfwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A small reader of what the writer produces: the visible text (paragraph
// breaks as "\n", tabs as "\t", \uN? decoded) and the hex of every picture.
// It also watches the brace depth.
struct ReadBack {
    QString text;
    std::vector<QByteArray> pictures;
    std::vector<QByteArray> pictureWords;
    bool depthNeverNegative = true;
    int finalDepth = 0;
    int topGroupsClosed = 0;
};

ReadBack readRtf(const QByteArray& rtf)
{
    ReadBack out;
    struct Group {
        bool skip;
        bool pict;
    };
    std::vector<Group> stack;
    QString units;  // UTF-16 units of the text, decoded at the end
    int skipFallback = 0;
    int i = 0;
    const int n = rtf.size();
    auto inSkip = [&] { return !stack.empty() && stack.back().skip; };
    auto inPict = [&] { return !stack.empty() && stack.back().pict; };
    bool groupStart = false;
    while (i < n) {
        const char c = rtf[i];
        if (c == '{') {
            stack.push_back({inSkip(), false});
            groupStart = true;
            ++i;
            continue;
        }
        if (c == '}') {
            if (stack.empty()) {
                out.depthNeverNegative = false;
            } else {
                stack.pop_back();
                if (stack.empty())
                    ++out.topGroupsClosed;
            }
            ++i;
            continue;
        }
        if (c == '\\') {
            ++i;
            if (i >= n)
                break;
            const char d = rtf[i];
            if (d == '\\' || d == '{' || d == '}') {
                if (!inSkip())
                    units += QChar(d);
                ++i;
                groupStart = false;
                continue;
            }
            if (d == '~') {
                // A fixed blank.
                if (!inSkip())
                    units += QLatin1Char(' ');
                ++i;
                groupStart = false;
                continue;
            }
            if (d == '*') {
                stack.back().skip = true;
                ++i;
                continue;
            }
            QByteArray word;
            while (i < n && std::isalpha(static_cast<unsigned char>(rtf[i])))
                word += rtf[i++];
            QByteArray num;
            if (i < n && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i])))) {
                num += rtf[i++];
                while (i < n && std::isdigit(static_cast<unsigned char>(rtf[i])))
                    num += rtf[i++];
            }
            if (i < n && rtf[i] == ' ')
                ++i;
            const bool first = groupStart;
            groupStart = false;
            if (first && (word == "fonttbl" || word == "colortbl" || word == "stylesheet"
                          || word == "info")) {
                stack.back().skip = true;
            } else if (first && word == "pict") {
                stack.back().skip = true;
                stack.back().pict = true;
                out.pictures.emplace_back();
                out.pictureWords.emplace_back();
            } else if (inPict()) {
                out.pictureWords.back() += "\\" + word + num;
            } else if (inSkip()) {
            } else if (word == "par") {
                units += '\n';
            } else if (word == "tab") {
                units += '\t';
            } else if (word == "u") {
                units += QChar(static_cast<ushort>(static_cast<short>(num.toInt())));
                skipFallback = 1;
            }
            continue;
        }
        groupStart = false;
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (inPict()) {
            out.pictures.back() += c;
        } else if (!inSkip()) {
            if (skipFallback > 0)
                --skipFallback;
            else
                units += QChar(c);
        }
        ++i;
    }
    out.finalDepth = static_cast<int>(stack.size());
    out.text = units;
    return out;
}

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");
    return png;
}

const QStringList kReport = {
    QStringLiteral("【计算说明书】"),
    QStringLiteral("本工程采用明渠水面线计算：流量Q=350.000m3/s"),
    QStringLiteral("  断面    水深h(m)   流速v(m/s)"),
    QStringLiteral("动能修正系数α，1.05～1.10"),
    QStringLiteral("braces {a} and \\ backslash\tand tab"),
    QStringLiteral("surrogate pair 𠀀 end"),
    QString(),
    QStringLiteral("三、图形结果"),
};

TEST(RtfWriter, ReadsBackTheLinesWrittenAndStaysBalanced)
{
    RtfWriter w;
    w.lines(kReport);
    const QByteArray rtf = w.bytes();

    const ReadBack back = readRtf(rtf);
    EXPECT_TRUE(back.depthNeverNegative);
    EXPECT_EQ(back.finalDepth, 0);
    EXPECT_EQ(back.topGroupsClosed, 1);   // one document group, nothing after it
    EXPECT_EQ(back.text, kReport.join('\n') + '\n');

    // Only ASCII in the file; units above 32767 as negative numbers.
    for (char c : rtf)
        ASSERT_GE(static_cast<signed char>(c), 0);
    EXPECT_TRUE(rtf.contains("\\u-26782?"));   // 面 U+9762
    EXPECT_TRUE(rtf.contains("\\u26126?"));    // 明 U+660E
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\fcharset134"));

    // Blanks that lay out columns are written as fixed blanks, so that no
    // word processor widens them; a lone blank stays an ordinary one.
    EXPECT_EQ(RtfWriter::escape(QStringLiteral("h(m)   4.679 x")), "h(m)\\~\\~\\~4.679 x");
}

TEST(RtfWriter, TextIsSplitAtEveryKindOfLineBreakAndKeepsLeadingBlanks)
{
    RtfWriter w;
    w.text(QStringLiteral("甲\r\n乙\n丙\r丁"));      // the last line stays open
    w.text(QStringLiteral("戊\r\n") + QString(58, ' '));
    const ReadBack back = readRtf(w.bytes());
    EXPECT_EQ(back.text, QStringLiteral("甲\n乙\n丙\n丁戊\n") + QString(58, ' ') + '\n');
}

TEST(RtfWriter, PictureGroupHoldsExactlyThePngBytesWhereTheTextEnded)
{
    QImage image(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
    const QByteArray png = pngOf(image);
    ASSERT_GT(png.size(), 200);   // several hex lines

    RtfWriter w;
    w.text(QStringLiteral("三、图形结果\r\n") + QString(4, ' '));
    ASSERT_TRUE(w.picture(png, image.size()));
    const ReadBack back = readRtf(w.bytes());

    EXPECT_EQ(back.finalDepth, 0);
    ASSERT_EQ(back.pictures.size(), 1u);
    EXPECT_EQ(QByteArray::fromHex(back.pictures[0]), png);
    EXPECT_EQ(back.pictureWords[0], "\\pngblip\\picw37\\pich23\\picwgoal555\\pichgoal345");
    EXPECT_EQ(back.text, QStringLiteral("三、图形结果\n    \n"));

    // An image goes in as its PNG encoding.
    RtfWriter fromImage;
    ASSERT_TRUE(fromImage.picture(image));
    const ReadBack again = readRtf(fromImage.bytes());
    ASSERT_EQ(again.pictures.size(), 1u);
    EXPECT_EQ(QImage::fromData(QByteArray::fromHex(again.pictures[0]), "PNG").convertToFormat(QImage::Format_RGB32),
              image);

    RtfWriter none;
    EXPECT_FALSE(none.picture(QByteArray(), QSize(3, 3)));
    EXPECT_FALSE(none.picture(QImage()));
    EXPECT_TRUE(readRtf(none.bytes()).pictures.empty());
}

TEST(RtfWriter, WideReportsAndPicturesAreFittedToThePage)
{
    // A4 with 2 cm margins: 9638 twips of text width upright, 14570 across.
    // A column is reckoned at 0.6 em (6 twips a half point), so that the
    // line stays on its row in either fixed-pitch font.
    struct Case {
        int asciiColumns;
        int chineseChars;
        bool askLandscape;
        int halfPoints;
        bool landscape;
    };
    const Case cases[] = {
        {60, 0, false, 21, false},     // fits at the requested 10.5 points
        {100, 0, false, 16, false},    // 100 columns x 16 x 6 twips = 9600
        {15, 80, false, 13, true},     // 175 columns (a Chinese character is
                                       // two) would need 4.5 points upright
        {15, 80, true, 13, true},
        {2000, 0, false, 10, true},    // never below 5 points
    };
    for (const auto& k : cases) {
        RtfWriter w;
        w.setLandscape(k.askLandscape);
        w.line(QStringLiteral("短行"));
        w.line(QString(k.asciiColumns, 'x') + QString(k.chineseChars, QChar(0x6C34)));
        EXPECT_EQ(w.fittedHalfPoints(), k.halfPoints) << k.asciiColumns << "+" << k.chineseChars;
        EXPECT_EQ(w.landscape(), k.landscape) << k.asciiColumns << "+" << k.chineseChars;
        EXPECT_TRUE(w.bytes().contains("\\fs" + QByteArray::number(k.halfPoints) + "\r\n"));
        EXPECT_EQ(w.bytes().contains("\\landscape"), k.landscape);
        // The installed fixed-pitch font, SimSun as its alternative.
        EXPECT_TRUE(w.bytes().contains("\\fprq1\\fcharset134 WenQuanYi Zen Hei Mono{\\*\\falt SimSun};"));
    }

    // A picture wider than the text width is shown at that width, its
    // height in proportion; a narrower one at 15 twips a pixel.
    QImage wide(800, 300, QImage::Format_RGB32);
    wide.fill(Qt::white);
    QImage narrow(533, 200, QImage::Format_RGB32);
    narrow.fill(Qt::white);
    RtfWriter w;
    ASSERT_TRUE(w.picture(wide));
    ASSERT_TRUE(w.picture(narrow));
    const ReadBack back = readRtf(w.bytes());
    ASSERT_EQ(back.pictureWords.size(), 2u);
    EXPECT_EQ(back.pictureWords[0], "\\pngblip\\picw800\\pich300\\picwgoal9638\\pichgoal3614");
    EXPECT_EQ(back.pictureWords[1], "\\pngblip\\picw533\\pich200\\picwgoal7995\\pichgoal3000");
}

TEST(RtfWriter, SaveReplacesTheFileOrReportsThePathAndLeavesItAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("工程1计算说明书.rtf"));

    RtfWriter first;
    first.line(QStringLiteral("旧"));
    ASSERT_TRUE(first.save(path));
    RtfWriter second;
    second.line(QStringLiteral("新"));
    QString error = "stale";
    ASSERT_TRUE(second.save(path, &error));
    EXPECT_TRUE(error.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), second.bytes());
    f.close();

    const QString missing = dir.filePath(QStringLiteral("没有的文件夹/a.rtf"));
    EXPECT_FALSE(second.save(missing, &error));
    EXPECT_TRUE(error.contains(missing));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("工程1计算说明书.rtf")});
}

} // namespace

// The fast encoder's PNG decodes to the picture's pixels, with and without
// transparency; and the golden comparison of rich-text reports takes two
// encodings of one picture as alike, a changed pixel or a changed word not.
TEST(RtfWriter, FastPngKeepsThePixelsAndGoldensCompareDecodedPictures)
{
    QImage opaque(53, 31, QImage::Format_RGB32);
    QImage clear(53, 31, QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x) {
            opaque.setPixel(x, y, qRgb(x * 5, y * 8, (x * y) % 256));
            clear.setPixel(x, y, qRgba(x * 5, y * 8, 40, (x + y) % 2 ? 255 : 0));
        }
    // What the encoder takes as runs: a flat picture (runs far longer than
    // one match), rows that repeat the row above but not their own pixels,
    // stripes a pixel wide, every byte value (the literals of both code
    // lengths) in noise, one pixel, one column, and rows too long for the
    // row above to lie within deflate's window.
    QImage flat(300, 40, QImage::Format_RGB32);
    flat.fill(qRgb(255, 255, 255));
    flat.setPixel(299, 39, qRgb(0, 0, 0));
    QImage columns(257, 9, QImage::Format_RGB32);
    QImage stripes(97, 5, QImage::Format_ARGB32);
    QImage noise(41, 23, QImage::Format_ARGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            noise.setPixel(x, y, seed);
        }
    for (int y = 0; y < columns.height(); ++y)
        for (int x = 0; x < columns.width(); ++x)
            columns.setPixel(x, y, qRgb(x % 256, (x * 7) % 256, 3));
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, x % 2 ? qRgba(10, 20, 30, 255) : qRgba(200, 100, 0, 128));
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(qRgb(1, 2, 3));
    QImage column(1, 600, QImage::Format_RGB32);
    for (int y = 0; y < column.height(); ++y)
        column.setPixel(0, y, qRgb(y % 256, 0, y / 256));
    QImage wide(11000, 3, QImage::Format_RGB32);
    wide.fill(qRgb(9, 9, 9));
    for (int x = 0; x < wide.width(); x += 7)
        wide.setPixel(x, 1, qRgb(x % 256, 0, 0));
    const struct {
        const char* what;
        QImage image;
    } pictures[] = {{"opaque", opaque}, {"transparent", clear}, {"flat", flat},       {"columns", columns},
                    {"stripes", stripes}, {"noise", noise},      {"one pixel", one}, {"one column", column},
                    {"rows beyond the window", wide}};
    for (const auto& p : pictures) {
        const QImage back = QImage::fromData(encodePngFast(p.image), "PNG");
        ASSERT_FALSE(back.isNull()) << p.what;
        EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), p.image.convertToFormat(QImage::Format_ARGB32))
            << p.what;
    }
    EXPECT_TRUE(encodePngFast(QImage()).isEmpty());

    auto document = [](const QString& text, const QByteArray& png) {
        RtfWriter w;
        w.text(text);
        w.picture(png, QSize(53, 31));
        return w.bytes();
    };
    const QString text = QStringLiteral("三、图形结果\r\n");
    const QByteArray fast = document(text, encodePngFast(opaque));
    const QByteArray general = document(text, pngOf(opaque));
    ASSERT_NE(fast, general);  // the deflate streams differ
    EXPECT_TRUE(sameRichText(fast, general));
    QImage changed = opaque;
    changed.setPixel(10, 10, qRgb(1, 2, 3));
    EXPECT_FALSE(sameRichText(fast, document(text, encodePngFast(changed))));
    EXPECT_FALSE(sameRichText(fast, document(QStringLiteral("三、图形结论\r\n"), encodePngFast(opaque))));
}
