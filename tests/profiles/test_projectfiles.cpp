// The project files of the water-surface-profile windows through the real
// windows: every golden project and the window's own opens, saves back to
// the same bytes; a damaged or oversized file is refused by name and changes
// nothing.
#include "common/projectfilecheck.h"

#include "profiles/frmhd.h"
#include "profiles/frmmff.h"
#include "profiles/frmqk.h"

namespace {
class HdProjectFiles : public ProjectFileTest<FrmHD> {};
class MffProjectFiles : public ProjectFileTest<frmMFF> {};
class QkProjectFiles : public ProjectFileTest<FrmQK> {};
} // namespace

TEST_F(HdProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("profiles"), QStringLiteral(".hd"));
}

TEST_F(MffProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("profiles"), QStringLiteral(".mff"));
}

TEST_F(QkProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("profiles"), QStringLiteral(".qk"));
}
