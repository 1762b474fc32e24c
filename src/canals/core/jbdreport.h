// The transition-section report: header, the parameters as typed and the
// drop or rise. QtCore only.
#pragma once

#include "canals/core/jbdcalc.h"
#include "platform/core/gridreader.h"

#include "canals/core/jbdparams.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ReportWriter;

void writeTransitionReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                           jbd::TransitionCase c, const GridColumns& grid, const TransitionResult& res);
