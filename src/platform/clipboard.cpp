#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTableWidget>

ClipboardTable::ClipboardTable(const QString& title) { line(title); }

ClipboardTable& ClipboardTable::row(const QStringList& cells)
{
    for (const QString& c : cells)
        m_text += c + QLatin1Char('\t');
    m_text += QLatin1Char('\r');
    return *this;
}

ClipboardTable& ClipboardTable::rows(const QList<QStringList>& cells)
{
    for (const QStringList& r : cells)
        row(r);
    return *this;
}

ClipboardTable& ClipboardTable::line(const QString& text)
{
    m_text += text + QLatin1Char('\r');
    return *this;
}

QString clipboardTableText(const QString& title, const QList<QStringList>& rows)
{
    return ClipboardTable(title).rows(rows).text();
}

QList<QStringList> tableCells(const QTableWidget* grid)
{
    QList<QStringList> out;
    if (!grid)
        return out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* it = grid->item(r, c);
            cells << (it ? it->text() : QString());
        }
        out << cells;
    }
    return out;
}

void putOnClipboard(const QString& text)
{
    if (QClipboard* cb = QGuiApplication::clipboard()) {
        cb->clear();
        cb->setText(text);
    }
}

namespace {
bool g_clipboardRefuses = false;
} // namespace

void setClipboardRefusesForTests(bool refuses) { g_clipboardRefuses = refuses; }

void putOnClipboard(const QImage& image)
{
    if (QClipboard* cb = QGuiApplication::clipboard()) {
        cb->clear();
        cb->setImage(image);
    }
}

// ---------------------------------------------------------------- lazy copies

namespace {
const QString kPlain = QStringLiteral("text/plain");
const QString kHtml = QStringLiteral("text/html");
} // namespace

LazyClipboardText::LazyClipboardText(std::shared_ptr<const Writer> plain, std::shared_ptr<const Writer> html)
    : m_plain(std::move(plain)), m_html(std::move(html))
{
}

QStringList LazyClipboardText::formats() const
{
    QStringList out = QMimeData::formats();
    if (m_html)
        out.prepend(kHtml);
    if (m_plain)
        out.prepend(kPlain);
    return out;
}

bool LazyClipboardText::hasFormat(const QString& mimeType) const
{
    if ((mimeType == kPlain && m_plain) || (mimeType == kHtml && m_html))
        return true;
    return QMimeData::hasFormat(mimeType);
}

QVariant LazyClipboardText::retrieveData(const QString& mimeType, QMetaType type) const
{
    const Writer* w = mimeType == kPlain ? m_plain.get() : mimeType == kHtml ? m_html.get() : nullptr;
    if (!w)
        return QMimeData::retrieveData(mimeType, type);
    ++m_written;
    // A paste in this program takes a QString: written as one, not as
    // UTF-8 converted afterwards (which would hold both at once).
    if (type.id() == QMetaType::QString) {
        QString text;
        w->write(text);
        return text;
    }
    QByteArray utf8;
    w->write(utf8);
    return utf8;
}

void appendUtf8(QByteArray& utf8, QStringView text)
{
    const char16_t* u = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && u[i] < 0x80)
        ++i;
    if (i == n) {
        const qsizetype at = utf8.size();
        utf8.resize(at + n);
        char* out = utf8.data() + at;
        for (qsizetype k = 0; k < n; ++k)
            out[k] = char(u[k]);
        return;
    }
    utf8 += text.toUtf8();
}

bool putOnClipboardLazily(std::shared_ptr<const LazyClipboardText::Writer> plain)
{
    if (g_clipboardRefuses)
        return false;
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb)
        return false;
    auto* mime = new LazyClipboardText(std::move(plain));
    cb->setMimeData(mime);
    return cb->mimeData() == mime;
}
