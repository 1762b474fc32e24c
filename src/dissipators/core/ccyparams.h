// The window helpers of the side-channel spillway calculator, free of
// widgets: the nine grid rows (labels, defaults), the H0 tip, reading and
// checking the grid, the ".ccy" project file and the report. QtCore only.
#pragma once

#include "dissipators/core/ccyprofile.h"
#include "platform/core/paramtable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

struct GridColumns;
class InputChecker;
class ProjectFileReader;
class ProjectFileWriter;
class ReportWriter;

namespace ccy {

QString caption();           // "侧槽式溢洪道"
QString calcType();          // "侧槽式变量流水面曲线计算"
QString folderName();        // "溢洪道"
QString projectExtension();  // ".ccy"

constexpr int RowCount = 9;
namespace row {
constexpr int Z = 0, M = 1, I0 = 2, N = 3, Lm = 4, BU = 5, B0 = 6, Q = 7, H0 = 8;
}
// The nine parameters, declared once (label, default, range), keyed
// "Z", "M", "i0", "n", "Lm", "BU", "B0", "Q", "H0" in grid order.
const ParamTable& spillwayParams();
QStringList spillwayKeys();
QString rowLabel(int row);
QString rowDefault(int row);
// The values row `r` may take.
ParamRange rowRange(int r);
QString h0Tip();  // "控制断面起端的水深，H0＝(1～1.5)HK"

}  // namespace ccy

// Reads and checks the nine values; returns c.ok(), `in` set only then.
bool readSpillwayGrid(const GridColumns& grid, InputChecker& c, SpillwayInput& in);

void writeSpillwayProject(ProjectFileWriter& w, const QStringList& cells);
bool readSpillwayProject(ProjectFileReader& r, QStringList& cells, QString* error);

// What the user is told when the computation stopped (empty when it did not).
QString spillwayTroubleText(const SpillwayResult& r);

// `cells`: the nine value texts as typed.
void writeSpillwayReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                         const QStringList& cells, const SpillwayResult& r);
