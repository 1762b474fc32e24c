// The river-closure window "单戗立堵截流水力计算": the gap parameters in
// nine boxes, the diversion curve in a grid sized by the point count, the
// project bar, the report page with the rich-text report and its chart, and
// a notice panel shown when the window opens.
//
// Built on the calculator kit's frame (platform/calcframe.h: project bar,
// report tabs and box, the run chain of "开始计算", the opening of a
// project), the notice panel above the bar. What is
// its own: the controls, the point-count box, and the four steps it hands
// the run chain (project writer and input reader diversion/core/ldjlparams.h, the
// computation diversion/core/ldjlcalc.h, the report diversion/core/ldjlreport.h with
// the chart diversion/ldjlchart.h).
#pragma once

#include "diversion/core/ldjlcalc.h"
#include "diversion/core/ldjlparams.h"
#include "platform/calcframe.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>

class CountBox;
class ParamGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmLDJL : public QWidget {
    Q_OBJECT
public:
    explicit FrmLDJL(QWidget* parent = nullptr);
    ~FrmLDJL() override;

    // Event handlers, public so that the program's code paths and the tests
    // run exactly what a user's action runs.
    void CmdCAL1_Click();
    void CmdCS_Click();
    void CmdTS_Click();

    // How the last "开始计算" ended, its table and its chart.
    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    const ldjl::Result& lastResult() const { return m_result; }
    const QImage& lastChart() const { return m_chart; }

private:
    void buildControls();
    void Form_Load();
    ldjl::Texts texts() const;

    // controls (named as the window's controls); the project bar holds
    // TxtName, Txt1 and Cmd1
    CalcFrame m_frame;
    QFrame* PicTS = nullptr;
    QLabel* LblTS = nullptr;
    QPushButton* CmdTS = nullptr;
    QFrame* Picture1 = nullptr;
    QGroupBox* FraCS = nullptr;
    std::array<QLabel*, ldjl::BoxCount> LblCS{};
    std::array<QLineEdit*, ldjl::BoxCount> TxtCS{};
    QGroupBox* Frame1 = nullptr;
    QGroupBox* FraFL1 = nullptr;
    ParamGrid* MSFlexGrid1 = nullptr;
    QLabel* Pic2 = nullptr;
    // TxtCS(8): the point count sizes the curve grid when the box is left or
    // Enter is pressed; the grid keeps its rows up to the new count.
    CountBox* m_np = nullptr;
    ldjl::Result m_result;
    QImage m_chart;
};
