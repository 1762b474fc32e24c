// The network window's tables: the node and loop tables built from the
// wizard's lists, their styling and editors, the initial distribution
// written into them, the copy of the result table and the pipe-diameter
// design popup that writes into a diameter cell.
#include "canals/frmgw.h"

#include "canals/core/gwparams.h"
#include "platform/balloontip.h"
#include "platform/clipboard.h"
#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/core/report.h"
#include "platform/paramgrid.h"
#include "platform/uiservices.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

// Background for every cell the program fills rather than the user types: signs, initial flows,
// coefficients and the loop results.
const QColor kComputed(255, 255, 128);  // light yellow: filled by the program

void paintCell(ParamGrid* g, int row, int col, bool bold)
{
    g->setTextMatrix(row, col, g->TextMatrix(row, col));  // makes the cell's item
    // The font is copied and only its weight changed, so the grid's family and size stay as they
    // were.
    if (QTableWidgetItem* it = g->item(row, col)) {
        it->setBackground(kComputed);
        QFont f = it->font();
        f.setBold(bold);
        it->setFont(f);
    }
}

} // namespace

// ---- tables ----

void FrmGW::buildNodeTable()
{
    const gw::NodeLists nodes = nodeLists();
    const int cols = gw::kNodeLabelCols + nodes.columnCount();
    MSFlexGrid1->setCols(cols);
    styleNodeTable();
    // nodeOf maps each data column (0-based, after the label columns) to its node number k. That
    // number indexes supply directly because the lists are 1-based with slot 0 unused.
    const std::vector<int> nodeOf = gw::nodeOfColumns(nodes, cols - gw::kNodeLabelCols);
    for (int c = gw::kNodeLabelCols; c < cols; ++c) {
        const int k = nodeOf[c - gw::kNodeLabelCols];
        MSFlexGrid1->setTextMatrix(gw::noderow::Node, c, QString::number(k));
        MSFlexGrid1->setTextMatrix(gw::noderow::Supply, c, numfmt::generalText(nodes.supply[k]));
    }
    // Sign and initial-flow rows are filled only once every pipe number is present; until then
    // they keep whatever they held.
    distribute();
}

void FrmGW::styleNodeTable()
{
    ParamGrid* g = MSFlexGrid1;
    // Spans from an earlier build are dropped first, since with a new column count they could
    // cover the wrong columns.
    g->clearSpans();
    const gw::NodeLists nodes = nodeLists();
    const int data = g->Cols() - gw::kNodeLabelCols;
    const std::vector<int> nodeOf = gw::nodeOfColumns(nodes, data);
    for (int c = gw::kNodeLabelCols; c < g->Cols(); ++c) {
        g->setColAlignment(c, Qt::AlignCenter);
        paintCell(g, gw::noderow::Sign, c, false);
        paintCell(g, gw::noderow::InitFlow, c, false);
    }
    // A node's columns share its number and supply.
    for (int c = 0; c < data;) {
        int end = c + 1;
        // Runs of adjacent columns with the same positive node merge; a node of 0 or less never
        // starts a run. For example, nodeOf {1,1,2,0,0} gives one span of 2 at the first data
        // column, then single columns.
        while (end < data && nodeOf[end] == nodeOf[c] && nodeOf[c] > 0)
            ++end;
        if (end - c > 1) {
            g->setSpan(gw::noderow::Node, c + gw::kNodeLabelCols, 1, end - c);
            g->setSpan(gw::noderow::Supply, c + gw::kNodeLabelCols, 1, end - c);
        }
        c = end;
    }
}

void FrmGW::buildLoopTable()
{
    const gw::LoopLists loops = loopLists();
    // Columns go loop by loop: loop j gets pipeCount[j] adjacent columns labelled j, so pipe
    // counts 3 and 2 for loops 1 and 2 give labels 1,1,1,2,2.
    MSFlexGrid2->setCols(gw::kLoopLabelCols + loops.columnCount());
    int c = gw::kLoopLabelCols;
    for (int j = 1; j <= loops.loopTotal(); ++j) {
        for (int m = 0; m < loops.pipeCount[j]; ++m)
            MSFlexGrid2->setTextMatrix(gw::looprow::Loop, c++, QString::number(j));
    }
    // Styling comes after the labels because styleLoopTable merges columns by the Loop row's text,
    // unlike the node table, which merges from the lists.
    styleLoopTable();
    refreshLoopColumns();
}

void FrmGW::styleLoopTable()
{
    ParamGrid* g = MSFlexGrid2;
    g->clearSpans();
    // Each label row above Flow spans both label columns, while the Flow label spans two rows in
    // the first label column.
    for (int r = 0; r < gw::looprow::Flow; ++r)
        g->setSpan(r, 0, 1, 2);
    g->setSpan(gw::looprow::Flow, 0, 2, 1);
    for (int c = gw::kLoopLabelCols; c < g->Cols(); ++c) {
        g->setColAlignment(c, Qt::AlignCenter);
        paintCell(g, gw::looprow::InitFlow, c, false);
        paintCell(g, gw::looprow::Coef, c, false);
        // The two result rows are bold to set them apart from the program-filled inputs above
        // them.
        paintCell(g, gw::looprow::Flow, c, true);
        paintCell(g, gw::looprow::Loss, c, true);
    }
    // A loop's columns share its number.
    for (int c = gw::kLoopLabelCols; c < g->Cols();) {
        int end = c + 1;
        while (end < g->Cols() && g->TextMatrix(gw::looprow::Loop, end) == g->TextMatrix(gw::looprow::Loop, c))
            ++end;
        if (end - c > 1)
            g->setSpan(gw::looprow::Loop, c, 1, end - c);
        c = end;
    }
}

gw::Distribution FrmGW::nodeTableDistribution() const
{
    // The Pipe row of the node table's data cells (label columns dropped) is what decides the
    // distribution together with the node lists.
    return gw::distributeInitialFlows(nodeLists(), dataCells(MSFlexGrid1, gw::kNodeLabelCols).value(gw::noderow::Pipe));
}

void FrmGW::distribute()
{
    const gw::Distribution d = nodeTableDistribution();
    if (!d.complete)
        return;  // waits until every pipe number is filled in
    for (int c = gw::kNodeLabelCols; c < MSFlexGrid1->Cols(); ++c) {
        // The distribution's sign and flow arrays are indexed by data column, which is the grid
        // column minus the label columns.
        const int i = c - gw::kNodeLabelCols;
        MSFlexGrid1->setTextMatrix(gw::noderow::Sign, c, QString::number(d.sign[i]));
        MSFlexGrid1->setTextMatrix(gw::noderow::InitFlow, c, numfmt::generalText(d.flow[i]));
    }
}

void FrmGW::refreshLoopColumns()
{
    const gw::Distribution d = nodeTableDistribution();
    for (int c = gw::kLoopLabelCols; c < MSFlexGrid2->Cols(); ++c) {
        int i = 0, k = 0;
        // The pipe must be 1..pipeLimit and the start node 1..nodeTotal. Any miss, or an
        // incomplete distribution, blanks both cells instead of leaving stale values.
        const bool known = d.complete
            && gw::wholeNumberIn(MSFlexGrid2->TextMatrix(gw::looprow::Pipe, c), 1, d.pipeLimit, i)
            && gw::wholeNumberIn(MSFlexGrid2->TextMatrix(gw::looprow::StartNode, c), 1, d.nodeTotal, k);
        // Without a pipe and node to look up, the column shows no flow or sign.
        MSFlexGrid2->setTextMatrix(gw::looprow::InitFlow, c,
                                   known ? numfmt::generalText(d.initFlowOf(i)) : QString());
        // The coefficient is the distribution's sign for pipe i as seen from start node k.
        MSFlexGrid2->setTextMatrix(gw::looprow::Coef, c, known ? QString::number(d.signAt(i, k)) : QString());
    }
}

void FrmGW::MSFlexGrid1_Click(int row, int col)
{
    // Only editable rows past the label columns get the floating editor; other clicks do nothing.
    if (gw::nodeRowEditable(row) && col >= gw::kNodeLabelCols)
        MSFlexGrid1->floatEditor(row, col);
}

void FrmGW::MSFlexGrid2_Click(int row, int col)
{
    // Every click closes the design popup, so it never stays open over a different cell.
    Frame6->hide();
    if (gw::loopRowEditable(row) && col >= gw::kLoopLabelCols)
        MSFlexGrid2->floatEditor(row, col);
    // Only a diameter data cell records its position and shows CmdD. Any other click clears the
    // position, so Command2 then writes nowhere.
    if (row == gw::looprow::Diameter && col >= gw::kLoopLabelCols) {
        m_diameterRow = row;
        m_diameterCol = col;
        MSFlexGrid2->placeBesideCell(CmdD, row, col, MSFlexGrid2->ColWidth(col) + 100);
    } else {
        m_diameterRow = m_diameterCol = -1;
        CmdD->hide();
    }
}

// A node-table edit redistributes, which takes effect once the last missing pipe number is typed.
void FrmGW::Text1_LostFocus() { distribute(); }

// A loop-table edit may change a pipe or start node, so that column's flow and sign are looked up
// again.
void FrmGW::Text2_LostFocus() { refreshLoopColumns(); }

// ---- copy ----

void FrmGW::Cmdxle_Click()
{
    // Committing first puts a half-typed cell's text into the copy.
    MSFlexGrid2->commitEdit();
    tellTableCopied(this, putOnClipboard(clipboardTableText(gw::copyTitle(), tableCells(MSFlexGrid2))),
                    QStringLiteral("表格复制成功！\n建议粘贴到Excel进行编辑！"));
}

// ---- the diameter popup ----

void FrmGW::CmdD_Click()
{
    // Level with the clicked cell, kept inside the window.
    const QPoint at = CmdD->mapTo(this, QPoint(0, 0));
    // The frame is sized before the clamp so its width and height are current. If it is larger
    // than the window, the max with 0 pins it to the left or top edge.
    Frame6->adjustSize();
    Frame6->move(std::max(0, std::min(at.x(), width() - Frame6->width())),
                 std::max(0, std::min(at.y(), height() - Frame6->height())));
    Frame6->show();
    // Raised so the popup is drawn above the tables.
    Frame6->raise();
}

void FrmGW::Opt1_Click()
{
    // The first option needs flow and velocity; the second needs flow, head and a third value,
    // whose row is hidden otherwise.
    const bool continuity = Opt1[0]->isChecked();
    LblD[1]->setText(continuity ? QStringLiteral("经济流速v(m/s)") : QStringLiteral("水头高度H(m)"));
    LblD[2]->setVisible(!continuity);
    TxtD[2]->setVisible(!continuity);
    // Resized so the frame shrinks or grows with the hidden or shown third row.
    Frame6->adjustSize();
}

void FrmGW::TxtD_Click()
{
    // The velocity table tip is attached only once, and only in the velocity mode.
    if (!Opt1[0]->isChecked() || m_tipAttached)
        return;
    AddBalloonTip(TxtD[1], gw::economicVelocityTable(), this);
    m_tipAttached = true;
}

void FrmGW::Command2_Click()
{
    const bool continuity = Opt1[0]->isChecked();
    InputChecker in;
    // All fields go through one checker, so a single message lists every bad field; in velocity
    // mode the third stays 0 and is not read.
    const float q = rangedNumber(in, LblD[0]->text(), TxtD[0]->text(), ParamRange::positive(gw::kMaxDesignFlow));
    const float second = rangedNumber(in, LblD[1]->text(), TxtD[1]->text(),
                                      ParamRange::positive(continuity ? gw::kMaxVelocity : gw::kMaxHead));
    const float k = continuity ? 0.0f
                               : rangedNumber(in, LblD[2]->text(), TxtD[2]->text(), ParamRange::positive(gw::kMaxK));
    if (!in.ok()) {
        showMessage(this, InputChecker::title(), in.message(), MsgIcon::Exclamation);
        return;
    }
    const float d = continuity ? gw::diameterByVelocity(q, second) : gw::diameterByHead(q, second, k);
    // A diameter that is not finite or not positive is refused and nothing is written.
    if (!std::isfinite(d) || d <= 0) {
        showMessage(this, QStringLiteral("提示"), QStringLiteral("由这些数值算不出管径，请重新输入！"),
                    MsgIcon::Exclamation);
        return;
    }
    // The current cell is saved so focus returns to it after the popup closes.
    const int row = MSFlexGrid2->Row(), col = MSFlexGrid2->Col();
    // A row of -1 means no diameter cell is recorded; the column bound guards against a table
    // rebuilt with fewer columns since the click.
    if (m_diameterRow >= 0 && m_diameterCol < MSFlexGrid2->Cols()) {
        MSFlexGrid2->setTextMatrix(m_diameterRow, m_diameterCol, gw::diameterMmText(d));
        refreshLoopColumns();
    }
    Frame6->hide();
    CmdD->hide();
    if (row >= 0 && col >= 0)
        MSFlexGrid2->setCurrentCell(row, col);
}
