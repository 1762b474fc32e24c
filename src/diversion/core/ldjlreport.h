// The river-closure report: header, the known data (seven gap parameters
// and the diversion curve as typed), the result table with one row per
// tabulated width, notes on widths whose diverted discharge left the curve,
// and the heading of the chart section. A width whose division did not
// settle gets a row saying so in place of its values. QtCore only.
#pragma once

#include "diversion/core/ldjlparams.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ReportWriter;

namespace ldjl {

// NP curve points of `t` are listed (the checked point count).
void writeReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                 const Texts& t, int np, const Result& res);

// One result row: the seven values with three decimals, or the width and
// the note that its division did not settle.
QString rowText(const Row& row);

// The report as the window shows it and the rich-text report holds it:
// "【计算说明书】", the lines, then six lines of 58 blanks before the chart.
QString documentText(const QStringList& lines);

// Widths whose division did not settle (empty when every one did): the
// notice shown instead of the completion message.
QString unsettledNotice(const Result& res);

}  // namespace ldjl
