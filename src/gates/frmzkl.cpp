#include "gates/frmzkl.h"

#include "gates/core/gateflow.h"
#include "gates/core/gateform.h"
#include "platform/handbookpictures.h"
#include "gates/core/gateparams.h"
#include "gates/gatepictures.h"
#include "lookup/frmshell.h"
#include "lookup/core/lookuprequest.h"
#include "lookup/core/lookuptable.h"
#include "platform/calcreport.h"
#include "platform/ctooltip.h"
#include "platform/core/gridreader.h"
#include "platform/core/inputcheck.h"
#include "platform/desktopstate.h"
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

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QToolButton>

namespace {

constexpr int kRowTwips = 290;
// The label column holds the longest label ("弧形门转轴高度C(m)") whole.
constexpr int kLabelTwips = 2100;
constexpr int kColTwips = 1800;
constexpr int kButtonOffsetTwips = 1480;

}  // namespace

FrmZKL::FrmZKL(QWidget* parent)
    : QWidget(parent), m_frame(this, zkl::caption(), zkl::projectExtension(), FrameLayout::Panels)
{
    setObjectName(QStringLiteral("FrmZKL"));
    buildControls();
    Form_Load();
}

FrmZKL::~FrmZKL() = default;

void FrmZKL::buildControls()
{
    setFixedSize(twipsToPx(11100), twipsToPx(7000));

    // The grid fills the input page from its corner, so that the cell
    // buttons placed in the page's coordinates stand beside their rows.
    QFrame* page = m_frame.inputPage();
    MSFlexGrid1 = m_frame.addGrid(page, "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(MSFlexGrid1);

    Cmd3 = makeCellButton(page, QStringLiteral("Cmd3"), QStringLiteral("堰流型式示意图"),
                          QStyle::SP_FileDialogInfoView, 300, 280);
    Cmd2 = makeCellButton(page, QStringLiteral("Cmd2"), QStringLiteral("流速系数ф查图表"),
                          QStyle::SP_FileDialogDetailedView, 300, 280);
    // The two coefficient buttons stand beside the rows they fill.
    Cmd5 = makeCellButton(page, QStringLiteral("Cmd5"), QStringLiteral("垂直收缩系数ε查表"),
                          QStyle::SP_FileDialogContentsView, 300, 280);
    Cmd4 = makeCellButton(page, QStringLiteral("Cmd4"), QStringLiteral("计算淹没系数σs"),
                          QStyle::SP_BrowserReload, 300, 280);

    // The diagrams float over the whole window.
    FraPIC = named<QGroupBox>(this, "FraPIC", QStringLiteral("示意图"));
    FraPIC->setGeometry(twipRect(100, 120, 10900, 6200));
    FraPIC->setToolTip(QStringLiteral("点击退出示意图"));
    FraPIC->setAutoFillBackground(true);
    for (int k = 0; k < 4; ++k) {
        // Each drawn when first shown.
        QLabel* img = new LazyPicture(FraPIC, [k] { return k < 3 ? gateDiagram(k) : lowWeirPhiTable(); });
        img->setObjectName(QStringLiteral("ImgTU(%1)").arg(k));
        ImgTU[size_t(k)] = img;
        img->setGeometry(twipRect(600, 300, 9600, 5300));
        img->setScaledContents(true);
        img->setToolTip(QStringLiteral("点击退出示意图"));
        img->hide();
    }
    // Heard by what they show; the φ table by its values.
    const QString diagrams[3] = {QStringLiteral("宽顶堰闸孔出流示意图"), QStringLiteral("实用堰闸孔出流示意图"),
                                 QStringLiteral("实用堰胸墙出流示意图")};
    for (int k = 0; k < 3; ++k)
        describePicture(ImgTU[size_t(k)], diagrams[k]);
    describePicture(ImgTU[3], QStringLiteral("流速系数φ值表"), lowWeirPhiTableText());
    UpDown1 = named<QSpinBox>(FraPIC, "UpDown1");
    UpDown1->setAccessibleName(QStringLiteral("堰流型式示意图编号"));
    UpDown1->setGeometry(twipRect(9500, 5700, 700, 330));
    UpDown1->setRange(0, 2);
    FraPIC->hide();
    // Closed by a click or by Esc, Enter or Space.
    makePictureOverlay(FraPIC);

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Cmd2, &QToolButton::clicked, this, &FrmZKL::Cmd2_Click);
    connect(Cmd3, &QToolButton::clicked, this, &FrmZKL::Cmd3_Click);
    connect(Cmd4, &QToolButton::clicked, this, &FrmZKL::Cmd4_Click);
    connect(Cmd5, &QToolButton::clicked, this, &FrmZKL::Cmd5_Click);
    connect(UpDown1, &QSpinBox::valueChanged, this, &FrmZKL::UpDown1_Change);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmZKL::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &ParamGrid::choiceMade, this, [this](int row, int, int) {
        if (row == zkl::row::SillType)
            Cbo1_Click();
        else if (row == zkl::row::GateType)
            Cbo2_Click();
    });
}

void FrmZKL::Form_Load()
{
    ParamGrid* g = MSFlexGrid1;
    g->setupLabelValue(kLabelTwips, kColTwips, kRowTwips);
    g->setEditorWidthRatio(0.6);
    if (g->editor())
        g->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    Cbo1 = g->setChoiceRow(zkl::row::SillType, zkl::sillItems(), QStringLiteral("Cbo1"));
    Cbo2 = g->setChoiceRow(zkl::row::GateType, zkl::gateItems(), QStringLiteral("Cbo2"));
    Cbo1->setCurrentIndex(0);
    Cbo2->setCurrentIndex(0);
    Cbo1_Click();
    m_frame.load(zkl::caption());
    m_windowQ = 0.0f;
}

int FrmZKL::sillIndex() const { return Cbo1 ? Cbo1->currentIndex() : -1; }
int FrmZKL::gateIndex() const { return Cbo2 ? Cbo2->currentIndex() : -1; }

void FrmZKL::applyLayout()
{
    const int s = sillIndex(), gate = gateIndex();
    const zkl::LayoutRows rows = zkl::layoutRows(s, gate);
    if (rows.rowCount == 0)
        return;
    ParamGrid* g = MSFlexGrid1;
    g->setRows(rows.rowCount);
    const QStringList labels = zkl::layoutLabels(s, gate);
    for (int row = 0; row < labels.size(); ++row)
        g->setTextMatrix(row, 0, labels[row]);
    g->setTextMatrix(zkl::row::SillType, 1, Cbo1->currentText());
    g->setTextMatrix(zkl::row::GateType, 1, Cbo2->currentText());
    const QStringList values = zkl::layoutDefaults(s, gate);
    for (int k = 0; k < values.size(); ++k)
        g->setTextMatrix(2 + k, 1, values[k]);
    // The rows whose hints need room beside the editor.
    for (int row = 0; row < rows.rowCount; ++row)
        g->setRowEditorWidthRatio(row, 0.6);
    if (zkl::Sill(s) != zkl::Sill::BroadCrest)
        g->setRowEditorWidthRatio(zkl::row::Phi, 0.35);
    if (rows.mu >= 0)
        g->setRowEditorWidthRatio(rows.mu, 0.35);
    g->placeBesideCell(Cmd3, zkl::row::SillType, 1, kButtonOffsetTwips);
    g->placeBesideCell(Cmd2, zkl::row::Phi, 1, kButtonOffsetTwips);
    g->placeBesideCell(Cmd5, rows.eps, 1, kButtonOffsetTwips);
    g->placeBesideCell(Cmd4, rows.sigma, 1, kButtonOffsetTwips);
}

void FrmZKL::Cbo1_Click()
{
    Cmd3->show();
    const int s = sillIndex();
    if (s < 0 || s >= zkl::SillCount)
        return;
    applyLayout();
    Cmd2->setVisible(zkl::Sill(s) == zkl::Sill::BroadCrest);
}

void FrmZKL::Cbo2_Click() { applyLayout(); }

void FrmZKL::MSFlexGrid1_Click(int row, int col)
{
    if (col != 1)
        return;
    if (row == zkl::row::SillType)
        Cmd3->show();
    else
        Cmd3->hide();
    const int s = sillIndex();
    const zkl::LayoutRows rows = zkl::layoutRows(s, gateIndex());
    QString tooltip, gridTip;
    if (zkl::Sill(s) == zkl::Sill::BreastWall && row == rows.mu) {
        const ParamGrid* g = MSFlexGrid1;
        tooltip = zkl::breastWallMuTooltip();
        gridTip = zkl::breastWallMuGridTip(g->TextMatrix(zkl::row::H, 1), g->TextMatrix(zkl::row::P, 1),
                                           g->TextMatrix(rows.Hd, 1), g->TextMatrix(rows.D, 1));
    }
    if (row == zkl::row::Phi && zkl::Sill(s) != zkl::Sill::BroadCrest)
        gridTip = zkl::phiHint();
    armTips(tooltip, gridTip);
}

void FrmZKL::armTips(const QString& tooltip, const QString& gridTip)
{
    // Each click makes a new tip: only the hint of the cell being edited
    // stays attached to the grid.
    if (m_tooltip)
        m_tooltip->Destroy();
    m_tooltip = std::make_shared<cTooltip>();
    desktop().SharedTooltip = m_tooltip;
    m_tooltip->Create(this);
    m_tooltip->MaxWidth(600);
    m_tooltip->VisibleTime(20000);
    m_tooltip->DelayTime(50);
    m_tooltip->AddControl(MSFlexGrid1, tooltip, true);
    m_tooltipText = tooltip;
    MSFlexGrid1->setToolTip(gridTip);
    m_gridTipText = gridTip;
}

void FrmZKL::Cmd1_Click() { m_frame.bar()->chooseFolder(); }

void FrmZKL::Cmd3_Click()
{
    FraPIC->show();
    FraPIC->raise();
    UpDown1->show();
    for (QLabel* img : ImgTU)
        img->hide();
    ImgTU[0]->show();
}

void FrmZKL::UpDown1_Change(int value)
{
    for (QLabel* img : ImgTU)
        img->hide();
    if (value >= 0 && value <= 2)
        ImgTU[size_t(value)]->show();
}

void FrmZKL::Cmd2_Click()
{
    FraPIC->show();
    FraPIC->raise();
    UpDown1->hide();
    for (QLabel* img : ImgTU)
        img->hide();
    ImgTU[3]->show();
    ImgTU[3]->raise();
}

// ---------------------------------------------------------------------------
// The coefficient buttons

void FrmZKL::Cmd4_Click()
{
    MSFlexGrid1->commitEdit();
    const int s = sillIndex(), g = gateIndex();
    InputChecker checker;
    SigmaButtonInput in;
    readSigmaButtonGrid(MSFlexGrid1->columns(), s, g, checker, in);
    if (!checker.ok()) {
        showMessage(this, InputChecker::title(), checker.message());
        return;
    }
    // The discharge of this window's last completed press, never one
    // another calculator computed.
    in.windowQ = m_windowQ;
    const SigmaButtonResult r = sigmaButton(in);
    const int sigmaRow = zkl::layoutRows(s, g).sigma;
    switch (r.kind) {
    case SigmaButtonResult::Kind::Free:
        return;
    case SigmaButtonResult::Kind::Chart: {
        // The broad-crested sill: σs off the submergence chart at e/H and
        // Δz/H; a lookup closed without a result leaves the row.
        lookup::Request req;
        req.caller = lookup::GateOutflowWindow;
        req.kind = 1;
        req.typeIndex = s;
        req.secondIndex = g;
        req.q.H = in.H;
        req.q.gateE = in.e;
        req.chart = lookup::Chart::GateSubmerged;
        req.queryLine0 = QStringLiteral("e/H=") + numfmt::f3Plain(in.e / in.H);
        req.queryLine7 = QStringLiteral("Δz/H=") + numfmt::f3Plain(r.dz / in.H);
        const LookupOutcome got = runLookup(this, req);
        if (got.given && got.handBack.target == lookup::Target::SubmergenceSigma)
            MSFlexGrid1->setTextMatrix(sigmaRow, 1, numfmt::f3Plain(got.handBack.value));
        return;
    }
    case SigmaButtonResult::Kind::NoRoot:
        showMessage(this, QStringLiteral("提示"), r.message);
        return;
    case SigmaButtonResult::Kind::Formula:
        MSFlexGrid1->setTextMatrix(sigmaRow, 1, numfmt::f3Plain(r.formula.sigma));
        return;
    }
}

void FrmZKL::Cmd5_Click()
{
    MSFlexGrid1->commitEdit();
    const int s = sillIndex(), g = gateIndex();
    const zkl::LayoutRows rows = zkl::layoutRows(s, g);
    if (rows.rowCount == 0)
        return;
    // The query: e/H for the plane gate, θ for the radial gate.
    const GridColumns grid = MSFlexGrid1->columns();
    InputChecker checker;
    GridReader r(grid, checker);
    const float H = r.at(zkl::row::H, Need::Positive);
    const float e = r.at(zkl::row::E, Need::Positive);
    float theta = 0;
    if (zkl::Gate(g) == zkl::Gate::RadialGate) {
        const float C = r.at(rows.C), R = r.at(rows.R, Need::Positive);
        if (checker.ok())
            checker.require(gateAngle(C, e, R, theta),
                            QStringLiteral("“%1”、“%2”与“%3”不能构成弧形闸门的夹角θ（要求0<|C－e|≤R），请重新输入！")
                                .arg(grid.label(rows.C), grid.label(zkl::row::E), grid.label(rows.R)));
    }
    if (!checker.ok()) {
        showMessage(this, InputChecker::title(), checker.message());
        return;
    }
    lookup::Request req;
    req.caller = lookup::GateOutflowWindow;
    req.kind = 0;
    req.typeIndex = s;
    req.secondIndex = g;
    req.q.H = H;
    req.q.gateE = e;
    req.q.gateThetaDeg = theta;
    req.table = epsLookupTable(zkl::Gate(g));
    req.rowAxisCol = 2;
    req.colAxisRow = 1;
    req.queryLine7 = zkl::Gate(g) == zkl::Gate::PlaneGate ? QStringLiteral("e/H=") + numfmt::f3Plain(e / H)
                                         : QStringLiteral("θ=") + numfmt::f3Plain(theta);
    const LookupOutcome got = runLookup(this, req);
    // Only a result of this lookup reaches the ε row.
    if (got.given && got.handBack.target == lookup::Target::ContractionEps)
        MSFlexGrid1->setTextMatrix(rows.eps, 1, numfmt::fixed(got.handBack.value, 4, false));
}

// ---------------------------------------------------------------------------
// "开始计算" and "打开工程数据"

void FrmZKL::writeProject(ProjectFileWriter& w) const
{
    const GridColumns grid = MSFlexGrid1->columns();
    writeGateProject(w, GateProject{sillIndex(), gateIndex(), grid.values}, grid.labels);
}

void FrmZKL::CmdCAL1_Click()
{
    CalcSteps<GateInput, GateResult> steps;
    steps.writeProject = [this](ProjectFileWriter& w) { writeProject(w); };
    steps.readInputs = [this](InputChecker& checker, GateInput& in) {
        readGateGrid(MSFlexGrid1->columns(), sillIndex(), gateIndex(), checker, in);
        in.sillName = Cbo1->currentText();
        in.gateName = Cbo2->currentText();
    };
    float lastQ = 0.0f;
    steps.compute = [&lastQ](const GateInput& in) {
        GateResult r = computeGateOutflow(in);
        lastQ = r.last.Q;
        return r;
    };
    steps.writeReport = [](const RunContext& run, const GateInput& in, const GateResult& res) {
        if (res.refusal != 0 || !res.refusalText.isEmpty())
            return CalcReport::nothing({res.refusalTitle, res.refusalText, MsgIcon::Information});
        ReportWriter rep;
        writeGateReport(rep, run.projectName, run.started, in, res);
        CalcReport report = CalcReport::text(rep);
        if (!res.settled)
            report.stoppedPartWay({QStringLiteral("提示"), gateUnsettledText(), MsgIcon::Information});
        return report;
    };
    const RunOutcome outcome = m_frame.run(steps);
    if (outcome == RunOutcome::Completed) {
        m_windowQ = lastQ;
    } else if (outcome == RunOutcome::StoppedPartWay) {
        // An unsettled discharge is still this press's report: show it with
        // its warning line.
        showReport(m_frame.reportBox(), m_frame.chain().report().shownText());
        m_windowQ = lastQ;
    }
}

void FrmZKL::CmdOpen_Click()
{
    GateProject p;
    const QString path = m_frame.open([&p](ProjectFileReader& r, QString* err) { return readGateProject(r, p, err); });
    if (path.isEmpty())
        return;
    Cbo1->setCurrentIndex(p.sill);
    Cbo2->setCurrentIndex(p.gate);
    Cbo1_Click();
    for (int row = 0; row < p.values.size(); ++row)
        MSFlexGrid1->setTextMatrix(row, 1, p.values[row]);
}
