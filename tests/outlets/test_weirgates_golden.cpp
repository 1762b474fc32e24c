// The gate-outflow, side-weir and arc/oblique-weir windows against files
// they wrote before (see weirs/goldenrun.h): the default run of every type,
// a refused input and a reopened project.
#include "outlets/frmcy.h"
#include "outlets/frmhxy.h"
#include "outlets/frmzkl.h"
#include "outlets/planweirform.h"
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

namespace {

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

class SideWeirSweep : public BadValueSweep<frmCY> {};

TEST_F(SideWeirSweep, BadValuesOfBothTypesAreNamedOrPlausible)
{
    openWindow();
    for (int type = 0; type < 2; ++type) {
        choose(0, type);
        sweep(gridInputs(), QStringLiteral("工程1.txt"), QStringLiteral("type %1").arg(type));
    }
}

class PlanWeirSweep : public BadValueSweep<FrmHXY> {};

TEST_F(PlanWeirSweep, BadValuesOfBothKindsAndTargetsAreNamedOrPlausible)
{
    for (PlanWeirKind kind : {PlanWeirKind::Arc, PlanWeirKind::Oblique}) {
        openWindow(kind);
        for (int target = 0; target < 2; ++target) {
            clickRadio(QStringLiteral("Opt(%1)").arg(target));
            QList<SweptInput> inputs;
            for (int k = 0; k < planweir::BoxCount; ++k) {
                QLineEdit* box = child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k));
                const QString label = planweir::boxLabel(kind, k, target);
                inputs.push_back({label, [box] { return box->text(); }, [box](const QString& t) { box->setText(t); }});
            }
            sweep(inputs, QStringLiteral("工程1.txt"), QStringLiteral("kind %1 target %2").arg(int(kind)).arg(target));
        }
    }
}

}  // namespace

namespace {

// The row of the grid labelled `label`, -1 if none.
int rowLabelled(const ParamGrid* g, const QString& label)
{
    for (int r = 0; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == label)
            return r;
    return -1;
}

// The values a bad-input sweep found accepted or turned into impossible
// results: each is now refused, naming its row, with no "好消息".
TEST_F(GateSweep, ImpossibleValuesAreRefusedByLabel)
{
    const struct {
        const char* label;
        const char* text;
    } cases[] = {
        {"垂直收缩系数ε", "1e-30"}, {"垂直收缩系数ε", "1e30"}, {"上游堰高P(m)", "-1"},
        {"下游堰高P2(m)", "-1"},    {"下游水深ht(m)", "-1"},   {"流速系数ф", "-1"},
    };
    openWindow();
    for (const auto& c : cases) {
        const int row = rowLabelled(grid, QString::fromUtf8(c.label));
        ASSERT_GT(row, 0) << c.label;
        const QString kept = cell(row);
        ui.messages.clear();
        setCell(row, QString::fromUtf8(c.text));
        compute();
        EXPECT_EQ(w->lastOutcome(), RunOutcome::Refused) << c.label << " " << c.text;
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.label))) << ui.messages[0].text.toStdString();
        setCell(row, kept);
    }
}

TEST_F(SideWeirSweep, ImpossibleValuesAreRefusedByLabel)
{
    const struct {
        const char* label;
        const char* text;
    } cases[] = {{"正堰流量系数m", "1e30"}, {"正堰流量系数m", "1e-30"}, {"分水角α(°)", "-1"}};
    openWindow();
    for (const auto& c : cases) {
        const int row = rowLabelled(grid, QString::fromUtf8(c.label));
        ASSERT_GT(row, 0) << c.label;
        const QString kept = cell(row);
        ui.messages.clear();
        setCell(row, QString::fromUtf8(c.text));
        compute();
        EXPECT_EQ(w->lastOutcome(), RunOutcome::Refused) << c.label << " " << c.text;
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.label))) << ui.messages[0].text.toStdString();
        setCell(row, kept);
    }
}

}  // namespace
