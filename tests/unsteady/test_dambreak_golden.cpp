// Golden run of the dam-break window: a valley of three reaches computed,
// every file and what the window shows, byte for byte.
//
// After a deliberate change, rewrite with
//     QUORBEL_WRITE_GOLDEN=1 build/test_unsteady --gtest_filter='*Golden*'
// and read the difference before committing it.
#include "common/windowfixture.h"
#include "common/windowgolden.h"

#include "unsteady/dambreakvalley.h"
#include "unsteady/frmsmpdbk.h"

namespace {

class DamBreakGolden : public WindowTest<FrmSMPDBK> {};

}  // namespace

TEST_F(DamBreakGolden, ThreeReachValley)
{
    GoldenClock clock;
    openWindow();
    dambreak::fillValley(w.get(), {"0.04", "0.035", "0.045", "0.05"}, {"0.001", "0.0008", "0.0012", "0.0005"});
    compute();
    checkWindowGolden(QStringLiteral("unsteady/golden/smpdbk-valley"), w.get(), ui, folder(), base.path());
}
