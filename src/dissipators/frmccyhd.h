// The side-channel spillway profile window "侧槽式溢洪道": nine parameters in
// a grid (tip on the end depth H0), the sketch of the channel, project
// ".ccy" in the folder "溢洪道".
//
// Assembled from the calculator kit (platform/); the computation, the rows,
// the input reader, the project file and the report are widget-free, in
// outlets/ccyprofile.h and outlets/ccyform.h.
#pragma once

#include "platform/runchain.h"

#include <QWidget>
#include <array>
#include <memory>

class ParamGrid;
class ProjectBar;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

class FrmCCYHD : public QWidget {
    Q_OBJECT
public:
    explicit FrmCCYHD(QWidget* parent = nullptr);
    ~FrmCCYHD() override;

    RunOutcome lastOutcome() const { return m_run->outcome(); }

    // Event handlers, public so that tests run what a user's action runs.
    void MSFlexGrid1_Click(int row, int col);
    void CmdOpen_Click();
    void CmdCAL1_Click();

private:
    void buildControls();
    void Form_Load();

    ProjectBar* m_bar = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<QFrame*, 3> Fra{};
    ParamGrid* MSFlexGrid1 = nullptr;
    QGroupBox* FraPic = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* CmdOpen = nullptr;
    QPushButton* CmdCAL1 = nullptr;
    QTextEdit* Txt2 = nullptr;

    std::unique_ptr<RunChain> m_run;
};
