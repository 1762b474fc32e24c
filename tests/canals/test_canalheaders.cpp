// Every header and label cell of the canal windows' grids is shown whole.
#include "canals/frmdhx.h"
#include "canals/frmgw.h"
#include "canals/frmjbd.h"
#include "common/gridfit.h"
#include "common/windowfixture.h"

namespace {

class DhxHeaders : public WindowTest<FrmDHX> {};
class GwHeaders : public WindowTest<FrmGW> {};
class JbdHeaders : public WindowTest<FrmJBD> {};

}  // namespace

TEST_F(DhxHeaders, Whole)
{
    openWindow();
    const QStringList cut = cutInWindow(*w);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GwHeaders, Whole)
{
    openWindow();
    const QStringList cut = cutInWindow(*w);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(JbdHeaders, Whole)
{
    openWindow();
    const QStringList cut = cutInWindow(*w);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}
