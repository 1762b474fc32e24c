// The project files of the tunnel window through the real window: every
// golden project and the window's own opens, saves back to the same bytes;
// a damaged or oversized file is refused by name and changes nothing.
#include "common/projectfilecheck.h"

#include "tunnels/frmtunnel.h"

namespace {
class TunnelProjectFiles : public ProjectFileTest<FrmTunnel> {};
} // namespace

TEST_F(TunnelProjectFiles, RoundTripAndRefusals)
{
    openWindow();
    checkProjectFiles(QStringLiteral("tunnels"), QStringLiteral(".SD"));
}
