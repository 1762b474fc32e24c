#include "waterhammer/core/sjfmodel.h"

#include "platform/core/inputcheck.h"

#include <charconv>
#include <cmath>

namespace sjf {

const QStringList& boundaryTypeNames()
{
    static const QStringList names{
        QStringLiteral("引水系统进水口"),
        QStringLiteral("分岔管分岔处"),
        QStringLiteral("串联管联接处"),
        QStringLiteral("岔管的封闭端"),
        QStringLiteral("调压室"),
        QStringLiteral("冲击式水轮机(或阀门)"),
        QStringLiteral("反击式水轮机(转速不变)"),
        QStringLiteral("反击式水轮机(转速变化)"),
        QStringLiteral("水泵(抽水蓄能电站)"),
        QStringLiteral("尾水管"),
        QStringLiteral("下游尾水出口"),
    };
    return names;
}

int boundaryCodeOf(const QString& name) { return boundaryTypeNames().indexOf(name); }

// ---------------------------------------------------------------- values

QString floatText(float v)
{
    if (!std::isfinite(v))
        return QString();
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

CellValue CellValue::fromText(const QString& text)
{
    CellValue c;
    c.m_kind = Kind::Text;
    c.m_text = text;
    return c;
}

CellValue CellValue::fromNumber(float value)
{
    CellValue c;
    c.m_kind = Kind::Number;
    c.m_number = value;
    return c;
}

QString CellValue::shown() const
{
    switch (m_kind) {
    case Kind::Text:
        return m_text;
    case Kind::Number:
        return floatText(m_number);
    case Kind::Empty:
        break;
    }
    return QString();
}

bool CellValue::toFloat(float& value) const
{
    if (m_kind == Kind::Number) {
        value = m_number;
        return true;
    }
    if (m_kind == Kind::Text)
        return parseNumber(m_text, value);
    return false;
}

bool roundedCount(float v, int& value)
{
    if (!std::isfinite(v))
        return false;
    const double whole = std::nearbyint(double(v));   // halves to even
    if (whole < -32768.0 || whole > 32767.0)
        return false;
    value = int(whole);
    return true;
}

bool roundedCount(const QString& text, int& value)
{
    float v = 0;
    return parseNumber(text, v) && roundedCount(v, value);
}

// ---------------------------------------------------------------- pipes

int PipeBoundary::inletCode() const
{
    float v = 0;
    int code = -1;
    if (InletBoundaryCode.toFloat(v) && roundedCount(v, code))
        return code;
    return -1;
}

int PipeBoundary::runawayFlag() const
{
    float v = 0;
    return HasRunawayCurve.toFloat(v) && v != 0 ? 1 : 0;
}

void BoundaryModel::create(int pipes)
{
    m_pipes.clear();
    m_pipes.resize(size_t(std::max(pipes, 0)));
}

void BoundaryModel::resize(int pipes)
{
    m_pipes.resize(size_t(std::max(pipes, 0)));
}

PipeBoundary& BoundaryModel::pipe(int p)
{
    if (hasPipe(p))
        return m_pipes[size_t(p - 1)];
    m_scratch = PipeBoundary();
    return m_scratch;
}

const PipeBoundary& BoundaryModel::pipe(int p) const
{
    static const PipeBoundary empty;
    return hasPipe(p) ? m_pipes[size_t(p - 1)] : empty;
}

// ---------------------------------------------------------------- rules

QString placementRefusal(BoundaryCode code, int row, int col)
{
    if (code == BoundaryCode::Intake && (col > 1 || row == 12))
        return QStringLiteral("您好， [引水系统进水口]只适用于第一个管段的进口边界条件！");
    if (code > BoundaryCode::Intake && col == 1 && row == 11)
        return QStringLiteral("您好， 第一个管段的进口边界条件只适用于[引水系统进水口]！");
    if (code >= BoundaryCode::DeadEnd && code <= BoundaryCode::Pump && row == 11)
        return QStringLiteral("您好， [岔管的封闭端][调压室][冲击式水轮机(或阀门)][反击式水轮机]"
                              "[水泵(抽水蓄能电站)]只适用于管段的出口边界条件！");
    if (code == BoundaryCode::DraftTube && row == 12)
        return QStringLiteral("您好， [尾水管]只适用于管段的进口边界条件！并且其紧前管道出口边界条件为"
                              "[冲击式水轮机(或阀门)]或[反击式水轮机]，其出口边界条件为[下游尾水出口]");
    if (code == BoundaryCode::TailwaterOutlet && row == 11)
        return QStringLiteral("您好， [下游尾水出口]只适用于管段的出口边界条件，并且管段的进口边界条件为[尾水管]！");
    return QString();
}

QString ratedDischargeCell(BoundaryCode outletCode, const QString& current)
{
    if (outletCode >= BoundaryCode::Valve && outletCode <= BoundaryCode::Pump)
        return current == QLatin1String("--") ? QString() : current;
    return QStringLiteral("--");
}

// ---------------------------------------------------------------- return copy

namespace {

QString cellOf(const TextTable& t, int row, int col)
{
    if (row < 0 || row >= t.size() || col < 0 || col >= t[row].size())
        return QString();
    return t[row][col];
}

int colsOf(const TextTable& t) { return t.isEmpty() ? 0 : int(t.first().size()); }

CellValue cv(const TextTable& t, int row, int col) { return CellValue::fromText(cellOf(t, row, col)); }

// A two-column curve grid (header row 0, point k in row k) into time and τ.
void storeCurve(const TextTable& g, CellCurve& a, CellCurve& b)
{
    for (int k = 1; k < g.size(); ++k) {
        a.set(k, cv(g, k, 0));
        b.set(k, cv(g, k, 1));
    }
}

void storeFloat(float& item, const QString& text)
{
    float v = 0;
    if (parseNumber(text, v))
        item = v;
}

void storePumpTable(PumpTable& t, const TextTable& g)
{
    const int cols = colsOf(g);
    for (int j = 1; j <= cols - 1; j += 2)
        t.V.set((j + 1) / 2, cv(g, 0, j));
    for (int i = 2; i < g.size(); ++i) {
        t.H.set(i - 1, cv(g, i, 0));
        for (int j = 1; j <= cols - 1; j += 2) {
            const int gi = (j + 1) / 2;
            t.N.set(i - 1, gi, cv(g, i, j));
            t.M.set(i - 1, gi, cv(g, i, j + 1));
        }
    }
}

} // namespace

void storeBoundary(PipeBoundary& b, BoundaryCode code, const EditorContents& e)
{
    switch (code) {
    case BoundaryCode::SurgeChamber: {
        b.BoundaryParams.set(bp::SurgePoints, e.TxtCS[10]);
        b.BoundaryParams.set(bp::SurgeJunctionElev, e.TxtCS[12]);
        const TextTable& g = e.grid[5];
        for (int k = 1; k < g.size(); ++k) {
            b.SurgeCurveTime.set(k, cv(g, k, 0));
            b.SurgeCurveLevel.set(k, cv(g, k, 1));
            b.SurgeCurveChamberFlow.set(k, cv(g, k, 2));
            b.SurgeCurveTunnelFlow.set(k, cv(g, k, 3));
        }
        break;
    }
    case BoundaryCode::Valve:
        b.BoundaryParams.set(bp::ValvePoints, e.TxtCS[11]);
        storeCurve(e.grid[3], b.OpeningCurveTime, b.OpeningCurveTau);
        break;
    case BoundaryCode::TurbineConstSpeed: {
        const int boxes[] = {7, 8, 9, 13, 14, 15};
        for (int i = 0; i < 6; ++i)
            b.BoundaryParams.set(bp::OpeningCount + i, e.TxtCS[size_t(boxes[i])]);
        storeCurve(e.grid[4], b.OpeningCurveTime, b.OpeningCurveTau);
        const TextTable& g = e.grid[6];
        const int cols = colsOf(g);
        for (int j = 2; j <= cols - 1; j += 3)
            b.TurbineUnitSpeed.set((j + 1) / 3, cv(g, 0, j));
        for (int i = 2; i < g.size(); ++i) {
            b.TurbineOpeningA.set(i - 1, cv(g, i, 0));
            b.TurbineRelOpening.set(i - 1, cv(g, i, 1));
            for (int j = 2; j <= cols - 1; j += 3) {
                const int gi = (j + 1) / 3;
                b.TurbineUnitFlow.set(i - 1, gi, cv(g, i, j));
                b.TurbineRelHead.set(i - 1, gi, cv(g, i, j + 1));
                b.TurbineVelocity.set(i - 1, gi, cv(g, i, j + 2));
            }
        }
        break;
    }
    case BoundaryCode::TurbineVarSpeed: {
        for (int i = 0; i < vs::Count; ++i)
            storeFloat(b.VarSpeedParams[size_t(i)], e.Txtfj[size_t(i)]);
        b.HasRunawayCurve = CellValue::fromText(e.Check1 ? QStringLiteral("1") : QStringLiteral("0"));
        storeCurve(e.grid[8], b.OpeningCurveTime, b.OpeningCurveTau);
        if (e.Check1)
            storeCurve(e.grid[9], b.RunawayOpening, b.RunawayUnitSpeed);
        const TextTable& g = e.grid[7];
        const int cols = colsOf(g);
        for (int j = 2; j <= cols - 1; j += 2)
            b.TurbineUnitSpeed.set(j / 2, cv(g, 0, j));
        for (int i = 2; i < g.size(); ++i) {
            b.TurbineOpeningA.set(i - 1, cv(g, i, 0));
            b.TurbineRelOpening.set(i - 1, cv(g, i, 1));
            for (int j = 2; j <= cols - 1; j += 2) {
                b.TurbineUnitFlow.set(i - 1, j / 2, cv(g, i, j));
                b.TurbineEfficiency.set(i - 1, j / 2, cv(g, i, j + 1));
            }
        }
        break;
    }
    case BoundaryCode::Pump:
        for (int i = 0; i < pp::Count; ++i)
            storeFloat(b.PumpParams[size_t(i)], e.TxtCS1[size_t(i)]);
        storePumpTable(b.PumpTables[0], e.grid[10]);
        storePumpTable(b.PumpTables[1], e.grid[11]);
        storePumpTable(b.PumpTables[2], e.grid[12]);
        break;
    default:
        break;
    }
}

} // namespace sjf
