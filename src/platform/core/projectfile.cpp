#include "platform/core/projectfile.h"

#include "platform/core/atomicfile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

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

// Whether `bytes` decode by `decoder` without error. Decoded piece by
// piece, each piece ending after a byte below 0x30 (a line end, a blank, a
// quote, a comma: never part of a character in UTF-8 or GB18030), so that
// no more than a piece is held as text at a time.
bool decodesCleanly(QByteArrayView bytes, QStringDecoder& decoder)
{
    constexpr qsizetype kPiece = 1 << 20;
    const qsizetype n = bytes.size();
    qsizetype at = 0;
    while (at < n) {
        qsizetype end = std::min(n, at + kPiece);
        while (end < n && uchar(bytes[end - 1]) >= 0x30)
            ++end;
        const QString piece = decoder.decode(bytes.sliced(at, end - at));
        if (decoder.hasError())
            return false;
        at = end;
    }
    return true;
}

bool hasNonAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (uchar(c) >= 0x80)
            return true;
    return false;
}

// How the bytes after a byte-order mark are to be read.
Encoding encodingOf(QByteArrayView body)
{
    if (body.contains('\0'))
        return Encoding::NotText;
    {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        if (decodesCleanly(body, utf8))
            return Encoding::Utf8;
    }
    // A UTF-8 file cut off inside its last character would often still pass
    // as GB18030 and read as garbage: refuse it instead.
    {
        qsizetype k = body.size();
        while (k > 0 && body.size() - k < 3 && (uchar(body[k - 1]) & 0xC0) == 0x80)
            --k;
        if (k > 0 && uchar(body[k - 1]) >= 0xC0) {
            const QByteArrayView head = body.first(k - 1);
            QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
            if (hasNonAscii(head) && decodesCleanly(head, utf8))
                return Encoding::NotText;
        }
    }
    QStringDecoder gb("GB18030", QStringConverter::Flag::Stateless);
    if (!gb.isValid() || !decodesCleanly(body, gb))
        return Encoding::NotText;
    return Encoding::Gb18030;
}

const char kBom[] = "\xEF\xBB\xBF";

// The bytes of a file without its byte-order mark.
QByteArrayView bodyOf(const QByteArray& bytes)
{
    return bytes.startsWith(kBom) ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
}

// Text of a field's bytes (whole characters of a file found clean).
QString fieldText(QByteArrayView bytes, bool gb18030)
{
    if (!hasNonAscii(bytes))
        return QString::fromLatin1(bytes.data(), bytes.size());
    if (!gb18030)
        return QString::fromUtf8(bytes);
    QStringDecoder gb("GB18030", QStringConverter::Flag::Stateless);
    return gb.decode(bytes);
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

// Takes the field at `at` (on line `line`) and moves both past it and its
// delimiter; false when nothing but blanks is left. Leading blanks are
// skipped; a field that begins with a double quote runs to the next one
// (anything after that up to the next comma or line end is dropped); an
// unquoted field runs to the next comma or line end and loses its trailing
// blanks. The delimiters are ASCII, never part of a character in UTF-8 or
// GB18030, so the bytes split as their text would.
bool scanField(QByteArrayView t, qsizetype& at, int& line, FieldSpan& f)
{
    const qsizetype n = t.size();
    qsizetype i = at;
    // Moves past one line end (CR LF counts once) at i.
    auto passLineEnd = [&] {
        if (t[i] == '\r' && i + 1 < n && t[i + 1] == '\n')
            ++i;
        ++i;
        ++line;
    };
    while (i < n && isBlankByte(t[i]))
        ++i;
    if (i >= n) {
        at = n;
        return false;   // trailing blanks after the last line end hold no field
    }
    f.line = line;
    f.quoted = t[i] == '"';
    if (f.quoted) {
        const qsizetype close = t.sliced(i + 1).indexOf('"');
        const qsizetype end = close < 0 ? n : i + 1 + close;
        f.begin = i + 1;
        f.end = end;
        // A quoted value may span lines (never written so, but read so).
        for (qsizetype k = i + 1; k < end; ++k)
            if (t[k] == '\n' || (t[k] == '\r' && (k + 1 >= n || t[k + 1] != '\n')))
                ++line;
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
        f.begin = start;
        f.end = end;
    }
    // Consume the delimiter: a comma, or one line end.
    if (i < n) {
        if (t[i] == ',') {
            ++i;
            // A comma at the end of a line ends the field before it only.
            if (i < n && isLineEndByte(t[i]))
                passLineEnd();
        } else {
            passLineEnd();
        }
    }
    at = i;
    return true;
}

// A value as an error text shows it: cut short when long.
QString shown(const QString& value)
{
    return value.size() > 20 ? value.left(20) + QStringLiteral("…") : value;
}

QString refusalText(const QString& path, int line, const QString& what)
{
    return QStringLiteral("工程数据文件“%1”第%2行%3，文件未能打开。").arg(path).arg(line).arg(what);
}

QString tooLargeText(const QString& path, qint64 maxBytes)
{
    return QStringLiteral("工程数据文件“%1”过大（超过%2字节，此类工程数据文件不会这样大），文件未能打开。")
        .arg(path)
        .arg(maxBytes);
}

} // namespace

qint64 projectSizeBound(qint64 values)
{
    const qint64 bound = 64 * 1024 + values * 64;
    return bound > kMaxProjectFileBytes ? kMaxProjectFileBytes : bound;
}

bool ProjectFileReader::decode(const QByteArray& bytes, QString& text)
{
    const QByteArrayView body = bodyOf(bytes);
    const Encoding e = encodingOf(body);
    if (e == Encoding::NotText)
        return false;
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
    while (scanField(bytes, at, line, f))
        fields << fieldText(QByteArrayView(bytes).sliced(f.begin, f.end - f.begin), false);
    return fields;
}

void ProjectFileReader::reset(const QString& path)
{
    m_path = path;
    m_bytes.clear();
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
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("无法打开文件“%1”。").arg(path));
    // Refused by its size before it is read whole.
    if (f.size() > maxBytes)
        return fail(error, tooLargeText(path, maxBytes));
    // What the file holds and one byte more, to see it end; a device that
    // does not tell its size (or a file still growing) is read on in small
    // pieces, no further than one byte past the bound.
    const bool sequential = f.isSequential();
    const qint64 told = sequential ? 0 : std::min(f.size(), maxBytes);
    QByteArray data(qsizetype(told + 1), Qt::Uninitialized);
    qint64 got = f.read(data.data(), told + 1);
    qsizetype have = qsizetype(std::max<qint64>(got, 0));
    bool more = got > 0 && (sequential || have == told + 1);
    while (more && have <= maxBytes) {
        const qint64 piece = std::min<qint64>(64 * 1024, maxBytes + 1 - have);
        data.resize(have + qsizetype(piece));
        got = f.read(data.data() + have, piece);
        have += qsizetype(std::max<qint64>(got, 0));
        more = got > 0;
    }
    if (got < 0 || f.error() != QFileDevice::NoError)
        return fail(error, QStringLiteral("无法读取文件“%1”。").arg(path));
    data.resize(have);
    if (have > maxBytes)
        return fail(error, tooLargeText(path, maxBytes));
    return openBytes(data, path, error, maxBytes);
}

bool ProjectFileReader::openBytes(const QByteArray& bytes, const QString& path, QString* error,
                                  qint64 maxBytes)
{
    reset(path);
    if (bytes.size() > maxBytes)
        return fail(error, tooLargeText(path, maxBytes));
    const QByteArrayView body = bodyOf(bytes);
    const Encoding e = encodingOf(body);
    if (e == Encoding::NotText)
        return fail(error, QStringLiteral("文件“%1”不是工程数据文件。").arg(path));
    m_bytes = bytes;
    m_gb18030 = e == Encoding::Gb18030;
    m_scan = bytes.size() - body.size();
    // A second mark right after the first reads as none, as UTF-8 text
    // decoded whole would.
    if (e == Encoding::Utf8 && body.startsWith(kBom))
        m_scan += 3;
    if (error)
        error->clear();
    return true;
}

bool ProjectFileReader::splitTo(int field) const
{
    FieldSpan f;
    while (m_fields.size() <= field) {
        if (!scanField(m_bytes, m_scan, m_scanLine, f))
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
    // run of blank lines or values costs no memory.
    qsizetype at = m_scan;
    int ln = m_scanLine;
    FieldSpan f;
    while (scanField(m_bytes, at, ln, f))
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
    while (scanField(m_bytes, at, ln, f)) {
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
                                           .arg(shown(text))
                                           .arg(m_pos > 0 ? lineOf(m_pos - 1) : 0)));
    if (error)
        error->clear();
    return true;
}

bool ProjectFileReader::take(QString& raw, QString* error)
{
    if (!splitTo(m_pos))
        return fail(error, QStringLiteral("工程数据文件“%1”比预期的短：第%2行缺少数据，文件未能打开。")
                               .arg(m_path)
                               .arg(lineOf(m_pos)));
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
    return nextParsed(value, error, QStringLiteral("数值"), [](const QString& text, bool* ok) {
        const float v = text.toFloat(ok);
        *ok = *ok && std::isfinite(v);
        return v;
    });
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
