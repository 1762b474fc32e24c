// The river-closure window "单戗立堵截流水力计算": the gap parameters in
// nine boxes, the diversion curve in a grid sized by the point count, the
// project bar, the report page with the rich-text report and its chart, and
// a notice panel shown when the window opens.
//
// Assembled from the calculator kit (platform/): project bar, report tabs
// and box, the run chain of "开始计算", the opening of a project. What is
// its own: the controls, the point-count box, and the four steps it hands
// the run chain (project writer and input reader diversion/ldjldata.h, the
// computation diversion/ldjlcalc.h, the report diversion/ldjlreport.h with
// the chart diversion/ldjlchart.h).
#pragma once

#include "diversion/core/ldjlcalc.h"
#include "diversion/ldjldata.h"
#include "platform/runchain.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>

class CountBox;
class ParamGrid;
class ProjectBar;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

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
    RunOutcome lastOutcome() const { return m_run->outcome(); }
    const ldjl::Result& lastResult() const { return m_result; }
    const QImage& lastChart() const { return m_chart; }

private:
    void buildControls();
    void Form_Load();
    ldjl::Texts texts() const;

    // controls (named as the window's controls); the project bar holds
    // TxtName, Txt1 and Cmd1
    QFrame* PicTS = nullptr;
    QLabel* LblTS = nullptr;
    QPushButton* CmdTS = nullptr;
    QFrame* Picture1 = nullptr;
    ProjectBar* m_bar = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<QFrame*, 3> Fra{};
    QGroupBox* FraCS = nullptr;
    std::array<QLabel*, ldjl::BoxCount> LblCS{};
    std::array<QLineEdit*, ldjl::BoxCount> TxtCS{};
    QGroupBox* Frame1 = nullptr;
    QPushButton* CmdCS = nullptr;
    QPushButton* CmdCAL1 = nullptr;
    QGroupBox* FraFL1 = nullptr;
    ParamGrid* MSFlexGrid1 = nullptr;
    QLabel* Pic2 = nullptr;
    QTextEdit* Txt2 = nullptr;

    std::unique_ptr<RunChain> m_run;
    // TxtCS(8): the point count sizes the curve grid when the box is left or
    // Enter is pressed; the grid keeps its rows up to the new count.
    CountBox* m_np = nullptr;
    ldjl::Result m_result;
    QImage m_chart;
};
