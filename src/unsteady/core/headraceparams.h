// The fixed tables of the headrace unsteady-flow window: the six section
// shapes with their parameter layouts and examples, the section grid's
// labels and example, the input reader, the project file ".fhd" and the
// report. QtCore only.
#pragma once

#include "platform/core/paramtable.h"
#include "unsteady/core/headrace.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class InputChecker;
class ProjectFileReader;
class ProjectFileWriter;
class ReportWriter;

namespace headrace {

QString caption();          // "水电站引水渠非恒定流计算"
QString topic();            // the default project folder's name
QString projectExtension(); // ".fhd"

// The shape list (index k, shape code k + 1).
constexpr int kShapeCount = 6;
QStringList shapeItems();
QString shapeRowLabel();    // "断面形式选择", row 0 of the parameter grid

// Every parameter below row 0, declared once (labels, ranges).
const ParamTable& params();
// The keys of rows 1 .. last of shape k's layout; the layout has
// 1 + keys.size() rows. The segment count is always the fourth row from the
// last, t1 the last.
QStringList layoutKeys(int k);
int layoutRows(int k);
int segmentRow(int k);
// The example values of shape k, keyed.
ParamValues example(int k);

// The section grid: four rows (numbers, spacings, bed levels, initial
// levels), one column per section after the label column.
constexpr int kSectionRows = 4;
QStringList sectionLabels();
// The example of the window's load: 11 sections, row by row (numbers,
// spacings with the last empty, bed levels, initial levels).
QList<QStringList> exampleSections();

// The scheme options' captions.
QString schemeCaption(Scheme s);

// Reads the inputs: the parameter texts of shape k's layout and the section
// grid's cells (kSectionRows rows, one text per section). The first bad
// value is refused through `in`, named by its row or cell; the time step is
// checked too (its elements formable, at most kMaxSteps steps).
void readInput(int k, const ParamValues& values, const QList<QStringList>& sections, Scheme scheme,
               InputChecker& in, Input& out);

// Project file: row 0's text (the shape name), the parameters in layout
// order, then the section grid row by row, each cell quoted as typed.
void writeProject(ProjectFileWriter& w, int k, const QString& shapeText, const ParamValues& values,
                  const QList<QStringList>& sections);
struct Project {
    int shape = 0;
    ParamValues values;
    QList<QStringList> sections;  // kSectionRows rows of equal length
};
// The layout comes from the file's first line; the rest must hold the
// layout's parameters and four rows of at least two sections, at most
// maxSections() and, when the segment count is a valid count, exactly one
// more than it. Refused with `error` set otherwise.
bool readProject(ProjectFileReader& r, Project& p, QString* error);
// The most sections typing allows (one more than the largest segment count).
int maxSections();
// The size of the largest valid project file: a larger file is refused
// before it is read.
qint64 projectSizeLimit();

// The result tables' texts (without their heading rows).
QList<QStringList> seriesRows(const Result& r);
// Cell `col` (0 to 2) of row `j` of the time series (time 0 at j 0).
QString seriesCell(const Result& r, size_t j, int col);
QList<QStringList> profileRows(const Result& r);
QStringList seriesHeadings();   // "时间(min)", ...
QStringList profileHeadings();  // "断面", ...
QString seriesCaption();        // "渠道起始断面流量和渠道末端断面水位变化过程"
// "t=" + the time of the profile + "分时瞬时水面线及各断面相应流量": t1 as
// typed when a step meets it, otherwise the time of the step used.
QString profileCaption(const QString& t1Text, const Result& r);
// The report's note when the profile is not at t1 itself (empty otherwise).
QString profileNote(const QString& t1Text, const Result& r);
// Why a march stopped.
QString instabilityText(const Result& r);

struct ReportData {
    QString projectName;
    QDateTime started;
    Scheme scheme = Scheme::Characteristics;
    QStringList paramLabels, paramTexts;  // rows 0 .. last of the parameter grid
    QList<QStringList> sectionGrid;       // the section grid's rows, label column included
    QString t1Text;
};
void writeReport(ReportWriter& rep, const ReportData& d, const Result& r);

} // namespace headrace
