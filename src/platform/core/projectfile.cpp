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

QStringList ProjectFileReader::splitFields(const QString& text)
{
    QStringList fields;
    const int n = text.size();
    int i = 0;
    while (i < n) {
        while (i < n && isBlank(text[i]))
            ++i;
        if (i >= n)
            break;   // trailing blanks after the last line end hold no field
        QString field;
        if (text[i] == QLatin1Char('"')) {
            const int close = text.indexOf(QLatin1Char('"'), i + 1);
            const int end = close < 0 ? n : close;
            field = text.mid(i + 1, end - i - 1);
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
        // Consume the delimiter: a comma, or one line end (CR LF counts once).
        if (i < n) {
            if (text[i] == QLatin1Char(',')) {
                ++i;
                // A comma at the end of a line ends the field before it only.
                if (i < n && isLineEnd(text[i])) {
                    if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                        ++i;
                    ++i;
                }
            } else if (text[i] == QLatin1Char('\r')) {
                ++i;
                if (i < n && text[i] == QLatin1Char('\n'))
                    ++i;
            } else {
                ++i;
            }
        }
    }
    return fields;
}

bool ProjectFileReader::open(const QString& path, QString* error)
{
    m_path = path;
    m_fields.clear();
    m_pos = 0;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("无法打开文件“%1”。").arg(path));
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return fail(error, QStringLiteral("无法读取文件“%1”。").arg(path));
    return openBytes(data, path, error);
}

bool ProjectFileReader::openBytes(const QByteArray& bytes, const QString& path, QString* error)
{
    m_path = path;
    m_fields.clear();
    m_pos = 0;
    QString text;
    if (!decode(bytes, text))
        return fail(error, QStringLiteral("文件“%1”不是工程数据文件。").arg(path));
    m_fields = splitFields(text);
    if (error)
        error->clear();
    return true;
}

bool ProjectFileReader::take(QString& raw, QString* error)
{
    if (m_pos >= m_fields.size())
        return fail(error, QStringLiteral("工程数据文件“%1”比预期的短：缺少第%2项数据，文件未能打开。")
                               .arg(m_path)
                               .arg(m_pos + 1));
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
        return fail(error, (QStringLiteral("工程数据文件“%1”的第%2项数据“%3”不是") + kind
                            + QStringLiteral("，文件未能打开。"))
                               .arg(m_path)
                               .arg(m_pos + 1)
                               .arg(raw));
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
    if (v < 0 || v >= count) {
        if (error)
            *error = projectNotOursText();
        return false;
    }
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
