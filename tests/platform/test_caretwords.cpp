// One word rule for every text the program shows, with accessibility
// switched on as a screen reader switches it on: in a line edit, a text
// edit and the report box, Ctrl+Right from the start to the end and
// Ctrl+Left back pass exactly the word a reader is told at each caret stop;
// a list box's item, whose caret the keys do not move, is told word after
// word as a line edit's caret passes the same text. And a text is read in
// the same words in every kind of box: "1.25e-3", Chinese, a path alike.
#include "common/accessibilityon.h"
#include "common/readerquestions.h"
#include "platform/captions.h"
#include "platform/reportpage.h"
#include "platform/reportview.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Texts of one line: mixed, Chinese in brackets, a report's line with
// numbers and units, a path, Latin with runs of punctuation, exponents.
const QStringList kOneLine = {
    QStringLiteral("Hello, 世界。下一句 h=1.25e-3"),
    QStringLiteral("【计算说明书】"),
    QStringLiteral("流量Q=12.50(m3/s)，水深h=3.000m"),
    QStringLiteral("/home/用户/工程1/a.prj"),
    QStringLiteral("abc  def... ghi!? (x) -4.5E+02"),
    QStringLiteral("  缩进 1.5e10,2e-3;"),
};

// Texts of several lines, for the boxes that hold them.
const QStringList kManyLines = {
    QStringLiteral("第一行\n第二行 abc\n\n末行"),
    QStringLiteral("h=1.25e-3\n  缩进的行。下一句\n"),
    QStringLiteral("【计算说明书】\n流量Q=12.50，水深h=3.000"),
};

// What the caret passes and a reader is told in one kind of box.
struct CaretWalk {
    QStringList words;     // passed on Ctrl+Right from the start
    QStringList problems;  // where the caret passed other than the reader was told
};

// Ctrl+Right from the start to the end, then Ctrl+Left back: at each stop
// the word a reader is told there is what the caret passes on to the next.
CaretWalk walkByCaret(QWidget* box, QAccessibleTextInterface* text)
{
    CaretWalk walk;
    const int length = text->characterCount();
    const QString all = text->text(0, length);
    auto check = [&](int from, int to, const char* way) {
        const TextAnswer told = ask(text, Question::At, from, QAccessible::WordBoundary);
        const TextAnswer passed{all.mid(from, to - from), from, to};
        if (!(told == passed))
            walk.problems << QStringLiteral("%1 in \"%2\": the caret passed %3, a reader is told %4")
                                 .arg(QLatin1String(way), all, describeAnswer(passed), describeAnswer(told));
    };
    box->setFocus();
    text->setCursorPosition(0);
    for (int step = 0; step <= length; ++step) {
        const int at = text->cursorPosition();
        QTest::keyClick(box, Qt::Key_Right, Qt::ControlModifier);
        const int to = text->cursorPosition();
        if (to <= at)
            break;
        walk.words << all.mid(at, to - at);
        check(at, to, "Ctrl+Right");
    }
    if (text->cursorPosition() != length)
        walk.problems << QStringLiteral("Ctrl+Right stopped at %1 of %2 in \"%3\"")
                             .arg(text->cursorPosition())
                             .arg(length)
                             .arg(all);
    for (int step = 0; step <= length; ++step) {
        const int at = text->cursorPosition();
        QTest::keyClick(box, Qt::Key_Left, Qt::ControlModifier);
        const int to = text->cursorPosition();
        if (to >= at)
            break;
        check(to, at, "Ctrl+Left");
    }
    return walk;
}

// Words as a failure shows them: "Hello|, |世界。下一句 ".
std::string shown(const QStringList& words) { return words.join(QLatin1Char('|')).toStdString(); }

QAccessibleTextInterface* textOf(QWidget* box)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    return iface ? iface->textInterface() : nullptr;
}

// Every kind of box a window shows text in, on one window.
struct EveryTextKind {
    QWidget window;
    QLineEdit* line = new QLineEdit(&window);
    QTextEdit* edit = new QTextEdit(&window);
    ReportView* report = nullptr;
    QComboBox* list = new QComboBox(&window);
    EveryTextKind()
    {
        auto* layout = new QVBoxLayout(&window);
        auto* page = new QWidget(&window);
        report = makeReportBox(page);
        for (QWidget* w : std::initializer_list<QWidget*>{line, edit, page, list})
            layout->addWidget(w);
        window.resize(900, 700);
        window.show();
        QApplication::processEvents();
    }
};

TEST(CaretWords, TheCaretPassesTheWordsAReaderIsToldInEveryKindOfText)
{
    AccessibilityOn reader;
    EveryTextKind kinds;
    QStringList problems;
    auto take = [&](const char* what, QWidget* box, const QString& text, QStringList* words) {
        QAccessibleTextInterface* iface = textOf(box);
        ASSERT_NE(iface, nullptr) << what;
        ASSERT_EQ(iface->text(0, iface->characterCount()), text) << what;
        const CaretWalk walk = walkByCaret(box, iface);
        for (const QString& p : walk.problems)
            problems << QLatin1String(what) + QStringLiteral(": ") + p;
        *words = walk.words;
    };
    for (const QString& text : kOneLine + kManyLines) {
        const bool oneLine = !text.contains(u'\n');
        QStringList lineWords, editWords, reportWords;
        if (oneLine) {
            kinds.line->setText(text);
            take("a line edit", kinds.line, text, &lineWords);
        }
        kinds.edit->setPlainText(text);
        take("a text edit", kinds.edit, text, &editWords);
        kinds.report->setText(text);
        take("the report box", kinds.report, text, &reportWords);
        // The same text in the same words, whichever box holds it.
        if (oneLine) {
            EXPECT_EQ(shown(editWords), shown(lineWords)) << text.toStdString();
        }
        EXPECT_EQ(shown(reportWords), shown(editWords)) << text.toStdString();
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.mid(0, 30).join(QLatin1Char('\n')).toStdString();
}

// A list box's item told word after word (the word at the start, then each
// word after the last) is what a line edit's caret passes on Ctrl+Right
// over the same text, each word found again at its own start.
TEST(CaretWords, AListItemIsToldInTheWordsALineEditsCaretPasses)
{
    AccessibilityOn reader;
    EveryTextKind kinds;
    for (const QString& text : kOneLine) {
        kinds.line->setText(text);
        const QStringList passed = walkByCaret(kinds.line, textOf(kinds.line)).words;
        kinds.list->clear();
        kinds.list->addItem(text);
        QAccessibleTextInterface* item = textOf(kinds.list);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->characterCount(), text.size());
        QStringList told;
        TextAnswer word = ask(item, Question::At, 0, QAccessible::WordBoundary);
        for (int step = 0; step <= text.size() && word.start < word.end; ++step) {
            told << word.text;
            EXPECT_EQ(ask(item, Question::At, word.start, QAccessible::WordBoundary), word) << text.toStdString();
            word = ask(item, Question::After, word.start, QAccessible::WordBoundary);
        }
        EXPECT_EQ(shown(told), shown(passed)) << text.toStdString();
    }
}

// A text edit's line broken within its paragraph (a <br>, Shift+Enter) is
// a line break to a reader as in its plain text: every question answered
// as for the same text of two paragraphs, from the block holding it.
TEST(CaretWords, ALineBrokenWithinAParagraphIsReadAsItsPlainText)
{
    AccessibilityOn reader;
    QTextEdit edit;
    edit.setHtml(QStringLiteral("第一行<br>第二行"));
    edit.show();
    ASSERT_EQ(edit.document()->blockCount(), 1);
    QAccessibleTextInterface* text = textOf(&edit);
    ASSERT_NE(text, nullptr);
    const TextCase& c = multiLineTextCases()[0];
    ASSERT_EQ(c.text, QStringLiteral("第一行\n第二行"));
    const QStringList wrong = wrongAnswers(text, c);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.mid(0, 20).join(QLatin1Char('\n')).toStdString();
}

} // namespace
