// Golden runs: the files a window wrote, and a dump of what it shows, kept
// byte for byte under tests/<topic>/golden/<case>/. A refactor must leave
// them unchanged; a deliberate change rewrites them with
// QUORBEL_WRITE_GOLDEN=1 (then read the diff before committing). An RTF
// report is compared byte for byte outside its pictures and by the decoded
// pixels of each picture: how a picture is deflated is not its content.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>

using GoldenFiles = std::map<QString, QByteArray>;

// Two RTF documents alike: the same bytes outside their pictures, and
// pictures that decode to the same pixels (however they were deflated).
bool sameRichText(const QByteArray& a, const QByteArray& b);

// Every file of `folder` (not its subfolders), by name.
GoldenFiles filesOf(const QString& folder);

// Compares `now` with the files kept in `dir` (or, with QUORBEL_WRITE_GOLDEN
// set, writes them there): the same names, and each file the same bytes. A
// text file that differs is printed whole; a rich-text file, too long to
// print, is reported by the first byte where it parts.
void checkGolden(const QString& dir, const GoldenFiles& now);
