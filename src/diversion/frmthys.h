// The reservoir flood-routing window: the four parameter boxes, the table
// of levels with outflow and storage, and the inflow hydrograph. "开始计算"
// saves the ".tqh" project, checks the inputs, routes the flood and shows
// the report; "打开工程数据" reopens a ".tqh".
//
// Built on the calculator kit's frame (platform/calcframe.h: project bar,
// report tabs and box, the run chain, opening a project) with count boxes.
// What is its own: the controls, the grids' row counts kept in step with
// the count boxes, and the four run steps (diversion/core/thysparams.h,
// thyscalc.h, thysreport.h).
#pragma once

#include "diversion/core/thysparams.h"
#include "platform/calcframe.h"

#include <QWidget>

class CountBox;
class ParamGrid;
class QGroupBox;
class QLabel;
class QLineEdit;

class FrmTHYS : public QWidget {
    Q_OBJECT
public:
    explicit FrmTHYS(QWidget* parent = nullptr);
    ~FrmTHYS() override;

    RunOutcome lastOutcome() const { return m_frame.outcome(); }

    // Event handlers, public so that tests run what a user's action runs.
    void CmdCAL1_Click();
    void CmdCS_Click();
    void TxtCS1_Change();          // period length: the times again
    void TxtCS2_Apply(int nt);     // number of periods: rows, times
    void TxtCS3_Apply(int np);     // number of curve points: rows, numbers

    // Everything the window holds, as texts.
    thys::Texts texts() const;

private:
    void buildControls();
    void Form_Load();
    void fillTimes();
    void fillPointNumbers();

    CalcFrame m_frame;
    QGroupBox* FraFL1 = nullptr;
    QGroupBox* FraCS = nullptr;
    ParamGrid* MSFlexGrid1 = nullptr;
    ParamGrid* MSFlexGrid2 = nullptr;
    QLineEdit* TxtCS[thys::BoxCount] = {};
    QLabel* LblCS[thys::BoxCount] = {};
    CountBox* m_nt = nullptr;
    CountBox* m_np = nullptr;
};
