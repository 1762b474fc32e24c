#include "dissipators/frmdxl.h"

#include "dissipators/dxlpictures.h"
#include "dissipators/core/skijumpparams.h"
#include "platform/captions.h"
#include "platform/handbookpictures.h"
#include "platform/calcreport.h"
#include "platform/core/inputcheck.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/openproject.h"
#include "platform/pictureoverlay.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/reportpage.h"
#include "platform/uiservices.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

FrmDXL::FrmDXL(QWidget* parent) : QWidget(parent), m_frame(this, dxl::caption(), dxl::projectExtension())
{
    setObjectName(QStringLiteral("FrmDXL"));
    buildControls();
    Form_Load();
}

FrmDXL::~FrmDXL() = default;

void FrmDXL::buildControls()
{
    using namespace dxl;
    QFrame* input = m_frame.inputPage();

    FraCS = named<QGroupBox>(input, "FraCS", QStringLiteral("基本参数"));
    auto* rows = new QGridLayout(FraCS);
    for (int k = 0; k < BoxCount; ++k) {
        LblCS[k] = named<QLabel>(FraCS, QStringLiteral("LblCS(%1)").arg(k), boxLabel(k));
        TxtCS[k] = named<NumericLineEdit>(FraCS, QStringLiteral("TxtCS(%1)").arg(k));
        TxtCS[k]->setSelectAllMode(SelectAllMode::OnClick);
        // Wide enough for a value such as "1234.567" to show whole.
        TxtCS[k]->setMinimumWidth(TxtCS[k]->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
        labelFor(LblCS[k], TxtCS[k]);
        rows->addWidget(LblCS[k], k, 0);
        rows->addWidget(TxtCS[k], k, 1);
    }
    TxtCS[EpsBox]->setToolTip(contractionTip());
    Command1 = named<QPushButton>(FraCS, "Command1", QStringLiteral("适应于高坝"));
    Command2 = named<QPushButton>(FraCS, "Command2", QStringLiteral("适应于低堰"));
    rows->addWidget(Command1, PhiBox, 2);
    rows->addWidget(Command2, PhiBox, 3);

    Frame4 = named<QGroupBox>(input, "Frame4", QStringLiteral("消能结构类型"));
    auto* types = new QVBoxLayout(Frame4);
    for (int k = 0; k < TypeCount; ++k) {
        Opt1[k] = named<QRadioButton>(Frame4, QStringLiteral("Opt1(%1)").arg(k), typeName(k));
        types->addWidget(Opt1[k]);
        connect(Opt1[k], &QRadioButton::clicked, this, [this, k] { Opt1_Click(k); });
    }
    Frame3 = named<QGroupBox>(input, "Frame3", QStringLiteral("泄流情况选择"));
    auto* cases = new QVBoxLayout(Frame3);
    for (int k = 0; k < CaseCount; ++k) {
        Opt2[k] = named<QRadioButton>(Frame3, QStringLiteral("Opt2(%1)").arg(k), caseName(k));
        cases->addWidget(Opt2[k]);
        connect(Opt2[k], &QRadioButton::clicked, this, [this, k] { Opt2_Click(k); });
    }

    Frame2 = named<QGroupBox>(input, "Frame2", QStringLiteral("示意图"));
    auto* pics = new QVBoxLayout(Frame2);
    for (int k = 0; k < TypeCount; ++k) {
        // Drawn when its basin type is first chosen: one of them shows.
        Pic1[k] = new LazyPicture(Frame2, [k] { return basinDiagram(BasinType(k)); });
        Pic1[k]->setObjectName(QStringLiteral("Pic1(%1)").arg(k));
        pics->addWidget(Pic1[k], 0, Qt::AlignCenter);
    }


    auto* side = new QVBoxLayout;
    side->addWidget(Frame4);
    side->addWidget(Frame3);
    side->addStretch();
    side->addWidget(m_frame.buttons());
    auto* top = new QHBoxLayout;
    top->addWidget(FraCS, 1);
    top->addLayout(side);
    auto* page = new QVBoxLayout(input);
    page->addLayout(top);
    page->addWidget(Frame2, 1);

    // The table of φ for low weirs, over the input page until clicked.
    Picture2 = named<QFrame>(input, "Picture2");
    Picture2->setFrameShape(QFrame::Box);
    Picture2->setAutoFillBackground(true);
    Picture2->setToolTip(QStringLiteral("点击返回"));
    auto* tableBox = new QVBoxLayout(Picture2);
    Label2 = named<QLabel>(Picture2, "Label2", QStringLiteral("低堰情况的泄水建筑物流速系数φ"));
    // Drawn when the table is first opened.
    auto* table = new LazyPicture(Picture2, lowWeirPhiTableSize(), &lowWeirPhiTable);
    describePicture(table, QStringLiteral("流速系数φ值表"), lowWeirPhiTableText());  // its values, read as text
    tableBox->addStretch();
    tableBox->addWidget(Label2, 0, Qt::AlignCenter);
    tableBox->addWidget(table, 0, Qt::AlignCenter);
    tableBox->addStretch();
    Picture2->setAccessibleName(Label2->text());
    Picture2->hide();
    // Closed by a click or by Esc, Enter or Space.
    makePictureOverlay(Picture2, PictureOverlay::CloseClick::LeftRelease);

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Command1, &QPushButton::clicked, this, &FrmDXL::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmDXL::Command2_Click);
}

void FrmDXL::Form_Load()
{
    for (int k = 0; k < dxl::BoxCount; ++k)
        TxtCS[k]->setText(dxl::boxDefault(k));
    Opt1[0]->setChecked(true);
    Opt1_Click(0);
    Opt2[0]->setChecked(true);
    Opt2_Click(0);
    m_frame.load(skijump::folderName());
}

int FrmDXL::selectedType() const
{
    for (int k = 0; k < dxl::TypeCount; ++k)
        if (Opt1[k]->isChecked())
            return k;
    return 0;
}

int FrmDXL::selectedCase() const { return Opt2[1]->isChecked() ? 1 : 0; }

void FrmDXL::Opt1_Click(int index)
{
    using namespace dxl;
    const BasinType type = BasinType(index);
    for (int k : {PhiOutBox, Phi1Box, MBox}) {
        const bool shown = boxUsed(k, type, false);
        LblCS[k]->setVisible(shown);
        TxtCS[k]->setVisible(shown);
    }
    for (int k = 0; k < TypeCount; ++k)
        Pic1[k]->setVisible(k == index);
}

void FrmDXL::Opt2_Click(int index)
{
    for (int k : {dxl::EBox, dxl::EpsBox}) {
        LblCS[k]->setVisible(index == 1);
        TxtCS[k]->setVisible(index == 1);
    }
}

void FrmDXL::Command1_Click()
{
    using namespace dxl;
    InputChecker c;
    const float E0 = c.number(boxLabel(E0Box), TxtCS[E0Box]->text(), Need::Positive);
    const float Q = c.number(boxLabel(QBox), TxtCS[QBox]->text(), Need::Positive);
    const float B = c.number(boxLabel(BBox), TxtCS[BBox]->text(), Need::Positive);
    if (!c.ok()) {
        showMessage(this, InputChecker::title(), c.message());
        return;
    }
    float phi = 0;
    if (!highDamPhi(E0, Q, B, phi)) {
        showMessage(this, InputChecker::title(),
                    QStringLiteral("按“%1”、“%2”与“%3”，高坝的流速系数φ无实数解，请重新输入！")
                        .arg(boxLabel(E0Box), boxLabel(QBox), boxLabel(BBox)));
        return;
    }
    TxtCS[PhiBox]->setText(numfmt::f3(phi));
}

void FrmDXL::Command2_Click()
{
    Picture2->setGeometry(m_frame.inputPage()->rect().adjusted(8, 8, -8, -8));
    Picture2->raise();
    Picture2->show();
}

BasinProject FrmDXL::project() const
{
    BasinProject p;
    p.type = selectedType();
    p.gateCase = selectedCase();
    for (const NumericLineEdit* box : TxtCS)
        p.texts << box->text();
    return p;
}

void FrmDXL::CmdCAL1_Click()
{
    const BasinProject p = project();
    CalcSteps<BasinInput, BasinResult> steps;
    steps.writeProject = [&](ProjectFileWriter& w) { writeBasinProject(w, p); };
    steps.readInputs = [&](InputChecker& c, BasinInput& in) {
        readBasinBoxes(p.texts, BasinType(p.type), p.gateCase == 1, c, in);
    };
    steps.compute = [](const BasinInput& in) { return designBasin(in); };
    steps.writeReport = [&](const RunContext& run, const BasinInput&, const BasinResult& r) {
        ReportWriter rep;
        writeBasinReport(rep, run.projectName, run.started, p, r);
        CalcReport report = CalcReport::text(rep);
        if (!r.ok())
            report.stoppedPartWay({QStringLiteral("提示"), basinTroubleText(r), MsgIcon::Information});
        return report;
    };
    m_frame.run(steps);
}

void FrmDXL::CmdOpen_Click()
{
    BasinProject p;
    const QString path =
        m_frame.open([&](ProjectFileReader& r, QString* err) { return readBasinProject(r, p, err); });
    if (path.isEmpty())
        return;
    Opt1[p.type]->setChecked(true);
    Opt1_Click(p.type);
    Opt2[p.gateCase]->setChecked(true);
    Opt2_Click(p.gateCase);
    for (int k = 0; k < dxl::BoxCount; ++k)
        TxtCS[k]->setText(p.texts.value(k));
}
