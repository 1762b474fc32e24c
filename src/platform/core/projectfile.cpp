// The project-file reader's API (platform/core/projectfile.h): opening a file
// (its size bound, the check that it is text), handing its fields out one by
// one as a layout asks for them, as texts or numbers, and the refusals that
// name the file and the line of the first thing wrong. The fields come from
// the scanner (platform/core/projectscan.h), which reads the file only as
// far as they are asked for; the writer is in projectfilewriter.cpp.
#include "platform/core/projectfile.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Hands a failure's text to the caller, when it asked for one.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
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

bool ProjectFileReader::decode(const QByteArray& bytes, QString& text) { return projectscan::decodeText(bytes, text); }

QStringList ProjectFileReader::splitFields(const QString& text) { return projectscan::splitText(text); }

void ProjectFileReader::reset(const QString& path)
{
    m_path = path;
    m_scanner.clear();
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
        const qint64 got = projectscan::readAppend(*f, data, std::min<qint64>(64 * 1024, maxBytes + 1 - data.size()));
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
    using Start = projectscan::FieldScanner::Start;
    switch (m_scanner.start(std::move(device), maxBytes)) {
    case Start::ReadFailed:
        return fail(error, QStringLiteral("无法读取文件“%1”。").arg(m_path));
    case Start::TooLarge:
        return fail(error, tooLargeText(m_path, maxBytes));
    case Start::NotText:
        return fail(error, QStringLiteral("文件“%1”不是工程数据文件。").arg(m_path));
    case Start::Text:
        break;
    }
    if (error)
        error->clear();
    return true;
}

const QStringList& ProjectFileReader::fields() { return m_scanner.all(); }

int ProjectFileReader::lineOf(int field)
{
    if (field >= 0 && m_scanner.splitTo(field))
        return m_scanner.line(field);
    // Past the end: the line after the last field's line (or the first).
    return m_scanner.lineAfterLast();
}

bool ProjectFileReader::refuseAt(int field, const QString& what, QString* error)
{
    return fail(error, refusalText(m_path, lineOf(field), what));
}

int ProjectFileReader::valueCount() { return m_scanner.valueCount(); }

bool ProjectFileReader::atEnd() { return !m_scanner.valueAfter(m_pos, nullptr, nullptr); }

bool ProjectFileReader::finish(QString* error)
{
    int line = 0;
    QString text;
    if (m_scanner.valueAfter(m_pos, &line, &text))
        return fail(error, refusalText(m_path, line,
                                       QStringLiteral("起有多余的数据“%1”（此类工程数据到第%2行已结束）")
                                           .arg(shown(text), QString::number(m_pos > 0 ? lineOf(m_pos - 1) : 0))));
    if (error)
        error->clear();
    return true;
}

bool ProjectFileReader::take(QString& raw, QString* error)
{
    if (!m_scanner.splitTo(m_pos))
        return fail(error, QStringLiteral("工程数据文件“%1”比预期的短：第%2行缺少数据，文件未能打开。")
                               .arg(m_path, QString::number(lineOf(m_pos))));
    if (m_scanner.tooLong(m_pos))
        return refuseAt(m_pos,
                        QStringLiteral("的数据超过%1个字符（任何输入框都容纳不下）").arg(projectscan::kMaxFieldLength),
                        error);
    raw = m_scanner.text(m_pos);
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
