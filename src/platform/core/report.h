// Text reports of the calculators: the report writer, its lines (text, or
// the bytes of an ASCII row), the display width its fixed-layout columns
// are counted in, and the text the report box shows. The number forms the
// lines are written in are numfmt:: (platform/core/numberformat.h,
// included here).
//
//     ReportWriter rep;
//     rep.header(projectName, QStringLiteral("明渠均匀流"));
//     rep.line(QStringLiteral("一、已知参数"));
//     rep.line(QStringLiteral("流量Q=") + numfmt::fRegPlain(q) + QStringLiteral("(m3/s)"));
//     QString err;
//     if (!rep.save(reportPath, &err)) { showMessage(...err...); return; }
//     showReportLines(txt2, rep.reportLines(), QImage());
//
// QtCore only; no window code.
#pragma once

#include "platform/core/clock.h"
#include "platform/core/numberformat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

// True when `bytes` holds ASCII alone (no byte of 0x80 or above), or when
// `text` holds ASCII alone (no UTF-16 unit of 0x80 or above). Checked eight
// bytes at a time: a row of a long table is checked in passing.
bool isAscii(QByteArrayView bytes);
bool isAscii(QStringView text);

// Columns of fixed-layout reports are counted by display width, the columns
// the report box draws a character in (platform/fixedfont.h):
//   - one column: ASCII, and the letters, signs and punctuation of the
//     alphabetic scripts (Latin beyond ASCII, Greek, Cyrillic: ρ θ λ ° ±),
//     the dashes, quotes and primes, super- and subscripts;
//   - no column: combining marks and zero-width format characters;
//   - two columns: Chinese characters, full-width forms and punctuation, and
//     the symbols the font draws wide: ellipsis, ※, ℃, Roman numerals,
//     arrows, mathematical operators, box drawing, shapes.
// The font draws some one-column characters a little narrower or wider
// than a column; the report box fits them into their columns.
int displayWidth(char32_t c);
int displayWidth(const QString& text);

// One report line built from items, some placed at a 1-based start column.
// If the line has already passed that column, the item starts at that column
// of a new line; the line can therefore become several lines.
class ColumnLine {
public:
    ColumnLine& put(const QString& item);
    ColumnLine& at(int column, const QString& item);
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines{QString()};
};

// One line of a report: a text, or the bytes of a line of ASCII alone, as
// the long rows of a table of numbers are kept (one byte a character, and
// the file's bytes as they stand).
class ReportLine {
public:
    ReportLine(const QString& text = QString()) : m_text(text) {}
    // `bytes` must hold ASCII alone.
    static ReportLine ascii(const QByteArray& bytes);
    // Whether a line handed as text is held as bytes, one a character, by
    // whoever holds many lines (the report box): when it is ASCII alone (its
    // bytes are then the file's bytes too) and at least 64 characters long
    // (a shorter line costs more to convert than it saves). A line handed as
    // ASCII bytes stays bytes whatever its length.
    static bool keptAsBytes(QStringView text);

    // Whether the line is held as its ASCII bytes (asciiBytes()) rather than
    // as text (text()).
    bool heldAsBytes() const { return !m_ascii.isNull(); }
    const QByteArray& asciiBytes() const { return m_ascii; }
    // The text of a line that is not held as bytes.
    const QString& text() const { return m_text; }
    QString toString() const;

private:
    QString m_text;
    QByteArray m_ascii;
};

class ReportWriter {
public:
    // The common head: "本工程采用《TarnwickQuorbel 2010》进行计算",
    // "计算日期：" date, two blanks, time, "工程名称：" name, and
    // "计算类型：" type unless `calcType` is null.
    void header(const QString& projectName, const QString& calcType = QString(),
                const QDateTime& when = clockNow());
    // The same head with "计算类型：" before "工程名称：", as the diversion
    // calculators write it.
    void headerTypeFirst(const QString& projectName, const QString& calcType,
                         const QDateTime& when = clockNow());

    void line(const QString& text = QString());
    void line(const ColumnLine& l);
    // A row of `size` bytes of ASCII alone (asserted), kept as bytes in the
    // report, the file and the report box: the rows of a long table of
    // numbers, built with numfmt::appendFixed(). A line beyond ASCII goes
    // through line().
    void asciiRow(const char* data, qsizetype size);
    void blank(int count = 1);

    QStringList lines() const;
    const QList<ReportLine>& reportLines() const { return m_lines; }
    void clear() { m_lines.clear(); }

    // The file's bytes: UTF-8, every line ended by CR LF.
    QByteArray bytes() const;
    // Writes the report through a temporary file renamed over the old one;
    // a failed write leaves no half report. Returns false with a Chinese
    // text naming the path in `error`.
    bool save(const QString& path, QString* error = nullptr) const;

    // The text the window shows: "【计算说明书】" and the lines as they stand.
    QString windowText() const;

private:
    void headerStart(const QDateTime& when);

    QList<ReportLine> m_lines;
};

// The handbook most reports cite after "参考资料：", by title, edition,
// publisher and year (a reference line names a book, never a person).
QString hydraulicsHandbookReference();

// "【计算说明书】" followed by `lines`, joined by "\n"; a carriage return
// alone inside a line also ends a line.
QString reportWindowText(const QStringList& lines);
// The first line of that text, "【计算说明书】".
QString reportWindowHead();
