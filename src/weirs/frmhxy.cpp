#include "weirs/frmhxy.h"
#include "platform/captions.h"
#include "platform/reportview.h"

#include "weirs/planweirpictures.h"
#include "platform/calcreport.h"
#include "platform/core/inputcheck.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/reportpage.h"
#include "platform/uiservices.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

FrmHXY::FrmHXY(PlanWeirKind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind),
      m_frame(this, planweir::caption(kind), planweir::projectExtension(kind))
{
    setObjectName(planweir::windowName(kind));
    buildControls();
    Form_Load();
}

FrmHXY::~FrmHXY() = default;

void FrmHXY::buildControls()
{
    using namespace planweir;
    TabStrip1 = m_frame.tabs();
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setTabText(0, QStringLiteral("数据输入"));
    TabStrip1->setTabText(1, QStringLiteral("计算结果"));
    Fra[1] = m_frame.inputPage();
    Fra[2] = m_frame.reportPage();
    // The report box sits in a "计算说明书" group on its page.
    ReportView* report = m_frame.reportBox();
    Fra[2]->layout()->removeWidget(report);
    auto* reportFrame = new QGroupBox(QStringLiteral("计算说明书"), Fra[2]);
    Fra[2]->layout()->addWidget(reportFrame);
    (new QVBoxLayout(reportFrame))->addWidget(report);

    auto* targets = new QButtonGroup(this);
    auto* optRow = new QHBoxLayout;
    for (int k = 0; k < 2; ++k) {
        Opt[k] = named<QRadioButton>(Fra[1], QStringLiteral("Opt(%1)").arg(k), targetCaption(k));
        targets->addButton(Opt[k], k);
        optRow->addWidget(Opt[k]);
    }
    optRow->addStretch();
    connect(targets, &QButtonGroup::idClicked, this, [this] { Opt_Click(); });

    FraCS = named<QGroupBox>(Fra[1], "FraCS", QStringLiteral("参数输入"));
    auto* rows = new QGridLayout(FraCS);
    for (int k = 0; k < BoxCount; ++k) {
        Lblhxy[k] = named<QLabel>(FraCS, QStringLiteral("Lblhxy(%1)").arg(k));
        TxtCS[k] = named<NumericLineEdit>(FraCS, QStringLiteral("TxtCS(%1)").arg(k));
        TxtCS[k]->setSelectAllMode(SelectAllMode::OnClick);
        labelFor(Lblhxy[k], TxtCS[k]);
    }
    Cmd2 = makeCellButton(FraCS, QStringLiteral("Cmd2"), QString(), QStyle::SP_FileDialogInfoView);
    Cmd2->show();
    for (int line = 0; line < BoxCount; ++line) {
        const int k = screenOrder()[line];
        rows->addWidget(Lblhxy[k], line, 0);
        if (k == CoefBox) {
            // The coefficient row has a narrower box and the table button.
            auto* cell = new QHBoxLayout;
            cell->addWidget(TxtCS[k], 1);
            cell->addWidget(Cmd2);
            rows->addLayout(cell, line, 1);
        } else {
            rows->addWidget(TxtCS[k], line, 1);
        }
    }
    connect(Cmd2, &QToolButton::clicked, this, &FrmHXY::Cmd2_Click);

    FraPic = named<QGroupBox>(Fra[1], "FraPic", QStringLiteral("示意图"));
    Image1 = named<QLabel>(FraPic, "Image1");
    Image1->setPixmap(compactPixmap(planWeirDiagram(m_kind)));
    (new QVBoxLayout(FraPic))->addWidget(Image1, 0, Qt::AlignCenter);

    auto* left = new QVBoxLayout;
    left->addLayout(optRow);
    left->addWidget(FraCS);
    left->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(FraPic);
    auto* page = new QVBoxLayout(Fra[1]);
    page->addLayout(body, 1);
    page->addWidget(m_frame.buttons());

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
}

void FrmHXY::Form_Load()
{
    using namespace planweir;
    for (int k = 0; k < BoxCount; ++k) {
        Lblhxy[k]->setText(boxLabel(m_kind, k, 0));
        TxtCS[k]->setText(boxDefault(m_kind, k, 0));
    }
    // The table button beside the coefficient's box shows that coefficient's
    // table: it is heard by the coefficient's label.
    Cmd2->setAccessibleName(heardCaption(Lblhxy[CoefBox]->text()));
    m_frame.load(caption(m_kind));
    TabStrip1->setCurrentIndex(0);
    Opt[0]->setChecked(true);
    Opt_Click();
}

int FrmHXY::target() const { return Opt[1]->isChecked() ? 1 : 0; }

void FrmHXY::Opt_Click()
{
    // Choosing a target puts that target's default into row 1, whatever
    // the box held.
    const int t = target();
    Lblhxy[planweir::KnownBox]->setText(planweir::boxLabel(m_kind, planweir::KnownBox, t));
    TxtCS[planweir::KnownBox]->setText(planweir::boxDefault(m_kind, planweir::KnownBox, t));
}

void FrmHXY::Cmd2_Click() { m_frame.tips().arm(Cmd2, 400, planweir::tipText(m_kind)); }

PlanWeirBoxes FrmHXY::boxes() const
{
    PlanWeirBoxes b;
    b.target = target();
    for (const NumericLineEdit* box : TxtCS)
        b.texts << box->text();
    return b;
}

void FrmHXY::CmdCAL1_Click()
{
    const PlanWeirBoxes typed = boxes();
    CalcSteps<PlanWeirInput, PlanWeirResult> steps;
    steps.writeProject = [&](ProjectFileWriter& w) { writePlanWeirProject(w, m_kind, typed); };
    steps.readInputs = [&](InputChecker& c, PlanWeirInput& in) { readPlanWeirBoxes(m_kind, typed, c, in); };
    steps.compute = [](const PlanWeirInput& in) { return computePlanWeir(in); };
    steps.writeReport = [&](const RunContext& run, const PlanWeirInput& in, const PlanWeirResult& r) {
        if (r.status != PlanWeirStatus::Ok)
            return CalcReport::nothing({QStringLiteral("提示"), planWeirStatusText(in, r), MsgIcon::Information});
        ReportWriter rep;
        writePlanWeirReport(rep, m_kind, run.projectName, run.started, typed, r);
        return CalcReport::text(rep);
    };
    m_frame.run(steps);
}

void FrmHXY::CmdOpen_Click()
{
    PlanWeirBoxes p;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) {
        return readPlanWeirProject(r, p, err);
    });
    if (path.isEmpty())
        return;
    Opt[p.target]->setChecked(true);
    Opt_Click();
    for (int k = 0; k < planweir::BoxCount; ++k)
        TxtCS[k]->setText(p.text(k));
}
