#include "canals/frmtzita.h"

#include "canals/dhxpictures.h"
#include "canals/core/jbdproject.h"
#include "canals/core/tzitacalc.h"
#include "canals/core/tzitaparams.h"
#include "platform/captions.h"
#include "platform/calcreport.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

FrmTzita::FrmTzita(QWidget* parent)
    : QWidget(parent), m_frame(this, tzita::caption(), tzita::projectExtension())
{
    setObjectName(QStringLiteral("FrmTzita"));
    buildControls();
    Form_Load();
}

FrmTzita::~FrmTzita() = default;

void FrmTzita::buildControls()
{
    QFrame* input = m_frame.inputPage();
    m_frame.placeBarBelow();

    Frame1 = named<QGroupBox>(input, "Frame1", tzita::paramFrameCaption());
    auto* boxes = new QGridLayout(Frame1);
    const QStringList labels = tzita::labels(tzita::Dividing);
    for (int k = 0; k < tzita::BoxCount; ++k) {
        LblCS[k] = named<QLabel>(Frame1, QStringLiteral("LblCS(%1)").arg(k), labels[k]);
        TxtCS[k] = named<NumericLineEdit>(Frame1, QStringLiteral("TxtCS(%1)").arg(k));
        TxtCS[k]->setSelectAllMode(SelectAllMode::OnClick);
        TxtCS[k]->setFixedWidth(90);
        labelFor(LblCS[k], TxtCS[k]);
        boxes->addWidget(LblCS[k], k, 0);
        boxes->addWidget(TxtCS[k], k, 1);
    }

    Frame2 = named<QGroupBox>(input, "Frame2", tzita::caseFrameCaption());
    auto* cases = new QVBoxLayout(Frame2);
    auto* group = new QButtonGroup(this);
    const QStringList captions = tzita::caseCaptions();
    for (int k = 0; k < 2; ++k) {
        Opt[k] = named<QRadioButton>(Frame2, QStringLiteral("Opt(%1)").arg(k), captions[k]);
        group->addButton(Opt[k], k);
        cases->addWidget(Opt[k]);
    }
    connect(group, &QButtonGroup::idClicked, this, &FrmTzita::Opt_Click);

    Frame3 = named<QGroupBox>(input, "Frame3", tzita::pictureFrameCaption());
    auto* pics = new QVBoxLayout(Frame3);
    Image1 = named<QLabel>(Frame3, "Image1");
    Image1->setPixmap(compactPixmap(junctionPicture(false)));
    Image2 = named<QLabel>(Frame3, "Image2");
    Image2->setPixmap(compactPixmap(junctionPicture(true)));
    pics->addWidget(Image1);
    pics->addWidget(Image2);

    auto* left = new QVBoxLayout;
    left->addWidget(Frame2);
    left->addWidget(Frame1);
    left->addStretch(1);
    left->addWidget(m_frame.buttons());
    auto* page = new QHBoxLayout(input);
    page->addLayout(left);
    page->addWidget(Frame3);

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
}

void FrmTzita::Form_Load()
{
    m_frame.load(tzita::folderName());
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

void FrmTzita::Cmd1_Click() { m_frame.bar()->chooseFolder(); }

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
    m_frame.run(steps);
}

void FrmTzita::CmdOpen_Click()
{
    OptionProject p;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) {
        return readOptionProject(r, 2, tzita::BoxCount, p, err);
    });
    if (path.isEmpty())
        return;
    Opt[p.option]->setChecked(true);
    Opt_Click(p.option);
    for (int k = 0; k < tzita::BoxCount; ++k)
        TxtCS[k]->setText(p.values[k]);
}
