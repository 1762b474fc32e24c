// The diversion-system window's curve grids in the boundary editor: their
// shapes per boundary type, the turbine and pump tables' header rows and
// their rewrites when a count box resizes a table.
#include "waterhammer/frmsjf.h"
#include "waterhammer/frmsjfshared.h"

#include "platform/paramgrid.h"
#include "waterhammer/core/sjfparams.h"

#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

using namespace sjf;
using namespace sjfwindow;

namespace {

// Widens column `col` of `g`, where it is narrower, to show `header` on one
// line: wrapped in a narrower cell, a header with a unit breaks inside it
// ("v（m/" over "s）") and runs past the cell.
void widenForHeader(ParamGrid* g, int col, const QString& header)
{
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 1;
    const int px = QFontMetrics(g->font()).horizontalAdvance(header) + margin + 4;
    if (g->columnWidth(col) < px)
        g->setColWidthTwips(col, pxToTwips(px));
}

}  // namespace

// ---------------------------------------------------------------- grids

void FrmSjf::setupCurveGrid(int n, int cols, const QStringList& headers, int headerTwips)
{
    ParamGrid* g = grid(n);
    g->setRows(9);
    g->setCols(cols);
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (int c = 0; c < cols; ++c) {
        g->setColAlignment(c, Qt::AlignCenter);
        g->setTextMatrix(0, c, headers.value(c));
    }
    g->setRowHeightTwips(0, std::max(headerTwips, twoLineTwips(g)));
    g->setWordWrap(true);
}

void FrmSjf::colourHeader(int n, bool turbine)
{
    ParamGrid* g = grid(n);
    const QBrush face = palette().brush(QPalette::Button);
    for (int r = 0; r < 2 && r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c) {
            g->setTextMatrix(r, c, g->TextMatrix(r, c));   // makes the cell's item
            QTableWidgetItem* it = g->item(r, c);
            if (!it)
                continue;
            const bool title = r == 1 || c == 0 || (turbine && c == 1);
            it->setBackground(title ? face : QBrush());
        }
}

void FrmSjf::remergeHeader(int n)
{
    ParamGrid* g = grid(n);
    g->clearSpans();
    const bool turbine = n == 6 || n == 7;
    const int w = n == 6 ? 3 : 2;
    if (turbine) {
        g->mergeEqualInRow(0, 0, 1);
        for (int c = 2; c < g->Cols(); c += w)
            g->mergeEqualInRow(0, c, c + w - 1);
    } else {
        for (int c = 1; c < g->Cols(); c += 2)
            g->mergeEqualInRow(0, c, c + 1);
    }
}

void FrmSjf::rewriteTurbineHeader(int n, int w, int firstNewCol)
{
    ParamGrid* g = grid(n);
    const QStringList captions = turbineGroupCaptions(w);
    for (int c = 0; c < g->Cols(); ++c)
        g->setColAlignment(c, Qt::AlignCenter);
    for (int c = 2; c < g->Cols(); c += w) {
        // A group the resize added gets its placeholder; one that stays
        // keeps the unit speed typed into it.
        const QString speed = c >= firstNewCol ? unitSpeedPlaceholder(c) : g->TextMatrix(0, c);
        for (int k = 0; k < w; ++k) {
            g->setTextMatrix(0, c + k, speed);
            g->setTextMatrix(1, c + k, captions.value(k));
            widenForHeader(g, c + k, captions.value(k));
        }
    }
    colourHeader(n, true);
    remergeHeader(n);
}

void FrmSjf::setupTurbineTable(int n, int w)
{
    ParamGrid* g = grid(n);
    g->setRows(10);
    g->setCols(w == 3 ? 11 : 10);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setRowHeightTwips(0, std::max(kTableHeaderTwips, twoLineTwips(g)));
    g->setRowHeightTwips(1, std::max(kTableHeaderTwips, twoLineTwips(g)));
    g->setWordWrap(true);
    g->setTextMatrix(0, 0, QStringLiteral("单位转速n1'(r/min)"));
    g->setTextMatrix(0, 1, QStringLiteral("单位转速n1'(r/min)"));
    g->setTextMatrix(1, 0, QStringLiteral("导叶开度a(mm)"));
    g->setTextMatrix(1, 1, QStringLiteral("导叶相对开度τ"));
    rewriteTurbineHeader(n, w, 2);
}

void FrmSjf::rewritePumpHeader(int n, int firstNewCol)
{
    ParamGrid* g = grid(n);
    for (int c = 0; c < g->Cols(); ++c)
        g->setColAlignment(c, Qt::AlignCenter);
    for (int c = 1; c < g->Cols(); c += 2) {
        if (c >= firstNewCol) {
            g->setTextMatrix(0, c, pumpFlowPlaceholder(c));
            g->setTextMatrix(0, c + 1, g->TextMatrix(0, c));
        } else if (c + 1 >= firstNewCol) {
            g->setTextMatrix(0, c + 1, g->TextMatrix(0, c));
        }
        g->setTextMatrix(1, c, QStringLiteral("相对转速n"));
        g->setTextMatrix(1, c + 1, QStringLiteral("相对转矩m"));
    }
    colourHeader(n, false);
    remergeHeader(n);
}

void FrmSjf::rewritePumpPressures(int n, int firstNewRow)
{
    ParamGrid* g = grid(n);
    for (int r = std::max(2, firstNewRow); r < g->Rows(); ++r)
        g->setTextMatrix(r, 0, pumpPressurePlaceholder(r));
}

void FrmSjf::setupPumpTable(int n)
{
    ParamGrid* g = grid(n);
    g->setRows(18);
    g->setCols(n == 12 ? 33 : 27);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setRowHeightTwips(0, std::max(kTableHeaderTwips, twoLineTwips(g)));
    g->setRowHeightTwips(1, std::max(kTableHeaderTwips, twoLineTwips(g)));
    g->setTextMatrix(1, 0, QStringLiteral("相对压强h"));
    g->setTextMatrix(0, 0, QStringLiteral("相对流速v"));
    rewritePumpHeader(n, 1);
    rewritePumpPressures(n, 2);
}

void FrmSjf::setupEditorGrids()
{
    // Emptied first: the layouts below then start from blank grids.
    for (int n = 3; n <= 12; ++n) {
        grid(n)->clearSpans();
        grid(n)->setRows(0);
        grid(n)->setCols(0);
    }
    setupCurveGrid(3, 2, {QStringLiteral("时间tc(s)"), QStringLiteral("阀门相对开度τ")}, 400);
    setupCurveGrid(4, 2, {QStringLiteral("时间tc(s)"), QStringLiteral("导叶相对开度τ")}, 400);
    setupCurveGrid(5, 4,
                   {QStringLiteral("时间tc(s)"), QStringLiteral("调压室水位（m）"),
                    QStringLiteral("调压室流量（m3/s）"), QStringLiteral("隧洞流量（m3/s）")},
                   400);
    grid(5)->setColWidthTwips(2, 0);   // kept, neither seen nor clicked
    widenForHeader(grid(5), 3, grid(5)->TextMatrix(0, 3));
    setupTurbineTable(6, 3);
    setupTurbineTable(7, 2);
    for (int n : {10, 11, 12})
        setupPumpTable(n);
    setupCurveGrid(8, 2, {QStringLiteral("时间tc(s)"), QStringLiteral("导叶相对开度τ")}, 400);
    setupCurveGrid(9, 2, {QStringLiteral("导叶开度ao(mm)"), QStringLiteral("单位飞逸转速n'1r(r/min)")}, 600);
    grid(9)->setColWidthTwips(1, 1200);
    // A curve shows all its columns side by side, also in the narrow frame
    // beside the turbine table.
    for (int n : {3, 4, 5, 8, 9})
        grid(n)->keepColumnsInView();
}
