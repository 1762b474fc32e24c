// The window helpers of the bridge-opening calculator, free of widgets: the
// grid rows (labels, defaults), the μ tip, the two coefficient tables of
// the chart panel as data, reading and checking the grid, the live area
// ratio, the ".qk" project file and the report lines. QtCore only.
#pragma once

#include "platform/core/paramtable.h"

#include "platform/core/gridreader.h"
#include "profiles/core/bridge.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ProjectFileWriter;
class ProjectFileReader;
class ReportWriter;
class InputChecker;

namespace bridge {

QString caption();           // "桥孔", also the default folder's name
QString projectExtension();  // ".qk"
QString targetCaption(int target);

constexpr int RowCount = 8;
constexpr int QRow = 0, BoRow = 1, M1Row = 2, SlopeRow = 3, RoughRow = 4, GivenRow = 5,
              MRow = 6, MuRow = 7;
// The parameters, declared once (label, default, range): "Q", "Bo", "m1",
// "i", "n", "B" (the opening's width, given when the rise is sought), "dZ"
// (the rise, given when the opening is sought), "m", "mu". The grid's rows
// of a target are rowKeys(target).
const ParamTable& bridgeParams();
QStringList rowKeys(int target);
QString rowLabel(int row, int target);
QString rowDefault(int row, int target);

// The tip of the μ row: four lines joined by CR LF.
QString muTipText();

// The two handbook tables drawn in the chart panel.
struct InletRow { QString form; QString mu1; };
QList<InletRow> inletTable();          // μ1 by inlet and outlet form
struct PierRow { QString shape; QString mu2[3]; };
QList<PierRow> pierTable();            // μ2 by pier shape at σ = 0.9, 0.8, 0.7
QStringList pierSigmas();              // "0.9", "0.8", "0.7"

}  // namespace bridge

// The grid as the window opens it for `target`: labels and defaults.
GridColumns bridgeDefaults(int target = 0);

// Reads and checks every cell of the grid (the window's columns(), the
// labels as row 5 reads for `target`), top row first, through `c`, which
// keeps the first failure with a message naming the row by its label.
// Returns c.ok(); `in` is set only then.
bool readBridgeGrid(const GridColumns& grid, int target, InputChecker& c, BridgeInput& in);

// The message for a computation that gave no result (empty for Ok).
QString bridgeStatusText(const BridgeResult& r);

// The area ratio ωq/ω0 shown while the grid is edited, with three
// decimals; empty while a cell holds no usable number or the normal depth
// cannot be found.
QString bridgeAreaRatioText(const GridColumns& grid, int target);

// Project file: the option index, then the value column of rows 0..7 as
// typed.
struct BridgeProject {
    int target = 0;
    QStringList values;  // rows 0..7
};
void writeBridgeProject(ProjectFileWriter& w, int target, const GridColumns& grid);
// Reads a whole project; an option other than 0 or 1 or a file that ends
// early is refused with a message, and `p` is then left as it was.
bool readBridgeProject(ProjectFileReader& r, BridgeProject& p, QString* error);

// The report: the head, every grid row as its label, ":  " and its text,
// the normal depth and ΔZ or B.
void writeBridgeReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                       int target, const GridColumns& grid, const BridgeResult& r);
