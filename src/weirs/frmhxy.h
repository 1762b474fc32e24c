// The arc-weir and oblique-weir calculator windows: one class in two
// configurations, FrmHXY (arc weir, "弧形堰", ".hxy") and FrmXJY (oblique
// weir, "斜交堰", ".xjy"), each with its own objectName. Five parameter
// boxes, the target "已知 H 求 Q" / "已知 Q 求 H", the coefficient table as
// the tip of Cmd2, the plan-view diagram.
//
// Assembled from the calculator kit (platform/): project bar, report tabs
// and box, the run chain of "开始计算", opening a project, reference tips.
// The computation, the box layout, the input reader, the project file and
// the report lines are widget-free, in outlets/planweir.h and
// outlets/planweirform.h.
#pragma once

#include "weirs/core/planweirform.h"
#include "platform/referencetips.h"
#include "platform/runchain.h"

#include <QWidget>
#include <array>
#include <memory>

class NumericLineEdit;
class ProjectBar;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

class FrmHXY : public QWidget {
    Q_OBJECT
public:
    explicit FrmHXY(PlanWeirKind kind, QWidget* parent = nullptr);
    ~FrmHXY() override;

    PlanWeirKind kind() const { return m_kind; }
    RunOutcome lastOutcome() const { return m_run->outcome(); }
    // The selected target option: 0 head given, 1 discharge given.
    int target() const;
    // The text of the tip armed on `control`, empty if none.
    QString armedTipText(const QWidget* control) const { return m_tips.text(control); }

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
    ProjectBar* m_bar = nullptr;
    QTabWidget* TabStrip1 = nullptr;
    std::array<QFrame*, 3> Fra{};
    QTextEdit* Txt2 = nullptr;
    std::array<QRadioButton*, 2> Opt{};
    QGroupBox* FraCS = nullptr;
    std::array<QLabel*, planweir::BoxCount> Lblhxy{};
    std::array<NumericLineEdit*, planweir::BoxCount> TxtCS{};
    QToolButton* Cmd2 = nullptr;
    QGroupBox* FraPic = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* CmdCAL1 = nullptr;
    QPushButton* CmdOpen = nullptr;

    std::unique_ptr<RunChain> m_run;
    ReferenceTips m_tips{this};
};
