// The simplified dam-break flood calculator "美国气象局溃坝洪水预报简化模型":
// nine parameter boxes (two of them count boxes that size the grids), the
// depth-width grid and the section grid of the valley below the dam, and the
// dimensionless routing curves as a table and as a picture. "开始计算" saves
// the ".kbm" project, runs the model and writes the report.
#pragma once

#include "platform/calcframe.h"
#include "unsteady/core/dambreakparams.h"

#include <QWidget>
#include <array>

class CountBox;
class DamBreakCurveView;
class ParamGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

class FrmSMPDBK : public QWidget {
    Q_OBJECT
public:
    explicit FrmSMPDBK(QWidget* parent = nullptr);
    ~FrmSMPDBK() override;

    void CmdCAL1_Click();
    void CmdOpen_Click();
    // A click on the section grid: the HV row's editor carries its tip.
    void MSFlexGrid2_Click(int row, int col);

    RunOutcome outcome() const { return m_frame.outcome(); }

private:
    void buildControls();
    void Form_Load();
    // The count boxes: a count is applied when its box is left or Enter is
    // pressed, or when a project sets it.
    void applyReaches(int n1);
    void applyPairs(int n2);
    ParamValues boxValues() const;
    dambreak::GridText gridText(const ParamGrid* grid) const;

    CalcFrame m_frame;
    QGroupBox* Frame1 = nullptr;
    std::array<QLineEdit*, 9> TxtCS{};
    std::array<QLabel*, 9> LblCS{};
    QTabWidget* SSTab2 = nullptr;
    QGroupBox* FraCS = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    ParamGrid* MSFlexGrid1 = nullptr;
    ParamGrid* MSFlexGrid2 = nullptr;
    ParamGrid* MSFlexGrid3 = nullptr;
    DamBreakCurveView* Picture2 = nullptr;
    CountBox* m_reaches = nullptr;
    CountBox* m_pairs = nullptr;
};
