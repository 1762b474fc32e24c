// The flood-routing report: header, the known data (three parameters, the
// curve table and the hydrograph as typed), the result table and the
// highest level with its outflow. A routing that stopped early gets the
// rows it computed and a line saying where and why instead of the closing
// lines. QtCore only.
#pragma once

#include "diversion/core/thysparams.h"

#include <QDateTime>
#include <QString>

class ReportWriter;

namespace thys {

void writeReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                 const Texts& t, const ThysResult& res);

// Where and why a routing stopped (empty for a routing that reached its
// end); the report's last line and the notice show it.
QString stopText(const Texts& t, const ThysResult& res);

}  // namespace thys
