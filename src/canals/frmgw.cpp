/*
 * Builds and runs the looped pipe-network window: node editing, an initial-flow table, loop
 * editing and a loop table, shown one frame at a time by the previous and next buttons, beside a
 * read-only instructions pane, with a diameter popup floated over the window. Node supply and pipe
 * counts live in m_nodeSupply and m_nodePipeCount, loop pipe counts in m_loopPipeCount, each keyed
 * by a number from 1. Computing gathers the boxes, those maps and both tables into a GwProject,
 * writes it as the project, reads a network from it, balances the loops and writes each column's
 * flow and loss back into the loop table. Opening a project restores the totals, maps and table
 * cells.
 */
#include "canals/frmgw.h"

#include "canals/core/gwinput.h"
#include "canals/core/gwparams.h"
#include "canals/gwsketch.h"
#include "platform/captions.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/uiservices.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

// The window: its controls, its load, the run of "开始计算" and opening a
// project. The wizard's steps are in frmgwwizard.cpp, the tables and the
// diameter popup in frmgwtables.cpp.

namespace {

// Used for the flow and loss result rows of the loop table.
constexpr int kLoopResultRowTwips = 510;  // the result labels whole in two lines

} // namespace

// Built with a single-page frame and the project extension; controls are built before Form_Load
// fills them.
FrmGW::FrmGW(QWidget* parent)
    : QWidget(parent), m_frame(this, QStringLiteral("环状管网"), gw::projectExtension(), FrameLayout::Single)
{
    setObjectName(QStringLiteral("FrmGW"));
    buildControls();
    Form_Load();
}

FrmGW::~FrmGW() = default;

void FrmGW::buildControls()
{
    QWidget* page = m_frame.inputPage();
    // Node editing.
    Frame1 = named<QGroupBox>(page, "Frame1", QStringLiteral("结点编辑"));
    auto* label1 = named<QLabel>(Frame1, "Label1", QStringLiteral("管网结点总数"));
    // The totals start as text (three nodes, two loops); Form_Load's TxtJD_Change and TxtGH_Change
    // read them.
    TxtJD = named<QLineEdit>(Frame1, "TxtJD", QStringLiteral("3"));
    auto* label2 = named<QLabel>(Frame1, "Label2", QStringLiteral("管网结点编号"));
    UpDown1 = named<QSpinBox>(Frame1, "UpDown1");
    auto* label3 = named<QLabel>(Frame1, "Label3", QStringLiteral("管网结点供水流量qk(l/s)"));
    TxtJDq = named<QLineEdit>(Frame1, "TxtJDq", QStringLiteral("0"));
    TxtJDq->setToolTip(QStringLiteral("流出节点为正，流入节点为负"));
    auto* label4 = named<QLabel>(Frame1, "Label4", QStringLiteral("结点管段数"));
    TxtJDi = named<QLineEdit>(Frame1, "TxtJDi", QStringLiteral("0"));
    Frame8 = named<QGroupBox>(Frame1, "Frame8", QStringLiteral("示意图"));
    Image2 = named<QLabel>(Frame8, "Image2");
    {
        auto* g = new QGridLayout(Frame1);
        g->addWidget(label1, 0, 0);
        g->addWidget(TxtJD, 0, 1);
        g->addWidget(label2, 1, 0);
        g->addWidget(UpDown1, 1, 1);
        g->addWidget(label3, 2, 0);
        g->addWidget(TxtJDq, 2, 1);
        g->addWidget(label4, 3, 0);
        g->addWidget(TxtJDi, 3, 1);
        // The sketch frame spans rows 0 to 4 in column 2, beside all four label and box pairs.
        g->addWidget(Frame8, 0, 2, 5, 1);
        labelEach({{label1, TxtJD}, {label2, UpDown1}, {label3, TxtJDq}, {label4, TxtJDi}});
        // The empty row 4 takes the spare height, so the four rows stay at the top.
        g->setRowStretch(4, 1);
        (new QVBoxLayout(Frame8))->addWidget(Image2);
    }

    // The initial-flow table.
    Frame4 = named<QGroupBox>(page, "Frame4", QStringLiteral("初设流量分配"));
    MSFlexGrid1 = new ParamGrid(Frame4);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    MSFlexGrid1->setAutoFloat(false);
    (new QVBoxLayout(Frame4))->addWidget(MSFlexGrid1);

    // Loop editing.
    Frame2 = named<QGroupBox>(page, "Frame2", QStringLiteral("环路编辑"));
    auto* label8 = named<QLabel>(Frame2, "Label8", QStringLiteral("管网环路总数"));
    TxtGH = named<QLineEdit>(Frame2, "TxtGH", QStringLiteral("2"));
    auto* label7 = named<QLabel>(Frame2, "Label7", QStringLiteral("管网环路编号"));
    UpDown2 = named<QSpinBox>(Frame2, "UpDown2");
    auto* label6 = named<QLabel>(Frame2, "Label6", QStringLiteral("管环管段数"));
    TxtGHm = named<QLineEdit>(Frame2, "TxtGHm", QStringLiteral("0"));
    Frame7 = named<QGroupBox>(Frame2, "Frame7", QStringLiteral("示意图"));
    Image1 = named<QLabel>(Frame7, "Image1");
    {
        auto* g = new QGridLayout(Frame2);
        g->addWidget(label8, 0, 0);
        g->addWidget(TxtGH, 0, 1);
        g->addWidget(label7, 1, 0);
        g->addWidget(UpDown2, 1, 1);
        g->addWidget(label6, 2, 0);
        g->addWidget(TxtGHm, 2, 1);
        g->addWidget(Frame7, 0, 2, 4, 1);
        labelEach({{label8, TxtGH}, {label7, UpDown2}, {label6, TxtGHm}});
        // As in the node frame, the empty row 3 takes the spare height.
        g->setRowStretch(3, 1);
        (new QVBoxLayout(Frame7))->addWidget(Image1);
    }
    // The counters' own text boxes are the node and loop number boxes.
    if (auto* e = UpDown1->findChild<QLineEdit*>())
        e->setObjectName(QStringLiteral("TxtJDn"));
    if (auto* e = UpDown2->findChild<QLineEdit*>())
        e->setObjectName(QStringLiteral("TxtGHn"));

    // Instructions.
    Frame3 = named<QGroupBox>(page, "Frame3", QStringLiteral("使用说明"));
    Text3 = named<QTextEdit>(Frame3, "Text3");
    Text3->setReadOnly(true);
    // Read from the keys as a mouse user selects and copies them: a caret
    // to move (that a screen reader follows), and Tab leaving as it came.
    Text3->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // With Tab moving focus, the read-only text never traps the keyboard.
    Text3->setTabChangesFocus(true);
    (new QVBoxLayout(Frame3))->addWidget(Text3);

    // The loop table and the diameter button beside its cells.
    Frame5 = named<QGroupBox>(page, "Frame5", QStringLiteral("各环路管段参数及计算结果"));
    // The loop table first: its edit is the one the run chain takes.
    MSFlexGrid2 = m_frame.addGrid(Frame5, "MSFlexGrid2");
    m_frame.addGrid(MSFlexGrid1);
    MSFlexGrid2->setEditorName(QStringLiteral("Text2"));
    MSFlexGrid2->setAutoFloat(false);
    (new QVBoxLayout(Frame5))->addWidget(MSFlexGrid2);
    CmdD = named<QPushButton>(Frame5, "CmdD", QStringLiteral("计算管径"));
    // Hidden at the start; nothing in this file shows it.
    CmdD->hide();

    // The diameter popup, floated over the window.
    Frame6 = named<QGroupBox>(this, "Frame6", QStringLiteral("管道直径设计计算"));
    Frame6->setAutoFillBackground(true);
    Opt1[0] = named<QRadioButton>(Frame6, "Opt1(0)", QStringLiteral("由连续性方程计算"));
    Opt1[1] = named<QRadioButton>(Frame6, "Opt1(1)", QStringLiteral("由经验公式计算"));
    // The continuity-equation method is selected by default.
    Opt1[0]->setChecked(true);
    const QStringList lbl{QStringLiteral("输水流量Q(m3/s)"), QStringLiteral("经济流速v(m/s)"),
                          QStringLiteral("综合系数K")};
    {
        auto* g = new QGridLayout(Frame6);
        g->addWidget(Opt1[0], 0, 0, 1, 2);
        g->addWidget(Opt1[1], 1, 0, 1, 2);
        for (int k = 0; k < 3; ++k) {
            LblD[k] = named<QLabel>(Frame6, QStringLiteral("LblD(%1)").arg(k), lbl[k]);
            TxtD[k] = named<NumericLineEdit>(Frame6, QStringLiteral("TxtD(%1)").arg(k));
            // Each diameter box is watched so that a mouse press on it runs TxtD_Click through
            // eventFilter.
            TxtD[k]->installEventFilter(this);
            labelFor(LblD[k], TxtD[k]);
            g->addWidget(LblD[k], 2 + k, 0);
            g->addWidget(TxtD[k], 2 + k, 1);
        }
        TxtD[2]->setToolTip(QStringLiteral("反映了电价、钢材价、折旧、施工、管理、维修费用等因素的影响系数，一般取8～15"));
        Command2 = named<QPushButton>(Frame6, "Command2", QStringLiteral("计算"));
        g->addWidget(Command2, 5, 0, 1, 2);
    }
    Frame6->adjustSize();
    Frame6->hide();

    // The foot row: the project name, then 打开工程数据, 上一步, 下一步,
    // 开始计算 and 复制计算结果表 (the frame's row holds a stretch, CmdOpen
    // and the compute button).
    CmdOpen = m_frame.openButton();
    CmdCal = m_frame.computeButton();
    CmdCal->setObjectName(QStringLiteral("CmdCal"));
    QWidget* row = m_frame.buttons();
    Command3 = named<QPushButton>(row, "Command3", QStringLiteral("上一步"));
    Command1 = named<QPushButton>(row, "Command1", QStringLiteral("下一步"));
    Cmdxle = named<QPushButton>(row, "Cmdxle", QStringLiteral("复制计算结果表"));
    Cmdxle->setToolTip(QStringLiteral("复制后建议粘贴到Excel进行编辑"));
    // The frame's row holds a stretch at 0, CmdOpen at 1 and the compute button at 2; inserting at
    // 2 and then 3 yields stretch, CmdOpen, Command3, Command1, compute, then Cmdxle appended
    // last.
    m_frame.buttonRow()->insertWidget(2, Command3);
    m_frame.buttonRow()->insertWidget(3, Command1);
    m_frame.buttonRow()->addWidget(Cmdxle);
    ProjectBar* bar = m_frame.bar();
    // The folder chooser is hidden; Form_Load sets the project folder itself.
    bar->setFolderShown(false);
    bar->nameLabel()->setObjectName(QStringLiteral("Label5"));
    bar->nameBox()->setObjectName(QStringLiteral("Text4"));
    installSelectAll(bar->nameBox(), SelectAllMode::Never);

    // One step's frame at a time on the left, the instructions beside the
    // node and loop editors.
    auto* steps = new QVBoxLayout;
    // All four step frames share one column, each with equal stretch; Form_Load hides three, so
    // only the current step's frame shows.
    for (QGroupBox* f : {Frame1, Frame4, Frame2, Frame5})
        steps->addWidget(f, 1);
    auto* top = new QHBoxLayout(page);
    top->setContentsMargins(0, 0, 0, 0);
    top->addLayout(steps, 2);
    top->addWidget(Frame3, 1);
    resize(900, 560);

    m_frame.onCompute([this] { CmdCal_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Cmdxle, &QPushButton::clicked, this, [this] { Cmdxle_Click(); });
    connect(CmdD, &QPushButton::clicked, this, [this] { CmdD_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    for (QRadioButton* o : Opt1)
        connect(o, &QRadioButton::clicked, this, [this] { Opt1_Click(); });
    connect(TxtJD, &QLineEdit::textChanged, this, [this] { TxtJD_Change(); });
    connect(TxtGH, &QLineEdit::textChanged, this, [this] { TxtGH_Change(); });
    connect(TxtJDq, &QLineEdit::textChanged, this, [this] { TxtJDq_Change(); });
    connect(TxtJDi, &QLineEdit::textChanged, this, [this] { TxtJDi_Change(); });
    connect(TxtGHm, &QLineEdit::textChanged, this, [this] { TxtGHm_Change(); });
    // Changing the node or loop number runs the matching handler, which shows that item's values
    // in the boxes.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] { UpDown1_Change(); });
    connect(UpDown2, &QSpinBox::valueChanged, this, [this] { UpDown2_Change(); });
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, [this](int r, int c) { MSFlexGrid1_Click(r, c); });
    connect(MSFlexGrid2, &ParamGrid::gridClicked, this, [this](int r, int c) { MSFlexGrid2_Click(r, c); });
    // A committed cell edit in either table is handled as the editor losing focus.
    connect(MSFlexGrid1, &ParamGrid::valueCommitted, this, [this] { Text1_LostFocus(); });
    connect(MSFlexGrid2, &ParamGrid::valueCommitted, this, [this] { Text2_LostFocus(); });
    // These boxes select their whole text on a click.
    for (QLineEdit* e : {TxtJD, TxtJDq, TxtJDi, TxtGH, TxtGHm})
        installSelectAll(e, SelectAllMode::OnClick);
}

void FrmGW::Form_Load()
{
    // The project folder under the base folder (an existing one is reused).
    m_frame.load(gw::projectFolder());

    // The wizard starts at the node step: only Frame1 shows, and the previous, compute and copy
    // buttons are hidden.
    Frame2->hide();
    Frame4->hide();
    Frame5->hide();
    Command3->hide();
    CmdCal->hide();
    Cmdxle->hide();
    // Copying stays disabled until a computation has run.
    Cmdxle->setEnabled(false);
    m_wizardStep = WizardStep::Nodes;

    Text3->setPlainText(gw::instructionsText());
    // The same sketch is drawn once and shown in both sketch frames.
    const QPixmap sketch = compactPixmap(pipeNetworkSketch());
    Image1->setPixmap(sketch);
    Image2->setPixmap(sketch);

    // Both counters start with the single value 1, before the totals are read.
    UpDown1->setRange(1, 1);
    UpDown2->setRange(1, 1);
    // The totals are applied before the per-item handlers, so node 1 and loop 1 exist when their
    // boxes are read.
    TxtJD_Change();
    TxtGH_Change();
    // Node 1 and loop 1 hold what their boxes show from the start.
    TxtJDq_Change();
    TxtJDi_Change();
    TxtGHm_Change();

    // The node table: five rows, labels in column 0.
    MSFlexGrid1->setRows(gw::noderow::Count);
    MSFlexGrid1->setCols(1);
    // Rows 0 and 1 are fixed, and column 0 holds the labels; data columns are added later.
    MSFlexGrid1->setFixedRows(2);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setColWidthTwips(0, 2000);
    MSFlexGrid1->setColAlignment(0, Qt::AlignCenter);
    const QStringList nodeLabels = gw::nodeRowLabels();
    for (int r = 0; r < nodeLabels.size(); ++r)
        MSFlexGrid1->setTextMatrix(r, 0, nodeLabels[r]);

    // The loop table: ten rows, labels in columns 0 and 1.
    MSFlexGrid2->setRows(gw::looprow::Count);
    MSFlexGrid2->setCols(2);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(2);
    MSFlexGrid2->setColWidthTwips(0, 500);
    MSFlexGrid2->setColWidthTwips(1, 1500);
    MSFlexGrid2->setColAlignment(0, Qt::AlignCenter);
    MSFlexGrid2->setColAlignment(1, Qt::AlignCenter);
    const QStringList loopLabels = gw::loopRowLabels();
    for (int r = 0; r < loopLabels.size(); ++r) {
        // Rows before Flow show their own label in both label columns; Flow and the rows after it
        // show the results label in column 0 and their own label in column 1.
        MSFlexGrid2->setTextMatrix(r, 0, r < gw::looprow::Flow ? loopLabels[r] : gw::resultsLabel());
        MSFlexGrid2->setTextMatrix(r, 1, loopLabels[r]);
    }
    // The narrow label columns wrap their long labels instead of cutting them.
    MSFlexGrid2->setWordWrap(true);
    MSFlexGrid2->setTextElideMode(Qt::ElideNone);
    // Only the two result rows get the taller height, keeping their wrapped labels whole.
    MSFlexGrid2->setRowHeightTwips(gw::looprow::Flow, kLoopResultRowTwips);
    MSFlexGrid2->setRowHeightTwips(gw::looprow::Loss, kLoopResultRowTwips);
    styleNodeTable();
    styleLoopTable();
    // The instructions frame is updated for the starting step.
    updateInstructionsFrame();
}

// ---- project, computation ----

QList<QStringList> FrmGW::dataCells(const ParamGrid* grid, int labelCols) const
{
    // Rows include the fixed rows; columns before labelCols are skipped, so a grid with C columns
    // gives C - labelCols cells per row.
    QList<QStringList> cells;
    for (int r = 0; r < grid->Rows(); ++r) {
        QStringList row;
        for (int c = labelCols; c < grid->Cols(); ++c)
            row << grid->TextMatrix(r, c);
        cells << row;
    }
    return cells;
}
GwProject FrmGW::currentProject() const
{
    // Builds the whole project from the current boxes, maps and tables, used both for saving and
    // for reading the inputs.
    GwProject p;
    p.nodeTotalText = TxtJD->text();
    p.nodes = nodeLists();
    // typedSupply has one entry per supply entry; index 0 stays 0, and nodes from 1 take their
    // typed supply, or 0 if none was typed.
    p.typedSupply.assign(p.nodes.supply.size(), 0.0);
    for (int k = 1; k < int(p.typedSupply.size()); ++k)
        p.typedSupply[size_t(k)] = m_nodeSupply.value(k, 0.0);
    p.nodeCells = dataCells(MSFlexGrid1, gw::kNodeLabelCols);
    p.loopTotalText = TxtGH->text();
    p.loops = loopLists();
    p.loopCells = dataCells(MSFlexGrid2, gw::kLoopLabelCols);
    return p;
}

void FrmGW::writeResults(const gw::Network& in, const gw::BalanceResult& res)
{
    // Network column n lands in table column n + kLoopLabelCols; flow and loss must each hold an
    // entry for every column.
    for (size_t n = 0; n < in.columns.size(); ++n) {
        const int c = int(n) + gw::kLoopLabelCols;
        MSFlexGrid2->setTextMatrix(gw::looprow::Flow, c, numfmt::f3Plain(res.flow[n]));
        MSFlexGrid2->setTextMatrix(gw::looprow::Loss, c, numfmt::f3Plain(res.loss[n]));
    }
}

void FrmGW::CmdCal_Click()
{
    // Copying is disabled for the run and enabled again afterwards, whatever the outcome.
    Cmdxle->setEnabled(false);
    CalcSteps<gw::Network, gw::BalanceResult> steps;
    steps.writeProject = [this](ProjectFileWriter& w) { writeGwProject(w, currentProject()); };
    steps.readInputs = [this](InputChecker& check, gw::Network& in) {
        readNetwork(currentProject(), check, in);
        // The pass limit comes from the window, not from the project file.
        in.maxPasses = m_maxPasses;
    };
    steps.compute = [](const gw::Network& in) { return gw::balanceLoops(in); };
    steps.writeReport = [this](const RunContext&, const gw::Network& in, const gw::BalanceResult& res) {
        // A non-finite result writes nothing into the table and reports only this message.
        if (!res.finite)
            return CalcReport::nothing({QStringLiteral("提示"),
                                        QStringLiteral("平差计算中管段流量或水头损失超出了数值范围，未能得出结果，请检查管段参数！"),
                                        MsgIcon::Exclamation});
        writeResults(in, res);
        // Results appear in the loop table only, with no completion message.
        CalcReport report = CalcReport::inWindow(CalcReport::Completion::Silent);
        // When some loop's closure is still above the tolerance, the message names each open loop
        // and its closure, while the table keeps the last pass.
        if (!res.closed) {
            QStringList lines{QStringLiteral("经过%1次平差，以下环路的闭合差仍大于%2 m：")
                                  .arg(res.passes)
                                  .arg(numfmt::generalText(gw::kClosureTolerance))};
            for (int j : res.openLoops())
                lines << QStringLiteral("环路%1：闭合差 %2 m").arg(j).arg(numfmt::generalText(res.closure[j]));
            lines << QStringLiteral("表中为最后一次平差的结果。");
            report.stoppedPartWay({QStringLiteral("提示"), lines.join(QLatin1Char('\n')), MsgIcon::Information});
        }
        return report;
    };
    m_frame.run(steps);
    Cmdxle->setEnabled(true);
}

void FrmGW::CmdOpen_Click()
{
    GwProject p;
    const QString path =
        m_frame.open([&](ProjectFileReader& r, QString* err) { return readGwProject(r, p, err); });
    // An empty path means no project was read, and the window stays as it was.
    if (path.isEmpty())
        return;
    // Open edits are committed before the loaded cells overwrite the tables.
    MSFlexGrid1->commitEdit();
    MSFlexGrid2->commitEdit();

    TxtJD->setText(p.nodeTotalText);
    // The node total is applied before the maps are filled, so the loop bound nodeTotal() matches
    // the counter's range.
    TxtJD_Change();
    for (int k = 1; k <= p.nodes.nodeTotal(); ++k) {
        // A typed supply saved in the file takes precedence; a node beyond the typed list takes
        // the supply from the node lists.
        m_nodeSupply[k] = size_t(k) < p.typedSupply.size() ? p.typedSupply[size_t(k)] : p.nodes.supply[k];
        m_nodePipeCount[k] = p.nodes.pipeCount[k];
    }
    {
        // The blocker stops UpDown1_Change while the counter is reset to 1; the boxes below are
        // then filled directly from the maps.
        const QSignalBlocker block(UpDown1);
        UpDown1->setValue(1);
    }
    TxtJDq->setText(numfmt::generalText(float(m_nodeSupply.value(1))));
    TxtJDi->setText(QString::number(m_nodePipeCount.value(1)));
    // The table is widened to the saved column count before its cells are written after the label
    // columns.
    MSFlexGrid1->setCols(gw::kNodeLabelCols + p.nodes.columnCount());
    for (int r = 0; r < p.nodeCells.size(); ++r) {
        for (int c = 0; c < p.nodeCells[r].size(); ++c)
            MSFlexGrid1->setTextMatrix(r, c + gw::kNodeLabelCols, p.nodeCells[r][c]);
    }

    TxtGH->setText(p.loopTotalText);
    TxtGH_Change();
    // Loop pipe counts are restored in the same way, after the loop total has been applied.
    for (int j = 1; j <= p.loops.loopTotal(); ++j)
        m_loopPipeCount[j] = p.loops.pipeCount[j];
    {
        const QSignalBlocker block(UpDown2);
        UpDown2->setValue(1);
    }
    TxtGHm->setText(QString::number(m_loopPipeCount.value(1)));
    MSFlexGrid2->setCols(gw::kLoopLabelCols + p.loops.columnCount());
    for (int r = 0; r < p.loopCells.size(); ++r) {
        for (int c = 0; c < p.loopCells[r].size(); ++c)
            MSFlexGrid2->setTextMatrix(r, c + gw::kLoopLabelCols, p.loopCells[r][c]);
    }
    styleNodeTable();
    styleLoopTable();
    distribute();
}
bool FrmGW::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // A mouse press on any of the three diameter boxes runs TxtD_Click.
        for (QLineEdit* box : TxtD) {
            if (watched == box)
                TxtD_Click();
        }
    }
    // The press is never consumed here, so the box still takes focus and places its caret.
    return QWidget::eventFilter(watched, event);
}
