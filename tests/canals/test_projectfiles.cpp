// The project files of the canal windows through the real windows: every
// golden project and the window's own opens, saves back to the same bytes;
// a damaged or oversized file is refused by name and changes nothing.
#include "common/projectfilecheck.h"

#include "canals/frmdhx.h"
#include "canals/frmgw.h"
#include "canals/frmjbd.h"
#include "canals/frmtzita.h"

namespace {
class DhxProjectFiles : public ProjectFileTest<FrmDHX> {};
class JbdProjectFiles : public ProjectFileTest<FrmJBD> {};
class TzitaProjectFiles : public ProjectFileTest<FrmTzita> {};
class GwProjectFiles : public ProjectFileTest<FrmGW> {
protected:
    void SetUp() override
    {
        gridName = QStringLiteral("MSFlexGrid2");
        computeButton = QStringLiteral("CmdCal");
    }
};
} // namespace

TEST_F(DhxProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("canals"), QStringLiteral(".dhx"));
}

TEST_F(JbdProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("canals"), QStringLiteral(".jbd"));
}

TEST_F(TzitaProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("canals"), QStringLiteral(".tst"));
}

TEST_F(GwProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("canals"), QStringLiteral(".gw"));
}
