// The complex-pipe window "复杂管道水击参数计算" (`FrmSjcs`): five boxes and
// a segment table sized by the count box; the velocity of a segment follows
// its Qi and Di; the wave speed of a segment can come from the resistance
// calculator (the button `Cmd2` at the right end of a clicked wave-speed
// cell). Project ".sjcs", a text report (waterhammer/core/sjcsparams.h).
#pragma once

#include "platform/calcframe.h"

#include <QWidget>
#include <array>

class CountBox;
class NumericLineEdit;
class ParamGrid;
class QLabel;
class QToolButton;

namespace sjcswin {
struct Texts;
}

class FrmSjcs : public QWidget {
    Q_OBJECT
public:
    explicit FrmSjcs(QWidget* parent = nullptr);
    ~FrmSjcs() override;

    RunOutcome outcome() const { return m_frame.outcome(); }

    // Handlers.
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void Cmd2_Click();
    void MSFlexGrid1_Click(int row, int col);
    void Text1_Committed(int row, int col);
    void TxtCS0_Apply(int n);

private:
    sjcswin::Texts texts() const;

    CalcFrame m_frame;
    std::array<NumericLineEdit*, 5> TxtCS{};
    std::array<QLabel*, 5> LblCS{};
    ParamGrid* MSFlexGrid1 = nullptr;
    QToolButton* Cmd2 = nullptr;
    CountBox* m_count = nullptr;
    int m_row = -1;  // the row of the last clicked cell
};
