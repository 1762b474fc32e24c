#include "channels/frmmqf.h"

#include "channels/frmsmx.h"
#include "channels/mqfchart.h"
#include "channels/core/mqfinput.h"
#include "channels/core/mqflayout.h"
#include "channels/core/mqfparams.h"
#include "channels/core/mqfprofilerun.h"
#include "channels/core/mqfproject.h"
#include "channels/core/mqfreport.h"
#include "channels/mqfsketch.h"
#include "channels/core/mqftables.h"
#include "channels/core/uniform.h"
#include "channels/ratiopanel.h"
#include "platform/calcreport.h"
#include "platform/core/mdlcal.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/twips.h"
#include "platform/uiservices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 308;  // twips

}  // namespace

FrmMQF::FrmMQF(int mode, QWidget* parent)
    : QWidget(parent), m_mode(mode == mqf::ProfileMode ? mqf::ProfileMode : mqf::UniformMode),
      m_frame(this, mqf::modeCaption(m_mode), mqf::projectExtension(m_mode))
{
    setObjectName(QStringLiteral("FrmMQF"));
    buildControls();
    Form_Load();
}

FrmMQF::~FrmMQF() = default;

void FrmMQF::buildControls()
{
    QWidget* const input = m_frame.inputPage();
    Pic2 = named<QLabel>(m_frame.reportPage(), "Pic2");
    Pic2->hide();

    // Parameter page: targets / methods on the left, the grid, the sketch.
    Frame2 = named<QGroupBox>(input, "Frame2", QStringLiteral("计算目标"));
    m_targets = new QButtonGroup(this);
    auto* targetsLayout = new QVBoxLayout(Frame2);
    for (int k = 0; k < mqf::TargetCount; ++k) {
        Opt1[k] = named<QRadioButton>(Frame2, QStringLiteral("Opt1(%1)").arg(k), mqf::targetCaption(k));
        m_targets->addButton(Opt1[k], k);
        targetsLayout->addWidget(Opt1[k]);
    }
    Opt1[0]->setChecked(true);
    connect(m_targets, &QButtonGroup::idClicked, this, &FrmMQF::Opt1_Click);

    Frame1 = named<QGroupBox>(input, "Frame1", QStringLiteral("计算方法选择"));
    auto* methodLayout = new QVBoxLayout(Frame1);
    auto* methods = new QButtonGroup(this);
    for (int k = 0; k < 2; ++k) {
        Opt[k] = named<QRadioButton>(Frame1, QStringLiteral("Opt(%1)").arg(k), mqf::methodCaption(k));
        methods->addButton(Opt[k], k);
        methodLayout->addWidget(Opt[k]);
    }

    FraCS = named<QGroupBox>(input, "FraCS", QStringLiteral("参数输入"));
    MSFlexGrid1 = m_frame.addGrid(FraCS, "MSFlexGrid1");
    MSFlexGrid1->setToolTip(QStringLiteral("双击输入数据"));
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    MSFlexGrid1->setMinimumHeight(twipsToPx(kRowHeight) * 16 + 6);
    MSFlexGrid1->setFixedWidth(twipsToPx(1640 + 1500) + 4);
    auto* gridLayout = new QVBoxLayout(FraCS);
    gridLayout->addWidget(MSFlexGrid1);
    Cmd2 = makeCellButton(FraCS, QStringLiteral("Cmd2"), QStringLiteral("天然河道糙率n值"),
                          QStyle::SP_FileDialogInfoView);
    Cmd5 = makeCellButton(FraCS, QStringLiteral("Cmd5"), QStringLiteral("人工管(渠)道糙率n值"),
                          QStyle::SP_FileDialogDetailedView);
    Cmd3 = makeCellButton(FraCS, QStringLiteral("Cmd3"), QStringLiteral("棱柱形渠道恒定渐变流水面曲线类型"),
                          QStyle::SP_FileDialogContentsView);
    Cmd4 = makeCellButton(FraCS, QStringLiteral("Cmd4"), QStringLiteral("棱柱形渠道各型水面曲线特性和控制断面"),
                          QStyle::SP_FileDialogInfoView);
    Cmd6 = makeCellButton(FraCS, QStringLiteral("Cmd6"), QStringLiteral("水力最佳断面和实用经济断面的宽深比"),
                          QStyle::SP_MessageBoxQuestion, 300, 300);

    FraPic = named<QGroupBox>(input, "FraPic", QStringLiteral("示意图"));
    auto* picLayout = new QGridLayout(FraPic);
    for (int k = 0; k < 7; ++k) {
        ImgS[k] = named<QLabel>(FraPic, QStringLiteral("ImgS(%1)").arg(k));
        ImgS[k]->setPixmap(QPixmap::fromImage(sectionSketch(k)));
        ImgS[k]->setVisible(k == 0);
        picLayout->addWidget(ImgS[k], 0, 0, Qt::AlignCenter);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(Frame2);
    left->addWidget(Frame1);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(FraPic);
    right->addStretch(1);
    right->addWidget(m_frame.buttons());
    auto* page = new QHBoxLayout(input);
    page->addLayout(left);
    page->addWidget(FraCS, 1);
    page->addLayout(right);

    // Width-depth ratio panel, floated over the parameter page; the side
    // slope it reads is also kept in the shared cell.
    Frame3 = new MqfRatioPanel(
        input,
        [this] {
            const QString text = MSFlexGrid1->TextMatrix(mqf::row::TargetSideSlope, 1);
            float m = 0;
            if (parseNumber(text, m))
                cal().SideSlope = m;
            return text;
        },
        [this](const QString& beta) { MSFlexGrid1->setTextMatrix(mqf::row::TargetValue, 1, beta); });

    // The hidden result table of the profile: depth and step length.
    MSFlexGrid2 = named<QTableWidget>(this, "MSFlexGrid2", 0, 2);
    MSFlexGrid2->hide();

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Cmd2, &QToolButton::clicked, this, &FrmMQF::Cmd2_Click);
    connect(Cmd3, &QToolButton::clicked, this, &FrmMQF::Cmd3_Click);
    connect(Cmd4, &QToolButton::clicked, this, &FrmMQF::Cmd4_Click);
    connect(Cmd5, &QToolButton::clicked, this, &FrmMQF::Cmd5_Click);
    connect(Cmd6, &QToolButton::clicked, this, &FrmMQF::Cmd6_Click);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmMQF::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &ParamGrid::valueCommitted, this,
            [this](int row, int col, const QString&) { Text1_Committed(row, col); });
    connect(MSFlexGrid1, &ParamGrid::choiceMade, this, [this](int row, int, int) {
        if (row == mqf::row::SectionList)
            Cbo1_Click();
        else if (m_mode == mqf::ProfileMode && row == mqf::row::ControlEnd)
            Cbo2_Click();
        else if (m_mode == mqf::ProfileMode && row == mqf::row::Inlet)
            Cbo3_Click();
    });
}

void FrmMQF::Form_Load()
{
    ParamGrid* g = MSFlexGrid1;
    g->setupLabelValue(1640, 1500, kRowHeight);
    g->setEditorWidthRatio(0.6);
    // The roughness row of the profile leaves room for its two table buttons.
    g->setRowEditorWidthRatio(mqf::row::ProfileRoughness, 0.41);
    if (g->editor())
        g->editor()->setSelectAllMode(SelectAllMode::OnFocus);

    Cbo1 = g->setChoiceRow(mqf::row::SectionList, mqf::sectionItems(m_mode), QStringLiteral("Cbo1"));
    Cbo1->setCurrentIndex(0);

    // The labels of the fixed rows come first: the section layout writes
    // only its own rows.
    const QStringList fixed = mqf::loadLabels(m_mode);
    g->setRows(mqf::sectionLayout(m_mode, 0).rows);
    for (int k = 0; k < fixed.size(); ++k)
        g->setTextMatrix(mqf::loadLabelsFirstRow(m_mode) + k, 0, fixed[k]);
    if (m_mode == mqf::UniformMode)
        g->setTextMatrix(mqf::row::SectionList, 0, QStringLiteral("断面形式选择"));
    Cbo1_Click();

    m_frame.load(mqf::modeCaption(m_mode));

    Opt[0]->setChecked(true);

    if (m_mode == mqf::ProfileMode) {
        Cbo2 = g->setChoiceRow(mqf::row::ControlEnd, mqf::controlEndItems(), QStringLiteral("Cbo2"));
        Cbo3 = g->setChoiceRow(mqf::row::Inlet, mqf::inletItems(), QStringLiteral("Cbo3"));
    } else {
        // Filled in both modes; floated only in the profile mode.
        Cbo2 = named<QComboBox>(this, "Cbo2");
        Cbo2->addItems(mqf::controlEndItems());
        Cbo2->hide();
        Cbo3 = named<QComboBox>(this, "Cbo3");
        Cbo3->addItems(mqf::inletItems());
        Cbo3->hide();
    }
    Cbo2->setCurrentIndex(1);
    Cbo2_Click();
    Cbo3->setCurrentIndex(0);
    Cbo3_Click();
    m_frame.tips().arm(Cbo3, 400, mqf::inletTipText());

    Frame2->setVisible(m_mode == mqf::UniformMode);
    Frame1->setVisible(m_mode == mqf::ProfileMode);
    if (m_mode == mqf::ProfileMode) {
        g->setTextMatrix(mqf::row::ControlEnd, 1, Cbo2->currentText());
        g->setTextMatrix(mqf::row::Inlet, 1, Cbo3->currentText());
    }
    m_riverTablePage = 0;
}

int FrmMQF::target() const
{
    for (int k = 0; k < mqf::TargetCount; ++k)
        if (Opt1[k]->isChecked())
            return k;
    return -1;
}

void FrmMQF::setRowShown(int row, bool shown) { MSFlexGrid1->setRowShown(row, shown); }

void FrmMQF::showSectionPicture(int listIndex)
{
    const int count = m_mode == mqf::UniformMode ? 7 : 6;
    for (int k = 0; k < 7; ++k)
        ImgS[k]->setVisible(k == listIndex && k < count);
}

void FrmMQF::applyTargetLabels()
{
    if (m_mode != mqf::UniformMode)
        return;
    const QStringList labels = mqf::targetLabels(target());
    for (int k = 0; k < labels.size(); ++k)
        MSFlexGrid1->setTextMatrix(mqf::row::FirstKnown + k, 0, labels[k]);
}

void FrmMQF::Cbo1_Click()
{
    ParamGrid* g = MSFlexGrid1;
    const int index = Cbo1->currentIndex();
    setRowShown(mqf::row::UniformRoughness, true);
    if (m_mode == mqf::UniformMode && !mqf::sectionAllowed(target(), index)) {
        showMessage(this, mqf::sectionRefusalTitle(), mqf::sectionRefusalText(),
                    MsgIcon::Information);
        Cbo1->setCurrentIndex(0);
        Cbo1_Click();
        return;
    }
    const mqf::SectionLayout l = mqf::sectionLayout(m_mode, index);
    if (l.rows == 0)
        return;
    g->setRows(l.rows);
    for (int k = 0; k < l.values.size(); ++k)
        g->setTextMatrix(l.firstValueRow + k, 1, l.values[k]);
    // The shared loop counter ends one past the last value row, as the
    // row-filling loop leaves it.
    cal().LoopIndex = static_cast<int16_t>(l.firstValueRow + l.values.size());
    showSectionPicture(index);
    for (int k = 0; k < l.labels.size(); ++k)
        g->setTextMatrix(l.firstLabelRow + k, 0, l.labels[k]);
    applyTargetLabels();
    if (l.hideRoughnessRow)
        setRowShown(mqf::row::UniformRoughness, false);
    g->setTextMatrix(mqf::row::SectionList, 1, Cbo1->currentText());
    cal().CalcSubType = static_cast<int16_t>(index + 1);
}

void FrmMQF::Cbo2_Click()
{
    cal().ControlEnd = static_cast<int16_t>(mqf::controlEndCode(Cbo2->currentIndex()));
}

void FrmMQF::Cbo3_Click()
{
    cal().InletPhi = mqf::inletPhi(Cbo3->currentIndex());
    cal().WeirCoefM = mqf::inletCoefM(Cbo3->currentIndex());
}

void FrmMQF::Opt1_Click(int)
{
    setRowShown(mqf::row::SectionList, true);
    setRowShown(mqf::row::TargetValue, true);
    Cmd6->hide();
    const int k = target();
    if (k < 0)
        return;
    Cbo1->setCurrentIndex(0);
    Cbo1_Click();
    MSFlexGrid1->setTextMatrix(mqf::row::SectionList, 1, Cbo1->currentText());
    if (mqf::targetHidesSectionRow(k))
        setRowShown(mqf::row::SectionList, false);
    applyTargetLabels();
    if (k == mqf::WidthRatioTarget) {
        placeSideButton(Cmd6, mqf::row::TargetValue, false);
        Cmd6->show();
    }
}

void FrmMQF::placeSideButton(QToolButton* b, int row, bool second)
{
    MSFlexGrid1->placeBesideCell(b, row, 1, second ? 1180 : 880);
}

void FrmMQF::MSFlexGrid1_Click(int row, int col)
{
    if (m_mode != mqf::ProfileMode)
        return;
    if (row == mqf::row::ProfileRoughness && col == 1) {
        placeSideButton(Cmd2, row, false);
        placeSideButton(Cmd5, row, true);
    } else {
        Cmd2->hide();
        Cmd5->hide();
    }
    if (row == mqf::row::ControlEnd && col == 1) {
        placeSideButton(Cmd3, row, false);
        placeSideButton(Cmd4, row, true);
    } else {
        Cmd3->hide();
        Cmd4->hide();
    }
    if (MSFlexGrid1->editor())
        MSFlexGrid1->editor()->setToolTip(row == mqf::row::EnergyCoefficient ? QStringLiteral(" 动能修正系数α，1.05～1.10")
                                                   : QString());
}

void FrmMQF::Text1_Committed(int row, int)
{
    if (m_mode == mqf::UniformMode && target() == mqf::WidthRatioTarget &&
        row == mqf::row::TargetSideSlope)
        Frame3->refresh(true);
}

void FrmMQF::Cmd1_Click() { m_frame.bar()->chooseFolder(); }

QString FrmMQF::armedTipText(const QWidget* control) const
{
    return m_frame.tips().text(control);
}

void FrmMQF::Cmd2_Click()
{
    m_frame.tips().arm(Cmd2, 1800, riverRoughnessTable(m_riverTablePage));
    m_riverTablePage = m_riverTablePage == 0 ? 1 : 0;
}
void FrmMQF::Cmd3_Click()
{
    Cmd3->raise();
    // Window-modal; open() returns at once, the viewer deletes itself when
    // closed.
    auto* viewer = new FrmSMX(this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->open();
}
void FrmMQF::Cmd4_Click() { m_frame.tips().arm(Cmd4, 600, profileTypeTable()); }
void FrmMQF::Cmd5_Click() { m_frame.tips().arm(Cmd5, 1200, channelRoughnessTable()); }

void FrmMQF::Cmd6_Click() { Frame3->showOver(); }

// ---------------------------------------------------------------------------
// Computation: the window's four steps, run by the kit's run chain.

void FrmMQF::writeProject(ProjectFileWriter& w) const
{
    // The rows' values in the order of their keys.
    MqfProject p;
    p.target = target();
    p.listIndex = Cbo1->currentIndex();
    const QStringList keys = mqf::rowKeys(m_mode, p.target, p.listIndex);
    const ParamValues values = mqf::valuesOf(MSFlexGrid1->columns(), keys);
    for (const QString& key : keys)
        p.values << values.text(key);
    writeMqfProject(w, m_mode, p, mqf::labelsOf(mqf::params(m_mode), keys));
}

void FrmMQF::takeShapeAndGrid(int& listIndex, MqfGrid& grid) const
{
    listIndex = Cbo1->currentIndex();
    cal().CalcSubType = static_cast<int16_t>(listIndex + 1);
    grid = MSFlexGrid1->columns();
}

MqfReportHead FrmMQF::reportHead(const RunContext& run) const
{
    return {run.projectName, run.caption, run.started, Cbo1->currentText()};
}

void FrmMQF::CmdCAL1_Click()
{
    const RunOutcome outcome = m_mode == mqf::UniformMode ? runUniform() : runProfile();
    if (!m_frame.context().projectPath.isEmpty())
        m_projectPath = m_frame.context().projectPath;
    if (outcome == RunOutcome::Completed && !m_frame.chain().report().picture().isNull())
        Pic2->setPixmap(QPixmap::fromImage(m_frame.chain().report().picture()));
}

RunOutcome FrmMQF::runUniform()
{
    int listIndex = 0;
    MqfGrid grid;
    CalcSteps<UniformInput, UniformResult> steps;
    steps.writeProject = [this](ProjectFileWriter& w) { writeProject(w); };
    steps.readInputs = [&](InputChecker& in, UniformInput& u) {
        takeShapeAndGrid(listIndex, grid);
        QString err;
        if (!readUniformGrid(grid, target(), listIndex, u, err))
            in.fail(err);
    };
    steps.compute = [](const UniformInput& u) { return computeUniform(u); };
    steps.writeReport = [&](const RunContext& run, const UniformInput& u, const UniformResult& res) {
        ReportWriter rep;
        writeUniformReport(rep, reportHead(run), grid, listIndex, u, res);
        CalcReport report = CalcReport::text(rep);
        // The report says where the computation stopped.
        if (!res.ok)
            report.stoppedPartWay({QStringLiteral("提示"), uniformMessage(res), MsgIcon::Information});
        return report;
    };
    return m_frame.run(steps);
}

RunOutcome FrmMQF::runProfile()
{
    int listIndex = 0;
    MqfGrid grid;
    const RunMessage stopped{QStringLiteral("错误"), QString(), MsgIcon::Exclamation};
    CalcSteps<ProfileInput, ProfileRun> steps;
    steps.writeProject = [this](ProjectFileWriter& w) { writeProject(w); };
    steps.readInputs = [&](InputChecker& in, ProfileInput& p) {
        takeShapeAndGrid(listIndex, grid);
        QString err;
        if (!readProfileGrid(grid, listIndex, p, err))
            in.fail(err);
    };
    // The control end and inlet in force are the ones the lists show.
    steps.compute = [&](const ProfileInput& p) {
        return computeProfileRun(reportHead(m_frame.context()), Opt[1]->isChecked() ? 1 : 0,
                                 Cbo2->currentIndex(), Cbo2->currentText(), Cbo3->currentText(), grid, p);
    };
    steps.writeReport = [&](const RunContext&, const ProfileInput&, const ProfileRun& run) {
        if (run.outcome == ProfileRun::Outcome::Stopped)
            return CalcReport::nothing({stopped.title, run.message, stopped.icon});
        MSFlexGrid2->setRowCount(int(run.rows.size()));
        for (int k = 0; k < int(run.rows.size()); ++k) {
            MSFlexGrid2->setItem(k, 0, new QTableWidgetItem(run.rows[size_t(k)].depthText));
            MSFlexGrid2->setItem(k, 1, new QTableWidgetItem(run.rows[size_t(k)].lengthText));
        }
        CalcReport report = CalcReport::rich(profileDocumentText(run.report), drawProfileChart(run.chart));
        // The document shows how far the profile got and why it stopped.
        if (run.outcome == ProfileRun::Outcome::Failed)
            report.stoppedPartWay({stopped.title, run.message, stopped.icon});
        return report;
    };
    return m_frame.run(steps);
}

// ---------------------------------------------------------------------------
// Opening a project

void FrmMQF::CmdOpen_Click()
{
    MqfProject p;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) {
        return readMqfProject(r, m_mode, p, err);
    });
    if (path.isEmpty())
        return;
    if (m_mode == mqf::UniformMode) {
        Opt1[p.target]->setChecked(true);
        Opt1_Click(p.target);
    }
    Cbo1->setCurrentIndex(p.listIndex);
    Cbo1_Click();
    for (int k = 0; k < p.values.size(); ++k)
        MSFlexGrid1->setTextMatrix(mqf::row::FirstValue + k, 1, p.values[k]);
    if (m_mode == mqf::ProfileMode) {
        Cbo2->setCurrentIndex(p.controlEndIndex);
        Cbo2_Click();
        Cbo3->setCurrentIndex(p.inletIndex);
        Cbo3_Click();
    }
    m_projectPath = path;
}
