#include "canals/frmjbd.h"

#include "canals/dhxpictures.h"
#include "canals/dhxreport.h"
#include "canals/core/jbdcalc.h"
#include "canals/jbdinput.h"
#include "canals/jbdlayout.h"
#include "canals/jbdlosspanel.h"
#include "canals/jbdproject.h"
#include "canals/jbdreport.h"
#include "platform/calcreport.h"
#include "platform/namedcontrol.h"
#include "platform/openproject.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/reportpage.h"
#include "platform/twips.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 300;  // twips

}  // namespace

FrmJBD::FrmJBD(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmJBD"));
    buildControls();
    Form_Load();
}

FrmJBD::~FrmJBD() = default;

void FrmJBD::buildControls()
{
    setWindowTitle(jbd::caption());
    m_bar = new ProjectBar(this);
    const ReportTabs tabs = makeReportTabs(this);
    SSTab1 = tabs.tabs;
    Fra[1] = tabs.inputPage;
    Fra[2] = tabs.reportPage;
    Txt2 = makeReportBox(Fra[2]);

    Frame1 = named<QGroupBox>(Fra[1], "Frame1", jbd::caseFrameCaption());
    auto* cases = new QHBoxLayout(Frame1);
    auto* group = new QButtonGroup(this);
    const QStringList captions = jbd::caseCaptions();
    for (int k = 0; k < 2; ++k) {
        Opt[k] = named<QRadioButton>(Frame1, QStringLiteral("Opt(%1)").arg(k), captions[k]);
        group->addButton(Opt[k], k);
        cases->addWidget(Opt[k]);
    }
    connect(group, &QButtonGroup::idClicked, this, &FrmJBD::Opt_Click);

    MSFlexGrid1 = named<ParamGrid>(Fra[1], "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    const QList<int> widths = jbd::paramColumnWidths();
    MSFlexGrid1->setupLabelValue(widths[0], widths[1], kRowHeight);
    MSFlexGrid1->setRows(jbd::ParamRows);
    MSFlexGrid1->setFixedWidth(twipsToPx(widths[0] + widths[1]) + 6);
    int height = MSFlexGrid1->frameWidth() * 2 + 2;
    for (int r = 0; r < jbd::ParamRows; ++r)
        height += MSFlexGrid1->rowHeight(r);
    MSFlexGrid1->setFixedHeight(height);

    Frame7 = createLossTablePanel(Fra[1]);

    FraPic = named<QGroupBox>(Fra[1], "FraPic", QStringLiteral("示意图"));
    auto* pic = new QVBoxLayout(FraPic);
    Image1 = named<QLabel>(FraPic, "Image1");
    Image1->setPixmap(QPixmap::fromImage(transitionFigure()));
    pic->addWidget(Image1);

    CmdOpen = named<QPushButton>(Fra[1], "CmdOpen", QStringLiteral("打开工程数据"));
    CmdCAL1 = named<QPushButton>(Fra[1], "CmdCAL1", QStringLiteral("开始计算"));

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(MSFlexGrid1);
    left->addWidget(Frame7, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(FraPic);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdOpen);
    buttons->addWidget(CmdCAL1);
    right->addLayout(buttons);
    auto* page = new QHBoxLayout(Fra[1]);
    page->addLayout(left);
    page->addLayout(right, 1);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(SSTab1, 1);
    outer->addWidget(m_bar);

    m_run = std::make_unique<RunChain>(this, CmdCAL1, m_bar, Txt2, jbd::projectExtension());
    m_run->setGrid(MSFlexGrid1);
    connect(CmdCAL1, &QPushButton::clicked, this, &FrmJBD::CmdCAL1_Click);
    connect(CmdOpen, &QPushButton::clicked, this, &FrmJBD::CmdOpen_Click);
}

void FrmJBD::Form_Load()
{
    m_bar->load(jbd::caption());
    Opt[jbd::Inlet]->setChecked(true);
    Opt_Click(jbd::Inlet);
}

int FrmJBD::caseIndex() const { return Opt[jbd::Outlet]->isChecked() ? jbd::Outlet : jbd::Inlet; }

void FrmJBD::Opt_Click(int)
{
    // A case switch puts back its labels and defaults: values typed before
    // are replaced.
    MSFlexGrid1->commitEdit();
    const int c = caseIndex();
    const QStringList labels = jbd::paramLabels(c);
    const QStringList defaults = jbd::paramDefaults(c);
    for (int r = 0; r < jbd::ParamRows; ++r) {
        MSFlexGrid1->setTextMatrix(r, 0, labels[r]);
        MSFlexGrid1->setTextMatrix(r, 1, defaults[r]);
    }
}

void FrmJBD::Cmd1_Click() { m_bar->chooseFolder(); }

void FrmJBD::CmdCAL1_Click()
{
    const int c = caseIndex();
    CalcSteps<TransitionInput, TransitionResult> steps;
    steps.writeProject = [&](ProjectFileWriter& w) {
        const GridColumns g = MSFlexGrid1->columns();
        writeOptionProject(w, {c, g.values}, g.labels);
    };
    steps.readInputs = [&](InputChecker& in, TransitionInput& t) {
        readTransitionGrid(c, MSFlexGrid1->columns(), in, t);
    };
    steps.compute = [](const TransitionInput& t) { return computeTransition(t); };
    steps.writeReport = [&](const RunContext& run, const TransitionInput&, const TransitionResult& r) {
        if (!r.ok)
            return CalcReport::nothing({QStringLiteral("提示"), r.error, MsgIcon::Exclamation});
        ReportWriter rep;
        writeTransitionReport(rep, run.projectName, run.started, c, MSFlexGrid1->columns(), r);
        CalcReport report = CalcReport::text(rep);
        if (!r.settled)
            report.stoppedPartWay({QStringLiteral("提示"),
                                   unsettledMessage(rep.lines().last(), run.reportPath),
                                   MsgIcon::Exclamation});
        return report;
    };
    m_run->run(steps);
}

void FrmJBD::CmdOpen_Click()
{
    MSFlexGrid1->commitEdit();
    OptionProject p;
    const QString path = openProject(this, *m_bar, jbd::projectExtension(),
                                     [&](ProjectFileReader& r, QString* err) {
                                         return readOptionProject(r, 2, jbd::ParamRows, p, err);
                                     });
    if (path.isEmpty())
        return;
    Opt[p.option]->setChecked(true);
    Opt_Click(p.option);
    for (int r = 0; r < jbd::ParamRows; ++r)
        MSFlexGrid1->setTextMatrix(r, 1, p.values[r]);
}
