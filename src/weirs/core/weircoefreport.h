// The report of the discharge-coefficient window: the head, the known
// parameters of the weir type and "流量系数m=" with four decimals. QtCore
// only.
#pragma once

#include <QDateTime>
#include <QString>

class ReportWriter;
struct WeirCoefInput;

void writeWeirCoefReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                         const WeirCoefInput& in, float m);
