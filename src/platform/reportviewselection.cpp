// The report box's caret and selection, and the mouse and keys that move
// them: as a read-only text box, a click places the caret, a drag or a
// shift-click selects, a double click takes a number or a word whole, the
// arrows (with Ctrl by the words a screen reader is told, as a text box's
// caret moves), Home/End and the page keys move the caret and with Shift
// extend the selection, Ctrl+C copies and Ctrl+A selects all. Kept apart
// from the drawing (reportview.cpp), which only shows the caret and the
// selection where this file leaves them; every change ends in
// caretMoved(), which redraws, tells a screen reader and makes the
// selection the primary one.
#include "platform/reportview.h"

#include "platform/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>

namespace {

// While a drag runs past the view's edge, the view scrolls a step this often.
constexpr int kAutoScrollMs = 50;

void (*g_primarySelectionSink)(QMimeData*) = nullptr;

// The text between two places of a snapshot of the shown lines, written
// when a paste asks for it: plain, or as fixed-pitch HTML in the report's
// font (the generic family standing in where that font is missing).
class SelectionText : public LazyClipboardText::Writer {
public:
    SelectionText(const ReportLines& lines, int fromRow, int fromIndex, int toRow, int toIndex)
        : m_lines(lines), m_fromRow(fromRow), m_fromIndex(fromIndex), m_toRow(toRow), m_toIndex(toIndex)
    {
    }
    SelectionText(const SelectionText& plain, const QFont& font) : SelectionText(plain)
    {
        m_form = ReportLines::Form::Html;
        m_htmlHead = QStringLiteral("<html><body><pre style=\"font-family:'%1', monospace; font-size:%2pt;\">")
                         .arg(font.family().toHtmlEscaped(), QString::number(font.pointSizeF()));
        m_htmlTail = QStringLiteral("</pre></body></html>");
    }
    void write(QByteArray& utf8) const override { writeTo(utf8); }
    void write(QString& text) const override { writeTo(text); }
    // The picture's character is left out of the plain text.
    qsizetype leastLength() const override
    {
        const qsizetype from = qsizetype(m_lines.row(m_fromRow).offset) + m_fromIndex;
        const qsizetype to = qsizetype(m_lines.row(m_toRow).offset) + m_toIndex;
        return std::max<qsizetype>(0, to - from - 1);
    }

private:
    template <class Out>
    void writeTo(Out& out) const
    {
        appendPiece(out, m_htmlHead);
        m_lines.appendText(out, m_fromRow, m_fromIndex, m_toRow, m_toIndex, m_form);
        appendPiece(out, m_htmlTail);
    }
    static void appendPiece(QByteArray& utf8, const QString& t) { appendUtf8(utf8, t); }
    static void appendPiece(QString& text, const QString& t) { text += t; }

    ReportLines m_lines;
    int m_fromRow, m_fromIndex, m_toRow, m_toIndex;
    ReportLines::Form m_form = ReportLines::Form::Plain;
    QString m_htmlHead, m_htmlTail;
};

// --- What a double click takes -------------------------------------------
//
// The mouse's own: Ctrl+Left/Right step by the kit's words
// (wordStop()), which a reader is told, while a double click takes the
// piece a user means to copy.
//
// A number whole: its sign, digits, decimal point and exponent ("-1.5E-03"),
// never the unit written after it ("776.562m" gives "776.562"). A run of
// Chinese characters ("上游水位"): without a dictionary of words, the
// characters between two other characters are the word. A run of other
// letters, digits and underscores ("m3", "θi"). Anything else is taken one
// character at a time.

bool isHan(char32_t c) { return QChar::script(c) == QChar::Script_Han; }

bool isWordChar(char32_t c) { return !isHan(c) && (QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'_'); }

bool isDigitAt(QStringView t, qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; }

bool isSignAt(QStringView t, qsizetype i) { return i < t.size() && (t[i] == u'+' || t[i] == u'-'); }

// The end of the number starting at `i`, or `i` when none starts there.
qsizetype numberEnd(QStringView t, qsizetype i)
{
    qsizetype k = i;
    if (isSignAt(t, k)) {
        // A sign after a letter, a digit or a closing bracket is an
        // operator ("h-1", "2-3"), not the number's.
        if (i > 0) {
            const QChar before = t[i - 1];
            if ((before.unicode() < 0x80 && before.isLetterOrNumber()) || before == u')' || before == u']')
                return i;
        }
        ++k;
    }
    const qsizetype digits = k;
    while (isDigitAt(t, k))
        ++k;
    if (k < t.size() && t[k] == u'.' && isDigitAt(t, k + 1)) {
        ++k;
        while (isDigitAt(t, k))
            ++k;
    }
    if (k == digits)
        return i;
    if (k < t.size() && (t[k] == u'e' || t[k] == u'E')) {
        qsizetype e = k + 1;
        if (isSignAt(t, e))
            ++e;
        if (isDigitAt(t, e)) {
            k = e;
            while (isDigitAt(t, k))
                ++k;
        }
    }
    return k;
}

// The piece of line `t` holding character `k`, [first, second).
std::pair<qsizetype, qsizetype> pieceAt(QStringView t, qsizetype k)
{
    qsizetype i = 0;
    while (i < t.size()) {
        qsizetype end = numberEnd(t, i);
        if (end == i) {
            const char32_t c = codePointAt(t, i, &end);
            const bool han = isHan(c);
            if (han || isWordChar(c)) {
                qsizetype after = end;
                while (end < t.size()) {
                    const char32_t d = codePointAt(t, end, &after);
                    if (han ? !isHan(d) : !isWordChar(d))
                        break;
                    end = after;
                }
            }
        }
        if (k < end)
            return {i, end};
        i = end;
    }
    return {t.size(), t.size()};
}

} // namespace

void ReportView::setPrimarySelectionSinkForTests(void (*sink)(QMimeData* offered))
{
    g_primarySelectionSink = sink;
}

QString ReportView::selectedText() const
{
    return textBetween(std::min(m_anchor, m_cursor), std::max(m_anchor, m_cursor));
}

void ReportView::selectAll() { setSelection(Place(), endPlace()); }

QMimeData* ReportView::selectionData(bool copy) const
{
    const Place from = std::min(m_anchor, m_cursor);
    const Place to = std::max(m_anchor, m_cursor);
    // The picture's place past the last line's text gives no text.
    const int toRow = std::min(to.row, lineCount() - 1);
    auto plain = std::make_shared<SelectionText>(m_lines, from.row, std::min(from.index, m_lines.row(from.row).length),
                                                 toRow, std::min(to.index, m_lines.row(toRow).length));
    const qsizetype length = offsetOf(to) - offsetOf(from);
    std::shared_ptr<const SelectionText> htmlText;
    if (copy && length <= kHtmlCopyLimit)
        htmlText = std::make_shared<SelectionText>(*plain, font());
    auto* mime = new LazyClipboardText(std::move(plain), std::move(htmlText));
    if (copy && reachesPicture(to))
        mime->setImageData(m_picture);
    return mime;
}

void ReportView::copy() const
{
    if (hasSelection())
        QGuiApplication::clipboard()->setMimeData(selectionData(true));
}

void ReportView::setCursorPlace(const Place& p, Anchor anchor)
{
    const Place oldAnchor = m_anchor;
    const Place oldCursor = m_cursor;
    m_cursor = p;
    if (anchor == Anchor::Move)
        m_anchor = p;
    caretMoved(oldAnchor, oldCursor);
}

void ReportView::setSelection(const Place& anchor, const Place& cursor)
{
    const Place oldAnchor = m_anchor;
    const Place oldCursor = m_cursor;
    m_anchor = anchor;
    m_cursor = cursor;
    caretMoved(oldAnchor, oldCursor);
}

void ReportView::caretMoved(const Place& oldAnchor, const Place& oldCursor)
{
    restartCaretBlink();
    viewport()->update();
    if (oldAnchor == m_anchor && oldCursor == m_cursor)
        return;
    tellCaretMoved(oldAnchor, oldCursor);
    // A drag's selection becomes the primary one when the button is let go.
    if (!m_dragging && hasSelection())
        publishSelection();
}

void ReportView::publishSelection() const
{
    // Offered, not written: another program that pastes it has it written
    // then. Nothing at all where the platform has no primary selection.
    if (g_primarySelectionSink) {
        g_primarySelectionSink(selectionData(false));
        return;
    }
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip->supportsSelection())
        return;
    m_primary = selectionData(false);
    clip->setMimeData(m_primary, QClipboard::Selection);
}

void ReportView::withdrawPrimarySelection()
{
    QClipboard* clip = QGuiApplication::clipboard();
    if (m_primary && clip && clip->mimeData(QClipboard::Selection) == m_primary)
        clip->clear(QClipboard::Selection);
    m_primary = nullptr;
}

void ReportView::restartCaretBlink()
{
    // Shown at once after every move, then blinking as the desktop sets it.
    m_caretOn = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash >= 2)
        m_caretBlink.start(flash / 2, this);
    else
        m_caretBlink.stop();
}

void ReportView::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    restartCaretBlink();
    viewport()->update();
}

void ReportView::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    m_caretBlink.stop();
    m_caretOn = false;
    viewport()->update();
}

std::pair<int, int> ReportView::wordAt(const Place& at) const
{
    const QString t = m_lines.rowText(at.row);
    if (at.index >= t.size()) {
        // The picture is one character; past a line's end, its last piece.
        if (at.row == lineCount() - 1 && !m_picture.isNull())
            return {int(t.size()), int(t.size()) + 1};
        if (t.isEmpty())
            return {0, 0};
    }
    const auto [a, b] = pieceAt(t, std::min<qsizetype>(at.index, t.size() - 1));
    return {int(a), int(b)};
}

int ReportView::pageRows() const { return std::max(1, int(viewport()->height() / m_lineHeight)); }

ReportView::Place ReportView::moved(const Place& from, Move move, qreal x) const
{
    const int last = lineCount() - 1;
    const QString t = m_lines.rowText(from.row);
    const int length = int(t.size());
    switch (move) {
    case Move::NextChar:
        if (from.index < length) {
            qsizetype next;
            codePointAt(t, from.index, &next);
            return {from.row, int(next)};
        }
        if (from.index < rowEnd(from.row))
            return {from.row, from.index + 1};
        return from.row < last ? Place{from.row + 1, 0} : from;
    case Move::PreviousChar:
        if (from.index > length)
            return {from.row, length};
        if (from.index > 0) {
            int i = from.index - 1;
            if (i > 0 && QChar::isLowSurrogate(t[i].unicode()) && QChar::isHighSurrogate(t[i - 1].unicode()))
                --i;
            return {from.row, i};
        }
        return from.row > 0 ? Place{from.row - 1, rowEnd(from.row - 1)} : from;
    case Move::NextWord: return wordStop(from, true);
    case Move::PreviousWord: return wordStop(from, false);
    case Move::NextLine:
        return from.row < last ? placeAtX(from.row + 1, x, Hit::NearestBoundary) : endPlace();
    case Move::PreviousLine:
        return from.row > 0 ? placeAtX(from.row - 1, x, Hit::NearestBoundary) : Place();
    case Move::NextPage:
        return from.row < last ? placeAtX(std::min(last, from.row + pageRows()), x, Hit::NearestBoundary)
                               : endPlace();
    case Move::PreviousPage:
        return from.row > 0 ? placeAtX(std::max(0, from.row - pageRows()), x, Hit::NearestBoundary) : Place();
    case Move::StartOfLine: return {from.row, 0};
    case Move::EndOfLine: return {from.row, rowEnd(from.row)};
    case Move::StartOfDocument: return Place();
    case Move::EndOfDocument: return endPlace();
    }
    return from;
}

void ReportView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    m_dragging = true;
    m_caretX = -1;
    m_lastMouse = e->position().toPoint();
    setCursorPlace(placeAt(m_lastMouse), e->modifiers() & Qt::ShiftModifier ? Anchor::Keep : Anchor::Move);
}

void ReportView::ensureVisible(const QPoint& pos)
{
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    if (pos.y() < 0)
        v->setValue(v->value() - v->singleStep());
    else if (pos.y() > viewport()->height())
        v->setValue(v->value() + v->singleStep());
    if (pos.x() < 0)
        h->setValue(h->value() - h->singleStep());
    else if (pos.x() > viewport()->width())
        h->setValue(h->value() + h->singleStep());
}

void ReportView::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging)
        return;
    m_lastMouse = e->position().toPoint();
    if (!viewport()->rect().contains(m_lastMouse)) {
        ensureVisible(m_lastMouse);
        if (!m_autoScroll.isActive())
            m_autoScroll.start(kAutoScrollMs, this);
    } else {
        m_autoScroll.stop();
    }
    setCursorPlace(placeAt(m_lastMouse), Anchor::Keep);
}

void ReportView::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == m_caretBlink.timerId()) {
        m_caretOn = !m_caretOn;
        viewport()->update(caretRect(m_cursor).toAlignedRect().adjusted(-1, -1, 1, 1));
        return;
    }
    if (e->timerId() != m_autoScroll.timerId()) {
        QAbstractScrollArea::timerEvent(e);
        return;
    }
    if (!m_dragging || viewport()->rect().contains(m_lastMouse)) {
        m_autoScroll.stop();
        return;
    }
    ensureVisible(m_lastMouse);
    setCursorPlace(placeAt(m_lastMouse), Anchor::Keep);
}

void ReportView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_dragging) {
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    m_dragging = false;
    m_autoScroll.stop();
    if (hasSelection())
        publishSelection();
}

void ReportView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(e);
        return;
    }
    m_dragging = false;
    m_autoScroll.stop();
    m_caretX = -1;
    const Place at = placeAt(e->position().toPoint(), Hit::CharacterUnder);
    const auto [a, b] = wordAt(at);
    setSelection({at.row, a}, {at.row, b});
}

void ReportView::keyPressEvent(QKeyEvent* e)
{
    if (e == QKeySequence::Copy) {
        copy();
        return;
    }
    if (e == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    // The keys that move the caret, as the platform binds them.
    struct KeyMove {
        QKeySequence::StandardKey key;
        Move move;
        Anchor anchor;
    };
    static const KeyMove keys[] = {
        {QKeySequence::MoveToNextChar, Move::NextChar, Anchor::Move},
        {QKeySequence::MoveToPreviousChar, Move::PreviousChar, Anchor::Move},
        {QKeySequence::MoveToNextWord, Move::NextWord, Anchor::Move},
        {QKeySequence::MoveToPreviousWord, Move::PreviousWord, Anchor::Move},
        {QKeySequence::MoveToNextLine, Move::NextLine, Anchor::Move},
        {QKeySequence::MoveToPreviousLine, Move::PreviousLine, Anchor::Move},
        {QKeySequence::MoveToNextPage, Move::NextPage, Anchor::Move},
        {QKeySequence::MoveToPreviousPage, Move::PreviousPage, Anchor::Move},
        {QKeySequence::MoveToStartOfLine, Move::StartOfLine, Anchor::Move},
        {QKeySequence::MoveToEndOfLine, Move::EndOfLine, Anchor::Move},
        {QKeySequence::MoveToStartOfDocument, Move::StartOfDocument, Anchor::Move},
        {QKeySequence::MoveToEndOfDocument, Move::EndOfDocument, Anchor::Move},
        {QKeySequence::SelectNextChar, Move::NextChar, Anchor::Keep},
        {QKeySequence::SelectPreviousChar, Move::PreviousChar, Anchor::Keep},
        {QKeySequence::SelectNextWord, Move::NextWord, Anchor::Keep},
        {QKeySequence::SelectPreviousWord, Move::PreviousWord, Anchor::Keep},
        {QKeySequence::SelectNextLine, Move::NextLine, Anchor::Keep},
        {QKeySequence::SelectPreviousLine, Move::PreviousLine, Anchor::Keep},
        {QKeySequence::SelectNextPage, Move::NextPage, Anchor::Keep},
        {QKeySequence::SelectPreviousPage, Move::PreviousPage, Anchor::Keep},
        {QKeySequence::SelectStartOfLine, Move::StartOfLine, Anchor::Keep},
        {QKeySequence::SelectEndOfLine, Move::EndOfLine, Anchor::Keep},
        {QKeySequence::SelectStartOfDocument, Move::StartOfDocument, Anchor::Keep},
        {QKeySequence::SelectEndOfDocument, Move::EndOfDocument, Anchor::Keep},
    };
    for (const KeyMove& k : keys) {
        if (!e->matches(k.key))
            continue;
        const Move move = k.move;
        const bool vertical = move == Move::NextLine || move == Move::PreviousLine || move == Move::NextPage ||
                              move == Move::PreviousPage;
        if (!vertical)
            m_caretX = -1;
        else if (m_caretX < 0)
            m_caretX = xOf(m_cursor);
        Place to;
        if (k.anchor == Anchor::Move && hasSelection() && (move == Move::NextChar || move == Move::PreviousChar))
            // An arrow on a selection goes to its end on that side.
            to = move == Move::NextChar ? std::max(m_anchor, m_cursor) : std::min(m_anchor, m_cursor);
        else
            to = moved(m_cursor, move, m_caretX);
        if (move == Move::NextPage || move == Move::PreviousPage) {
            // The view turns the page with the caret.
            QScrollBar* v = verticalScrollBar();
            v->setValue(v->value() + (to.row - m_cursor.row) * int(std::lround(m_lineHeight)));
        }
        setCursorPlace(to, k.anchor);
        showPlace(m_cursor);
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void ReportView::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    QAction* copyAction = menu.addAction(QStringLiteral("复制(&C)"), this, [this] { copy(); });
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelection());
    QAction* all = menu.addAction(QStringLiteral("全选(&A)"), this, [this] { selectAll(); });
    all->setShortcut(QKeySequence::SelectAll);
    menu.exec(e->globalPos());
}
