// The report of the weir-flow calculator: the common head, the reference,
// the known data of the chosen weir type and the results of a completed
// run. QtCore only: the window saves and shows what is built here.
#pragma once

#include "weirs/core/ylcompute.h"

#include <QDateTime>
#include <QString>

class ReportWriter;

struct YlReportHead {
    QString projectName;
    QDateTime when;  // start of the computation
};

// The known data that the weir-flow and gate-outflow reports share, from
// the head H to the approach width B, each value in its default decimals.
void writeSillKnownLines(ReportWriter& rep, float H, float P, float delta, float P2, float ht, int n,
                         float b, float B);

void writeYlReport(ReportWriter& rep, const YlReportHead& head, const YlInput& in,
                   const YlResult& res);
