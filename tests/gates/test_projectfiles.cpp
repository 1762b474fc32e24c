// The project files of the gate window through the real window: every
// golden project and the window's own opens, saves back to the same bytes;
// a damaged or oversized file is refused by name and changes nothing.
#include "common/projectfilecheck.h"

#include "gates/frmzkl.h"

namespace {
class ZklProjectFiles : public ProjectFileTest<FrmZKL> {};
} // namespace

TEST_F(ZklProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("gates"), QStringLiteral(".zkl"));
}
