#include "tunnels/frmtunnel.h"

#include "platform/calcreport.h"
#include "platform/core/gridreader.h"
#include "platform/core/inputcheck.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/openproject.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/reportpage.h"
#include "platform/twips.h"
#include "platform/uiservices.h"
#include "tunnels/core/dischargecurve.h"
#include "tunnels/dischargechart.h"
#include "tunnels/frmgatetables.h"
#include "tunnels/frmzetachooser.h"
#include "tunnels/tunnelpictures.h"
#include "tunnels/core/tunnelproject.h"
#include "tunnels/core/tunnelrun.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tunnel;

namespace {

constexpr int kRowHeight = 308;   // twips

// A grid with title rows: `titleRows` fixed rows on top, no fixed column,
// cells centred, the title spanning row 0.
void setupTitledGrid(ParamGrid* g, const QVector<int>& widths)
{
    g->setCols(widths.size());
    g->setFixedRows(2);
    g->setFixedCols(0);
    g->setRowHeightMinTwips(kRowHeight);
    for (int c = 0; c < widths.size(); ++c) {
        g->setColWidthTwips(c, widths[c]);
        g->setColAlignment(c, Qt::AlignCenter);
    }
    g->setAutoFloat(false);
}

void writeTitle(ParamGrid* g, const QString& title)
{
    for (int c = 0; c < g->Cols(); ++c)
        g->setTextMatrix(0, c, title);
    if (g->Cols() > 1 && g->Rows() > 0 && g->columnSpan(0, 0) != g->Cols())
        g->setSpan(0, 0, 1, g->Cols());
}

QLabel* picture(QWidget* parent, const QString& name, const QImage& img)
{
    auto* l = named<QLabel>(parent, name);
    l->setPixmap(QPixmap::fromImage(img));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

FrmTunnel::FrmTunnel(QWidget* parent)
    : QWidget(parent), m_frame(this, windowCaption(), projectExtension())
{
    setObjectName(QStringLiteral("FrmTunnel"));
    buildControls();
    Form_Load();
}

FrmTunnel::~FrmTunnel() = default;

void FrmTunnel::buildControls()
{
    resize(1180, 760);

    m_bar = m_frame.bar();
    SSTab1 = m_frame.tabs();
    // The frame's input page holds the inner tabs here; Fra(1) is the frame
    // of the main parameters on them.
    QFrame* inputPage = m_frame.inputPage();
    inputPage->setObjectName(QStringLiteral("SSTab1Page0"));
    ReportPage = m_frame.reportPage();

    // Report page: the report box and, beside it, the discharge-curve table.
    auto* reportLayout = qobject_cast<QBoxLayout*>(ReportPage->layout());
    reportLayout->setDirection(QBoxLayout::LeftToRight);
    Txt2 = m_frame.reportBox();
    MSFlexGrid7 = named<ParamGrid>(ReportPage, "MSFlexGrid7");
    MSFlexGrid7->setToolTip(gridDoubleClickTip());
    MSFlexGrid7->setCols(3);
    MSFlexGrid7->setFixedRows(1);
    MSFlexGrid7->setFixedCols(0);
    MSFlexGrid7->setRows(15);
    MSFlexGrid7->setAutoFloat(false);
    for (int c = 0; c < 3; ++c)
        MSFlexGrid7->setColWidthTwips(c, 1050);
    MSFlexGrid7->setFixedWidth(twipsToPx(3 * 1100) + 4);
    reportLayout->addWidget(MSFlexGrid7);
    Pic2 = named<QLabel>(ReportPage, "Pic2");
    Pic2->hide();

    SSTab2 = named<QTabWidget>(inputPage, "SSTab2");
    SSTab2->setTabPosition(QTabWidget::East);
    auto* basicPage = new QWidget;
    auto* segmentPage = new QWidget;
    SSTab2->addTab(basicPage, QStringLiteral("◆基 本 参 数◆"));
    SSTab2->addTab(segmentPage, QStringLiteral("◆分 段 参 数◆"));

    // Tab 0: the parameter grid, the curve grid and the three option frames.
    Fra[1] = named<QGroupBox>(basicPage, "Fra(1)");
    MSFlexGrid1 = m_frame.addGrid(Fra[1], "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    MSFlexGrid1->setAutoFloat(false);
    MSFlexGrid1->setFixedWidth(twipsToPx(2800 + 1400) + 4);
    MSFlexGrid1->setMinimumHeight(twipsToPx(kRowHeight) * 15 + 6);
    Cbo1 = MSFlexGrid1->setChoiceRow(row::shortInlet("plate"), plateItems(), QStringLiteral("Cbo1"));
    MSFlexGrid1->clearChoiceRow(row::shortInlet("plate"));
    MSFlexGrid2 = m_frame.addGrid(Fra[1], "MSFlexGrid2");
    MSFlexGrid2->setEditorName(QStringLiteral("Text2"));
    MSFlexGrid2->setToolTip(gridDoubleClickTip());
    MSFlexGrid2->setFixedWidth(twipsToPx(500 + 1420 + 1420) + 24);
    Cmd4 = makeCellButton(Fra[1], QStringLiteral("Cmd4"), QStringLiteral("工作闸门垂直收缩系数ε查表"),
                          QStyle::SP_FileDialogDetailedView);
    Cmd4->setIcon(QPixmap::fromImage(tunnelIcon(TunnelIcon::Table)));

    Frame3 = named<QGroupBox>(Fra[1], "Frame3", QStringLiteral("计算类型"));
    Frame2 = named<QGroupBox>(Fra[1], "Frame2", QStringLiteral("下游计算水位"));
    Frame1 = named<QGroupBox>(Fra[1], "Frame1", QStringLiteral("计算目标"));
    auto* types = new QButtonGroup(this);
    auto* typesLayout = new QVBoxLayout(Frame3);
    for (int k = 0; k < TypeCount; ++k) {
        Opt2[k] = named<QRadioButton>(Frame3, QStringLiteral("Opt2(%1)").arg(k), typeCaptions()[k]);
        types->addButton(Opt2[k], k);
        typesLayout->addWidget(Opt2[k]);
    }
    auto* downs = new QButtonGroup(this);
    auto* downsLayout = new QVBoxLayout(Frame2);
    auto* targets = new QButtonGroup(this);
    auto* targetsLayout = new QVBoxLayout(Frame1);
    for (int k = 0; k < 2; ++k) {
        Opt1[k] = named<QRadioButton>(Frame2, QStringLiteral("Opt1(%1)").arg(k), downstreamCaptions()[k]);
        downs->addButton(Opt1[k], k);
        downsLayout->addWidget(Opt1[k]);
        Opt[k] = named<QRadioButton>(Frame1, QStringLiteral("Opt(%1)").arg(k), targetCaptions()[k]);
        targets->addButton(Opt[k], k);
        targetsLayout->addWidget(Opt[k]);
    }
    Opt2[0]->setChecked(true);
    Opt1[1]->setChecked(true);
    Opt[1]->setChecked(true);
    connect(types, &QButtonGroup::idClicked, this, &FrmTunnel::Opt2_Click);
    connect(downs, &QButtonGroup::idClicked, this, &FrmTunnel::Opt1_Click);
    connect(targets, &QButtonGroup::idClicked, this, &FrmTunnel::Opt_Click);

    auto* options = new QVBoxLayout;
    options->addWidget(Frame3);
    options->addWidget(Frame2);
    options->addWidget(Frame1);
    options->addStretch(1);
    auto* fra1Layout = new QHBoxLayout(Fra[1]);
    fra1Layout->addWidget(MSFlexGrid1);
    fra1Layout->addWidget(MSFlexGrid2);
    fra1Layout->addLayout(options, 1);
    // The gate contraction tables lie over Fra(1) while they are open.
    Frame7 = new GateTablesFrame(basicPage,
                                 [this] { return MSFlexGrid1->TextMatrix(row::shortInlet("e"), 1); });
    auto* basicLayout = new QGridLayout(basicPage);
    basicLayout->addWidget(Fra[1], 0, 0);
    basicLayout->addWidget(Frame7, 0, 0);

    // Tab 1: the segments, the section pictures, the entrance conditions.
    Frame6 = named<QGroupBox>(segmentPage, "Frame6");
    Frame8 = named<QGroupBox>(Frame6, "Frame8", QStringLiteral("分段参数"));
    MSFlexGrid3 = m_frame.addGrid(Frame8, "MSFlexGrid3");
    MSFlexGrid3->setEditorName(QStringLiteral("Text3"));
    MSFlexGrid3->setToolTip(gridDoubleClickTip());
    Cbo3 = MSFlexGrid3->setChoiceColumn(SegmentShapeColumn, shapeItems(), QStringLiteral("Cbo3"));
    MSFlexGrid3->setFreeTextColumn(SegmentRemarkColumn);
    Cmd3 = makeCellButton(Frame8, QStringLiteral("Cmd3"), QStringLiteral("计算"),
                          QStyle::SP_FileDialogContentsView);
    Cmd3->setIcon(QPixmap::fromImage(tunnelIcon(TunnelIcon::Calculate)));
    (new QVBoxLayout(Frame8))->addWidget(MSFlexGrid3);

    FraPic = named<QGroupBox>(Frame6, "FraPic", QStringLiteral("示意图"));
    auto* picLayout = new QGridLayout(FraPic);
    for (int k = 0; k < kTunnelSectionPictures; ++k) {
        ImgS[k] = picture(FraPic, QStringLiteral("ImgS(%1)").arg(k), tunnelSectionPicture(k));
        picLayout->addWidget(ImgS[k], 0, 0);
    }
    Text12 = named<QLabel>(Frame6, "Text12", QString(segmentNote()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
    Text12->setStyleSheet(QStringLiteral("color: blue;"));

    Frame5 = named<QGroupBox>(Frame6, "Frame5", QStringLiteral("进口条件"));
    MSFlexGrid4 = m_frame.addGrid(Frame5, "MSFlexGrid4");
    MSFlexGrid4->setEditorName(QStringLiteral("Text6"));
    MSFlexGrid4->setAutoFloat(false);
    Cbo4 = MSFlexGrid4->setChoiceRow(row::condition("lkMethod"), lkMethodItems(), QStringLiteral("Cbo4"));
    Cbo2 = MSFlexGrid4->setChoiceRow(row::condition("entrance"), entranceItems(), QStringLiteral("Cbo2"));
    Frame4 = named<QGroupBox>(Frame5, "Frame4", QStringLiteral("进口首部类型示意图"));
    auto* entranceLayout = new QGridLayout(Frame4);
    for (int k = 0; k < kTunnelEntrancePictures; ++k) {
        ImgS1[k] = picture(Frame4, QStringLiteral("ImgS1(%1)").arg(k), tunnelEntrancePicture(k));
        entranceLayout->addWidget(ImgS1[k], 0, 0);
    }
    Label10 = named<QLabel>(Frame4, "Label10");
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setWordWrap(true);
    entranceLayout->addWidget(Label10, 1, 0);
    auto* fra5Layout = new QHBoxLayout(Frame5);
    fra5Layout->addWidget(MSFlexGrid4, 1);
    fra5Layout->addWidget(Frame4);

    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(Frame8, 1);
    leftColumn->addWidget(Frame5);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(FraPic);
    rightColumn->addWidget(Text12);
    rightColumn->addStretch(1);
    auto* fra6Layout = new QHBoxLayout(Frame6);
    fra6Layout->addLayout(leftColumn, 1);
    fra6Layout->addLayout(rightColumn);
    // The local-loss chooser covers the segment page while it is open.
    FraZita = new ZetaChooserFrame(segmentPage);
    auto* segmentLayout = new QGridLayout(segmentPage);
    segmentLayout->addWidget(Frame6, 0, 0);
    segmentLayout->addWidget(FraZita, 0, 0);

    CmdOpen = m_frame.openButton();
    CmdCAL1 = m_frame.computeButton();
    auto* pageLayout = new QVBoxLayout(inputPage);
    pageLayout->addWidget(SSTab2, 1);
    pageLayout->addWidget(m_frame.buttons());

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Cmd3, &QToolButton::clicked, this, &FrmTunnel::Cmd3_Click);
    connect(Cmd4, &QToolButton::clicked, this, &FrmTunnel::Cmd4_Click);
    connect(Frame7, &GateTablesFrame::coefficientPicked, this,
            [this](const QString& eps) { MSFlexGrid1->setTextMatrix(row::shortInlet("eps"), 1, eps); });
    connect(Frame7, &GateTablesFrame::returned, this, [this] { showRunButtons(true); });
    connect(MSFlexGrid1->editor(), &QLineEdit::textChanged, Frame7, &GateTablesFrame::followEditor);
    connect(FraZita, &ZetaChooserFrame::returned, this, &FrmTunnel::zetaReturned);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmTunnel::MSFlexGrid1_Click);
    connect(MSFlexGrid2, &ParamGrid::gridClicked, this, &FrmTunnel::MSFlexGrid2_Click);
    connect(MSFlexGrid3, &ParamGrid::gridClicked, this, &FrmTunnel::MSFlexGrid3_Click);
    connect(MSFlexGrid4, &ParamGrid::gridClicked, this, &FrmTunnel::MSFlexGrid4_Click);
    connect(MSFlexGrid1, &ParamGrid::valueCommitted, this,
            [this](int row, int, const QString&) { paramCommitted(row); });
    connect(MSFlexGrid1, &ParamGrid::choiceMade, this, [this](int row, int, int) {
        if (row == row::shortInlet("plate") && calcType() == TypeShortInlet)
            Cbo1_Click();
    });
    connect(MSFlexGrid3, &ParamGrid::choiceMade, this, [this](int, int col, int) {
        if (col == SegmentShapeColumn)
            Cbo3_Click();
    });
    connect(MSFlexGrid4, &ParamGrid::choiceMade, this, [this](int row, int, int) {
        if (row == row::condition("lkMethod"))
            Cbo4_Click();
        else if (row == row::condition("entrance"))
            Cbo2_Click();
    });
}

void FrmTunnel::Form_Load()
{
    MSFlexGrid1->setupLabelValue(2900, 1400, kRowHeight);  // the longest label whole
    MSFlexGrid1->editor()->setMaxLength(9);
    m_bar->nameBox()->setMaxLength(8);
    // The hint of the Froude-number row stays up as long as the chart hint.
    MSFlexGrid1->setToolTipDuration(20000);
    MSFlexGrid1->editor()->setToolTipDuration(20000);
    m_frame.load(windowCaption());

    // The lists start on their first items, and their choices run: the
    // pictures and the hidden radius row last into the start state; the
    // grid cells they write are written again below.
    for (QComboBox* list : {Cbo1, Cbo2, Cbo3, Cbo4})
        list->setCurrentIndex(0);
    Cbo1_Click();
    Cbo2_Click();
    Cbo3_Click();
    Cbo4_Click();

    m_layout = loadedLayout();
    applyLayout();

    setupTitledGrid(MSFlexGrid2, {500, 1420, 1420});
    setupTitledGrid(MSFlexGrid3, segmentColumnWidths());
    MSFlexGrid3->setRowHeightTwips(1, 600);
    // The column heads are longer than their columns: two lines.
    MSFlexGrid3->setWordWrap(true);
    MSFlexGrid3->setTextElideMode(Qt::ElideNone);
    syncGridSizes();
    writeTitle(MSFlexGrid2, curveTitle());
    const QStringList curveHeads = tunnelCurveHeaders();
    for (int c = 0; c < curveHeads.size(); ++c)
        MSFlexGrid2->setTextMatrix(1, c, curveHeads[c]);
    const auto pts = exampleCurve();
    for (int k = 0; k < pts.size(); ++k) {
        MSFlexGrid2->setTextMatrix(k + 2, 1, pts[k].first);
        MSFlexGrid2->setTextMatrix(k + 2, 2, pts[k].second);
    }
    writeTitle(MSFlexGrid3, segmentTitle(TypePressure));
    const QStringList segHeads = tunnelSegmentHeaders();
    for (int c = 0; c < segHeads.size(); ++c)
        MSFlexGrid3->setTextMatrix(1, c, segHeads[c]);

    MSFlexGrid4->setupLabelValue(2600, 1880, kRowHeight);
    MSFlexGrid4->setRows(ConditionRows);
    const QStringList condLabels = conditionLabels(), condValues = conditionDefaults();
    for (int r = 0; r < ConditionRows; ++r) {
        MSFlexGrid4->setTextMatrix(r, 0, condLabels[r]);
        MSFlexGrid4->setTextMatrix(r, 1, condValues[r]);
    }
}

void FrmTunnel::takeLayout()
{
    MSFlexGrid1->commitEdit();
    const GridColumns cols = MSFlexGrid1->columns();
    m_layout.labels = cols.labels;
    m_layout.values = cols.values;
}

void FrmTunnel::applyLayout()
{
    ParamGrid* g = MSFlexGrid1;
    g->setRows(m_layout.labels.size());
    for (int r = 0; r < m_layout.labels.size(); ++r) {
        g->setTextMatrix(r, 0, m_layout.labels[r]);
        g->setTextMatrix(r, 1, m_layout.values.value(r));
        g->setRowShown(r, !m_layout.hidden.value(r));
    }
    if (m_layout.calcType == TypeShortInlet)
        g->setChoiceRow(row::shortInlet("plate"), plateItems(), QStringLiteral("Cbo1"));
    else
        g->clearChoiceRow(row::shortInlet("plate"));
    Opt2[m_layout.calcType]->setChecked(true);
    Opt[m_layout.target]->setChecked(true);
    Opt1[m_layout.downstream]->setChecked(true);
    Frame1->setVisible(m_layout.frame1Visible);
    Frame5->setVisible(m_layout.frame5Visible);
    MSFlexGrid2->setEnabled(m_layout.curveGridEnabled);
    if (MSFlexGrid3->Rows() > 0)
        writeTitle(MSFlexGrid3, m_layout.segmentTitle);
    syncGridSizes();
}

void FrmTunnel::Opt2_Click(int index)
{
    takeLayout();
    optTypeClick(m_layout, index);
    applyLayout();
}

void FrmTunnel::Opt_Click(int index)
{
    takeLayout();
    optTargetClick(m_layout, index);
    applyLayout();
}

void FrmTunnel::Opt1_Click(int index)
{
    takeLayout();
    optDownstreamClick(m_layout, index);
    applyLayout();
}

void FrmTunnel::sizeDataGrid(ParamGrid* g, const QString& countText)
{
    int rows = 0;
    if (g->Cols() == 0 || !countRows(countText, rows))
        return;
    if (g->Rows() != rows + 2)
        g->setRows(rows + 2);
    for (int r = 2; r < g->Rows(); ++r)
        g->setTextMatrix(r, 0, QString::number(r - 1));
}

void FrmTunnel::syncGridSizes()
{
    sizeDataGrid(MSFlexGrid3, MSFlexGrid1->TextMatrix(RowSegmentCount, 1));
    if (downstream() == DownstreamCurve)
        sizeDataGrid(MSFlexGrid2, MSFlexGrid1->TextMatrix(RowDownstream, 1));
}

void FrmTunnel::paramCommitted(int row)
{
    if (row == RowSegmentCount || row == RowDownstream)
        syncGridSizes();
}

void FrmTunnel::Cbo1_Click()
{
    const QStringList coefs = plateCoefficients(Cbo1->currentIndex());
    if (coefs.size() == 2) {
        MSFlexGrid1->setTextMatrix(row::shortInlet("eps"), 1, coefs[0]);
        MSFlexGrid1->setTextMatrix(row::shortInlet("phi"), 1, coefs[1]);
    }
}

void FrmTunnel::Cbo2_Click()
{
    MSFlexGrid4->setRows(ConditionRows);
    const int index = Cbo2->currentIndex();
    for (int k = 0; k < kTunnelEntrancePictures; ++k)
        ImgS1[k]->setVisible(k == index);
    const QStringList coefs = entranceCoefficients(index);
    if (coefs.size() == 2) {
        MSFlexGrid4->setTextMatrix(row::condition("mu"), 1, coefs[0]);
        MSFlexGrid4->setTextMatrix(row::condition("eta"), 1, coefs[1]);
    }
    Label10->setText(Cbo2->currentText());
    Label10->show();
}

void FrmTunnel::Cbo3_Click()
{
    const int index = Cbo3->currentIndex();
    for (int k = 0; k < kTunnelSectionPictures; ++k)
        ImgS[k]->setVisible(k == index);
    const QStringList dims = shapeDimensions(index);
    if (dims.size() == 3 && ClickedRow >= 2) {
        for (int c = 0; c < 3; ++c)
            MSFlexGrid3->setTextMatrix(ClickedRow, 3 + c, dims[c]);
    }
}

void FrmTunnel::Cbo4_Click()
{
    MSFlexGrid4->setRows(ConditionRows);
    const bool chart = lkMethodShowsRadiusRow(Cbo4->currentIndex());
    if (chart)
        m_frame.tips().arm(Cbo4, 400, chartMethodHint());
    Cbo4->setToolTip(QString());
    MSFlexGrid4->setRowShown(ConditionRadiusRow, chart);
}

void FrmTunnel::MSFlexGrid1_Click(int row, int)
{
    syncGridSizes();
    const EditorChoice e =
        editorFor(1, row, 1, calcType(), MSFlexGrid1->TextMatrix(row::shortInlet("plate"), 1));
    const QString hint = e.froudeHint ? froudeRowHint() : QString();
    MSFlexGrid1->setToolTip(hint);
    MSFlexGrid1->editor()->setToolTip(hint);
    if (e.editor == Editor::Cbo1)
        MSFlexGrid1->floatChoice(Cbo1, row, 1);
    else
        MSFlexGrid1->floatEditor(row, 1);
    if (e.button == CellButton::Cmd4)
        MSFlexGrid1->placeBesideCell(Cmd4, row, 1, 1070);
    else
        Cmd4->hide();
}

void FrmTunnel::MSFlexGrid2_Click(int row, int col)
{
    if (editorFor(2, row, col, calcType(), QString()).editor == Editor::Text2)
        MSFlexGrid2->floatEditor(row, col);
}

void FrmTunnel::MSFlexGrid3_Click(int row, int col)
{
    Cmd3->hide();
    ClickedRow = row;
    const EditorChoice e = editorFor(3, row, col, calcType(), QString());
    if (e.editor == Editor::Text3)
        MSFlexGrid3->floatEditor(row, col);
    else if (e.editor == Editor::Cbo3)
        MSFlexGrid3->floatChoice(Cbo3, row, col);
    if (e.button == CellButton::Cmd3)
        MSFlexGrid3->placeBesideCell(Cmd3, row, col, 800);
}

void FrmTunnel::MSFlexGrid4_Click(int row, int)
{
    const EditorChoice e = editorFor(4, row, 1, calcType(), QString());
    if (e.editor == Editor::Cbo4)
        MSFlexGrid4->floatChoice(Cbo4, row, 1);
    else if (e.editor == Editor::Cbo2)
        MSFlexGrid4->floatChoice(Cbo2, row, 1);
    else if (e.editor == Editor::Text6)
        MSFlexGrid4->floatEditor(row, 1);
}

TunnelGrids FrmTunnel::grids() const
{
    TunnelGrids g;
    g.calcType = m_layout.calcType;
    g.target = m_layout.target;
    g.downstream = m_layout.downstream;
    const GridColumns params = MSFlexGrid1->columns();
    g.paramLabels = params.labels;
    g.paramValues = params.values;
    auto rows = [](const ParamGrid* grid) {
        QList<QStringList> out;
        for (int r = 2; r < grid->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->Cols(); ++c)
                cells << grid->TextMatrix(r, c);
            out << cells;
        }
        return out;
    };
    if (g.downstream == DownstreamCurve)
        g.curveRows = rows(MSFlexGrid2);
    g.segmentRows = rows(MSFlexGrid3);
    const GridColumns conds = MSFlexGrid4->columns();
    g.conditionLabels = conds.labels;
    g.conditionValues = conds.values;
    return g;
}

void FrmTunnel::writeProject(ProjectFileWriter& w) const { writeTunnelProject(w, grids()); }

void FrmTunnel::CmdCAL1_Click()
{
    m_frame.commitEdits();
    syncGridSizes();

    struct RunInput {
        TunnelGrids grids;
        TunnelInputs in;
    };
    TunnelRunResult last;
    CalcSteps<RunInput, TunnelRunResult> steps;
    steps.writeProject = [this](ProjectFileWriter& w) { writeProject(w); };
    steps.readInputs = [this](InputChecker& c, RunInput& r) {
        r.grids = grids();
        r.in.calcType = r.grids.calcType;
        // A type that is not built yet checks nothing: it only says so.
        if (!tunnelTypeAvailable(r.grids.calcType))
            return;
        QString err;
        if (!checkTunnelInputs(r.grids, r.in, err))
            c.fail(err);
    };
    steps.compute = [this, &last](const RunInput& r) {
        last = computeTunnelRun({r.in, m_state});
        m_state = last.carry;
        return last;
    };
    QImage chart;
    steps.writeReport = [&chart](const RunContext& run, const RunInput& r, const TunnelRunResult& res) {
        if (res.kind != TunnelRunResult::Done)
            return CalcReport::nothing({res.title, res.message, MsgIcon::Information});
        ReportWriter rep;
        writeTunnelRunReport(rep, TunnelReportHead{run.projectName, run.started}, r.grids, res);
        if (res.after.in.calcType != TypeCurve)
            return CalcReport::text(rep);
        // The discharge curve: the report text, then the chart, as
        // "<name>计算说明书.rtf".
        chart = DrawDischargeCurve(res.curveRows, res.curveSteps, res.after.InletFloorLevel);
        return CalcReport::rich(dischargeCurveDocumentText(rep), chart);
    };
    const RunOutcome outcome = m_frame.run(steps);
    if (outcome == RunOutcome::Completed && last.after.in.calcType == TypeCurve) {
        MSFlexGrid7->setRows(std::max<int>(1, last.curveRows.size()));
        for (int r = 1; r < last.curveRows.size(); ++r)
            for (int c = 0; c < last.curveRows[r].size(); ++c)
                MSFlexGrid7->setTextMatrix(r, c, last.curveRows[r][c]);
        Pic2->setPixmap(QPixmap::fromImage(chart));
        // The rich-text report replaces this project's text report.
        const RunContext& ctx = m_frame.context();
        QFile::remove(QFileInfo(ctx.projectPath).absoluteDir().filePath(ctx.projectName + QStringLiteral(".txt")));
    }
    // Row 0 of the curve table: the starting point, as the last completed
    // pass left it.
    for (int c = 0; c < last.curveRow0.size(); ++c)
        MSFlexGrid7->setTextMatrix(0, c, last.curveRow0[c]);
}

void FrmTunnel::CmdOpen_Click()
{
    TunnelGrids p;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) {
        return readTunnelProject(r, p, err);
    });
    if (path.isEmpty())
        return;
    Opt2[p.calcType]->setChecked(true);
    Opt2_Click(p.calcType);
    Opt[p.target]->setChecked(true);
    Opt_Click(p.target);
    Opt1[p.downstream]->setChecked(true);
    Opt1_Click(p.downstream);
    for (int r = 0; r < p.paramValues.size(); ++r)
        MSFlexGrid1->setTextMatrix(r, 1, p.paramValues[r]);
    auto fill = [](ParamGrid* g, const QList<QStringList>& rows) {
        g->setRows(rows.size() + 2);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                g->setTextMatrix(r + 2, c, rows[r][c]);
    };
    fill(MSFlexGrid3, p.segmentRows);
    if (p.downstream == DownstreamCurve)
        fill(MSFlexGrid2, p.curveRows);
    for (int r = 0; r < p.conditionValues.size(); ++r)
        MSFlexGrid4->setTextMatrix(r, 1, p.conditionValues[r]);
    // The radius row belongs to the chart method only.
    MSFlexGrid4->setRowShown(ConditionRadiusRow,
                             MSFlexGrid4->TextMatrix(row::condition("lkMethod"), 1) == lkMethodItems().value(1));
}

void FrmTunnel::Cmd1_Click() { m_bar->chooseFolder(); }

void FrmTunnel::showRunButtons(bool shown)
{
    CmdOpen->setVisible(shown);
    CmdCAL1->setVisible(shown);
}

void FrmTunnel::Cmd3_Click()
{
    MSFlexGrid3->commitEdit();
    showRunButtons(false);
    FraZita->show();
    FraZita->raise();
}

void FrmTunnel::zetaReturned(const QString& sum)
{
    showRunButtons(true);
    // Nothing ticked hands back nothing; a row that went meanwhile gets
    // nothing either.
    if (!sum.isEmpty() && ClickedRow >= 2 && ClickedRow < MSFlexGrid3->Rows())
        MSFlexGrid3->setTextMatrix(ClickedRow, SegmentZetaColumn, sum);
}

void FrmTunnel::Cmd4_Click()
{
    MSFlexGrid1->commitEdit();
    showRunButtons(false);
    Frame7->show();
    Frame7->raise();
}
