// The inverted-siphon window "倒虹吸": the parameter grid, the segment grid
// that follows the segment count (section type list, size button beside
// the dimension cells), the pipe-size panel with the sediment check, the
// transition-loss table, the two diagrams swapped as the mouse moves, the
// notice panel, project ".dhx" and a text report.
//
// Built on the calculator kit's frame (platform/calcframe.h: project bar
// at the foot, report tabs and box, run chain, opening a project), with
// ParamGrid, its editors, list and cell buttons. Its own parts: the grid and panel handlers and the four
// steps it hands the run chain (canals/core/dhxproject.h, canals/core/dhxinput.h,
// canals/core/dhxcalc.h, canals/core/dhxreport.h); the fixed tables are in
// canals/core/dhxparams.h.
#pragma once

#include "canals/core/dhxinput.h"
#include "platform/calcframe.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

class ParamGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class FrmDHX : public QWidget {
    Q_OBJECT
public:
    explicit FrmDHX(QWidget* parent = nullptr);
    ~FrmDHX() override;

    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    // The diagram shown: 0 the siphon, 1 the transition figure.
    int shownDiagram() const;

    // Event handlers, public so that tests run what a user's action runs.
    void MSFlexGrid1_Click(int row, int col);
    void MSFlexGrid3_Click(int row, int col);
    void Cbo3_Click(int row, int index);
    void Cmd3_Click();
    void Cmd4_Click();
    void Text4_Change();
    void Check1_Click();
    void Check2_Click();
    void Text2_Committed();
    void MSFlexGrid1_MouseMove();
    void MSFlexGrid3_MouseMove();
    void Frame7_MouseMove();
    void CmdTS_Click();
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void Cmd1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildSizePanel();
    void Form_Load();
    // Makes the segment grid hold the count typed in row 13 (rows typed are
    // kept) and renumbers it; an unusable count leaves the rows as they are.
    void applySegmentCount();
    QList<QStringList> segmentRows() const;
    void setSegmentRows(const QList<QStringList>& rows);
    DhxGrid grids() const;
    void setSedimentLayout(bool settlingKnown);
    void refreshSizeLines();
    void refreshSedimentLine();
    void showDiagram(int index);

    CalcFrame m_frame;
    ParamGrid* MSFlexGrid1 = nullptr;
    ParamGrid* MSFlexGrid3 = nullptr;
    QComboBox* Cbo3 = nullptr;
    QToolButton* Cmd3 = nullptr;
    QFrame* Frame7 = nullptr;
    QGroupBox* FraPic = nullptr;
    std::array<QLabel*, 2> ImgS{};
    // Pipe-size panel
    QGroupBox* Frame1 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    ParamGrid* MSFlexGrid2 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Cmd4 = nullptr;
    // Notice panel
    QFrame* PicTS = nullptr;
    QLabel* LblTS = nullptr;
    QPushButton* CmdTS = nullptr;

    int m_typeRow = -1;     // segment row the type list writes
    int m_sizeRow = -1;     // segment cell remembered by the size button
    int m_sizeCol = -1;
    float m_diameter = 0;   // diameter shown in Label4
    bool m_diameterShown = false;
};
