// The gate-outflow calculator window ("闸孔出流"): sill and gate lists over
// the first two grid rows, four grid layouts, the σs and ε buttons, the
// diagrams, and "开始计算" / "打开工程数据" with the ".zkl" project file and
// the text report.
//
// Stands on the calculator frame in its panel layout: the group "参数输入"
// with the grid beside the group "计算说明书" with the report, the project
// bar and the buttons along the foot; the diagram panel floats over the
// whole window. The computation, the layouts, the project file and the
// report are widget-free (gates/core/gateflow.h, gates/core/gateparams.h,
// gates/core/gateform.h).
#pragma once

#include "platform/calcframe.h"

#include <QWidget>
#include <array>
#include <memory>

class ParamGrid;
class cTooltip;
class ProjectFileWriter;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QToolButton;

class FrmZKL : public QWidget {
    Q_OBJECT
public:
    explicit FrmZKL(QWidget* parent = nullptr);
    ~FrmZKL() override;

    int sillIndex() const;
    int gateIndex() const;
    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    // The discharge of the window's last completed press (0 at load).
    float windowDischarge() const { return m_windowQ; }
    QString gridTipText() const { return m_gridTipText; }
    QString tooltipText() const { return m_tooltipText; }

    // Event handlers, public so that tests run what a user's action runs.
    void Cbo1_Click();
    void Cbo2_Click();
    void MSFlexGrid1_Click(int row, int col);
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void Cmd1_Click();
    void Cmd2_Click();
    void Cmd3_Click();
    void Cmd4_Click();
    void Cmd5_Click();
    void UpDown1_Change(int value);

private:
    void buildControls();
    void Form_Load();
    void applyLayout();
    void writeProject(ProjectFileWriter& w) const;
    void armTips(const QString& tooltip, const QString& gridTip);

    CalcFrame m_frame;
    ParamGrid* MSFlexGrid1 = nullptr;
    QComboBox* Cbo1 = nullptr;
    QComboBox* Cbo2 = nullptr;
    QToolButton* Cmd2 = nullptr;
    QToolButton* Cmd3 = nullptr;
    QToolButton* Cmd4 = nullptr;
    QToolButton* Cmd5 = nullptr;
    QGroupBox* FraPIC = nullptr;
    std::array<QLabel*, 4> ImgTU{};
    QSpinBox* UpDown1 = nullptr;

    std::shared_ptr<cTooltip> m_tooltip;
    QString m_tooltipText;
    QString m_gridTipText;
    float m_windowQ = 0;
};
