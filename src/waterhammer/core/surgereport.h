// The surge-chamber report: the head with the known parameters (every grid
// row as it stands), then one block per load case with its extreme values
// and the state of every fifth time step. QtCore only.
#pragma once

#include "waterhammer/core/surge.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ReportWriter;

namespace surge {

// Two decimals, no grouping, no sign on a value that rounds to zero.
QString fn2(double v);
QString fn4(double v);

// The head: the common lines, the references, "一、已知参数" with one line
// "label:  value" per grid row, and "二、计算结果".
void writeReportHead(ReportWriter& rep, const QString& projectName, const QString& caption,
                     const QDateTime& when, const QStringList& labels, const QStringList& cells);
// The block of one load case.
void writeCaseBlock(ReportWriter& rep, const Input& in, const Result& res, const CaseResult& c);
// The whole report.
// Why a run whose turbine law lost its head has no result: the case, the
// time and the levels to check (empty when res.headLostCase < 0).
QString headLostText(const Result& res);

void writeReport(ReportWriter& rep, const QString& projectName, const QString& caption, const QDateTime& when,
                 const QStringList& labels, const QStringList& cells, const Input& in, const Result& res);

} // namespace surge
