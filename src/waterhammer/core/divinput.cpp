#include "waterhammer/core/divinput.h"

#include "platform/core/inputcheck.h"
#include "waterhammer/core/sjflayout.h"

namespace sjf {

namespace {

QString mainBox(const SjfProject& p, int index)
{
    for (size_t k = 0; k < kMainBoxOrder.size(); ++k)
        if (kMainBoxOrder[k] == index)
            return p.mainBoxes[k];
    return QString();
}

QString cell(const SjfProject& p, int row, int pipe)
{
    return row < p.table.size() ? p.table[row].value(pipe - 1) : QString();
}

} // namespace

void readDivInput(InputChecker& check, const SjfProject& project, DivInput& in, DivSetup& s)
{
    const auto label = [](int index) { return boxLabel(QStringLiteral("TxtCS"), index); };
    in.upstreamLevel = check.number(label(0), mainBox(project, 0));
    in.tailwaterLevel = check.number(label(16), mainBox(project, 16));
    in.datum = check.number(label(1), mainBox(project, 1));
    in.maxTime = check.number(label(2), mainBox(project, 2), Need::Positive);
    const float n = check.number(label(4), mainBox(project, 4), Need::Positive);
    int reaches = 0;
    if (check.ok() && (!roundedCount(n, reaches) || reaches < 1))
        check.fail(QStringLiteral("“%1”应为不小于1的整数，请重新输入！").arg(label(4)));
    in.shortestReaches = reaches;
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
        d.inCode = inName >= 0 ? inName : std::max(b.inletCode(), 0);
        d.outCode = outName >= 0 ? outName : b.OutletBoundaryCode;
        d.Q = check.number(name(pipeRow::Discharge), cell(project, pipeRow::Discharge, p));
        d.L = check.number(name(pipeRow::Length), cell(project, pipeRow::Length, p), Need::Positive);
        d.D = check.number(name(pipeRow::Diameter), cell(project, pipeRow::Diameter, p), Need::Positive);
        d.c = check.number(name(pipeRow::WaveSpeed), cell(project, pipeRow::WaveSpeed, p), Need::Positive);
        d.thetaDeg = check.number(name(pipeRow::Angle), cell(project, pipeRow::Angle, p));
        d.lambda = check.number(name(pipeRow::Friction), cell(project, pipeRow::Friction, p), Need::NonNegative);
        d.zeta = check.number(name(pipeRow::InletLoss), cell(project, pipeRow::InletLoss, p), Need::NonNegative);
        const float pred = check.number(name(pipeRow::Predecessor), cell(project, pipeRow::Predecessor, p),
                                        Need::NonNegative);
        if (check.ok() && !roundedCount(pred, d.pred))
            d.pred = -1;
        if (d.outCode == TailwaterOutlet)
            d.outletElev = check.number(name(pipeRow::OutletElev), cell(project, pipeRow::OutletElev, p));
        if (d.outCode >= Valve && d.outCode <= Pump)
            d.ratedQ = check.number(name(pipeRow::RatedDischarge), cell(project, pipeRow::RatedDischarge, p),
                                    Need::Positive);
        if (d.outCode == TurbineConstSpeed) {
            d.n0 = check.number(QStringLiteral("管段%1的水轮机额定转速no(r/min)").arg(p), b.BoundaryParams.at(bp::RatedSpeed),
                                Need::Positive);
            d.D1 = check.number(QStringLiteral("管段%1的水轮机转轮直径D1(m)").arg(p), b.BoundaryParams.at(bp::RunnerDiameter),
                                Need::Positive);
        } else if (d.outCode == TurbineVarSpeed) {
            d.amax = b.VarSpeedParams[vs::MaxOpening];
            d.n0 = b.VarSpeedParams[vs::RatedSpeed];
            d.D1 = b.VarSpeedParams[vs::RunnerDiameter];
            d.GD2 = b.VarSpeedParams[vs::GD2];
            d.runawayCurve = b.runawayFlag() == 1;
        } else if (d.outCode == Pump) {
            d.Hpn = b.PumpParams[pp::RatedHead];
            d.Nn = b.PumpParams[pp::RatedSpeed];
            d.Nx = b.PumpParams[pp::RunawaySpeed];
            d.GD2 = b.PumpParams[pp::GD2];
            d.eta = b.PumpParams[pp::Efficiency];
        }
        if (check.ok() && d.outCode >= SurgeChamber && d.outCode <= Pump) {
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
        for (int code : {b.inletCode(), int(b.OutletBoundaryCode)}) {
            if (code == Valve)
                fromText(bp::ValvePoints);
            else if (code == TurbineConstSpeed)
                fromText(bp::VanePoints);
            else if (code == TurbineVarSpeed && code == b.OutletBoundaryCode) {
                int n = 0;
                if (roundedCount(b.VarSpeedParams[vs::VanePoints], n))
                    take(n);
            }
        }
    }
}

} // namespace sjf
