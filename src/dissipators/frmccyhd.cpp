#include "dissipators/frmccyhd.h"

#include "dissipators/core/ccyparams.h"
#include "dissipators/dxlpictures.h"
#include "platform/calcreport.h"
#include "platform/core/gridreader.h"
#include "platform/core/inputcheck.h"
#include "platform/core/paramtable.h"
#include "platform/lazypicture.h"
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
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 308;  // twips
}

FrmCCYHD::FrmCCYHD(QWidget* parent)
    : QWidget(parent), m_frame(this, ccy::caption(), ccy::projectExtension())
{
    setObjectName(QStringLiteral("FrmCCYHD"));
    buildControls();
    Form_Load();
}

FrmCCYHD::~FrmCCYHD() = default;

void FrmCCYHD::buildControls()
{
    m_frame.tabs()->setTabText(0, QStringLiteral("基本参数"));
    QWidget* page = m_frame.inputPage();
    MSFlexGrid1 = m_frame.addGrid(page, "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    MSFlexGrid1->setFixedWidth(twipsToPx(2500 + 1500) + 4);
    MSFlexGrid1->setMinimumHeight(twipsToPx(kRowHeight) * ccy::RowCount + 6);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmCCYHD::MSFlexGrid1_Click);

    FraPic = named<QGroupBox>(page, "FraPic", QStringLiteral("示意图"));
    Image1 = named<QLabel>(FraPic, "Image1");
    Image1->setPixmap(compactPixmap(spillwayDiagram()));
    (new QVBoxLayout(FraPic))->addWidget(Image1, 0, Qt::AlignCenter);

    auto* left = new QVBoxLayout;
    left->addWidget(MSFlexGrid1);
    left->addWidget(m_frame.buttons());
    left->addStretch();
    auto* row = new QHBoxLayout(page);
    row->addLayout(left);
    row->addWidget(FraPic, 1);

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
}

void FrmCCYHD::Form_Load()
{
    ParamGrid* g = MSFlexGrid1;
    g->setupLabelValue(2500, 1500, kRowHeight);
    g->setRows(ccy::RowCount);
    g->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    showParams(g, ccy::spillwayParams(), ccy::spillwayKeys());
    if (g->editor())
        g->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    m_frame.load(ccy::folderName());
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
    m_frame.run(steps);
}

void FrmCCYHD::CmdOpen_Click()
{
    QStringList cells;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) {
        return readSpillwayProject(r, cells, err);
    });
    if (path.isEmpty())
        return;
    ParamValues values;
    const QStringList keys = ccy::spillwayKeys();
    for (int k = 0; k < keys.size(); ++k)
        values.set(keys[k], cells.value(k));
    setParamValues(MSFlexGrid1, values, keys);
}
