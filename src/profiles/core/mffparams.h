// The window helpers of the reach-profile calculator, free of widgets: the
// parameter boxes, the rows of the section-type and reach tables, the form
// and arc lists, the marking of a type column by its form, the usage notes,
// reading and checking the tables, the ".mff" project file and the report.
// The tables are handed over as columns of cell texts (column 1 of a grid
// first), rows from 0. QtCore only.
#pragma once

#include "profiles/core/mffcalc.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class InputChecker;
class ParamTable;
class ParamValues;
class ProjectFileReader;
class ProjectFileWriter;
class ReportWriter;

namespace mff {

QString caption();           // "明渠恒定非均匀渐变流水面曲线计算"
QString folderName();        // "明渠恒定非均匀渐变流水面曲线"
QString projectExtension();  // ".mff"
QString usageNotes();

constexpr int BoxCount = 5;
constexpr int QBox = 0, ReachCountBox = 1, TypeCountBox = 2, DepthBox = 3, AlphaBox = 4;
// The boxes declared once, keys "Q", "K", "N", "H0", "alpha" in box order;
// the labels, defaults, ranges, reader and project file derive from it.
const ParamTable& boxTable();
// The boxes' texts keyed by parameter.
ParamValues boxValues(const QStringList& boxes);
QString boxLabel(int box);
QString boxDefault(int box);
// The largest counts the window takes.
constexpr int MaxReaches = 10000;
constexpr int MaxTypes = 1000;

// Section-type table: 13 rows, a column per type.
constexpr int TypeRows = 13;
constexpr int FormRow = 1, ArcRow = 12;
// The rows of a type column declared once (keys "no", "form", "n", "B",
// "M1", "M2", "HA", "HBo", "BA", "BBo", "MA", "MB", "arc"): labels and ranges.
const ParamTable& typeTable();
QString typeRowLabel(int row);
// Reach table: 4 rows, a column per section 0..K.
constexpr int ReachRows = 4;
constexpr int TypeNumberRow = 1, LengthRow = 2, SlopeRow = 3;
// The rows of a section column ("no", "type", "dL", "i").
const ParamTable& reachTable();
QString reachRowLabel(int row);

QStringList formItems();  // "复式断面", "梯    形", "圆    形", "弧底梯形"
QStringList arcItems();   // "是", "否"
// The form of a cell's text; None for a text that names no form.
MffForm formOf(const QString& text);

// Rows 2..12 of a type column after `form` was chosen: "--" where the form
// reads nothing, emptied where it reads a value that held "--".
QStringList markColumn(const QStringList& column, MffForm form);

}  // namespace mff

using MffColumns = QList<QStringList>;

// Reads and checks the boxes and both tables. The first bad value is
// named: a box by its label, a cell by its type or section and its row.
bool readMffInputs(const QStringList& boxes, const MffColumns& types, const MffColumns& reaches,
                   InputChecker& c, MffInput& in);

// The ".mff" file: the project name, the five boxes, the type table column
// by column (rows 0..12), the reach table column by column (rows 0..3).
void writeMffProject(ProjectFileWriter& w, const QString& name, const QStringList& boxes,
                     const MffColumns& types, const MffColumns& reaches);
struct MffProject {
    QString name;
    QStringList boxes;
    MffColumns types, reaches;
};
// Counts that are no whole numbers and a file that ends early are refused
// with a message; `p` is then left as it was.
bool readMffProject(ProjectFileReader& r, MffProject& p, QString* error);

// The report: the head, the boxes, both tables as typed, then one result
// row per section computed; a run that stopped ends with a line naming the
// section and why.
void writeMffReport(ReportWriter& rep, const QString& projectName, const QDateTime& when,
                    const QStringList& boxes, const MffColumns& types, const MffColumns& reaches,
                    const MffResult& r);
QString mffStopText(const MffResult& r);
