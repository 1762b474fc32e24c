// The diversion-system water-hammer window "引水系统水击压力计算（特征线法）":
// the main parameters, the pipe table (one column per pipe), the boundary
// editor with a frame per data-bearing boundary type and its curve grids,
// the result frame, and the project file (.sjf).
//
// The window stands in the kit's CalcFrame (the project bar TxtName, Txt1,
// Cmd1, the tabs with the report box, CmdOpen, CmdCAL1 and the run chain);
// ParamGrid for every table the user types in, the kit's ResultTableView
// over the last run's result for the result table (MSFlexGrid2), CountBox
// for every box that sizes a grid. A long run shows its progress and can be
// cancelled, leaving the window and its files as they were. The
// per-pipe boundary data, the placement rules, the editor's return copy,
// the parameter ranges and the file layout are widget-free:
// waterhammer/core/sjfmodel.h, sjfproject.h, sjfparams.h, divinput.h.
#pragma once

#include "platform/calcframe.h"
#include "waterhammer/core/divhammer.h"
#include "waterhammer/core/sjfmodel.h"
#include "waterhammer/core/sjfproject.h"

#include <QMap>
#include <memory>
#include <QWidget>
#include <array>

class CountBox;
class ParamGrid;
class ProjectBar;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class ReportView;
class ResultCells;
class ResultTableView;
class QToolButton;

class FrmSjf : public QWidget {
    Q_OBJECT
public:
    explicit FrmSjf(QWidget* parent = nullptr);
    ~FrmSjf() override;

    // The window's data, for the computation and the tests.
    const sjf::BoundaryModel& model() const { return m_model; }
    int pipeCount() const { return m_pipeCount; }
    sjf::BoundaryCode editorBoundaryType() const { return m_editorBoundaryType; }
    QString projectFilePath() const { return m_projectFilePath; }
    // How the last "开始计算" ended (RunOutcome of the kit's run chain).
    int lastOutcome() const;
    // The window's project as the file holds it (boxes, table, pipes).
    sjf::SjfProject currentProject() const;

    // The pipe end the editor works on (pipe-table row 11 or 12, column c):
    // set by the arrow button's opening.
    void setEditorPosition(int row, int col);

    // Shows `cells` in the result table (row 0 pipe numbers, row 1 section
    // titles, then one row per time level) and makes "计算结果表格" usable,
    // as a finished computation does (a running computation enables it
    // only at its end: `enable` false).
    void setResultTable(std::shared_ptr<const ResultCells> cells, bool enable = true);
    const ResultTableView* resultTable() const { return MSFlexGrid2; }

    // Event handlers, public so that tests run what a user's action runs.
    void CboBJ_Click();
    void CmdBJ_Click();
    void Cmd2_Click();
    void cmdBJr_Click();
    void Check1_Click();
    void CmdDate_Click();
    void CmdOpen_Click();
    void Cmd1_Click();
    void CmdCAL1_Click();
    void MSFlexGrid1_Click(int row, int col);
    void curveGrid_Click(int grid, int row, int col);
    void Command1_Click();
    void Command2_Click();
    void Cmdxle_Click();
    void MSFlexGrid2_Click(int row, int col);
    // A curve-grid editor left: the first-point checks, the header groups.
    void curveCellCommitted(int grid, int row, int col);
    // A curve-grid editor's text changed: the derived turbine-table cells.
    void curveEditorChanged(int grid, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect mainFrameRect() const;
    void buildControls();   // the main page: boxes, pipe table, buttons
    void buildEditor();     // FraBJ (frmsjfeditor.cpp)
    void buildResultFrame();   // FrameJG (frmsjfresults.cpp)
    QGroupBox* buildEditorFrame(const QString& name, const QString& caption, const QString& array,
                                const std::vector<int>& boxes, int grid);
    void Form_Load();
    void setupEditorGrids();
    void resetEditorBoxes();
    void layoutFrames();
    // Frame9's caption with room for Check1 before its text; where the
    // caption is drawn (Frame9's coordinates); Check1 put over its left end.
    QString runawayCaption() const;
    QRect runawayCaptionRect() const;
    void placeCheck1();

    void setupCurveGrid(int grid, int cols, const QStringList& headers, int headerTwips);
    void setupTurbineTable(int grid, int width);
    void setupPumpTable(int grid);
    // Header rewrites after a resize: placeholders only in the groups,
    // pairs or rows that the resize added (`firstNew` on).
    void rewriteTurbineHeader(int grid, int width, int firstNewCol);
    void rewritePumpHeader(int grid, int firstNewCol);
    void rewritePumpPressures(int grid, int firstNewRow);
    void colourHeader(int grid, bool turbine);
    void remergeHeader(int grid);
    void applyCount(const QString& array, int index, int n);
    void applyPipeCount(int n);
    void setPipeColumnWidths(int first);
    void applyEditorLayout(sjf::BoundaryCode code);
    void showTypeFrames(sjf::BoundaryCode code);
    sjf::EditorContents editorContents() const;
    // Shows pipe p's stored outlet data in the editor (every other frame at
    // its opening defaults).
    void loadBoundary(int p);
    // Sets a count box from stored data: its grid follows.
    void setCountBox(const QString& array, int index, const QString& text);
    // Open grid edits and a count being typed in, taken before a save or an
    // editor action; takeTypedCount() alone where the frame commits the
    // grids itself (its open and its run).
    void commitEdits();
    void takeTypedCount();
    // τ derived from an opening a typed into table n (6 or 7), or empty.
    QString relativeOpeningText(int n, const QString& opening) const;

    ParamGrid* grid(int n) const { return n >= 0 && n < int(m_grids.size()) ? m_grids[size_t(n)] : nullptr; }
    QLineEdit* box(const QString& array, int index) const;

    // controls, named as the window's controls
    CalcFrame m_frame;   // first: the controls below stand in it
    ProjectBar* m_bar = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QFrame* inputPage = nullptr;
    ReportView* Txt2 = nullptr;
    QFrame* FraCS = nullptr;
    QGroupBox* Frame1 = nullptr;
    QFrame* Frame6 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* CmdDate = nullptr;
    QPushButton* CmdOpen = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CmdCAL1 = nullptr;
    QToolButton* CmdBJ = nullptr;
    QToolButton* Cmd2 = nullptr;
    QGroupBox* FraBJ = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* CboBJ = nullptr;
    QPushButton* cmdBJr = nullptr;
    QLabel* Label5 = nullptr;
    QWidget* editorBody = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QTabWidget* SSTab2 = nullptr;
    QTabWidget* SSTab3 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QGroupBox* Frame9 = nullptr;
    QCheckBox* Check1 = nullptr;
    QFrame* FrameJG = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Cmdxle = nullptr;
    QPushButton* Command2 = nullptr;
    QLineEdit* Text2 = nullptr;
    ResultTableView* MSFlexGrid2 = nullptr;
    std::array<ParamGrid*, 13> m_grids{};     // MSFlexGrid1, MSFlexGrid3 .. MSFlexGrid12 by number
    QMap<QString, QLineEdit*> m_boxes;         // "TxtCS(3)" → box
    QMap<QString, QLabel*> m_labels;           // "LblCS(3)" → label
    QMap<QString, CountBox*> m_counts;         // "TxtCS(3)" → its count binding

    // window state
    sjf::BoundaryModel m_model;
    int m_pipeCount = 0;
    int m_editorBoundaryRow = 0;
    int m_editorPipeCol = 0;
    sjf::BoundaryCode m_editorBoundaryType = sjf::BoundaryCode::Intake;
    int m_curvePipeNo = 0;
    int m_editCellRow = 0;
    int m_editCellCol = 0;
    QString m_projectFilePath;
};
