// The headrace unsteady-flow window "水电站引水渠非恒定流计算": the parameter
// grid with its six shape layouts, the transposed section grid, the scheme
// options, the diagrams, and on the report tab the report and the two result
// tables with their clipboard copy.
#pragma once

#include "platform/calcframe.h"
#include "unsteady/core/headrace.h"

#include <QWidget>
#include <array>
#include <memory>

class ParamGrid;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ResultTableView;

class frmFHD : public QWidget {
    Q_OBJECT
public:
    explicit frmFHD(QWidget* parent = nullptr);

    // Handlers, named after their controls.
    void Cbo1_Click(int index);
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void Command1_Click();
    void Command2_Click();
    void Cmdxle_Click();

    RunOutcome outcome() const { return m_frame.outcome(); }
    int shapeIndex() const { return m_shape; }

private:
    void buildControls();
    void Form_Load();
    // The follow-up of the segment count once its edit is written back.
    void applySegmentCount(const QString& text);
    void numberSections(int sections);
    QList<QStringList> sectionCells() const;
    void fillResults(const std::shared_ptr<const headrace::Result>& result, const QString& t1Text);

    CalcFrame m_frame;
    ParamGrid* MSFlexGrid1 = nullptr;
    ParamGrid* MSFlexGrid2 = nullptr;
    ParamGrid* MSFlexGrid3 = nullptr;
    ResultTableView* MSFlexGrid4 = nullptr;
    QComboBox* Cbo1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* FraPic = nullptr;
    std::array<QRadioButton*, 2> Opt{};
    std::array<QLabel*, 6> ImgS{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Cmdxle = nullptr;
    QFrame* FrameJG = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    int m_shape = 0;
};
