// The gate-outflow, side-weir and arc/oblique-weir windows against files
// they wrote before (see weirs/goldenrun.h): the default run of every type,
// a refused input and a reopened project.
#include "outlets/frmcy.h"
#include "outlets/frmhxy.h"
#include "outlets/frmzkl.h"
#include "outlets/planweirform.h"
#include "weirs/goldenrun.h"

namespace {

class GateGolden : public GoldenWindowTest<FrmZKL> {};

TEST_F(GateGolden, DefaultRunOfEveryLayout)
{
    openWindow();
    for (int sill = 0; sill < 3; ++sill)
        for (int gate = 0; gate < 2; ++gate) {
            choose(0, sill);
            choose(1, gate);
            compute();
            expectGolden("outlets", QStringLiteral("zkl-sill%1-gate%2").arg(sill).arg(gate));
        }
}

TEST_F(GateGolden, RefusedInputAndReopen)
{
    openWindow();
    setCell(2, QStringLiteral("x"));
    compute();
    expectGolden("outlets", QStringLiteral("zkl-refused"));

    choose(1, 1);
    compute();
    const QString project = filePath(QStringLiteral("工程1.zkl"));
    choose(1, 0);
    openProject(project);
    compute();
    expectGolden("outlets", QStringLiteral("zkl-reopen"));
}

class SideWeirGolden : public GoldenWindowTest<frmCY> {};

TEST_F(SideWeirGolden, DefaultRunOfBothTypesRefusalAndReopen)
{
    openWindow();
    compute();
    expectGolden("outlets", QStringLiteral("cy-default"));
    choose(0, 0);
    compute();
    expectGolden("outlets", QStringLiteral("cy-type0"));
    setCell(4, QString());
    compute();
    expectGolden("outlets", QStringLiteral("cy-refused"));

    setCell(4, QStringLiteral("50"));
    compute();
    const QString project = filePath(QStringLiteral("工程1.cy"));
    choose(0, 1);
    openProject(project);
    compute();
    expectGolden("outlets", QStringLiteral("cy-reopen"));
}

class PlanWeirGolden : public GoldenWindowTest<FrmHXY> {};

TEST_F(PlanWeirGolden, BothKindsBothTargetsRefusalAndReopen)
{
    for (PlanWeirKind kind : {PlanWeirKind::Arc, PlanWeirKind::Oblique}) {
        const QString k = kind == PlanWeirKind::Arc ? QStringLiteral("arc") : QStringLiteral("oblique");
        openWindow(kind);
        compute();
        expectGolden("outlets", QStringLiteral("%1-target0").arg(k));
        clickRadio(QStringLiteral("Opt(1)"));
        compute();
        expectGolden("outlets", QStringLiteral("%1-target1").arg(k));
        child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(planweir::KnownBox))->setText(QStringLiteral("x"));
        compute();
        expectGolden("outlets", QStringLiteral("%1-refused").arg(k));
        clickRadio(QStringLiteral("Opt(0)"));
        compute();
        const QString project = filePath(QStringLiteral("工程1") + (kind == PlanWeirKind::Arc ? ".hxy" : ".xjy"));
        clickRadio(QStringLiteral("Opt(1)"));
        openProject(project);
        compute();
        expectGolden("outlets", QStringLiteral("%1-reopen").arg(k));
    }
}

}  // namespace
