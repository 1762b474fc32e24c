// The T-branch local head-loss window "T(卜)形岔管局部水头损失计算":
// six parameter boxes, the flow case (dividing or combining), the two
// junction pictures, project ".tst" and a text report. Built on the
// calculator kit's frame (platform/calcframe.h: project bar at the foot,
// report tabs and box, run chain, opening a project). Its own parts: the boxes and options, and the four
// steps it hands the run chain (canals/core/jbdproject.h, canals/core/tzitaparams.h,
// canals/core/tzitacalc.h).
#pragma once

#include "platform/core/gridreader.h"
#include "platform/calcframe.h"

#include <QStringList>
#include <QWidget>
#include <array>

class NumericLineEdit;
class QGroupBox;
class QLabel;
class QRadioButton;

class FrmTzita : public QWidget {
    Q_OBJECT
public:
    explicit FrmTzita(QWidget* parent = nullptr);
    ~FrmTzita() override;

    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    // 0 dividing, 1 combining.
    int flowCase() const;

    // Event handlers, public so that tests run what a user's action runs.
    void Opt_Click(int index);
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void Cmd1_Click();

private:
    void buildControls();
    void Form_Load();
    QStringList labels() const;
    QStringList texts() const;
    GridColumns boxes() const { return {labels(), texts()}; }

    CalcFrame m_frame;
    QGroupBox* Frame1 = nullptr;  // 基本参数
    QGroupBox* Frame2 = nullptr;  // 计算目标
    QGroupBox* Frame3 = nullptr;  // 计算示意图
    std::array<QLabel*, 6> LblCS{};
    std::array<NumericLineEdit*, 6> TxtCS{};
    std::array<QRadioButton*, 2> Opt{};
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
};
