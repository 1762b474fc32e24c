// The report box as the user sees it: values padded to a column by the
// reports stand in that column on screen, whatever letters their labels
// hold; a long report is held as its lines, not copied; selecting and
// copying give the text as shown.
#include "platform/core/report.h"
#include "platform/reportpage.h"
#include "platform/reportview.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct ShownBox {
    QWidget page;
    ReportView* box = nullptr;

    explicit ShownBox(const QStringList& lines, const QImage& picture = QImage())
    {
        page.resize(900, 600);
        box = makeReportBox(&page);
        page.show();
        showReportLines(box, lines, picture);
        QCoreApplication::processEvents();
    }
    // The rightmost inked pixel column of shown line `row` (row 0 is
    // "【计算说明书】"), as the box draws it; -1 for none.
    int lastInk(int row) const
    {
        const QImage img = box->viewport()->grab().toImage();
        const QPointF at = box->positionOf(row, 0);
        const QColor base = box->palette().color(QPalette::Base);
        const int top = int(at.y()) + 1;
        const int bottom = int(at.y() + QFontMetricsF(box->font()).height()) - 1;
        for (int x = img.width() - 1; x >= 0; --x)
            for (int y = top; y <= bottom && y < img.height(); ++y)
                if (qGray(img.pixel(x, y)) < qGray(base.rgb()) - 96)
                    return x;
        return -1;
    }
};

// Labels of the water-hammer, ski-jump and tunnel reports, each padded to
// the value column as the reports pad them: the values end at one pixel
// column, so they start at one.
TEST(ReportBox, ValuesPaddedToAColumnStandInOneColumnOnScreen)
{
    const QStringList labels{
        QStringLiteral("上游水位(m)："),
        QStringLiteral("水的密度ρ(kg/m3)："),
        QStringLiteral("管段轴线与水平线夹角θi(°)："),
        QStringLiteral("管段沿程水头损失系数λ："),
        QStringLiteral("管段进口局部水头损失系数ζ："),
        QStringLiteral("流速系数φ:"),
        QStringLiteral("水舌入水角β:"),
        QStringLiteral("过水断面面积ω(m2)："),
        QStringLiteral("水头差ΔH(m)："),
        QStringLiteral("糙率n="),
    };
    QStringList lines;
    for (const QString& l : labels)
        lines << ColumnLine().put(l).at(36, QStringLiteral("999.6")).lines();
    ShownBox shown(lines);
    const int first = shown.lastInk(1);
    ASSERT_GT(first, 0);
    for (int k = 1; k < lines.size(); ++k)
        EXPECT_EQ(shown.lastInk(k + 1), first) << lines[k].toStdString();
}

// Every character the reports' labels hold is drawn in as many columns as
// the reports count for it: a line of the character and a bar, beside a
// line of as many ASCII columns and a bar, ends at the same pixel.
TEST(ReportBox, EachCharacterTakesTheColumnsCountedForIt)
{
    const QString chars = QStringLiteral("ρλζθ°ξφσαβΔωητμεδγπψΣ·×±²³“”—水面（）：，、；～【】《》℃Ⅰ≤≥→…");
    QStringList lines;
    for (const QChar c : chars) {
        lines << QString(c) + QLatin1Char('|');
        lines << QString(displayWidth(QString(c)), QLatin1Char('x')) + QLatin1Char('|');
    }
    ShownBox shown(lines);
    for (int k = 0; k < chars.size(); ++k) {
        const int row = 2 * k + 1;
        if (shown.box->positionOf(row + 1, 0).y() > shown.box->viewport()->height() - 20)
            shown.box->verticalScrollBar()->setValue(shown.box->verticalScrollBar()->value() + 400);
        EXPECT_EQ(shown.lastInk(row), shown.lastInk(row + 1))
            << QString(chars[k]).toStdString() << " counted " << displayWidth(QString(chars[k]));
    }
}

// A report of many long lines of numbers is held one byte a character,
// and gives the window text back as it was.
TEST(ReportBox, ALongReportIsHeldInAboutItsBytes)
{
    QStringList lines;
    qsizetype chars = 0;
    for (int k = 0; k < 5000; ++k) {
        lines << QString(100, QLatin1Char('0')) + QString::number(k) + QStringLiteral("     ");
        chars += lines.back().size();
    }
    lines[7] = QStringLiteral("水的密度ρ(kg/m3)：") + QString(80, QLatin1Char(' ')) + QStringLiteral("1000");
    ShownBox shown(lines);
    EXPECT_EQ(shown.box->lineCount(), 5001);
    EXPECT_EQ(shown.box->toPlainText(), reportWindowText(lines));
    EXPECT_EQ(shown.box->line(8), lines[7]);
    EXPECT_LT(shown.box->heldTextBytes(), chars + 200);
}

// Line ends inside a report line, a table written with tabs, and a picture
// after the text, as the box shows them and gives them back.
TEST(ReportBox, LineEndsTabsAndThePicture)
{
    QImage picture(120, 900, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ShownBox shown({QStringLiteral("a\rb\r\nc"), QStringLiteral("x\ty\t"), QString()}, picture);
    // Each CR and each LF ends a line, as in the report read back.
    EXPECT_EQ(shown.box->lineCount(), 7);
    EXPECT_EQ(shown.box->toPlainText(),
              reportWindowText({QStringLiteral("a\rb\r\nc"), QStringLiteral("x\ty\t"), QString()}) + QChar(0xFFFC));
    // The tab goes on to the next tab stop.
    EXPECT_NEAR(shown.box->positionOf(5, 2).x() - shown.box->positionOf(5, 0).x(), 80, 0.5);
    // The box scrolls down to the picture's foot.
    QScrollBar* v = shown.box->verticalScrollBar();
    v->setValue(v->maximum());
    QCoreApplication::processEvents();
    const QImage seen = shown.box->viewport()->grab().toImage();
    const int x = int(shown.box->positionOf(6, 0).x()) + 60;
    EXPECT_EQ(qGray(seen.pixel(x, seen.height() - 16)), 0);

    // A text with CR LF pairs: one line end each.
    showReport(shown.box, QStringLiteral("一\r\n二\r三\n"));
    EXPECT_EQ(shown.box->toPlainText(), QStringLiteral("一\n二\n三\n"));
    EXPECT_TRUE(shown.box->picture().isNull());
}

// A drag from one place to another selects the text between, and Ctrl+C
// puts it on the clipboard as plain text and as fixed-pitch HTML; Ctrl+A
// takes everything, the picture too.
TEST(ReportBox, SelectAndCopy)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ShownBox shown({QStringLiteral("流量Q=12.50(m3/s)"), QStringLiteral("水深h=3.000(m)")}, picture);
    ReportView* box = shown.box;
    QWidget* vp = box->viewport();
    const QPointF from = box->positionOf(1, 2) + QPointF(2, 5);
    const QPointF to = box->positionOf(2, 2) + QPointF(2, 5);
    QTest::mousePress(vp, Qt::LeftButton, {}, from.toPoint());
    QTest::mouseMove(vp, to.toPoint());
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to.toPoint());
    EXPECT_EQ(box->selectedText(), QStringLiteral("Q=12.50(m3/s)\n水深"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), QStringLiteral("Q=12.50(m3/s)\n水深"));
    EXPECT_TRUE(copied->html().contains(box->font().family()));
    EXPECT_FALSE(copied->hasImage());

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    copied = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(copied->text(), QStringLiteral("【计算说明书】\n流量Q=12.50(m3/s)\n水深h=3.000(m)"));
    EXPECT_TRUE(copied->hasImage());

    // A double click takes a number whole.
    QTest::mouseDClick(vp, Qt::LeftButton, {}, (box->positionOf(2, 5) + QPointF(2, 5)).toPoint());
    EXPECT_EQ(box->selectedText(), QStringLiteral("3.000"));
}

} // namespace
