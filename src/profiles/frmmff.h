// The reach-profile calculator window "明渠恒定非均匀渐变流水面曲线计算":
// five parameter boxes, the section-type table (a column per type, its
// form from a list that marks the rows the form does not read, the arc
// flag from a list) with the diagram of the chosen form, the reach table (a
// column per section: type number from a list, dL, i), the usage notes shown
// at opening, project ".mff".
//
// Assembled from the calculator kit (platform/); the computation, the table
// layout, the input reader, the project file and the report lines are
// widget-free, in profiles/core/mffcalc.h and profiles/core/mffparams.h.
#pragma once

#include "platform/calcframe.h"
#include "profiles/core/mffparams.h"

#include <QWidget>
#include <array>

class ParamGrid;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmMFF : public QWidget {
    Q_OBJECT
public:
    explicit frmMFF(QWidget* parent = nullptr);
    ~frmMFF() override;

    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    MffColumns typeColumns() const;
    MffColumns reachColumns() const;

    // Event handlers, public so that tests run what a user's action runs.
    bool TxtCS_EditEnd(int index);
    void MSFlexGrid1_Click(int row, int col);
    void MSFlexGrid2_Click(int row, int col);
    void Cbo1_Click(int index);
    void CmdTS_Click();
    void CmdOpen_Click();
    void CmdCAL1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bar, the tabs, the report box, the buttons and the run chain.
    CalcFrame m_frame;

    void buildControls();
    void Form_Load();
    void setTypeCount(int n);
    void setReachCount(int k);
    bool applyCounts();
    void placeNotes();
    QStringList boxTexts() const;

    QFrame* m_page = nullptr;  // the frame's input page
    std::array<QLabel*, mff::BoxCount> LblCS{};
    std::array<QLineEdit*, mff::BoxCount> TxtCS{};
    QGroupBox* FraCS = nullptr;
    ParamGrid* MSFlexGrid1 = nullptr;
    QComboBox* Cbo1 = nullptr;
    QComboBox* Cbo3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    ParamGrid* MSFlexGrid2 = nullptr;
    QComboBox* Cbo2 = nullptr;
    QGroupBox* FraPic = nullptr;
    std::array<QLabel*, 4> ImgS{};
    QFrame* PicTS = nullptr;
    QLabel* LblTS = nullptr;
    QPushButton* CmdTS = nullptr;

    int m_types = 5;    // N in force
    int m_reaches = 8;  // K in force
};
