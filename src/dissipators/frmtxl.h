// The ski-jump dissipation calculator window "挑流式消能水力计算": eight
// parameter boxes, the scour-coefficient tip on box 7, the diagram of the
// spillway, bucket and jet, project ".tlx" (default project "工程2", folder
// shared with the stilling basin).
//
// Built on the calculator kit's frame (platform/calcframe.h); the boxes are
// declared once in a parameter table, and the computation, the input
// reader, the project file and the report lines are widget-free
// (dissipators/core/skijump.h, dissipators/core/skijumpparams.h).
#pragma once

#include "dissipators/core/skijumpparams.h"
#include "platform/calcframe.h"

#include <QWidget>
#include <array>

class NumericLineEdit;
class QGroupBox;
class QLabel;

class FrmTXL : public QWidget {
    Q_OBJECT
public:
    explicit FrmTXL(QWidget* parent = nullptr);
    ~FrmTXL() override;

    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    QString armedTipText(const QWidget* control) const { return m_frame.tips().text(control); }

    // Event handlers, public so that tests run what a user's action runs.
    void TxtCS_Click(int index);
    void CmdOpen_Click();
    void CmdCAL1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    QStringList texts() const;

    CalcFrame m_frame;
    QGroupBox* FraCS = nullptr;
    std::array<QLabel*, skijump::BoxCount> LblCS{};
    std::array<NumericLineEdit*, skijump::BoxCount> TxtCS{};
    QGroupBox* Frame2 = nullptr;
    QLabel* Pic1 = nullptr;
    QGroupBox* Frame5 = nullptr;
};
