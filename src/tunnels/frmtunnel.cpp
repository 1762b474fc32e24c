// The tunnel window's controls and their first state.
#include "tunnels/frmtunnel.h"

#include "platform/captions.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/twips.h"
#include "tunnels/frmgatetables.h"
#include "tunnels/frmzetachooser.h"
#include "tunnels/tunnelpictures.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tunnel;

namespace {

constexpr int kRowHeight = 308;   // twips
// The parameter grid's columns: the labels, the longest of them whole, and
// the values.
constexpr int kParamLabelTwips = 2900;
constexpr int kParamValueTwips = 1400;

// A grid with title rows: `titleRows` fixed rows on top, no fixed column,
// cells centred, the title spanning row 0.
void setupTitledGrid(ParamGrid* g, const QVector<int>& widths)
{
    g->setCols(widths.size());
    // Two fixed rows: row 0 holds the title that writeTitle spans across the grid, and row 1 holds
    // the column heads. Data therefore starts at row 2, which is where sizeDataGrid numbers rows
    // and where grids() starts reading.
    g->setFixedRows(2);
    g->setFixedCols(0);
    g->setRowHeightMinTwips(kRowHeight);
    for (int c = 0; c < widths.size(); ++c) {
        g->setColWidthTwips(c, widths[c]);
        g->setColAlignment(c, Qt::AlignCenter);
    }
    g->setAutoFloat(false);
}

// One picture of a type list: drawn when its type is first chosen, since
// the window shows one of them at a time.
QLabel* picture(QWidget* parent, const QString& name, QSize size, std::function<QImage()> draw)
{
    // Each caller's draw function captures only its own index k, so the picture for k is made from
    // tunnelSectionPicture(k) or tunnelEntrancePicture(k) and from nothing else.
    auto* l = new LazyPicture(parent, size, std::move(draw));
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

// Every cell of row 0 gets the title, so whichever cell shows through a span reads the same. The
// span is set only when it does not already cover every column, so repeated calls from applyLayout
// leave it alone. A one-column grid or a grid with no rows gets no span.
void FrmTunnel::writeTitle(ParamGrid* g, const QString& title)
{
    for (int c = 0; c < g->Cols(); ++c)
        g->setTextMatrix(0, c, title);
    if (g->Cols() > 1 && g->Rows() > 0 && g->columnSpan(0, 0) != g->Cols())
        g->setSpan(0, 0, 1, g->Cols());
}

FrmTunnel::FrmTunnel(QWidget* parent)
    : QWidget(parent), m_frame(this, windowCaption(), projectExtension())
{
    setObjectName(QStringLiteral("FrmTunnel"));
    // The controls must exist before Form_Load, which sizes and fills them and runs the list
    // handlers that show pictures and write grid cells.
    buildControls();
    Form_Load();
}

FrmTunnel::~FrmTunnel() = default;

void FrmTunnel::buildControls()
{
    resize(1180, 760);

    // The project bar, the outer tabs and both pages belong to m_frame; the window keeps only
    // pointers to them.
    m_bar = m_frame.bar();
    SSTab1 = m_frame.tabs();
    // The frame's input page holds the inner tabs here; Fra(1) is the frame
    // of the main parameters on them.
    QFrame* inputPage = m_frame.inputPage();
    inputPage->setObjectName(QStringLiteral("SSTab1Page0"));
    ReportPage = m_frame.reportPage();

    // Report page: the report box and, beside it, the discharge-curve table.
    auto* reportLayout = qobject_cast<QBoxLayout*>(ReportPage->layout());
    // Turning the frame's box layout left-to-right puts MSFlexGrid7, added below, to the right of
    // the report box.
    reportLayout->setDirection(QBoxLayout::LeftToRight);
    Txt2 = m_frame.reportBox();
    MSFlexGrid7 = named<ParamGrid>(ReportPage, "MSFlexGrid7");
    MSFlexGrid7->setToolTip(gridDoubleClickTip());
    MSFlexGrid7->setCols(3);
    MSFlexGrid7->setFixedRows(1);
    MSFlexGrid7->setFixedCols(0);
    // There are 15 rows until a completed discharge-curve run resets the count to the number of
    // curve rows returned.
    MSFlexGrid7->setRows(15);
    MSFlexGrid7->setAutoFloat(false);
    for (int c = 0; c < 3; ++c)
        MSFlexGrid7->setColWidthTwips(c, 1050);
    // The fixed width allows 1100 twips per column against the 1050 each column takes, plus 4
    // pixels.
    MSFlexGrid7->setFixedWidth(twipsToPx(3 * 1100) + 4);
    reportLayout->addWidget(MSFlexGrid7);
    nameByCaption(MSFlexGrid7);   // it stands on the report's tab, captioned by nothing else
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
    // The width is the 2900 + 1400 twips of the label and value columns plus 4 pixels. Changing
    // either constant in setupLabelValue without this line would clip or pad the grid.
    MSFlexGrid1->setFixedWidth(twipsToPx(kParamLabelTwips + kParamValueTwips) + 4);
    MSFlexGrid1->setMinimumHeight(twipsToPx(kRowHeight) * 15 + 6);
    // This creates Cbo1 as the plate list and then removes the choice from the row at once.
    // applyLayout attaches it again only while the type is ShortInlet.
    Cbo1 = MSFlexGrid1->setChoiceRow(row::shortInlet("plate"), plateItems(), QStringLiteral("Cbo1"));
    MSFlexGrid1->clearChoiceRow(row::shortInlet("plate"));
    MSFlexGrid2 = m_frame.addGrid(Fra[1], "MSFlexGrid2");
    MSFlexGrid2->setEditorName(QStringLiteral("Text2"));
    MSFlexGrid2->setToolTip(gridDoubleClickTip());
    // These are the same three widths that Form_Load passes to setupTitledGrid for this grid, plus
    // 24 pixels, so the two lines must change together.
    MSFlexGrid2->setFixedWidth(twipsToPx(500 + 1420 + 1420) + 24);
    Cmd4 = makeCellButton(Fra[1], QStringLiteral("Cmd4"), QStringLiteral("工作闸门垂直收缩系数ε查表"),
                          QStyle::SP_FileDialogDetailedView);
    Cmd4->setIcon(QPixmap::fromImage(tunnelIcon(TunnelIcon::Table)));

    Frame3 = named<QGroupBox>(Fra[1], "Frame3", QStringLiteral("计算类型"));
    Frame2 = named<QGroupBox>(Fra[1], "Frame2", QStringLiteral("下游计算水位"));
    Frame1 = named<QGroupBox>(Fra[1], "Frame1", QStringLiteral("计算目标"));
    // The button ids are the option indices. idClicked therefore hands the index straight to
    // Opt2_Click, Opt1_Click and Opt_Click, which cast it to CalcType, Downstream and Target.
    auto* types = new QButtonGroup(this);
    auto* typesLayout = new QVBoxLayout(Frame3);
    for (int k = 0; k < CalcTypeCount; ++k) {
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
    // These are start selections only. setChecked does not emit idClicked, and applyLayout in
    // Form_Load checks whichever buttons the loaded layout names.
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
    // Fra(1) and Frame7 share cell 0,0, so Frame7 lies over the parameters; Cmd4_Click shows it
    // and raises it above them.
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
    // Every section picture sits in the same cell. Cbo3_Click makes only the one at the chosen
    // index visible.
    for (int k = 0; k < kTunnelSectionPictures; ++k) {
        ImgS[k] = picture(FraPic, QStringLiteral("ImgS(%1)").arg(k), tunnelSectionPictureSize(),
                          [k] { return tunnelSectionPicture(k); });
        picLayout->addWidget(ImgS[k], 0, 0);
    }
    // The note's CRLF breaks become plain line breaks, and the text is trimmed, so the label wraps
    // only where the note does.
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
    // As with the section pictures, the entrance pictures share one cell, and Cbo2_Click shows the
    // one matching the entrance list.
    for (int k = 0; k < kTunnelEntrancePictures; ++k) {
        ImgS1[k] = picture(Frame4, QStringLiteral("ImgS1(%1)").arg(k), tunnelEntrancePictureSize(),
                           [k] { return tunnelEntrancePicture(k); });
        entranceLayout->addWidget(ImgS1[k], 0, 0);
    }
    Label10 = named<QLabel>(Frame4, "Label10");
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setWordWrap(true);
    // Label10 sits under the pictures; Cbo2_Click writes the chosen entrance name into it.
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
    // FraZita shares cell 0,0 with Frame6 in the same way Frame7 does on the basic page;
    // Cmd3_Click shows it and raises it.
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
    // A picked coefficient goes into the value column of the eps row; text typed there earlier is
    // overwritten.
    connect(Frame7, &GateTablesFrame::coefficientPicked, this,
            [this](const QString& eps) { MSFlexGrid1->setTextMatrix(row::shortInlet("eps"), 1, eps); });
    // This restores the open and compute buttons that Cmd4_Click hid.
    connect(Frame7, &GateTablesFrame::returned, this, [this] { showRunButtons(true); });
    // Every text change of MSFlexGrid1's shared editor reaches the gate tables, whichever row is
    // being edited.
    connect(MSFlexGrid1->editor(), &QLineEdit::textChanged, Frame7, &GateTablesFrame::followEditor);
    connect(FraZita, &ZetaChooserFrame::returned, this, &FrmTunnel::zetaReturned);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmTunnel::MSFlexGrid1_Click);
    connect(MSFlexGrid2, &ParamGrid::gridClicked, this, &FrmTunnel::MSFlexGrid2_Click);
    connect(MSFlexGrid3, &ParamGrid::gridClicked, this, &FrmTunnel::MSFlexGrid3_Click);
    connect(MSFlexGrid4, &ParamGrid::gridClicked, this, &FrmTunnel::MSFlexGrid4_Click);
    // Only the committed row matters here: paramCommitted resizes the segment and curve grids when
    // one of the two count rows changes.
    connect(MSFlexGrid1, &ParamGrid::valueCommitted, this,
            [this](int row, int, const QString&) { paramCommitted(row); });
    // The plate row carries a choice only for the ShortInlet type, and this check keeps Cbo1_Click
    // from writing eps and phi under any other type.
    connect(MSFlexGrid1, &ParamGrid::choiceMade, this, [this](int row, int, int) {
        if (row == row::shortInlet("plate") && calcType() == CalcType::ShortInlet)
            Cbo1_Click();
    });
    connect(MSFlexGrid3, &ParamGrid::choiceMade, this, [this](int, int col, int) {
        if (col == SegmentShapeColumn)
            Cbo3_Click();
    });
    // The condition grid holds two lists, so the row of the choice decides which handler runs.
    connect(MSFlexGrid4, &ParamGrid::choiceMade, this, [this](int row, int, int) {
        if (row == row::condition("lkMethod"))
            Cbo4_Click();
        else if (row == row::condition("entrance"))
            Cbo2_Click();
    });
}

void FrmTunnel::Form_Load()
{
    MSFlexGrid1->setupLabelValue(kParamLabelTwips, kParamValueTwips, kRowHeight);
    // The value editor takes at most 9 characters, and the project name box takes at most 8.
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

    // applyLayout rebuilds MSFlexGrid1 from the loaded layout. The count rows that syncGridSizes
    // reads exist only after this step.
    m_layout = loadedLayout();
    applyLayout();

    // The widths 500, 1420 and 1420 must match the fixed width MSFlexGrid2 was given in
    // buildControls.
    setupTitledGrid(MSFlexGrid2, {500, 1420, 1420});
    setupTitledGrid(MSFlexGrid3, segmentColumnWidths());
    // Row 1 holds the column heads at 600 twips, about two 308-twip rows, so that the wrapped
    // heads fit.
    MSFlexGrid3->setRowHeightTwips(1, 600);
    // The column heads are longer than their columns: two lines.
    MSFlexGrid3->setWordWrap(true);
    MSFlexGrid3->setTextElideMode(Qt::ElideNone);
    // sizeDataGrid skips a grid with no columns, so only now, with the columns set, do the counts
    // in rows 10 and 11 size the data rows and number column 0.
    syncGridSizes();
    writeTitle(MSFlexGrid2, curveTitle());
    const QStringList curveHeads = tunnelCurveHeaders();
    for (int c = 0; c < curveHeads.size(); ++c)
        MSFlexGrid2->setTextMatrix(1, c, curveHeads[c]);
    // The example points fill columns 1 and 2 from row 2 on. Column 0 keeps the numbers that
    // sizeDataGrid wrote.
    const auto pts = exampleCurve();
    for (int k = 0; k < pts.size(); ++k) {
        MSFlexGrid2->setTextMatrix(k + 2, 1, pts[k].first);
        MSFlexGrid2->setTextMatrix(k + 2, 2, pts[k].second);
    }
    // This writes the pressure type's title. applyLayout writes the layout's own segment title
    // again on the next option click.
    writeTitle(MSFlexGrid3, segmentTitle(CalcType::Pressure));
    const QStringList segHeads = tunnelSegmentHeaders();
    for (int c = 0; c < segHeads.size(); ++c)
        MSFlexGrid3->setTextMatrix(1, c, segHeads[c]);
    // A heading that needs more than two lines ("局部水头损失系数ζ") and the
    // longest section shape widen their columns.
    for (int c = 0; c < segHeads.size(); ++c)
        MSFlexGrid3->widenToText(c);

    // The labels and defaults are indexed up to ConditionRows, so both lists must hold at least
    // that many entries.
    MSFlexGrid4->setupLabelValue(2600, 1880, kRowHeight);
    MSFlexGrid4->setRows(ConditionRows);
    const QStringList condLabels = conditionLabels(), condValues = conditionDefaults();
    for (int r = 0; r < ConditionRows; ++r) {
        MSFlexGrid4->setTextMatrix(r, 0, condLabels[r]);
        MSFlexGrid4->setTextMatrix(r, 1, condValues[r]);
    }
}
