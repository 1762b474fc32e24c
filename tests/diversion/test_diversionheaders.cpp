// Every header and label cell of the diversion windows' grids is shown whole.
#include "common/gridfit.h"
#include "common/windowfixture.h"
#include "diversion/frmldjl.h"
#include "diversion/frmlhxl.h"
#include "diversion/frmthys.h"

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

class LdjlHeaders : public WindowTest<FrmLDJL> {};
class LhxlHeaders : public WindowTest<FrmLHXL> {};
class ThysHeaders : public WindowTest<FrmTHYS> {};

}  // namespace

TEST_F(LdjlHeaders, Whole)
{
    openWindow();
    const QStringList cut = cutInWindow(*w);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LhxlHeaders, Whole)
{
    openWindow();
    const QStringList cut = cutInWindow(*w);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ThysHeaders, Whole)
{
    openWindow();
    const QStringList cut = cutInWindow(*w);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}
