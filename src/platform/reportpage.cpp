#include "platform/reportpage.h"

#include "platform/core/report.h"
#include "platform/fixedfont.h"
#include "platform/namedcontrol.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QFrame>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextObjectInterface>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

const QString kPictureName = QStringLiteral("report://picture");

// Draws the picture after a report's text: the plain-text view has no image
// handler of its own. The picture is the document's image resource named by
// the image format.
class ReportPicture : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override
    {
        const QImage img = image(doc, format);
        return img.isNull() ? QSizeF() : QSizeF(img.size()) / img.devicePixelRatio();
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
                    const QTextFormat& format) override
    {
        const QImage img = image(doc, format);
        if (!img.isNull())
            painter->drawImage(rect, img);
    }

private:
    static QImage image(QTextDocument* doc, const QTextFormat& format)
    {
        return doc->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
            .value<QImage>();
    }
};

// The formats that make the font draw a character in the columns the
// reports count for it: a character drawn wider is condensed (stretch), and
// letter spacing makes up the rest to the column exactly. A character the
// font already draws in its columns keeps the plain format.
class ColumnFitter {
public:
    explicit ColumnFitter(const QFont& font)
        : m_font(font), m_column(QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')))
    {
    }

    // Null when `c` needs no format of its own.
    const QTextCharFormat* format(char16_t c)
    {
        auto it = m_formats.find(c);
        if (it == m_formats.end())
            it = m_formats.emplace(c, fit(c)).first;
        return it->second.has_value() ? &*it->second : nullptr;
    }

private:
    std::optional<QTextCharFormat> fit(char16_t c) const
    {
        const int columns = displayWidth(char32_t(c));
        if (columns == 0 || m_column <= 0)
            return std::nullopt;  // combining marks go with the character before
        const QString s(QChar{c});
        const qreal cell = columns * m_column;
        qreal advance = QFontMetricsF(m_font).horizontalAdvance(s);
        if (advance <= 0 || std::abs(advance - cell) < 0.01)
            return std::nullopt;
        QTextCharFormat f;
        if (advance > cell) {
            const int stretch = std::max(1, int(std::floor(100 * cell / advance)));
            QFont condensed = m_font;
            condensed.setStretch(stretch);
            advance = QFontMetricsF(condensed).horizontalAdvance(s);
            f.setFontStretch(stretch);
        }
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(cell - advance);
        return f;
    }

    QFont m_font;
    qreal m_column;
    // Node-based: the formats handed out stay where they are.
    std::unordered_map<char16_t, std::optional<QTextCharFormat>> m_formats;
};

struct FitRun {
    int from;
    int to;
    const QTextCharFormat* format;
};

// The runs of characters of `text` (as the document at `base` holds it)
// that need a format to keep their columns.
void collectRuns(ColumnFitter& fitter, QStringView text, int base, std::vector<FitRun>& runs)
{
    const char16_t* u = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Most of a report is ASCII: skip it in blocks.
        if (i + 16 <= n) {
            char16_t any = 0;
            for (int k = 0; k < 16; ++k)
                any |= u[i + k];
            if (any < 0x80) {
                i += 16;
                continue;
            }
        }
        const char16_t c = u[i];
        if (c >= 0x80 && !QChar::isSurrogate(c)) {
            if (const QTextCharFormat* f = fitter.format(c)) {
                const int at = base + int(i);
                if (!runs.empty() && runs.back().to == at && runs.back().format == f)
                    runs.back().to = at + 1;
                else
                    runs.push_back({at, at + 1, f});
            }
        }
        ++i;
    }
}

void fitColumns(QTextDocument* doc, const QString& text)
{
    ColumnFitter fitter(doc->defaultFont());
    std::vector<FitRun> runs;
    // The document holds the text one position per character, a line end
    // one position too; a CR LF pair is one line end, so such a text is
    // walked by its blocks.
    // (A carriage return is looked for first: a search for one character is
    // several times quicker than one for the pair.)
    if (!text.contains(QLatin1Char('\r')) || !text.contains(u"\r\n")) {
        collectRuns(fitter, text, 0, runs);
    } else {
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            collectRuns(fitter, b.text(), b.position(), runs);
    }
    if (runs.empty())
        return;
    QTextCursor cur(doc);
    cur.beginEditBlock();
    for (const FitRun& r : runs) {
        cur.setPosition(r.from);
        cur.setPosition(r.to, QTextCursor::KeepAnchor);
        cur.mergeCharFormat(*r.format);
    }
    cur.endEditBlock();
}

void fill(QPlainTextEdit* box, const QString& text, const QImage* picture)
{
    box->setPlainText(text);  // laid out lazily, as the lines come into view
    QTextDocument* doc = box->document();
    fitColumns(doc, text);
    if (picture) {
        doc->addResource(QTextDocument::ImageResource, QUrl(kPictureName), *picture);
        QTextCursor cur(doc);
        cur.movePosition(QTextCursor::End);
        QTextImageFormat image;
        image.setName(kPictureName);
        cur.insertImage(image);
    }
    box->setTextCursor(QTextCursor(doc));  // at the top, as a new report is read
}

} // namespace

ReportTabs makeReportTabs(QWidget* parent)
{
    ReportTabs t;
    t.tabs = named<QTabWidget>(parent, "SSTab1");
    t.inputPage = named<QFrame, QWidget>(nullptr, "Fra(1)");
    t.reportPage = named<QFrame, QWidget>(nullptr, "Fra(2)");
    t.tabs->addTab(t.inputPage, QStringLiteral("参数输入"));
    t.tabs->addTab(t.reportPage, QStringLiteral("计算说明书"));
    return t;
}

QPlainTextEdit* makeReportBox(QWidget* page, const QString& name)
{
    auto* box = named<QPlainTextEdit>(page, name);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(fixedPitchFont());
    // A report is replaced whole, never edited: no undo history to keep.
    box->document()->setUndoRedoEnabled(false);
    box->document()->documentLayout()->registerHandler(QTextFormat::ImageObject,
                                                       new ReportPicture(box));
    QLayout* layout = page->layout();
    if (!layout)
        layout = new QVBoxLayout(page);
    layout->addWidget(box);
    return box;
}

void showReport(QPlainTextEdit* box, const QString& text) { fill(box, text, nullptr); }

void showReport(QPlainTextEdit* box, const QString& text, const QImage& picture)
{
    fill(box, text, picture.isNull() ? nullptr : &picture);
}

#include "reportpage.moc"
