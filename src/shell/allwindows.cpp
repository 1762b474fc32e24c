// The program's windows, one line each. A new window adds its line here.
#include "platform/windowregistry.h"

#include "channels/frmmqf.h"
#include "diversion/frmldjl.h"
#include "platform/mdlcal.h"
#include "shell/frmabout.h"
#include "shell/frmts.h"

void registerAllWindows()
{
    registerWindow(QStringLiteral("FrmTS"), [] { return new FrmTS; });
    registerWindow(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    registerWindow(QStringLiteral("FrmLDJL"), [] { return new FrmLDJL; });
    registerModeWindow(QStringLiteral("FrmMQF"), [](int mode) { return new FrmMQF(mode); },
                       [] { return int(cal().ChannelMode); });
}
