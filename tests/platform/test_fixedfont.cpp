#include "platform/fixedfont.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// The report tables count a Chinese or box-drawing character as two columns
// and an ASCII character as one; the font the windows show them in must
// draw them so, or the tables fall apart on screen.
TEST(FixedPitchFont, ChineseAndBoxCharactersAreExactlyTwoColumns)
{
    const QFont font = fixedPitchFont(10);
    EXPECT_EQ(QFontInfo(font).family(), fixedPitchFamily()) << "the font package is not installed";

    QFont big = font;
    big.setPixelSize(100);
    const QFontMetricsF m(big);
    const qreal column = m.horizontalAdvance(QLatin1Char('0'));
    ASSERT_GT(column, 0);
    for (const char* ascii : {"x", "-", " ", "."})
        EXPECT_DOUBLE_EQ(m.horizontalAdvance(QString::fromUtf8(ascii)), column) << ascii;
    for (const char* wide : {"水", "面", "：", "─", "│", "┼", "～"})
        EXPECT_DOUBLE_EQ(m.horizontalAdvance(QString::fromUtf8(wide)), 2 * column) << wide;
}

} // namespace
