// Writing a whole file at once: the data goes to a temporary file beside the
// target, which is renamed over the old file only when everything was
// written, so a failed write (a full disk, a folder that went away) never
// leaves half a file. Every project file, report, picture and rich-text
// report is saved through it. QtCore only.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Writes `data` to `path`. Returns false with a Chinese text naming the path
// in `error` (and the old file, if any, intact).
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error);

// Hands the file's bytes to the writer piece by piece; false when a piece
// could not be written (the writer then stops asking for more).
using ByteSink = std::function<bool(const char* data, qint64 size)>;
// Writes what `produce` passes to its sink, for data never held whole in
// memory; `produce` returns false to give up (nothing is written then).
bool writeFileAtomically(const QString& path, const std::function<bool(const ByteSink&)>& produce,
                         QString* error);
