// The gate-outflow window's project file ".zkl" and its report. QtCore only.
#pragma once

#include "gates/core/gateflow.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

struct LookupTable;
class ProjectFileWriter;
class ProjectFileReader;
class ReportWriter;

// ".zkl": the sill index, the gate index, then column 1 of every grid row
// from row 0 on, one quoted value per line.
struct GateProject {
    int sill = 0;
    int gate = 0;
    QStringList values;  // rows 0 .. last row of the layout
};
void writeGateProject(ProjectFileWriter& w, const GateProject& p, const QStringList& labels);
// A whole file into `p`; an index outside its list, a non-number where an
// index stands or a file shorter than its layout is refused with a message
// in `error` and `p` left as it was.
bool readGateProject(ProjectFileReader& r, GateProject& p, QString* error);

// The report of a completed press.
void writeGateReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                     const GateInput& in, const GateResult& res);
// The message that replaces "好消息" when the discharge did not settle.
QString gateUnsettledText();

// Table 3-4-1 (plane gate) or 3-4-2 (radial gate) as the lookup window shows
// it: 3 rows by 13 columns, rows 0 and 1 and column 0 fixed, the title
// merged over columns 1 to 12, the axis in row 1, ε in row 2.
LookupTable epsLookupTable(zkl::Gate gate);
