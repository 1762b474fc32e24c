// The network window's wizard: the boxes of each node and loop with their
// counters, the checks before "下一步", and the steps forward and back.
#include "canals/frmgw.h"

#include "canals/core/gwinput.h"
#include "canals/core/gwparams.h"
#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/core/report.h"
#include "platform/paramgrid.h"
#include "platform/uiservices.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// A whole number in lo .. hi typed in a box; false otherwise.
bool wholeIn(const QString& text, int lo, int hi, int& value) { return gw::wholeNumberIn(text, lo, hi, value); }

// A total typed in a box: 1 .. kMaxTotal, else 0.
int totalIn(const QLineEdit* box)
{
    // Anything out of range gives 0, so the lists built from it hold only the unused slot 0.
    int n = 0;
    return wholeIn(box->text(), 1, gw::kMaxTotal, n) ? n : 0;
}

} // namespace

// ---- node and loop editors ----

void FrmGW::TxtJD_Change()
{
    int n = 0;
    // An unusable total leaves the counter's maximum as it was.
    if (wholeIn(TxtJD->text(), 1, gw::kMaxTotal, n))
        UpDown1->setMaximum(n);
}

void FrmGW::TxtGH_Change()
{
    int n = 0;
    if (wholeIn(TxtGH->text(), 1, gw::kMaxTotal, n))
        UpDown2->setMaximum(n);
}

void FrmGW::UpDown1_Change()
{
    // Stored values for node k are loaded, and the change handlers then store what the boxes show
    // under k. Moving from node 2 to node 3 with nothing stored for 3 therefore copies node 2's
    // values to node 3.
    const int k = UpDown1->value();
    // A node without stored values keeps what the boxes show.
    if (m_nodePipeCount.contains(k))
        TxtJDi->setText(QString::number(m_nodePipeCount.value(k)));
    if (m_nodeSupply.contains(k))
        TxtJDq->setText(numfmt::generalText(float(m_nodeSupply.value(k))));
    TxtJDi_Change();
    TxtJDq_Change();
}

void FrmGW::UpDown2_Change()
{
    const int j = UpDown2->value();
    if (m_loopPipeCount.contains(j))
        TxtGHm->setText(QString::number(m_loopPipeCount.value(j)));
    TxtGHm_Change();
}

void FrmGW::TxtJDq_Change()
{
    float q = 0;
    double typed = 0;
    // The text must parse as a float as well; the double is what gets kept, as typed.
    if (parseNumber(TxtJDq->text(), q) && parseNumber(TxtJDq->text(), typed))
        m_nodeSupply[UpDown1->value()] = typed;
}

void FrmGW::TxtJDi_Change()
{
    int n = 0;
    // Text that is not a whole number in range leaves this node's stored count unchanged.
    if (wholeIn(TxtJDi->text(), 0, gw::kMaxCount, n))
        m_nodePipeCount[UpDown1->value()] = n;
}

void FrmGW::TxtGHm_Change()
{
    int n = 0;
    if (wholeIn(TxtGHm->text(), 0, gw::kMaxCount, n))
        m_loopPipeCount[UpDown2->value()] = n;
}

void FrmGW::stepNodesToMax()
{
    // Each step counts as a change, so every node above the current one receives the boxes'
    // values. At node 2 of 5 with nothing stored for 3 to 5, nodes 3, 4 and 5 get node 2's supply
    // and pipe count.
    for (int v = UpDown1->value() + 1; v <= UpDown1->maximum(); ++v)
        UpDown1->setValue(v);
}

void FrmGW::stepLoopsToMax()
{
    for (int v = UpDown2->value() + 1; v <= UpDown2->maximum(); ++v)
        UpDown2->setValue(v);
}

bool FrmGW::nodeBoxesUsable()
{
    InputChecker check;
    // Only the total and the boxes of the node now shown are checked; values stored for other
    // nodes are not.
    readWholeNumber(check, QStringLiteral("管网结点总数"), TxtJD->text(), 1, gw::kMaxTotal);
    readWholeNumber(check, QStringLiteral("结点管段数"), TxtJDi->text(), 0, gw::kMaxCount);
    rangedNumber(check, QStringLiteral("管网结点供水流量qk(l/s)"), TxtJDq->text(),
                 ParamRange::closed(-gw::kMaxFlowLs, gw::kMaxFlowLs));
    if (check.ok())
        return true;
    showMessage(this, InputChecker::title(), check.message(), MsgIcon::Exclamation);
    return false;
}

bool FrmGW::loopBoxesUsable()
{
    InputChecker check;
    readWholeNumber(check, QStringLiteral("管网环路总数"), TxtGH->text(), 1, gw::kMaxTotal);
    readWholeNumber(check, QStringLiteral("管环管段数"), TxtGHm->text(), 0, gw::kMaxCount);
    if (check.ok())
        return true;
    showMessage(this, InputChecker::title(), check.message(), MsgIcon::Exclamation);
    return false;
}

// ---- wizard ----

void FrmGW::updateInstructionsFrame() { Frame3->setVisible(Frame4->isHidden() && Frame5->isHidden()); }

void FrmGW::showLoopTableStep(bool shown)
{
    Frame5->setVisible(shown);
    CmdOpen->setVisible(!shown);
    Cmdxle->setVisible(shown);
    CmdCal->setVisible(shown);
    Command1->setText(shown ? QStringLiteral("返 回") : QStringLiteral("下一步"));
    if (!shown) {
        Frame6->hide();
        CmdD->hide();
        m_diameterRow = m_diameterCol = -1;  // the table may be rebuilt
    }
}

void FrmGW::Command1_Click()
{
    // Both grids are committed before frames hide or tables rebuild, so typed text is not lost.
    MSFlexGrid1->commitEdit();
    MSFlexGrid2->commitEdit();
    // The loop table is shown while the step is already Nodes, so this visibility test must come
    // before the step tests.
    if (!Frame5->isHidden()) {
        // "返 回": back to node editing.
        Frame1->show();
        showLoopTableStep(false);
        Command3->hide();
    } else if (m_wizardStep == WizardStep::Nodes) {
        if (!nodeBoxesUsable())
            return;
        Frame1->hide();
        Frame4->show();
        Command3->show();
        m_wizardStep = WizardStep::InitialFlows;
        // Stepping to the last node before building the node table gives every node up to the
        // total stored values.
        stepNodesToMax();
        buildNodeTable();
    } else if (m_wizardStep == WizardStep::InitialFlows) {
        Frame4->hide();
        Frame2->show();
        m_wizardStep = WizardStep::Loops;
    } else {
        if (!loopBoxesUsable())
            return;
        Frame2->hide();
        // The step is set back to Nodes here, so "返 回" from the loop table resumes at node
        // editing.
        m_wizardStep = WizardStep::Nodes;
        showLoopTableStep(true);
        stepLoopsToMax();
        buildLoopTable();
    }
    updateInstructionsFrame();
}

void FrmGW::Command3_Click()
{
    MSFlexGrid1->commitEdit();
    MSFlexGrid2->commitEdit();
    if (!Frame5->isHidden()) {
        Frame2->show();
        // Going back from the loop table returns to loop editing, and the step is set to Loops to
        // match.
        showLoopTableStep(false);
        m_wizardStep = WizardStep::Loops;
    } else if (m_wizardStep == WizardStep::InitialFlows) {
        Frame4->hide();
        Frame1->show();
        Command3->hide();
        m_wizardStep = WizardStep::Nodes;
    } else if (m_wizardStep == WizardStep::Loops) {
        Frame2->hide();
        Frame4->show();
        m_wizardStep = WizardStep::InitialFlows;
    }
    updateInstructionsFrame();
}
// ---- the lists the boxes were given ----

gw::NodeLists FrmGW::nodeLists() const
{
    // Both vectors have slot 0 unused. Nodes with no stored values get 0, and entries stored for
    // numbers above the total are ignored.
    const int n = totalIn(TxtJD);
    gw::NodeLists nodes;
    nodes.supply.assign(n + 1, 0.0f);
    nodes.pipeCount.assign(n + 1, 0);
    for (int k = 1; k <= n; ++k) {
        nodes.supply[k] = float(m_nodeSupply.value(k, 0.0));
        nodes.pipeCount[k] = m_nodePipeCount.value(k, 0);
    }
    return nodes;
}

gw::LoopLists FrmGW::loopLists() const
{
    const int l = totalIn(TxtGH);
    gw::LoopLists loops;
    loops.pipeCount.assign(l + 1, 0);
    for (int j = 1; j <= l; ++j)
        loops.pipeCount[j] = m_loopPipeCount.value(j, 0);
    return loops;
}
