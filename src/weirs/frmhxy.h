// The arc-weir and oblique-weir calculator windows: one class in two
// configurations, FrmHXY (arc weir, "弧形堰", ".hxy") and FrmXJY (oblique
// weir, "斜交堰", ".xjy"), each with its own objectName. Five parameter
// boxes, the target "已知 H 求 Q" / "已知 Q 求 H", the coefficient table as
// the tip of Cmd2, the plan-view diagram.
//
// Stands on the calculator kit's frame (platform/calcframe.h): project bar,
// report tabs and box, the run chain of "开始计算", opening a project,
// reference tips; its tabs keep their own name and texts and the report box
// sits in a "计算说明书" group. The computation, the box layout, the input
// reader, the project file and the report lines are widget-free, in
// weirs/core/planweir.h and weirs/core/planweirparams.h.
#pragma once

#include "weirs/core/planweirparams.h"
#include "platform/calcframe.h"

#include <QWidget>
#include <array>

class NumericLineEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;

class FrmHXY : public QWidget {
    Q_OBJECT
public:
    explicit FrmHXY(PlanWeirKind kind, QWidget* parent = nullptr);
    ~FrmHXY() override;

    PlanWeirKind kind() const { return m_kind; }
    RunOutcome lastOutcome() const { return m_frame.outcome(); }
    // The selected target option: 0 head given, 1 discharge given.
    int target() const;
    // The text of the tip armed on `control`, empty if none.
    QString armedTipText(const QWidget* control) const { return m_frame.tips().text(control); }

    // Event handlers, public so that tests run what a user's action runs.
    void Opt_Click();
    void Cmd2_Click();
    void CmdOpen_Click();
    void CmdCAL1_Click();

private:
    void buildControls();
    void Form_Load();
    PlanWeirBoxes boxes() const;

    PlanWeirKind m_kind;
    CalcFrame m_frame;
    QTabWidget* TabStrip1 = nullptr;
    std::array<QFrame*, 3> Fra{};
    std::array<QRadioButton*, 2> Opt{};
    QGroupBox* FraCS = nullptr;
    std::array<QLabel*, planweir::BoxCount> Lblhxy{};
    std::array<NumericLineEdit*, planweir::BoxCount> TxtCS{};
    QToolButton* Cmd2 = nullptr;
    QGroupBox* FraPic = nullptr;
    QLabel* Image1 = nullptr;
};
