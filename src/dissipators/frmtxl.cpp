#include "dissipators/frmtxl.h"

#include "dissipators/skijumppicture.h"
#include "platform/captions.h"
#include "platform/calcreport.h"
#include "platform/core/inputcheck.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/openproject.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/reportpage.h"
#include "platform/reportview.h"
#include "platform/uiservices.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

FrmTXL::FrmTXL(QWidget* parent) : QWidget(parent), m_frame(this, skijump::caption(), skijump::projectExtension())
{
    setObjectName(QStringLiteral("FrmTXL"));
    buildControls();
    Form_Load();
}

FrmTXL::~FrmTXL() = default;

void FrmTXL::buildControls()
{
    using namespace skijump;
    QFrame* input = m_frame.inputPage();
    // The report box stands in the group Frame5 of the report page.
    QFrame* reportPage = m_frame.reportPage();
    ReportView* report = m_frame.reportBox();
    reportPage->layout()->removeWidget(report);
    Frame5 = named<QGroupBox>(reportPage, "Frame5");
    reportPage->layout()->addWidget(Frame5);
    report->setParent(Frame5);
    (new QVBoxLayout(Frame5))->addWidget(report);

    FraCS = named<QGroupBox>(input, "FraCS", QStringLiteral("基本参数"));
    auto* rows = new QGridLayout(FraCS);
    for (int k = 0; k < BoxCount; ++k) {
        LblCS[k] = named<QLabel>(FraCS, QStringLiteral("LblCS(%1)").arg(k), boxLabel(k));
        TxtCS[k] = named<NumericLineEdit>(FraCS, QStringLiteral("TxtCS(%1)").arg(k));
        TxtCS[k]->setSelectAllMode(SelectAllMode::OnClick);
        TxtCS[k]->installEventFilter(this);
        labelFor(LblCS[k], TxtCS[k]);
        // Two columns of four boxes.
        rows->addWidget(LblCS[k], k % 4, (k / 4) * 2);
        rows->addWidget(TxtCS[k], k % 4, (k / 4) * 2 + 1);
    }
    rows->addWidget(m_frame.buttons(), 4, 0, 1, 4);

    Frame2 = named<QGroupBox>(input, "Frame2", QStringLiteral("示意图"));
    Pic1 = named<QLabel>(Frame2, "Pic1");
    Pic1->setPixmap(compactPixmap(skiJumpDiagram()));
    (new QVBoxLayout(Frame2))->addWidget(Pic1, 0, Qt::AlignCenter);

    auto* page = new QVBoxLayout(input);
    page->addWidget(FraCS);
    page->addWidget(Frame2, 1);

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
}

void FrmTXL::Form_Load()
{
    for (int k = 0; k < skijump::BoxCount; ++k)
        TxtCS[k]->setText(skijump::boxDefault(k));
    m_frame.bar()->nameBox()->setText(skijump::defaultProjectName());
    m_frame.load(skijump::folderName());
}

bool FrmTXL::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < skijump::BoxCount; ++k)
            if (watched == TxtCS[k])
                TxtCS_Click(k);
    }
    return QWidget::eventFilter(watched, event);
}

void FrmTXL::TxtCS_Click(int index)
{
    // Only the scour coefficient has a tip: the rock classes and their K.
    if (index == skijump::ScourBox)
        m_frame.tips().arm(TxtCS[index], 420, skijump::scourTipText());
}

QStringList FrmTXL::texts() const
{
    QStringList t;
    for (const NumericLineEdit* box : TxtCS)
        t << box->text();
    return t;
}

void FrmTXL::CmdCAL1_Click()
{
    const QStringList typed = texts();
    CalcSteps<SkiJumpInput, SkiJumpResult> steps;
    steps.writeProject = [&](ProjectFileWriter& w) { writeSkiJumpProject(w, typed); };
    steps.readInputs = [&](InputChecker& c, SkiJumpInput& in) { readSkiJumpBoxes(typed, c, in); };
    steps.compute = [](const SkiJumpInput& in) { return computeSkiJump(in); };
    steps.writeReport = [&](const RunContext& run, const SkiJumpInput&, const SkiJumpResult& r) {
        if (r.status != SkiJumpStatus::Ok)
            return CalcReport::nothing({QStringLiteral("提示"), skiJumpStatusText(r), MsgIcon::Information});
        ReportWriter rep;
        writeSkiJumpReport(rep, run.projectName, run.started, typed, r);
        return CalcReport::text(rep);
    };
    m_frame.run(steps);
}

void FrmTXL::CmdOpen_Click()
{
    QStringList p;
    const QString path =
        m_frame.open([&](ProjectFileReader& r, QString* err) { return readSkiJumpProject(r, p, err); });
    if (path.isEmpty())
        return;
    for (int k = 0; k < skijump::BoxCount; ++k)
        TxtCS[k]->setText(p.value(k));
}
