#include "platform/core/projectfile.h"

#include "platform/core/atomicfile.h"

#include <QFile>
#include <QStringDecoder>

#include <charconv>
#include <cmath>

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

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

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

bool ProjectFileReader::decode(const QByteArray& bytes, QString& text)
{
    if (bytes.contains('\0'))
        return false;
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        QString s = utf8.decode(body);
        if (!utf8.hasError()) {
            text = s;
            return true;
        }
    }
    // A UTF-8 file cut off inside its last character would often still pass
    // as GB18030 and read as garbage: refuse it instead.
    {
        int k = body.size();
        while (k > 0 && body.size() - k < 3 && (uchar(body[k - 1]) & 0xC0) == 0x80)
            --k;
        if (k > 0 && uchar(body[k - 1]) >= 0xC0) {
            --k;
            const QByteArray head = body.left(k);
            QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
            const QString s = utf8.decode(head);
            bool nonAscii = false;
            for (char c : head)
                nonAscii = nonAscii || uchar(c) >= 0x80;
            if (!utf8.hasError() && nonAscii)
                return false;
        }
    }
    QStringDecoder gb("GB18030", QStringConverter::Flag::Stateless);
    if (!gb.isValid())
        return false;
    QString s = gb.decode(body);
    if (gb.hasError())
        return false;
    text = s;
    return true;
}

namespace {

// Splits decoded text into fields, noting each field's line and whether it
// stood in quotes (see ProjectFileReader::splitFields).
void splitText(const QString& text, QStringList& fields, QVector<int>* lines, QVector<bool>* quoted)
{
    const int n = text.size();
    int i = 0;
    int line = 1;
    // Moves past one line end (CR LF counts once) at i.
    auto passLineEnd = [&] {
        if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        ++i;
        ++line;
    };
    while (i < n) {
        while (i < n && isBlank(text[i]))
            ++i;
        if (i >= n)
            break;   // trailing blanks after the last line end hold no field
        QString field;
        const int fieldLine = line;
        const bool isQuoted = text[i] == QLatin1Char('"');
        if (isQuoted) {
            const int close = text.indexOf(QLatin1Char('"'), i + 1);
            const int end = close < 0 ? n : close;
            field = text.mid(i + 1, end - i - 1);
            // A quoted value may span lines (never written so, but read so).
            for (int k = i + 1; k < end; ++k)
                if (text[k] == QLatin1Char('\n')
                    || (text[k] == QLatin1Char('\r') && (k + 1 >= n || text[k + 1] != QLatin1Char('\n'))))
                    ++line;
            i = close < 0 ? n : close + 1;
            // Whatever follows the closing quote up to the delimiter is dropped.
            while (i < n && text[i] != QLatin1Char(',') && !isLineEnd(text[i]))
                ++i;
        } else {
            const int start = i;
            while (i < n && text[i] != QLatin1Char(',') && !isLineEnd(text[i]))
                ++i;
            int end = i;
            while (end > start && isBlank(text[end - 1]))
                --end;
            field = text.mid(start, end - start);
        }
        fields << field;
        if (lines)
            lines->append(fieldLine);
        if (quoted)
            quoted->append(isQuoted);
        // Consume the delimiter: a comma, or one line end.
        if (i < n) {
            if (text[i] == QLatin1Char(',')) {
                ++i;
                // A comma at the end of a line ends the field before it only.
                if (i < n && isLineEnd(text[i]))
                    passLineEnd();
            } else {
                passLineEnd();
            }
        }
    }
}

// A value as an error text shows it: cut short when long.
QString shown(const QString& value)
{
    return value.size() > 20 ? value.left(20) + QStringLiteral("…") : value;
}

} // namespace

qint64 projectSizeBound(qint64 values)
{
    const qint64 bound = 64 * 1024 + values * 64;
    return bound > kMaxProjectFileBytes ? kMaxProjectFileBytes : bound;
}

QStringList ProjectFileReader::splitFields(const QString& text)
{
    QStringList fields;
    splitText(text, fields, nullptr, nullptr);
    return fields;
}

void ProjectFileReader::reset(const QString& path)
{
    m_path = path;
    m_fields.clear();
    m_lines.clear();
    m_quoted.clear();
    m_pos = 0;
}

bool ProjectFileReader::open(const QString& path, QString* error, qint64 maxBytes)
{
    reset(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("无法打开文件“%1”。").arg(path));
    // Refused by its size before it is read whole; a device that does not
    // tell its size is read no further than one byte past the bound.
    const auto tooLarge = [&] {
        return fail(error, QStringLiteral("工程数据文件“%1”过大（超过%2字节，此类工程数据文件不会这样大），"
                                          "文件未能打开。")
                               .arg(path)
                               .arg(maxBytes));
    };
    if (f.size() > maxBytes)
        return tooLarge();
    const QByteArray data = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError)
        return fail(error, QStringLiteral("无法读取文件“%1”。").arg(path));
    if (data.size() > maxBytes)
        return tooLarge();
    return openBytes(data, path, error, maxBytes);
}

bool ProjectFileReader::openBytes(const QByteArray& bytes, const QString& path, QString* error,
                                  qint64 maxBytes)
{
    reset(path);
    if (bytes.size() > maxBytes)
        return fail(error, QStringLiteral("工程数据文件“%1”过大（超过%2字节，此类工程数据文件不会这样大），"
                                          "文件未能打开。")
                               .arg(path)
                               .arg(maxBytes));
    QString text;
    if (!decode(bytes, text))
        return fail(error, QStringLiteral("文件“%1”不是工程数据文件。").arg(path));
    splitText(text, m_fields, &m_lines, &m_quoted);
    if (error)
        error->clear();
    return true;
}

int ProjectFileReader::lineOf(int field) const
{
    if (field >= 0 && field < m_lines.size())
        return m_lines[field];
    // Past the end: the line after the last field's line (or the first).
    return m_lines.isEmpty() ? 1 : m_lines.last() + 1;
}

bool ProjectFileReader::refuseAt(int field, const QString& what, QString* error) const
{
    return fail(error, QStringLiteral("工程数据文件“%1”第%2行%3，文件未能打开。")
                           .arg(m_path)
                           .arg(lineOf(field))
                           .arg(what));
}

int ProjectFileReader::valueCount() const
{
    int k = int(m_fields.size());
    while (k > 0 && !m_quoted[k - 1] && m_fields[k - 1].isEmpty())
        --k;
    return k;
}

bool ProjectFileReader::atEnd() const
{
    for (int k = m_pos; k < m_fields.size(); ++k)
        if (m_quoted[k] || !m_fields[k].isEmpty())
            return false;
    return true;
}

bool ProjectFileReader::finish(QString* error) const
{
    for (int k = m_pos; k < m_fields.size(); ++k)
        if (m_quoted[k] || !m_fields[k].isEmpty())
            return refuseAt(k, QStringLiteral("起有多余的数据“%1”（此类工程数据到第%2行已结束）")
                                   .arg(shown(m_fields[k]))
                                   .arg(m_pos > 0 ? lineOf(m_pos - 1) : 0),
                            error);
    if (error)
        error->clear();
    return true;
}

bool ProjectFileReader::take(QString& raw, QString* error)
{
    if (m_pos >= m_fields.size())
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
