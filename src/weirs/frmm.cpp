/*
 * Runs the discharge-coefficient window: a two-column parameter grid with list rows for the weir
 * type and a second choice, small lookup buttons placed beside grid cells, and a diagram frame
 * over the whole window. Choosing a type rebuilds the rows from that type's defaults and second
 * list, then shows and places the matching buttons. The grid's event filter moves the buttons
 * again whenever the layout moves or resizes the grid. The computation runs through the frame's
 * run chain in four steps. When the result needs a table value, the compute step runs the lookup
 * and takes m from what it hands back; a completed run then emits that m.
 */
#include "weirs/frmm.h"

#include "lookup/frmshell.h"
#include "platform/captions.h"
#include "platform/calcreport.h"
#include "platform/core/gridreader.h"
#include "platform/core/inputcheck.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/pictureoverlay.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/twips.h"
#include "platform/uiservices.h"
#include "platform/windowregistry.h"
#include "weirs/core/weircoef.h"
#include "weirs/core/weircoefparams.h"
#include "weirs/core/weircoeflookups.h"
#include "weirs/weircoefpictures.h"
#include "weirs/core/weircoefproject.h"
#include "weirs/core/weircoefreport.h"
#include "weirs/weirwindowparts.h"
#include "weirs/ylpictures.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Row height in twips, passed to setupLabelValue; 105 is the label column's width.
constexpr int kRowTwips = 308;
constexpr int kColTwips = 1800;
// The value column is wider: the longest list item shows whole beside the
// row's button.
constexpr int kValueTwips = 2600;
// The small buttons stand inside the right end of the value cell.
constexpr int kButtonOffsetTwips = kValueTwips - 270;

QToolButton* iconButton(QWidget* parent, const char* name, const QString& tip, yl::IconKind icon)
{
    return weirIconButton(parent, name, tip, icon, 290);
}

// Tooltip for Cmd4, by weir type; it is only set for types that have a second list.
QString secondDiagramTip(int type)
{
    switch (wc::weirTypeAt(type)) {
    case wc::WeirType::SillBroad:
        return QStringLiteral("进口边缘形状示意图");
    case wc::WeirType::NoSillBroad:
        return QStringLiteral("进口翼墙型式示意图");
    default:
        return QStringLiteral("断面型式示意图");
    }
}

}  // namespace

// buildControls must run before Form_Load, which fills the widgets it creates.
Frmm::Frmm(int weirType, QWidget* parent)
    : QWidget(parent), m_frame(this, wc::caption(), wc::projectExtension(), FrameLayout::Panels)
{
    setObjectName(QStringLiteral("Frmm"));
    buildControls();
    Form_Load(weirType);
}

Frmm::~Frmm() = default;

void Frmm::buildControls()
{
    // The same 9680 × 5505 twips as the diagram frame's outer rectangle, so the frame covers the
    // whole window.
    setFixedSize(twipsToPx(9680), twipsToPx(5505));

    QFrame* page = m_frame.inputPage();
    MSFlexGrid1 = m_frame.addGrid(page, "MSFlexGrid1");
    // Both columns plus 105 twips: 1800 + 2600 + 105 = 4505 twips.
    MSFlexGrid1->setFixedWidth(twipsToPx(kColTwips + kValueTwips + 105));
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->addWidget(MSFlexGrid1, 1);
    // Moved by the layout, the grid takes its cell buttons along.
    MSFlexGrid1->installEventFilter(this);

    Cmd3 = iconButton(page, "Cmd3", QStringLiteral("堰流型式示意图"), yl::IconKind::Diagram);
    Cmd4 = iconButton(page, "Cmd4", QStringLiteral("进口边缘形状示意图"), yl::IconKind::Shapes);
    Cmd7 = iconButton(page, "Cmd7", QStringLiteral("修正系数c值查图"), yl::IconKind::Compute);
    Cmd2 = iconButton(page, "Cmd2", QStringLiteral("形状系数σφ查表"), yl::IconKind::Compute);
    Cmd5 = iconButton(page, "Cmd5", QStringLiteral("水头差度系数σH查表"), yl::IconKind::Compute);
    Cmd6 = iconButton(page, "Cmd6", QStringLiteral("迎水面倾角系数kα查表"), yl::IconKind::Compute);

    // The diagram frame lies over the whole window until it is clicked.
    FraPIC = new WeirDiagramFrame(
        this, {QRect(0, 0, 9680, 5505), QRect(1000, 240, 7650, 5175), QRect(8480, 5000, 700, 330)},
        wc::DiagramCount, wc::diagramPicture, 2);
    // UpDown1_Change acts only on values 0 to 2.
    UpDown1 = FraPIC->counter();
    for (int k = 0; k < wc::DiagramCount; ++k)
        describePicture(FraPIC->picture(k), wc::diagramName(k));
    UpDown1->setToolTip(QStringLiteral("查看上一幅或下一幅"));
    nameByTip(UpDown1);

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Cmd3, &QToolButton::clicked, this, &Frmm::Cmd3_Click);
    connect(Cmd4, &QToolButton::clicked, this, &Frmm::Cmd4_Click);
    connect(Cmd2, &QToolButton::clicked, this, &Frmm::Cmd2_Click);
    connect(Cmd5, &QToolButton::clicked, this, &Frmm::Cmd5_Click);
    connect(Cmd6, &QToolButton::clicked, this, &Frmm::Cmd6_Click);
    connect(Cmd7, &QToolButton::clicked, this, &Frmm::Cmd7_Click);
    connect(UpDown1, &QSpinBox::valueChanged, this, &Frmm::UpDown1_Change);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &Frmm::MSFlexGrid1_Click);
    // A change of type rebuilds the grid. A second-list change first adds or drops the choice's
    // extra row, then writes the chosen text into its cell.
    connect(MSFlexGrid1, &ParamGrid::choiceMade, this, [this](int row, int, int) {
        if (row == wc::row::Type) {
            Cbo1_Click();
        } else if (row == wc::row::Second) {
            Cbo2_Click();
            MSFlexGrid1->setTextMatrix(wc::row::Second, 1, Cbo2->currentText());
        }
    });
}

void Frmm::Form_Load(int weirType)
{
    ParamGrid* g = MSFlexGrid1;
    g->setupLabelValue(kColTwips, kValueTwips, kRowTwips);
    g->setEditorWidthRatio(0.6);
    if (g->editor())
        g->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    Cbo1 = g->setChoiceRow(wc::row::Type, wc::weirTypeItems(), QStringLiteral("Cbo1"));
    // Starts empty; Cbo1_Click fills it for types that have a second list.
    Cbo2 = g->setChoiceRow(wc::row::Second, QStringList(), QStringLiteral("Cbo2"));
    // The trapezoidal weir of the weir-flow window has no coefficient here.
    if (weirType < 0 || weirType >= wc::kWeirTypeCount)
        weirType = wc::indexOf(wc::WeirType::SillBroad);
    // An out-of-range type, for example 7 or -1, has already been replaced by the sill
    // broad-crested index.
    Cbo1->setCurrentIndex(weirType);
    Cbo1_Click();
    // The frame loads only after the grid holds the chosen type's rows.
    m_frame.load(wc::folderName());
}

// Returns -1 until Cbo1 exists.
int Frmm::weirType() const { return Cbo1 ? Cbo1->currentIndex() : -1; }

int Frmm::secondIndex() const
{
    // Returns -1 for types without a second list, so no leftover combo index reaches the project
    // file or the inputs.
    return wc::hasSecondList(weirType()) && Cbo2 ? Cbo2->currentIndex() : -1;
}

void Frmm::Cbo1_Click()
{
    ParamGrid* g = MSFlexGrid1;
    const int type = Cbo1->currentIndex();
    if (type < 0 || type >= wc::kWeirTypeCount)
        return;
    Cmd3->show();
    const int pre = wc::preselectedSecond(type);
    // Every row starts from the type's defaults.
    g->setRows(0);
    // The row count depends on the preselected second choice, because that choice may add one row
    // of its own.
    g->setRows(wc::rowCount(type, pre));
    g->setTextMatrix(wc::row::Type, 0, QStringLiteral("堰流型式"));
    g->setTextMatrix(wc::row::Type, 1, Cbo1->currentText());
    // The type's own rows start at firstTypeRow, each with its default value.
    const int first = wc::firstTypeRow(type);
    const QList<wc::Row> rows = wc::typeRows(type);
    for (int k = 0; k < rows.size(); ++k) {
        g->setTextMatrix(first + k, 0, rows[k].label);
        g->setTextMatrix(first + k, 1, rows[k].value);
    }
    if (wc::hasSecondList(type)) {
        // setChoiceRow returns the row's combo, so the member is reassigned here rather than
        // reused.
        Cbo2 = g->setChoiceRow(wc::row::Second, wc::secondItems(type), QStringLiteral("Cbo2"));
        Cbo2->setEnabled(true);
        Cbo2->setCurrentIndex(pre);
        g->setTextMatrix(wc::row::Second, 0, wc::secondRowLabel(type));
        g->setTextMatrix(wc::row::Second, 1, Cbo2->currentText());
        Cbo2_Click();
    } else {
        // The combo is emptied, disabled and hidden; secondIndex already ignores it for this type.
        g->clearChoiceRow(wc::row::Second);
        Cbo2->clear();
        Cbo2->setEnabled(false);
        Cbo2->hide();
    }
    placeButtons(type);
}

// Resizes the grid to end at the choice's extra row. Example: with extra = 5, a choice with a
// label gives 6 rows, and one without gives 5.
void Frmm::Cbo2_Click()
{
    ParamGrid* g = MSFlexGrid1;
    const int type = weirType();
    const int extra = wc::choiceRowIndex(type);
    // Types without a choice-dependent row leave the grid unchanged.
    if (extra < 0)
        return;
    const wc::Row row = wc::choiceRow(type, Cbo2->currentIndex());
    if (row.label.isEmpty()) {
        g->setRows(extra);  // the choice has no row of its own
        return;
    }
    g->setRows(extra + 1);
    g->setTextMatrix(extra, 0, row.label);
    g->setTextMatrix(extra, 1, row.value);
}

// The diagram buttons stand by the two list rows; editing a value row
// hides them.
void Frmm::MSFlexGrid1_Click(int row, int)
{
    // Column is ignored; only the row decides which buttons show.
    if (row == wc::row::Type) {
        Cmd3->show();
    } else if (row == wc::row::Second) {
        if (wc::hasSecondList(weirType()))
            Cmd4->show();
    } else {
        Cmd3->hide();
        Cmd4->hide();
    }
}

void Frmm::placeButtons(int type)
{
    Cmd3->show();
    const bool second = wc::hasSecondList(type);
    Cmd4->setVisible(second);
    if (second)
        Cmd4->setToolTip(secondDiagramTip(type));
    // Cmd7 serves only the WES weir, and Cmd2, Cmd5 and Cmd6 only the Creager weir.
    Cmd7->setVisible(wc::weirTypeAt(type) == wc::WeirType::Wes);
    for (QToolButton* b : {Cmd2, Cmd5, Cmd6})
        b->setVisible(wc::weirTypeAt(type) == wc::WeirType::Creager);
    placeCellButtons();
}

void Frmm::placeCellButtons()
{
    // Each button's fixed grid row, for example Cmd5 at row 10.
    const std::pair<QToolButton*, int> buttons[] = {{Cmd3, 0}, {Cmd4, 1}, {Cmd7, 6},
                                                    {Cmd2, 9}, {Cmd5, 10}, {Cmd6, 11}};
    for (const auto& [b, row] : buttons) {
        // isVisibleTo the page works before the window is shown. Hidden buttons, and rows past the
        // grid's current end, are skipped.
        const bool shown = b->isVisibleTo(m_frame.inputPage());
        if (!shown || row >= MSFlexGrid1->Rows())
            continue;
        MSFlexGrid1->placeBesideCell(b, row, 1, kButtonOffsetTwips);
    }
}

bool Frmm::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only watches; the event still goes on to the grid.
    if (watched == MSFlexGrid1 && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeCellButtons();
    return QWidget::eventFilter(watched, event);
}

void Frmm::showDiagram(int shown, bool withCounter) { FraPIC->showPicture(shown, withCounter); }

void Frmm::Cmd3_Click() { showDiagram(0, true); }

void Frmm::Cmd4_Click()
{
    // Picture index by weir type; -1 marks the two types without a second diagram.
    const int pictures[] = {1, 2, -1, -1, 3, 4};
    const int type = weirType();
    showDiagram(type >= 0 && type < wc::kWeirTypeCount ? pictures[type] : -1, false);
}

void Frmm::UpDown1_Change(int value)
{
    // Counter values 0, 1 and 2 show pictures 0, 5 and 6; any other value is ignored.
    const int pictures[] = {0, 5, 6};
    if (value >= 0 && value <= 2)
        showDiagram(pictures[value], true);
}

// σφ, σH and kα are picked in handbook tables, c on the WES chart's inset;
// the picked text lands in the button's row.
void Frmm::Cmd2_Click() { coefLookup(int(wc::CoefButton::ShapeSigmaPhi)); }
void Frmm::Cmd5_Click() { coefLookup(int(wc::CoefButton::HeadSigmaH)); }
void Frmm::Cmd6_Click() { coefLookup(int(wc::CoefButton::InclineKalpha)); }
void Frmm::Cmd7_Click() { coefLookup(int(wc::CoefButton::WesSlopeC)); }

bool Frmm::openedFromWeirWindow()
{
    // True as soon as either named window is loaded and visible.
    for (const char* name : {"frmCY", "FrmYL"})
        if (QWidget* w = loadedWindow(QString::fromLatin1(name)); w && w->isVisible())
            return true;
    return false;
}

void Frmm::coefLookup(int button)
{
    // The cell being edited is committed first, so its text counts in the request.
    MSFlexGrid1->commitEdit();
    const auto which = wc::CoefButton(button);
    lookup::Request req;
    QString why;
    // An unusable input shows its reason and opens no lookup.
    if (!wc::coefButtonRequest(which, MSFlexGrid1->columns(), req, &why)) {
        showMessage(this, InputChecker::title(), why, MsgIcon::Information);
        return;
    }
    // Picked text for a row past the grid's end is dropped.
    const AskerCellWriter toRow = [this](int row, const QString& text) {
        if (row >= 0 && row < MSFlexGrid1->Rows())
            MSFlexGrid1->setTextMatrix(row, 1, text);
    };
    if (which != wc::CoefButton::WesSlopeC) {
        runLookup(this, req, toRow);
        return;
    }
    // Under a visible weir window the chart runs through runLookup without the magnifier;
    // otherwise it opens with showLookup.
    if (openedFromWeirWindow()) {
        req.magnifier = false;
        runLookup(this, req, toRow);
        return;
    }
    // Read beside this window: the magnifier comes with it and the switch
    // is usable.
    req.magnifierEnabled = true;
    req.showMagnifier = true;
    showLookup(this, req, toRow);
}

// ---------------------------------------------------------------------------
// Computation: the window's four steps, run by the kit's run chain.

void Frmm::writeProject(ProjectFileWriter& w) const
{
    const GridColumns grid = MSFlexGrid1->columns();
    writeWeirCoefProject(w, WeirCoefProject{weirType(), secondIndex(), grid.values}, grid.labels);
}

void Frmm::CmdCAL1_Click()
{
    // Each step is a lambda over this window; m_frame.run calls them in order.
    CalcSteps<WeirCoefInput, WeirCoefResult> steps;
    steps.writeProject = [this](ProjectFileWriter& w) { writeProject(w); };
    steps.readInputs = [this](InputChecker& checker, WeirCoefInput& in) {
        readWeirCoefGrid(MSFlexGrid1->columns(), weirType(), secondIndex(), checker, in);
        in.typeName = Cbo1->currentText();
        in.secondName = in.second >= 0 ? Cbo2->currentText() : QString();
    };
    // Holds the m last set by the compute step; it is emitted only after a completed run.
    float computed = 0;
    steps.compute = [this, &computed](const WeirCoefInput& in) {
        WeirCoefResult r = computeWeirCoef(in);
        computed = r.m;
        // A failed result, or one from the formula path, needs no lookup.
        if (!r.ok || r.path == CoefPath::Formula)
            return r;
        lookup::Request req = weirCoefRequest(in, r);
        const bool chart = r.path == CoefPath::WesChart;
        if (chart) {
            // The low WES weir reads m/md off its chart at H0/Hd; the
            // magnifier comes with it unless a weir window opened this one.
            if (openedFromWeirWindow()) {
                req.magnifier = false;
            } else {
                // Here the magnifier is shown but its switch is disabled, unlike the button lookup
                // in coefLookup.
                req.magnifierEnabled = false;
                req.showMagnifier = true;
            }
        }
        const LookupOutcome got = runLookup(this, req);
        // A cancelled lookup, or one that hands back a value for another target, turns the run
        // into a refusal with an information message.
        if (!got.given || got.handBack.target != lookup::Target::WeirCoefM) {
            r.ok = false;
            r.refusalTitle = QStringLiteral("提示");
            r.refusalText = chart ? noChartResultText() : noLookupResultText();
            return r;
        }
        // The table value goes through tableCoefficient with the inputs before it becomes m.
        r.m = tableCoefficient(in, got.handBack.value);
        computed = r.m;
        return r;
    };
    steps.writeReport = [](const RunContext& run, const WeirCoefInput& in, const WeirCoefResult& r) {
        if (!r.ok)
            return CalcReport::nothing({r.refusalTitle, r.refusalText, MsgIcon::Information});
        ReportWriter rep;
        writeWeirCoefReport(rep, run.projectName, run.started, in, r.m);
        return CalcReport::text(rep);
    };
    // Only a completed run emits the coefficient; refused or cancelled runs emit nothing.
    if (m_frame.run(steps) != RunOutcome::Completed)
        return;
    // The reported m, for the window that opened this one.
    emit coefficientComputed(computed);
}

// ---------------------------------------------------------------------------
// Opening a project

void Frmm::CmdOpen_Click()
{
    WeirCoefProject p;
    const QString path =
        m_frame.open([&p](ProjectFileReader& r, QString* err) { return readWeirCoefProject(r, p, err); });
    // An empty path means nothing was opened, and the grid stays as it was.
    if (path.isEmpty())
        return;
    MSFlexGrid1->commitEdit();
    // The type handler lays out the rows and defaults first; the second choice then adds its row.
    Cbo1->setCurrentIndex(p.type);
    Cbo1_Click();
    if (p.secondIndex >= 0) {
        Cbo2->setCurrentIndex(p.secondIndex);
        Cbo2_Click();
    }
    // The stored texts overwrite the defaults, row by row from row 0.
    for (int row = 0; row < p.values.size(); ++row)
        MSFlexGrid1->setTextMatrix(row, 1, p.values[row]);
}
