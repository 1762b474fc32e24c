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
//
// A reader's bridge gathers a range's rectangle from the rectangle of every
// character in it, and the box finds a place on its line by measuring its
// text from the start: where the characters stand is measured once for a
// text and a font, and the caret's place once for a text, a caret and a
// drawing, so that a range costs in proportion to its length.
//
// A reader's write (insert, delete, replace, a new value) is taken as the
// user's typing or paste would be: refused whole, the box unchanged, when
// it reaches outside the text, when the box takes no typing, or when the
// box would not let it in (a number box's filter, the box's length, its
// validator); taken, it is an edit of the user's, undone as one and told
// by the signals typing sends.
#include "platform/textboxaccessible.h"

#include "platform/accessibletext.h"
#include "platform/numericedit.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Whether `a` is `b`, the same text shared, at the cost of a comparison of
// their lengths when it is (a box hands out its text shared).
bool sameText(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// Where each character of a text drawn in a font stands along its line,
// from the text's start: the two edges of each character (a grapheme
// whole: a letter with its marks, a surrogate pair), measured once for a
// text and a font.
class CharacterEdges {
public:
    // The left and right edge of the character at `offset`
    // (0 <= offset < the text's length); at the length, its end twice.
    std::pair<qreal, qreal> of(const QString& text, const QFont& font, int offset)
    {
        if (!sameText(text, m_text) || font != m_font)
            measure(text, font);
        m_text = text;
        if (offset >= int(m_left.size()))
            return {m_width, m_width};
        return {m_left[size_t(offset)], m_right[size_t(offset)]};
    }

private:
    void measure(const QString& text, const QFont& font)
    {
        m_font = font;
        const QFontMetricsF metrics(font);
        const int length = int(text.size());
        m_left.assign(size_t(length), 0);
        m_right.assign(size_t(length), 0);
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        auto alone = [&](int from, int to) {
            return to - from == 1 ? metrics.horizontalAdvance(text[from])
                                  : metrics.horizontalAdvance(text.mid(from, to - from));
        };
        qreal x = 0;
        int start = 0;
        // The character before, and its advance alone: a character's
        // advance is measured after it, so that the kerning of the two
        // (as the box draws them) is counted.
        int before = -1;
        qreal beforeAlone = 0;
        while (start < length) {
            const qsizetype found = graphemes.toNextBoundary();
            const int end = found > start && found <= length ? int(found) : start + 1;
            const qreal own = alone(start, end);
            const qreal advance =
                before < 0 ? own : metrics.horizontalAdvance(text.mid(before, end - before)) - beforeAlone;
            before = start;
            beforeAlone = own;
            for (int i = start; i < end; ++i) {
                m_left[size_t(i)] = x;
                m_right[size_t(i)] = x + advance;
            }
            x += advance;
            start = end;
        }
        m_width = x;
    }

    QString m_text;
    QFont m_font;
    std::vector<qreal> m_left;
    std::vector<qreal> m_right;
    qreal m_width = 0;
};

// The caret's rectangle in a line edit, asked of the box once for a text
// and a caret and again after the box is drawn anew (where the box scrolls
// its text to keep the caret in sight) or changes its size or font.
class CaretPlace : public QObject {
public:
    explicit CaretPlace(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }

    QRect in(QLineEdit* box)
    {
        const QString drawn = box->displayText();
        const int cursor = box->cursorPosition();
        if (!m_known || cursor != m_cursor || !sameText(drawn, m_drawn)) {
            m_rect = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            m_cursor = cursor;
            m_known = true;
        }
        m_drawn = drawn;
        return m_rect;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::ContentsRectChange:
            m_known = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_known = false;
    QString m_drawn;
    int m_cursor = 0;
    QRect m_rect;
};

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
        if (!m_caret || m_caret->parent() != box)
            m_caret = new CaretPlace(box);
        const QRect caret = m_caret->in(box);
        const int cursor = std::clamp(box->cursorPosition(), 0, int(drawn.size()));
        const auto [left, right] = m_edges.of(drawn, box->font(), offset);
        const qreal x = caret.x() + left - m_edges.of(drawn, box->font(), cursor).first;
        const QPoint at(int(std::floor(x)), caret.y());
        return QRect(box->mapToGlobal(at), QSize(int(std::ceil(x + right - left)) - at.x(), caret.height()));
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
    void deleteText(int startOffset, int endOffset) override { write(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { write(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        write(startOffset, endOffset, text);
    }

protected:
    virtual QLineEdit* edit() const = 0;
    // Whether the user can type into the box.
    virtual bool takesTyping() const { return edit()->isEnabled() && !edit()->isReadOnly(); }

    // The text is told only when the box shows it as it is.
    bool shown() const { return edit()->echoMode() == QLineEdit::Normal; }

    // Puts `text` in place of characters [start, end) as the user's edit,
    // when the box lets it in as typing or a paste (see the head of the
    // file); false, the box unchanged, when not.
    bool write(int start, int end, const QString& text)
    {
        QLineEdit* box = edit();
        const QString before = box->text();
        if (!takesTyping() || start < 0 || end < start || end > before.size())
            return false;
        if (!takesAsTypedOrPasted(box, end - start, text))
            return false;
        QString after = before;
        after.replace(start, end - start, text);
        if (after.size() > box->maxLength())
            return false;
        if (const QValidator* validator = box->validator()) {
            QString checked = after;
            int caret = start + int(text.size());
            if (validator->validate(checked, caret) == QValidator::Invalid)
                return false;
        }
        if (after == before)
            return true;
        if (end > start)
            box->setSelection(start, end - start);
        else
            box->setCursorPosition(start);
        box->insert(text);
        return box->text() == after;
    }

private:
    QString ask(accessibletext::Finder find, int offset, QAccessible::TextBoundaryType type, int* startOffset,
                int* endOffset) const
    {
        if (!shown())
            return accessibletext::answer(QString(), {}, startOffset, endOffset);
        return accessibletext::answerAsked(edit()->text(), cursorPosition(), find, offset, type, startOffset,
                                           endOffset);
    }

    mutable CharacterEdges m_edges;
    mutable QPointer<CaretPlace> m_caret;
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
        write(0, characterCount(), text);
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

    // Editable when the user can type into it, as the writes take it.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (takesTyping())
            s.editable = true;
        else
            s.readOnly = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return spinBox()->text();
        return QAccessibleWidget::text(t);
    }
    using LineTextAccess::text;

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            write(0, characterCount(), text);
        else
            QAccessibleWidget::setText(t, text);
    }

    // --- the value ---
    QVariant currentValue() const override { return spinBox()->property("value"); }
    // A value is set as the keys would set it: in a box the user can type
    // into, within its range, a whole number where the box holds whole
    // numbers; any other is refused, the box unchanged.
    void setCurrentValue(const QVariant& value) override
    {
        bool isNumber = false;
        const double wanted = value.toDouble(&isNumber);
        if (!takesTyping() || !isNumber || !std::isfinite(wanted))
            return;
        const QVariant now = currentValue();
        if (wanted < minimumValue().toDouble() || wanted > maximumValue().toDouble())
            return;
        if (now.typeId() == QMetaType::Int && wanted != std::round(wanted))
            return;
        spinBox()->setProperty("value", now.typeId() == QMetaType::Int ? QVariant(int(wanted)) : QVariant(wanted));
    }
    QVariant maximumValue() const override { return spinBox()->property("maximum"); }
    QVariant minimumValue() const override { return spinBox()->property("minimum"); }
    QVariant minimumStepSize() const override { return spinBox()->property("singleStep"); }

protected:
    QLineEdit* edit() const override { return typedInto(spinBox()); }
    bool takesTyping() const override
    {
        return spinBox()->isEnabled() && !spinBox()->isReadOnly() && LineTextAccess::takesTyping();
    }

private:
    QAbstractSpinBox* spinBox() const { return static_cast<QAbstractSpinBox*>(widget()); }
};

} // namespace

QAccessibleInterface* makeLineEditAccessible(QLineEdit* box) { return new LineEditAccessible(box); }

QAccessibleInterface* makeSpinBoxAccessible(QAbstractSpinBox* box)
{
    return typedInto(box) ? new SpinBoxAccessible(box) : nullptr;
}
