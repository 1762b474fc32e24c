// The report's turbine sections: each pipe prints its own table; a runaway
// section only where the flag is set.
#include "platform/core/report.h"
#include "waterhammer/core/divreport.h"
#include "waterhammer/core/divresultcells.h"

#include <gtest/gtest.h>

using namespace sjf;

namespace {

CellValue txt(const QString& s) { return CellValue::fromText(s); }

// Fills one opening point, one unit-speed point and one vane point, so each pipe's turbine table
// is one by one; only the unit flow q differs, which lets the test tell the two pipes' tables
// apart.
void constantSpeedTable(PipeBoundary& b, const QString& q)
{
    b.OutletBoundaryCode = BoundaryCode::TurbineConstSpeed;
    b.BoundaryParams.set(bp::OpeningCount, QStringLiteral("1"));
    b.BoundaryParams.set(bp::UnitSpeedCount, QStringLiteral("1"));
    b.BoundaryParams.set(bp::VanePoints, QStringLiteral("1"));
    b.OpeningCurveTime.set(1, txt(QStringLiteral("0")));
    b.OpeningCurveTau.set(1, txt(QStringLiteral("1")));
    b.TurbineUnitSpeed.set(1, txt(QStringLiteral("70")));
    b.TurbineOpeningA.set(1, txt(QStringLiteral("40")));
    b.TurbineRelOpening.set(1, txt(QStringLiteral("1")));
    b.TurbineUnitFlow.set(1, 1, txt(q));
    b.TurbineRelHead.set(1, 1, txt(QStringLiteral("0.01")));
    b.TurbineVelocity.set(1, 1, txt(QStringLiteral("3")));
}

} // namespace

TEST(DivReport, EachTurbinePrintsItsOwnTable)
{
    SjfProject project;
    project.model.create(4);
    // One blank four-column row per table row, one column for each of the four pipes.
    for (int r = 0; r < kPipeTableRows; ++r)
        project.table << QStringList{QString(), QString(), QString(), QString()};
    constantSpeedTable(project.model.pipe(2), QStringLiteral("0.81"));
    constantSpeedTable(project.model.pipe(3), QStringLiteral("0.92"));
    PipeBoundary& v = project.model.pipe(4);
    v.OutletBoundaryCode = BoundaryCode::TurbineVarSpeed;
    v.VarSpeedParams[vs::VanePoints] = 1;
    v.VarSpeedParams[vs::RunawayPoints] = 1;
    // A zero flag keeps the runaway section out even though one runaway point is declared.
    v.HasRunawayCurve = CellValue::fromNumber(0);
    DivInput in;
    in.pipes.resize(4);
    // Pipe 1 ends in a branch junction, so only pipes 2 to 4 are turbine outlets.
    const BoundaryCode codes[] = {BoundaryCode::BranchJunction, BoundaryCode::TurbineConstSpeed,
                                  BoundaryCode::TurbineConstSpeed, BoundaryCode::TurbineVarSpeed};
    for (int k = 0; k < 4; ++k)
        in.pipes[size_t(k)].outCode = codes[k];
    DivSetup s;
    s.dt = 0.01f;
    DivResult r(1, {2, 2, 2, 2});
    r.prepareLevel(1);
    ReportWriter rep;
    writeDivReport(rep, {QStringLiteral("工程1"), QStringLiteral("引水系统水击压力计算（特征线法）"), QDateTime()},
                   project, in, s, r, DivResultCells(in, s, std::make_shared<DivResult>(r)));
    const QStringList lines = rep.lines();
    // One table row: opening 40, relative opening 1, unit flow 0.81, relative head 0.01, velocity
    // 3, each followed by five spaces; the next check finds the same row with pipe 3's unit flow
    // 0.92.
    EXPECT_TRUE(lines.contains(QStringLiteral("40     1     0.81     0.01     3     ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("40     1     0.92     0.01     3     ")));
    // Three turbine pipes give three vane-timing headings; the branch-junction pipe adds none.
    EXPECT_EQ(lines.count(QStringLiteral("-----导叶开关时间曲线-----")), 3);
    EXPECT_FALSE(lines.contains(QStringLiteral("-------飞逸特性曲线-------")));
    EXPECT_TRUE(lines.contains(QStringLiteral("单位转速n1'(r/min)     单位转速n1'(r/min)     70     70     70     ")));
}
