// The wave run-up window "波浪爬高计算软件Surgemont V2.10": wave elements,
// wind set-up and run-up on dike and dam slopes under the dike code or the
// dam code. Its inputs are relabelled by the code; "开始计算" writes the
// report "<name>.txt" (taking in the sub-reports the small calculators left)
// and the one-line project file "<name>.prj", and ends without a message.
#pragma once

#include "platform/calcframe.h"
#include "wave/core/waverunup.h"
#include "wave/wavehost.h"

#include <QWidget>
#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class ReportView;
class QToolButton;
class QPushButton;
class InputChecker;

class FrmWave : public QWidget {
    Q_OBJECT
public:
    explicit FrmWave(QWidget* parent = nullptr);
    ~FrmWave() override;

    // The input check, run on every change of any input box (the index is
    // not used).
    void TxtCS_Change(int index = 0);

    // What the small calculators read and write.
    wave::Code code() const;
    QString folder() const;       // with '/' separators
    QString projectName() const;
    QString boxText(int box) const;
    // Writes a box; the input check runs as on typing.
    void setBoxText(int box, const QString& text);
    // The current inputs as the wave-element routine takes them; false with
    // a message naming the box when one is unusable.
    bool elementsInput(wave::ElementsInput& in, QString* error) const;
    // The status panel's text, upright or italic.
    void setStatus(const QString& text, bool italic = false);
    QString statusText() const;

    void Cbo1_Click();
    void Cbo3_Click();
    void Cbo7_Click();
    void Check1_Click();
    void Check2_Click();
    void Cmd1_Click();
    void Cmd2_Click();
    void Cmd3_Click();
    void Cmd4_Click();
    void Cmd5_Click();
    void CmdCAL1_Click();
    RunOutcome outcome() const { return m_frame.outcome(); }

private:
    // The one reader of the boxes and lists: every value a run or a small
    // calculator takes, in the order the computation copies them; the first
    // bad one is named in `in`.
    void readBoxes(InputChecker& in, wave::RunInput& u) const;
    void buildControls();
    void Form_Load();
    void fillFrequencies(const QStringList& items, const QString& selected);
    wave::Formula formula() const;
    // The handle a small calculator gets, writing box `box`.
    WaveHost host(int box);

    CalcFrame m_frame;
    QPushButton* CmdCAL1 = nullptr;
    QLabel* Label2 = nullptr;   // "选择设计规范", over Cbo1
    QLabel* Label3 = nullptr;   // "计算方法", over Cbo2 or Cbo3
    QComboBox* Cbo1 = nullptr;
    QComboBox* Cbo2 = nullptr;
    QComboBox* Cbo3 = nullptr;
    QComboBox* Cbo4 = nullptr;
    QComboBox* Cbo6 = nullptr;
    QComboBox* Cbo7 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    ReportView* Txt2 = nullptr;
    QToolButton* Cmd2 = nullptr;
    QToolButton* Cmd3 = nullptr;
    QToolButton* Cmd4 = nullptr;
    QToolButton* Cmd5 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* m_panel = nullptr;
    std::map<int, QLineEdit*> TxtCS;
    std::map<int, QLabel*> LblCS;
    QString m_methodNote;
};
