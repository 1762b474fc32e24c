// Result tables copied to the clipboard as plain text for a spreadsheet: a
// title line, then one line per table row, each cell followed by a tab, every
// line ended by a carriage return alone ("\r").
//
//     ClipboardTable t(QStringLiteral("环状管网平差计算结果表"));
//     t.rows(tableCells(MSFlexGrid2));
//     putOnClipboard(t.text());
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QImage;
class QTableWidget;

class ClipboardTable {
public:
    // Starts with the title line.
    explicit ClipboardTable(const QString& title);

    // One row: every cell followed by a tab, then "\r".
    ClipboardTable& row(const QStringList& cells);
    ClipboardTable& rows(const QList<QStringList>& cells);
    // A line of its own (a second table's title); an empty text gives an
    // empty line.
    ClipboardTable& line(const QString& text = QString());

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The text of a single table under `title`.
QString clipboardTableText(const QString& title, const QList<QStringList>& rows);

// The texts of every cell of `grid`, row by row from row 0, column 0 to the
// last column (an empty cell gives an empty text).
QList<QStringList> tableCells(const QTableWidget* grid);

// Replaces the clipboard's content by `text` as plain text.
void putOnClipboard(const QString& text);
// The same, read back: false when the clipboard does not hold `text`
// afterwards (it could not be opened, or took something else).
bool putOnClipboardChecked(const QString& text);
// For tests: the clipboard refuses every text put on it.
void setClipboardRefusesForTests(bool refuses);
// Replaces the clipboard's content by `image` (a chart left there after a
// computation, for pasting elsewhere).
void putOnClipboard(const QImage& image);
