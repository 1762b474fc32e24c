// The weir-flow and discharge-coefficient windows against files they wrote
// before (see goldenrun.h): the default run of every weir type, a refused
// input and a reopened project.
#include "lookup/frmshell.h"
#include "weirs/frmm.h"
#include "weirs/frmyl.h"
#include "weirs/badvalues.h"
#include "weirs/goldenrun.h"

#include <QTimer>

namespace {

class YlGolden : public GoldenWindowTest<FrmYL> {
protected:
    void open(int variant)
    {
        this->prepare();
        cal().WeirVariant = static_cast<int16_t>(variant);
        this->create(variant);
        ASSERT_NE(grid, nullptr);
    }
};

TEST_F(YlGolden, DefaultRunOfEveryType)
{
    for (int variant = 0; variant < 2; ++variant) {
        open(variant);
        compute();
        expectGolden("weirs", QStringLiteral("yl-variant%1").arg(variant));
    }
    open(0);
    for (int type = 0; type < 7; ++type) {
        choose(0, type);
        compute();
        expectGolden("weirs", QStringLiteral("yl-type%1").arg(type));
    }
}

TEST_F(YlGolden, RefusedInputAndReopen)
{
    open(0);
    setCell(1, QStringLiteral("x"));
    compute();
    expectGolden("weirs", QStringLiteral("yl-refused"));

    choose(0, 2);
    compute();
    const QString project = filePath(QStringLiteral("工程1.dyl"));
    choose(0, 0);
    setCell(1, QStringLiteral("7"));
    openProject(project);
    compute();
    expectGolden("weirs", QStringLiteral("yl-reopen"));
}

class CoefGolden : public GoldenWindowTest<Frmm> {
protected:
    // A type read off a table or chart opens the lookup window: it is closed
    // at once, handing nothing back.
    void computeClosingLookup()
    {
        QTimer::singleShot(0, [] {
            if (FrmShell* s = currentLookup())
                s->close();
        });
        compute();
        QCoreApplication::processEvents();
    }
};

TEST_F(CoefGolden, DefaultRunOfEveryType)
{
    openWindow(0);
    for (int type = 0; type < 6; ++type) {
        choose(0, type);
        computeClosingLookup();
        expectGolden("weirs", QStringLiteral("m-type%1").arg(type));
    }
}

TEST_F(CoefGolden, RefusedInputAndReopen)
{
    openWindow(0);
    setCell(2, QStringLiteral("x"));
    computeClosingLookup();
    expectGolden("weirs", QStringLiteral("m-refused"));

    choose(0, 3);
    computeClosingLookup();
    const QString project = filePath(QStringLiteral("工程1.mm"));
    choose(0, 0);
    openProject(project);
    computeClosingLookup();
    expectGolden("weirs", QStringLiteral("m-reopen"));
}

}  // namespace

namespace {

class YlSweep : public BadValueSweep<FrmYL> {};

TEST_F(YlSweep, BadValuesOfEveryTypeAreNamedOrPlausible)
{
    this->prepare();
    this->create(0);
    for (int type = 0; type < 7; ++type) {
        choose(0, type);
        sweep(gridInputs(), QStringLiteral("工程1.txt"), QStringLiteral("type %1").arg(type));
    }
}

class CoefSweep : public BadValueSweep<Frmm> {};

TEST_F(CoefSweep, BadValuesOfEveryTypeAreNamedOrPlausible)
{
    openWindow(0);
    auto press = [this] {
        QTimer::singleShot(0, [] {
            if (FrmShell* s = currentLookup())
                s->close();
        });
        compute();
        QCoreApplication::processEvents();
    };
    for (int type = 0; type < 6; ++type) {
        choose(0, type);
        sweep(gridInputs(), QStringLiteral("工程1.txt"), QStringLiteral("type %1").arg(type), press);
    }
}

}  // namespace
