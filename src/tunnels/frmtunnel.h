// The hydraulic-tunnel calculator window "水工隧洞": the tunnel described
// segment by segment, its floor levels, the downstream condition (a level
// or a stage-discharge curve) and the entrance conditions; five calculation
// types, two targets; project ".SD", text report "<name>.txt".
//
// It stands in the kit's calculator frame (platform/calcframe.h): the
// project bar, the report tabs and box, the run chain of "开始计算", the
// opening of a project; its parameters are declared once in the tables of
// tunnels/core/tunnelparams.h. What is its own: the controls,
// the option and list handlers (the layouts they put in place are data in
// tunnels/core/tunnelparams.h), the grid clicks (the editor map is data too) and
// the four steps it hands the run chain (project file tunnels/core/tunnelproject.h,
// input reader tunnels/core/tunnelinput.h, the two passes tunnels/core/tunnelrun.h,
// the report tunnels/core/tunnelreport.h). Each run starts from the working
// state the last one left: the window keeps it and hands it in.
//
// The window's code: the controls and their first state (frmtunnel.cpp),
// the option, list and grid handlers and the helper frames
// (frmtunnelhandlers.cpp), the run and the opening of a project
// (frmtunnelrun.cpp).
#pragma once

#include "platform/calcframe.h"
#include "platform/referencetips.h"
#include "platform/runchain.h"
#include "tunnels/core/tunnelinput.h"
#include "tunnels/core/tunnelparams.h"
#include "tunnels/core/tunnelstate.h"

#include <QWidget>
#include <array>
#include <memory>

class GateTablesFrame;
class ParamGrid;
class ProjectBar;
class ProjectFileWriter;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ReportView;
class QToolButton;
class ZetaChooserFrame;

class FrmTunnel : public QWidget {
    Q_OBJECT
public:
    explicit FrmTunnel(QWidget* parent = nullptr);
    ~FrmTunnel() override;

    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    // The selected calculation type, target and downstream condition.
    tunnel::CalcType calcType() const { return m_layout.calcType; }
    tunnel::Target target() const { return m_layout.target; }
    tunnel::Downstream downstream() const { return m_layout.downstream; }
    // The tip armed on `control`, empty if none.
    QString armedTipText(const QWidget* control) const { return m_frame.tips().text(control); }

    // Event handlers, public so that the program and the tests run exactly
    // what a user's action runs.
    void Opt2_Click(int index);
    void Opt_Click(int index);
    void Opt1_Click(int index);
    void Cbo1_Click();
    void Cbo2_Click();
    void Cbo3_Click();
    void Cbo4_Click();
    void MSFlexGrid1_Click(int row, int col);
    void MSFlexGrid2_Click(int row, int col);
    void MSFlexGrid3_Click(int row, int col);
    void MSFlexGrid4_Click(int row, int col);
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void Cmd1_Click();
    void Cmd3_Click();
    void Cmd4_Click();

    // The grids as the run and the project file see them.
    TunnelGrids grids() const;

private:
    void buildControls();
    void Form_Load();
    // Copies the parameter grid into the layout model, and the model back
    // into the grid, the option buttons and the frames.
    void takeLayout();
    void applyLayout();
    // The curve and segment grids follow the counts in rows 11 and 10:
    // typed rows stay, rows beyond a smaller count go, new rows come
    // numbered and empty.
    void syncGridSizes();
    void sizeDataGrid(ParamGrid* g, const QString& countText);
    void paramCommitted(int row);
    void writeProject(ProjectFileWriter& w) const;
    // While a helper frame is open, no run and no opening can start.
    void showRunButtons(bool shown);
    void zetaReturned(const QString& sum);
    // Row 0 of a titled grid: `title` across every column.
    static void writeTitle(ParamGrid* g, const QString& title);

    ProjectBar* m_bar = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QTabWidget* SSTab2 = nullptr;
    std::array<QGroupBox*, 3> Fra{};    // Fra(1) parameters; Fra(2) the report page
    QFrame* ReportPage = nullptr;
    QGroupBox* Frame1 = nullptr;        // 计算目标
    QGroupBox* Frame2 = nullptr;        // 下游计算水位
    QGroupBox* Frame3 = nullptr;        // 计算类型
    QGroupBox* Frame4 = nullptr;        // 进口首部类型示意图
    QGroupBox* Frame5 = nullptr;        // 进口条件
    QGroupBox* Frame6 = nullptr;
    QGroupBox* Frame8 = nullptr;        // 分段参数
    QGroupBox* FraPic = nullptr;        // 示意图
    std::array<QRadioButton*, 5> Opt2{};
    std::array<QRadioButton*, 2> Opt{};
    std::array<QRadioButton*, 2> Opt1{};
    ParamGrid* MSFlexGrid1 = nullptr;
    ParamGrid* MSFlexGrid2 = nullptr;
    ParamGrid* MSFlexGrid3 = nullptr;
    ParamGrid* MSFlexGrid4 = nullptr;
    ParamGrid* MSFlexGrid7 = nullptr;
    QComboBox* Cbo1 = nullptr;
    QComboBox* Cbo2 = nullptr;
    QComboBox* Cbo3 = nullptr;
    QComboBox* Cbo4 = nullptr;
    QToolButton* Cmd3 = nullptr;
    QToolButton* Cmd4 = nullptr;
    std::array<QLabel*, 5> ImgS{};
    std::array<QLabel*, 5> ImgS1{};
    QLabel* Label10 = nullptr;
    QLabel* Text12 = nullptr;
    QLabel* Pic2 = nullptr;
    ReportView* Txt2 = nullptr;
    QPushButton* CmdOpen = nullptr;
    QPushButton* CmdCAL1 = nullptr;
    GateTablesFrame* Frame7 = nullptr;  // gate contraction tables over Fra(1)
    ZetaChooserFrame* FraZita = nullptr;// local-loss chooser over the segment page

    CalcFrame m_frame;
    tunnel::ParamLayout m_layout;
    // What the last run handed on to the next.
    TunnelCarry m_carry;
    int ClickedRow = 2;
};
