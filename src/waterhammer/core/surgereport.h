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
// The block of one load case: its extremes and table, or, for a case that
// was not computed, why.
void writeCaseBlock(ReportWriter& rep, const Input& in, const Result& res, const CaseResult& c);
// Why a case was not computed: its reservoir level (less the tunnel's head
// loss) does not stand above the distributor level Zd.
QString notComputedText(const Input& in, const CaseResult& c);
// The line under a case whose turbine head turned non-positive during the
// run: from which time the full-gate flow kept its value (empty when it
// did not happen).
QString headHeldText(const Result& res, const CaseResult& c);
// The cases that were not computed, one line each with why (empty when
// every case was).
QString notComputedNotice(const Input& in, const Result& res);

// The whole report.
void writeReport(ReportWriter& rep, const QString& projectName, const QString& caption, const QDateTime& when,
                 const QStringList& labels, const QStringList& cells, const Input& in, const Result& res);

} // namespace surge
