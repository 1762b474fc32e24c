// The single-pipe water-hammer window's fixed parts, widget-free: its
// parameters (declared once: labels, defaults, ranges, file order, report
// lines), the input reader, the report and the result table's texts.
#pragma once

#include "platform/core/paramtable.h"
#include "waterhammer/core/sjcalc.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ReportWriter;

namespace sjwin {

QString caption();      // "水击计算(特征性法)"
QString topic();        // the folder shared by the water-hammer calculators
QString extension();    // ".sj"
QString statusNote();   // the conditions of use
QString tableTitle();   // title of the result table and its copy

// The parameter keys in grid (and file) order; rows 0 to 12.
const QStringList& keys();
const ParamTable& params();
namespace row {
constexpr int Ho = 0, Q = 1, L = 2, D = 3, Theta = 4, Lambda = 5, Ts = 6, Tmax = 7, N = 8, Ew = 9, Rho = 10,
              K = 11, M = 12, Count = 13;
}

// Reads and checks the values into the computation's input: the first bad
// value is named by its label in `in`.
sj::Input readInput(const ParamValues& values, InputChecker& in);

// The result table: header texts and cell texts (three decimals, grouped),
// and the numbers beside them for sorting.
QStringList tableHeaders(int n);
QString cellText(double v);
// Column `col` of the table row of level i: time, pressure heads, opening.
double cellValue(const sj::Result& r, int level, int col);

// The report: head, reference, known data, wave speed and the table in the
// computed order (one line per table row, header first, each cell followed
// by five spaces).
void writeReport(ReportWriter& rep, const QString& projectName, const QDateTime& started,
                 const ParamValues& values, const sj::Result& res);

}  // namespace sjwin
