// Project files of the calculators: one value per line, each in double
// quotes (a few layouts also hold bare numbers), lines ended by CR LF, no
// header, read back in the order written.
//
// Writing:
//     ProjectFileWriter w;
//     w.add(targetIndex).add(cbo1Index);
//     for (...) w.add(cellText, rowLabel);
//     QString err;
//     if (!w.save(path, &err)) showMessage(this, "错误", err, MsgIcon::Exclamation);
//
// Reading takes a file whole or not at all. Read into temporaries; apply to
// the window only when all went well:
//     ProjectFileReader r;
//     QString err;
//     if (!r.open(path, &err)) { showMessage(...err...); return; }   // size, encoding
//     int target = 0; QString cell;
//     if (!r.nextInt(target, &err)                                    // a non-number
//         || !r.next(cell, &err)                                      // a file ending early
//         || !r.finish(&err)) { ...; return; }                        // values left over
//
// openProject() (platform/openproject.h) does open() and finish() around a
// window's reader; a reader checks what only it knows: its counts against
// the bounds typing allows and counts that disagree with one another
// (each refused with refuseAt, naming the line), and it may give open() a tighter
// size bound derived from its layout's largest counts (projectSizeBound),
// handed in as `m_frame.open(reader, layout::projectSizeLimit())` or
// `openProject(..., maxBytes)`. A layout that sizes itself by the file's
// length counts with valueCount() (trailing blank lines are no values).
// Every refusal names the file and the first thing wrong by its line:
// "工程数据文件“…”第N行…，文件未能打开。"
//
// QtCore only; no window code.
#pragma once

#include "platform/core/atomicfile.h"
#include "platform/core/projectscan.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class ProjectFileWriter {
public:
    // A quoted value. `label` names the value in the error text when the
    // value cannot be saved (for example the grid row's label); without one
    // the value is named by its position.
    ProjectFileWriter& add(const QString& text, const QString& label = QString());
    // An integer (a list or option index) as quoted decimal text: "3".
    ProjectFileWriter& add(int value, const QString& label = QString());
    // Bare numbers, for the layouts that hold them: the shortest decimal text
    // with a period that reads back to the same value (12.5, -100, 1.4).
    ProjectFileWriter& addBare(float value);
    ProjectFileWriter& addBare(int value);
    // An empty line without quotes: a value never set, in layouts that
    // write one so.
    ProjectFileWriter& addEmptyLine();

    int count() const { return m_values.size(); }

    // The file's bytes (UTF-8, CR LF), or an empty array with `error` set
    // when a value holds a double quote, which the format cannot carry.
    QByteArray bytes(QString* error = nullptr) const;

    // Writes the file atomically: the old file stays intact when anything
    // fails. Returns false with a Chinese error text (naming the offending
    // value or the path) in `error`.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    struct Value {
        QString text;
        QString label;
        bool quoted;
    };
    QList<Value> m_values;
};

// The size bound of a project file of a fixed layout: far above every valid
// project of such a layout. A layout sized by counts derives its own bound
// from its largest counts; the largest, the diversion system's project
// (sjfSizeBound), is 52.6 MiB, which is why the reader checks a file in
// pieces and reads its fields only as far as they are asked for (what that
// holds: projectscan.h).
constexpr qint64 kMaxProjectFileBytes = 4 * 1024 * 1024;

// A size bound derived from a layout: a file of at most `values` values,
// each given room for a long typed number (64 bytes), plus 64 KB for a few
// long names. Never above kMaxProjectFileBytes.
qint64 projectSizeBound(qint64 values);

class ProjectFileReader {
public:
    // Opens the file and checks that it is text. A file larger than
    // `maxBytes` is refused before it is read. Valid UTF-8 is read as
    // UTF-8, anything else as GB18030 (files of older installations); a file
    // that holds NUL bytes or decodes as neither is refused. The check reads
    // the file in pieces of a megabyte, holding one at a time; the fields
    // are then read from the file only as far as they are asked for, so a
    // file with values left after its layout is refused at the first of
    // them, however much follows. The memory held follows what was read
    // (the text so far and every field split from it), not the bound.
    bool open(const QString& path, QString* error = nullptr,
              qint64 maxBytes = kMaxProjectFileBytes);
    // The same from bytes already in memory (`path` only names the file in
    // error texts).
    bool openBytes(const QByteArray& bytes, const QString& path = QString(),
                   QString* error = nullptr, qint64 maxBytes = kMaxProjectFileBytes);

    // The next field. On failure (no field left, or not a number) the value
    // is left untouched, `error` holds a Chinese text naming the file and
    // the line, and the position does not move.
    bool next(QString& value, QString* error = nullptr);
    bool nextInt(int& value, QString* error = nullptr);
    bool nextFloat(float& value, QString* error = nullptr);
    // The same, with the value also as typed (for a range check on it).
    bool nextFloat(float& value, double& typed, QString* error = nullptr);

    // True when only blank lines and blanks are left (they are not values).
    bool atEnd();
    // Refuses a file with values left after its layout, naming the line of
    // the first; true at the end.
    bool finish(QString* error = nullptr);

    // Refuses the file for something only the layout knows (counts that
    // disagree): sets `error` to "工程数据文件“<path>”第<line>行<what>，文件
    // 未能打开。" where <line> is the line of field `field` (0-based; a
    // field past the end names the line after the last) and returns false.
    bool refuseAt(int field, const QString& what, QString* error);
    // The 1-based line of field `field` (the line after the last for a
    // field past the end).
    int lineOf(int field);
    const QString& path() const { return m_path; }

    int position() const { return m_pos; }   // fields consumed so far
    // The fields up to the last value (trailing blank lines not counted):
    // what a layout that sizes itself by the file's length compares with.
    int valueCount();
    // Every field of the file (splits the whole file).
    const QStringList& fields();

    // Splits decoded text into fields: leading blanks are skipped; a field
    // that begins with a double quote runs to the next one (anything after
    // that up to the next comma or line end is dropped); an unquoted field
    // runs to the next comma or line end and loses its trailing blanks.
    static QStringList splitFields(const QString& text);
    // Decodes file bytes as described at open(); false when they are not text.
    static bool decode(const QByteArray& bytes, QString& text);

private:
    // Checks the text of `device` and keeps it to read the fields from.
    bool start(std::unique_ptr<QIODevice> device, QString* error, qint64 maxBytes);
    bool take(QString& raw, QString* error);
    // The next field as a number of type T read by `parse`; `kind` names
    // the type in the error text.
    template <class T, class Parse>
    bool nextParsed(T& value, QString* error, const QString& kind, Parse parse);
    void reset(const QString& path);

    QString m_path;
    // The file's fields, split from it as far as they are asked for: the
    // questions that look further ahead (atEnd, finish, lineOf, valueCount)
    // read more of the file, and so are not const.
    projectscan::FieldScanner m_scanner;
    int m_pos = 0;
};

// The refusal of a file whose content does not fit the calculator's layout.
QString projectNotOursText();
// Reads an option or list index that must lie in 0 .. count-1; anything
// else (a non-number, a field missing, an index out of range) is refused
// with a Chinese text naming the file and the line in `error`, and `value`
// is left untouched.
bool readIndexField(ProjectFileReader& r, int count, int& value, QString* error);
// Reads the next `count` fields as texts (box or cell texts as saved) into
// `values`; a file that ends early is refused and `values` left untouched.
bool readTextFields(ProjectFileReader& r, int count, QStringList& values, QString* error);
