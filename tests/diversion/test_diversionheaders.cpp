// Every header and label cell of the diversion windows' grids is shown whole.
#include "common/gridfit.h"
#include "common/windowfixture.h"
#include "diversion/frmldjl.h"
#include "diversion/frmlhxl.h"
#include "diversion/frmthys.h"

#include <QStyle>

namespace {

// The header cells of `rows` whose text, blanks included (the grid draws
// them), is wider than the cell and its span.
QStringList cutAsDrawn(const ParamGrid* g, std::initializer_list<int> rows)
{
    QStringList cut;
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    const QFontMetrics fm(g->font());
    for (int r : rows)
        for (int c = 0; c < g->columnCount(); c += std::max(1, g->columnSpan(r, c))) {
            int width = 0;
            for (int k = 0; k < std::max(1, g->columnSpan(r, c)); ++k)
                width += g->columnWidth(c + k);
            const QString text = g->TextMatrix(r, c);
            if (fm.horizontalAdvance(text) + margin > width)
                cut << QStringLiteral("%1 %2,%3: %4").arg(g->objectName()).arg(r).arg(c).arg(text);
        }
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
    QStringList cut = cutInWindow(*w);
    // The greyed header rows of the input grid and the result table's
    // structure names, whose leading blanks are drawn too.
    cut << cutAsDrawn(child<ParamGrid>(QStringLiteral("MSFlexGrid1")), {2, 3})
        << cutAsDrawn(child<ParamGrid>(QStringLiteral("MSFlexGrid2")), {0, 1});
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ThysHeaders, Whole)
{
    openWindow();
    const QStringList cut = cutInWindow(*w);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}
