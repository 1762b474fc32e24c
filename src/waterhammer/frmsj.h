// The single-pipe water-hammer window "水击计算(特征性法)" (`FrmSJ`): a pipe
// from a reservoir to a closing valve, computed by characteristics
// (waterhammer/core/sjcalc.h). Built on the calculator frame: the thirteen
// parameters declared once (waterhammer/core/sjparams.h), project ".sj", a
// text report, and a result table in a frame of its own that sorts by a
// clicked column and copies to the clipboard. "管道抗力系数K计算" opens the
// resistance calculator, which writes K back into the K row.
#pragma once

#include "platform/calcframe.h"

#include <QWidget>

class ParamGrid;
class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class ResultTableModel;
class ResultTableView;

class FrmSJ : public QWidget {
    Q_OBJECT
public:
    explicit FrmSJ(QWidget* parent = nullptr);
    ~FrmSJ() override;

    RunOutcome outcome() const { return m_frame.outcome(); }
    const ResultTableModel* resultTable() const { return m_table; }

    // Handlers.
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void Cmd2_Click();
    void Command1_Click();
    void Command2_Click();
    void Cmdxle_Click();
    void MSFlexGrid2_Click(int row, int col);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeResultFrame();

    CalcFrame m_frame;
    ParamGrid* MSFlexGrid1 = nullptr;
    QPushButton* Cmd2 = nullptr;
    QPushButton* Command1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QFrame* FrameJG = nullptr;
    QLabel* Label2 = nullptr;
    ResultTableView* MSFlexGrid2 = nullptr;
    QPushButton* Cmdxle = nullptr;
    QPushButton* Command2 = nullptr;
    ResultTableModel* m_table = nullptr;   // MSFlexGrid2's
};
