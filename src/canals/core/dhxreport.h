// The inverted-siphon report: header, the parameters as typed, the segment
// table at its fixed columns, and the water-surface connection with the
// downstream bed level. QtCore only: the window saves and shows what is
// built here.
#pragma once

#include "canals/core/dhxcalc.h"
#include "canals/core/dhxinput.h"

#include <QDateTime>
#include <QString>

class ReportWriter;

// The reference line of the siphon and transition reports.
QString handbookReference();

// The note written under a fixed point that ran out of evaluations.
QString unsettledNote(const QString& quantity, int evaluations, float lastChange);
// The message shown instead of the completion message for such a result:
// the note and where the report that carries it was saved.
QString unsettledMessage(const QString& note, const QString& reportPath);

void writeSiphonReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                       const DhxGrid& grid, const SiphonResult& res);
