// The transition-section window "渐变段": the case (inlet contraction or
// outlet expansion) with its labels and defaults, the parameter grid, the
// transition-loss table, the transition figure, project ".jbd" and a text
// report. Built on the calculator kit's frame (platform/calcframe.h), the
// project bar at the foot; its own parts are the case handling and the four
// steps it hands the run chain
// (canals/core/jbdproject.h, canals/core/jbdinput.h, canals/core/jbdcalc.h,
// canals/core/jbdreport.h).
#pragma once

#include "canals/core/jbdparams.h"
#include "platform/calcframe.h"

#include <QStringList>
#include <QWidget>
#include <array>

class ParamGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;

class FrmJBD : public QWidget {
    Q_OBJECT
public:
    explicit FrmJBD(QWidget* parent = nullptr);
    ~FrmJBD() override;

    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    // The case the option buttons choose.
    jbd::TransitionCase transitionCase() const;

    void Opt_Click(int index);
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void Cmd1_Click();

private:
    void buildControls();
    void Form_Load();

    CalcFrame m_frame;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> Opt{};
    ParamGrid* MSFlexGrid1 = nullptr;
    QFrame* Frame7 = nullptr;
    QGroupBox* FraPic = nullptr;
    QLabel* Image1 = nullptr;
};
