// The wave run-up report and its sub-reports: the lines of the dike code
// and of the dam code, the sub-reports of the small calculators taken in at
// their places. QtCore only.
#pragma once

#include "platform/core/report.h"
#include "wave/core/waverunup.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

namespace wave {

// The sub-reports the small calculators leave beside the project, by their
// file-name suffix after the project name.
enum class SubReport { Wind, Wind10, Fetch, Slope };
QString subReportSuffix(SubReport s);  // "_V.txt", "_W.txt", "_Fe.txt", "_me.txt"
// The sub-reports a computation under `code` takes in (and deletes), in the
// order of the report.
QList<SubReport> subReportsOf(Code code);

// Everything the report prints besides the results: the window's texts as
// they stood at the press.
struct ReportTexts {
    QString projectName;
    QDateTime started;
    Code code = Code::Dike;
    Formula formula = Formula::Putian;
    QString codeText;       // Cbo1
    QString methodText;     // Cbo2 (dike) or Cbo3 (dam)
    QString gradeText;      // Cbo7
    QString frequency;      // Cbo4
    QString conversion;     // Cbo6
    QString methodNote;
    bool obliquity = false;  // Check1
    bool convert = false;    // Check2
    QHash<int, QString> boxes;  // the values the run used by box k (usedValueTexts)
    QStringList windLines, fetchLines, slopeLines;  // the sub-reports taken in
};

// The values a run used, by box, as the report writes them: up to seven
// significant digits, exponent form from ten million on and below 0.0001
// with no leading zeros in the exponent ("20", "0.9", "3.6E-6").
QHash<int, QString> usedValueTexts(const RunInput& u);

void writeWaveReport(ReportWriter& rep, const ReportTexts& t, float m, const RunResult& r);

// The line written in place of the frequency conversion when H̄/d lies
// beyond the conversion table.
QString conversionBeyondTableLine();

} // namespace wave
