#include "platform/numericedit.h"

#include "platform/clipboard.h"

#include "common/widgetevents.h"
#include "common/repeatedcopy.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The filter must act the same on our own box and on a plain line edit it
// was installed on.
std::unique_ptr<QLineEdit> makeBox(bool plain)
{
    if (!plain)
        return std::make_unique<NumericLineEdit>();
    auto box = std::make_unique<QLineEdit>();
    installNumericFilter(box.get());
    return box;
}

struct KeyCase {
    const char* what;
    QString start;
    std::function<void(QLineEdit*)> keys;
    QString expected;
};

TEST(NumericKeyFilter, TypedCharactersAndEditingKeys)
{
    const KeyCase cases[] = {
        {"comma dropped", "", [](QLineEdit* e) { QTest::keyClicks(e, "1,5"); }, "15"},
        {"negative decimal passes", "", [](QLineEdit* e) { QTest::keyClicks(e, "-0.5"); }, "-0.5"},
        {"letters, blanks, slash, plus dropped", "",
         [](QLineEdit* e) { QTest::keyClicks(e, "1a /2+e3"); }, "123"},
        {"full-width digit dropped", "",
         [](QLineEdit* e) {
             QTest::keyClicks(e, "4");
             QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("５"));
             QApplication::sendEvent(e, &wide);
             QTest::keyClicks(e, "6");
         },
         "46"},
        {"backspace deletes", "123",
         [](QLineEdit* e) { e->end(false); QTest::keyClick(e, Qt::Key_Backspace); }, "12"},
        {"home and delete", "123",
         [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Home); QTest::keyClick(e, Qt::Key_Delete); }, "23"},
        {"arrows move the caret", "13",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClick(e, Qt::Key_Left);
             QTest::keyClicks(e, "2");
         },
         "123"},
        {"end then type appends", "7",
         [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Home); QTest::keyClick(e, Qt::Key_End); QTest::keyClicks(e, ".5"); },
         "7.5"},
        {"select all then type replaces", "99",
         [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier); QTest::keyClicks(e, "3"); },
         "3"},
    };
    for (bool plain : {false, true}) {
        for (const auto& c : cases) {
            auto box = makeBox(plain);
            box->setText(c.start);
            c.keys(box.get());
            EXPECT_EQ(box->text(), c.expected) << c.what << (plain ? " (plain line edit)" : "");
        }
    }
}

TEST(NumericKeyFilter, PasteGoesInOnlyWhenItIsANumber)
{
    struct PasteCase {
        QString clip;
        QString expected;  // box holds "2" with the caret at the end
    };
    const PasteCase cases[] = {
        {"abc", "2"},        // not a number: refused
        {"1.5", "21.5"},     // a number goes in at the caret
        {" -0.5\r\n", "2-0.5"},  // as copied from a spreadsheet cell: trimmed
        {"1.2.3", "2"},
        {"-", "2"},
        {"1e5", "2"},        // cannot be typed either
        {"", "2"},
    };
    QClipboard* clip = QGuiApplication::clipboard();
    for (bool plain : {false, true}) {
        for (const auto& c : cases) {
            auto box = makeBox(plain);
            box->setText("2");
            clip->setText(c.clip);
            QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), c.expected) << "clipboard \"" << c.clip.toStdString() << '"';
        }
    }
}

// The paste of the box's own context menu, as Qt builds the menu on this
// platform, goes through the check of a typed paste: a number goes in, a
// text with any character the keys would not take is refused whole.
TEST(NumericKeyFilter, MenuPasteGoesInOnlyWhenItIsANumber)
{
    struct MenuCase {
        QString clip;
        QString expected;  // the box holds "124.081", all of it selected
    };
    const MenuCase cases[] = {
        {"12.5", "12.5"},
        {"abc", "124.081"},
        {"1e5", "124.081"},   // not "15": that would change the value silently
    };
    for (bool plain : {false, true}) {
        for (const auto& c : cases) {
            auto box = makeBox(plain);
            box->setText("124.081");
            box->selectAll();
            QGuiApplication::clipboard()->setText(c.clip);
            bool enabled = false;
            ASSERT_TRUE(withContextMenu(box.get(), [&](QMenu* menu) {
                QAction* paste = menuPasteAction(menu);
                ASSERT_NE(paste, nullptr);
                enabled = paste->isEnabled();
                paste->trigger();
            }));
            EXPECT_TRUE(enabled) << c.clip.toStdString();
            EXPECT_EQ(box->text(), c.expected) << "clipboard \"" << c.clip.toStdString() << '"'
                                               << (plain ? " (plain line edit)" : "");
        }
    }
}

// A copy of this program's that is written when pasted (a report, a result
// table): a short one that reads as a number goes in; a long one is refused
// without being written out, however the box is pasted into.
TEST(NumericKeyFilter, ALongCopyIsRefusedWithoutBeingWritten)
{
    struct LazyCase {
        QString piece;
        int times;
        QString expected;  // box holds "2" with the caret at the end
        int written;       // texts the paste had written
    };
    const LazyCase cases[] = {
        {"1.5", 1, "21.5", 1},
        {"1.5\t", 100000, "2", 0},
    };
    QClipboard* clip = QGuiApplication::clipboard();
    for (const auto& c : cases) {
        auto box = makeBox(false);
        box->setText("2");
        auto* copy = new LazyClipboardText(std::make_shared<RepeatedCopy>(c.piece, c.times));
        clip->setMimeData(copy);
        QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), c.expected) << c.times;
        EXPECT_EQ(copy->textsWritten(), c.written) << c.times;
    }
    clip->clear();
}

// A number longer than the box can hold (32,767 characters) would go in cut
// short, another number: it is refused whole, by the keys and by the menu,
// and a number that just fits goes in.
TEST(NumericKeyFilter, ANumberLongerThanTheBoxHoldsIsRefusedWhole)
{
    const int most = QLineEdit().maxLength();
    struct LongCase {
        const char* what;
        bool selected;    // the box's "124.081" selected, or the caret after it
        qsizetype digits;
        bool goesIn;
    };
    const LongCase cases[] = {
        {"a megabyte of digits", true, 1000000, false},
        {"one more than the box holds", true, most + 1, false},
        {"as many as the box holds, in place of the selection", true, most, true},
        {"as many as fit after the text", false, most - 7, true},
        {"one more than fits after the text", false, most - 6, false},
    };
    const auto pasteByKeys = [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); };
    const auto pasteByMenu = [](QLineEdit* box) {
        EXPECT_TRUE(withContextMenu(box, [](QMenu* menu) {
            if (QAction* paste = menuPasteAction(menu))
                paste->trigger();
        }));
    };
    for (const auto& paste : {std::function<void(QLineEdit*)>(pasteByKeys), std::function<void(QLineEdit*)>(pasteByMenu)}) {
        for (bool plain : {false, true}) {
            for (const auto& c : cases) {
                auto box = makeBox(plain);
                box->setText(QStringLiteral("124.081"));
                if (c.selected)
                    box->selectAll();
                const QString number = QString(c.digits, QLatin1Char('7'));
                QGuiApplication::clipboard()->setText(number);
                paste(box.get());
                const QString expected = !c.goesIn ? QStringLiteral("124.081")
                                         : c.selected ? number
                                                      : QStringLiteral("124.081") + number;
                EXPECT_EQ(box->text().size(), expected.size()) << c.what;
                EXPECT_TRUE(box->text() == expected) << c.what << (plain ? " (plain line edit)" : "");
            }
        }
    }
    QGuiApplication::clipboard()->clear();
}

TEST(NumericKeyFilter, DropAndInputMethodTextAreFilteredToo)
{
    NumericLineEdit box;
    box.setText("1");
    box.setCursorPosition(1);

    QMimeData words;
    words.setText("abc");
    QDropEvent dropWords(QPointF(2, 2), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &dropWords);
    EXPECT_EQ(box.text(), "1");

    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("2，a3"));
    QApplication::sendEvent(&box, &composed);
    EXPECT_EQ(box.text(), "123");
}

TEST(IsPlainNumber, AcceptsDecimalNumbersOnly)
{
    for (const char* yes : {"0", "-0.5", "12", ".5", "3.", "-.25", "0012"})
        EXPECT_TRUE(isPlainNumber(yes)) << yes;
    for (const char* no : {"", "-", ".", "-.", "1.2.3", "1-2", "--1", "1e5", " 1", "1,5", "abc"})
        EXPECT_FALSE(isPlainNumber(no)) << no;
}

} // namespace

namespace {

TEST(SelectAll, OnFocusAndOnClickSelectTheWholeText)
{
    QWidget window;
    auto* name = new QLineEdit("工程1", &window);        // a project-name box
    auto* value = new NumericLineEdit(&window);          // a parameter box
    auto* other = new QLineEdit("x", &window);
    name->move(0, 0);
    value->move(0, 40);
    other->move(0, 80);
    value->setText("12.5");
    installSelectAll(name, SelectAllMode::OnFocus);
    value->setSelectAllMode(SelectAllMode::OnClick);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    struct Step {
        const char* what;
        std::function<void()> act;
        QLineEdit* box;
        QString selected;
    };
    const Step steps[] = {
        {"focus from code", [&] {
             other->setFocus();
             name->setFocus(Qt::OtherFocusReason);
         }, name, "工程1"},
        {"focus by Tab", [&] {
             name->deselect();
             other->setFocus();
             name->setFocus(Qt::TabFocusReason);
         }, name, "工程1"},
        {"focus by a click", [&] {
             other->setFocus();
             QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(3, 5));
         }, name, "工程1"},
        {"a parameter box selects on a click", [&] {
             QTest::mouseClick(value, Qt::LeftButton, {}, QPoint(3, 5));
         }, value, "12.5"},
        {"a parameter box does not select on focus alone", [&] {
             other->setFocus();
             value->setFocus(Qt::OtherFocusReason);
             value->deselect();
             QTest::keyClick(value, Qt::Key_End);
         }, value, ""},
    };
    for (const auto& s : steps) {
        s.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(s.box->selectedText(), s.selected) << s.what;
    }
}

} // namespace
