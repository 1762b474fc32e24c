// The inverted-siphon project file ".dhx": the 14 value cells of the
// parameter grid (row 13 is the segment count N), then seven lines per
// segment row (number, length, section-type text, b, d, r, zeta), every cell
// text as it stands. The window fits the segment rows to the count before
// writing, so the count always equals the number of groups written.
// QtCore only.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ProjectFileWriter;
class ProjectFileReader;

struct DhxProject {
    QStringList params;           // 14 value cells
    QList<QStringList> segments;  // 7 cells each
};

// `labels` name the parameter values in a refusal message.
void writeDhxProject(ProjectFileWriter& w, const DhxProject& p, const QStringList& labels);

// Reads a whole project. A file that ends early, or whose count is not a
// usable number, is refused with a message in `error`; `p` is then left as
// it was.
bool readDhxProject(ProjectFileReader& r, DhxProject& p, QString* error);
