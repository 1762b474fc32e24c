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

bool putOnClipboardChecked(const QString& text)
{
    if (g_clipboardRefuses)
        return false;
    putOnClipboard(text);
    const QClipboard* cb = QGuiApplication::clipboard();
    return cb && cb->text() == text;
}

void putOnClipboard(const QImage& image)
{
    if (QClipboard* cb = QGuiApplication::clipboard()) {
        cb->clear();
        cb->setImage(image);
    }
}
