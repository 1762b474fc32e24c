#include "waterhammer/core/sjflookup.h"

namespace sjf {

namespace {

// The two-point line of interpolateLinear: y = y2 − (y2 − y1)(x2 − x)/(x2 − x1),
// every operation in single precision.
inline float interpolate(float x, float y1, float x1, float y2, float x2)
{
    if (x == x1)
        return y1;   // the formula's value, without its rounding
    const float dy = y2 - y1;
    const float dx = x2 - x;
    const float span = x2 - x1;
    return y2 - dy * dx / span;
}

// The bracket of q on axis[1..n]: the first k whose value exceeds q, and
// k − 1. `lo == hi` when q lies outside (clamped to that edge).
struct Bracket {
    int lo = 1;
    int hi = 1;
    bool clamped = false;
};

inline Bracket bracket(const float* axis, int n, float q)
{
    Bracket b;
    int k = 1;
    while (k <= n && !(axis[k] > q))
        ++k;
    if (k > n) {   // at or beyond the last point
        b.lo = b.hi = n;
        b.clamped = q > axis[n];
    } else if (k == 1) {   // before the first point
        b.lo = b.hi = 1;
        b.clamped = true;
    } else {
        b.lo = k - 1;
        b.hi = k;
    }
    return b;
}

template <class Row>
inline float alongRows(const Row& rows, int col, const Bracket& r, const float* axis, float q)
{
    if (r.lo == r.hi)
        return rows[size_t(r.lo)][size_t(col)];
    return interpolate(q, rows[size_t(r.lo)][size_t(col)], axis[r.lo], rows[size_t(r.hi)][size_t(col)],
                       axis[r.hi]);
}

} // namespace

Lookup interpCurve(const CurveTable& c, float x)
{
    Lookup out;
    if (c.n < 1) {
        out.clamped = true;
        return out;
    }
    const Bracket b = bracket(c.x.data(), c.n, x);
    out.clamped = b.clamped;
    out.value = b.lo == b.hi ? c.y[size_t(b.lo)]
                             : interpolate(x, c.y[size_t(b.lo)], c.x[size_t(b.lo)], c.y[size_t(b.hi)],
                                           c.x[size_t(b.hi)]);
    return out;
}

Lookup2 interpTable(const CharTable& t, float rowQ, float colQ)
{
    Lookup2 out;
    if (t.rows < 1 || t.cols < 1) {
        out.clamped = true;
        return out;
    }
    // Column J: the first whose value exceeds the query. Below the first
    // column the first column stands; at or beyond the last, the last.
    const Bracket c = bracket(t.colAxis.data(), t.cols, colQ);
    const Bracket r = bracket(t.rowAxis.data(), t.rows, rowQ);
    out.clamped = c.clamped || r.clamped;
    const float* ra = t.rowAxis.data();
    const float upperA = alongRows(t.a, c.hi, r, ra, rowQ);
    const float upperB = alongRows(t.b, c.hi, r, ra, rowQ);
    if (c.lo == c.hi) {
        out.a = upperA;
        out.b = upperB;
        return out;
    }
    const float lowerA = alongRows(t.a, c.lo, r, ra, rowQ);
    const float lowerB = alongRows(t.b, c.lo, r, ra, rowQ);
    const float x1 = t.colAxis[size_t(c.lo)], x2 = t.colAxis[size_t(c.hi)];
    out.a = interpolate(colQ, lowerA, x1, upperA, x2);
    out.b = interpolate(colQ, lowerB, x1, upperB, x2);
    return out;
}

SurgeNow InterpSurgeChamberCurve(const PipeTables& t, float time)
{
    const Lookup l = interpCurve(t.surgeLevel, time);
    const Lookup f = interpCurve(t.surgeTunnel, time);
    return {l.value, f.value, l.clamped || f.clamped};
}

Lookup InterpUnitDischarge(const PipeTables& t, float tau, float unitSpeed)
{
    const Lookup2 l = interpTable(t.turbine, tau, unitSpeed);
    return {l.a, l.clamped};
}

Lookup InterpTurbineEfficiency(const PipeTables& t, float tau, float unitSpeed)
{
    const Lookup2 l = interpTable(t.turbine, tau, unitSpeed);
    return {l.b, l.clamped};
}

int pumpZone(float v, float alpha)
{
    if (v > 0)
        return 0;
    return alpha > 0 ? 1 : 2;
}

PumpLookup CalcPumpBoundary(const PipeTables& t, float h, float v, float alpha)
{
    PumpLookup out;
    out.zone = pumpZone(v, alpha);
    const Lookup2 l = interpTable(t.pump[size_t(out.zone)], h, v);
    out.speed = l.a;
    out.torque = l.b;
    out.clamped = l.clamped;
    return out;
}

// ---------------------------------------------------------------- building

namespace {

class Builder {
public:
    Builder(int pipe, QString& problem) : m_pipe(pipe), m_problem(problem) {}

    bool ok() const { return m_problem.isEmpty(); }

    // A count held as text (BoundaryParams) or as a number (VarSpeedParams,
    // PumpParams), 1..bound.
    int count(const QString& text, int bound, const QString& grid, const QString& what)
    {
        int n = 0;
        if (!ok())
            return 0;
        if (!roundedCount(text, n))
            return fail(QStringLiteral("管段%1的“%2”%3“%4”不是数字，请检查！").arg(m_pipe).arg(grid, what, text)), 0;
        return checkCount(n, bound, grid, what);
    }
    int count(float v, int bound, const QString& grid, const QString& what)
    {
        int n = 0;
        if (!ok())
            return 0;
        if (!roundedCount(v, n))
            return fail(QStringLiteral("管段%1的“%2”%3不是数字，请检查！").arg(m_pipe).arg(grid, what)), 0;
        return checkCount(n, bound, grid, what);
    }
    // Cell `name` of the grid as a number.
    float value(const CellValue& v, const QString& grid, const QString& name)
    {
        float x = 0;
        if (!ok())
            return 0;
        if (v.isEmpty() || (v.isText() && v.shown().trimmed().isEmpty()))
            return fail(QStringLiteral("管段%1的“%2”中%3未输入数值（已输入的点数少于其个数），请检查！")
                            .arg(m_pipe)
                            .arg(grid, name)),
                   0;
        if (!v.toFloat(x))
            return fail(QStringLiteral("管段%1的“%2”中%3“%4”不是数字，请检查！")
                            .arg(m_pipe)
                            .arg(grid, name, v.shown())),
                   0;
        return x;
    }
    // An axis must rise strictly from index 1 on.
    void rising(const float* axis, int n, const QString& grid, const QString& what)
    {
        for (int k = 2; k <= n && ok(); ++k)
            if (!(axis[k] > axis[k - 1]))
                fail(QStringLiteral("管段%1的“%2”中%3未按从小到大的顺序排列（第%4个值不大于第%5个），请检查！")
                         .arg(m_pipe)
                         .arg(grid, what)
                         .arg(k)
                         .arg(k - 1));
    }

    void curve(CurveTable& c, int n, const CellCurve& x, const CellCurve& y, const QString& grid,
               const QString& xName, const QString& yName)
    {
        c.n = n;
        for (int k = 1; k <= n && ok(); ++k) {
            c.x[size_t(k)] = value(x.at(k), grid, QStringLiteral("第%1点的%2").arg(k).arg(xName));
            c.y[size_t(k)] = value(y.at(k), grid, QStringLiteral("第%1点的%2").arg(k).arg(yName));
        }
        rising(c.x.data(), n, grid, xName);
    }

    void table(CharTable& t, int rows, int cols, const CellList& rowAxis, const CellList& colAxis,
               const CellTable& a, const CellTable* b, const QString& grid, const QString& rowName,
               const QString& colName, const QString& aName, const QString& bName)
    {
        t.rows = rows;
        t.cols = cols;
        for (int c = 1; c <= cols && ok(); ++c)
            t.colAxis[size_t(c)] = value(colAxis.at(c), grid, QStringLiteral("第%1个%2").arg(c).arg(colName));
        for (int r = 1; r <= rows && ok(); ++r) {
            t.rowAxis[size_t(r)] = value(rowAxis.at(r), grid, QStringLiteral("第%1行的%2").arg(r).arg(rowName));
            for (int c = 1; c <= cols && ok(); ++c) {
                const QString at = QStringLiteral("第%1行第%2组的").arg(r).arg(c);
                t.a[size_t(r)][size_t(c)] = value(a.at(r, c), grid, at + aName);
                if (b)
                    t.b[size_t(r)][size_t(c)] = value(b->at(r, c), grid, at + bName);
            }
        }
        rising(t.rowAxis.data(), rows, grid, rowName);
        rising(t.colAxis.data(), cols, grid, colName);
    }

private:
    int checkCount(int n, int bound, const QString& grid, const QString& what)
    {
        if (n < 1 || n > bound)
            return fail(QStringLiteral("管段%1的“%2”%3为%4，应为1～%5之间的整数，请检查！")
                            .arg(m_pipe)
                            .arg(grid, what)
                            .arg(n)
                            .arg(bound)),
                   0;
        return n;
    }
    bool fail(const QString& text)
    {
        if (m_problem.isEmpty())
            m_problem = text;
        return false;
    }

    int m_pipe;
    QString& m_problem;
};

const QString kPoints = QStringLiteral("曲线点个数");

} // namespace

QString buildPipeTables(const PipeBoundary& b, int p, PipeTables& out)
{
    QString problem;
    Builder in(p, problem);
    out = PipeTables();
    const QString tau = QStringLiteral("相对开度τ"), time = QStringLiteral("时间tc(s)");
    switch (b.OutletBoundaryCode) {
    case BoundaryCode::SurgeChamber: {
        const QString grid = QStringLiteral("调压室水位流量变化曲线");
        const int n = in.count(b.BoundaryParams.at(bp::SurgePoints), kMaxCurvePoints, grid, kPoints);
        in.curve(out.surgeLevel, n, b.SurgeCurveTime, b.SurgeCurveLevel, grid, time,
                 QStringLiteral("调压室水位"));
        in.curve(out.surgeTunnel, n, b.SurgeCurveTime, b.SurgeCurveTunnelFlow, grid, time,
                 QStringLiteral("隧洞流量"));
        break;
    }
    case BoundaryCode::Valve: {
        const QString grid = QStringLiteral("阀门开关时间曲线");
        const int n = in.count(b.BoundaryParams.at(bp::ValvePoints), kMaxCurvePoints, grid, kPoints);
        in.curve(out.opening, n, b.OpeningCurveTime, b.OpeningCurveTau, grid, time, tau);
        break;
    }
    case BoundaryCode::TurbineConstSpeed: {
        const QString vane = QStringLiteral("导叶开关时间曲线");
        const int n = in.count(b.BoundaryParams.at(bp::VanePoints), kMaxCurvePoints, vane, kPoints);
        in.curve(out.opening, n, b.OpeningCurveTime, b.OpeningCurveTau, vane, time, tau);
        const QString grid = QStringLiteral("水轮机综合特性曲线");
        const int rows = in.count(b.BoundaryParams.at(bp::OpeningCount), kMaxTableRows, grid,
                                  QStringLiteral("开度a个数"));
        const int cols = in.count(b.BoundaryParams.at(bp::UnitSpeedCount), kMaxTableGroups, grid,
                                  QStringLiteral("单位转速n1'个数"));
        in.table(out.turbine, rows, cols, b.TurbineRelOpening, b.TurbineUnitSpeed, b.TurbineUnitFlow, nullptr,
                 grid, QStringLiteral("导叶相对开度τ"), QStringLiteral("单位转速n1'"),
                 QStringLiteral("单位流量Q1'"), QString());
        break;
    }
    case BoundaryCode::TurbineVarSpeed: {
        const auto& c = b.VarSpeedParams;
        const QString vane = QStringLiteral("导叶开关时间曲线");
        const int n = in.count(c[vs::VanePoints], kMaxCurvePoints, vane, kPoints);
        in.curve(out.opening, n, b.OpeningCurveTime, b.OpeningCurveTau, vane, time, tau);
        if (b.runawayFlag() == 1) {
            const QString grid = QStringLiteral("飞逸特性曲线");
            const int nr = in.count(c[vs::RunawayPoints], kMaxCurvePoints, grid, kPoints);
            in.curve(out.runaway, nr, b.RunawayUnitSpeed, b.RunawayOpening, grid,
                     QStringLiteral("单位飞逸转速n'1r"), QStringLiteral("导叶开度ao"));
        }
        const QString grid = QStringLiteral("水轮机综合特性曲线");
        const int rows = in.count(c[vs::OpeningCount], kMaxTableRows, grid, QStringLiteral("开度a个数"));
        const int cols = in.count(c[vs::UnitSpeedCount], kMaxTableGroups, grid, QStringLiteral("单位转速n1'个数"));
        in.table(out.turbine, rows, cols, b.TurbineRelOpening, b.TurbineUnitSpeed, b.TurbineUnitFlow,
                 &b.TurbineEfficiency, grid, QStringLiteral("导叶相对开度τ"), QStringLiteral("单位转速n1'"),
                 QStringLiteral("单位流量Q1'"), QStringLiteral("水轮机效率η"));
        break;
    }
    case BoundaryCode::Pump: {
        const QString grids[3] = {QStringLiteral("水泵全面特性曲线（水泵工况特性）"),
                                  QStringLiteral("水泵全面特性曲线（制动工况特性）"),
                                  QStringLiteral("水泵全面特性曲线(水轮机工况特性)")};
        const int hItem[3] = {pp::H1Count, pp::H2Count, pp::H3Count};
        const int vItem[3] = {pp::V1Count, pp::V2Count, pp::V3Count};
        for (int z = 0; z < 3; ++z) {
            const PumpTable& t = b.PumpTables[size_t(z)];
            const int rows = in.count(b.PumpParams[size_t(hItem[z])], kMaxTableRows, grids[z],
                                      QStringLiteral("相对压强h个数"));
            const int cols = in.count(b.PumpParams[size_t(vItem[z])], kMaxTableGroups, grids[z],
                                      QStringLiteral("相对流速v个数"));
            in.table(out.pump[size_t(z)], rows, cols, t.H, t.V, t.N, &t.M, grids[z],
                     QStringLiteral("相对压强h"), QStringLiteral("相对流速v"), QStringLiteral("相对转速n"),
                     QStringLiteral("相对转矩m"));
        }
        break;
    }
    default:
        break;
    }
    return problem;
}

} // namespace sjf
