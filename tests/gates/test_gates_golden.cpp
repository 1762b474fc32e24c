// The gate-outflow window against files it wrote before (see
// weirs/goldenrun.h): the default run of every layout, a refused input and a
// reopened project; and a sweep of bad values over its inputs.
#include "gates/frmzkl.h"
#include "weirs/badvalues.h"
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
            expectGolden("gates", QStringLiteral("zkl-sill%1-gate%2").arg(sill).arg(gate));
        }
}

TEST_F(GateGolden, RefusedInputAndReopen)
{
    openWindow();
    setCell(2, QStringLiteral("x"));
    compute();
    expectGolden("gates", QStringLiteral("zkl-refused"));

    choose(1, 1);
    compute();
    const QString project = filePath(QStringLiteral("工程1.zkl"));
    choose(1, 0);
    openProject(project);
    compute();
    expectGolden("gates", QStringLiteral("zkl-reopen"));
}

class GateSweep : public BadValueSweep<FrmZKL> {};

TEST_F(GateSweep, BadValuesOfEveryLayoutAreNamedOrPlausible)
{
    openWindow();
    for (int sill = 0; sill < 3; ++sill)
        for (int gate = 0; gate < 2; ++gate) {
            choose(0, sill);
            choose(1, gate);
            sweep(gridInputs(2), QStringLiteral("工程1.txt"), QStringLiteral("sill %1 gate %2").arg(sill).arg(gate));
        }
}

// The values a bad-input sweep found accepted or turned into impossible
// results: each is now refused, naming its row, with no "好消息".
TEST_F(GateSweep, ImpossibleValuesAreRefusedByLabel)
{
    openWindow();
    expectRefusedByLabel({{"垂直收缩系数ε", "1e-30"},
                          {"垂直收缩系数ε", "1e30"},
                          {"上游堰高P(m)", "-1"},
                          {"下游堰高P2(m)", "-1"},
                          {"下游水深ht(m)", "-1"},
                          {"流速系数ф", "-1"}});
}

}  // namespace
