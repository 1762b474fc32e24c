// The bridge-opening calculator window "桥孔": the rise ΔZ of an opening of
// given size, or the clear bottom width B for a given rise, across a
// trapezoidal channel at its normal depth. The parameter grid with its
// floating editor Text1 (the μ row carries the rules of μ as its tip and the
// button CmdTB that opens the chart panel with the μ1 and μ2 tables), the
// live area ratio ωq/ω0 in Text2 while the grid is edited, project ".qk".
//
// Built on the calculator kit's frame (platform/calcframe.h); the
// parameters are declared once in a table, and the computation, the input
// reader, the project file and the report lines are widget-free
// (profiles/core/bridge.h, profiles/core/bridgeparams.h).
#pragma once

#include "profiles/core/bridgeparams.h"
#include "platform/calcframe.h"

#include <QWidget>
#include <array>
#include <memory>

class ParamGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

class FrmQK : public QWidget {
    Q_OBJECT
public:
    explicit FrmQK(QWidget* parent = nullptr);
    ~FrmQK() override;

    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    int target() const;
    QString armedTipText(const QWidget* control) const { return m_frame.tips().text(control); }

    // Event handlers, public so that tests run what a user's action runs.
    void Opt_Click();
    void MSFlexGrid1_Click(int row, int col);
    void Text1_Change();
    void CmdTB_Click();
    void ImgS_Click();
    void CmdOpen_Click();
    void CmdCAL1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();

    CalcFrame m_frame;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> Opt{};
    ParamGrid* MSFlexGrid1 = nullptr;
    QToolButton* CmdTB = nullptr;
    QLabel* Image1 = nullptr;
    QFrame* Frame2 = nullptr;
    QLabel* ImgS = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text2 = nullptr;
};
