/*
 * Compares the files a run wrote with the golden files kept in a folder, or rewrites that folder
 * when QUORBEL_WRITE_GOLDEN is set. filesOf gathers a folder's files by name, and checkGolden
 * checks the name lists and then each file's bytes. An RTF file that differs in bytes is passed to
 * sameRichText, which splits both documents with splitRtf and compares their text and their
 * decoded pictures.
 */
#include "common/golden.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// An RTF document as its text with each picture's hex data taken out, and
// the pictures' PNG bytes.
struct RtfParts {
    QByteArray text;
    QList<QByteArray> pictures;
};

// Each picture runs from "{\pict\pngblip" through its first line break to the next '}'. The text
// keeps the header up to that line break, then a "<picture>" marker, then resumes at the '}'. The
// hex between them, with line breaks removed, is decoded into one entry of pictures. A picture
// with no line break or no closing brace ends the search, and the rest stays in the text
// unchanged.
RtfParts splitRtf(const QByteArray& rtf)
{
    RtfParts parts;
    static const QByteArray start("{\\pict\\pngblip");
    qsizetype at = 0;
    for (;;) {
        const qsizetype pict = rtf.indexOf(start, at);
        const qsizetype data = pict < 0 ? -1 : rtf.indexOf("\r\n", pict);
        const qsizetype end = data < 0 ? -1 : rtf.indexOf('}', data);
        if (end < 0) {
            parts.text += rtf.mid(at);
            return parts;
        }
        parts.text += rtf.mid(at, data - at) + "<picture>";
        QByteArray hex = rtf.mid(data, end - data);
        hex.replace("\r\n", "");
        parts.pictures << QByteArray::fromHex(hex);
        // Resuming at the '}' keeps it in the text, so the brace is still compared byte for byte.
        at = end;
    }
}

} // namespace

bool sameRichText(const QByteArray& a, const QByteArray& b)
{
    const RtfParts x = splitRtf(a), y = splitRtf(b);
    if (x.text != y.text || x.pictures.size() != y.pictures.size())
        return false;
    for (qsizetype k = 0; k < x.pictures.size(); ++k) {
        // A picture that fails to decode on either side makes the documents count as different.
        const QImage p = QImage::fromData(x.pictures[k], "PNG"), q = QImage::fromData(y.pictures[k], "PNG");
        if (p.isNull() || q.isNull()
            || p.convertToFormat(QImage::Format_ARGB32) != q.convertToFormat(QImage::Format_ARGB32))
            return false;
    }
    return true;
}

GoldenFiles filesOf(const QString& folder)
{
    GoldenFiles out;
    const QDir d(folder);
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) {
        QFile in(d.filePath(f));
        // A file that cannot be opened is left out without a failure.
        if (in.open(QIODevice::ReadOnly))
            out[f] = in.readAll();
    }
    return out;
}

void checkGolden(const QString& dirPath, const GoldenFiles& now)
{
    const QDir dir(dirPath);
    if (qEnvironmentVariableIsSet("QUORBEL_WRITE_GOLDEN")) {
        // Every file is removed first, so a name the run no longer writes does not stay in the
        // folder.
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        for (const QString& f : dir.entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
        for (const auto& [f, bytes] : now) {
            QFile out(dir.filePath(f));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        return;
    }
    const QStringList kept = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(kept.isEmpty()) << "no golden files in " << dir.path().toStdString()
                                 << " (write them with QUORBEL_WRITE_GOLDEN=1)";
    QStringList written;
    for (const auto& entry : now)
        written << entry.first;
    EXPECT_EQ(written, kept) << "the run left other files than " << dir.path().toStdString();
    for (const QString& f : kept) {
        QFile in(dir.filePath(f));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray want = in.readAll();
        const auto it = now.find(f);
        // A name missing from now has already failed the name comparison above.
        if (it == now.end() || it->second == want)
            continue;
        if (f.endsWith(QStringLiteral(".rtf"))) {
            if (sameRichText(it->second, want))
                continue;
            qsizetype at = 0;
            // Counts the common prefix: with "abc" kept and "abd" now, the loop stops at 2, the
            // first byte that differs.
            while (at < want.size() && at < it->second.size() && want[at] == it->second[at])
                ++at;
            ADD_FAILURE() << f.toStdString() << " differs from byte " << at << " (" << it->second.size()
                          << " bytes now, " << want.size() << " kept)";
        } else {
            EXPECT_EQ(it->second.toStdString(), want.toStdString())
                << f.toStdString() << " differs from " << dir.filePath(f).toStdString();
        }
    }
}
