// The data model of the diversion-system water-hammer window: the boundary
// data kept per pipe (the type codes of both ends and, for the types that
// need them, curves, characteristic tables and constants), the rules where
// each boundary type may stand, and the copy that the boundary editor's
// "返 回" makes of its boxes and grids into a pipe's data.
//
// All indices are 1-based as the window counts them (pipe p = 1..m, curve
// point k = 1..100, table row r and column group g = 1..30); the constant
// lists VarSpeedParams and PumpParams count from 0 like their boxes. Access
// is checked: reading outside the bounds gives an empty value (0 for
// numbers), writing outside them stores nothing.
//
// QtCore only.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace sjf {

// Bounds of the per-pipe arrays and of the count boxes that size them.
constexpr int kMaxPipes = 100;
constexpr int kMaxCurvePoints = 100;
constexpr int kMaxTableRows = 30;
constexpr int kMaxTableGroups = 30;

// Boundary codes: the positions of the types in the editor's list, and the
// numbers a project file stores; a number becomes a code (and back) only
// where it is read from or written to the file or the list.
enum class BoundaryCode : int {
    Intake = 0,
    BranchJunction = 1,
    SeriesJunction = 2,
    DeadEnd = 3,
    SurgeChamber = 4,
    Valve = 5,
    TurbineConstSpeed = 6,
    TurbineVarSpeed = 7,
    Pump = 8,
    DraftTube = 9,
    TailwaterOutlet = 10,
};
constexpr int kBoundaryTypeCount = 11;

// The list texts of the eleven types, in code order.
const QStringList& boundaryTypeNames();
// The code whose list text is `name` exactly, or -1.
int boundaryCodeOf(const QString& name);

// A value of a curve or table: empty (never set), a number (read from a
// project file) or a text (as typed in the editor).
class CellValue {
public:
    CellValue() = default;
    static CellValue fromText(const QString& text);
    static CellValue fromNumber(float value);

    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isText() const { return m_kind == Kind::Text; }

    // The text a grid cell shows: the text as typed, a number's shortest
    // decimal form, nothing for an empty value.
    QString shown() const;
    // The value as a number: a number, or a text that reads as one.
    bool toFloat(float& value) const;

    bool operator==(const CellValue& o) const
    {
        return m_kind == o.m_kind && m_number == o.m_number && m_text == o.m_text;
    }

private:
    enum class Kind { Empty, Number, Text };
    Kind m_kind = Kind::Empty;
    float m_number = 0;
    QString m_text;
};

// The shortest decimal text with a period that reads back to `v` (1.4, 240).
QString floatText(float v);
// A count as its nearest whole number, halves to even. False for an empty
// text or one that is no number (`value` untouched).
bool roundedCount(const QString& text, int& value);
bool roundedCount(float v, int& value);

// A 1-based array of fixed bound, allocated on the first write.
template <class T>
class Array1 {
public:
    explicit Array1(int bound = 0) : m_bound(bound) {}
    int bound() const { return m_bound; }
    bool inRange(int i) const { return i >= 1 && i <= m_bound; }
    T at(int i) const { return inRange(i) && !m_data.empty() ? m_data[size_t(i - 1)] : T(); }
    void set(int i, const T& v)
    {
        if (!inRange(i))
            return;
        if (m_data.empty())
            m_data.resize(size_t(m_bound));
        m_data[size_t(i - 1)] = v;
    }

private:
    int m_bound;
    std::vector<T> m_data;
};

// A 1-based two-index array (table row r, column group g).
template <class T>
class Array2 {
public:
    Array2(int rows = 0, int cols = 0) : m_rows(rows), m_cols(cols) {}
    bool inRange(int r, int g) const { return r >= 1 && r <= m_rows && g >= 1 && g <= m_cols; }
    T at(int r, int g) const
    {
        return inRange(r, g) && !m_data.empty() ? m_data[size_t((r - 1) * m_cols + g - 1)] : T();
    }
    void set(int r, int g, const T& v)
    {
        if (!inRange(r, g))
            return;
        if (m_data.empty())
            m_data.resize(size_t(m_rows * m_cols));
        m_data[size_t((r - 1) * m_cols + g - 1)] = v;
    }

private:
    int m_rows, m_cols;
    std::vector<T> m_data;
};

using CellCurve = Array1<CellValue>;   // 1..100 points
using CellList = Array1<CellValue>;    // 1..30 rows or groups
using CellTable = Array2<CellValue>;   // 1..30 × 1..30

// One of the three pump characteristic tables: relative pressure h per row,
// relative flow v per column pair, relative speed n and torque m per cell.
struct PumpTable {
    CellList H{kMaxTableRows};
    CellList V{kMaxTableGroups};
    CellTable N{kMaxTableRows, kMaxTableGroups};
    CellTable M{kMaxTableRows, kMaxTableGroups};
};

// Items of BoundaryParams (texts as typed in the editor's boxes).
namespace bp {
constexpr int SurgePoints = 1;       // TxtCS(10)
constexpr int SurgeJunctionElev = 2; // TxtCS(12)
constexpr int ValvePoints = 3;       // TxtCS(11)
constexpr int OpeningCount = 4;      // TxtCS(7)
constexpr int UnitSpeedCount = 5;    // TxtCS(8)
constexpr int VanePoints = 6;        // TxtCS(9)
constexpr int RatedSpeed = 7;        // TxtCS(13)
constexpr int RunnerDiameter = 8;    // TxtCS(14)
constexpr int MaxOpening = 9;        // TxtCS(15)
} // namespace bp

// Items of VarSpeedParams (box Txtfj(i) gives item i).
namespace vs {
constexpr int VanePoints = 0, RunawayPoints = 1, OpeningCount = 2, MaxOpening = 3,
              UnitSpeedCount = 4, RatedSpeed = 5, RunnerDiameter = 6, GD2 = 7, Count = 8;
} // namespace vs

// Items of PumpParams (box TxtCS1(i) gives item i).
namespace pp {
constexpr int H1Count = 0, V1Count = 1, RatedHead = 2, H2Count = 3, V2Count = 4, RatedSpeed = 5,
              RunawaySpeed = 6, H3Count = 7, V3Count = 8, GD2 = 9, Efficiency = 10, Count = 11;
} // namespace pp

// Everything kept for one pipe.
struct PipeBoundary {
    CellValue InletBoundaryCode;      // empty while no inlet type was chosen
    BoundaryCode OutletBoundaryCode = BoundaryCode::Intake;
    Array1<QString> BoundaryParams{9};
    CellCurve OpeningCurveTime{kMaxCurvePoints};
    CellCurve OpeningCurveTau{kMaxCurvePoints};
    CellCurve SurgeCurveTime{kMaxCurvePoints};
    CellCurve SurgeCurveLevel{kMaxCurvePoints};
    CellCurve SurgeCurveChamberFlow{kMaxCurvePoints};
    CellCurve SurgeCurveTunnelFlow{kMaxCurvePoints};
    CellList TurbineOpeningA{kMaxTableRows};
    CellList TurbineRelOpening{kMaxTableRows};
    CellList TurbineUnitSpeed{kMaxTableGroups};
    CellTable TurbineUnitFlow{kMaxTableRows, kMaxTableGroups};
    CellTable TurbineRelHead{kMaxTableRows, kMaxTableGroups};
    CellTable TurbineVelocity{kMaxTableRows, kMaxTableGroups};
    CellTable TurbineEfficiency{kMaxTableRows, kMaxTableGroups};
    std::array<float, vs::Count> VarSpeedParams{};
    CellValue HasRunawayCurve;
    CellCurve RunawayOpening{kMaxCurvePoints};
    CellCurve RunawayUnitSpeed{kMaxCurvePoints};
    std::array<float, pp::Count> PumpParams{};
    std::array<PumpTable, 3> PumpTables;   // pump, braking and turbine zones
    // Per-pipe values of the computation, reset with the rest.
    float OpeningCurveEndTime = 0;
    float TailwaterHead = 0;

    // The inlet code as a number, -1 while none was chosen.
    int inletCode() const;
    // The runaway flag as 0 or 1 (an empty or unreadable flag is 0).
    int runawayFlag() const;
};

// The per-pipe data of all pipes, 1..m.
class BoundaryModel {
public:
    BoundaryModel() = default;
    explicit BoundaryModel(int pipes) { create(pipes); }
    // Every pipe anew, empty.
    void create(int pipes);
    // To `pipes` pipes: pipes 1..min(old, new) keep their data, new ones
    // start empty.
    void resize(int pipes);
    int pipeCount() const { return int(m_pipes.size()); }
    bool hasPipe(int p) const { return p >= 1 && p <= pipeCount(); }
    // Pipe p; outside 1..m a scratch pipe whose data goes nowhere.
    PipeBoundary& pipe(int p);
    const PipeBoundary& pipe(int p) const;

private:
    std::vector<PipeBoundary> m_pipes;
    PipeBoundary m_scratch;
};

// Where each type may stand. `row` is the pipe-table row of the end (11
// inlet, 12 outlet), `col` the pipe's column (1 the first pipe). An empty
// text when the type is allowed there, otherwise the message that refuses
// it.
QString placementRefusal(BoundaryCode code, int row, int col);

// Row 13 ("单机额定流量") of a pipe after a return of the editor: "--" where
// the outlet is no valve, turbine or pump; where it is, a "--" becomes empty
// and anything typed stays.
QString ratedDischargeCell(BoundaryCode outletCode, const QString& current);

// Rows of cells (row 0 first), as a grid shows them.
using TextTable = QList<QStringList>;

// What the boundary editor holds when "返 回" is clicked: the texts of its
// boxes (by control-array index), the runaway check box and the curve
// grids MSFlexGrid3 to MSFlexGrid12 (index = grid number; 0 to 2 unused).
struct EditorContents {
    std::array<QString, 17> TxtCS;
    std::array<QString, vs::Count> Txtfj;
    std::array<QString, pp::Count> TxtCS1;
    bool Check1 = true;
    std::array<TextTable, 13> grid;
};

// Copies the editor's data of type `code` into pipe `b` (nothing for codes
// without data). Only the chosen type's arrays change; a Txtfj or TxtCS1
// text that is no number leaves its item as it was; grid cells beyond the
// arrays' bounds are not stored.
void storeBoundary(PipeBoundary& b, BoundaryCode code, const EditorContents& e);

} // namespace sjf
