// Text reports of the calculators and the number forms they are written in.
//
//     ReportWriter rep;
//     rep.header(projectName, QStringLiteral("明渠均匀流"));
//     rep.line(QStringLiteral("一、已知参数"));
//     rep.line(QStringLiteral("流量Q=") + numfmt::fRegPlain(q) + QStringLiteral("(m3/s)"));
//     QString err;
//     if (!rep.save(reportPath, &err)) { showMessage(...err...); return; }
//     showReportLines(txt2, rep.reportLines(), QImage());
//
// Number forms follow a simplified-Chinese regional setting: two default
// decimals, "," grouping in threes, "-" before a negative number, a zero
// before the decimal point.
//
// QtCore only; no window code.
#pragma once

#include "platform/core/clock.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <string>

namespace numfmt {

// Fixed decimals. The value's shortest decimal form (the fewest digits that
// read back to the same float or double) is rounded half away from zero, so
// 1.2345f gives "1.235" although the float lies just below 1.2345. A value
// that rounds to zero carries no sign.
QString fixed(float v, int decimals, bool grouped);
QString fixed(double v, int decimals, bool grouped);
inline QString fixed(int v, int decimals, bool grouped) { return fixed(double(v), decimals, grouped); }
// Appends fixed(v, decimals, grouped) to `out`, the same text, without a
// string of its own for most values: for long tables written cell by cell.
void appendFixed(QString& out, double v, int decimals, bool grouped);
// The same onto a byte string (the text is ASCII).
void appendFixed(std::string& out, double v, int decimals, bool grouped);

// The value fixed(v, 3, false) reads back as, found by arithmetic without
// writing or parsing text (a step length kept to three decimals for every
// section of a profile). Identical to parsing that text for every finite
// float: the nearest three-decimal value unless v reads as a half of the
// third decimal in its shortest form (1.2345f lies just below 1.2345 and
// still rounds up, as the text does). A non-finite v comes back as it is.
float roundedTo3(float v);

// The regional default number of decimals.
constexpr int kRegionalDecimals = 2;

// The named forms of the reports.
inline QString fReg(float v) { return fixed(v, kRegionalDecimals, true); }
inline QString fRegPlain(float v) { return fixed(v, kRegionalDecimals, false); }
inline QString f3(float v) { return fixed(v, 3, true); }
inline QString f3Plain(float v) { return fixed(v, 3, false); }
inline QString f5(float v) { return fixed(v, 5, true); }
inline QString f6(float v) { return fixed(v, 6, true); }
inline QString f6Plain(float v) { return fixed(v, 6, false); }

// The general form of a single-precision number as a report or a caption
// shows it: up to seven significant digits, no trailing zeros, exponent form
// ("1E+08", "1.234568E+07", "1E-05") from ten million on and below 0.0001.
//
// generalText: no leading blank, a zero before the point ("0.5", "-0.25").
QString generalText(float v);
// generalForm: a blank for a non-negative value or "-", no zero before the
// point (" .5", "-1.25", " 12.345", " 1234567").
QString generalForm(float v);
QString generalForm(int v);
// printedNumber: a number item of a report line: generalForm and one blank
// after it (" 500 ").
QString printedNumber(float v);
QString printedNumber(int v);

// Number forms of reports that cut rather than round (the wave run-up
// calculator and its helpers).
//
// itemText: a number item, a blank (a minus sign for a negative value),
// generalText of the magnitude and one more blank (" 0.306 ", "-1.5 ").
QString itemText(float v);
// cutText: v cut to `decimals` decimals, floor(10^n·t)/10^n taken exactly
// on the decimal value t of generalText(v) (0.28999999f gives "0.29" at two
// decimals, -1.2345f gives "-1.235" at three), written as generalText.
QString cutText(float v, int decimals);
// The same for a double, cut from its 15-significant-digit text.
QString cutText(double v, int decimals);
// The cut value itself, for a cut value that feeds another box.
float cutValue(float v, int decimals);

// Date and time as a simplified-Chinese system writes them: "2026/12/12",
// "9:05:03".
QString shortDate(const QDate& d);
QString longTime(const QTime& t);

} // namespace numfmt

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

    bool isAscii() const { return !m_ascii.isNull(); }
    const QByteArray& asciiBytes() const { return m_ascii; }
    // The text of a line that is not ASCII bytes.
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
    // A line of `size` bytes of Latin-1 text, kept as bytes when they are
    // ASCII: the rows of a long table of numbers.
    void latin1Line(const char* data, qsizetype size);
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
