#include "weirs/frmyl.h"

#include "platform/calcreport.h"
#include "platform/ctooltip.h"
#include "platform/core/gridreader.h"
#include "platform/core/inputcheck.h"
#include "platform/desktopstate.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/openproject.h"
#include "platform/paramgrid.h"
#include "platform/pictureoverlay.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/twips.h"
#include "platform/uiservices.h"
#include "platform/modalwindow.h"
#include "platform/windowregistry.h"
#include "weirs/frmm.h"
#include "weirs/core/ylcompute.h"
#include "weirs/core/ylparams.h"
#include "weirs/ylpictures.h"
#include "weirs/core/ylproject.h"
#include "weirs/core/ylreport.h"
#include "weirs/core/weirsigmalookups.h"
#include "weirs/weirwindowparts.h"
#include "lookup/frmshell.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lays out `w` and every widget inside it at once, before the window is
// shown.
void layOutNow(QWidget* w)
{
    if (QLayout* l = w->layout())
        l->activate();
    for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        layOutNow(c);
}

constexpr int kRowTwips = 290;
constexpr int kColTwips = 1800;
// The value column is wider: the longest list item shows whole beside the
// row's button.
constexpr int kValueTwips = 2600;
// The small buttons stand inside the right end of the value cell.
constexpr int kButtonOffsetTwips = kValueTwips - 320;

QToolButton* iconButton(QWidget* parent, const char* name, const QString& tip, yl::IconKind icon)
{
    return weirIconButton(parent, name, tip, icon, 280);
}

}  // namespace

FrmYL::FrmYL(int variant, QWidget* parent)
    : QWidget(parent), m_frame(this, yl::caption(), yl::projectExtension(), FrameLayout::Panels)
{
    setObjectName(QStringLiteral("FrmYL"));
    buildControls();
    Form_Load(variant);
}

FrmYL::~FrmYL() = default;

void FrmYL::buildControls()
{
    QFrame* page = m_frame.inputPage();
    MSFlexGrid1 = m_frame.addGrid(page, "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    // Both columns in view, with room for the vertical scroll bar.
    MSFlexGrid1->setMinimumWidth(twipsToPx(kColTwips + kValueTwips + 360));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(MSFlexGrid1);

    // The picture buttons stand beside the grid's cells, on its page.
    Cmd3 = iconButton(page, "Cmd3", QStringLiteral("堰流型式示意图"), yl::IconKind::Diagram);
    Cmd2 = iconButton(page, "Cmd2", QStringLiteral("边墩形状及形状系数"), yl::IconKind::Shapes);
    Cmd4 = iconButton(page, "Cmd4", QString(), yl::IconKind::Shapes);
    Cmd5 = iconButton(page, "Cmd5", QStringLiteral("计算流量系数m"), yl::IconKind::Compute);
    Cmd6 = iconButton(page, "Cmd6", QString(), yl::IconKind::Compute);
    Cmd7 = iconButton(page, "Cmd7", QString(), yl::IconKind::Compute);
    Cmd8 = iconButton(page, "Cmd8", QStringLiteral("淹没系数σs查表"), yl::IconKind::Compute);

    setFixedSize(twipsToPx(10820), twipsToPx(6435));
    // The window's size is fixed: lay it out now, so that the buttons the
    // loading places beside the grid's cells stand where the grid is.
    layOutNow(this);

    // The diagram frame lies over both groups until it is clicked.
    FraPIC = new WeirDiagramFrame(
        this, {QRect(100, 120, 10655, 5730), QRect(1120, 240, 8370, 4905), QRect(9320, 5280, 700, 330)},
        yl::DiagramCount, yl::diagramPicture, yl::CounterMax);
    UpDown1 = FraPIC->counter();
    for (int k = 0; k < yl::DiagramCount; ++k)
        describePicture(FraPIC->picture(k), yl::diagramName(k), yl::diagramText(k));

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Cmd2, &QToolButton::clicked, this, &FrmYL::Cmd2_Click);
    connect(Cmd3, &QToolButton::clicked, this, &FrmYL::Cmd3_Click);
    connect(Cmd4, &QToolButton::clicked, this, &FrmYL::Cmd4_Click);
    connect(Cmd5, &QToolButton::clicked, this, &FrmYL::Cmd5_Click);
    connect(Cmd6, &QToolButton::clicked, this, &FrmYL::Cmd6_Click);
    connect(Cmd7, &QToolButton::clicked, this, &FrmYL::Cmd7_Click);
    connect(Cmd8, &QToolButton::clicked, this, &FrmYL::Cmd8_Click);
    connect(UpDown1, &QSpinBox::valueChanged, this, &FrmYL::UpDown1_Change);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmYL::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this,
            [this](int, int, int, int) { MSFlexGrid1_SelChange(); });
    connect(MSFlexGrid1, &ParamGrid::choiceMade, this, [this](int row, int, int) {
        if (row == 0)
            Cbo1_Click();
        else if (row == yl::SecondListRow)
            Cbo2_Click();
    });
}

void FrmYL::Form_Load(int variant)
{
    ParamGrid* g = MSFlexGrid1;
    g->setupLabelValue(kColTwips, kValueTwips, kRowTwips);
    // The editor leaves the right end of the cell to the row's button.
    g->setEditorWidthRatio(0.6);
    if (g->editor())
        g->editor()->setSelectAllMode(SelectAllMode::OnFocus);

    Cbo1 = g->setChoiceRow(0, yl::weirTypeItems(), QStringLiteral("Cbo1"));
    Cbo2 = g->setChoiceRow(yl::SecondListRow, QStringList(), QStringLiteral("Cbo2"));
    Cbo2->installEventFilter(this);
    g->clearChoiceRow(yl::SecondListRow);

    // A variant the main window never sets opens as the general weir.
    int type = yl::variantType(variant);
    if (type < 0) {
        variant = 0;
        type = yl::variantType(0);
    }
    Cbo1->setCurrentIndex(type);
    Cbo1_Click();

    m_frame.load(yl::caption());

    const QStringList labels = yl::commonLabels();
    for (int row = 0; row < labels.size(); ++row)
        g->setTextMatrix(row, 0, labels[row]);
    g->setTextMatrix(0, 1, Cbo1->currentText());
    const QStringList values = yl::loadDefaults(variant);
    for (int k = 0; k < values.size(); ++k)
        g->setTextMatrix(1 + k, 1, values[k]);
    if (yl::weirTypeAt(type) == yl::WeirType::BroadCrestNoSill)
        refreshBayTips();

    m_creagerRegime = ylRegimeFree();
    m_runCount = 0;
}

int FrmYL::weirType() const { return Cbo1 ? Cbo1->currentIndex() : -1; }

int FrmYL::secondIndex() const
{
    return yl::hasSecondList(weirType()) && Cbo2 ? Cbo2->currentIndex() : -1;
}

QString FrmYL::gridTipText() const { return m_gridTipText; }

void FrmYL::Cbo1_Click()
{
    ParamGrid* g = MSFlexGrid1;
    Cmd3->show();
    Cbo2->clear();
    const int type = Cbo1->currentIndex();
    if (type < 0 || type >= yl::kWeirTypeCount)
        return;
    g->setRows(yl::rowCount(type));
    if (yl::hasSecondList(type)) {
        Cbo2 = g->setChoiceRow(yl::SecondListRow, yl::secondListItems(type), QStringLiteral("Cbo2"));
        Cbo2->setEnabled(true);
        Cbo2->setCurrentIndex(0);
        Cbo2_Click();
    } else {
        g->clearChoiceRow(yl::SecondListRow);
        Cbo2->setEnabled(false);
        Cbo2->hide();
    }
    const QStringList labels = yl::typeLabels(type);
    for (int k = 0; k < labels.size(); ++k)
        g->setTextMatrix(9 + k, 0, labels[k]);
    const QStringList values = yl::typeDefaults(type);
    for (int k = 0; k < values.size(); ++k)
        g->setTextMatrix(1 + k, 1, values[k]);
    g->setTextMatrix(0, 1, Cbo1->currentText());
    // The two α rows leave room for their hint: a narrower editor.
    for (int row : {11, 12})
        g->setRowEditorWidthRatio(row, yl::isAlphaRow(type, row) ? 0.3 : 0.6);
    placeButtons(type);
    if (yl::weirTypeAt(type) == yl::WeirType::BroadCrestNoSill)
        refreshBayTips();
}

void FrmYL::placeButtons(int type)
{
    const std::pair<yl::Button, QToolButton*> buttons[] = {
        {yl::Cmd2, Cmd2}, {yl::Cmd4, Cmd4}, {yl::Cmd5, Cmd5},
        {yl::Cmd6, Cmd6}, {yl::Cmd7, Cmd7}, {yl::Cmd8, Cmd8}};
    for (const auto& [which, button] : buttons) {
        const yl::ButtonPlace place = yl::buttonPlace(type, which);
        if (place.row < 0) {
            button->hide();
            continue;
        }
        if (!place.tip.isEmpty())
            button->setToolTip(place.tip);
        MSFlexGrid1->placeBesideCell(button, place.row, 1, kButtonOffsetTwips);
    }
    MSFlexGrid1->placeBesideCell(Cmd3, 0, 1, kButtonOffsetTwips);
}

// The pier or section type is read off the list where it is needed
// (secondIndex()): nothing to keep here.
void FrmYL::Cbo2_Click() {}

void FrmYL::Cbo2_GotFocus()
{
    if (yl::weirTypeAt(weirType()) == yl::WeirType::Polyline)
        Cmd7->hide();
    else
        Cmd7->show();
}

void FrmYL::MSFlexGrid1_Click(int row, int col)
{
    if (col != 1)
        return;
    const int type = weirType();
    if (row == 0)
        Cmd3->show();
    else if (!(row == yl::SecondListRow && yl::hasSecondList(type)))
        Cmd3->hide();
    armGridTip(yl::isAlphaRow(type, row) ? yl::alphaHint() : QString());
}

void FrmYL::armGridTip(const QString& text)
{
    // Every click makes a new tip; the one before goes, so that only the
    // hint of the cell being edited stays attached to the grid.
    if (m_gridTip)
        m_gridTip->Destroy();
    m_gridTip = std::make_shared<cTooltip>();
    desktop().SharedTooltip = m_gridTip;
    m_gridTip->Create(this);
    m_gridTip->MaxWidth(600);
    m_gridTip->VisibleTime(20000);
    m_gridTip->DelayTime(50);
    m_gridTip->AddControl(MSFlexGrid1, text, true);
    m_gridTipText = text;
}

void FrmYL::MSFlexGrid1_SelChange()
{
    if (yl::weirTypeAt(weirType()) == yl::WeirType::BroadCrestNoSill)
        refreshBayTips();
}

void FrmYL::refreshBayTips()
{
    const ParamGrid* g = MSFlexGrid1;
    QString tip5 = Cmd5->toolTip(), tip6 = Cmd6->toolTip();
    // A row that is no number leaves the tips as they were.
    if (yl::bayWidthTips(g->TextMatrix(6, 1), g->TextMatrix(7, 1), g->TextMatrix(8, 1),
                         g->TextMatrix(9, 1), tip5, tip6)) {
        Cmd5->setToolTip(tip5);
        Cmd6->setToolTip(tip6);
    }
}

void FrmYL::Cmd1_Click() { m_frame.bar()->chooseFolder(); }

// The diagram frame over both frames, showing picture `shown`; the counter
// pages the weir-type pictures and stands only with them.
void FrmYL::showDiagram(int shown, bool withCounter) { FraPIC->showPicture(shown, withCounter); }

void FrmYL::Cmd3_Click() { showDiagram(0, true); }
void FrmYL::Cmd4_Click() { showDiagram(7, false); }
void FrmYL::Cmd2_Click() { showDiagram(8, false); }

void FrmYL::UpDown1_Change(int value)
{
    for (int k = 0; k <= 6; ++k)
        FraPIC->picture(k)->hide();
    if (value >= 0 && value <= 6) {
        FraPIC->picture(value)->show();
        FraPIC->picture(9)->hide();
    } else {
        FraPIC->picture(9)->show();
    }
}

void FrmYL::Cmd5_Click()
{
    const int type = weirType();
    const int row = yl::coefficientRow(type);
    if (row >= 0)
        fetchCoefficient(row);
}

void FrmYL::Cmd6_Click()
{
    // The side bays of the broad-crested weir without sill have their own
    // m; the Creager-Ofitserov weir looks up its pier shape coefficient.
    if (yl::weirTypeAt(weirType()) == yl::WeirType::BroadCrestNoSill)
        fetchCoefficient(yl::SideBayCoefRow);
    else if (yl::weirTypeAt(weirType()) == yl::WeirType::Creager)
        lookUpPierShape();
}

namespace {

// The σs procedures' lookups, each shown modally over the weir window; the
// window writes what they give itself.
class WindowSigmaService : public yl::SigmaLookupService {
public:
    explicit WindowSigmaService(QWidget* asker) : m_asker(asker) {}
    QString lookUp(const lookup::Request& req) override
    {
        return runLookup(m_asker, req).y;
    }

private:
    QWidget* m_asker;
};

}  // namespace

void FrmYL::writeValueCell(int row, const QString& text)
{
    if (row >= 0 && row < MSFlexGrid1->Rows())
        MSFlexGrid1->setTextMatrix(row, 1, text);
}

// Reads what a lookup button needs from the grid; a bad cell is named in a
// message and no lookup opens.
bool FrmYL::readLookupInputs(int button, yl::SigmaInputs& in)
{
    MSFlexGrid1->commitEdit();
    QString why;
    if (yl::readSigmaInputs(yl::SigmaButton(button), weirType(), secondIndex(), MSFlexGrid1->columns(),
                            m_faceAlpha, in, &why))
        return true;
    showMessage(this, InputChecker::title(), why, MsgIcon::Information);
    return false;
}

// ξ0 from 表3-3-8; the pick goes into row 13 when the table closes.
void FrmYL::lookUpPierShape()
{
    yl::SigmaInputs in;
    if (!readLookupInputs(int(yl::SigmaButton::PierShape), in))
        return;
    runLookup(this, yl::pierShapeRequest(in), [this](int row, const QString& text) { writeValueCell(row, text); });
}

// The pier contraction k of the WES weir, read beside the window on the
// chart of the pier type chosen here; a completed click pair writes row 11.
void FrmYL::Cmd7_Click()
{
    if (yl::weirTypeAt(weirType()) != yl::WeirType::Wes)
        return;
    yl::SigmaInputs in;
    if (!readLookupInputs(int(yl::SigmaButton::PierK), in))
        return;
    FrmShell* s = showLookup(this, yl::wesPierRequest(in),
                             [this](int row, const QString& text) { writeValueCell(row, text); });
    s->setPierTypeSource([this] { return secondIndex(); },
                         [this] { return yl::weirTypeAt(weirType()) == yl::WeirType::Wes; });
}

void FrmYL::Cmd8_Click()
{
    const int type = weirType();
    if (type < yl::indexOf(yl::WeirType::BroadCrestSill) || type > yl::indexOf(yl::WeirType::Polyline))
        return;
    yl::SigmaInputs in;
    if (!readLookupInputs(int(yl::SigmaButton::Sigma), in))
        return;
    if (yl::weirTypeAt(type) == yl::WeirType::Wes) {
        showLookup(this, yl::wesSigmaRequest(in));
        return;
    }
    if (yl::weirTypeAt(type) == yl::WeirType::Creager) {
        m_faceAlpha = in.alpha;
    } else if (yl::weirTypeAt(type) == yl::WeirType::Polyline) {
        const yl::PolylinePath p = yl::polylineSigmaPath(in.second, in.delta / in.H, in.crestB / in.Hd);
        if (p.alpha)
            m_faceAlpha = *p.alpha;
    }
    WindowSigmaService svc(this);
    const yl::SigmaOutcome out = yl::sigmaLookup(in, svc);
    if (!out.message.isEmpty()) {
        showMessage(this, InputChecker::title(), out.message, MsgIcon::Information);
        return;
    }
    if (out.decided) {
        m_creagerRegime = out.regime;
        if (out.drop)
            m_criticalDrop = *out.drop;
    }
    if (out.row >= 0)
        writeValueCell(out.row, out.text);
}

// Opens a fresh discharge-coefficient window on this window's weir type and
// waits; m goes into `row` only when a computation completed there.
void FrmYL::fetchCoefficient(int row)
{
    auto* frm = qobject_cast<Frmm*>(reloadWindowInMode(QStringLiteral("Frmm"), weirType()));
    if (!frm)
        return;
    bool computed = false;
    float m = 0;
    const QMetaObject::Connection c =
        connect(frm, &Frmm::coefficientComputed, this, [&computed, &m](float value) {
            computed = true;
            m = value;
        });
    runModal(frm);
    disconnect(c);
    if (computed)
        MSFlexGrid1->setTextMatrix(row, 1, numfmt::fixed(m, 4, false));
}

bool FrmYL::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == Cbo2) {
        Cbo2_GotFocus();
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Computation: the window's four steps, run by the kit's run chain.

void FrmYL::writeProject(ProjectFileWriter& w) const
{
    const GridColumns grid = MSFlexGrid1->columns();
    writeYlProject(w, YlProject{weirType(), secondIndex(), grid.values}, grid.labels);
}

void FrmYL::CmdCAL1_Click()
{
    CalcSteps<YlInput, YlResult> steps;
    steps.writeProject = [this](ProjectFileWriter& w) { writeProject(w); };
    steps.readInputs = [this](InputChecker& checker, YlInput& in) {
        const int type = weirType();
        readYlGrid(MSFlexGrid1->columns(), type, checker, in);
        in.typeName = Cbo1->currentText();
        in.secondIndex = secondIndex();
        in.secondName = in.secondIndex >= 0 ? Cbo2->currentText() : QString();
        in.creagerRegime = m_creagerRegime;
        in.criticalDrop = m_criticalDrop;
    };
    // The press counter is the window's own: refusals raise it too.
    steps.compute = [this](const YlInput& in) {
        // The face angle of the last Creager-Ofitserov press is the one a
        // later polyline σs lookup without its own angle goes on with.
        if (in.type == yl::WeirType::Creager)
            m_faceAlpha = in.faceAlpha;
        return computeWeirFlow(in, m_runCount);
    };
    steps.writeReport = [](const RunContext& run, const YlInput& in, const YlResult& res) {
        if (!res.ok)
            return CalcReport::nothing({res.refusalTitle, res.refusalText, MsgIcon::Information});
        ReportWriter rep;
        writeYlReport(rep, YlReportHead{run.projectName, run.started}, in, res);
        return CalcReport::text(rep);
    };
    const RunOutcome outcome = m_frame.run(steps);
    if (!m_frame.context().projectPath.isEmpty())
        m_projectPath = m_frame.context().projectPath;
    if (outcome == RunOutcome::Completed) {
        finishWeirFlowRun(m_runCount);
        m_creagerRegime = ylRegimeFree();
    }
}

// ---------------------------------------------------------------------------
// Opening a project

void FrmYL::CmdOpen_Click()
{
    YlProject p;
    const QString path = openProject(this, *m_frame.bar(), yl::projectExtension(),
                                     [&p](ProjectFileReader& r, QString* err) {
                                         return readYlProject(r, p, err);
                                     });
    if (path.isEmpty())
        return;
    MSFlexGrid1->commitEdit();
    // The type's handler lays the grid out (rows, labels, defaults, the
    // second list) before the stored texts go back.
    Cbo1->setCurrentIndex(p.type);
    Cbo1_Click();
    if (p.secondIndex >= 0) {
        Cbo2->setCurrentIndex(p.secondIndex);
        Cbo2_Click();
    }
    for (int row = 0; row < p.values.size(); ++row)
        MSFlexGrid1->setTextMatrix(row, 1, p.values[row]);
    m_projectPath = path;
}
