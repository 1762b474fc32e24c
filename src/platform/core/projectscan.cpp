// The project-file reader's field scanning (platform/core/projectscan.h):
// the text check, read in pieces so that a file up to its bound (the
// diversion system's 52.6 MiB) is checked a piece at a time; then the
// fields, split from the bytes read so far and read further only when a
// field runs past them. Splitting works on the bytes, not on decoded text:
// the delimiters are ASCII and never part of a character in UTF-8 or
// GB18030, so only the fields asked for are decoded.
#include "platform/core/projectscan.h"

#include "platform/core/report.h"

#include <QBuffer>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace projectscan {

// Where one field lies in the bytes.
struct FieldSpan {
    qsizetype begin = 0, end = 0;   // its text, quotes left out
    int line = 1;                   // the line it starts on
    bool quoted = false;
    bool isValue() const { return quoted || end > begin; }
};

qint64 readAppend(QIODevice& d, QByteArray& buffer, qint64 want)
{
    if (want <= 0)
        return 0;
    const qsizetype old = buffer.size();
    if (buffer.capacity() < old + want)
        buffer.reserve(std::max(old + qsizetype(want), 2 * buffer.capacity()));
    buffer.resize(old + qsizetype(want));
    const qint64 got = d.read(buffer.data() + old, want);
    buffer.resize(old + qsizetype(std::max<qint64>(got, 0)));
    return got;
}

namespace {

enum class Encoding { Utf8, Gb18030, NotText };

constexpr qsizetype kPiece = 1 << 20;

// Moves `d` to the start of its text and returns the bytes passed: a file
// may begin with a byte-order mark, and in a text read as UTF-8 a second
// mark right after the first reads as none too (as a UTF-8 decoder takes
// the text after the first). Before the encoding is known (NotText) only
// the first is passed.
qint64 seekTextStart(QIODevice& d, Encoding e)
{
    static const QByteArrayView mark("\xEF\xBB\xBF");
    d.seek(0);
    if (d.peek(3) != mark)
        return 0;
    d.seek(3);
    if (e != Encoding::Utf8 || d.peek(3) != mark)
        return 3;
    d.seek(6);
    return 6;
}

// The text of a device read in pieces of about a megabyte, each ending after
// a byte below 0x30 (a line end, a blank, a quote, a comma: never part of a
// character in UTF-8 or GB18030) or at the end, so that each piece decodes
// on its own as the whole would, and no more than a piece is held at once.
// Reads no further than one byte past `limit`.
class Pieces {
public:
    Pieces(QIODevice& d, qint64 limit) : m_d(d), m_limit(limit) {}
    // The next piece (valid until the next call) and whether it is the
    // last; false after the last.
    bool next(QByteArrayView& piece, bool& last)
    {
        if (m_done)
            return false;
        const qsizetype rest = m_buf.size() - m_handed;
        std::memmove(m_buf.data(), m_buf.data() + m_handed, size_t(rest));
        m_buf.resize(rest);
        m_handed = 0;
        while (!m_end && m_buf.size() < kPiece)
            readSome(kPiece - m_buf.size());
        qsizetype from = 0;   // the bytes before it hold no place to cut
        for (;;) {
            if (m_end) {
                piece = m_buf;
                last = true;
                m_done = true;
                return true;
            }
            qsizetype cut = m_buf.size();
            while (cut > from && uchar(m_buf[cut - 1]) >= 0x30)
                --cut;
            if (cut > from) {
                piece = QByteArrayView(m_buf).first(cut);
                last = false;
                m_handed = cut;
                return true;
            }
            from = m_buf.size();
            readSome(kPiece);   // no place to cut yet
        }
    }
    qint64 total() const { return m_total; }
    bool failed() const { return m_failed; }

private:
    void readSome(qint64 n)
    {
        const qint64 got = readAppend(m_d, m_buf, std::min(n, m_limit + 1 - m_total));
        if (got <= 0) {
            m_end = true;
            m_failed = got < 0;
            return;
        }
        m_total += got;
    }

    QIODevice& m_d;
    qint64 m_limit;
    QByteArray m_buf;
    qsizetype m_handed = 0;
    qint64 m_total = 0;
    bool m_end = false, m_done = false, m_failed = false;
};

// Whether a piece decodes without error, into a buffer kept between calls.
bool decodesCleanly(QByteArrayView piece, QStringDecoder& decoder, std::vector<QChar>& buffer)
{
    buffer.resize(size_t(decoder.requiredSpace(piece.size())));
    decoder.appendToBuffer(buffer.data(), piece);
    return !decoder.hasError();
}

// How the text of `d` is to be read: valid UTF-8 as UTF-8, anything else as
// GB18030; NotText for NUL bytes, for text that is neither, and for a UTF-8
// text cut off inside its last character (it would often pass as GB18030
// and read as garbage). `length` is the bytes read, a byte-order mark
// included, one past `limit` for a device that holds more; `failed` a read
// error.
Encoding encodingOf(QIODevice& d, qint64 limit, qint64& length, bool& failed)
{
    const qint64 mark = seekTextStart(d, Encoding::NotText);
    std::vector<QChar> buffer;
    QByteArrayView piece;
    bool last = false;
    bool utf8 = true, headUtf8 = false, nonAscii = false;
    {
        Pieces pieces(d, limit - mark);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        while (pieces.next(piece, last)) {
            if (piece.contains('\0')) {
                length = mark + pieces.total();
                failed = pieces.failed();
                return Encoding::NotText;
            }
            if (!utf8)
                continue;   // NUL bytes still to be looked for
            if (last && !decodesCleanly(piece, decoder, buffer)) {
                // Cut off inside a character: the text before that
                // character valid and not all ASCII.
                qsizetype k = piece.size();
                while (k > 0 && piece.size() - k < 3 && (uchar(piece[k - 1]) & 0xC0) == 0x80)
                    --k;
                if (k > 0 && uchar(piece[k - 1]) >= 0xC0) {
                    const QByteArrayView head = piece.first(k - 1);
                    QStringDecoder again(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
                    headUtf8 = decodesCleanly(head, again, buffer);
                    nonAscii = nonAscii || !isAscii(head);
                }
                utf8 = false;
            } else if (!last) {
                nonAscii = nonAscii || !isAscii(piece);
                utf8 = decodesCleanly(piece, decoder, buffer);
            }
        }
        length = mark + pieces.total();
        failed = pieces.failed();
        if (failed || length > limit || utf8)
            return Encoding::Utf8;
        if (headUtf8 && nonAscii)
            return Encoding::NotText;
    }
    QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return Encoding::NotText;
    seekTextStart(d, Encoding::NotText);
    Pieces pieces(d, limit - mark);
    while (pieces.next(piece, last))
        if (!decodesCleanly(piece, decoder, buffer))
            return Encoding::NotText;
    return Encoding::Gb18030;
}

// Text of a field's bytes (whole characters of a text found clean).
QString fieldText(QByteArrayView bytes, bool gb18030)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), bytes.size());
    // A byte-order mark inside the text is a character like any other.
    const auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    QStringDecoder decoder = gb18030 ? QStringDecoder("GB18030", flags) : QStringDecoder(QStringDecoder::Utf8, flags);
    return decoder.decode(bytes);
}

bool isBlankByte(char c) { return c == ' ' || c == '\t'; }
bool isLineEndByte(char c) { return c == '\r' || c == '\n'; }


enum class Scan { Field, End, More };

// Takes the field at `at` (on line `line`) of `t` and moves both past it
// and its delimiter: Field, or End when nothing but blanks is left. `last`
// tells that `t` holds the text to its end; otherwise a field (or its
// delimiter) that reaches the end of `t` gives More, with nothing moved,
// and is to be taken again from more text.
//
// Leading blanks are skipped; a field that begins with a double quote runs
// to the next one (anything after that up to the next comma or line end is
// dropped); an unquoted field runs to the next comma or line end and loses
// its trailing blanks. The delimiters are ASCII, never part of a character
// in UTF-8 or GB18030, so the bytes split as their text would.
Scan scanField(QByteArrayView t, bool last, qsizetype& at, int& line, FieldSpan& f)
{
    const qsizetype n = t.size();
    qsizetype i = at;
    int ln = line;
    while (i < n && isBlankByte(t[i]))
        ++i;
    if (i >= n) {
        if (!last)
            return Scan::More;
        at = n;
        return Scan::End;   // trailing blanks after the last line end hold no field
    }
    FieldSpan g;
    g.line = ln;
    g.quoted = t[i] == '"';
    if (g.quoted) {
        const qsizetype close = t.sliced(i + 1).indexOf('"');
        if (close < 0 && !last)
            return Scan::More;
        const qsizetype end = close < 0 ? n : i + 1 + close;
        g.begin = i + 1;
        g.end = end;
        // A quoted value may span lines (never written so, but read so).
        for (qsizetype k = i + 1; k < end; ++k)
            if (t[k] == '\n' || (t[k] == '\r' && (k + 1 >= n || t[k + 1] != '\n')))
                ++ln;
        i = close < 0 ? n : end + 1;
        while (i < n && t[i] != ',' && !isLineEndByte(t[i]))
            ++i;
    } else {
        const qsizetype start = i;
        while (i < n && t[i] != ',' && !isLineEndByte(t[i]))
            ++i;
        qsizetype end = i;
        while (end > start && isBlankByte(t[end - 1]))
            --end;
        g.begin = start;
        g.end = end;
    }
    // The delimiter: a comma, or one line end (CR LF counts once); a comma
    // at the end of a line ends the field before it only.
    if (i >= n && !last)
        return Scan::More;
    if (i < n && t[i] == ',') {
        if (i + 1 >= n && !last)
            return Scan::More;
        ++i;
    }
    if (i < n && isLineEndByte(t[i])) {
        if (t[i] == '\r' && i + 1 >= n && !last)
            return Scan::More;
        if (t[i] == '\r' && i + 1 < n && t[i + 1] == '\n')
            ++i;
        ++i;
        ++ln;
    }
    at = i;
    line = ln;
    f = g;
    return Scan::Field;
}

} // namespace

bool decodeText(const QByteArray& bytes, QString& text)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    qint64 length = 0;
    bool failed = false;
    const Encoding e = encodingOf(device, bytes.size(), length, failed);
    if (e == Encoding::NotText)
        return false;
    const QByteArrayView body = QByteArrayView(bytes).sliced(seekTextStart(device, e));
    // The marks are passed: one more is a character like any other.
    const auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    if (e == Encoding::Utf8) {
        QStringDecoder utf8(QStringDecoder::Utf8, flags);
        text = utf8.decode(body);
    } else {
        QStringDecoder gb("GB18030", QStringConverter::Flag::Stateless);
        text = gb.decode(body);
    }
    return true;
}

QStringList splitText(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QStringList fields;
    qsizetype at = 0;
    int line = 1;
    FieldSpan f;
    while (scanField(bytes, true, at, line, f) == Scan::Field)
        fields << fieldText(QByteArrayView(bytes).sliced(f.begin, f.end - f.begin), false);
    return fields;
}

// ---------------------------------------------------------------- scanner

void FieldScanner::clear()
{
    m_device.reset();
    m_bytes.clear();
    m_whole = true;
    m_bodyLength = 0;
    m_gb18030 = false;
    m_fields.clear();
    m_lines.clear();
    m_quoted.clear();
    m_scan = 0;
    m_scanLine = 1;
    m_firstTooLong = -1;
}

FieldScanner::Start FieldScanner::start(std::unique_ptr<QIODevice> device, qint64 maxBytes)
{
    clear();
    // The text is checked whole, piece by piece; its fields are read as they
    // are asked for.
    qint64 length = 0;
    bool failed = false;
    const Encoding e = encodingOf(*device, maxBytes, length, failed);
    if (failed)
        return Start::ReadFailed;
    if (length > maxBytes)
        return Start::TooLarge;
    if (e == Encoding::NotText)
        return Start::NotText;
    m_gb18030 = e == Encoding::Gb18030;
    m_bodyLength = length - seekTextStart(*device, e);
    m_device = std::move(device);
    m_whole = m_bodyLength == 0;
    return Start::Text;
}

bool FieldScanner::readMore()
{
    if (m_whole)
        return false;
    // Twice what is held, at least 64 KB: a long field costs a few reads.
    const qint64 want = std::min<qint64>(std::max<qint64>(64 * 1024, m_bytes.size()), m_bodyLength - m_bytes.size());
    const qint64 got = readAppend(*m_device, m_bytes, want);
    if (got <= 0 || m_bytes.size() >= m_bodyLength)
        m_whole = true;
    return got > 0;
}

bool FieldScanner::scanNext(qsizetype& at, int& line, FieldSpan& f)
{
    for (;;) {
        switch (scanField(m_bytes, m_whole, at, line, f)) {
        case Scan::Field:
            return true;
        case Scan::End:
            return false;
        case Scan::More:
            readMore();
            break;
        }
    }
}

QString FieldScanner::textOf(const FieldSpan& f, qsizetype most) const
{
    return fieldText(QByteArrayView(m_bytes).sliced(f.begin, std::min(f.end - f.begin, most)), m_gb18030);
}

bool FieldScanner::splitTo(int field)
{
    FieldSpan f;
    while (m_fields.size() <= field) {
        if (!scanNext(m_scan, m_scanLine, f))
            return false;
        // A character takes one to four bytes: a field of more than four
        // bytes a character allowed is too long without being decoded.
        const qsizetype bytes = f.end - f.begin;
        QString text = bytes > 4 * kMaxFieldLength ? QString() : textOf(f, bytes);
        if (bytes > 4 * kMaxFieldLength || text.size() > kMaxFieldLength) {
            if (m_firstTooLong < 0)
                m_firstTooLong = int(m_fields.size());
            text.clear();
        }
        m_fields << text;
        m_lines.append(f.line);
        m_quoted.append(f.quoted);
    }
    return field >= 0;
}

const QStringList& FieldScanner::all()
{
    splitTo(std::numeric_limits<int>::max());
    return m_fields;
}

int FieldScanner::lineAfterLast()
{
    splitTo(std::numeric_limits<int>::max());
    return m_lines.isEmpty() ? 1 : m_lines.last() + 1;
}

bool FieldScanner::valueAfter(int from, int* line, QString* text)
{
    for (int k = std::max(from, 0); k < m_fields.size(); ++k)
        if (m_quoted[k] || !m_fields[k].isEmpty()) {
            if (line)
                *line = m_lines[k];
            if (text)
                *text = m_fields[k];
            return true;
        }
    qsizetype at = m_scan;
    int ln = m_scanLine;
    FieldSpan f;
    while (scanNext(at, ln, f))
        if (f.isValue()) {
            if (line)
                *line = f.line;
            // Enough of it for a message (20 characters take at most 80 bytes).
            if (text)
                *text = textOf(f, 256);
            return true;
        }
    return false;
}

int FieldScanner::valueCount()
{
    int last = int(m_fields.size());
    while (last > 0 && !m_quoted[last - 1] && m_fields[last - 1].isEmpty())
        --last;
    int k = int(m_fields.size());
    qsizetype at = m_scan;
    int ln = m_scanLine;
    FieldSpan f;
    while (scanNext(at, ln, f)) {
        ++k;
        if (f.isValue())
            last = k;
    }
    return last;
}

}  // namespace projectscan
