// The discharge-coefficient window ("正堰流量系数m计算"): m of a frontal
// weir for six weir types, by handbook formula or read off a handbook table
// in the lookup window; ".mm" project file and text report.
//
// It is a helper window: the weir-flow window (and later the side-weir
// window) opens it modally on its own weir type, a fresh window at every
// opening, and takes m only when a computation completed in that opening
// (coefficientComputed()); nothing of it goes through a shared cell. The
// window stands on the calculator frame with the inputs beside the report
// (the groups "参数输入" and "计算说明书", the bar and the buttons along
// the foot); the fixed tables are in weirs/core/weircoefparams.h, the
// computation in weirs/core/weircoef.h.
#pragma once

#include "platform/calcframe.h"
#include "platform/runchain.h"

#include <QWidget>

class ParamGrid;
class ProjectFileWriter;
class QComboBox;
class QSpinBox;
class QToolButton;
class WeirDiagramFrame;

class Frmm : public QWidget {
    Q_OBJECT
public:
    // `weirType`: the asking window's weir type (0 .. 5; anything else
    // opens on type 0).
    explicit Frmm(int weirType, QWidget* parent = nullptr);
    ~Frmm() override;

    int weirType() const;
    int secondIndex() const;
    RunOutcome lastOutcome() const { return m_frame.outcome(); }

    // Event handlers, public so that tests run exactly what a user's action
    // runs.
    void Cbo1_Click();
    void Cbo2_Click();
    void MSFlexGrid1_Click(int row, int col);
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void Cmd3_Click();
    void Cmd4_Click();
    void UpDown1_Change(int value);
    void Cmd2_Click();
    void Cmd5_Click();
    void Cmd6_Click();
    void Cmd7_Click();

signals:
    // m of a completed computation, for the window that opened this one.
    void coefficientComputed(float m);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load(int weirType);
    void placeButtons(int type);
    // The shown cell buttons beside their rows, wherever the layout puts
    // the grid.
    void placeCellButtons();
    void showDiagram(int shown, bool withCounter);
    void writeProject(ProjectFileWriter& w) const;
    void coefLookup(int button);
    // Whether a window that opens this one modally (the weir-flow or the
    // side-weir window) is showing: its lookups are modal too, without the
    // magnifier.
    static bool openedFromWeirWindow();

    CalcFrame m_frame;
    ParamGrid* MSFlexGrid1 = nullptr;
    QComboBox* Cbo1 = nullptr;
    QComboBox* Cbo2 = nullptr;
    QToolButton* Cmd2 = nullptr;
    QToolButton* Cmd3 = nullptr;
    QToolButton* Cmd4 = nullptr;
    QToolButton* Cmd5 = nullptr;
    QToolButton* Cmd6 = nullptr;
    QToolButton* Cmd7 = nullptr;
    WeirDiagramFrame* FraPIC = nullptr;  // holds ImgTU(0) .. ImgTU(6)
    QSpinBox* UpDown1 = nullptr;
};
