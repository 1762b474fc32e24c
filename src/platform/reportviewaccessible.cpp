// The report box as a screen reader sees it. A box of our own is a plain
// widget to assistive technology unless it says what it holds; this file
// gives it what the read-only text box it stands in for gave: the role of a
// text box with the read-only state, a name (the caption the user sees for
// the box), the text (all of it, a range, or the line, word or character
// at, before or after an offset), the caret, the selection to read and to
// set, where each character stands on screen, and the events that tell a
// reader the caret or the selection moved or the text changed. Offsets
// count the characters of the lines joined by LF, the picture one character
// after the last line, as toPlainText() gives them.
//
// Whatever a reader asks costs what it asks for, not the report's size: the
// count of characters, a range of the text, the item at an offset are found
// from the line table without gathering the text. The character, word,
// sentence and line at an offset are the kit's text rule's
// (accessibletext.h), asked of the shown line that holds the offset: the
// same items as a text box's, and the words the box's own caret passes on
// Ctrl+Left/Right. Only the text as a value (as a text box gives it) is the
// whole text, gathered when asked for.
//
// A new report is told as a replaced text at offset 0: the event carries
// the old and the new text whole while each is within kToldChars (every
// ordinary report, so a reader that follows the change exactly can), and
// only their first kToldChars characters beyond that. A reader's bridge
// sends an event's texts whole (on Linux, over D-Bus as text-changed
// delete and insert), so a whole long report in the event cost copies of
// the report and their sending on every run, a large part of the press
// itself; a bounded event still says the text changed from its start and
// what it starts with, and the reader asks the text interface for the part
// it reads.
#include "platform/reportview.h"
#include "platform/accessiblekit.h"

#include "platform/accessibletext.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <vector>

namespace {

// How much of an old and of a new text a replaced text's event carries.
constexpr int kToldChars = 1 << 16;

// A caption as read out: its mnemonic marks dropped ("&&" is one "&").
QString withoutMnemonic(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        out += caption[i];
    }
    return out;
}

// The caption the user sees for the box: the title of the group it stands
// in, else the tab of the page it is on, else "计算说明书".
QString captionOf(const QWidget* box)
{
    for (const QWidget* w = box; w->parentWidget(); w = w->parentWidget()) {
        const QWidget* up = w->parentWidget();
        if (const auto* group = qobject_cast<const QGroupBox*>(up); group && !group->title().isEmpty())
            return withoutMnemonic(group->title());
        const auto* tabs = qobject_cast<const QTabWidget*>(up->parentWidget());
        if (tabs && qobject_cast<const QStackedWidget*>(up)) {
            const int page = tabs->indexOf(const_cast<QWidget*>(w));
            if (page >= 0 && !tabs->tabText(page).isEmpty())
                return withoutMnemonic(tabs->tabText(page));
        }
    }
    return QStringLiteral("计算说明书");
}

} // namespace

// The report's text for the kit's text rule, a shown line at a time (the
// picture one character at the end of the last): a question costs the line
// that holds its offset, whatever the report's size.
class ReportViewText : public accessibletext::Text {
public:
    explicit ReportViewText(const ReportView* box) : m_box(box) {}
    int length() const override { return m_box->offsetOf(m_box->endPlace()); }
    accessibletext::Stretch stretchAt(int offset) const override
    {
        const int row = m_box->m_lines.rowOfOffset(offset);
        QString line = m_box->m_lines.rowText(row);
        if (m_box->rowEnd(row) > line.size())
            line += QChar(ReportView::kPictureChar);
        return {m_box->m_lines.row(row).offset, line, row < m_box->lineCount() - 1};
    }
    QString between(int from, int to) const override
    {
        return m_box->textBetween(m_box->placeOfOffset(from), m_box->placeOfOffset(to));
    }

private:
    const ReportView* m_box;
};

class ReportViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // A read-only text box, as a read-only QPlainTextEdit reports itself.
    explicit ReportViewAccessible(ReportView* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        s.focusable = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->toPlainText();
        const QString given = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && given.isEmpty())
            return captionOf(box());
        return given;
    }

    // --- the text interface ---
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !box()->hasSelection())
            return;
        *startOffset = box()->offsetOf(std::min(box()->m_anchor, box()->m_cursor));
        *endOffset = box()->offsetOf(std::max(box()->m_anchor, box()->m_cursor));
    }
    int selectionCount() const override { return box()->hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->setCursorPlace(box()->m_cursor, ReportView::Anchor::Move);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        box()->setSelection(box()->placeOfOffset(startOffset), box()->placeOfOffset(endOffset));
        box()->showPlace(box()->m_cursor);
    }
    int cursorPosition() const override { return box()->offsetOf(box()->m_cursor); }
    void setCursorPosition(int position) override
    {
        box()->setCursorPlace(box()->placeOfOffset(position), ReportView::Anchor::Move);
        box()->showPlace(box()->m_cursor);
    }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return QString();
        return box()->textBetween(box()->placeOfOffset(startOffset), box()->placeOfOffset(endOffset));
    }
    int characterCount() const override { return box()->offsetOf(box()->endPlace()); }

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

    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return QRect();
        const ReportView::Place at = box()->placeOfOffset(offset);
        qreal left = 0;
        qreal right = 0;
        if (at.index < box()->m_lines.row(at.row).length) {
            const RowEdges& edges = rowEdges(at.row);
            left = edges.x[size_t(at.index)];
            right = edges.x[size_t(edges.next(at.index))];
        } else {
            // The break that ends a line (no width), or the picture after
            // the last line: one a line.
            const ReportView::Place after = box()->moved(at, ReportView::Move::NextChar, 0);
            left = box()->xOf(at);
            right = after.row == at.row ? box()->xOf(after) : left;
        }
        const QRectF caret = box()->caretRectAt(at.row, left);
        const QRect r = QRectF(caret.x(), caret.y(), right - left, caret.height()).toAlignedRect();
        return QRect(box()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = box()->viewport()->mapFromGlobal(point);
        if (!box()->viewport()->rect().contains(local))
            return -1;
        return box()->offsetOf(box()->placeAt(local, ReportView::Hit::CharacterUnder));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        box()->showPlace(box()->placeOfOffset(endIndex));
        box()->showPlace(box()->placeOfOffset(startIndex));
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // One font and colour throughout.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    ReportView* box() const { return static_cast<ReportView*>(widget()); }

    // Where each character of one shown line starts, from the text's left
    // edge, as the box places it (ReportView::xOf), with the line's end
    // last: found once for a line and kept while the box shows the same
    // lines in the same font, so that the characters of a range, which a
    // reader's bridge asks for one by one, cost one pass over their line
    // and no more.
    struct RowEdges {
        int row = -1;
        int measured = -1;
        QString text;
        std::vector<qreal> x;
        // Where the character after the one at `i` starts.
        int next(int i) const
        {
            qsizetype after = i + 1;
            codePointAt(text, i, &after);
            return int(after);
        }
    };
    const RowEdges& rowEdges(int row) const
    {
        if (m_edges.row == row && m_edges.measured == box()->m_measured)
            return m_edges;
        m_edges.row = row;
        m_edges.measured = box()->m_measured;
        m_edges.text = box()->m_lines.rowText(row);
        const QString& t = m_edges.text;
        m_edges.x.assign(size_t(t.size()) + 1, 0);
        qreal x = 0;
        qsizetype next = 0;
        for (qsizetype i = 0; i < t.size(); i = next) {
            m_edges.x[size_t(i)] = x;
            x += box()->advance(t, i, x, &next);
            // Within a surrogate pair, as xOf() counts it: after the pair.
            for (qsizetype k = i + 1; k < next; ++k)
                m_edges.x[size_t(k)] = x;
        }
        m_edges.x[size_t(t.size())] = x;
        return m_edges;
    }
    mutable RowEdges m_edges;

    QString ask(accessibletext::TextFinder find, int offset, QAccessible::TextBoundaryType type, int* startOffset,
                int* endOffset) const
    {
        return accessibletext::answerAsked(ReportViewText(box()), cursorPosition(), find, offset, type, startOffset,
                                           endOffset);
    }
};

QAccessibleInterface* reportViewInterface(const QString& className, QObject* object)
{
    Q_UNUSED(className);
    if (auto* box = qobject_cast<ReportView*>(object))
        return new ReportViewAccessible(box);
    return nullptr;
}

ReportView::Place ReportView::wordStop(const Place& from, bool forward) const
{
    const ReportViewText text(this);
    const int at = offsetOf(from);
    if (forward)
        return at >= text.length() ? from : placeOfOffset(accessibletext::itemAt(text, at, QAccessible::WordBoundary).end);
    return at <= 0 ? from : placeOfOffset(accessibletext::itemAt(text, at - 1, QAccessible::WordBoundary).start);
}

ReportView::Place ReportView::placeOfOffset(int offset) const
{
    offset = std::clamp(offset, 0, offsetOf(endPlace()));
    const int row = m_lines.rowOfOffset(offset);
    return {row, std::min(offset - m_lines.row(row).offset, rowEnd(row))};
}

void ReportView::tellCaretMoved(const Place& oldAnchor, const Place& oldCursor)
{
    if (!QAccessible::isActive())
        return;
    const bool hadSelection = oldAnchor != oldCursor;
    const bool selectionMoved = hadSelection != hasSelection() ||
                                (hasSelection() && (std::min(oldAnchor, oldCursor) != std::min(m_anchor, m_cursor) ||
                                                    std::max(oldAnchor, oldCursor) != std::max(m_anchor, m_cursor)));
    if (selectionMoved) {
        QAccessibleTextSelectionEvent event(this, offsetOf(std::min(m_anchor, m_cursor)),
                                            offsetOf(std::max(m_anchor, m_cursor)));
        event.setCursorPosition(offsetOf(m_cursor));
        QAccessible::updateAccessibility(&event);
    } else if (oldCursor != m_cursor) {
        QAccessibleTextCursorEvent event(this, offsetOf(m_cursor));
        QAccessible::updateAccessibility(&event);
    }
}

QString ReportView::toldText() const { return textBetween(Place(), placeOfOffset(kToldChars)); }

void ReportView::tellTextReplaced(const QString& before)
{
    if (!QAccessible::isActive())
        return;
    const QString after = toldText();
    if (before.isEmpty() && after.isEmpty())
        return;
    QAccessibleTextUpdateEvent event(this, 0, before, after);
    // The caret stands at the start of the new text.
    event.setCursorPosition(0);
    QAccessible::updateAccessibility(&event);
}
