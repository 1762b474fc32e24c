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
#pragma once

#include <QByteArray>
#include <QString>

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
    void reserve(qsizetype lines);
    // Adds a line as given: every line end in it ends a shown line.
    void add(const QString& text, CrLf crlf);
    // The same for a line of ASCII bytes, kept as they are.
    void add(const QByteArray& ascii);

    // The shown lines: one at least for every line added.
    int rowCount() const { return int(m_rows.size()); }
    const Row& row(int r) const { return m_rows[size_t(r)]; }
    QString rowText(int r) const;
    // The bytes held for the text, the line table not counted.
    qsizetype heldTextBytes() const;
    // The shown line holding character `offset` of the lines joined by LF
    // (a line end belongs to the line it ends).
    int rowOfOffset(qsizetype offset) const;

private:
    // A line as given: its text, or its ASCII bytes.
    struct Source {
        QString wide;
        QByteArray narrow;
    };

    template <class Char>
    void addRows(const Char* u, qsizetype n, CrLf crlf);

    std::vector<Source> m_sources;
    std::vector<Row> m_rows;
    qsizetype m_nextOffset = 0;
};
