// The report box: a read-only view of a report's lines in the fixed-pitch
// report font, with the picture some reports end with.
//
// A report of many thousands of long lines is shown from the lines it was
// written as, never gathered into one document: the view draws only the
// lines in sight, so showing a report costs little more than finding its
// line ends and widest line. A long ASCII line (the tables of numbers that
// make a report long) is kept one byte a character; any other line is held
// as it is, shared with the report; a report's ASCII lines are shared as
// they are.
//
// Every character is drawn in the columns the reports count for it
// (displayWidth, platform/core/report.h): one column for ASCII and the
// alphabetic scripts, two for Chinese and full-width forms. A character the
// font draws a little narrower or wider than its columns is scaled into
// them, so that the values the reports pad to a column stand in that column
// on every line. A tab goes on to the next tab stop, as in a text box.
//
// The user selects as in a read-only text box: with the mouse (a drag, shift
// with a click to extend, a double click for a number or a word), or from
// the keyboard with the caret (the arrows, Ctrl+Left/Right by words, as a
// screen reader is told them, Home/End, Ctrl+Home/End and PgUp/PgDn move
// it, with Shift they extend the selection); copies with
// Ctrl+C or the context menu (the text plain and as fixed-pitch HTML; the
// picture too when the selection reaches it), and selects all with Ctrl+A.
// Every selection made is the primary selection where the desktop has one.
// A selection costs what changed, however much it takes in: neither a copy
// nor the primary selection writes its text until a paste asks for it.
// A screen reader reads the text, follows the caret and the selection and
// can select (reportviewaccessible.cpp).
//
// The box's code is in four files by what it does: the line store
// (reportlines.cpp), the drawing and the layout of the lines on screen
// (reportview.cpp), the caret, the selection and the keyboard and mouse
// (reportviewselection.cpp), and the accessible interface
// (reportviewaccessible.cpp).
#pragma once

#include "platform/core/report.h"
#include "platform/reportlines.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <unordered_map>
#include <utility>

class ReportView : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText)
public:
    explicit ReportView(QWidget* parent = nullptr);
    // The primary selection the box made goes with it.
    ~ReportView() override;

    // Shows `head`, then `lines`, then `picture` when not null. Every CR and
    // every LF inside a line ends a shown line there, as a report read back
    // from its file shows.
    void setLines(const QString& head, const QList<ReportLine>& lines, const QImage& picture = QImage());
    // Shows `text`, its lines ended by LF, CR, CR LF or U+2029, then
    // `picture` when not null.
    void setText(const QString& text, const QImage& picture = QImage());
    void clear();

    // The shown lines, the picture not counted.
    int lineCount() const { return m_lines.rowCount(); }
    // Shown line `row` (empty beyond the last).
    QString line(int row) const;
    // The bytes the box holds for its text, the line table not counted.
    qsizetype heldTextBytes() const { return m_lines.heldTextBytes(); }
    // The lines joined by LF; a picture is one U+FFFC after the last line.
    QString toPlainText() const;
    const QImage& picture() const { return m_picture; }

    bool hasSelection() const { return m_anchor != m_cursor; }
    QString selectedText() const;
    void selectAll();
    // Puts the selection on the clipboard: plain text, fixed-pitch HTML
    // (for a selection of up to kHtmlCopyLimit characters), and the picture
    // when the selection takes it in; the texts are written when a paste
    // asks for them (LazyClipboardText). Nothing without a selection.
    void copy() const;
    // The longest selection a copy offers as HTML as well: an office
    // program takes a fixed-pitch block of 4 Mi characters (some 80,000
    // lines of a report) as formatted text in a few seconds, and one of
    // tens of megabytes hardly at all; a longer copy is plain text alone,
    // which is what a spreadsheet or an editor takes a long report as.
    static constexpr qsizetype kHtmlCopyLimit = qsizetype(4) << 20;

    // Where character `index` of line `row` starts, in viewport pixels
    // (left edge, top of the line).
    QPointF positionOf(int row, int index) const;

    // For tests on a platform without a primary selection: what the box
    // offers as the primary selection, for each selection it would make
    // the primary one, is handed to `sink` instead, which owns it (none
    // when null).
    static void setPrimarySelectionSinkForTests(void (*sink)(QMimeData* offered));

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    friend class ReportViewAccessible;
    friend class ReportViewText;

    // The picture stands for one character of the text after the last line.
    static constexpr char16_t kPictureChar = 0xFFFC;

    // A place in the text: a line and a character of it. The picture counts
    // as one character after the last line's text.
    struct Place {
        int row = 0;
        int index = 0;
        bool operator==(const Place& o) const { return row == o.row && index == o.index; }
        bool operator!=(const Place& o) const { return !(*this == o); }
        bool operator<(const Place& o) const { return row < o.row || (row == o.row && index < o.index); }
    };
    // How one character is drawn: its columns, and the horizontal scale that
    // fits the font's drawing into them (1 for most).
    struct Glyph {
        int columns;
        qreal scale;
    };
    // Which place a point in the view gives: the character boundary nearest
    // it (where a click puts the caret), or the character under it.
    enum class Hit { NearestBoundary, CharacterUnder };
    // Whether moving the caret leaves the selection's other end where it is.
    enum class Anchor { Move, Keep };
    // The caret's moves from the keyboard.
    enum class Move {
        NextChar, PreviousChar, NextWord, PreviousWord, NextLine, PreviousLine,
        NextPage, PreviousPage, StartOfLine, EndOfLine, StartOfDocument, EndOfDocument
    };

    void takeLines(const QString& head, const QList<ReportLine>& lines, CrLf crlf, const QImage& picture);
    const Glyph& glyph(char32_t c) const;
    void measure();
    qreal rowWidth(int row) const;
    qreal advance(QStringView text, qsizetype i, qreal x, qsizetype* next) const;
    qreal pictureWidth() const;
    void updateScrollBars();
    // Just after the last character of `row`, the picture included.
    int rowEnd(int row) const;
    // Just after the last character, the picture included.
    Place endPlace() const { return {lineCount() - 1, rowEnd(lineCount() - 1)}; }
    qreal rowTop(int row) const;
    int rowAt(qreal y) const;
    Place placeAt(const QPoint& viewportPos, Hit hit = Hit::NearestBoundary) const;
    // The place at content x `x` (from the text's left edge) of `row`.
    Place placeAtX(int row, qreal x, Hit hit) const;
    // The place's x from the text's left edge.
    qreal xOf(const Place& p) const;
    // Draws line `row` on `baseline` (viewport pixels), its start at `x0`,
    // the characters between content x `left` and `right` only.
    void drawRow(QPainter& p, int row, qreal x0, qreal baseline, qreal left, qreal right);
    // The caret's rectangle at `at`, in viewport pixels.
    QRectF caretRect(const Place& at) const;
    // The caret's rectangle on `row` at content x `x` (from the text's
    // left edge), in viewport pixels.
    QRectF caretRectAt(int row, qreal x) const;
    QString textBetween(const Place& from, const Place& to) const;
    // Whether the text up to `to` takes in the picture.
    bool reachesPicture(const Place& to) const
    {
        const int last = lineCount() - 1;
        return !m_picture.isNull() && (to.row > last || (to.row == last && to.index > m_lines.row(last).length));
    }
    // What the selection offers: its text, written when a paste asks for
    // it; for a copy (`copy` true) HTML too and the picture when the
    // selection takes it in, for the primary selection the text alone.
    QMimeData* selectionData(bool copy) const;

    // Offsets in the text joined by LF, as the accessible interface counts.
    int offsetOf(const Place& p) const { return m_lines.row(p.row).offset + p.index; }
    Place placeOfOffset(int offset) const;

    void setCursorPlace(const Place& p, Anchor anchor);
    void setSelection(const Place& anchor, const Place& cursor);
    // After every move of the caret or change of the selection.
    void caretMoved(const Place& oldAnchor, const Place& oldCursor);
    // The screen reader is told of the move (reportviewaccessible.cpp).
    void tellCaretMoved(const Place& oldAnchor, const Place& oldCursor);
    // What a screen reader is told of the text when it is replaced: the
    // text, or its start when it is long (reportviewaccessible.cpp).
    QString toldText() const;
    // The screen reader is told the text was replaced; `before` is what
    // toldText() gave for the old text.
    void tellTextReplaced(const QString& before);
    void publishSelection() const;
    // Gives up the primary selection when it is still the one the box
    // made: once the box shows another text, or goes, that selection is no
    // longer there to paste, and its snapshot would keep the old lines.
    void withdrawPrimarySelection();
    // Where Ctrl+Right (`forward`) or Ctrl+Left takes the caret from
    // `from`: to the next or the previous end of a word, the words being
    // those a screen reader is told, by the kit's text rule
    // (reportviewaccessible.cpp).
    Place wordStop(const Place& from, bool forward) const;
    // Where `move` takes the caret from `from`; up and down keep to `x`.
    Place moved(const Place& from, Move move, qreal x) const;
    int pageRows() const;
    // Scrolls the view, as little as it can, to show the caret at `at`.
    void showPlace(const Place& at);
    void ensureVisible(const QPoint& viewportPos);
    void restartCaretBlink();
    // The number or word at `at` as a double click takes it.
    std::pair<int, int> wordAt(const Place& at) const;

    ReportLines m_lines;
    QImage m_picture;
    qreal m_column = 0;
    qreal m_lineHeight = 0;
    qreal m_ascent = 0;
    qreal m_widest = 0;
    mutable std::unordered_map<char32_t, Glyph> m_glyphs;
    // Counts the measurings of the lines and the font: where a character
    // stands, kept from an earlier measuring, holds while it is unchanged.
    int m_measured = 0;
    Place m_anchor;
    Place m_cursor;
    // Where up and down keep the caret, from the text's left edge; negative
    // when the next vertical move takes it from the caret.
    qreal m_caretX = -1;
    bool m_caretOn = false;
    QBasicTimer m_caretBlink;
    bool m_dragging = false;
    QBasicTimer m_autoScroll;
    QPoint m_lastMouse;
    // What the box last offered as the primary selection.
    mutable QPointer<QMimeData> m_primary;
};
