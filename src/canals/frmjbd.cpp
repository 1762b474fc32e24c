/*
 * Builds the transition window on the shared calculator frame: a two-option case group, a
 * two-column parameter grid, the loss-table panel and a figure, with the frame's compute and open
 * actions tied to this window's handlers. The checked case drives everything. Opt_Click refills
 * the grid's labels and defaults for it. CmdCAL1_Click reads the grid for that case, computes, and
 * hands the report to the frame's run. CmdOpen_Click restores the saved case before putting back
 * the saved values, because Opt_Click overwrites column 1 with defaults.
 */
#include "canals/frmjbd.h"

#include "canals/dhxpictures.h"
#include "canals/core/dhxreport.h"
#include "canals/core/jbdcalc.h"
#include "canals/core/jbdinput.h"
#include "canals/core/jbdparams.h"
#include "canals/jbdlosspanel.h"
#include "canals/core/jbdproject.h"
#include "canals/core/jbdreport.h"
#include "platform/calcreport.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/twips.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Height of each parameter-grid row, in twips like the column widths; the grid's fixed height
// below is summed from these rows.
constexpr int kRowHeight = 300;  // twips

}  // namespace

FrmJBD::FrmJBD(QWidget* parent) : QWidget(parent), m_frame(this, jbd::caption(), jbd::projectExtension())
{
    setObjectName(QStringLiteral("FrmJBD"));
    buildControls();
    Form_Load();
}

FrmJBD::~FrmJBD() = default;

void FrmJBD::buildControls()
{
    QFrame* input = m_frame.inputPage();
    m_frame.placeBarBelow();

    Frame1 = named<QGroupBox>(input, "Frame1", jbd::caseFrameCaption());
    auto* cases = new QHBoxLayout(Frame1);
    auto* group = new QButtonGroup(this);
    const QStringList captions = jbd::caseCaptions();
    for (int k = 0; k < 2; ++k) {
        Opt[k] = named<QRadioButton>(Frame1, QStringLiteral("Opt(%1)").arg(k), captions[k]);
        group->addButton(Opt[k], k);
        cases->addWidget(Opt[k]);
    }
    connect(group, &QButtonGroup::idClicked, this, &FrmJBD::Opt_Click);

    MSFlexGrid1 = named<ParamGrid>(input, "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    const QList<int> widths = jbd::paramColumnWidths();
    MSFlexGrid1->setupLabelValue(widths[0], widths[1], kRowHeight);
    MSFlexGrid1->setRows(jbd::ParamRows);
    // The grid is sized to show both columns and every parameter row with no scrolling: the twip
    // widths are converted to pixels, and the height adds the frame on both sides to the sum of
    // the row heights.
    MSFlexGrid1->setFixedWidth(twipsToPx(widths[0] + widths[1]) + 6);
    int height = MSFlexGrid1->frameWidth() * 2 + 2;
    for (int r = 0; r < jbd::ParamRows; ++r)
        height += MSFlexGrid1->rowHeight(r);
    MSFlexGrid1->setFixedHeight(height);

    Frame7 = createLossTablePanel(input);

    FraPic = named<QGroupBox>(input, "FraPic", QStringLiteral("示意图"));
    auto* pic = new QVBoxLayout(FraPic);
    Image1 = named<QLabel>(FraPic, "Image1");
    Image1->setPixmap(compactPixmap(transitionFigure()));
    pic->addWidget(Image1);

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(MSFlexGrid1);
    // Only the loss panel takes the left column's spare height; the case group and the grid keep
    // their natural sizes.
    left->addWidget(Frame7, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(FraPic);
    right->addStretch(1);
    right->addWidget(m_frame.buttons());
    auto* page = new QHBoxLayout(input);
    page->addLayout(left);
    page->addLayout(right, 1);

    // The case group is wired to Opt_Click through idClicked, and compute and open go to this
    // window's handlers, so the frame's buttons run the same code as the named handlers.
    m_frame.addGrid(MSFlexGrid1);
    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
}

void FrmJBD::Form_Load()
{
    m_frame.load(jbd::caption());
    // Checking a button in code does not emit idClicked, so Opt_Click is called directly to fill
    // the grid with the inlet case's labels and defaults.
    Opt[jbd::optionIndex(jbd::TransitionCase::Inlet)]->setChecked(true);
    Opt_Click(jbd::optionIndex(jbd::TransitionCase::Inlet));
}

jbd::TransitionCase FrmJBD::transitionCase() const
{
    // Inlet is the answer whenever the outlet option is not checked, including when neither is.
    return Opt[jbd::optionIndex(jbd::TransitionCase::Outlet)]->isChecked() ? jbd::TransitionCase::Outlet
                                                                          : jbd::TransitionCase::Inlet;
}

void FrmJBD::Opt_Click(int)
{
    // A case switch puts back its labels and defaults: values typed before
    // are replaced.
    MSFlexGrid1->commitEdit();
    // The grid is committed before this line, so a half-typed value is taken in first and then
    // replaced along with the rest.
    const jbd::TransitionCase c = transitionCase();
    const QStringList labels = jbd::paramLabels(c);
    const QStringList defaults = jbd::paramDefaults(c);
    for (int r = 0; r < jbd::ParamRows; ++r) {
        MSFlexGrid1->setTextMatrix(r, 0, labels[r]);
        MSFlexGrid1->setTextMatrix(r, 1, defaults[r]);
    }
}

void FrmJBD::Cmd1_Click() { m_frame.bar()->chooseFolder(); }

void FrmJBD::CmdCAL1_Click()
{
    // The case is read once here, and the step lambdas capture it by reference, so the whole run
    // uses one case; the lambdas are only valid while m_frame.run below executes.
    const jbd::TransitionCase c = transitionCase();
    CalcSteps<TransitionInput, TransitionResult> steps;
    steps.writeProject = [&](ProjectFileWriter& w) {
        const GridColumns g = MSFlexGrid1->columns();
        // The project stores the option index with the value column, followed by the label column.
        writeOptionProject(w, {jbd::optionIndex(c), g.values}, g.labels);
    };
    steps.readInputs = [&](InputChecker& in, TransitionInput& t) {
        readTransitionGrid(c, MSFlexGrid1->columns(), in, t);
    };
    steps.compute = [](const TransitionInput& t) { return computeTransition(t); };
    steps.writeReport = [&](const RunContext& run, const TransitionInput&, const TransitionResult& r) {
        // A failed computation writes no report and only shows its error as a prompt.
        if (!r.ok)
            return CalcReport::nothing({QStringLiteral("提示"), r.error, MsgIcon::Exclamation});
        ReportWriter rep;
        writeTransitionReport(rep, run.projectName, run.started, c, MSFlexGrid1->columns(), r);
        CalcReport report = CalcReport::text(rep);
        // An unsettled result keeps the full report but marks it as stopped part-way, with a
        // message built from the report's last line and its path.
        if (!r.settled)
            report.stoppedPartWay({QStringLiteral("提示"),
                                   unsettledMessage(rep.lines().last(), run.reportPath),
                                   MsgIcon::Exclamation});
        return report;
    };
    m_frame.run(steps);
}

void FrmJBD::CmdOpen_Click()
{
    OptionProject p;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) {
        return readOptionProject(r, 2, jbd::ParamRows, p, err);
    });
    if (path.isEmpty())
        return;
    // The case is restored before the values because Opt_Click resets column 1 to defaults; in the
    // other order, the saved values would be lost.
    Opt[p.option]->setChecked(true);
    Opt_Click(p.option);
    for (int r = 0; r < jbd::ParamRows; ++r)
        MSFlexGrid1->setTextMatrix(r, 1, p.values[r]);
}
