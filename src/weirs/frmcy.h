// The side-weir calculator window ("侧堰"): the calculation type over the
// first grid row, the parameter grid, the downstream stage-discharge curve
// sized by TxtN and scrolled by the mouse wheel while it has the focus, the
// weir-coefficient button, the diagram, and "开始计算" / "打开工程数据"
// with the ".cy" project file and the text report.
//
// The window stands on the calculator frame with the inputs beside the
// report (the groups "参数输入" and "计算说明书", the bar and the buttons
// along the foot). The computation, tables, reader, project file and report
// are widget-free (weirs/core/sideweir.h, weirs/core/sideweirparams.h).
#pragma once

#include "platform/calcframe.h"
#include "platform/runchain.h"

#include <QWidget>

class ParamGrid;
class ProjectFileWriter;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

class frmCY : public QWidget {
    Q_OBJECT
public:
    explicit frmCY(QWidget* parent = nullptr);
    ~frmCY() override;

    int calcType() const;
    int curveRowCount() const { return m_curveRows; }
    RunOutcome lastOutcome() const { return m_frame.outcome(); }

    // Event handlers, public so that tests run what a user's action runs.
    void Cbo1_Click();
    void TxtN_Change();
    void MSFlexGrid1_Click(int row, int col);
    void Cmd2_Click();
    void Cmd3_Click();
    void CmdCAL1_Click();
    void CmdOpen_Click();
    // Puts a coefficient handed back by the weir-coefficient window into
    // row 5 with three decimals.
    void takeWeirCoefficient(float m);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    // The cell buttons stand beside their rows wherever the layout puts
    // the grid.
    void placeCellButtons();
    void resizeCurve(int rows);
    void writeProject(ProjectFileWriter& w) const;

    CalcFrame m_frame;
    ParamGrid* MSFlexGrid1 = nullptr;
    ParamGrid* MSFlexGrid2 = nullptr;
    QComboBox* Cbo1 = nullptr;
    QLineEdit* TxtN = nullptr;
    QToolButton* Cmd2 = nullptr;
    QToolButton* Cmd3 = nullptr;
    QGroupBox* FraPIC = nullptr;
    QLabel* ImgTU = nullptr;
    int m_curveRows = 8;
};
