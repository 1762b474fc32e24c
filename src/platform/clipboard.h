// Result tables copied to the clipboard as plain text for a spreadsheet: a
// title line, then one line per table row, each cell followed by a tab, every
// line ended by a carriage return alone ("\r").
//
//     ClipboardTable t(QStringLiteral("环状管网平差计算结果表"));
//     t.rows(tableCells(MSFlexGrid2));
//     tellTableCopied(this, putOnClipboard(t.text()), QStringLiteral("表格复制成功！\n建议粘贴到Excel进行编辑！"));
//
// A copy whose text can be long (a whole report, the result table of a long
// run) goes on the clipboard without its text (LazyClipboardText): the text
// is written when a paste asks for it, and only then. A context menu of a
// text box asks the clipboard what it offers (its formats, the known length
// of a copy of ours), never for its text.
#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QStringList>

#include <memory>

class QImage;
class QTableWidget;
class QWidget;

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

// Replaces the clipboard's content by `text` as plain text. False when the
// clipboard does not hold it afterwards.
bool putOnClipboard(const QString& text);
// For tests: the clipboard refuses every copy put on it.
void setClipboardRefusesForTests(bool refuses);
// What a copy button says: `success` under "好消息" when the clipboard took
// the table (`taken`), "表格复制失败！" under "出错啦！" when it did not.
void tellTableCopied(QWidget* parent, bool taken, const QString& success);
// Whether the clipboard offers text to paste, known from its formats (and
// for a copy of ours from its known length) without the text being read:
// what decides whether a menu's 粘贴 is enabled.
bool clipboardOffersText(QClipboard::Mode mode = QClipboard::Clipboard);
// Replaces the clipboard's content by `image` (a chart left there after a
// computation, for pasting elsewhere).
void putOnClipboard(const QImage& image);

// What a copy offers when its text can be long: the plain text, and HTML
// where the copy gives one, written only when a paste asks for them; each
// paste (another program's through the desktop's clipboard or primary
// selection, or this program's QClipboard::text()) has them written anew,
// straight into what it takes (UTF-8 bytes, or a QString in this program),
// and nothing of them is kept. The writers hold what they write from (a
// shared snapshot of the lines or the cells and the range), never the text:
// copying costs nothing, however long the text. A text box's context menu,
// built while one is held, learns whether there is text without having it
// written: Qt's standard menu reads the clipboard's text for that, so each
// menu built around a line edit (a text box's, a spin box's, an editable
// combo box's) is built while such a copy answers a text request with a
// stand-in (see clipboard.cpp); a paste made from the menu has the real text.
class LazyClipboardText : public QMimeData {
    Q_OBJECT
public:
    class Writer {
    public:
        virtual ~Writer() = default;
        // Appends the text to `utf8` as UTF-8, or to `text`.
        virtual void write(QByteArray& utf8) const = 0;
        virtual void write(QString& text) const = 0;
        // Characters the text has at least, known without writing it.
        virtual qsizetype leastLength() const = 0;
    };

    explicit LazyClipboardText(std::shared_ptr<const Writer> plain, std::shared_ptr<const Writer> html = nullptr);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;
    // Characters the plain text has at least, known without writing it.
    qsizetype leastLength() const { return m_plain ? m_plain->leastLength() : 0; }
    // How many texts (plain or HTML) pastes have had written so far.
    int textsWritten() const { return m_written; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::shared_ptr<const Writer> m_plain;
    std::shared_ptr<const Writer> m_html;
    mutable int m_written = 0;
};

// Appends `text` to `utf8` as UTF-8 (ASCII a byte at a time, without a
// conversion of the whole).
void appendUtf8(QByteArray& utf8, QStringView text);

// Replaces the clipboard's content by the text `plain` writes when a paste
// asks for it. False when the clipboard does not hold it afterwards (it
// could not be opened, or took something else).
bool putOnClipboardLazily(std::shared_ptr<const LazyClipboardText::Writer> plain);
