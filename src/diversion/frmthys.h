// The reservoir flood-routing window: the four parameter boxes, the table
// of levels with outflow and storage, and the inflow hydrograph. "开始计算"
// saves the ".tqh" project, checks the inputs, routes the flood and shows
// the report; "打开工程数据" reopens a ".tqh".
//
// Assembled from the calculator kit: project bar, report tabs and box, the
// run chain, opening a project, count boxes. What is its own: the controls,
// the grids' row counts kept in step with the count boxes, and the four run
// steps (diversion/thysdata.h, thyscalc.h, thysreport.h).
#pragma once

#include "diversion/thysdata.h"
#include "platform/runchain.h"

#include <QWidget>
#include <memory>

class CountBox;
class ParamGrid;
class ProjectBar;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

class FrmTHYS : public QWidget {
    Q_OBJECT
public:
    explicit FrmTHYS(QWidget* parent = nullptr);
    ~FrmTHYS() override;

    RunOutcome lastOutcome() const { return m_run->outcome(); }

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

    ProjectBar* m_bar = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QFrame* Fra1 = nullptr;
    QFrame* Fra2 = nullptr;
    QTextEdit* Txt2 = nullptr;
    QGroupBox* FraFL1 = nullptr;
    QGroupBox* FraCS = nullptr;
    ParamGrid* MSFlexGrid1 = nullptr;
    ParamGrid* MSFlexGrid2 = nullptr;
    QLineEdit* TxtCS[thys::BoxCount] = {};
    QLabel* LblCS[thys::BoxCount] = {};
    QPushButton* CmdCAL1 = nullptr;
    QPushButton* CmdCS = nullptr;
    CountBox* m_nt = nullptr;
    CountBox* m_np = nullptr;
    std::unique_ptr<RunChain> m_run;
};
