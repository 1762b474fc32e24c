#include "platform/core/projectfile.h"

#include "platform/core/atomicfile.h"

#include <QBuffer>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

QString shortestText(float v)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

// Hands a failure's text to the caller, when it asked for one.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// ---------------------------------------------------------------- writer

ProjectFileWriter& ProjectFileWriter::add(const QString& text, const QString& label)
{
    m_values.append({text, label, true});
    return *this;
}

ProjectFileWriter& ProjectFileWriter::add(int value, const QString& label)
{
    return add(QString::number(value), label);
}

ProjectFileWriter& ProjectFileWriter::addBare(float value)
{
    m_values.append({shortestText(value), QString(), false});
    return *this;
}

ProjectFileWriter& ProjectFileWriter::addBare(int value)
{
    m_values.append({QString::number(value), QString(), false});
    return *this;
}

ProjectFileWriter& ProjectFileWriter::addEmptyLine()
{
    m_values.append({QString(), QString(), false});
    return *this;
}

QByteArray ProjectFileWriter::bytes(QString* error) const
{
    QString text;
    for (int i = 0; i < m_values.size(); ++i) {
        const Value& v = m_values[i];
        if (v.text.contains(QLatin1Char('"'))) {
            if (error) {
                const QString who = v.label.isEmpty()
                    ? QStringLiteral("第%1项数据“%2”").arg(i + 1).arg(v.text)
                    : QStringLiteral("“%1”的值“%2”").arg(v.label, v.text);
                *error = QStringLiteral("%1中含有双引号，工程数据无法保存，请删除双引号后重试。")
                             .arg(who);
            }
            return QByteArray();
        }
        if (v.quoted)
            text += QLatin1Char('"') + v.text + QLatin1Char('"');
        else
            text += v.text;
        text += QLatin1String("\r\n");
    }
    if (error)
        error->clear();
    return text.toUtf8();
}

bool ProjectFileWriter::save(const QString& path, QString* error) const
{
    QString err;
    const QByteArray data = bytes(&err);
    if (!err.isEmpty())
        return fail(error, err);
    return writeFileAtomically(path, data, error);
}

// ---------------------------------------------------------------- reader

namespace {

enum class Encoding { Utf8, Gb18030, NotText };

const char kBom[] = "\xEF\xBB\xBF";
constexpr qsizetype kPiece = 1 << 20;

bool hasNonAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (uchar(c) >= 0x80)
            return true;
    return false;
}

// Moves `d` to its start, past a byte-order mark: what follows is the text.
qint64 skipBom(QIODevice& d)
{
    d.seek(0);
    if (d.peek(3) != QByteArrayView(kBom))
        return 0;
    d.seek(3);
    return 3;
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
        const qint64 want = std::min(n, m_limit + 1 - m_total);
        const qsizetype old = m_buf.size();
        if (want <= 0) {
            m_end = true;
            return;
        }
        if (m_buf.capacity() < old + want)
            m_buf.reserve(std::max(old + qsizetype(want), 2 * m_buf.capacity()));
        m_buf.resize(old + qsizetype(want));
        const qint64 got = m_d.read(m_buf.data() + old, want);
        m_buf.resize(old + qsizetype(std::max<qint64>(got, 0)));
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

// How the text of `d` (after a byte-order mark) is to be read: valid UTF-8
// as UTF-8, anything else as GB18030; NotText for NUL bytes, for text that
// is neither, and for a UTF-8 text cut off inside its last character (it
// would often pass as GB18030 and read as garbage). `length` is the bytes
// read, one past `limit` for a device that holds more; `failed` a read
// error.
Encoding encodingOf(QIODevice& d, qint64 limit, qint64& length, bool& failed)
{
    std::vector<QChar> buffer;
    QByteArrayView piece;
    bool last = false;
    bool utf8 = true, headUtf8 = false, nonAscii = false;
    {
        Pieces pieces(d, limit - skipBom(d));
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        while (pieces.next(piece, last)) {
            if (piece.contains('\0')) {
                length = pieces.total();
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
                    nonAscii = nonAscii || hasNonAscii(head);
                }
                utf8 = false;
            } else if (!last) {
                nonAscii = nonAscii || hasNonAscii(piece);
                utf8 = decodesCleanly(piece, decoder, buffer);
            }
        }
        length = pieces.total();
        failed = pieces.failed();
        if (failed || length > limit || utf8)
            return Encoding::Utf8;
        if (headUtf8 && nonAscii)
            return Encoding::NotText;
    }
    QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return Encoding::NotText;
    Pieces pieces(d, limit - skipBom(d));
    while (pieces.next(piece, last))
        if (!decodesCleanly(piece, decoder, buffer))
            return Encoding::NotText;
    return Encoding::Gb18030;
}

// Text of a field's bytes (whole characters of a text found clean).
QString fieldText(QByteArrayView bytes, bool gb18030)
{
    if (!hasNonAscii(bytes))
        return QString::fromLatin1(bytes.data(), bytes.size());
    // A byte-order mark inside the text is a character like any other.
    const auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    QStringDecoder decoder = gb18030 ? QStringDecoder("GB18030", flags) : QStringDecoder(QStringDecoder::Utf8, flags);
    return decoder.decode(bytes);
}

bool isBlankByte(char c) { return c == ' ' || c == '\t'; }
bool isLineEndByte(char c) { return c == '\r' || c == '\n'; }

// Where one field lies in the bytes.
struct FieldSpan {
    qsizetype begin = 0, end = 0;   // its text, quotes left out
    int line = 1;                   // the line it starts on
    bool quoted = false;
    bool isValue() const { return quoted || end > begin; }
};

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

// The next field of `bytes` as scanField() takes it, calling `more` to read
// more text for as long as the field runs past what `bytes` holds; false at
// the end.
template <class More>
bool scanNext(const QByteArray& bytes, const bool& whole, More more, qsizetype& at, int& line, FieldSpan& f)
{
    for (;;) {
        switch (scanField(bytes, whole, at, line, f)) {
        case Scan::Field:
            return true;
        case Scan::End:
            return false;
        case Scan::More:
            more();
            break;
        }
    }
}

// A value as an error text shows it: cut short when long.
QString shown(const QString& value)
{
    return value.size() > 20 ? value.left(20) + QStringLiteral("…") : value;
}

QString refusalText(const QString& path, int line, const QString& what)
{
    return QStringLiteral("工程数据文件“%1”第%2行%3，文件未能打开。").arg(path, QString::number(line), what);
}

QString tooLargeText(const QString& path, qint64 maxBytes)
{
    return QStringLiteral("工程数据文件“%1”过大（超过%2字节，此类工程数据文件不会这样大），文件未能打开。")
        .arg(path, QString::number(maxBytes));
}

} // namespace

qint64 projectSizeBound(qint64 values)
{
    const qint64 bound = 64 * 1024 + values * 64;
    return bound > kMaxProjectFileBytes ? kMaxProjectFileBytes : bound;
}

bool ProjectFileReader::decode(const QByteArray& bytes, QString& text)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    qint64 length = 0;
    bool failed = false;
    const Encoding e = encodingOf(device, bytes.size(), length, failed);
    if (e == Encoding::NotText)
        return false;
    const QByteArrayView body = QByteArrayView(bytes).sliced(bytes.startsWith(kBom) ? 3 : 0);
    if (e == Encoding::Utf8) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        text = utf8.decode(body);
    } else {
        QStringDecoder gb("GB18030", QStringConverter::Flag::Stateless);
        text = gb.decode(body);
    }
    return true;
}

QStringList ProjectFileReader::splitFields(const QString& text)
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

void ProjectFileReader::reset(const QString& path)
{
    m_path = path;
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
    m_pos = 0;
}

bool ProjectFileReader::open(const QString& path, QString* error, qint64 maxBytes)
{
    reset(path);
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("无法打开文件“%1”。").arg(path));
    // Refused by its size before it is read whole.
    if (f->size() > maxBytes)
        return fail(error, tooLargeText(path, maxBytes));
    if (!f->isSequential())
        return start(std::move(f), error, maxBytes);
    // A device that cannot be read twice is held in memory, read in small
    // pieces no further than one byte past the bound.
    QByteArray data;
    for (;;) {
        const qint64 want = std::min<qint64>(64 * 1024, maxBytes + 1 - data.size());
        if (want <= 0)
            break;
        const qsizetype old = data.size();
        data.resize(old + qsizetype(want));
        const qint64 got = f->read(data.data() + old, want);
        data.resize(old + qsizetype(std::max<qint64>(got, 0)));
        if (got < 0)
            return fail(error, QStringLiteral("无法读取文件“%1”。").arg(path));
        if (got == 0)
            break;
    }
    return openBytes(data, path, error, maxBytes);
}

bool ProjectFileReader::openBytes(const QByteArray& bytes, const QString& path, QString* error,
                                  qint64 maxBytes)
{
    reset(path);
    if (bytes.size() > maxBytes)
        return fail(error, tooLargeText(path, maxBytes));
    auto b = std::make_unique<QBuffer>();
    b->setData(bytes);
    b->open(QIODevice::ReadOnly);
    return start(std::move(b), error, maxBytes);
}

bool ProjectFileReader::start(std::unique_ptr<QIODevice> device, QString* error, qint64 maxBytes)
{
    // The text is checked whole, piece by piece; its fields are read as they
    // are asked for.
    qint64 length = 0;
    bool failed = false;
    const Encoding e = encodingOf(*device, maxBytes, length, failed);
    if (failed)
        return fail(error, QStringLiteral("无法读取文件“%1”。").arg(m_path));
    const qint64 bom = skipBom(*device);
    if (length + bom > maxBytes)
        return fail(error, tooLargeText(m_path, maxBytes));
    if (e == Encoding::NotText)
        return fail(error, QStringLiteral("文件“%1”不是工程数据文件。").arg(m_path));
    m_gb18030 = e == Encoding::Gb18030;
    m_bodyLength = length;
    // A second mark right after the first reads as none, as UTF-8 text
    // decoded whole would.
    if (e == Encoding::Utf8 && bom > 0 && device->peek(3) == QByteArrayView(kBom)) {
        device->seek(6);
        m_bodyLength -= 3;
    }
    m_device = std::move(device);
    m_whole = m_bodyLength == 0;
    if (error)
        error->clear();
    return true;
}

bool ProjectFileReader::readMore() const
{
    if (m_whole)
        return false;
    // Twice what is held, at least 64 KB: a long field costs a few reads.
    const qint64 want = std::min<qint64>(std::max<qint64>(64 * 1024, m_bytes.size()), m_bodyLength - m_bytes.size());
    const qsizetype old = m_bytes.size();
    m_bytes.resize(old + qsizetype(want));
    const qint64 got = want > 0 ? m_device->read(m_bytes.data() + old, want) : 0;
    m_bytes.resize(old + qsizetype(std::max<qint64>(got, 0)));
    if (got <= 0 || m_bytes.size() >= m_bodyLength)
        m_whole = true;
    return got > 0;
}

bool ProjectFileReader::splitTo(int field) const
{
    FieldSpan f;
    while (m_fields.size() <= field) {
        if (!scanNext(m_bytes, m_whole, [this] { readMore(); }, m_scan, m_scanLine, f))
            return false;
        m_fields << fieldText(QByteArrayView(m_bytes).sliced(f.begin, f.end - f.begin), m_gb18030);
        m_lines.append(f.line);
        m_quoted.append(f.quoted);
    }
    return field >= 0;
}

const QStringList& ProjectFileReader::fields() const
{
    splitTo(std::numeric_limits<int>::max());
    return m_fields;
}

int ProjectFileReader::lineOf(int field) const
{
    if (field >= 0 && splitTo(field))
        return m_lines[field];
    // Past the end: the line after the last field's line (or the first).
    splitTo(std::numeric_limits<int>::max());
    return m_lines.isEmpty() ? 1 : m_lines.last() + 1;
}

bool ProjectFileReader::refuseAt(int field, const QString& what, QString* error) const
{
    return fail(error, refusalText(m_path, lineOf(field), what));
}

bool ProjectFileReader::valueAfter(int from, int* line, QString* text) const
{
    for (int k = std::max(from, 0); k < m_fields.size(); ++k)
        if (m_quoted[k] || !m_fields[k].isEmpty()) {
            if (line)
                *line = m_lines[k];
            if (text)
                *text = m_fields[k];
            return true;
        }
    // Beyond the fields split so far: looked at, not kept, so that a long
    // run of blank lines costs no list of fields.
    qsizetype at = m_scan;
    int ln = m_scanLine;
    FieldSpan f;
    while (scanNext(m_bytes, m_whole, [this] { readMore(); }, at, ln, f))
        if (f.isValue()) {
            if (line)
                *line = f.line;
            // Enough of it for the message (20 characters take at most 80 bytes).
            if (text)
                *text = fieldText(QByteArrayView(m_bytes).sliced(f.begin, std::min<qsizetype>(f.end - f.begin, 256)),
                                  m_gb18030);
            return true;
        }
    return false;
}

int ProjectFileReader::valueCount() const
{
    int last = int(m_fields.size());
    while (last > 0 && !m_quoted[last - 1] && m_fields[last - 1].isEmpty())
        --last;
    int k = int(m_fields.size());
    qsizetype at = m_scan;
    int ln = m_scanLine;
    FieldSpan f;
    while (scanNext(m_bytes, m_whole, [this] { readMore(); }, at, ln, f)) {
        ++k;
        if (f.isValue())
            last = k;
    }
    return last;
}

bool ProjectFileReader::atEnd() const { return !valueAfter(m_pos, nullptr, nullptr); }

bool ProjectFileReader::finish(QString* error) const
{
    int line = 0;
    QString text;
    if (valueAfter(m_pos, &line, &text))
        return fail(error, refusalText(m_path, line,
                                       QStringLiteral("起有多余的数据“%1”（此类工程数据到第%2行已结束）")
                                           .arg(shown(text), QString::number(m_pos > 0 ? lineOf(m_pos - 1) : 0))));
    if (error)
        error->clear();
    return true;
}

bool ProjectFileReader::take(QString& raw, QString* error)
{
    if (!splitTo(m_pos))
        return fail(error, QStringLiteral("工程数据文件“%1”比预期的短：第%2行缺少数据，文件未能打开。")
                               .arg(m_path, QString::number(lineOf(m_pos))));
    raw = m_fields[m_pos];
    return true;
}

bool ProjectFileReader::next(QString& value, QString* error)
{
    QString raw;
    if (!take(raw, error))
        return false;
    value = raw;
    ++m_pos;
    return true;
}

template <class T, class Parse>
bool ProjectFileReader::nextParsed(T& value, QString* error, const QString& kind, Parse parse)
{
    QString raw;
    if (!take(raw, error))
        return false;
    bool ok = false;
    const T v = parse(raw.trimmed(), &ok);
    if (!ok)
        return refuseAt(m_pos, QStringLiteral("的数据“%1”不是").arg(shown(raw)) + kind, error);
    value = v;
    ++m_pos;
    return true;
}

bool ProjectFileReader::nextInt(int& value, QString* error)
{
    return nextParsed(value, error, QStringLiteral("整数"),
                      [](const QString& text, bool* ok) { return text.toInt(ok); });
}

bool ProjectFileReader::nextFloat(float& value, QString* error)
{
    double typed = 0.0;
    return nextFloat(value, typed, error);
}

bool ProjectFileReader::nextFloat(float& value, double& typed, QString* error)
{
    std::pair<float, double> both;
    if (!nextParsed(both, error, QStringLiteral("数值"), [](const QString& text, bool* ok) {
            const float v = text.toFloat(ok);
            *ok = *ok && std::isfinite(v);
            return std::pair<float, double>(v, *ok ? text.toDouble() : 0.0);
        }))
        return false;
    value = both.first;
    typed = both.second;
    return true;
}

QString projectNotOursText()
{
    return QStringLiteral("该文件不是本计算的工程数据文件，或文件内容已损坏，无法打开！");
}

bool readIndexField(ProjectFileReader& r, int count, int& value, QString* error)
{
    int v = 0;
    if (!r.nextInt(v, error))
        return false;
    if (v < 0 || v >= count)
        return r.refuseAt(r.position() - 1,
                          QStringLiteral("的序号“%1”超出范围0～%2").arg(v).arg(count - 1), error);
    value = v;
    return true;
}

bool readTextFields(ProjectFileReader& r, int count, QStringList& values, QString* error)
{
    QStringList t;
    for (int k = 0; k < count; ++k) {
        QString v;
        if (!r.next(v, error))
            return false;
        t << v;
    }
    values = t;
    return true;
}
