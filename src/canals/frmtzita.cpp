#include "canals/frmtzita.h"

#include "canals/dhxpictures.h"
#include "canals/jbdproject.h"
#include "canals/core/tzitacalc.h"
#include "canals/tzitalayout.h"
#include "platform/calcreport.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/openproject.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/reportpage.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

FrmTzita::FrmTzita(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmTzita"));
    buildControls();
    Form_Load();
}

FrmTzita::~FrmTzita() = default;

void FrmTzita::buildControls()
{
    setWindowTitle(tzita::caption());
    m_bar = new ProjectBar(this);
    const ReportTabs tabs = makeReportTabs(this);
    SSTab1 = tabs.tabs;
    Fra[1] = tabs.inputPage;
    Fra[2] = tabs.reportPage;
    Txt2 = makeReportBox(Fra[2]);

    Frame1 = named<QGroupBox>(Fra[1], "Frame1", tzita::paramFrameCaption());
    auto* boxes = new QGridLayout(Frame1);
    const QStringList labels = tzita::labels(tzita::Dividing);
    for (int k = 0; k < tzita::BoxCount; ++k) {
        LblCS[k] = named<QLabel>(Frame1, QStringLiteral("LblCS(%1)").arg(k), labels[k]);
        TxtCS[k] = named<NumericLineEdit>(Frame1, QStringLiteral("TxtCS(%1)").arg(k));
        TxtCS[k]->setSelectAllMode(SelectAllMode::OnClick);
        TxtCS[k]->setFixedWidth(90);
        boxes->addWidget(LblCS[k], k, 0);
        boxes->addWidget(TxtCS[k], k, 1);
    }

    Frame2 = named<QGroupBox>(Fra[1], "Frame2", tzita::caseFrameCaption());
    auto* cases = new QVBoxLayout(Frame2);
    auto* group = new QButtonGroup(this);
    const QStringList captions = tzita::caseCaptions();
    for (int k = 0; k < 2; ++k) {
        Opt[k] = named<QRadioButton>(Frame2, QStringLiteral("Opt(%1)").arg(k), captions[k]);
        group->addButton(Opt[k], k);
        cases->addWidget(Opt[k]);
    }
    connect(group, &QButtonGroup::idClicked, this, &FrmTzita::Opt_Click);

    Frame3 = named<QGroupBox>(Fra[1], "Frame3", tzita::pictureFrameCaption());
    auto* pics = new QVBoxLayout(Frame3);
    Image1 = named<QLabel>(Frame3, "Image1");
    Image1->setPixmap(QPixmap::fromImage(junctionPicture(false)));
    Image2 = named<QLabel>(Frame3, "Image2");
    Image2->setPixmap(QPixmap::fromImage(junctionPicture(true)));
    pics->addWidget(Image1);
    pics->addWidget(Image2);

    CmdOpen = named<QPushButton>(Fra[1], "CmdOpen", QStringLiteral("打开工程数据"));
    CmdCAL1 = named<QPushButton>(Fra[1], "CmdCAL1", QStringLiteral("开始计算"));

    auto* left = new QVBoxLayout;
    left->addWidget(Frame2);
    left->addWidget(Frame1);
    left->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdOpen);
    buttons->addWidget(CmdCAL1);
    left->addLayout(buttons);
    auto* page = new QHBoxLayout(Fra[1]);
    page->addLayout(left);
    page->addWidget(Frame3);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(SSTab1, 1);
    outer->addWidget(m_bar);

    m_run = std::make_unique<RunChain>(this, CmdCAL1, m_bar, Txt2, tzita::projectExtension());
    connect(CmdCAL1, &QPushButton::clicked, this, &FrmTzita::CmdCAL1_Click);
    connect(CmdOpen, &QPushButton::clicked, this, &FrmTzita::CmdOpen_Click);
}

void FrmTzita::Form_Load()
{
    m_bar->load(tzita::folderName());
    const QStringList defaults = tzita::defaults();
    for (int k = 0; k < tzita::BoxCount; ++k)
        TxtCS[k]->setText(defaults[k]);
    Opt[tzita::Dividing]->setChecked(true);
    Opt_Click(tzita::Dividing);
}

int FrmTzita::flowCase() const
{
    return Opt[tzita::Combining]->isChecked() ? tzita::Combining : tzita::Dividing;
}

QStringList FrmTzita::labels() const
{
    QStringList l;
    for (const QLabel* lb : LblCS)
        l << lb->text();
    return l;
}

QStringList FrmTzita::texts() const
{
    QStringList t;
    for (const NumericLineEdit* e : TxtCS)
        t << e->text();
    return t;
}

void FrmTzita::Opt_Click(int)
{
    LblCS[tzita::BoxQ]->setText(tzita::labels(flowCase())[tzita::BoxQ]);
}

void FrmTzita::Cmd1_Click() { m_bar->chooseFolder(); }

void FrmTzita::CmdCAL1_Click()
{
    const int flow = flowCase();
    CalcSteps<TBranchInput, TBranchResult> steps;
    steps.writeProject = [&](ProjectFileWriter& w) {
        writeOptionProject(w, {flow, texts()}, labels());
    };
    steps.readInputs = [&](InputChecker& in, TBranchInput& t) { readTBranchBoxes(flow, boxes(), in, t); };
    steps.compute = [](const TBranchInput& t) { return computeTBranch(t); };
    steps.writeReport = [&](const RunContext& run, const TBranchInput&, const TBranchResult& r) {
        const QString impossible = tzita::impossibleResult(r);
        if (!impossible.isEmpty())
            return CalcReport::nothing({QStringLiteral("提示"), impossible, MsgIcon::Exclamation});
        ReportWriter rep;
        writeTBranchReport(rep, run.projectName, run.started, flow, boxes(), r);
        return CalcReport::text(rep);
    };
    m_run->run(steps);
}

void FrmTzita::CmdOpen_Click()
{
    OptionProject p;
    const QString path = openProject(this, *m_bar, tzita::projectExtension(),
                                     [&](ProjectFileReader& r, QString* err) {
                                         return readOptionProject(r, 2, tzita::BoxCount, p, err);
                                     });
    if (path.isEmpty())
        return;
    Opt[p.option]->setChecked(true);
    Opt_Click(p.option);
    for (int k = 0; k < tzita::BoxCount; ++k)
        TxtCS[k]->setText(p.values[k]);
}
