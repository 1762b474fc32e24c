// A screen reader's writes into the kit's text boxes (platform/accessiblekit.h),
// with accessibility switched on as a reader switches it on: a write is the
// user's typing or paste, or nothing. It is refused, the box unchanged,
// where it reaches outside the text, where the box takes no typing, and
// where the box would not let it in (a number box's filter, the box's
// length, its validator, a spin box's range); a write that is taken is an
// edit of the user's, told as typing tells it and undone as one.
#include "common/accessibilityon.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One write a reader makes through a box's editable text or its value.
using Write = std::function<void(QAccessibleInterface*)>;

Write insertAt(int offset, const QString& text)
{
    return [offset, text](QAccessibleInterface* box) { box->editableTextInterface()->insertText(offset, text); };
}
Write deleteBetween(int start, int end)
{
    return [start, end](QAccessibleInterface* box) { box->editableTextInterface()->deleteText(start, end); };
}
Write replaceBetween(int start, int end, const QString& text)
{
    return [start, end, text](QAccessibleInterface* box) {
        box->editableTextInterface()->replaceText(start, end, text);
    };
}
// What the bridge makes of a new text for the whole box.
Write wholeText(const QString& text)
{
    return [text](QAccessibleInterface* box) {
        box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(), text);
    };
}
Write valueText(const QString& text)
{
    return [text](QAccessibleInterface* box) { box->setText(QAccessible::Value, text); };
}
Write newValue(double value)
{
    return [value](QAccessibleInterface* box) { box->valueInterface()->setCurrentValue(value); };
}

// The kinds of box a reader writes into, on one window.
struct Boxes {
    QWidget window;
    NumericLineEdit* number = new NumericLineEdit(&window);
    ParamGrid* grid = new ParamGrid(&window);
    QLineEdit* plain = new QLineEdit(&window);
    QLineEdit* fixed = new QLineEdit(&window);
    QLineEdit* validated = new QLineEdit(&window);
    QSpinBox* spin = new QSpinBox(&window);
    QSpinBox* readOnlySpin = new QSpinBox(&window);
    // A counter whose edit takes no typing: stepped by its arrows only.
    QSpinBox* arrowsOnly = new QSpinBox(&window);

    Boxes()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{number, grid, plain, fixed, validated, spin,
                                                          readOnlySpin, arrowsOnly})
            layout->addWidget(w);
        plain->setMaxLength(6);
        fixed->setReadOnly(true);
        validated->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-z]*")), validated));
        for (QSpinBox* s : {spin, readOnlySpin, arrowsOnly}) {
            s->setRange(0, 20);
            s->setValue(12);
        }
        readOnlySpin->setReadOnly(true);
        arrowsOnly->findChild<QLineEdit*>()->setReadOnly(true);
        window.show();
    }
};

// The text a reader reads of `box` (a spin box's through its edit).
QString textOf(QWidget* box)
{
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        return edit->text();
    return static_cast<QAbstractSpinBox*>(box)->text();
}

void setTextOf(QWidget* box, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->setText(text);
    else if (auto* spin = qobject_cast<QSpinBox*>(box))
        spin->setValue(text.toInt());
}

TEST(ReaderWrites, AWriteIsTakenOnlyAsTheBoxTakesTypingOrAPaste)
{
    AccessibilityOn reader;
    Boxes boxes;
    QWidget* gridEditor = boxes.grid->editor();
    QWidget* number = boxes.number;
    QWidget* plain = boxes.plain;
    QWidget* fixed = boxes.fixed;
    QWidget* validated = boxes.validated;
    QWidget* spin = boxes.spin;
    QWidget* readOnlySpin = boxes.readOnlySpin;
    QWidget* arrowsOnly = boxes.arrowsOnly;
    const QString n = QStringLiteral("7.08");
    struct Case {
        const char* what;
        QWidget* box;
        QString before;
        Write write;
        QString after;
    };
    const Case cases[] = {
        // Offsets outside the text: refused, never padded or wrapped round.
        {"an insert one past the end", number, n, insertAt(5, QStringLiteral("5")), n},
        {"an insert at a million", number, n, insertAt(1000000, QStringLiteral("5")), n},
        {"an insert at the largest offset", number, n, insertAt(INT_MAX, QStringLiteral("5")), n},
        {"an insert before the start", number, n, insertAt(-1, QStringLiteral("5")), n},
        {"a delete from -1", number, n, deleteBetween(-1, 0), n},
        {"a delete ending before it starts", number, n, deleteBetween(3, 1), n},
        {"a delete past the end", number, n, deleteBetween(2, 9), n},
        {"a replace past the end", number, n, replaceBetween(0, 9, QStringLiteral("1")), n},
        // What the number box's filter lets in: one key, or a number pasted.
        {"a Chinese character", number, n, insertAt(4, QStringLiteral("水")), n},
        {"a number with a thousands separator", number, n, wholeText(QStringLiteral("1,000")), n},
        {"a hexadecimal number", number, n, wholeText(QStringLiteral("0x10")), n},
        {"two minus signs", number, n, wholeText(QStringLiteral("--1")), n},
        {"two decimal points", number, n, wholeText(QStringLiteral("1.2.3")), n},
        {"an exponent", number, n, wholeText(QStringLiteral("5.61e5")), n},
        {"a value that is no number", number, n, valueText(QStringLiteral("水")), n},
        {"a digit at the end", number, n, insertAt(4, QStringLiteral("5")), QStringLiteral("7.085")},
        {"a minus sign typed first", number, n, insertAt(0, QStringLiteral("-")), QStringLiteral("-7.08")},
        {"a number for the whole text", number, n, wholeText(QStringLiteral("12.5")), QStringLiteral("12.5")},
        {"a number as the value", number, n, valueText(QStringLiteral("3")), QStringLiteral("3")},
        {"a delete", number, n, deleteBetween(3, 4), QStringLiteral("7.0")},
        {"a Chinese character into the grid's editor", gridEditor, n, insertAt(0, QStringLiteral("水")), n},
        {"a digit into the grid's editor", gridEditor, n, insertAt(4, QStringLiteral("1")), QStringLiteral("7.081")},
        // A box's length, read-only state and validator.
        {"more than the box holds", plain, QStringLiteral("工程1"), insertAt(3, QStringLiteral("abcd")),
         QStringLiteral("工程1")},
        {"what the box holds", plain, QStringLiteral("工程1"), insertAt(3, QStringLiteral("abc")),
         QStringLiteral("工程1abc")},
        {"a write into a read-only box", fixed, QStringLiteral("12"), insertAt(2, QStringLiteral("3")),
         QStringLiteral("12")},
        {"a value into a read-only box", fixed, QStringLiteral("12"), valueText(QStringLiteral("3")),
         QStringLiteral("12")},
        {"what the validator refuses", validated, QStringLiteral("abc"), insertAt(3, QStringLiteral("D")),
         QStringLiteral("abc")},
        {"what the validator takes", validated, QStringLiteral("abc"), insertAt(3, QStringLiteral("d")),
         QStringLiteral("abcd")},
        // A spin box: its validator and range; none into one that takes no typing.
        {"a digit into a spin box", spin, QStringLiteral("12"), replaceBetween(1, 2, QStringLiteral("5")),
         QStringLiteral("15")},
        {"a Chinese character into a spin box", spin, QStringLiteral("12"), insertAt(2, QStringLiteral("水")),
         QStringLiteral("12")},
        {"a value within the range", spin, QStringLiteral("12"), newValue(15), QStringLiteral("15")},
        {"a value beyond the range", spin, QStringLiteral("12"), newValue(25), QStringLiteral("12")},
        {"a fraction into a whole-number box", spin, QStringLiteral("12"), newValue(2.5), QStringLiteral("12")},
        {"a write into a read-only spin box", readOnlySpin, QStringLiteral("12"), insertAt(0, QStringLiteral("1")),
         QStringLiteral("12")},
        {"a value into a read-only spin box", readOnlySpin, QStringLiteral("12"), newValue(15),
         QStringLiteral("12")},
        {"a write into a counter stepped by its arrows", arrowsOnly, QStringLiteral("12"),
         deleteBetween(0, 1), QStringLiteral("12")},
        {"a whole text into a counter stepped by its arrows", arrowsOnly, QStringLiteral("12"),
         wholeText(QStringLiteral("5")), QStringLiteral("12")},
    };
    for (const Case& c : cases) {
        setTextOf(c.box, c.before);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.box);
        ASSERT_NE(iface, nullptr) << c.what;
        ASSERT_NE(iface->editableTextInterface(), nullptr) << c.what;
        c.write(iface);
        EXPECT_EQ(textOf(c.box), c.after) << c.what;
    }
}

// A reader is told which boxes it can write into, as the writes take them.
TEST(ReaderWrites, ABoxIsToldEditableAsItTakesTyping)
{
    AccessibilityOn reader;
    Boxes boxes;
    const struct {
        const char* what;
        QWidget* box;
        bool editable;
    } cases[] = {
        {"a number box", boxes.number, true},
        {"a read-only box", boxes.fixed, false},
        {"a spin box", boxes.spin, true},
        {"a read-only spin box", boxes.readOnlySpin, false},
        {"a counter stepped by its arrows", boxes.arrowsOnly, false},
    };
    for (const auto& c : cases) {
        const QAccessible::State state = QAccessible::queryAccessibleInterface(c.box)->state();
        EXPECT_EQ(bool(state.editable), c.editable) << c.what;
        EXPECT_EQ(bool(state.readOnly), !c.editable) << c.what;
    }
}

// A write that is taken is the user's edit: the box sends what typing
// sends (a window marks its project changed on it), and one undo takes it
// back.
TEST(ReaderWrites, AWriteTakenIsTheUsersEdit)
{
    AccessibilityOn reader;
    Boxes boxes;
    boxes.number->setText(QStringLiteral("7.08"));
    QSignalSpy edited(boxes.number, &QLineEdit::textEdited);
    QSignalSpy changed(boxes.number, &QLineEdit::textChanged);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(boxes.number);
    iface->editableTextInterface()->insertText(4, QStringLiteral("5"));
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited[0][0].toString(), QStringLiteral("7.085"));
    EXPECT_EQ(changed.size(), 1);
    iface->editableTextInterface()->insertText(4, QStringLiteral("水"));
    EXPECT_EQ(edited.size(), 1) << "a refused write sent an edit";
    boxes.number->undo();
    EXPECT_EQ(boxes.number->text(), QStringLiteral("7.08"));

    QSignalSpy stepped(boxes.spin, &QSpinBox::valueChanged);
    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(boxes.spin);
    spin->editableTextInterface()->replaceText(0, 2, QStringLiteral("3"));
    EXPECT_EQ(boxes.spin->value(), 3);
    EXPECT_EQ(stepped.size(), 1);
}

// A text edit takes a reader's write only where the user could type it: not
// into a read-only text (a window's instructions), not outside the text.
TEST(ReaderWrites, ATextEditTakesAWriteOnlyWhereTheUserCouldType)
{
    AccessibilityOn reader;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* instructions = new QTextEdit(&window);
    instructions->setReadOnly(true);
    auto* notes = new QTextEdit(&window);
    layout->addWidget(instructions);
    layout->addWidget(notes);
    window.show();
    const QString text = QStringLiteral("第一行\n第二行");
    const struct {
        const char* what;
        QTextEdit* edit;
        Write write;
        QString after;
    } cases[] = {
        {"an insert into a read-only text", instructions, insertAt(3, QStringLiteral("水")), text},
        {"a delete from a read-only text", instructions, deleteBetween(0, 3), text},
        {"an insert past the end", notes, insertAt(8, QStringLiteral("水")), text},
        {"a delete from -1", notes, deleteBetween(-1, 0), text},
        {"an insert at the end", notes, insertAt(7, QStringLiteral("水")), text + QStringLiteral("水")},
    };
    for (const auto& c : cases) {
        c.edit->setPlainText(text);
        c.write(QAccessible::queryAccessibleInterface(c.edit));
        EXPECT_EQ(c.edit->toPlainText(), c.after) << c.what;
    }
}

} // namespace
