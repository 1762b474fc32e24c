// The looped pipe-network window: a wizard over four steps (nodes, the
// initial-flow table, loops, the loop table), two transposed tables with
// floating cell editors, the balancing of the loop flows on "开始计算", the
// copy of the result table and the pipe-diameter design popup. The window,
// its run and opening a project are in frmgw.cpp, the wizard in
// frmgwwizard.cpp, the tables and the popup in frmgwtables.cpp.
//
// On the calculator frame without tabs or report box: the wizard's frames
// on its page, the project bar (only the project name, `Text4`; the
// projects live in the topic folder) and the buttons in the foot row, the
// run chain of "开始计算" (project saved, the network read and checked,
// balancing; the results stay in the loop table, no report and no
// completion message), opening a project, both grids' edits taken before a
// run or an open. The computation and the fixed tables are widget-free:
// canals/core/gwnet.h, canals/core/gwinput.h, canals/core/gwproject.h,
// canals/core/gwparams.h.
#pragma once

#include "canals/core/gwnet.h"
#include "canals/core/gwproject.h"
#include "platform/calcframe.h"

#include <QMap>
#include <QWidget>
#include <array>
#include <memory>

class ParamGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;

class FrmGW : public QWidget {
    Q_OBJECT
public:
    explicit FrmGW(QWidget* parent = nullptr);
    ~FrmGW() override;

    // The wizard's step: node editing (and, after the last step, the loop
    // table), the initial-flow table, loop editing.
    enum class WizardStep { Nodes, InitialFlows, Loops };
    WizardStep wizardStep() const { return m_wizardStep; }
    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    // The balancing's pass limit (tests lower it).
    void setMaxPasses(int passes) { m_maxPasses = passes; }

    // Event handlers, public so that tests run what a user's action runs.
    void Command1_Click();
    void Command3_Click();
    void TxtJD_Change();
    void TxtGH_Change();
    void UpDown1_Change();
    void UpDown2_Change();
    void TxtJDq_Change();
    void TxtJDi_Change();
    void TxtGHm_Change();
    void MSFlexGrid1_Click(int row, int col);
    void MSFlexGrid2_Click(int row, int col);
    void Text1_LostFocus();
    void Text2_LostFocus();
    void CmdCal_Click();
    void CmdOpen_Click();
    void Cmdxle_Click();
    void CmdD_Click();
    void Opt1_Click();
    void Command2_Click();
    void TxtD_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void updateInstructionsFrame();
    void showLoopTableStep(bool shown);

    // Stepping a counter to its maximum, each step acting as a change.
    void stepNodesToMax();
    void stepLoopsToMax();
    // "下一步" refuses totals and counts it cannot build tables from.
    bool nodeBoxesUsable();
    bool loopBoxesUsable();

    void buildNodeTable();
    void buildLoopTable();
    void styleNodeTable();
    void styleLoopTable();
    // The initial distribution from the node list and the node table's pipe
    // numbers (incomplete while a pipe number is missing).
    gw::Distribution nodeTableDistribution() const;
    // That distribution written into the node table's rows 3 and 4 (nothing
    // changes while a pipe number is missing).
    void distribute();
    // Rows 3 and 4 of every loop-table column from the distribution.
    void refreshLoopColumns();

    // The node and loop lists from the totals and the values given to each
    // node's and loop's boxes (0 where none was given).
    gw::NodeLists nodeLists() const;
    gw::LoopLists loopLists() const;
    // Everything the boxes and tables hold, for a run and for the file.
    GwProject currentProject() const;
    QList<QStringList> dataCells(const ParamGrid* grid, int labelCols) const;
    void writeResults(const gw::Network& in, const gw::BalanceResult& res);

    CalcFrame m_frame;  // the bar (Label5, Text4), CmdOpen, CmdCal, the run chain

    // controls, named as the window's controls
    QGroupBox* Frame1 = nullptr;
    QLineEdit* TxtJD = nullptr;
    QSpinBox* UpDown1 = nullptr;  // its text box is TxtJDn
    QLineEdit* TxtJDq = nullptr;
    QLineEdit* TxtJDi = nullptr;
    QGroupBox* Frame8 = nullptr;
    QLabel* Image2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    ParamGrid* MSFlexGrid1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* TxtGH = nullptr;
    QSpinBox* UpDown2 = nullptr;  // its text box is TxtGHn
    QLineEdit* TxtGHm = nullptr;
    QGroupBox* Frame7 = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QTextEdit* Text3 = nullptr;
    QGroupBox* Frame5 = nullptr;
    ParamGrid* MSFlexGrid2 = nullptr;
    QPushButton* CmdD = nullptr;
    QGroupBox* Frame6 = nullptr;
    std::array<QRadioButton*, 2> Opt1{};
    std::array<QLabel*, 3> LblD{};
    std::array<QLineEdit*, 3> TxtD{};
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CmdCal = nullptr;
    QPushButton* Cmdxle = nullptr;
    QPushButton* CmdOpen = nullptr;

    // window state
    WizardStep m_wizardStep = WizardStep::Nodes;
    // What each node's and loop's boxes were given, by number: the counter
    // shows one node (loop) at a time; only values given are kept.
    QMap<int, double> m_nodeSupply;  // as typed
    QMap<int, int> m_nodePipeCount;
    QMap<int, int> m_loopPipeCount;
    int m_diameterRow = -1;            // the diameter cell whose click showed CmdD
    int m_diameterCol = -1;
    bool m_tipAttached = false;
    int m_maxPasses = gw::kMaxPasses;
};
