// The project-file writer (platform/core/projectfile.h): the values a window
// hands over, one a line, quoted or bare, each line ended by CR LF, written
// as UTF-8 in one piece and atomically, so that a failed save leaves the old
// file as it was. A value holding a double quote cannot be written (the
// reader would end the value there): the save is refused, naming the value
// by its label. Kept apart from the reader, which shares no code with it.
#include "platform/core/projectfile.h"

#include "platform/core/atomicfile.h"

#include <charconv>

namespace {

QString shortestText(float v)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

} // namespace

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
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return false;
    }
    return writeFileAtomically(path, data, error);
}
