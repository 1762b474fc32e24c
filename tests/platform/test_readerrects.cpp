// Where a screen reader is told a box's characters stand (the text
// interface's character rectangles, from which a reader's bridge builds a
// range's rectangle one character at a time), with accessibility switched
// on as a reader switches it on: each character where the box draws it,
// after the text or the font changed as before, and an offset outside the
// text answered with no rectangle.
#include "common/accessibilityon.h"
#include "platform/numericedit.h"
#include "platform/reportview.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Where the box draws its caret at `offset`, on screen: the left edge of
// the character there.
int caretLeftAt(QLineEdit* box, int offset)
{
    box->setCursorPosition(offset);
    const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return box->mapToGlobal(caret.topLeft()).x();
}

// A line edit's characters stand where its caret stands before each of
// them, whatever text and font it held when a reader last asked: the
// place of each is measured once for a text and a font, and measured anew
// when either changes.
TEST(ReaderRects, ALineEditsCharactersStandWhereItsCaretStands)
{
    AccessibilityOn reader;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    box->setMinimumWidth(600);
    layout->addWidget(box);
    window.show();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
    QFont large = box->font();
    large.setPointSize(large.pointSize() * 2);
    const struct {
        const char* what;
        QString text;
        QFont font;
    } cases[] = {
        {"a Latin text", QStringLiteral("Wavy lines 1234"), box->font()},
        {"the same text in a larger font", QStringLiteral("Wavy lines 1234"), large},
        {"a Chinese text", QStringLiteral("工程名称水利"), box->font()},
        {"a mixed text in a larger font", QStringLiteral("工程1 abc"), large},
        {"a text beyond the basic plane", QStringLiteral("a\U0001F600b水"), box->font()},
    };
    for (const auto& c : cases) {
        box->setFont(c.font);
        box->setText(c.text);
        QApplication::processEvents();
        for (int i = 0; i < c.text.size(); ++i) {
            if (c.text[i].isLowSurrogate())
                continue;
            box->setCursorPosition(0);
            const QRect rect = text->characterRect(i);
            const int wanted = caretLeftAt(box, i);
            EXPECT_LE(std::abs(rect.left() - wanted), 1) << c.what << ", character " << i;
            EXPECT_GT(rect.width(), 0) << c.what << ", character " << i;
        }
        // The last character ends where the caret stands after it.
        box->setCursorPosition(0);
        const QRect last = text->characterRect(int(c.text.size()) - 1);
        EXPECT_LE(std::abs(last.left() + last.width() - caretLeftAt(box, int(c.text.size()))), 1) << c.what;
    }
}

// An offset outside the text is answered at once with no rectangle, in
// every kind of box; the end of the text (where no character stands) too.
TEST(ReaderRects, AnOffsetOutsideTheTextHasNoRectangle)
{
    AccessibilityOn reader;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* line = new QLineEdit(QStringLiteral("7.08"), &window);
    auto* number = new NumericLineEdit(&window);
    number->setText(QStringLiteral("7.08"));
    auto* spin = new QSpinBox(&window);
    spin->setValue(12);
    auto* edit = new QTextEdit(&window);
    edit->setPlainText(QStringLiteral("第一行\n第二行"));
    auto* report = new ReportView(&window);
    report->setText(QStringLiteral("第一行\nabc"));
    for (QWidget* w : std::initializer_list<QWidget*>{line, number, spin, edit, report})
        layout->addWidget(w);
    window.show();
    const struct {
        const char* what;
        QWidget* box;
        int length;
    } boxes[] = {
        {"a line edit", line, 4}, {"a number box", number, 4}, {"a spin box", spin, 2},
        {"a text edit", edit, 7}, {"the report box", report, 7},
    };
    for (const auto& b : boxes) {
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(b.box)->textInterface();
        ASSERT_NE(text, nullptr) << b.what;
        EXPECT_FALSE(text->characterRect(0).isEmpty()) << b.what;
        for (int offset : {-1, b.length, b.length + 1, 1000000, INT_MAX, INT_MIN})
            EXPECT_TRUE(text->characterRect(offset).isEmpty()) << b.what << ", offset " << offset;
    }
}

// The report box's characters stand one after another along their line, a
// wide (Chinese) character two columns wide, and follow a new report: the
// places kept for one line are not those of another line or report.
TEST(ReaderRects, TheReportBoxsCharactersFollowTheirLineAndTheReport)
{
    AccessibilityOn reader;
    ReportView report;
    report.resize(600, 300);
    report.show();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&report)->textInterface();
    report.setText(QStringLiteral("abcdefghij水k\n水水"));
    const int left = text->characterRect(0).left();
    const double column = (text->characterRect(9).left() - left) / 9.0;
    ASSERT_GT(column, 0);
    // Places are whole pixels, the column's width a fraction.
    auto near = [&](int got, double columns) { return std::abs(got - (left + columns * column)) <= 1.5; };
    const QRect water = text->characterRect(10);
    EXPECT_TRUE(near(water.left(), 10)) << water.left();
    EXPECT_NEAR(water.width(), 2 * column, 2);
    EXPECT_TRUE(near(text->characterRect(11).left(), 12)) << text->characterRect(11).left();
    const QRect below = text->characterRect(14);
    EXPECT_GT(below.top(), water.top());
    EXPECT_TRUE(near(below.left(), 2)) << below.left();

    report.setText(QStringLiteral("水水水水\nab"));
    EXPECT_TRUE(near(text->characterRect(1).left(), 2)) << text->characterRect(1).left();
    EXPECT_TRUE(near(text->characterRect(3).left(), 6)) << text->characterRect(3).left();
    EXPECT_TRUE(near(text->characterRect(6).left(), 1)) << text->characterRect(6).left();
}

} // namespace
