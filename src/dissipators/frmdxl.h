// The stilling-basin calculator window "底流式消能工水力计算": the structure
// (deepened basin, end sill, combined basin) and the outflow case (general,
// gate outflow on a flat floor) choose the boxes and the diagram; φ for
// high dams is computed, the table for low weirs is shown; project ".dlx"
// in the folder shared with the ski jump.
//
// Built on the calculator kit's frame (platform/calcframe.h); the boxes are
// declared once in a parameter table, and the design, the input reader, the
// project file and the report are widget-free (dissipators/core/dxljump.h,
// dissipators/core/dxlparams.h).
#pragma once

#include "dissipators/core/dxlparams.h"
#include "platform/calcframe.h"

#include <QWidget>
#include <array>

class NumericLineEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class FrmDXL : public QWidget {
    Q_OBJECT
public:
    explicit FrmDXL(QWidget* parent = nullptr);
    ~FrmDXL() override;

    RunOutcome lastOutcome() const { return m_frame.outcome(); }

    // Event handlers, public so that tests run what a user's action runs.
    void Opt1_Click(int index);
    void Opt2_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void CmdOpen_Click();
    void CmdCAL1_Click();

private:
    void buildControls();
    void Form_Load();
    int selectedType() const;
    int selectedCase() const;
    BasinProject project() const;

    CalcFrame m_frame;
    QGroupBox* FraCS = nullptr;
    std::array<QLabel*, dxl::BoxCount> LblCS{};
    std::array<NumericLineEdit*, dxl::BoxCount> TxtCS{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    std::array<QRadioButton*, dxl::TypeCount> Opt1{};
    QGroupBox* Frame3 = nullptr;
    std::array<QRadioButton*, dxl::CaseCount> Opt2{};
    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, dxl::TypeCount> Pic1{};
    QFrame* Picture2 = nullptr;
    QLabel* Label2 = nullptr;
};
