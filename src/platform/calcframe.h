// The frame every calculator window stands in: the project bar (`TxtName`,
// `Txt1`, `Cmd1`), the tabs "参数输入" / "计算说明书" (`SSTab1`, `Fra(1)`,
// `Fra(2)`) with the report box `Txt2`, the buttons "打开工程数据" (`CmdOpen`)
// and "开始计算" (`CmdCAL1`), the run chain and the reference tips. The
// window keeps a CalcFrame as a member (composition, not a base class),
// hands it its grids and lays its own controls on the input page:
//
//     FrmXYZ::FrmXYZ(QWidget* parent) : QWidget(parent), m_frame(this, xyz::caption(), ".xyz")
//     {
//         MSFlexGrid1 = m_frame.addGrid(m_frame.inputPage(), "MSFlexGrid1");
//         auto* page = new QVBoxLayout(m_frame.inputPage());
//         page->addWidget(MSFlexGrid1, 1);
//         page->addWidget(m_frame.buttons());        // CmdOpen, CmdCAL1 at the right
//         m_frame.onCompute([this] { CmdCAL1_Click(); });
//         m_frame.onOpen([this] { CmdOpen_Click(); });
//         showParams(MSFlexGrid1, xyz::params(), xyz::keys());  // the rows, by key
//         m_frame.load(xyz::topic());
//     }
//
//     void FrmXYZ::CmdCAL1_Click() { m_frame.run(steps); }       // the whole run chain
//     void FrmXYZ::CmdOpen_Click() { ParamValues v; if (m_frame.open(reader)) apply(v); }
//
// Every grid given to the frame has its open edit written back into its cell
// before a run and before a project is opened.
//
// The frame has four layouts (FrameLayout), for the four shapes our
// windows take:
//   - Tabs: the bar over the tabs "参数输入" / "计算说明书", the report box
//     on the second tab (the usual window, above);
//   - Results: the bar over two tabs whose second page holds the window's
//     own results (a table, a chart); no report box, no report file;
//   - Panels: no tabs; the group "参数输入" (`FraCS`) beside the group
//     "计算说明书" (`Fra(2)`) with the report box, the bar and the buttons
//     along the foot;
//   - Single: no tabs and no report box; one input page over a foot row of
//     the bar and the buttons.
// In Panels and Single the frame lays the buttons itself (the window may
// add its own to the row, buttonRow()); in Tabs and Results the window puts
// buttons() (or the two buttons) where its page wants them.
//
// Layout rule: a window's structure (bar, tabs, pages, group boxes, rows of
// buttons) is made with Qt layouts; twips (platform/twips.h) size grid rows
// and columns and place the small panels and buttons that float over a page
// or beside a cell, nothing else.
#pragma once

#include "platform/openproject.h"
#include "platform/referencetips.h"
#include "platform/runchain.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ParamGrid;
class ProjectBar;
class QFrame;
class QPushButton;
class QTabWidget;
class ReportView;
class QWidget;

class QGroupBox;
class QHBoxLayout;

enum class FrameLayout { Tabs, Results, Panels, Single };

class CalcFrame {
public:
    // Builds the frame's controls on `window` (which gets the caption as its
    // title) and lays the bar above the tabs. `projectExtension` with its
    // dot (".mqj"); empty for a window that keeps no project file.
    CalcFrame(QWidget* window, const QString& caption, const QString& projectExtension,
              FrameLayout layout = FrameLayout::Tabs);
    ~CalcFrame();
    CalcFrame(const CalcFrame&) = delete;
    CalcFrame& operator=(const CalcFrame&) = delete;

    FrameLayout layout() const { return m_layout; }
    ProjectBar* bar() const { return m_bar; }
    // The tabs: null in Panels and Single.
    QTabWidget* tabs() const { return SSTab1; }
    // The page the window lays its inputs on (inside `FraCS` in Panels).
    QFrame* inputPage() const { return m_inputPage; }
    // The second tab's page (Tabs, Results) or the page inside `Fra(2)`
    // (Panels); null in Single.
    QFrame* reportPage() const { return m_reportPage; }
    // The groups "参数输入" and "计算说明书" of Panels; null otherwise.
    QGroupBox* inputGroup() const { return FraCS; }
    QGroupBox* reportGroup() const { return m_reportGroup; }
    // The report box: null in Results and Single.
    ReportView* reportBox() const { return Txt2; }
    QPushButton* openButton() const { return CmdOpen; }
    QPushButton* computeButton() const { return CmdCAL1; }
    // CmdOpen and CmdCAL1 in a row, right-aligned, for the window's layout.
    QWidget* buttons() const { return m_buttons; }
    // The layout of that row, for a window's own buttons beside the two.
    QHBoxLayout* buttonRow() const { return m_buttonRow; }
    ReferenceTips& tips() { return m_tips; }
    const ReferenceTips& tips() const { return m_tips; }
    RunChain& chain() { return *m_run; }

    // A grid of the window (made here with its name, or one the window made)
    // whose open edit the frame writes back before a run or an open. A grid
    // without an accessible name is named by the caption it stands under
    // when it is added (nameByCaption()).
    ParamGrid* addGrid(QWidget* parent, const char* name);
    void addGrid(ParamGrid* grid);

    // Moves the project bar below the tabs, for the windows that keep it
    // at the foot (Tabs and Results; the other layouts have it there).
    void placeBarBelow();

    void setProjectExtension(const QString& extension);
    QString projectExtension() const { return m_extension; }

    // For a window that keeps no project to open: "打开工程数据" goes
    // (openButton() is null from then on).
    void removeOpenButton();

    // Wires the buttons to the window's handlers.
    void onCompute(std::function<void()> handler);
    void onOpen(std::function<void()> handler);

    // Makes or reuses the topic folder and shows it (at the end of load).
    void load(const QString& topic);

    // "开始计算": the run chain with the window's steps.
    template <class Input, class Result>
    RunOutcome run(const CalcSteps<Input, Result>& steps)
    {
        commitEdits();
        return m_run->run(steps);
    }
    RunOutcome outcome() const { return m_run->outcome(); }
    const RunContext& context() const { return m_run->context(); }

    // "打开工程数据": every grid's edit written back, the file dialog in the
    // project folder, the whole file read into the window's temporary by
    // `read`. The path of the file read, or empty when cancelled or refused
    // (the window is then left as it was). A file larger than `maxBytes` or
    // with values left after what `read` took is refused (see openProject).
    QString open(const ProjectReader& read, qint64 maxBytes = kMaxProjectFileBytes);

    // Writes back an open edit of every grid the frame knows.
    void commitEdits();

private:
    void layOut();

    QWidget* m_window;
    QString m_extension;
    FrameLayout m_layout;
    ProjectBar* m_bar = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QFrame* m_inputPage = nullptr;
    QFrame* m_reportPage = nullptr;
    QGroupBox* FraCS = nullptr;
    QGroupBox* m_reportGroup = nullptr;
    ReportView* Txt2 = nullptr;
    QPushButton* CmdOpen = nullptr;
    QPushButton* CmdCAL1 = nullptr;
    QWidget* m_buttons = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    ReferenceTips m_tips;
    std::unique_ptr<RunChain> m_run;
    std::vector<QPointer<ParamGrid>> m_grids;
};

// Binding a parameter table to a label/value grid: the rows of `keys` from
// `firstRow` on take their labels and, unless `keepValues`, their defaults
// (a list row gets its drop-down, named by the parameter's key unless the
// window names it). The grid is sized to fit.
void showParams(ParamGrid* grid, const class ParamTable& table, const QStringList& keys,
                int firstRow = 0, bool keepValues = false);
// The texts of the rows of `keys` from `firstRow` on, keyed.
class ParamValues paramValues(const ParamGrid* grid, const QStringList& keys, int firstRow = 0);
// Writes `values` of `keys` into their rows from `firstRow` on.
void setParamValues(ParamGrid* grid, const class ParamValues& values, const QStringList& keys,
                    int firstRow = 0);
