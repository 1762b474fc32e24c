// The side-channel spillway profile window "侧槽式溢洪道": nine parameters in
// a grid (tip on the end depth H0), the sketch of the channel, project
// ".ccy" in the folder "溢洪道".
//
// Built on the calculator kit's frame (platform/calcframe.h); the
// parameters (dissipators/core/ccyparams.h) are declared once in a table, and
// the computation, the input reader, the project file and the report are
// widget-free (dissipators/core/).
#pragma once

#include "platform/calcframe.h"

#include <QWidget>

class ParamGrid;
class QGroupBox;
class QLabel;

class FrmCCYHD : public QWidget {
    Q_OBJECT
public:
    explicit FrmCCYHD(QWidget* parent = nullptr);
    ~FrmCCYHD() override;

    RunOutcome lastOutcome() const { return m_frame.outcome(); }

    // Event handlers, public so that tests run what a user's action runs.
    void MSFlexGrid1_Click(int row, int col);
    void CmdOpen_Click();
    void CmdCAL1_Click();

private:
    void buildControls();
    void Form_Load();

    CalcFrame m_frame;
    ParamGrid* MSFlexGrid1 = nullptr;
    QGroupBox* FraPic = nullptr;
    QLabel* Image1 = nullptr;
};
