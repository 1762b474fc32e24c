/*
 * Builds a Rich Text Format document in memory. text, line and picture append escaped text,
 * paragraph breaks and hex-coded PNG pictures to m_body. bytes() wraps that body in a header
 * naming one font and the size given at construction. m_openParagraph records whether the body
 * ends inside a paragraph, so bytes() can close it. save writes what bytes() returns.
 */
#include "shell/rtfwriter.h"

#include "shell/projectfile.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

namespace {

constexpr int TwipsPerPixel = 15;     // at 96 dots per inch
constexpr int HexPerLine = 128;

} // namespace

// The size is kept in half points, as the fs control word wants: 10.5 points gives 21, and it
// never goes below 2.
RtfWriter::RtfWriter(const QString& fontName, double pointSize)
    : m_font(fontName), m_halfPoints(std::max(2, static_cast<int>(std::lround(pointSize * 2))))
{
}

QByteArray RtfWriter::escape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x7f) {
            out += char(u);
        } else if (u < 0x20 || u == 0x7f) {
            // Other control characters have no place in a report line.
        } else {
            // UTF-16 units, surrogates included, as signed 16-bit numbers;
            // "?" is what a reader without Unicode shows instead.
            out += "\\u";
            // The unit is taken as signed, so 0xFFFD becomes -3. The single "?" matches the one
            // fallback character that uc1 in the header announces.
            out += QByteArray::number(static_cast<int>(static_cast<short>(u)));
            out += '?';
        }
    }
    return out;
}

void RtfWriter::text(const QString& text)
{
    int start = 0;
    const int n = text.size();
    // The loop runs to i == n so the text after the last break is written too. A \r\n pair, a lone
    // \r or a lone \n each counts as one break, so "a\r\nb" gives a, \par, b, with the paragraph
    // left open.
    for (int i = 0; i <= n; ++i) {
        const bool end = i == n;
        if (!end && text[i] != QLatin1Char('\n') && text[i] != QLatin1Char('\r'))
            continue;
        if (i > start) {
            m_body += escape(text.mid(start, i - start));
            m_openParagraph = true;
        }
        if (end)
            break;
        if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        m_body += "\\par\r\n";
        m_openParagraph = false;
        start = i + 1;
    }
}

void RtfWriter::line(const QString& line) { text(line + QLatin1Char('\n')); }

void RtfWriter::lines(const QStringList& lines)
{
    for (const QString& l : lines)
        line(l);
}

bool RtfWriter::picture(const QByteArray& png, QSize pixels)
{
    if (png.isEmpty() || pixels.isEmpty())
        return false;
    m_body += "{\\pict\\pngblip";
    m_body += "\\picw" + QByteArray::number(pixels.width());
    m_body += "\\pich" + QByteArray::number(pixels.height());
    // The goal size is in twips: a picture 100 pixels wide is 1500 twips.
    m_body += "\\picwgoal" + QByteArray::number(pixels.width() * TwipsPerPixel);
    m_body += "\\pichgoal" + QByteArray::number(pixels.height() * TwipsPerPixel);
    m_body += "\r\n";
    const QByteArray hex = png.toHex();
    // The hex goes out in lines of 128 characters, which is 64 bytes of PNG each.
    for (int i = 0; i < hex.size(); i += HexPerLine) {
        m_body += hex.mid(i, HexPerLine);
        m_body += "\r\n";
    }
    m_body += "}";
    // A picture counts as paragraph content, so bytes() ends it with \par.
    m_openParagraph = true;
    return true;
}

bool RtfWriter::picture(const QImage& image)
{
    if (image.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // When the image cannot be encoded the call returns false and nothing is appended.
    if (!image.save(&buffer, "PNG"))
        return false;
    return picture(png, image.size());
}

QByteArray RtfWriter::bytes() const
{
    QByteArray doc;
    // The header is built on each call and the body is left as it is, so bytes() can be called any
    // number of times.
    doc += "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\\uc1\r\n";
    doc += "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset134 ";
    doc += escape(m_font);
    doc += ";}}\r\n";
    doc += "\\viewkind4\\pard\\plain\\f0\\fs" + QByteArray::number(m_halfPoints) + "\r\n";
    doc += m_body;
    if (m_openParagraph)
        doc += "\\par\r\n";
    doc += "}\r\n";
    return doc;
}

bool RtfWriter::save(const QString& path, QString* error) const
{
    // The result and error text of writeFileAtomically are passed back as they come.
    return writeFileAtomically(path, bytes(), error);
}
