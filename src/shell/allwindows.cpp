// The program's windows, one line each. A new window adds its line here.
#include "platform/windowregistry.h"

#include "calendar/frmcalendar.h"
#include "canals/frmdhx.h"
#include "canals/frmgw.h"
#include "canals/frmjbd.h"
#include "canals/frmtzita.h"
#include "channels/frmmqf.h"
#include "diversion/frmldjl.h"
#include "diversion/frmlhxl.h"
#include "diversion/frmthys.h"
#include "dissipators/frmccyhd.h"
#include "dissipators/frmdxl.h"
#include "dissipators/frmtxl.h"
#include "gates/frmzkl.h"
#include "weirs/frmcy.h"
#include "weirs/frmhxy.h"
#include "platform/core/mdlcal.h"
#include "profiles/frmhd.h"
#include "profiles/frmmff.h"
#include "profiles/frmqk.h"
#include "shell/frmabout.h"
#include "shell/frmts.h"
#include "tunnels/frmtunnel.h"
#include "waterhammer/frmk.h"
#include "waterhammer/frmsj.h"
#include "waterhammer/frmsjcs.h"
#include "waterhammer/frmsjf.h"
#include "waterhammer/frmtyj.h"
#include "unsteady/frmfhd.h"
#include "unsteady/frmsmpdbk.h"
#include "wave/frmwave.h"
#include "weirs/frmm.h"
#include "weirs/frmyl.h"

void registerAllWindows()
{
    // The string is the window's key and need not match the class: FrmXJY builds an FrmHXY, and
    // the keys frmTYJ and frmAbout keep their own case.
    registerWindow(QStringLiteral("FrmTS"), [] { return new FrmTS; });
    registerWindow(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    registerWindow(QStringLiteral("FrmLDJL"), [] { return new FrmLDJL; });
    // Mode windows get a factory taking the mode, a function returning the mode from current
    // state, and the list of modes; here the mode is cal().ChannelMode cast to int.
    registerModeWindow(QStringLiteral("FrmMQF"), [](int mode) { return new FrmMQF(mode); },
                       [] { return int(cal().ChannelMode); }, {0, 1});  // uniform flow, profile
    registerModeWindow(QStringLiteral("FrmYL"), [](int variant) { return new FrmYL(variant); },
                       [] { return int(cal().WeirVariant); }, {0, 1});  // its two load variants
    // The discharge-coefficient window opens on the weir-flow window's type
    // (the first type when that window is not open or shows one it lacks).
    registerModeWindow(QStringLiteral("Frmm"), [](int type) { return new Frmm(type); }, [] {
        // qobject_cast gives null both when no FrmYL window is loaded and when the loaded object
        // is not an FrmYL, and either way the type falls back to 0.
        const auto* yl = qobject_cast<FrmYL*>(loadedWindow(QStringLiteral("FrmYL")));
        return yl ? yl->weirType() : 0;
    }, {0, 1, 2, 3, 4, 5});  // the weir types
    // FrmHXY and FrmXJY share one class and differ only in the PlanWeirKind passed to its
    // constructor: Arc for the first, Oblique for the second.
    registerWindow(QStringLiteral("FrmHXY"), [] { return new FrmHXY(PlanWeirKind::Arc); });
    registerWindow(QStringLiteral("FrmXJY"), [] { return new FrmHXY(PlanWeirKind::Oblique); });
    registerWindow(QStringLiteral("FrmTXL"), [] { return new FrmTXL; });
    registerWindow(QStringLiteral("FrmDXL"), [] { return new FrmDXL; });
    registerWindow(QStringLiteral("FrmCCYHD"), [] { return new FrmCCYHD; });
    // The bridge-opening window takes no mode; each call of the factory builds a fresh FrmQK.
    registerWindow(QStringLiteral("FrmQK"), [] { return new FrmQK; });
    registerWindow(QStringLiteral("FrmHD"), [] { return new FrmHD; });
    registerWindow(QStringLiteral("frmMFF"), [] { return new frmMFF; });
    registerWindow(QStringLiteral("FrmGW"), [] { return new FrmGW; });
    registerWindow(QStringLiteral("FrmWave"), [] { return new FrmWave; });
    registerWindow(QStringLiteral("FrmTHYS"), [] { return new FrmTHYS; });
    registerWindow(QStringLiteral("FrmLHXL"), [] { return new FrmLHXL; });
    registerWindow(QStringLiteral("FrmTunnel"), [] { return new FrmTunnel; });
    registerWindow(QStringLiteral("FrmZKL"), [] { return new FrmZKL; });
    registerWindow(QStringLiteral("frmCY"), [] { return new frmCY; });
    registerWindow(QStringLiteral("FrmDHX"), [] { return new FrmDHX; });
    registerWindow(QStringLiteral("FrmJBD"), [] { return new FrmJBD; });
    registerWindow(QStringLiteral("FrmTzita"), [] { return new FrmTzita; });
    registerWindow(QStringLiteral("FrmSJ"), [] { return new FrmSJ; });
    registerWindow(QStringLiteral("FrmSjcs"), [] { return new FrmSjcs; });
    registerWindow(QStringLiteral("FrmK"), [] { return new FrmK; });
    registerWindow(QStringLiteral("FrmSjf"), [] { return new FrmSjf; });
    // The surge-chamber window is reloaded in its chamber type by the main
    // window; loaded without one it takes the type the main window last set.
    registerModeWindow(QStringLiteral("frmTYJ"), [](int type) { return new FrmTYJ(type); }, [] {
        // ParamP is a float, so the exact comparisons accept only the whole values 1 to 4;
        // anything else, such as 0 or 2.5, opens type 1.
        const float p = cal().ParamP;
        return p == 1.0f || p == 2.0f || p == 3.0f || p == 4.0f ? int(p) : 1;
    }, {1, 2, 3, 4});  // the chamber types
    registerWindow(QStringLiteral("frmFHD"), [] { return new frmFHD; });
    registerWindow(QStringLiteral("FrmSMPDBK"), [] { return new FrmSMPDBK; });
    registerWindow(QStringLiteral("FrmCalendar"), [] { return new FrmCalendar; });
}
