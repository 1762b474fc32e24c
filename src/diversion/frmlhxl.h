// The combined-discharge-curve window: three count boxes, the case editor
// (one tailwater case at a time in the input grid, "输入数据" / "完  成" and
// the case selector), and the result table "联合泄流曲线表". "开始计算"
// saves the ".lqh" project, checks the stored cases, solves every case and
// fills the table; there is no report. "打开工程数据" reopens a ".lqh".
//
// Stands in the calculator frame with its own result page (FrameLayout::
// Results): the bar over the tabs, the input page with the grid and its side
// column of count boxes, case selector and buttons, the result table on the
// second tab. The case data, file layout and checks are
// diversion/core/lhxlparams.h, the computation diversion/core/lhxlcalc.h.
#pragma once

#include "diversion/core/lhxlcalc.h"
#include "platform/calcframe.h"

#include <QWidget>

class CountBox;
class ParamGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class FrmLHXL : public QWidget {
    Q_OBJECT
public:
    explicit FrmLHXL(QWidget* parent = nullptr);
    ~FrmLHXL() override;

    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    int editMode() const { return EditMode; }
    const lhxl::Data& data() const { return m_data; }

    // Event handlers, public so that tests run what a user's action runs.
    void Command1_Click();
    void UpDown1_Change(int c);
    void MSFlexGrid1_Click(int row, int col);
    void Text1_Committed(int row, int col);
    void CmdCAL1_Click();
    void CmdOpen_Click();

private:
    void buildControls();
    void Form_Load();
    // New counts: the case arrays keep what fits, both grids are laid out
    // again and the shown case is refreshed from the arrays.
    void applyCounts(int cases, int structures, int points);
    void layoutInputGrid();
    void layoutResultGrid();
    void mergeInputHeaders();
    void showCase(int c);  // 0-based
    lhxl::CaseCells gridCase() const;
    void takeNames();
    void setEditing(bool on);
    int shownCase() const;

    CalcFrame m_frame;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    ParamGrid* MSFlexGrid1 = nullptr;
    ParamGrid* MSFlexGrid2 = nullptr;
    QLineEdit* TxtCS[lhxl::BoxCount] = {};
    QLabel* LblCS[lhxl::BoxCount] = {};
    QLabel* LblF0 = nullptr;
    QLabel* TxtP = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QPushButton* Command1 = nullptr;
    CountBox* m_count[lhxl::BoxCount] = {};

    lhxl::Data m_data;
    int EditMode = 2;
};
