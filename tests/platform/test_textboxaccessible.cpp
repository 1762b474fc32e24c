// The kit's text boxes and pages to a screen reader (platform/accessiblekit.h),
// with accessibility switched on as a reader switches it on: every kind of
// box a window shows answers every text question of a table of texts at
// once; a box keeps all else Qt's gave it; a page frame is a panel.
#include "common/accessibilityon.h"
#include "common/readerquestions.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A kind of box as a window shows it: the widget a reader reads, and how a
// text gets into it.
struct BoxKind {
    const char* what;
    QWidget* box;
    QLineEdit* typedInto;
};

// Every kind of text box the windows show, on one window.
struct EveryKindOfBox {
    QWidget window;
    std::vector<BoxKind> kinds;
    EveryKindOfBox()
    {
        auto* layout = new QVBoxLayout(&window);
        auto* plain = new QLineEdit(&window);
        auto* number = new NumericLineEdit(&window);
        auto* grid = new ParamGrid(&window);
        auto* spin = new QSpinBox(&window);
        auto* list = new QComboBox(&window);
        list->setEditable(true);
        for (QWidget* w : std::initializer_list<QWidget*>{plain, number, grid, spin, list})
            layout->addWidget(w);
        kinds = {
            {"a line edit", plain, plain},
            {"a number box", number, number},
            {"a grid's editor", grid->editor(), grid->editor()},
            {"a spin box", spin, spin->findChild<QLineEdit*>()},
            {"an editable list's edit", list->lineEdit(), list->lineEdit()},
        };
        window.show();
    }
};

TEST(TextBoxAccessible, EveryKindOfBoxAnswersEveryQuestionOfEveryTextAtOnce)
{
    AccessibilityOn reader;
    EveryKindOfBox boxes;
    QStringList problems;
    for (const BoxKind& kind : boxes.kinds) {
        ASSERT_NE(kind.typedInto, nullptr) << kind.what;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(kind.box);
        ASSERT_NE(iface, nullptr) << kind.what;
        QAccessibleTextInterface* text = iface->textInterface();
        ASSERT_NE(text, nullptr) << kind.what << " has no text interface";
        for (const TextCase& c : textCases()) {
            {
                const QSignalBlocker quietBox(kind.box);
                const QSignalBlocker quietEdit(kind.typedInto);
                kind.typedInto->setText(c.text);
            }
            auto wrong = std::make_shared<QStringList>();
            ASSERT_TRUE(answeredWithin([wrong, text, &c] { *wrong = wrongAnswers(text, c); }, 1000))
                << kind.what << " did not answer within 1 s holding the " << c.what.toStdString() << " text";
            for (const QString& w : *wrong)
                problems << QStringLiteral("%1 (%2): %3").arg(QLatin1String(kind.what), c.what, w);
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.mid(0, 40).join(QLatin1Char('\n')).toStdString();
}

// A text edit (a window's read-only instructions) answers every question
// of every text, of one line or several, at once: a line ends after its
// line break, which ends the word and the sentence before it too.
TEST(TextBoxAccessible, ATextEditAnswersEveryQuestionOfEveryTextOfManyLines)
{
    AccessibilityOn reader;
    QTextEdit edit;
    edit.setReadOnly(true);
    edit.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_NE(iface, nullptr);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    QStringList problems;
    for (const auto* table : {&textCases(), &multiLineTextCases()})
        for (const TextCase& c : *table) {
            edit.setPlainText(c.text);
            auto wrong = std::make_shared<QStringList>();
            ASSERT_TRUE(answeredWithin([wrong, text, &c] { *wrong = wrongAnswers(text, c); }, 1000))
                << "no answer within 1 s holding the " << c.what.toStdString() << " text";
            for (const QString& w : *wrong)
                problems << c.what + QStringLiteral(": ") + w;
        }
    EXPECT_TRUE(problems.isEmpty()) << problems.mid(0, 40).join(QLatin1Char('\n')).toStdString();
}

// Everything else a reader met in Qt's text edit stays: its role, name,
// value and states, the caret and the selection to read and to set, where
// its characters stand; and the read-only instructions keep a caret that
// the keys move and a reader follows.
TEST(TextBoxAccessible, ATextEditKeepsWhatQtsGaveAReader)
{
    AccessibilityOn reader;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("使用说明"), &window);
    auto* edit = new QTextEdit(&window);
    edit->setPlainText(QStringLiteral("第一行\n第二行"));
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    window.show();

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(iface->editableTextInterface(), nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("使用说明"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("第一行\n第二行"));
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_FALSE(iface->state().editable);
    EXPECT_TRUE(iface->state().multiLine);
    EXPECT_TRUE(iface->state().selectableText);
    EXPECT_TRUE(iface->state().focusable);
    EXPECT_EQ(text->text(2, 5), QStringLiteral("行\n第"));

    text->setSelection(0, 4, 7);
    EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("第二行"));
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(4, 7));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(4);
    EXPECT_EQ(text->cursorPosition(), 4);
    edit->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(edit, &right);
    EXPECT_EQ(text->cursorPosition(), 5);

    // Where the characters stand: one after another on a line, the next
    // line below, each found at its place.
    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    const QRect below = text->characterRect(4);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_GT(second.left(), first.left());
    EXPECT_GT(below.top(), first.top());
    EXPECT_EQ(text->offsetAtPoint(second.center()), 1);
    EXPECT_EQ(text->offsetAtPoint(below.center()), 4);
}

// What a reader asks first of a box it enters: the character at the caret
// at the end of the text is the empty one there, the word and the line the
// ones the text ends with, the caret (-2) and the end (-1) stand for their
// offsets, and the value is the whole text.
TEST(TextBoxAccessible, TheEndOfTheTextIsAnsweredAsAReaderAsksForIt)
{
    AccessibilityOn reader;
    QWidget window;
    auto* box = new QLineEdit(QStringLiteral("工程1"), &window);
    window.show();
    box->setCursorPosition(3);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface* text = iface->textInterface();
    struct Case {
        int offset;
        QAccessible::TextBoundaryType type;
        TextAnswer want;
    };
    const Case cases[] = {
        {3, QAccessible::CharBoundary, {QString(), 3, 3}},
        {3, QAccessible::WordBoundary, {QStringLiteral("工程1"), 0, 3}},
        {3, QAccessible::LineBoundary, {QStringLiteral("工程1"), 0, 3}},
        {-2, QAccessible::CharBoundary, {QString(), 3, 3}},
        {-1, QAccessible::LineBoundary, {QStringLiteral("工程1"), 0, 3}},
        {0, QAccessible::WordBoundary, {QStringLiteral("工程1"), 0, 3}},
        {4, QAccessible::CharBoundary, {QString(), -1, -1}},
        {0, QAccessible::NoBoundary, {QStringLiteral("工程1"), 0, 3}},
    };
    for (const Case& c : cases) {
        auto got = std::make_shared<TextAnswer>();
        ASSERT_TRUE(answeredWithin([got, text, c] { *got = ask(text, Question::At, c.offset, c.type); }, 1000));
        EXPECT_EQ(*got, c.want) << questionName(Question::At, c.type, c.offset).toStdString() << ": "
                                << describeAnswer(*got).toStdString();
    }
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("工程1"));
}

// Everything else a reader met in Qt's line edit stays: its role, its name
// from the label that names it, its value and states, the caret and the
// selection to read and to set, editing, where its characters stand, its
// action; a box that hides its text (a password) tells none of it.
TEST(TextBoxAccessible, ABoxKeepsWhatQtsLineEditGaveAReader)
{
    AccessibilityOn reader;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("工程名称"), &window);
    auto* box = new QLineEdit(QStringLiteral("工程1 abc"), &window);
    label->setBuddy(box);
    auto* secret = new QLineEdit(QStringLiteral("口令abc"), &window);
    secret->setEchoMode(QLineEdit::Password);
    auto* fixed = new QLineEdit(QStringLiteral("12"), &window);
    fixed->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{label, box, secret, fixed})
        layout->addWidget(w);
    window.show();

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface* text = iface->textInterface();
    QAccessibleEditableTextInterface* editing = iface->editableTextInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(editing, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("工程名称"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("工程1 abc"));
    EXPECT_TRUE(iface->state().editable);
    EXPECT_TRUE(iface->state().focusable);
    EXPECT_TRUE(iface->state().selectableText);
    EXPECT_FALSE(iface->state().passwordEdit);
    bool labelled = false;
    for (const auto& relation : iface->relations(QAccessible::Label))
        labelled = labelled || relation.first->object() == label;
    EXPECT_TRUE(labelled);
    EXPECT_TRUE(iface->actionInterface() && iface->actionInterface()->actionNames().contains(
                                                QAccessibleActionInterface::setFocusAction()));

    text->setSelection(0, 4, 7);
    EXPECT_EQ(box->selectedText(), QStringLiteral("abc"));
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(4, 7));
    EXPECT_EQ(text->selectionCount(), 1);
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(2);
    EXPECT_EQ(box->cursorPosition(), 2);
    EXPECT_EQ(text->cursorPosition(), 2);

    // Where the characters stand: one after another, each found at its place.
    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_GT(second.left(), first.left());
    EXPECT_EQ(text->offsetAtPoint(second.center()), 1);
    EXPECT_TRUE(text->characterRect(box->text().size()).isEmpty());

    editing->replaceText(0, 3, QStringLiteral("方案2"));
    EXPECT_EQ(box->text(), QStringLiteral("方案2 abc"));
    editing->deleteText(3, 6);
    editing->insertText(3, QStringLiteral("号"));
    EXPECT_EQ(box->text(), QStringLiteral("方案2号c"));
    iface->setText(QAccessible::Value, QStringLiteral("工程2"));
    EXPECT_EQ(box->text(), QStringLiteral("工程2"));

    QAccessibleInterface* hidden = QAccessible::queryAccessibleInterface(secret);
    EXPECT_TRUE(hidden->state().passwordEdit);
    EXPECT_EQ(hidden->text(QAccessible::Value), QStringLiteral("*****"));
    int s = 0;
    int e = 0;
    EXPECT_EQ(hidden->textInterface()->text(0, 5), QString());
    EXPECT_EQ(hidden->textInterface()->textAtOffset(0, QAccessible::LineBoundary, &s, &e), QString());
    EXPECT_EQ(hidden->textInterface()->textAtOffset(1, QAccessible::CharBoundary, &s, &e), QString());

    QAccessibleInterface* readOnly = QAccessible::queryAccessibleInterface(fixed);
    EXPECT_TRUE(readOnly->state().readOnly);
    EXPECT_FALSE(readOnly->state().editable);
}

// A spin box is read as Qt gave it (a spin box with its value, minimum,
// maximum and step), its text through the edit it types into.
TEST(TextBoxAccessible, ASpinBoxKeepsItsValueAndReadsItsText)
{
    AccessibilityOn reader;
    QSpinBox spin;
    spin.setRange(1, 20);
    spin.setValue(12);
    spin.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&spin);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("12"));
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 12);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 20);
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);
    value->setCurrentValue(15);
    EXPECT_EQ(spin.value(), 15);
    int start = -1;
    int end = -1;
    EXPECT_EQ(iface->textInterface()->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QStringLiteral("15"));
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 2));
}

// A frame that holds controls is a panel to a reader, never the window's
// role Qt gives a plain frame; a frame drawn as a line is a separator; a
// label (a frame too) is what Qt made it; a frame that is a window of its
// own keeps its role.
TEST(TextBoxAccessible, AFrameHoldingControlsIsAPanel)
{
    AccessibilityOn reader;
    QWidget window;
    auto* page = new QFrame(&window);
    auto* line = new QFrame(&window);
    line->setFrameShape(QFrame::HLine);
    auto* label = new QLabel(QStringLiteral("说明"), page);
    QFrame popup(nullptr, Qt::Popup);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(page)->role(), QAccessible::Pane);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(line)->role(), QAccessible::Separator);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->role(), QAccessible::StaticText);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&popup)->role(), QAccessible::Border);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(page)->childCount(), 1);
}

} // namespace
