// The project files of the energy-dissipator windows through the real
// windows: every golden project and the window's own opens, saves back to
// the same bytes; a damaged or oversized file is refused by name and changes
// nothing.
#include "common/projectfilecheck.h"

#include "dissipators/frmccyhd.h"
#include "dissipators/frmdxl.h"
#include "dissipators/frmtxl.h"

namespace {
class CcyProjectFiles : public ProjectFileTest<FrmCCYHD> {};
class DxlProjectFiles : public ProjectFileTest<FrmDXL> {};
class TxlProjectFiles : public ProjectFileTest<FrmTXL> {};
} // namespace

TEST_F(CcyProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("dissipators"), QStringLiteral(".ccy"));
}

TEST_F(DxlProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("dissipators"), QStringLiteral(".dlx"));
}

TEST_F(TxlProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("dissipators"), QStringLiteral(".tlx"));
}
