// A text edit to a screen reader (texteditaccessible.h).
//
// Qt's own text interface of a text edit finds a word or a character by
// moving a text cursor, whose moves and the boundaries asked for do not
// agree: the word at an offset can come back empty, and the item before an
// offset the same as the one after it, so that a reader stepping by word
// or character speaks nothing or the same thing twice. Here every such
// question is answered by the kit's text rule (accessibletext.h), from the
// block that holds the offset; the rest is Qt's text edit's, done here as
// it does it.
#include "platform/texteditaccessible.h"

#include "platform/accessibletext.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>

namespace {

// The document's characters as its plain text gives them: a paragraph's
// end, a line break within one and a frame's edge are each a line break,
// a no-break space a space.
QString asPlain(QString text)
{
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0xfdd0:   // a frame's start
        case 0xfdd1:   // a frame's end
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator: c = u'\n'; break;
        case QChar::Nbsp: c = u' '; break;
        default: break;
        }
    }
    return text;
}

// A text edit's text for the kit's text rule, a block at a time: a
// question costs the block that holds its offset, never a copy of the
// whole document.
class DocumentText : public accessibletext::Text {
public:
    explicit DocumentText(const QTextEdit* edit) : m_document(edit->document()) {}
    // The document counts the end of its last block as a character too.
    int length() const override { return std::max(0, m_document->characterCount() - 1); }
    accessibletext::Stretch stretchAt(int offset) const override
    {
        const QTextBlock block = m_document->findBlock(offset);
        if (!block.isValid())
            return {offset, QString(), false};
        return {block.position(), asPlain(block.text()), block.next().isValid()};
    }
    QString between(int from, int to) const override
    {
        QTextCursor cursor(m_document);
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        return asPlain(cursor.selectedText());
    }

private:
    QTextDocument* m_document;
};

class TextEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit TextEditAccessible(QTextEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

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
        s.selectableText = true;
        s.multiLine = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return plain();
        return QAccessibleWidget::text(t);
    }
    using QAccessibleTextInterface::text;

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (!edit()->isReadOnly())
            edit()->setText(text);
    }

    // --- the text ---
    int characterCount() const override { return DocumentText(edit()).length(); }
    QString text(int startOffset, int endOffset) const override
    {
        const DocumentText document(edit());
        startOffset = std::max(startOffset, 0);
        endOffset = std::min(endOffset, document.length());
        if (startOffset >= endOffset)
            return QString();
        return document.between(startOffset, endOffset);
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
        // The text edits shown hold plain text, one font and colour: one
        // run, the whole text, which a reader gathering the runs to the end
        // of the text reads whole.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // --- the caret and the selection ---
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(std::clamp(position, 0, characterCount()));
        edit()->setTextCursor(cursor);
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = edit()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = edit()->textCursor();
        cursor.clearSelection();
        edit()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int length = characterCount();
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(std::clamp(startOffset, 0, length));
        cursor.setPosition(std::clamp(endOffset, 0, length), QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }

    // --- where the characters stand ---
    QRect characterRect(int offset) const override
    {
        // Counted by the document, the text not gathered: a reader's bridge
        // asks for a range's characters one by one, and each costs its own
        // line only (the lines wrap at the box's width).
        QTextDocument* document = edit()->document();
        if (offset < 0 || offset >= document->characterCount() - 1)
            return QRect();
        // The caret's place before the character, as wide as the character
        // (a grapheme whole) is drawn on its line.
        QTextCursor cursor(document);
        cursor.setPosition(offset);
        const QRect caret = edit()->cursorRect(cursor);
        const QTextBlock block = cursor.block();
        int width = 0;
        if (const QTextLayout* layout = block.layout()) {
            const int inBlock = offset - block.position();
            const QTextLine line = layout->lineForTextPosition(inBlock);
            if (line.isValid()) {
                const int end = std::max(layout->nextCursorPosition(inBlock), inBlock);
                width = int(std::abs(line.cursorToX(end) - line.cursorToX(inBlock)));
            }
        }
        return QRect(edit()->viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inView = edit()->viewport()->mapFromGlobal(point);
        if (!edit()->viewport()->rect().contains(inView))
            return -1;
        return edit()->cursorForPosition(inView).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Brings the range into view without moving the caret.
        Q_UNUSED(endIndex);
        QTextCursor cursor(edit()->document());
        cursor.setPosition(std::clamp(startIndex, 0, characterCount()));
        const QRect at = edit()->cursorRect(cursor);
        const QRect view = edit()->viewport()->rect();
        QScrollBar* bar = edit()->verticalScrollBar();
        if (at.top() < view.top() || at.bottom() > view.bottom())
            bar->setValue(bar->value() + at.top() - view.top());
    }

    // --- editing ---
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // A reader's write is refused whole where the user could not type (a
    // read-only text) or where it reaches outside the text.
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        const int length = edit()->document()->characterCount() - 1;
        if (edit()->isReadOnly() || startOffset < 0 || endOffset < startOffset || endOffset > length)
            return;
        QTextCursor cursor(edit()->document());
        cursor.setPosition(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

private:
    QTextEdit* edit() const { return static_cast<QTextEdit*>(widget()); }
    // The text as a reader counts it: a paragraph's end is one line break.
    QString plain() const { return edit()->toPlainText(); }

    QString ask(accessibletext::TextFinder find, int offset, QAccessible::TextBoundaryType type, int* startOffset,
                int* endOffset) const
    {
        return accessibletext::answerAsked(DocumentText(edit()), cursorPosition(), find, offset, type, startOffset,
                                           endOffset);
    }
};

} // namespace

QAccessibleInterface* makeTextEditAccessible(QTextEdit* edit) { return new TextEditAccessible(edit); }
