#include "waterhammer/core/divinput.h"

#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "waterhammer/core/sjfparams.h"

#include <map>

namespace sjf {

namespace {

QString cell(const SjfProject& p, int row, int pipe)
{
    return row < p.table.size() ? p.table[row].value(pipe - 1) : QString();
}

constexpr double kMaxSpeed = 10000;           // r/min
constexpr double kMaxRunnerDiameter = 50;     // m

} // namespace

void readDivInput(InputChecker& check, const SjfProject& project, DivInput& in, DivSetup& s)
{
    // The main boxes through their table: each refused by its label.
    ParamValues values;
    for (size_t k = 0; k < kMainBoxOrder.size(); ++k)
        values.set(mainKey(kMainBoxOrder[k]), project.mainBoxes[k]);
    ParamReader main(divMainParams(), values, check);
    const auto label = [&](int index) { return main.label(mainKey(index)); };
    in.upstreamLevel = main.number(mainKey(0));
    in.tailwaterLevel = main.number(mainKey(16));
    in.datum = main.number(mainKey(1));
    in.maxTime = main.number(mainKey(2));
    // The pipe count as typed: a text that is no count in range is refused
    // by its label (the table's size is not taken in its place).
    const float typedPipes = main.number(mainKey(3));
    int pipes = 0;
    if (check.ok() && (!roundedCount(typedPipes, pipes) || pipes < 1 || pipes > kMaxPipes))
        check.fail(QStringLiteral("“%1”应为1～%2的整数，请重新输入！").arg(label(3)).arg(kMaxPipes));
    if (check.ok() && pipes != project.pipeCount())
        check.fail(QStringLiteral("“%1”为%2，而管段表有%3列，请重新输入！").arg(label(3)).arg(pipes).arg(project.pipeCount()));
    const float n = main.number(mainKey(4));
    int reaches = 0;
    if (check.ok() && (!roundedCount(n, reaches) || reaches < 1))
        check.fail(QStringLiteral("“%1”应为不小于1的整数，请重新输入！").arg(label(4)));
    in.shortestReaches = reaches;
    // Ew and ρ stand in the report as known data: checked like the others,
    // although the run takes each pipe's wave speed as typed.
    main.number(mainKey(5));
    main.number(mainKey(6));
    check.require(!check.ok() || in.upstreamLevel - in.datum > 0,
                  QStringLiteral("“%1”应高于“%2”，请重新输入！").arg(label(0), label(1)));

    const int m = project.pipeCount();
    const QStringList& rows = pipeRowCaptions();
    in.pipes.assign(size_t(m), DivPipe());
    in.tables.assign(size_t(m), PipeTables());
    for (int p = 1; p <= m && check.ok(); ++p) {
        DivPipe& d = in.pipes[size_t(p - 1)];
        const PipeBoundary& b = project.model.pipe(p);
        const auto name = [&](int row) { return QStringLiteral("管段%1的%2").arg(p).arg(rows[row]); };
        // The codes from the names shown; a name that is none keeps the stored code.
        const int inName = boundaryCodeOf(cell(project, pipeRow::Inlet, p));
        const int outName = boundaryCodeOf(cell(project, pipeRow::Outlet, p));
        d.inCode = inName >= 0 ? BoundaryCode(inName) : BoundaryCode(std::max(b.inletCode(), 0));
        d.outCode = outName >= 0 ? BoundaryCode(outName) : b.OutletBoundaryCode;
        const auto row = [&](int r) {
            return rangedNumber(check, name(r), cell(project, r, p), pipeRowRange(r));
        };
        d.Q = row(pipeRow::Discharge);
        d.L = row(pipeRow::Length);
        d.D = row(pipeRow::Diameter);
        d.c = row(pipeRow::WaveSpeed);
        d.thetaDeg = row(pipeRow::Angle);
        d.lambda = row(pipeRow::Friction);
        d.zeta = row(pipeRow::InletLoss);
        const float pred = row(pipeRow::Predecessor);
        if (check.ok() && !roundedCount(pred, d.pred))
            d.pred = -1;
        // The centre-line elevations: the outlet's is used by a tailwater
        // outlet and needed there; elsewhere an empty cell is left empty and
        // a typed value must still be an elevation (the report prints it).
        for (int r : {pipeRow::InletElev, pipeRow::OutletElev}) {
            const bool used = r == pipeRow::OutletElev && d.outCode == BoundaryCode::TailwaterOutlet;
            if (used || !cell(project, r, p).trimmed().isEmpty()) {
                const float z = row(r);
                if (used)
                    d.outletElev = z;
            }
        }
        if (d.outCode >= BoundaryCode::Valve && d.outCode <= BoundaryCode::Pump)
            d.ratedQ = row(pipeRow::RatedDischarge);
        if (d.outCode == BoundaryCode::TurbineConstSpeed) {
            d.n0 = rangedNumber(check, QStringLiteral("管段%1的水轮机额定转速no(r/min)").arg(p),
                                b.BoundaryParams.at(bp::RatedSpeed), ParamRange::positive(kMaxSpeed));
            d.D1 = rangedNumber(check, QStringLiteral("管段%1的水轮机转轮直径D1(m)").arg(p),
                                b.BoundaryParams.at(bp::RunnerDiameter), ParamRange::positive(kMaxRunnerDiameter));
        } else if (d.outCode == BoundaryCode::TurbineVarSpeed) {
            d.amax = b.VarSpeedParams[vs::MaxOpening];
            d.n0 = b.VarSpeedParams[vs::RatedSpeed];
            d.D1 = b.VarSpeedParams[vs::RunnerDiameter];
            d.GD2 = b.VarSpeedParams[vs::GD2];
            d.runawayCurve = b.runawayFlag() == 1;
        } else if (d.outCode == BoundaryCode::Pump) {
            d.Hpn = b.PumpParams[pp::RatedHead];
            d.Nn = b.PumpParams[pp::RatedSpeed];
            d.Nx = b.PumpParams[pp::RunawaySpeed];
            d.GD2 = b.PumpParams[pp::GD2];
            d.eta = b.PumpParams[pp::Efficiency];
        }
        if (check.ok() && d.outCode >= BoundaryCode::SurgeChamber && d.outCode <= BoundaryCode::Pump) {
            const QString problem = buildPipeTables(b, p, in.tables[size_t(p - 1)]);
            if (!problem.isEmpty())
                check.fail(problem);
        }
    }
    if (!check.ok())
        return;
    s = setupDivTransient(in);
    const QString problem = checkDivTransient(in, s);
    if (!problem.isEmpty())
        check.fail(problem);
}

void updateOpeningCurveEndTimes(BoundaryModel& model)
{
    for (int p = 1; p <= model.pipeCount(); ++p) {
        PipeBoundary& b = model.pipe(p);
        const auto take = [&](int n) {
            if (n < 1 || n > kMaxCurvePoints)
                return;
            const CellValue v = b.OpeningCurveTime.at(n);
            float t = 0;
            if (v.isEmpty() || (v.isText() && v.shown().trimmed().isEmpty()))
                b.OpeningCurveEndTime = 0;
            else if (v.toFloat(t))
                b.OpeningCurveEndTime = t;
        };
        const auto fromText = [&](int item) {
            int n = 0;
            if (roundedCount(b.BoundaryParams.at(item), n))
                take(n);
        };
        // Inlet blocks first, then the outlet's, as the file holds them.
        // The stored numbers (an inlet never chosen is -1, no code).
        const int outlet = int(b.OutletBoundaryCode);
        for (int code : {b.inletCode(), outlet}) {
            if (code == int(BoundaryCode::Valve))
                fromText(bp::ValvePoints);
            else if (code == int(BoundaryCode::TurbineConstSpeed))
                fromText(bp::VanePoints);
            else if (code == int(BoundaryCode::TurbineVarSpeed) && code == outlet) {
                int n = 0;
                if (roundedCount(b.VarSpeedParams[vs::VanePoints], n))
                    take(n);
            }
        }
    }
}

} // namespace sjf
