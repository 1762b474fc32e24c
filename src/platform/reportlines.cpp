// The report box's line store (reportlines.h): one pass over each line
// given finds its line ends and counts its columns, eight printable ASCII
// characters at a time (printableAsciiBlock). Which lines given as text are
// kept as bytes is the report's own rule, ReportLine::keptAsBytes, so that a
// line is held the same way in the report and in the box.
#include "platform/reportlines.h"

#include "platform/clipboard.h"
#include "platform/core/report.h"

#include <algorithm>
#include <type_traits>

namespace {

bool endsLine(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; }

// The scan for ASCII: true when the eight characters at `u` are all
// printable ASCII (no tab, no line end, nothing beyond ASCII), so that the
// block is its length in columns.
template <class Char>
inline bool printableAsciiBlock(const Char* u)
{
    unsigned bad = 0;
    for (int k = 0; k < 8; ++k)
        bad |= unsigned(unsigned(u[k]) - 0x20u >= 0x5Fu);
    return bad == 0;
}

} // namespace

void ReportLines::clear()
{
    // The lines shown so far go first: the next report's bytes take the
    // place theirs leave.
    m_head = ReportLine();
    m_body = QList<ReportLine>();
    m_rows = std::make_shared<std::vector<Row>>();
    m_nextOffset = 0;
}

void ReportLines::set(const QString& head, const QList<ReportLine>& lines, CrLf crlf)
{
    clear();
    m_head = ReportLine(head);
    m_body = lines;
    m_rows->reserve(size_t(m_body.size()) + 1);
    addRows(0, crlf);
    for (int s = 1; s <= int(m_body.size()); ++s)
        addRows(s, crlf);
}

void ReportLines::addRows(int s, CrLf crlf)
{
    const ReportLine& l = source(s);
    if (l.heldAsBytes()) {
        // A report's own line: each CR and each LF in it ends a shown line.
        const QByteArray& b = l.asciiBytes();
        addRows(s, reinterpret_cast<const uchar*>(b.constData()), b.size(), CrLf::TwoLineEnds);
        return;
    }
    const QString& t = l.text();
    addRows(s, reinterpret_cast<const char16_t*>(t.utf16()), t.size(), crlf);
    // Only a long ASCII line handed as text is held otherwise than the
    // report holds it (its shown lines lie at the same places in its
    // bytes); a report of byte rows stays shared whole.
    if (ReportLine::keptAsBytes(t)) {
        const ReportLine bytes = ReportLine::ascii(t.toLatin1());
        if (s == 0)
            m_head = bytes;
        else
            m_body[s - 1] = bytes;
    }
}

// The shown lines of source `s`, from its characters (UTF-16 units, or
// ASCII bytes).
template <class Char>
void ReportLines::addRows(int s, const Char* u, qsizetype n, CrLf crlf)
{
    qsizetype start = 0;
    qsizetype i = 0;
    int columns = 0;
    bool tab = false;
    bool plain = true;
    auto endRow = [&](qsizetype end) {
        m_rows->push_back({s, int(start), int(end - start), int(m_nextOffset), tab ? -1 : columns, plain});
        m_nextOffset += end - start + 1;
    };
    for (;;) {
        while (i + 8 <= n && printableAsciiBlock(u + i)) {
            i += 8;
            columns += 8;
        }
        if (i >= n)
            break;
        char32_t c = char32_t(u[i]);
        if (c >= 0x20 && c < 0x7F) {
            ++columns;
            ++i;
            continue;
        }
        if (endsLine(c)) {
            endRow(i);
            i += (crlf == CrLf::OneLineEnd && c == U'\r' && i + 1 < n && u[i + 1] == Char('\n')) ? 2 : 1;
            start = i;
            columns = 0;
            tab = false;
            plain = true;
            continue;
        }
        plain = false;
        if (c == U'\t') {
            tab = true;
            ++i;
            continue;
        }
        qsizetype next = i + 1;
        if constexpr (sizeof(Char) == 2)
            c = codePointAt(u, n, i, &next);
        columns += displayWidth(c);
        i = next;
    }
    endRow(n);
}

QString ReportLines::rowText(int r) const
{
    const Row& row = (*m_rows)[size_t(r)];
    const ReportLine& src = source(row.source);
    if (src.heldAsBytes())
        return QString::fromLatin1(src.asciiBytes().constData() + row.from, row.length);
    if (row.from == 0 && row.length == src.text().size())
        return src.text();
    return src.text().mid(row.from, row.length);
}

qsizetype ReportLines::heldTextBytes() const
{
    qsizetype bytes = 0;
    for (int s = 0; s <= int(m_body.size()); ++s) {
        const ReportLine& src = source(s);
        bytes += src.heldAsBytes() ? src.asciiBytes().size() : src.text().size() * qsizetype(sizeof(QChar));
    }
    return bytes;
}

int ReportLines::rowOfOffset(qsizetype offset) const
{
    const auto after = std::upper_bound(m_rows->begin(), m_rows->end(), offset,
                                        [](qsizetype o, const Row& r) { return o < r.offset; });
    return std::max(0, int(after - m_rows->begin()) - 1);
}

namespace {

// The pieces of text a line gives, appended as UTF-8 or as text.
void put(QByteArray& utf8, const char* ascii, qsizetype n) { utf8.append(ascii, n); }
void put(QString& text, const char* ascii, qsizetype n) { text.append(QLatin1StringView(ascii, n)); }
void put(QByteArray& utf8, QStringView t) { appendUtf8(utf8, t); }
void put(QString& text, QStringView t) { text.append(t); }

bool needsEscape(char c) { return c == '<' || c == '>' || c == '&' || c == '"'; }

// The bytes that `t`'s UTF-8 takes beyond one a character (UTF-16 unit).
qsizetype utf8Extra(QStringView t)
{
    qsizetype extra = 0;
    for (const QChar c : t)
        extra += c.unicode() < 0x80 ? 0 : c.unicode() < 0x800 || c.isSurrogate() ? 1 : 2;
    return extra;
}

} // namespace

void ReportLines::appendText(QByteArray& utf8, int fromRow, int fromIndex, int toRow, int toIndex, Form form) const
{
    appendTextTo(utf8, fromRow, fromIndex, toRow, toIndex, form);
}

void ReportLines::appendText(QString& text, int fromRow, int fromIndex, int toRow, int toIndex, Form form) const
{
    appendTextTo(text, fromRow, fromIndex, toRow, toIndex, form);
}

template <class Out>
void ReportLines::appendTextTo(Out& out, int fromRow, int fromIndex, int toRow, int toIndex, Form form) const
{
    toRow = std::min(toRow, rowCount() - 1);
    if (fromRow > toRow)
        return;
    // The size written, found first, so that the text is written without
    // a reallocation (which would hold it twice for a moment): a byte row's
    // piece as it is, a line of text's as its UTF-8 or its characters.
    qsizetype size = out.size();
    for (int r = fromRow; r <= toRow; ++r) {
        const Row& rw = row(r);
        const int a = r == fromRow ? std::min(fromIndex, rw.length) : 0;
        const int b = r == toRow ? std::min(toIndex, rw.length) : rw.length;
        size += (r != fromRow) + std::max(b - a, 0);
        const ReportLine& src = source(rw.source);
        if constexpr (std::is_same_v<Out, QByteArray>) {
            if (!src.heldAsBytes() && b > a)
                size += utf8Extra(QStringView(src.text()).mid(rw.from + a, b - a));
        }
    }
    out.reserve(size);
    for (int r = fromRow; r <= toRow; ++r) {
        const Row& rw = row(r);
        const int a = r == fromRow ? std::min(fromIndex, rw.length) : 0;
        const int b = r == toRow ? std::min(toIndex, rw.length) : rw.length;
        if (r != fromRow)
            put(out, "\n", 1);
        if (b <= a)
            continue;
        const ReportLine& src = source(rw.source);
        if (src.heldAsBytes()) {
            const char* bytes = src.asciiBytes().constData() + rw.from + a;
            if (form == Form::Html && std::any_of(bytes, bytes + (b - a), needsEscape))
                put(out, QString::fromLatin1(bytes, b - a).toHtmlEscaped());
            else
                put(out, bytes, b - a);
            continue;
        }
        const QStringView piece = QStringView(src.text()).mid(rw.from + a, b - a);
        if (form == Form::Plain && !piece.contains(QChar(QChar::Nbsp))) {
            put(out, piece);
            continue;
        }
        QString t = piece.toString();
        t.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
        put(out, form == Form::Html ? t.toHtmlEscaped() : t);
    }
}
