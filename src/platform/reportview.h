// The report box: a read-only view of a report's lines in the fixed-pitch
// report font, with the picture some reports end with.
//
// A report of many thousands of long lines is shown from the lines it was
// written as, never gathered into one document: the view draws only the
// lines in sight, so showing a report costs little more than finding its
// line ends and widest line. A line of ASCII and Latin-1 only (the tables of
// numbers that make a report long) is kept one byte a character; any other
// line is held as it is, shared with the report; a report's ASCII lines
// are shared as they are.
//
// Every character is drawn in the columns the reports count for it
// (displayWidth, platform/core/report.h): one column for ASCII and the
// alphabetic scripts, two for Chinese and full-width forms. A character the
// font draws a little narrower or wider than its columns is scaled into
// them, so that the values the reports pad to a column stand in that column
// on every line. A tab goes on to the next tab stop, as in a text box.
//
// The user selects with the mouse (a drag, shift with a click to extend, a
// double click for a word), copies with Ctrl+C or the context menu (the text
// plain and as fixed-pitch HTML; the picture too when the selection reaches
// it), selects all with Ctrl+A, and scrolls with the wheel, the scroll bars
// and the arrow, page, home and end keys.
#pragma once

#include "platform/core/report.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QImage>
#include <QString>
#include <QStringList>

#include <unordered_map>
#include <vector>

class ReportView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // Shows `head`, then `lines`, then `picture` when not null. Every CR and
    // every LF inside a line ends a shown line there, as a report read back
    // from its file shows.
    void setLines(const QString& head, const QList<ReportLine>& lines, const QImage& picture = QImage());
    // Shows `text`, its lines ended by LF, CR, CR LF or U+2029, then
    // `picture` when not null.
    void setText(const QString& text, const QImage& picture = QImage());
    void clear();

    // The shown lines, the picture not counted.
    int lineCount() const { return int(m_rows.size()); }
    // Shown line `row` (empty beyond the last).
    QString line(int row) const;
    // The bytes the box holds for its text, the line table not counted.
    qsizetype heldTextBytes() const;
    // The lines joined by LF; a picture is one U+FFFC after the last line.
    QString toPlainText() const;
    const QImage& picture() const { return m_picture; }

    bool hasSelection() const { return m_anchor != m_cursor; }
    QString selectedText() const;
    void selectAll();
    // Puts the selection on the clipboard: plain text, fixed-pitch HTML,
    // and the picture when the selection takes it in. Nothing without a
    // selection.
    void copy() const;

    // Where character `index` of line `row` starts, in viewport pixels
    // (left edge, top of the line).
    QPointF positionOf(int row, int index) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    // One shown line: a piece of a source line.
    struct Row {
        int source;
        int from;
        int length;
        int columns;  // its width in columns; -1 when it holds a tab
        bool plain;   // printable ASCII only: one column a character
    };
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

    // A line as given: its text, or its Latin-1 bytes when it has no
    // character beyond Latin-1 and is long enough to be worth it.
    struct Source {
        QString wide;
        QByteArray narrow;
    };

    void takeLines(const QString& head, const QList<ReportLine>& lines, bool splitPairs, const QImage& picture);
    void addSource(const QString& text, bool splitPairs);
    void addSource(const QByteArray& ascii);
    template <class Char>
    bool addRows(const Char* u, qsizetype n, bool splitPairs);
    QString rowText(int row) const;
    const Glyph& glyph(char32_t c) const;
    void measure();
    qreal rowWidth(int row) const;
    qreal advance(QStringView text, qsizetype i, qreal x, qsizetype* next) const;
    void updateScrollBars();
    // Just after the last character, the picture included.
    Place endPlace() const;
    qreal rowTop(int row) const;
    int rowAt(qreal y) const;
    Place placeAt(const QPoint& viewportPos) const;
    void drawRow(QPainter& p, int row, qreal x0, qreal top, qreal left, qreal right);
    void setCursorPlace(const Place& p, bool extend);
    QString textBetween(const Place& from, const Place& to) const;
    void ensureVisible(const QPoint& viewportPos);

    std::vector<Source> m_sources;
    std::vector<Row> m_rows;
    QImage m_picture;
    qreal m_column = 0;
    qreal m_lineHeight = 0;
    qreal m_ascent = 0;
    qreal m_widest = 0;
    mutable std::unordered_map<char32_t, Glyph> m_glyphs;
    Place m_anchor;
    Place m_cursor;
    bool m_dragging = false;
    QBasicTimer m_autoScroll;
    QPoint m_lastMouse;
};
