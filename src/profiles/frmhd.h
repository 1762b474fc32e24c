// The natural-river calculator window "天然河道水面曲线计算": five parameter
// boxes, the grid that shows one surveyed cross-section at a time (L, GG, NP,
// n and the terrain points), the switch between viewing and entering a
// section ("输入数据" / "完  成"), the section counter, the sketch with the
// input notes, project ".hd".
//
// Assembled from the calculator kit (platform/); the computation, the
// records, the input reader, the project file and the report lines are
// widget-free, in profiles/core/hdcalc.h and profiles/core/hdparams.h.
#pragma once

#include "platform/calcframe.h"
#include "profiles/core/hdparams.h"

#include <QWidget>
#include <array>

class ParamGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class FrmHD : public QWidget {
    Q_OBJECT
public:
    explicit FrmHD(QWidget* parent = nullptr);
    ~FrmHD() override;

    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    const HdData& records() const { return m_data; }
    bool entering() const { return m_entry; }
    int shownSection() const;

    // Event handlers, public so that tests run what a user's action runs.
    bool TxtCS_EditEnd(int index);
    void TxtP_Change();
    void Command1_Click();
    void MSFlexGrid1_Click(int row, int col);
    void Text1_Change();
    void CmdOpen_Click();
    void CmdT_Click();
    void CmdCAL1_Click();

private:
    void buildControls();
    void Form_Load();
    void layOutGrid();
    void setPointRows(int np);
    QStringList boxTexts() const;
    bool applyCounts();

    // The bar, the tabs, the report box, the buttons and the run chain.
    CalcFrame m_frame;
    QFrame* m_page = nullptr;  // the frame's input page
    std::array<QLabel*, hd::BoxCount> LblCS{};
    std::array<QLineEdit*, hd::BoxCount> TxtCS{};
    ParamGrid* MSFlexGrid1 = nullptr;
    QLabel* LblF0 = nullptr;
    QLabel* TxtP = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CmdT = nullptr;
    QPushButton* CmdCAL1 = nullptr;  // the frame's, held back while a section is entered
    QGroupBox* FraPic = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label2 = nullptr;

    HdData m_data;
    bool m_entry = false;
};
