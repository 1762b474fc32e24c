// Taking in the sub-reports the wave run-up window's helpers leave beside
// the project ("<name>_Fe.txt" and the others). A sub-report is taken whole
// or not at all, checked like a project file: bounded in size (refused
// before it is read whole), no NUL byte, UTF-8 or GBK/GB18030 text, and no
// more lines than its helper writes (trailing blank lines are not lines).
// QtCore only.
#pragma once

#include "wave/core/wavereport.h"

#include <QString>
#include <QStringList>

namespace wave {

// The most lines a sub-report of kind `s` holds as its helper writes it.
int subReportMaxLines(SubReport s);
// The largest sub-report of kind `s` taken in, in bytes.
qint64 subReportMaxBytes(SubReport s);

// Reads the sub-report at `path` into `lines` (without line ends; one line
// end after the last line is no line, an empty file gives none). False with `error` naming the file and what is
// wrong, and `lines` untouched, when it cannot be taken in.
bool takeSubReport(const QString& path, SubReport s, QStringList& lines, QString* error);

} // namespace wave
