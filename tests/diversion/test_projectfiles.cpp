// The project files of the diversion windows through the real windows:
// every golden project and the window's own opens, saves back to the same
// bytes; a damaged or oversized file is refused by name and changes nothing.
#include "common/projectfilecheck.h"

#include "diversion/frmldjl.h"
#include "diversion/frmlhxl.h"
#include "diversion/frmthys.h"

namespace {
class LdjlProjectFiles : public ProjectFileTest<FrmLDJL> {
protected:
    void SetUp() override { openButton = QStringLiteral("CmdCS"); }
};
class ThysProjectFiles : public ProjectFileTest<FrmTHYS> {
protected:
    void SetUp() override { openButton = QStringLiteral("CmdCS"); }
};
class LhxlProjectFiles : public ProjectFileTest<FrmLHXL> {};
} // namespace

TEST_F(LdjlProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("diversion"), QStringLiteral(".qh"));
}

TEST_F(ThysProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("diversion"), QStringLiteral(".tqh"));
}

TEST_F(LhxlProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("diversion"), QStringLiteral(".lqh"));
}
