// The lines the report box shows, kept apart from how they are drawn and
// selected. A report of many thousands of long lines is held as the lines it
// was written as, never gathered into one document: adding a line finds its
// line ends and counts its columns in one pass, and the box asks for a line's
// text only when it draws, measures or copies it. A long ASCII line
// (the tables of numbers that make a report long) is kept one byte a
// character, by the report's own rule (ReportLine::keptAsBytes); any other
// line is held as it is, shared with the report.
// The drawing (reportview.cpp) and the selection (reportviewselection.cpp)
// work on the shown lines this store gives; neither knows how they are held.
// A copy of the store is a snapshot that costs nothing: it shares the lines
// and the line table, which set() makes anew and never changes afterwards;
// a copy or a selection put on the clipboard keeps one and writes its text
// from it only when a paste asks for it.
#pragma once

#include "platform/core/report.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

// How a CR followed by an LF ends lines. A report's own lines end a shown
// line at each of them, as the report read back from its file shows; a text
// handed whole takes the pair as one line end, as a text box does.
enum class CrLf { TwoLineEnds, OneLineEnd };

// The character at `i` of the `n` UTF-16 units at `u`, a surrogate pair read
// whole; `next` is where the following character starts.
inline char32_t codePointAt(const char16_t* u, qsizetype n, qsizetype i, qsizetype* next)
{
    const char16_t c = u[i];
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
        *next = i + 2;
        return QChar::surrogateToUcs4(c, u[i + 1]);
    }
    *next = i + 1;
    return c;
}

inline char32_t codePointAt(QStringView s, qsizetype i, qsizetype* next)
{
    return codePointAt(reinterpret_cast<const char16_t*>(s.utf16()), s.size(), i, next);
}

class ReportLines {
public:
    // One shown line: a piece of a line as given.
    struct Row {
        int source;
        int from;
        int length;
        int offset;   // where it starts in the lines joined by LF
        int columns;  // its width in columns; -1 when it holds a tab
        bool plain;   // printable ASCII only: one column a character
    };

    void clear();
    // Shows `head`, then a report's lines. The lines are shared with the
    // report, not copied: a report's ASCII rows are held once, by both. A
    // long ASCII line handed as text (ReportLine::keptAsBytes) is held as
    // its bytes instead. Every line end in a line ends a shown line; a CR LF
    // pair ends one or two as `crlf` says.
    void set(const QString& head, const QList<ReportLine>& lines, CrLf crlf);

    // The shown lines: one at least for every line added.
    int rowCount() const { return int(m_rows->size()); }
    const Row& row(int r) const { return (*m_rows)[size_t(r)]; }
    QString rowText(int r) const;
    // How appendText() writes the text: as it is, or escaped for HTML.
    enum class Form { Plain, Html };
    // Appends the text from character `fromIndex` of shown line `fromRow` to
    // character `toIndex` of shown line `toRow` (each index at most its
    // line's length), the lines joined by LF and a no-break space written
    // as a space, as a text box gives its text: as UTF-8, or as text.
    void appendText(QByteArray& utf8, int fromRow, int fromIndex, int toRow, int toIndex, Form form) const;
    void appendText(QString& text, int fromRow, int fromIndex, int toRow, int toIndex, Form form) const;
    // The bytes held for the text, the line table not counted.
    qsizetype heldTextBytes() const;
    // The shown line holding character `offset` of the lines joined by LF
    // (a line end belongs to the line it ends).
    int rowOfOffset(qsizetype offset) const;

private:
    // A line as given (0 the head, then the report's lines): its text, or
    // its ASCII bytes.
    const ReportLine& source(int s) const { return s == 0 ? m_head : m_body[s - 1]; }

    template <class Char>
    void addRows(int source, const Char* u, qsizetype n, CrLf crlf);
    void addRows(int source, CrLf crlf);
    template <class Out>
    void appendTextTo(Out& out, int fromRow, int fromIndex, int toRow, int toIndex, Form form) const;

    ReportLine m_head;
    QList<ReportLine> m_body;
    // Made anew by set(), never changed once made: copies share it.
    std::shared_ptr<std::vector<Row>> m_rows = std::make_shared<std::vector<Row>>();
    qsizetype m_nextOffset = 0;
};
