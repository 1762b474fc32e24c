// The side-weir and arc/oblique-weir windows against files they wrote
// before (see goldenrun.h): the default run of every type, a refused input
// and a reopened project; and a sweep of bad values over their inputs.
#include "weirs/badvalues.h"
#include "weirs/core/planweirparams.h"
#include "weirs/frmcy.h"
#include "weirs/frmhxy.h"
#include "weirs/goldenrun.h"

#include <QLineEdit>

namespace {

class SideWeirGolden : public GoldenWindowTest<frmCY> {};

// One window session: the default run, type 0, a refusal, then a project reopened over a different
// type.
TEST_F(SideWeirGolden, DefaultRunOfBothTypesRefusalAndReopen)
{
    openWindow();
    compute();
    expectGolden("weirs", QStringLiteral("cy-default"));
    // choose(0, t) selects type t, as in the sweep below.
    choose(0, 0);
    compute();
    expectGolden("weirs", QStringLiteral("cy-type0"));
    // Blanking cell 4 makes the next run a refusal.
    setCell(4, QString());
    compute();
    expectGolden("weirs", QStringLiteral("cy-refused"));

    // Restoring cell 4 lets the run succeed, and the run writes 工程1.cy, which is reopened below.
    setCell(4, QStringLiteral("50"));
    compute();
    const QString project = filePath(QStringLiteral("工程1.cy"));
    // Switching to type 1 before the reopen means the golden output shows the type restored from
    // the file.
    choose(0, 1);
    openProject(project);
    compute();
    expectGolden("weirs", QStringLiteral("cy-reopen"));
}

class PlanWeirGolden : public GoldenWindowTest<FrmHXY> {};

TEST_F(PlanWeirGolden, BothKindsBothTargetsRefusalAndReopen)
{
    // Each kind opens a new window and produces four goldens: target 0, target 1, refused and
    // reopen.
    for (PlanWeirKind kind : {PlanWeirKind::Arc, PlanWeirKind::Oblique}) {
        const QString k = kind == PlanWeirKind::Arc ? QStringLiteral("arc") : QStringLiteral("oblique");
        openWindow(kind);
        compute();
        expectGolden("weirs", QStringLiteral("%1-target0").arg(k));
        clickRadio(QStringLiteral("Opt(1)"));
        compute();
        expectGolden("weirs", QStringLiteral("%1-target1").arg(k));
        // A non-numeric known value forces a refusal.
        child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(planweir::KnownBox))->setText(QStringLiteral("x"));
        compute();
        expectGolden("weirs", QStringLiteral("%1-refused").arg(k));
        clickRadio(QStringLiteral("Opt(0)"));
        compute();
        const QString project = filePath(QStringLiteral("工程1") + (kind == PlanWeirKind::Arc ? ".hxy" : ".xjy"));
        // The project was saved with target 0; selecting target 1 first checks that opening it
        // brings target 0 back.
        clickRadio(QStringLiteral("Opt(1)"));
        openProject(project);
        compute();
        expectGolden("weirs", QStringLiteral("%1-reopen").arg(k));
    }
}

class SideWeirSweep : public BadValueSweep<frmCY> {};

TEST_F(SideWeirSweep, BadValuesOfBothTypesAreNamedOrPlausible)
{
    openWindow();
    // The grid rows are swept once per type, because the labels and checks differ by type.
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
            // Each box becomes a swept input, labelled as the window labels it for this kind and
            // target; the closures capture the box pointer and read or set its text.
            for (int k = 0; k < planweir::BoxCount; ++k) {
                QLineEdit* box = child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k));
                const QString label = planweir::boxLabel(kind, k, target);
                inputs.push_back({label, [box] { return box->text(); }, [box](const QString& t) { box->setText(t); }});
            }
            sweep(inputs, QStringLiteral("工程1.txt"), QStringLiteral("kind %1 target %2").arg(int(kind)).arg(target));
        }
    }
}

TEST_F(SideWeirSweep, ImpossibleValuesAreRefusedByLabel)
{
    openWindow();
    // Each pair is a label and a value the physics rules out; the refusal must name that label.
    expectRefusedByLabel({{"正堰流量系数m", "1e30"}, {"正堰流量系数m", "1e-30"}, {"分水角α(°)", "-1"}});
}

}  // namespace
