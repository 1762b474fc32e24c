// The weir-flow calculator window ("堰流"): seven weir types, a parameter
// grid laid out per type, the diagrams of the weir types, and "开始计算" /
// "打开工程数据" with the ".dyl" project file and the text report.
//
// The window stands on the calculator kit's frame (platform/calcframe.h)
// in its panel layout: the group "参数输入" with the grid and its picture
// buttons beside the group "计算说明书" with the report box, the project bar
// and the buttons along the foot; the run chain of "开始计算" and the
// opening of a project are the frame's. The diagram frame floats over the
// whole window. What is its own: the controls, the list handlers, the hints
// and diagrams, and the four steps it hands the run chain (project writer
// weirs/core/ylproject.h, input reader and computation
// weirs/core/ylcompute.h, report writer weirs/core/ylreport.h). The fixed
// tables live in weirs/core/ylparams.h.
//
// It opens in one of two variants (the shared WeirVariant, handed in by its
// factory): 0 starts on "有底坎宽顶堰", 1 on "台形堰" with that variant's own
// load defaults. Either way all seven weir types are offered.
#pragma once

#include "platform/calcframe.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class ParamGrid;
class cTooltip;
class ProjectFileWriter;
class QComboBox;
class QSpinBox;
class QToolButton;
class WeirDiagramFrame;
namespace yl {
struct SigmaInputs;
}

class FrmYL : public QWidget {
    Q_OBJECT
public:
    explicit FrmYL(int variant, QWidget* parent = nullptr);
    ~FrmYL() override;

    // The weir type (Cbo1's index) and the second choice (Cbo2's index, -1
    // where the type has none).
    int weirType() const;
    int secondIndex() const;
    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    int runCount() const { return m_runCount; }
    QString projectPath() const { return m_projectPath; }
    // The tip of the grid armed by the last click (the α hint), empty if none.
    QString gridTipText() const;

    // Event handlers, public so that tests run exactly what a user's action
    // runs.
    void Cbo1_Click();
    void Cbo2_Click();
    void Cbo2_GotFocus();
    void MSFlexGrid1_Click(int row, int col);
    void MSFlexGrid1_SelChange();
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void Cmd1_Click();
    void Cmd2_Click();
    void Cmd3_Click();
    void Cmd4_Click();
    void Cmd5_Click();
    void Cmd6_Click();
    void Cmd7_Click();
    void Cmd8_Click();
    void UpDown1_Change(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load(int variant);
    void placeButtons(int type);
    void showDiagram(int shown, bool withCounter);
    void refreshBayTips();
    void fetchCoefficient(int row);
    void lookUpPierShape();
    bool readLookupInputs(int button, yl::SigmaInputs& in);
    void writeValueCell(int row, const QString& text);
    void armGridTip(const QString& text);

    void writeProject(ProjectFileWriter& w) const;

    // The frame: the project bar (TxtName, Txt1, Cmd1), the groups FraCS and
    // Fra(2) with the report box Txt2, CmdOpen and CmdCAL1.
    CalcFrame m_frame;
    // controls (named as the window's controls)
    ParamGrid* MSFlexGrid1 = nullptr;
    QComboBox* Cbo1 = nullptr;
    QComboBox* Cbo2 = nullptr;
    QToolButton* Cmd2 = nullptr;
    QToolButton* Cmd3 = nullptr;
    QToolButton* Cmd4 = nullptr;
    QToolButton* Cmd5 = nullptr;
    QToolButton* Cmd6 = nullptr;
    QToolButton* Cmd7 = nullptr;
    QToolButton* Cmd8 = nullptr;
    WeirDiagramFrame* FraPIC = nullptr;  // holds ImgTU(0) .. ImgTU(9)
    QSpinBox* UpDown1 = nullptr;

    // window state
    std::shared_ptr<cTooltip> m_gridTip;
    QString m_gridTipText;
    int16_t m_runCount = 0;
    // What the Creager-Ofitserov submergence lookup decided (free outflow
    // until one is made; back to free after a completed run) and the
    // critical drop read off its chart.
    QString m_creagerRegime;
    float m_criticalDrop = 0;
    // The upstream-face angle (°) the σs lookups go on with: the last one a
    // Creager-Ofitserov press or σs lookup took.
    float m_faceAlpha = 0;
    QString m_projectPath;
};
