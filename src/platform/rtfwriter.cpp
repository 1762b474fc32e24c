#include "platform/rtfwriter.h"

#include "platform/pngencode.h"

#include "platform/core/projectfile.h"
#include "platform/core/report.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

namespace {

constexpr int TwipsPerPixel = 15;     // at 96 dots per inch
constexpr int HexPerLine = 128;
constexpr int A4Short = 11906, A4Long = 16838, Margin = 1134;   // twips
constexpr int MinHalfPoints = 10;
// Below this size on an upright page a report is turned across the page.
constexpr int UprightMinHalfPoints = 14;
// A half-width character of the fixed-pitch fonts is half an em wide; a
// word processor that substitutes another fixed-pitch font may take up to
// 0.6 em: reckoning 0.6 em (at h half points h * 6 twips) keeps the widest
// line on its row either way.
constexpr int TwipsPerColumnPerHalfPoint = 6;

int fitHalfPoints(int width, int columns)
{
    return width / (columns * TwipsPerColumnPerHalfPoint);
}

} // namespace

RtfWriter::RtfWriter(const QString& fontName, double pointSize, const QString& altFontName)
    : m_font(fontName), m_altFont(altFontName), m_halfPoints(std::max(2, static_cast<int>(std::lround(pointSize * 2))))
{
}

QByteArray RtfWriter::escape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    const int n = text.size();
    for (int k = 0; k < n; ++k) {
        const ushort u = text[k].unicode();
        if (u == ' ' && ((k > 0 && text[k - 1] == QLatin1Char(' '))
                         || (k + 1 < n && text[k + 1] == QLatin1Char(' ')))) {
            // Runs of blanks lay out the report's columns. Some word
            // processors widen runs of ordinary blanks in documents from
            // other programs; fixed blanks keep the width of a character.
            out += "\\~";
        } else if (u == '\\' || u == '{' || u == '}') {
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
    for (int i = 0; i <= n; ++i) {
        const bool end = i == n;
        if (!end && text[i] != QLatin1Char('\n') && text[i] != QLatin1Char('\r'))
            continue;
        if (i > start) {
            const QString run = text.mid(start, i - start);
            append(escape(run));
            m_openWidth += displayWidth(QString(run).replace(QLatin1Char('\t'), QString(8, ' ')));
            m_widest = std::max(m_widest, m_openWidth);
            m_openParagraph = true;
        }
        if (end)
            break;
        if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        append("\\par\r\n");
        m_openParagraph = false;
        m_openWidth = 0;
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
    m_body.push_back({QByteArray(), png, pixels});
    m_openParagraph = true;
    return true;
}

bool RtfWriter::picture(const QImage& image)
{
    if (image.isNull())
        return false;
    return picture(encodePngFast(image), image.size());
}

void RtfWriter::append(const QByteArray& rtf)
{
    if (m_body.empty() || !m_body.back().png.isEmpty())
        m_body.push_back({});
    m_body.back().rtf += rtf;
}

bool RtfWriter::landscape() const
{
    if (m_landscape)
        return true;
    if (m_widest == 0)
        return false;
    const int upright = fitHalfPoints(A4Short - 2 * Margin, m_widest);
    return upright < std::min(m_halfPoints, UprightMinHalfPoints);
}

int RtfWriter::textWidthTwips() const
{
    return (landscape() ? A4Long : A4Short) - 2 * Margin;
}

int RtfWriter::fittedHalfPoints() const
{
    if (m_widest == 0)
        return m_halfPoints;
    const int fit = fitHalfPoints(textWidthTwips(), m_widest);
    return std::max(MinHalfPoints, std::min(m_halfPoints, fit));
}

QByteArray RtfWriter::bytes() const
{
    const int width = textWidthTwips();
    QByteArray doc;
    doc += "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\\uc1\r\n";
    doc += "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset134 ";
    doc += escape(m_font);
    if (!m_altFont.isEmpty())
        doc += "{\\*\\falt " + escape(m_altFont) + "}";
    doc += ";}}\r\n";
    const bool across = landscape();
    doc += "\\paperw" + QByteArray::number(across ? A4Long : A4Short);
    doc += "\\paperh" + QByteArray::number(across ? A4Short : A4Long);
    doc += "\\margl" + QByteArray::number(Margin) + "\\margr" + QByteArray::number(Margin);
    doc += "\\margt" + QByteArray::number(Margin) + "\\margb" + QByteArray::number(Margin);
    if (across)
        doc += "\\landscape";
    doc += "\r\n";
    doc += "\\viewkind4\\pard\\plain\\f0\\hich\\af0\\dbch\\af0\\loch\\f0\\fs" + QByteArray::number(fittedHalfPoints()) + "\r\n";
    for (const Chunk& chunk : m_body) {
        if (chunk.png.isEmpty()) {
            doc += chunk.rtf;
            continue;
        }
        // Shown at 96 dots per inch, scaled down to the text width.
        int goalW = chunk.pixels.width() * TwipsPerPixel;
        int goalH = chunk.pixels.height() * TwipsPerPixel;
        if (goalW > width) {
            goalH = static_cast<int>(std::lround(static_cast<double>(goalH) * width / goalW));
            goalW = width;
        }
        doc += "{\\pict\\pngblip";
        doc += "\\picw" + QByteArray::number(chunk.pixels.width());
        doc += "\\pich" + QByteArray::number(chunk.pixels.height());
        doc += "\\picwgoal" + QByteArray::number(goalW);
        doc += "\\pichgoal" + QByteArray::number(goalH);
        doc += "\r\n";
        const QByteArray hex = chunk.png.toHex();
        for (int i = 0; i < hex.size(); i += HexPerLine) {
            doc += hex.mid(i, HexPerLine);
            doc += "\r\n";
        }
        doc += "}";
    }
    if (m_openParagraph)
        doc += "\\par\r\n";
    doc += "}\r\n";
    return doc;
}

bool RtfWriter::save(const QString& path, QString* error) const
{
    return writeFileAtomically(path, bytes(), error);
}
