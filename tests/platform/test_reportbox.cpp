// The report box as the user sees it: values padded to a column by the
// reports stand in that column on screen, whatever letters their labels
// hold; a long report is held as its lines, not copied; selecting and
// copying give the text as shown, written only when it is pasted (the X11
// clipboard's side: test_clipboard_x11.cpp); the caret and the keys select
// as in a read-only text box; a screen reader reads the text and the
// selection.
#include "platform/clipboard.h"
#include "platform/core/report.h"
#include "platform/reportpage.h"
#include "platform/reportview.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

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

    // A text with CR LF pairs: one line end each, in a text held as it is
    // and in a long ASCII one the box keeps as bytes alike; a long ASCII
    // line of a report too.
    showReport(shown.box, QStringLiteral("一\r\n二\r三\n"));
    EXPECT_EQ(shown.box->toPlainText(), QStringLiteral("一\n二\n三\n"));
    EXPECT_TRUE(shown.box->picture().isNull());
    const QString row(70, QLatin1Char('7'));
    showReport(shown.box, row + QStringLiteral("\r\n") + row + QStringLiteral("\r\n"));
    EXPECT_EQ(shown.box->toPlainText(), row + QLatin1Char('\n') + row + QLatin1Char('\n'));
    showReportLines(shown.box, QList<ReportLine>{ReportLine(row + QStringLiteral("\r\n") + row)}, QImage());
    EXPECT_EQ(shown.box->lineCount(), 4);
    EXPECT_EQ(shown.box->line(3), row);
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
    EXPECT_TRUE(copied->html().contains(QStringLiteral("font-family:'%1', monospace;").arg(box->font().family())));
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

// Where the middle of character `index` of line `row` is on screen, or a
// point `part` of its width from its left edge.
QPoint pointOn(const ReportView* box, int row, int index, qreal part = 0.5)
{
    const QPointF left = box->positionOf(row, index);
    const qreal width = box->positionOf(row, index + 1).x() - left.x();
    return (left + QPointF(width * part, QFontMetricsF(box->font()).height() / 2)).toPoint();
}

// A double click takes a number whole (its sign, digits, point and
// exponent) and nothing after it, a run of Chinese characters, or a word,
// wherever on it the click lands.
TEST(ReportBox, ADoubleClickTakesANumberOrAWordWhole)
{
    struct Case {
        QString line;
        QString taken;
    };
    const Case cases[] = {
        {QStringLiteral("水击波速a=776.562m"), QStringLiteral("776.562")},
        {QStringLiteral("相对误差：-1.5E-03，合格"), QStringLiteral("-1.5E-03")},
        {QStringLiteral("流量Q=12.50(m3/s)"), QStringLiteral("12.50")},
        {QStringLiteral("上游水位(m)：1200.00"), QStringLiteral("上游水位")},
        {QStringLiteral("流量Q=12.50(m3/s)"), QStringLiteral("m3")},
        {QStringLiteral("h-1"), QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        ShownBox shown({c.line});
        ReportView* box = shown.box;
        const int from = int(c.line.indexOf(c.taken));
        ASSERT_GE(from, 0);
        // Its first character, its last one on the right half (where the
        // nearest boundary is the character after it), and the middle.
        for (const auto& [index, part] : {std::pair{from, 0.2}, std::pair{from + int(c.taken.size()) - 1, 0.8},
                                          std::pair{from + int(c.taken.size()) / 2, 0.5}}) {
            QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, pointOn(box, 1, index, part));
            EXPECT_EQ(box->selectedText(), c.taken) << c.line.toStdString() << " at " << index;
        }
    }
}

// A click puts the caret; the keys move it, and with Shift they select:
// one line with Shift+Down, which Ctrl+C copies, to the line's end, to
// either end of the report, by pages.
TEST(ReportBox, TheKeysMoveTheCaretAndSelect)
{
    QStringList lines{QStringLiteral("第一行 line"), QStringLiteral("第二行"), QStringLiteral("第三行")};
    for (int k = 0; k < 200; ++k)
        lines << QStringLiteral("%1 行").arg(k);
    ShownBox shown(lines);
    ReportView* box = shown.box;
    QScrollBar* v = box->verticalScrollBar();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, pointOn(box, 1, 0, 0.2));
    QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(box->selectedText(), QStringLiteral("第一行 line\n"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("第一行 line\n"));
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(box->selectedText(), QStringLiteral("第一行 line\n第二行"));
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(box->selectedText(), QStringLiteral("第一行 line\n第二"));
    // An arrow without Shift leaves the selection at its end on that side.
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_FALSE(box->hasSelection());
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(box->selectedText(), QStringLiteral("第"));
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), QStringLiteral("第一行 "));

    // Ctrl+End and Ctrl+Home both move the caret, the view following it, and
    // with Shift both select to that end.
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    EXPECT_FALSE(box->hasSelection());
    EXPECT_EQ(v->value(), v->maximum());
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(box->selectedText(), QStringLiteral("行"));
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_FALSE(box->hasSelection());
    EXPECT_EQ(v->value(), 0);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->selectedText(), box->toPlainText());
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(box->hasSelection());

    // A page down selects as many lines as the view shows, and the view
    // turns the page with it.
    QTest::keyClick(box, Qt::Key_PageDown, Qt::ShiftModifier);
    const int rows = int(box->selectedText().count(QLatin1Char('\n')));
    EXPECT_GT(rows, 5);
    EXPECT_LT(rows, 60);
    EXPECT_GT(v->value(), 0);
    QTest::keyClick(box, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_FALSE(box->hasSelection());
    EXPECT_EQ(v->value(), 0);
}

// The caret is drawn only while the box has the focus.
TEST(ReportBox, TheCaretShowsOnlyWithTheFocus)
{
    ShownBox shown({QStringLiteral("ab"), QString()});
    ReportView* box = shown.box;
    QApplication::setActiveWindow(&shown.page);
    box->setFocus();
    // The caret at the start of the empty line: nothing else is drawn there.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, pointOn(box, 2, 0, 0.1));
    const QPoint at = box->positionOf(2, 0).toPoint() + QPoint(0, 5);
    auto inked = [&] {
        const QImage img = box->viewport()->grab().toImage();
        for (int x = at.x() - 1; x <= at.x() + 1; ++x)
            if (qGray(img.pixel(x, at.y())) < 128)
                return true;
        return false;
    };
    ASSERT_TRUE(box->hasFocus());
    EXPECT_TRUE(inked());
    box->clearFocus();
    EXPECT_FALSE(inked());
}

// Every selection the user makes becomes the primary selection (the
// middle-click paste of an X11 desktop): a drag when the button is let go,
// a double click, Ctrl+A, Shift with a key. Where the platform has no
// primary selection (the offscreen one these tests run on), what the box
// would offer there is caught instead.
std::unique_ptr<QMimeData> g_primary;
void catchPrimary(QMimeData* offered) { g_primary.reset(offered); }

TEST(ReportBox, EverySelectionBecomesThePrimarySelection)
{
    QClipboard* clip = QGuiApplication::clipboard();
    const bool platformHasOne = clip->supportsSelection();
    if (!platformHasOne)
        ReportView::setPrimarySelectionSinkForTests(catchPrimary);
    auto primary = [&] {
        const QMimeData* m = platformHasOne ? clip->mimeData(QClipboard::Selection) : g_primary.get();
        return m ? m->text() : QString();
    };
    ShownBox shown({QStringLiteral("水击波速a=776.562m"), QStringLiteral("最大压力")});
    ReportView* box = shown.box;
    QWidget* vp = box->viewport();

    QTest::mousePress(vp, Qt::LeftButton, {}, pointOn(box, 1, 0, 0.2));
    QTest::mouseMove(vp, pointOn(box, 1, 4, 0.2));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, pointOn(box, 1, 4, 0.2));
    EXPECT_EQ(primary(), QStringLiteral("水击波速"));
    QTest::mouseDClick(vp, Qt::LeftButton, {}, pointOn(box, 1, 8));
    EXPECT_EQ(primary(), QStringLiteral("776.562"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(primary(), box->toPlainText());
    QTest::mouseClick(vp, Qt::LeftButton, {}, pointOn(box, 2, 0, 0.2));
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(primary(), QStringLiteral("最大压力"));
    QTest::mouseClick(vp, Qt::LeftButton, {}, pointOn(box, 1, 0, 0.2));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, pointOn(box, 1, 2, 0.2));
    EXPECT_EQ(primary(), QStringLiteral("水击"));
    ReportView::setPrimarySelectionSinkForTests(nullptr);
    g_primary.reset();
}

// A long report of byte rows (a long run's table) with lines of text among
// them: what is offered for the primary selection, at each change of the
// selection, and what Ctrl+C puts on the clipboard, twice, is not written
// until a paste asks for it; a paste then has the whole text written once,
// byte for byte as the box shows it. HTML is offered up to its bound only.
TEST(ReportBox, ALongSelectionIsWrittenOnlyWhenPasted)
{
    QList<ReportLine> lines;
    QByteArray row(120, ' ');
    for (int k = 0; k < 50000; ++k) {
        const QByteArray n = QByteArray::number(k);
        row.replace(0, n.size(), n);
        lines << ReportLine::ascii(row);
        if (k % 1000 == 0)
            lines << ReportLine(QStringLiteral("第%1段 水击压力\u00a0<m>").arg(k));
    }
    QWidget page;
    page.resize(900, 600);
    ReportView* box = makeReportBox(&page);
    page.show();
    showReportLines(box, lines, QImage());
    ASSERT_GT(box->toPlainText().size(), ReportView::kHtmlCopyLimit);
    ReportView::setPrimarySelectionSinkForTests(catchPrimary);
    const auto offered = [] { return qobject_cast<const LazyClipboardText*>(g_primary.get()); };

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NE(offered(), nullptr);
    EXPECT_EQ(offered()->textsWritten(), 0);
    const QByteArray whole = box->toPlainText().toUtf8();
    EXPECT_EQ(g_primary->data(QStringLiteral("text/plain")), whole);
    EXPECT_EQ(offered()->textsWritten(), 1);

    // From the end: Ctrl+Shift+Home, then Shift+Down by a line and a page.
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    for (const auto& [key, mods] : {std::pair{Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier},
                                    std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                    std::pair{Qt::Key_PageDown, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        QTest::keyClick(box, key, mods);
        ASSERT_NE(offered(), nullptr) << key;
        EXPECT_EQ(offered()->textsWritten(), 0) << key;
        EXPECT_EQ(g_primary->text(), box->selectedText()) << key;
    }
    ReportView::setPrimarySelectionSinkForTests(nullptr);
    g_primary.reset();

    // Ctrl+C twice: the second copy replaces the first, which goes, and
    // holds no text until pasted.
    QClipboard* clip = QGuiApplication::clipboard();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QPointer<const QMimeData> first = clip->mimeData();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(first.isNull());
    const auto* copied = qobject_cast<const LazyClipboardText*>(clip->mimeData());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->textsWritten(), 0);
    EXPECT_FALSE(copied->hasHtml());   // beyond the bound: plain text only
    EXPECT_EQ(clip->text(), box->toPlainText());
    EXPECT_EQ(copied->data(QStringLiteral("text/plain")), whole);
    EXPECT_EQ(copied->textsWritten(), 2);

    // Within the bound, HTML too, the text escaped.
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(clip->mimeData()->html().contains(QStringLiteral("第0段 水击压力 &lt;m&gt;")));
    EXPECT_EQ(clip->text(), box->selectedText());
    EXPECT_TRUE(clip->text().endsWith(QStringLiteral("第0段 水击压力 <m>\n")));
    clip->clear();
}

// A screen reader finds a read-only text box holding the report: the text
// by line, word and character, its length, the selection made with the
// mouse, and a selection it sets itself.
TEST(ReportBox, AScreenReaderReadsTheTextAndTheSelection)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ShownBox shown({QStringLiteral("流量Q=12.50(m3/s)"), QStringLiteral("水深h=3.000(m)")}, picture);
    ReportView* box = shown.box;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(iface, nullptr);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_TRUE(iface->state().multiLine);
    EXPECT_EQ(box->property("plainText").toString(), box->toPlainText());

    const QString all = box->toPlainText();
    EXPECT_EQ(text->characterCount(), all.size());
    EXPECT_EQ(text->text(0, text->characterCount()), all);
    int start = -1;
    int end = -1;
    // A line ends after its line break, as in every text of the kit.
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QStringLiteral("【计算说明书】\n"));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 8);
    // The line after, and before, a line; the last line holds the picture.
    EXPECT_EQ(text->textAfterOffset(3, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("流量Q=12.50(m3/s)\n"));
    EXPECT_EQ(start, 8);
    const int third = int(all.indexOf(QStringLiteral("水深")));
    EXPECT_EQ(text->textBeforeOffset(third + 2, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("流量Q=12.50(m3/s)\n"));
    EXPECT_EQ(text->textAtOffset(third, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("水深h=3.000(m)") + QChar(0xFFFC));
    EXPECT_EQ(end, all.size());
    // The words a text box's caret passes on Ctrl+Right: "12", ".", "50".
    const int number = int(all.indexOf(QStringLiteral("12.50")));
    EXPECT_EQ(text->textAtOffset(number + 1, QAccessible::WordBoundary, &start, &end), QStringLiteral("12"));
    EXPECT_EQ(text->textAfterOffset(number + 1, QAccessible::WordBoundary, &start, &end), QStringLiteral("."));
    EXPECT_EQ(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), QStringLiteral("计"));
    EXPECT_EQ(text->textAfterOffset(6, QAccessible::CharBoundary, &start, &end), QStringLiteral("\n"));

    // The mouse's selection is the reader's, the caret at its moving end.
    QWidget* vp = box->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, pointOn(box, 1, 2, 0.2));
    QTest::mouseMove(vp, pointOn(box, 2, 2, 0.2));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, pointOn(box, 2, 2, 0.2));
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(text->text(start, end), box->selectedText());
    EXPECT_EQ(box->selectedText(), QStringLiteral("Q=12.50(m3/s)\n水深"));
    EXPECT_EQ(text->cursorPosition(), end);
    // ... and the reader's selection is the box's.
    text->setSelection(0, number, number + 5);
    EXPECT_EQ(box->selectedText(), QStringLiteral("12.50"));
    text->removeSelection(0);
    EXPECT_FALSE(box->hasSelection());
}

} // namespace
