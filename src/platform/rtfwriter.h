// Rich-text reports: the report's lines followed by a chart picture, written
// as an RTF document that word processors open. Text goes in as a text box
// would hold it: line breaks end paragraphs, and a picture lands where the
// text written so far ends. Every character outside printable ASCII is
// written as a Unicode escape, so the document does not depend on a code
// page; the font is a fixed-pitch CJK font so that the report's columns
// (a Chinese character two columns wide) line up.
//
// The page is A4 with 2 cm margins. Wide fixed-layout reports would wrap and
// lose their columns, so the font is made smaller until the widest line fits
// the text width; a report that would need less than 7 points upright is
// turned across the page (and never goes below 5 points). A picture wider
// than the text width is shown scaled down to it.
//
// The font is the fixed-pitch CJK font the program installs, with SimSun
// named as the alternative for word processors that lack it.
#pragma once

#include "platform/fixedfont.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QImage;

class RtfWriter {
public:
    // `fontName` names the document's one font (a fixed-pitch CJK font);
    // `pointSize` its size.
    explicit RtfWriter(const QString& fontName = fixedPitchFamily(),
                       double pointSize = 10.5, const QString& altFontName = QStringLiteral("SimSun"));

    // Landscape pages (set it before the document is taken); a report too
    // wide for an upright page is laid across it in any case.
    void setLandscape(bool on) { m_landscape = on; }
    bool landscape() const;

    // Appends text; "\r\n", "\n" and "\r" each end a paragraph. Text after
    // the last break stays in the open paragraph.
    void text(const QString& text);
    // Appends `line` and ends its paragraph.
    void line(const QString& line);
    void lines(const QStringList& lines);

    // Appends a PNG picture at the current place, shown at `pixels` (at 96
    // dots per inch). Returns false, appending nothing, when `png` is empty.
    bool picture(const QByteArray& png, QSize pixels);
    // Encodes `image` as PNG (encodePngFast: the fastest deflate, a slightly
    // larger picture) and appends it; false for a null image.
    bool picture(const QImage& image);

    // The document.
    QByteArray bytes() const;

    // Text width of the page, and the font size in half points that the
    // document uses (the requested size, or less where a line is too wide).
    int textWidthTwips() const;
    int fittedHalfPoints() const;

    // Writes the document through a temporary file renamed over the old
    // one; a failed write leaves the old file as it was. Returns false with a
    // Chinese text naming the path in `error`.
    bool save(const QString& path, QString* error = nullptr) const;

    // `text` with RTF's special characters escaped and every character
    // outside printable ASCII as \uN? (N the signed 16-bit UTF-16 unit).
    static QByteArray escape(const QString& text);

private:
    void append(const QByteArray& rtf);

    // The body as written: text, or a picture whose displayed size is
    // settled when the document is taken.
    struct Chunk {
        QByteArray rtf;
        QByteArray png;
        QSize pixels;
    };

    QString m_font;
    QString m_altFont;
    int m_halfPoints;
    bool m_landscape = false;
    std::vector<Chunk> m_body;
    bool m_openParagraph = false;
    int m_openWidth = 0;   // display columns of the open paragraph
    int m_widest = 0;      // display columns of the widest paragraph
};
