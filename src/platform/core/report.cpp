#include "platform/core/report.h"

#include "platform/core/atomicfile.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace {

// The shortest line handed as text that is worth holding as bytes.
constexpr qsizetype kBytesFrom = 64;

// True when no unit of `units` has a bit of `mask` (the bits beyond ASCII
// of each unit in an eight-byte word) set. Every unit is or-ed together,
// eight bytes at a time: no branch a unit.
template <class Unit>
bool noBitsOf(quint64 mask, const Unit* units, qsizetype size)
{
    constexpr qsizetype kPerWord = qsizetype(8 / sizeof(Unit));
    quint64 high = 0;
    qsizetype i = 0;
    for (; i + kPerWord <= size; i += kPerWord) {
        quint64 word;
        std::memcpy(&word, units + i, 8);
        high |= word;
    }
    for (; i < size; ++i)
        high |= units[i];
    return (high & mask) == 0;
}

} // namespace

bool isAscii(QByteArrayView bytes)
{
    return noBitsOf(0x8080808080808080ULL, reinterpret_cast<const uchar*>(bytes.data()), bytes.size());
}

bool isAscii(QStringView text) { return noBitsOf(0xFF80FF80FF80FF80ULL, text.utf16(), text.size()); }

int displayWidth(char32_t c)
{
    if (c < 0x80)
        return 1;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return 0;
    default:
        break;
    }
    // Ellipses, per mille and the reference mark come from the font's
    // Chinese set, two columns wide.
    if (c == 0x2025 || c == 0x2026 || c == 0x2030 || c == 0x2031 || c == 0x203B)
        return 2;
    // Alphabetic scripts up to Greek extended; general punctuation; super-
    // and subscripts.
    if (c <= 0x209F)
        return 1;
    return 2;
}

int displayWidth(const QString& text)
{
    int w = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            ++w;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i]);
        w += displayWidth(code);
    }
    return w;
}

ColumnLine& ColumnLine::put(const QString& item)
{
    m_lines.last() += item;
    return *this;
}

ColumnLine& ColumnLine::at(int column, const QString& item)
{
    if (column < 1)
        column = 1;
    const int current = displayWidth(m_lines.last()) + 1;
    if (current > column)
        m_lines << QString(column - 1, QLatin1Char(' '));
    else
        m_lines.last() += QString(column - current, QLatin1Char(' '));
    m_lines.last() += item;
    return *this;
}

void ReportWriter::headerStart(const QDateTime& when)
{
    line(QStringLiteral("本工程采用《TarnwickQuorbel 2010》进行计算"));
    line(QStringLiteral("计算日期：") + numfmt::shortDate(when.date()) + QStringLiteral("  ")
         + numfmt::longTime(when.time()));
}

void ReportWriter::header(const QString& projectName, const QString& calcType,
                          const QDateTime& when)
{
    headerStart(when);
    line(QStringLiteral("工程名称：") + projectName);
    if (!calcType.isNull())
        line(QStringLiteral("计算类型：") + calcType);
}

void ReportWriter::headerTypeFirst(const QString& projectName, const QString& calcType,
                                   const QDateTime& when)
{
    headerStart(when);
    line(QStringLiteral("计算类型：") + calcType);
    line(QStringLiteral("工程名称：") + projectName);
}

ReportLine ReportLine::ascii(const QByteArray& bytes)
{
    Q_ASSERT(::isAscii(QByteArrayView(bytes)));
    ReportLine l;
    l.m_ascii = bytes.isNull() ? QByteArray("") : bytes;
    return l;
}

bool ReportLine::keptAsBytes(QStringView text) { return text.size() >= kBytesFrom && ::isAscii(text); }

QString ReportLine::toString() const { return heldAsBytes() ? QString::fromLatin1(m_ascii) : m_text; }

void ReportWriter::line(const QString& text) { m_lines << ReportLine(text); }

void ReportWriter::line(const ColumnLine& l)
{
    for (const QString& t : l.lines())
        m_lines << ReportLine(t);
}

void ReportWriter::asciiRow(const char* data, qsizetype size)
{
    Q_ASSERT_X(isAscii(QByteArrayView(data, size)), "ReportWriter::asciiRow", "a row beyond ASCII");
    m_lines << ReportLine::ascii(QByteArray(data, size));
}

void ReportWriter::blank(int count)
{
    for (int i = 0; i < count; ++i)
        m_lines << ReportLine();
}

QStringList ReportWriter::lines() const
{
    QStringList out;
    out.reserve(m_lines.size());
    for (const ReportLine& l : m_lines)
        out << l.toString();
    return out;
}

namespace {

// The most bytes line `l` takes in the file, its CR LF included.
qsizetype worstBytes(const ReportLine& l)
{
    return (l.heldAsBytes() ? l.asciiBytes().size() : l.text().size() * 3) + 2;
}

char* appendLine(char* end, const ReportLine& l, QStringEncoder& utf8)
{
    if (l.heldAsBytes()) {
        const QByteArray& b = l.asciiBytes();
        std::memcpy(end, b.constData(), size_t(b.size()));
        end += b.size();
    } else {
        end = utf8.appendToBuffer(end, l.text());
    }
    *end++ = '\r';
    *end++ = '\n';
    return end;
}

} // namespace

QByteArray ReportWriter::bytes() const
{
    // Encoded line by line into one buffer sized for the worst case (three
    // bytes a UTF-16 unit): no text of the whole report in between, and the
    // part of the buffer never written is never touched.
    qsizetype worst = 0;
    for (const ReportLine& l : m_lines)
        worst += worstBytes(l);
    QByteArray out(worst, Qt::Uninitialized);
    QStringEncoder utf8(QStringEncoder::Utf8);
    char* end = out.data();
    for (const ReportLine& l : m_lines)
        end = appendLine(end, l, utf8);
    out.truncate(end - out.data());
    return out;
}

bool ReportWriter::save(const QString& path, QString* error) const
{
    // Encoded a piece at a time into one small buffer that goes to the file
    // whenever the next line might not fit: a long report is never held a
    // second time as bytes.
    return writeFileAtomically(
        path,
        [this](const ByteSink& put) {
            constexpr qsizetype kPiece = 64 * 1024;
            QByteArray buffer(kPiece, Qt::Uninitialized);
            QStringEncoder utf8(QStringEncoder::Utf8);
            char* const start = buffer.data();
            char* end = start;
            for (const ReportLine& l : m_lines) {
                const qsizetype worst = worstBytes(l);
                if (end - start + worst > kPiece) {
                    if (end != start && !put(start, end - start))
                        return false;
                    end = start;
                }
                if (worst > kPiece) {
                    // A line longer than the buffer goes on its own.
                    QByteArray one(worst, Qt::Uninitialized);
                    char* e = appendLine(one.data(), l, utf8);
                    if (!put(one.constData(), e - one.constData()))
                        return false;
                    continue;
                }
                end = appendLine(end, l, utf8);
            }
            return end == start || put(start, end - start);
        },
        error);
}

QString ReportWriter::windowText() const { return reportWindowText(lines()); }

QString reportWindowHead() { return QStringLiteral("【计算说明书】"); }

QString reportWindowText(const QStringList& lines)
{
    // A carriage return alone inside a line (a table written as one line,
    // its rows ended by CR) is a line end when the report is read back.
    const QString head = reportWindowHead();
    qsizetype size = head.size();
    for (const QString& l : lines)
        size += 1 + l.size();
    QString text;
    text.reserve(size);
    text += head;
    for (const QString& l : lines) {
        const qsizetype from = text.size() + 1;
        text += QLatin1Char('\n');
        text += l;
        if (l.contains(QLatin1Char('\r')))
            std::replace(text.begin() + from, text.end(), QChar(QLatin1Char('\r')), QChar(QLatin1Char('\n')));
    }
    return text;
}

QString hydraulicsHandbookReference()
{
    return QStringLiteral("《水力计算手册》（第二版），中国水利水电出版社，2006");
}
