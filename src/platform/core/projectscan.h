// The field scanning under the project-file reader (platform/core/projectfile.h):
// checking that a file is text and which encoding it is in, then splitting
// its fields only as far as they are asked for. The byte-order mark is
// dealt with in one place (seekTextStart) and every read of a bounded
// amount goes through one helper (readAppend). QtCore only; the reader's
// own files use it, nothing else needs to.
//
// What it holds. The check reads the file in pieces of about a megabyte and
// holds one piece at a time. After it, the scanner holds the bytes of the
// text read so far, from its start, and every field split so far (its
// decoded text, its line, whether it stood in quotes). Both grow with what
// is asked: a reader that takes every field of its layout, or asks what
// follows the last one (finish, atEnd, valueCount), has had the whole text
// read and holds it, and holds every field it took. A large file costs
// several times its size: some 75 bytes a field besides the bytes, about
// 410 MB for a 48 MiB file of 5 million six-digit fields read to its end
// (the largest bound, the diversion system's, is 52.6 MiB). What reading
// as asked saves is the reading of a file refused early: a file refused at
// a count in its first lines, or at the first of the values left after its
// layout, costs what was read up to there, not the file.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace projectscan {

struct FieldSpan;

// The longest text a field may hold: the longest a box takes (a line
// edit's, and so every number box's, grid editor's and name box's). No one
// typed a longer one, and a cell given one (a few megabytes of digits) takes
// seconds to draw.
constexpr qsizetype kMaxFieldLength = 32767;

// Reads at most `want` bytes of `d` onto the end of `buffer` (which grows
// by doubling); the bytes read, 0 at the end or for `want` <= 0, -1 after a
// read error.
qint64 readAppend(QIODevice& d, QByteArray& buffer, qint64 want);

// Decodes file bytes as ProjectFileReader::open() reads a file (valid UTF-8
// as UTF-8, anything else as GB18030); false when they are not text.
bool decodeText(const QByteArray& bytes, QString& text);
// Splits decoded text into fields (ProjectFileReader::splitFields).
QStringList splitText(const QString& text);

// The fields of one file, split as they are asked for.
class FieldScanner {
public:
    enum class Start { Text, ReadFailed, TooLarge, NotText };
    // Checks the text of `device`, read no further than one byte past
    // `maxBytes`, and keeps it to split the fields from.
    Start start(std::unique_ptr<QIODevice> device, qint64 maxBytes);
    // Forgets the file.
    void clear();

    // Splits fields until field `field` exists; false when the file ends
    // before it (or for a negative field).
    bool splitTo(int field);
    // Every field of the file (splits it whole).
    const QStringList& all();
    // Field `k` of those split so far: its text, its 1-based line, and
    // whether it holds more than kMaxFieldLength characters (its text is
    // then left empty).
    const QString& text(int k) const { return m_fields[k]; }
    bool tooLong(int k) const { return k == m_firstTooLong; }
    int line(int k) const { return m_lines[k]; }
    // The line after the last field's (1 for a file without fields).
    int lineAfterLast();

    // Whether a value (not a blank line) follows field `from`; its line
    // and (enough of) its text when one does. Fields beyond those split so
    // far are looked at and not kept, so that a long run of blank lines
    // costs no list of fields.
    bool valueAfter(int from, int* line, QString* text);
    // The fields up to the last value (trailing blank lines not counted).
    int valueCount();

private:
    // The next field after byte `at` on line `line` (both moved past it),
    // reading more of the text while it runs past what is held; false at
    // the end of the text.
    bool scanNext(qsizetype& at, int& line, FieldSpan& f);
    // Reads more of the text (about as much again as is held); false at
    // its end.
    bool readMore();
    QString textOf(const FieldSpan& f, qsizetype most) const;

    std::unique_ptr<QIODevice> m_device;   // the file, positioned after m_bytes
    qint64 m_bodyLength = 0;               // its text's bytes (after the byte-order marks)
    bool m_gb18030 = false;                // decoded as GB18030 rather than UTF-8
    // The text read so far, from its start; m_whole once it holds it all.
    QByteArray m_bytes;
    bool m_whole = true;
    // The fields split so far; splitting goes on at byte m_scan of
    // m_bytes, on line m_scanLine.
    QStringList m_fields;
    QVector<int> m_lines;       // the 1-based line of each field
    QVector<bool> m_quoted;     // whether the field stood in quotes
    qsizetype m_scan = 0;
    int m_scanLine = 1;
    // The first field split that is longer than any box takes; -1: none.
    // (A reader stops there, so no later one is ever asked for.)
    int m_firstTooLong = -1;
};

}  // namespace projectscan
