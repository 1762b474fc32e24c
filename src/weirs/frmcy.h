// The side-weir calculator window ("侧堰"): the calculation type over the
// first grid row, the parameter grid, the downstream stage-discharge curve
// sized by TxtN and scrolled by the mouse wheel while it has the focus, the
// weir-coefficient button, the diagram, and "开始计算" / "打开工程数据"
// with the ".cy" project file and the text report.
//
// Assembled from the calculator kit (platform/). The computation, tables,
// reader, project file and report are widget-free (outlets/sideweir.h,
// outlets/sideweirform.h).
#pragma once

#include "platform/runchain.h"

#include <QWidget>
#include <memory>

class ParamGrid;
class ProjectBar;
class ProjectFileWriter;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;

class frmCY : public QWidget {
    Q_OBJECT
public:
    explicit frmCY(QWidget* parent = nullptr);
    ~frmCY() override;

    int calcType() const;
    int curveRowCount() const { return m_curveRows; }
    RunOutcome lastOutcome() const { return m_run->outcome(); }

    // Event handlers, public so that tests run what a user's action runs.
    void Cbo1_Click();
    void TxtN_Change();
    void MSFlexGrid1_Click(int row, int col);
    void Cmd2_Click();
    void Cmd3_Click();
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void FraPic_Click();
    // Puts a coefficient handed back by the weir-coefficient window into
    // row 5 with three decimals.
    void takeWeirCoefficient(float m);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void resizeCurve(int rows);
    void writeProject(ProjectFileWriter& w) const;

    ProjectBar* m_bar = nullptr;
    QGroupBox* FraCS = nullptr;
    ParamGrid* MSFlexGrid1 = nullptr;
    ParamGrid* MSFlexGrid2 = nullptr;
    QComboBox* Cbo1 = nullptr;
    QLineEdit* TxtN = nullptr;
    QToolButton* Cmd2 = nullptr;
    QToolButton* Cmd3 = nullptr;
    QGroupBox* Fra2 = nullptr;
    QTextEdit* Txt2 = nullptr;
    QPushButton* CmdOpen = nullptr;
    QPushButton* CmdCAL1 = nullptr;
    QGroupBox* FraPIC = nullptr;
    QLabel* ImgTU = nullptr;

    std::unique_ptr<RunChain> m_run;
    int m_curveRows = 8;
};
