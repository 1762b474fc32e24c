// A line edit and a spin box to a screen reader (textboxaccessible.h).
//
// Qt's own text interface of a line edit walks the text's boundaries in
// loops that never end on some questions a reader asks every time the caret
// moves (the word at the end of the text, on an empty text, at a Chinese
// character or a "/" that starts it): the program would stop answering for
// good. And it gives each character a text attribute run of its own, empty
// at the offset asked, so that a reader gathering the runs of a text up to
// its end stops one character short ("工程1" heard as "工程"). Here every
// question is answered from accessibletext.h, and the one attribute run
// spans the whole text.
//
// A box whose echo mode hides its text (a password) tells nothing of it but
// its length, as Qt's does.
#include "platform/textboxaccessible.h"

#include "platform/accessibletext.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace {

// The box a spin box types into: its one line edit child (which a window
// may have given a name of its own).
QLineEdit* typedInto(const QAbstractSpinBox* box)
{
    return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// The text interface over a line edit: the box itself, or the one a spin
// box types into.
class LineTextAccess : public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    // --- the text ---
    int characterCount() const override { return int(edit()->text().size()); }
    QString text(int startOffset, int endOffset) const override
    {
        if (!shown() || startOffset > endOffset)
            return QString();
        const QString all = edit()->text();
        startOffset = std::max(startOffset, 0);
        return all.mid(startOffset, std::max(0, endOffset - startOffset));
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        return ask(&accessibletext::itemAt, offset, type, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        return ask(&accessibletext::itemBefore, offset, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        return ask(&accessibletext::itemAfter, offset, type, startOffset, endOffset);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // One font and colour: one run, the whole text.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // --- the caret and the selection ---
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }

    // --- where the characters stand ---
    QRect characterRect(int offset) const override
    {
        // Measured from the caret, whose place on screen the box gives: the
        // text drawn (a password's bullets) up to the character, against
        // the text drawn up to the caret.
        QLineEdit* box = edit();
        const QString drawn = box->displayText();
        if (offset < 0 || offset >= drawn.size())
            return QRect();
        const QFontMetrics metrics(box->font());
        const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int cursor = std::clamp(box->cursorPosition(), 0, int(drawn.size()));
        const int x = caret.x() + metrics.horizontalAdvance(drawn.left(offset)) -
                      metrics.horizontalAdvance(drawn.left(cursor));
        const accessibletext::Item glyph = accessibletext::itemAt(drawn, offset, QAccessible::CharBoundary);
        const int width = metrics.horizontalAdvance(drawn.mid(glyph.start, glyph.end - glyph.start));
        return QRect(box->mapToGlobal(QPoint(x, caret.y())), QSize(width, caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    // --- editing ---
    void deleteText(int startOffset, int endOffset) override
    {
        edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override
    {
        edit()->setText(edit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

protected:
    virtual QLineEdit* edit() const = 0;

    // The text is told only when the box shows it as it is.
    bool shown() const { return edit()->echoMode() == QLineEdit::Normal; }

private:
    QString ask(accessibletext::Finder find, int offset, QAccessible::TextBoundaryType type, int* startOffset,
                int* endOffset) const
    {
        if (!shown())
            return accessibletext::answer(QString(), {}, startOffset, endOffset);
        return accessibletext::answerAsked(edit()->text(), cursorPosition(), find, offset, type, startOffset,
                                           endOffset);
    }
};

class LineEditAccessible : public QAccessibleWidget, public LineTextAccess {
public:
    explicit LineEditAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        if (!shown())
            s.passwordEdit = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        QString said;
        if (t == QAccessible::Value) {
            if (shown())
                said = edit()->text();
            else if (edit()->echoMode() != QLineEdit::NoEcho)
                said = QString(edit()->text().size(), u'*');
        }
        if (said.isEmpty())
            said = QAccessibleWidget::text(t);
        if (said.isEmpty() && t == QAccessible::Description)
            said = edit()->placeholderText();
        return said;
    }
    using LineTextAccess::text;

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        QString given = text;
        int at = 0;
        if (edit()->validator() && edit()->validator()->validate(given, at) != QValidator::Acceptable)
            return;
        edit()->setText(given);
    }

protected:
    QLineEdit* edit() const override { return static_cast<QLineEdit*>(widget()); }
};

class SpinBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface, public LineTextAccess {
public:
    explicit SpinBoxAccessible(QAbstractSpinBox* box) : QAccessibleWidget(box, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return spinBox()->text();
        return QAccessibleWidget::text(t);
    }
    using LineTextAccess::text;

    // --- the value ---
    QVariant currentValue() const override { return spinBox()->property("value"); }
    void setCurrentValue(const QVariant& value) override { spinBox()->setProperty("value", value); }
    QVariant maximumValue() const override { return spinBox()->property("maximum"); }
    QVariant minimumValue() const override { return spinBox()->property("minimum"); }
    QVariant minimumStepSize() const override { return spinBox()->property("singleStep"); }

protected:
    QLineEdit* edit() const override { return typedInto(spinBox()); }

private:
    QAbstractSpinBox* spinBox() const { return static_cast<QAbstractSpinBox*>(widget()); }
};

} // namespace

QAccessibleInterface* makeLineEditAccessible(QLineEdit* box) { return new LineEditAccessible(box); }

QAccessibleInterface* makeSpinBoxAccessible(QAbstractSpinBox* box)
{
    return typedInto(box) ? new SpinBoxAccessible(box) : nullptr;
}
