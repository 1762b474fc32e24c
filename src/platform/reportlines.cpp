// The report box's line store (reportlines.h): one pass over each line
// given finds its line ends and counts its columns, eight printable ASCII
// characters at a time (printableAsciiBlock). Which lines given as text are
// kept as bytes is the report's own rule, ReportLine::keptAsBytes, so that a
// line is held the same way in the report and in the box.
#include "platform/reportlines.h"

#include "platform/core/report.h"

#include <algorithm>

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
    m_sources.clear();
    m_sources.shrink_to_fit();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_nextOffset = 0;
}

void ReportLines::reserve(qsizetype lines)
{
    m_sources.reserve(size_t(lines));
    m_rows.reserve(size_t(lines));
}

// The shown lines of the source about to be added, from its characters
// (UTF-16 units, or ASCII bytes).
template <class Char>
void ReportLines::addRows(const Char* u, qsizetype n, CrLf crlf)
{
    const int s = int(m_sources.size());
    qsizetype start = 0;
    qsizetype i = 0;
    int columns = 0;
    bool tab = false;
    bool plain = true;
    auto endRow = [&](qsizetype end) {
        m_rows.push_back({s, int(start), int(end - start), int(m_nextOffset), tab ? -1 : columns, plain});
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

void ReportLines::add(const QString& text, CrLf crlf)
{
    addRows(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), crlf);
    if (ReportLine::keptAsBytes(text))
        m_sources.push_back({QString(), text.toLatin1()});
    else
        m_sources.push_back({text, QByteArray()});
}

void ReportLines::add(const QByteArray& ascii)
{
    // A report's own line: each CR and each LF in it ends a shown line.
    addRows(reinterpret_cast<const uchar*>(ascii.constData()), ascii.size(), CrLf::TwoLineEnds);
    m_sources.push_back({QString(), ascii});
}

QString ReportLines::rowText(int r) const
{
    const Row& row = m_rows[size_t(r)];
    const Source& src = m_sources[size_t(row.source)];
    if (!src.narrow.isNull())
        return QString::fromLatin1(src.narrow.constData() + row.from, row.length);
    if (row.from == 0 && row.length == src.wide.size())
        return src.wide;
    return src.wide.mid(row.from, row.length);
}

qsizetype ReportLines::heldTextBytes() const
{
    qsizetype bytes = 0;
    for (const Source& src : m_sources)
        bytes += src.narrow.isNull() ? src.wide.size() * qsizetype(sizeof(QChar)) : src.narrow.size();
    return bytes;
}

int ReportLines::rowOfOffset(qsizetype offset) const
{
    const auto after = std::upper_bound(m_rows.begin(), m_rows.end(), offset,
                                        [](qsizetype o, const Row& r) { return o < r.offset; });
    return std::max(0, int(after - m_rows.begin()) - 1);
}
