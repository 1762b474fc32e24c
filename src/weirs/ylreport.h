// The report of the weir-flow calculator: the common head, the reference,
// the known data of the chosen weir type and the results of a completed
// run. QtCore only: the window saves and shows what is built here.
#pragma once

#include "weirs/ylcompute.h"

#include <QDateTime>
#include <QString>

class ReportWriter;

struct YlReportHead {
    QString projectName;
    QDateTime when;  // start of the computation
};

void writeYlReport(ReportWriter& rep, const YlReportHead& head, const YlInput& in,
                   const YlResult& res);
