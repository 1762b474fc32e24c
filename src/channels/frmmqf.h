// The open-channel calculator window. It works in one of two modes, given by
// its factory when the window is created (the main window sets the shared
// ChannelMode and loads it in that mode): uniform flow (seven targets,
// seven section shapes, project ".mqj", text report) or the water-surface
// profile of a prismatic channel (six shapes, step or exponent method,
// project ".mqf", report with the profile chart saved as rich text).
//
// The window stands on the kit's frame (platform/calcframe.h); its
// parameters are declared in channels/core/mqfparams.h, its page's controls
// built by channels/mqfpage.h, its steps are the reader, computations and
// report writer of channels/core/.
#pragma once

#include "channels/core/mqfinput.h"
#include "channels/core/mqfreport.h"
#include "channels/mqfpage.h"
#include "platform/calcframe.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

class MqfRatioPanel;
class ProjectFileWriter;
class QComboBox;
class QToolButton;

class FrmMQF : public QWidget {
    Q_OBJECT
public:
    // `mode`: mqf::UniformMode or mqf::ProfileMode (anything else is taken
    // as the uniform mode).
    explicit FrmMQF(int mode, QWidget* parent = nullptr);
    ~FrmMQF() override;

    int mode() const { return m_mode; }
    // How the last "开始计算" ended.
    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    // Selected uniform-flow target (the first checked Opt1), -1 if none.
    int target() const;

    // Event handlers, public so that the program's code paths and the tests
    // run exactly what a user's action runs.
    void Cbo1_Click();
    void Opt1_Click(int index);
    void MSFlexGrid1_Click(int row, int col);
    void Text1_Committed(int row, int col);
    void CmdCAL1_Click();
    void CmdOpen_Click();
    void Cmd1_Click();
    void Cmd2_Click();
    void Cmd3_Click();
    void Cmd4_Click();
    void Cmd5_Click();
    void Cmd6_Click();

    // The text of the tip armed last on `control` (the inlet list, the
    // reference-table buttons), empty if none.
    QString armedTipText(const QWidget* control) const;

    // Paths of the last computation or opening.
    QString projectPath() const { return m_projectPath; }
    QString reportPath() const { return m_frame.context().reportPath; }

private:
    void buildControls();
    void Form_Load();
    void applyTargetLabels();
    void showSectionPicture(int listIndex);
    // Places the buttons beside the value cell of `row`, or hides them.
    void placeSideButtons(QToolButton* first, QToolButton* second, int row, bool shown);

    // The steps the run chain takes from the window.
    void writeProject(ProjectFileWriter& w) const;
    // The shape is taken from the list at every run, with the grid as it
    // stands.
    void takeShapeAndGrid(int& listIndex, MqfGrid& grid) const;
    RunOutcome runUniform();
    RunOutcome runProfile();
    MqfReportHead reportHead(const RunContext& run) const;

    int m_mode = 0;
    CalcFrame m_frame;

    // controls of the parameter page (named as the window's controls)
    MqfPage m_page;
    QComboBox* Cbo1 = nullptr;
    QComboBox* Cbo2 = nullptr;
    QComboBox* Cbo3 = nullptr;
    MqfRatioPanel* Frame3 = nullptr;

    int m_riverTablePage = 0;
    QString m_projectPath;
};
