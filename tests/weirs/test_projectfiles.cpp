// The project files of the weir windows through the real windows: every
// golden project and the window's own opens, saves back to the same bytes;
// a damaged or oversized file is refused by name and changes nothing.
#include "common/projectfilecheck.h"

#include "lookup/frmshell.h"
#include "weirs/core/planweir.h"
#include "weirs/frmcy.h"
#include "weirs/frmhxy.h"
#include "weirs/frmm.h"
#include "weirs/frmyl.h"

#include <QTimer>

namespace {
class YlProjectFiles : public ProjectFileTest<FrmYL> {};
class CyProjectFiles : public ProjectFileTest<frmCY> {};
class MProjectFiles : public ProjectFileTest<Frmm> {
protected:
    // A run that needs the lookup window: closed without a pick (the
    // project is saved before).
    void saveProject() override
    {
        QTimer::singleShot(0, [] {
            if (FrmShell* s = currentLookup())
                s->close();
        });
        compute();
    }
};
class PlanWeirProjectFiles : public ProjectFileTest<FrmHXY> {};
} // namespace

TEST_F(YlProjectFiles, BothVariantsRoundTripAndRefuse)
{
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        openWindow(variant);
        checkProjectFiles(QStringLiteral("weirs"), QStringLiteral(".dyl"));
    }
}

TEST_F(CyProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("weirs"), QStringLiteral(".cy"));
}

TEST_F(MProjectFiles, RoundTripAndRefusals)
{
    openWindow(0);
    checkProjectFiles(QStringLiteral("weirs"), QStringLiteral(".mm"));
}

TEST_F(PlanWeirProjectFiles, BothKindsRoundTripAndRefuse)
{
    for (PlanWeirKind kind : {PlanWeirKind::Arc, PlanWeirKind::Oblique}) {
        openWindow(kind);
        checkProjectFiles(QStringLiteral("weirs"), kind == PlanWeirKind::Arc ? QStringLiteral(".hxy")
                                                                             : QStringLiteral(".xjy"));
    }
}
