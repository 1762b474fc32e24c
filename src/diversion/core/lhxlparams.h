// The combined-discharge-curve window's data: counts, the structures'
// names and, for every tailwater case, its tailwater level and discharge
// and each structure's discharge curve; elements never entered stay empty.
// Also the window's fixed texts, the ".lqh" project file, the storing of
// one case typed into the input grid, and the checks before a computation.
// QtCore only.
#pragma once

#include "platform/core/paramtable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class ProjectFileWriter;
class ProjectFileReader;

namespace lhxl {

QString caption();           // "联合泄流曲线计算": window and folder
QString projectExtension();  // ".lqh"

// Plausible ranges of the levels and discharges.
constexpr double kMinLevel = -1000;  // m
constexpr double kMaxLevel = 10000;  // m
constexpr double kMaxFlow = 1e6;     // m3/s

// Everything the window reads, declared once: the three count boxes in box
// order (keys "cases", "structures", "points") and the quantities of the
// input grid's cells ("tailLevel", "tailDischarge", "name", "level",
// "discharge"): labels, units and the ranges a value is refused outside.
const ParamTable& params();

// The count boxes TxtCS(0..2): cases, structures, points per curve.
constexpr int BoxCount = 3;
constexpr int BoxCases = 0, BoxStructures = 1, BoxPoints = 2;
QString boxLabel(int box);
QString boxDefault(int box);
int boxMin(int box);
int boxMax(int box);

// Texts of the input grid MSFlexGrid1.
QStringList inputRowLabels();  // column 0 of rows 0..3
QString levelHeader();         // "上游水位(m)"
QString dischargeHeader();     // "泄流量(m3/s)"
// Grid columns of structure s (0-based) in rows 2 and below: its level
// column (the discharge column follows), and the count of curve columns.
inline int levelColumn(int s) { return 2 * s + 1; }
inline int curveColumns(int structures) { return 2 * structures; }
inline int structureOfColumn(int col) { return (col - 1) / 2; }
QString defaultName(int s);    // structure s (1-based): "1# 泄流建筑物"
QString inputFrameTitle();     // "不同下游水位条件下各泄流曲线数据"
QString inputTabTitle();       // "泄流曲线簇数据输入"
QString resultTabTitle();      // "计算结果"
QString resultTitle();         // "联合泄流曲线表"
QString caseSelectorText();    // "第    个下游水位"
QString caseSelectorTip();     // "下（上）一个断面"
QString editOpenCaption();     // "输入数据"
QString editCloseCaption();    // "完  成"

// Texts of the result table MSFlexGrid2: rows 0 and 1 of columns 0..3, the
// structure columns' row 0, and row 1 of structure s before names are taken.
QStringList resultHeaderRow0();
QStringList resultHeaderRow1();
QString resultStructureHeader();
QString resultDefaultName(int s);

// An element as typed (its range is checked on that before a run), read in
// single precision by the computation.
using Elem = HeldNumber;

// The decimal text of an element as grid and file show it ("102.5"), empty
// for an empty element.
QString elemText(const Elem& e);
// A cell text of the quantity `key` back into an element, read through the
// parameter table: empty text gives an empty element; false for a text
// that is not a number (the element is left alone). The range is checked
// before computing (checkData), not here.
bool parseElem(const QString& key, const QString& text, Elem& e);

struct Data {
    int cases = 0, structures = 0, points = 0;
    std::vector<Elem> tailLevel, tailDischarge;       // [case]
    std::vector<Elem> curveLevel, curveDischarge;     // [case][structure][point]
    QStringList names;                                // [structure]

    // All indices 0-based.
    int at(int c, int s, int p) const { return (c * structures + s) * points + p; }
    Elem& level(int c, int s, int p) { return curveLevel[at(c, s, p)]; }
    Elem& discharge(int c, int s, int p) { return curveDischarge[at(c, s, p)]; }
    const Elem& level(int c, int s, int p) const { return curveLevel[at(c, s, p)]; }
    const Elem& discharge(int c, int s, int p) const { return curveDischarge[at(c, s, p)]; }

    // New counts; every element and name whose indices still fit is kept,
    // new elements are empty and new structures get their default names.
    void resize(int cases, int structures, int points);
};

// Empty data for the given counts, default names.
Data makeData(int cases, int structures, int points);
Data defaultData();

// One case as the input grid shows it: cells (0,1) and (1,1), and for
// point p (row p+3) the cells of columns 1 .. 2*structures.
struct CaseCells {
    QString tailLevel, tailDischarge;
    QList<QStringList> points;
};
CaseCells caseCells(const Data& d, int c);
// Stores the grid's case into case c (0-based): every cell is a number or
// empty; an emptied cell empties its element. A cell that is neither
// stores nothing and gives a message naming it.
bool storeCase(Data& d, int c, const CaseCells& cells, QString& error);

// The project file: the three box texts, the names, then per case its
// tailwater level and discharge and per structure and point the level and
// discharge, empty elements as "".
void writeProject(ProjectFileWriter& w, const QString (&boxes)[BoxCount], const Data& d);
// Reads a whole file into `d` (counts within their ranges, every element a
// number or empty). On failure `d` is left as it was and `error` says why.
bool readProject(ProjectFileReader& r, Data& d, QString* error);

// Before computing: every case needs its tailwater level and discharge,
// and every structure at least two filled points, filled from point 1 on
// with level and discharge, levels rising strictly, discharges not
// negative and not falling, every value within its declared range. The
// message names the case, the structure and the point.
bool checkData(const Data& d, QString& error);

}  // namespace lhxl
