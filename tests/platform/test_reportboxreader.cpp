// The report box with a screen reader running (accessibility switched on):
// it opens empty without harm, is named by the caption shown for it, tells
// the reader where the caret and the selection went, and tells it of a new
// report without copying a long report into the event.
#include "common/accessibilityon.h"
#include "platform/core/report.h"
#include "platform/reportpage.h"
#include "platform/reportview.h"

#include <QApplication>
#include <QGroupBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

namespace {

QAccessibleTextInterface* textOf(ReportView* box)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    return iface ? iface->textInterface() : nullptr;
}

// A box made while a reader listens, before any report: every question a
// reader asks of it is answered, with nothing.
TEST(ReportBoxReader, AnEmptyBoxAnswersEveryQuestion)
{
    AccessibilityOn reader;
    QWidget page;
    ReportView* box = makeReportBox(&page);
    page.show();
    QApplication::processEvents();
    QAccessibleTextInterface* text = textOf(box);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 0);
    EXPECT_EQ(text->cursorPosition(), 0);
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(text->text(0, 0), QString());
    EXPECT_EQ(text->text(0, 10), QString());
    for (auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary,
                      QAccessible::NoBoundary}) {
        for (int offset : {0, -1, -2}) {
            int start = 5;
            int end = 5;
            EXPECT_EQ(text->textAtOffset(offset, type, &start, &end), QString()) << type << " at " << offset;
            EXPECT_EQ(start, end) << type << " at " << offset;
            text->textBeforeOffset(offset, type, &start, &end);
            text->textAfterOffset(offset, type, &start, &end);
        }
    }
    text->characterRect(0);
    text->setSelection(0, 0, 3);
    text->setCursorPosition(2);
    EXPECT_EQ(text->cursorPosition(), 0);
    EXPECT_FALSE(box->hasSelection());
}

// Each move of the caret is told as a caret event at its new offset, each
// change of the selection as a selection event with its ends, whether the
// keys, or the reader itself, made it.
TEST(ReportBoxReader, IsToldWhereTheCaretAndTheSelectionWent)
{
    QWidget page;
    page.resize(600, 300);
    ReportView* box = makeReportBox(&page);
    page.show();
    showReportLines(box, QStringList{QStringLiteral("流量Q=12.50"), QStringLiteral("水深h=3.000")}, QImage());
    box->setFocus();
    QApplication::processEvents();
    AccessibilityOn reader;
    QAccessibleTextInterface* text = textOf(box);
    ASSERT_NE(text, nullptr);
    const int count = text->characterCount();
    ASSERT_EQ(count, int(box->toPlainText().size()));
    auto key = [box](int k, Qt::KeyboardModifiers m = {}) {
        return [box, k, m] { QTest::keyClick(box, Qt::Key(k), m); };
    };
    // kCaret: the caret's offset after the step.
    constexpr int kCaret = -100;
    struct Step {
        const char* what;
        std::function<void()> act;
        QAccessible::Event told;
        int cursor;
        int selectionStart;
        int selectionEnd;
    };
    const Step steps[] = {
        {"Right", key(Qt::Key_Right), QAccessible::TextCaretMoved, 1, -1, -1},
        {"End", key(Qt::Key_End), QAccessible::TextCaretMoved, 7, -1, -1},
        {"Ctrl+End", key(Qt::Key_End, Qt::ControlModifier), QAccessible::TextCaretMoved, count, -1, -1},
        {"Ctrl+Home", key(Qt::Key_Home, Qt::ControlModifier), QAccessible::TextCaretMoved, 0, -1, -1},
        {"Shift+End", key(Qt::Key_End, Qt::ShiftModifier), QAccessible::TextSelectionChanged, 7, 0, 7},
        {"Shift+Left", key(Qt::Key_Left, Qt::ShiftModifier), QAccessible::TextSelectionChanged, 6, 0, 6},
        {"Left", key(Qt::Key_Left), QAccessible::TextSelectionChanged, kCaret, kCaret, kCaret},
        {"Ctrl+A", key(Qt::Key_A, Qt::ControlModifier), QAccessible::TextSelectionChanged, count, 0, count},
        {"the reader selects", [text] { text->setSelection(0, 8, 10); }, QAccessible::TextSelectionChanged, 10, 8,
         10},
        {"the reader unselects", [text] { text->removeSelection(0); }, QAccessible::TextSelectionChanged, 10, 10,
         10},
        {"the reader moves the caret", [text] { text->setCursorPosition(3); }, QAccessible::TextCaretMoved, 3, -1,
         -1},
    };
    for (const Step& s : steps) {
        reader.forget();
        s.act();
        const int caret = text->cursorPosition();
        auto want = [caret](int v) { return v == kCaret ? caret : v; };
        const auto told = reader.of(box, s.told);
        ASSERT_EQ(told.size(), 1u) << s.what;
        EXPECT_EQ(told[0].cursor, want(s.cursor)) << s.what;
        EXPECT_EQ(caret, want(s.cursor)) << s.what;
        if (s.told == QAccessible::TextSelectionChanged) {
            EXPECT_EQ(told[0].selectionStart, want(s.selectionStart)) << s.what;
            EXPECT_EQ(told[0].selectionEnd, want(s.selectionEnd)) << s.what;
        }
    }
}

// A report of `rows` lines of ASCII figures, each `width` wide.
QStringList figures(int rows, int width)
{
    QStringList lines;
    for (int r = 0; r < rows; ++r)
        lines << QStringLiteral("%1").arg(r, width, 10, QLatin1Char('0'));
    return lines;
}

// A new report is told as the text replaced from offset 0, the caret at its
// start: the old and the new text whole when they are as short as ordinary
// reports; of a long one no more than its start, the rest read through the
// text interface as the reader asks for it.
TEST(ReportBoxReader, IsToldOfANewReportWithoutALongCopy)
{
    QWidget page;
    ReportView* box = makeReportBox(&page);
    page.show();
    AccessibilityOn reader;
    const QStringList shortReport{QStringLiteral("流量Q=12.50(m3/s)"), QStringLiteral("水深h=3.000(m)")};
    const QStringList otherReport{QStringLiteral("水击压力=1.2(MPa)")};
    const QStringList longReport = figures(4000, 120);
    struct Case {
        const char* what;
        QStringList lines;
        bool wholeBefore;
        bool wholeAfter;
    };
    const Case cases[] = {
        {"the first report", shortReport, true, true},
        {"another short one", otherReport, true, true},
        {"a long one", longReport, true, false},
        {"a short one after it", shortReport, false, true},
    };
    QString before = box->toPlainText();
    for (const Case& c : cases) {
        reader.forget();
        showReportLines(box, c.lines, QImage());
        const QString after = box->toPlainText();
        const auto told = reader.of(box, QAccessible::TextUpdated);
        ASSERT_EQ(told.size(), 1u) << c.what;
        EXPECT_EQ(told[0].position, 0) << c.what;
        EXPECT_EQ(told[0].cursor, 0) << c.what;
        EXPECT_TRUE(told[0].inserted.startsWith(QStringLiteral("【计算说明书】\n"))) << c.what;
        for (auto [heard, text, whole] : {std::tuple{told[0].removed, before, c.wholeBefore},
                                          std::tuple{told[0].inserted, after, c.wholeAfter}}) {
            if (whole) {
                EXPECT_EQ(heard, text) << c.what;
            } else {
                EXPECT_TRUE(text.startsWith(heard)) << c.what;
                EXPECT_LT(heard.size(), text.size() / 4) << c.what;
            }
        }
        // What the reader then reads is the box's text.
        QAccessibleTextInterface* text = textOf(box);
        ASSERT_EQ(text->characterCount(), after.size()) << c.what;
        const int mid = int(after.size()) / 2;
        EXPECT_EQ(text->text(mid, mid + 300), after.mid(mid, 300)) << c.what;
        int start = -1;
        int end = -1;
        const QString line = text->textAtOffset(mid, QAccessible::LineBoundary, &start, &end);
        const int lineStart = int(after.lastIndexOf(QLatin1Char('\n'), mid - 1)) + 1;
        // A line ends after its line break, as in every text of the kit.
        const int lineEnd = int(after.indexOf(QLatin1Char('\n'), mid));
        EXPECT_EQ(start, lineStart) << c.what;
        EXPECT_EQ(line, after.mid(lineStart, (lineEnd < 0 ? after.size() : lineEnd + 1) - lineStart)) << c.what;
        before = after;
    }
}

// The box is named by the caption the user sees for it: the title of the
// group it stands in, else its tab's text as it stands now, else the name
// of a report; a name given to it stays its own.
TEST(ReportBoxReader, IsNamedByTheCaptionShownForIt)
{
    AccessibilityOn reader;
    struct Case {
        const char* tab;       // the tab of its page; none when null
        const char* group;     // the group it stands in ("" untitled); none when null
        const char* renamedTab; // the tab's text set after the box is made
        const char* given;     // an accessible name set on the box
        const char* name;
    };
    const Case cases[] = {
        {"计算说明书", nullptr, nullptr, nullptr, "计算说明书"},
        {"计算说明书", nullptr, "计算结果", nullptr, "计算结果"},
        {"计算说明书", "", nullptr, nullptr, "计算说明书"},
        {"计算结果", "泄流计算书", nullptr, nullptr, "泄流计算书"},
        {"结果(&R)", nullptr, nullptr, nullptr, "结果(R)"},
        {nullptr, nullptr, nullptr, nullptr, "计算说明书"},
        {"计算说明书", nullptr, nullptr, "水击计算书", "水击计算书"},
    };
    for (const Case& c : cases) {
        QWidget window;
        QTabWidget* tabs = nullptr;
        QWidget* page = new QWidget(&window);
        if (c.tab) {
            tabs = new QTabWidget(&window);
            tabs->addTab(new QWidget, QStringLiteral("参数输入"));
            tabs->addTab(page, QString::fromUtf8(c.tab));
        }
        QWidget* holder = page;
        if (c.group) {
            holder = new QGroupBox(QString::fromUtf8(c.group), page);
            (new QVBoxLayout(page))->addWidget(holder);
        }
        ReportView* box = makeReportBox(holder);
        if (c.renamedTab)
            tabs->setTabText(1, QString::fromUtf8(c.renamedTab));
        if (c.given)
            box->setAccessibleName(QString::fromUtf8(c.given));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name))
            << (c.tab ? c.tab : "-") << " / " << (c.group ? c.group : "-");
    }
}

} // namespace
