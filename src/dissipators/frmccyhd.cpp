#include "dissipators/frmccyhd.h"

#include "dissipators/core/ccyform.h"
#include "outlets/dxlpictures.h"
#include "platform/calcreport.h"
#include "platform/core/gridreader.h"
#include "platform/core/inputcheck.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/openproject.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/reportpage.h"
#include "platform/twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 308;  // twips
}

FrmCCYHD::FrmCCYHD(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCCYHD"));
    buildControls();
    Form_Load();
}

FrmCCYHD::~FrmCCYHD() = default;

void FrmCCYHD::buildControls()
{
    setWindowTitle(ccy::caption());
    m_bar = new ProjectBar(this);
    CmdOpen = named<QPushButton>(this, "CmdOpen", QStringLiteral("打开工程数据"));
    m_bar->layout()->addWidget(CmdOpen);

    const ReportTabs tabs = makeReportTabs(this);
    SSTab1 = tabs.tabs;
    SSTab1->setTabText(0, QStringLiteral("基本参数"));
    Fra[1] = tabs.inputPage;
    Fra[2] = tabs.reportPage;
    Txt2 = makeReportBox(Fra[2]);

    MSFlexGrid1 = named<ParamGrid>(Fra[1], "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    MSFlexGrid1->setFixedWidth(twipsToPx(2500 + 1500) + 4);
    MSFlexGrid1->setMinimumHeight(twipsToPx(kRowHeight) * ccy::RowCount + 6);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmCCYHD::MSFlexGrid1_Click);
    CmdCAL1 = named<QPushButton>(Fra[1], "CmdCAL1", QStringLiteral("开始计算"));

    FraPic = named<QGroupBox>(Fra[1], "FraPic", QStringLiteral("示意图"));
    Image1 = named<QLabel>(FraPic, "Image1");
    Image1->setPixmap(QPixmap::fromImage(spillwayDiagram()));
    (new QVBoxLayout(FraPic))->addWidget(Image1, 0, Qt::AlignCenter);

    auto* left = new QVBoxLayout;
    left->addWidget(MSFlexGrid1);
    left->addWidget(CmdCAL1);
    left->addStretch();
    auto* page = new QHBoxLayout(Fra[1]);
    page->addLayout(left);
    page->addWidget(FraPic, 1);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_bar);
    outer->addWidget(SSTab1, 1);

    m_run = std::make_unique<RunChain>(this, CmdCAL1, m_bar, Txt2, ccy::projectExtension());
    m_run->setGrid(MSFlexGrid1);
    connect(CmdCAL1, &QPushButton::clicked, this, &FrmCCYHD::CmdCAL1_Click);
    connect(CmdOpen, &QPushButton::clicked, this, &FrmCCYHD::CmdOpen_Click);
}

void FrmCCYHD::Form_Load()
{
    ParamGrid* g = MSFlexGrid1;
    g->setupLabelValue(2500, 1500, kRowHeight);
    g->setRows(ccy::RowCount);
    g->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    for (int row = 0; row < ccy::RowCount; ++row) {
        g->setTextMatrix(row, 0, ccy::rowLabel(row));
        g->setTextMatrix(row, 1, ccy::rowDefault(row));
    }
    if (g->editor())
        g->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    m_bar->load(ccy::folderName());
}

void FrmCCYHD::MSFlexGrid1_Click(int row, int)
{
    // Only the end depth carries a hint: how it relates to the critical depth.
    if (MSFlexGrid1->editor())
        MSFlexGrid1->editor()->setToolTip(row == ccy::row::H0 ? ccy::h0Tip() : QString());
}

void FrmCCYHD::CmdCAL1_Click()
{
    // The grid as it stands once the run chain has written an open edit back.
    GridColumns typed;
    CalcSteps<SpillwayInput, SpillwayResult> steps;
    steps.writeProject = [&](ProjectFileWriter& w) {
        typed = MSFlexGrid1->columns();
        writeSpillwayProject(w, typed.values);
    };
    steps.readInputs = [&](InputChecker& c, SpillwayInput& in) { readSpillwayGrid(typed, c, in); };
    steps.compute = [](const SpillwayInput& in) { return computeSpillway(in); };
    steps.writeReport = [&](const RunContext& run, const SpillwayInput&, const SpillwayResult& r) {
        if (r.status == SpillwayStatus::NoCriticalDepth)
            return CalcReport::nothing({QStringLiteral("提示"), spillwayTroubleText(r), MsgIcon::Information});
        ReportWriter rep;
        writeSpillwayReport(rep, run.projectName, run.started, typed.values, r);
        CalcReport report = CalcReport::text(rep);
        if (r.status != SpillwayStatus::Ok)
            report.stoppedPartWay({QStringLiteral("提示"), spillwayTroubleText(r), MsgIcon::Information});
        return report;
    };
    m_run->run(steps);
}

void FrmCCYHD::CmdOpen_Click()
{
    QStringList cells;
    const QString path = openProject(this, *m_bar, ccy::projectExtension(),
                                     [&](ProjectFileReader& r, QString* err) {
                                         return readSpillwayProject(r, cells, err);
                                     });
    if (path.isEmpty())
        return;
    MSFlexGrid1->commitEdit();
    for (int row = 0; row < ccy::RowCount; ++row)
        MSFlexGrid1->setTextMatrix(row, 1, cells.value(row));
}
