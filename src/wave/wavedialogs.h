// The small calculators of the wave run-up window, each a modal dialog built
// afresh at every opening and given the WaveHost of the window that opened
// it: FrmF "等效风区长度计算", FrmMe "折算坡度系数me", FrmV "计算风速V" and
// FrmW "计算风速W10". "计 算" shows the result, writes it into the wave
// window's box and writes the sub-report; the dialog stays open. "返 回"
// closes it; a dialog closed without computing hands back nothing.
#pragma once

#include "wave/core/wavehelpers.h"
#include "wave/wavehost.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class FrmF : public QDialog {
    Q_OBJECT
public:
    FrmF(const WaveHost& host, QWidget* parent = nullptr);

    void CboF_Click();
    void TxtFi_Change();
    void TxtF_Change();
    void CmdF_Click();

    int stepCount() const { return m_in.stepCount; }
    const std::array<float, wave::kFetchPositions>& lengths() const { return m_in.lengths; }

private:
    WaveHost m_host;
    wave::FetchInput m_in;
    // Each radial's length as typed: its range is checked on that.
    std::array<double, wave::kFetchPositions> m_typed{};
    QLineEdit* TxtFi = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QComboBox* CboF = nullptr;
    QLineEdit* TxtF = nullptr;
    QLineEdit* TxtFR = nullptr;
    std::array<QLabel*, 3> LblF{};
    QLabel* LblFR = nullptr;
    QPushButton* CmdF = nullptr;
    QPushButton* CmdFC = nullptr;
};

class FrmMe : public QDialog {
    Q_OBJECT
public:
    FrmMe(const WaveHost& host, QWidget* parent = nullptr);
    void Cmdms_Click();

private:
    WaveHost m_host;
    std::array<QLineEdit*, 5> Txtm{};
    std::array<QLabel*, 5> Lblm{};
    QPushButton* Cmdms = nullptr;
    QPushButton* Cmdmc = nullptr;
};

class FrmV : public QDialog {
    Q_OBJECT
public:
    FrmV(const WaveHost& host, QWidget* parent = nullptr);
    void CmdV_Click();

private:
    WaveHost m_host;
    std::array<QLineEdit*, 2> TxtV{};
    QPushButton* CmdV = nullptr;
    QPushButton* CmdVC = nullptr;
};

class FrmW : public QDialog {
    Q_OBJECT
public:
    FrmW(const WaveHost& host, QWidget* parent = nullptr);
    void CmdV_Click();

private:
    WaveHost m_host;
    QComboBox* CboW = nullptr;
    std::array<QLineEdit*, 2> TxtV{};
    QPushButton* CmdV = nullptr;
    QPushButton* CmdVC = nullptr;
};
