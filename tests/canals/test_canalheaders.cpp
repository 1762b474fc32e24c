// Every header and label cell of the canal windows' grids is shown whole.
#include "canals/frmdhx.h"
#include "canals/frmgw.h"
#include "canals/frmjbd.h"
#include "common/gridfit.h"
#include "common/windowfixture.h"

namespace {

template <class W>
QStringList cutInWindow(W& w)
{
    QStringList cut;
    for (const ParamGrid* g : w.template findChildren<ParamGrid*>())
        for (const QString& c : cutCells(g))
            cut << g->objectName() + QStringLiteral(" ") + c;
    return cut;
}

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
