/*
 * Builds and runs the bridge calculator window: a choice of two calculation targets, a label/value
 * grid, a diagram, and a chart panel laid over the input page. The checked target sets GivenRow's
 * label and default, and target() is read again by the ratio display, the run and the project
 * file. Clicking the μ value cell arms a tip and shows CmdTB beside it; CmdTB opens the chart
 * panel, and a left click on the panel's picture closes it. Each change in the grid's editor
 * refreshes the read-only box beside the panel's heading from the grid's columns.
 */
#include "profiles/frmqk.h"

#include "platform/calcreport.h"
#include "platform/core/inputcheck.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/openproject.h"
#include "platform/paramgrid.h"
#include "platform/pictureoverlay.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/reportpage.h"
#include "platform/twips.h"
#include "platform/uiservices.h"
#include "profiles/bridgepictures.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Minimum height of a grid row; the grid's minimum height is this in pixels times RowCount, plus
// 6.
constexpr int kRowHeight = 308;  // twips
}

FrmQK::FrmQK(QWidget* parent) : QWidget(parent), m_frame(this, bridge::caption(), bridge::projectExtension())
{
    setObjectName(QStringLiteral("FrmQK"));
    buildControls();
    Form_Load();
}

FrmQK::~FrmQK() = default;

void FrmQK::buildControls()
{
    QFrame* input = m_frame.inputPage();

    Frame1 = named<QGroupBox>(input, "Frame1", QStringLiteral("计算类型"));
    auto* targets = new QButtonGroup(this);
    auto* optLayout = new QVBoxLayout(Frame1);
    // Button ids 0 and 1 are the target numbers that target() returns and that Opt[p.target]
    // indexes when a project is opened.
    for (int k = 0; k < 2; ++k) {
        Opt[k] = named<QRadioButton>(Frame1, QStringLiteral("Opt(%1)").arg(k), bridge::targetCaption(k));
        targets->addButton(Opt[k], k);
        optLayout->addWidget(Opt[k]);
    }
    connect(targets, &QButtonGroup::idClicked, this, [this] { Opt_Click(); });

    MSFlexGrid1 = named<ParamGrid>(input, "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    // Fits the 1900-twip label column and the 900-twip value column that Form_Load sets up, plus 4
    // px.
    MSFlexGrid1->setFixedWidth(twipsToPx(1900 + 900) + 4);
    MSFlexGrid1->setMinimumHeight(twipsToPx(kRowHeight) * bridge::RowCount + 6);
    CmdTB = makeCellButton(input, QStringLiteral("CmdTB"), QStringLiteral("查计算图表"),
                           QStyle::SP_FileDialogContentsView);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmQK::MSFlexGrid1_Click);
    connect(CmdTB, &QToolButton::clicked, this, &FrmQK::CmdTB_Click);

    auto* picFrame = new QGroupBox(QStringLiteral("示意图"), input);
    Image1 = named<QLabel>(picFrame, "Image1");
    Image1->setPixmap(compactPixmap(bridgeDiagram()));
    Image1->setMinimumSize(Image1->pixmap().size());
    (new QVBoxLayout(picFrame))->addWidget(Image1, 0, Qt::AlignCenter);

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(MSFlexGrid1);
    left->addWidget(m_frame.buttons());
    left->addStretch();
    auto* page = new QHBoxLayout(input);
    page->addLayout(left);
    page->addWidget(picFrame, 1);

    // The chart panel: laid over the input page when CmdTB opens it.
    Frame2 = named<QFrame>(input, "Frame2");
    Frame2->setFrameShape(QFrame::Box);
    Frame2->setAutoFillBackground(true);
    Frame2->setToolTip(QStringLiteral("点击退出"));
    // Drawn when the chart panel is first opened.
    ImgS = new LazyPicture(Frame2, &bridgeTablesPicture);
    ImgS->setObjectName(QStringLiteral("ImgS"));
    ImgS->setToolTip(QStringLiteral("点击退出"));
    ImgS->setGeometry(QRect(QPoint(4, 4), bridgeTablesPictureSize()));
    describePicture(ImgS, QStringLiteral("流量系数表"), bridgeTablesText());  // its values, read as text
    ImgS->installEventFilter(this);
    // Label4 and Text2 are offset 4 px, as the picture is, and placed just after the heading's
    // rectangle, so the value reads as heading = value.
    const QRect heading = bridgeSigmaHeadingRect().translated(4, 4);
    Label4 = named<QLabel>(Frame2, "Label4", QStringLiteral("="));
    Label4->setGeometry(heading.right() + 4, heading.top(), 12, heading.height());
    Text2 = named<QLineEdit>(Frame2, "Text2", QStringLiteral("0"));
    Text2->setReadOnly(true);
    Text2->setAccessibleName(bridgeSigmaHeading());   // the heading drawn before it
    Text2->setGeometry(heading.right() + 18, heading.top(), 70, heading.height());
    // The picture plus 4 px on every side.
    Frame2->resize(bridgeTablesPictureSize() + QSize(8, 8));
    Frame2->hide();
    // Closed by Esc, Enter or Space too; a click closes it on the picture only.
    makePictureOverlay(Frame2, PictureOverlay::CloseClick::ByWindow);
    // The page leaves room for the panel laid over it.
    input->setMinimumHeight(Frame2->height() + 8);

    m_frame.addGrid(MSFlexGrid1);
    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
}

void FrmQK::Form_Load()
{
    // The caption also serves as the name passed to load.
    m_frame.load(bridge::caption());
    ParamGrid* g = MSFlexGrid1;
    g->setupLabelValue(1900, 900, kRowHeight);
    // The μ row's editor ends where CmdTB stands.
    g->setRowEditorWidthRatio(bridge::MuRow, 590.0 / 900.0);
    g->setRows(bridge::RowCount);
    g->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    // Target 0's labels and defaults, matching Opt[0] being checked below.
    for (int row = 0; row < bridge::RowCount; ++row) {
        g->setTextMatrix(row, 0, bridge::rowLabel(row, 0));
        g->setTextMatrix(row, 1, bridge::rowDefault(row, 0));
    }
    if (g->editor()) {
        g->editor()->setSelectAllMode(SelectAllMode::OnFocus);
        connect(g->editor(), &QLineEdit::textChanged, this, &FrmQK::Text1_Change);
    }
    // setChecked emits no idClicked, so Opt_Click does not run here; the rows already hold target
    // 0's texts.
    Opt[0]->setChecked(true);
    CmdTB->hide();
}

int FrmQK::target() const { return Opt[1]->isChecked() ? 1 : 0; }

void FrmQK::Opt_Click()
{
    // Choosing a target puts that target's label and default into row 5,
    // whatever it held.
    const int t = target();
    MSFlexGrid1->setTextMatrix(bridge::GivenRow, 0, bridge::rowLabel(bridge::GivenRow, t));
    MSFlexGrid1->setTextMatrix(bridge::GivenRow, 1, bridge::rowDefault(bridge::GivenRow, t));
}

void FrmQK::MSFlexGrid1_Click(int row, int col)
{
    // Only the μ row's value cell arms the tip and shows CmdTB.
    if (row == bridge::MuRow && col == 1) {
        if (MSFlexGrid1->editor())
            m_frame.tips().arm(MSFlexGrid1->editor(), 420, bridge::muTipText());
        MSFlexGrid1->placeBesideCell(CmdTB, row, 1, 590);
    } else {
        // Any other click hides the button, so it never stays beside a cell other than μ's.
        CmdTB->hide();
    }
}

void FrmQK::Text1_Change()
{
    // From the cells as they stand: the cell under the editor counts with
    // its old value until the editor writes it back.
    Text2->setText(bridgeAreaRatioText(MSFlexGrid1->columns(), target()));
}

void FrmQK::CmdTB_Click()
{
    // Placed at 4,4 on the input page and raised above the grid and the diagram.
    Frame2->move(4, 4);
    Frame2->show();
    Frame2->raise();
}

void FrmQK::ImgS_Click() { Frame2->hide(); }

bool FrmQK::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the picture closes the panel; a click on Label4 or Text2 does
    // not.
    if (watched == ImgS && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        ImgS_Click();
    return QWidget::eventFilter(watched, event);
}

void FrmQK::CmdCAL1_Click()
{
    // The grid as it stands once the run chain has written an open edit
    // back.
    GridColumns typed;
    const int t = target();
    CalcSteps<BridgeInput, BridgeResult> steps;
    steps.writeProject = [&](ProjectFileWriter& w) {
        typed = MSFlexGrid1->columns();
        writeBridgeProject(w, t, typed);
    };
    steps.readInputs = [&](InputChecker& c, BridgeInput& in) { readBridgeGrid(typed, t, c, in); };
    steps.compute = [](const BridgeInput& in) { return computeBridge(in); };
    steps.writeReport = [&](const RunContext& run, const BridgeInput&, const BridgeResult& r) {
        // Any status other than Ok gives no report text, only the message.
        if (r.status != BridgeStatus::Ok)
            return CalcReport::nothing({QStringLiteral("提示"), bridgeStatusText(r), MsgIcon::Information});
        ReportWriter rep;
        writeBridgeReport(rep, run.projectName, run.started, t, typed, r);
        return CalcReport::text(rep);
    };
    m_frame.run(steps);
}

void FrmQK::CmdOpen_Click()
{
    BridgeProject p;
    const QString path =
        m_frame.open([&](ProjectFileReader& r, QString* err) { return readBridgeProject(r, p, err); });
    if (path.isEmpty())
        return;
    // An open edit is ended first, so the loaded values are the last ones written to the cells.
    MSFlexGrid1->commitEdit();
    // Opt_Click is called by hand because setChecked emits no click. The loop then overwrites
    // every value cell, GivenRow's default included, and a value missing from the file leaves its
    // cell empty.
    Opt[p.target]->setChecked(true);
    Opt_Click();
    for (int row = 0; row < bridge::RowCount; ++row)
        MSFlexGrid1->setTextMatrix(row, 1, p.values.value(row));
}
