#include "waterhammer/frmsj.h"

#include "platform/captions.h"
#include "platform/clipboard.h"
#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/resulttable.h"
#include "platform/uiservices.h"
#include "waterhammer/core/sjparams.h"
#include "waterhammer/frmk.h"
#include "waterhammer/core/sjresultcells.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

FrmSJ::FrmSJ(QWidget* parent) : QWidget(parent), m_frame(this, sjwin::caption(), sjwin::extension())
{
    setObjectName(QStringLiteral("FrmSJ"));

    auto* FraCS = named<QGroupBox>(m_frame.inputPage(), "FraCS", QStringLiteral("参数输入"));
    MSFlexGrid1 = m_frame.addGrid(FraCS, "MSFlexGrid1");
    Cmd2 = named<QPushButton>(FraCS, "Cmd2", QStringLiteral("管道抗力系数K计算"));
    auto* fra = new QVBoxLayout(FraCS);
    fra->addWidget(MSFlexGrid1, 1);
    auto* kRow = new QHBoxLayout;
    kRow->addStretch(1);
    kRow->addWidget(Cmd2);
    fra->addLayout(kRow);

    Command1 = named<QPushButton>(m_frame.buttons(), "Command1", QStringLiteral("查看计算结果表格并排序"));
    static_cast<QHBoxLayout*>(m_frame.buttons()->layout())->insertWidget(1, Command1);
    auto* page = new QVBoxLayout(m_frame.inputPage());
    page->addWidget(FraCS, 1);
    page->addWidget(m_frame.buttons());

    StatusBar1 = named<QStatusBar>(this, "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(sjwin::statusNote(), StatusBar1), 1);
    layout()->addWidget(StatusBar1);

    // The result frame, in front of the working area when shown.
    FrameJG = named<QFrame>(this, "FrameJG");
    FrameJG->setFrameShape(QFrame::Box);
    FrameJG->setAutoFillBackground(true);
    Label2 = named<QLabel>(FrameJG, "Label2", sjwin::tableTitle());
    MSFlexGrid2 = named<ResultTableView>(FrameJG, "MSFlexGrid2");
    MSFlexGrid2->setToolTip(QStringLiteral("点击相应列可进行排序"));
    labelFor(Label2, MSFlexGrid2);
    MSFlexGrid2->horizontalHeader()->setDefaultSectionSize(80);
    MSFlexGrid2->verticalHeader()->setDefaultSectionSize(22);
    MSFlexGrid2->setLook({1, 0, TitleLook::Bold});
    m_table = MSFlexGrid2->table();
    Cmdxle = named<QPushButton>(FrameJG, "Cmdxle", QStringLiteral("复制计算结果表"));
    Cmdxle->setToolTip(QStringLiteral("复制后建议粘贴到Excel进行编辑"));
    Command2 = named<QPushButton>(FrameJG, "Command2", QStringLiteral("返回"));
    auto* jg = new QVBoxLayout(FrameJG);
    jg->addWidget(Label2);
    jg->addWidget(MSFlexGrid2, 1);
    auto* jgButtons = new QHBoxLayout;
    jgButtons->addStretch(1);
    jgButtons->addWidget(Cmdxle);
    jgButtons->addWidget(Command2);
    jg->addLayout(jgButtons);
    FrameJG->hide();

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Cmd2, &QPushButton::clicked, this, &FrmSJ::Cmd2_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmSJ::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmSJ::Command2_Click);
    connect(Cmdxle, &QPushButton::clicked, this, &FrmSJ::Cmdxle_Click);
    connect(MSFlexGrid2, &QTableView::clicked, this,
            [this](const QModelIndex& i) { MSFlexGrid2_Click(i.row(), i.column()); });

    // Form_Load
    MSFlexGrid1->setupLabelValue(3300, 1500, 300);  // the labels show whole
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    if (MSFlexGrid1->editor())
        MSFlexGrid1->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    showParams(MSFlexGrid1, sjwin::params(), sjwin::keys());
    // The window opens showing every parameter row.
    int rows = 0;
    for (int r = 0; r < MSFlexGrid1->Rows(); ++r)
        rows += MSFlexGrid1->rowHeight(r);
    MSFlexGrid1->setMinimumHeight(rows + 2 * MSFlexGrid1->frameWidth());
    Command1->setEnabled(false);
    m_frame.load(sjwin::topic());
}

FrmSJ::~FrmSJ() = default;

void FrmSJ::CmdCAL1_Click()
{
    Command1->setEnabled(false);
    ParamValues values;
    std::shared_ptr<sj::Result> result;
    CalcSteps<sj::Input, std::shared_ptr<sj::Result>> steps;
    steps.writeProject = [this](ProjectFileWriter& w) {
        writeParams(w, sjwin::params(), paramValues(MSFlexGrid1, sjwin::keys()));
    };
    steps.readInputs = [&](InputChecker& in, sj::Input& input) {
        values = paramValues(MSFlexGrid1, sjwin::keys());
        input = sjwin::readInput(values, in);
    };
    steps.compute = [](const sj::Input& input) {
        return std::make_shared<sj::Result>(sj::computeWaterHammer(input));
    };
    steps.writeReport = [&](const RunContext& run, const sj::Input&, const std::shared_ptr<sj::Result>& res) {
        if (!res->ok)
            return CalcReport::nothing({QStringLiteral("提示"), res->message, MsgIcon::Exclamation});
        result = res;
        ReportWriter rep;
        sjwin::writeReport(rep, run.projectName, run.started, values, *res);
        return CalcReport::text(rep);
    };
    const RunOutcome outcome = m_frame.run(steps);
    if (outcome == RunOutcome::Completed && result)
        MSFlexGrid2->setCells(std::make_shared<SjResultCells>(result));
    Command1->setEnabled(m_table->hasCells());
}

void FrmSJ::CmdOpen_Click()
{
    ParamValues v;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) {
        return readParams(r, sjwin::params(), v, err);
    });
    if (path.isEmpty())
        return;
    setParamValues(MSFlexGrid1, v, sjwin::keys());
}

void FrmSJ::Cmd2_Click()
{
    MSFlexGrid1->commitEdit();
    float d = 0;
    const QString radius = parseNumber(MSFlexGrid1->TextMatrix(sjwin::row::D, 1), d)
        ? numfmt::generalText(float(double(d) / 2))
        : QString();
    FrmK::open(radius, KTarget::coefficient(this, [this](const QString& k) {
                   MSFlexGrid1->commitEdit();
                   MSFlexGrid1->setTextMatrix(sjwin::row::K, 1, k);
               }));
}

void FrmSJ::Command1_Click()
{
    placeResultFrame();
    FrameJG->show();
    FrameJG->raise();
}

void FrmSJ::Command2_Click() { FrameJG->hide(); }

void FrmSJ::Cmdxle_Click()
{
    tellTableCopied(this, putOnClipboardLazily(m_table->clipboardWriter(sjwin::tableTitle())),
                    QStringLiteral("表格复制成功！\n建议粘贴到Excel进行编辑！"));
}

void FrmSJ::MSFlexGrid2_Click(int, int col) { m_table->sortDescending(col); }

void FrmSJ::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeResultFrame();
}

void FrmSJ::placeResultFrame() { FrameJG->setGeometry(m_frame.tabs()->geometry()); }
