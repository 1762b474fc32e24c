// The transition-section window "渐变段": the case (inlet contraction or
// outlet expansion) with its labels and defaults, the parameter grid, the
// transition-loss table, the transition figure, project ".jbd" and a text
// report. Assembled from the calculator kit (platform/); its own parts are
// the case handling and the four steps it hands the run chain
// (canals/jbdproject.h, canals/jbdinput.h, canals/core/jbdcalc.h,
// canals/jbdreport.h).
#pragma once

#include "platform/runchain.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

class ParamGrid;
class ProjectBar;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

class FrmJBD : public QWidget {
    Q_OBJECT
public:
    explicit FrmJBD(QWidget* parent = nullptr);
    ~FrmJBD() override;

    RunOutcome lastOutcome() const { return m_run->outcome(); }
    // 0 inlet contraction, 1 outlet expansion.
    int caseIndex() const;

    void Opt_Click(int index);
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void Cmd1_Click();

private:
    void buildControls();
    void Form_Load();

    ProjectBar* m_bar = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<QFrame*, 3> Fra{};
    QTextEdit* Txt2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> Opt{};
    ParamGrid* MSFlexGrid1 = nullptr;
    QFrame* Frame7 = nullptr;
    QGroupBox* FraPic = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* CmdOpen = nullptr;
    QPushButton* CmdCAL1 = nullptr;

    std::unique_ptr<RunChain> m_run;
};
