#include "channels/frmmqf.h"

#include "channels/frmsmx.h"
#include "channels/mqfpage.h"
#include "channels/mqfchart.h"
#include "channels/core/mqfinput.h"
#include "channels/core/mqflayout.h"
#include "channels/core/mqfparams.h"
#include "channels/core/mqfprofilerun.h"
#include "channels/core/mqfproject.h"
#include "channels/core/mqfreport.h"
#include "channels/core/mqftables.h"
#include "channels/core/uniform.h"
#include "channels/ratiopanel.h"
#include "platform/calcreport.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/core/report.h"
#include "platform/uiservices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The grid's columns.
constexpr int kLabel = 0;
constexpr int kValue = 1;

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
    m_page = buildMqfPage(this, m_frame);
    connect(m_page.targets, &QButtonGroup::idClicked, this, &FrmMQF::Opt1_Click);

    // Width-depth ratio panel, floated over the parameter page.
    Frame3 = new MqfRatioPanel(
        m_frame.inputPage(),
        [this] { return m_page.MSFlexGrid1->TextMatrix(mqf::row::TargetSideSlope, kValue); },
        [this](const QString& beta) { m_page.MSFlexGrid1->setTextMatrix(mqf::row::TargetValue, kValue, beta); });

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(m_page.Cmd2, &QToolButton::clicked, this, &FrmMQF::Cmd2_Click);
    connect(m_page.Cmd3, &QToolButton::clicked, this, &FrmMQF::Cmd3_Click);
    connect(m_page.Cmd4, &QToolButton::clicked, this, &FrmMQF::Cmd4_Click);
    connect(m_page.Cmd5, &QToolButton::clicked, this, &FrmMQF::Cmd5_Click);
    connect(m_page.Cmd6, &QToolButton::clicked, this, &FrmMQF::Cmd6_Click);
    connect(m_page.MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmMQF::MSFlexGrid1_Click);
    connect(m_page.MSFlexGrid1, &ParamGrid::valueCommitted, this,
            [this](int row, int col, const QString&) { Text1_Committed(row, col); });
    connect(m_page.MSFlexGrid1, &ParamGrid::choiceMade, this, [this](int row, int, int) {
        if (row == mqf::row::SectionList)
            Cbo1_Click();
    });
}

void FrmMQF::Form_Load()
{
    ParamGrid* g = m_page.MSFlexGrid1;

    Cbo1 = g->setChoiceRow(mqf::row::SectionList, mqf::sectionItems(m_mode), QStringLiteral("Cbo1"));
    Cbo1->setCurrentIndex(0);

    // The labels of the fixed rows come first: the section layout writes
    // only its own rows.
    const QStringList fixed = mqf::loadLabels(m_mode);
    g->setRows(mqf::sectionLayout(m_mode, 0).rows);
    for (int k = 0; k < fixed.size(); ++k)
        g->setTextMatrix(mqf::loadLabelsFirstRow(m_mode) + k, kLabel, fixed[k]);
    g->setTextMatrix(mqf::row::SectionList, kLabel, mqf::params(m_mode).at(QStringLiteral("section")).label);
    Cbo1_Click();

    m_frame.load(mqf::modeCaption(m_mode));

    m_page.Opt[0]->setChecked(true);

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
    Cbo3->setCurrentIndex(0);
    m_frame.tips().arm(Cbo3, 400, mqf::inletTipText());

    m_page.Frame2->setVisible(m_mode == mqf::UniformMode);
    m_page.Frame1->setVisible(m_mode == mqf::ProfileMode);
    if (m_mode == mqf::ProfileMode) {
        g->setTextMatrix(mqf::row::ControlEnd, kValue, Cbo2->currentText());
        g->setTextMatrix(mqf::row::Inlet, kValue, Cbo3->currentText());
    }
    m_riverTablePage = 0;
}

int FrmMQF::target() const
{
    for (int k = 0; k < mqf::TargetCount; ++k)
        if (m_page.Opt1[k]->isChecked())
            return k;
    return -1;
}

void FrmMQF::showSectionPicture(int listIndex)
{
    const int count = m_mode == mqf::UniformMode ? 7 : 6;
    for (int k = 0; k < 7; ++k)
        m_page.ImgS[k]->setVisible(k == listIndex && k < count);
}

void FrmMQF::applyTargetLabels()
{
    if (m_mode != mqf::UniformMode)
        return;
    const QStringList labels = mqf::targetLabels(target());
    for (int k = 0; k < labels.size(); ++k)
        m_page.MSFlexGrid1->setTextMatrix(mqf::row::FirstKnown + k, kLabel, labels[k]);
}

void FrmMQF::Cbo1_Click()
{
    ParamGrid* g = m_page.MSFlexGrid1;
    const int index = Cbo1->currentIndex();
    m_page.MSFlexGrid1->setRowShown(mqf::row::UniformRoughness, true);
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
        g->setTextMatrix(l.firstValueRow + k, kValue, l.values[k]);
    showSectionPicture(index);
    for (int k = 0; k < l.labels.size(); ++k)
        g->setTextMatrix(l.firstLabelRow + k, kLabel, l.labels[k]);
    applyTargetLabels();
    if (l.hideRoughnessRow)
        m_page.MSFlexGrid1->setRowShown(mqf::row::UniformRoughness, false);
    g->setTextMatrix(mqf::row::SectionList, kValue, Cbo1->currentText());
}

void FrmMQF::Opt1_Click(int)
{
    m_page.MSFlexGrid1->setRowShown(mqf::row::SectionList, true);
    m_page.MSFlexGrid1->setRowShown(mqf::row::TargetValue, true);
    m_page.Cmd6->hide();
    const int k = target();
    if (k < 0)
        return;
    Cbo1->setCurrentIndex(0);
    Cbo1_Click();
    m_page.MSFlexGrid1->setTextMatrix(mqf::row::SectionList, kValue, Cbo1->currentText());
    if (mqf::targetHidesSectionRow(k))
        m_page.MSFlexGrid1->setRowShown(mqf::row::SectionList, false);
    applyTargetLabels();
    if (k == mqf::WidthRatioTarget) {
        placeSideButtons(m_page.Cmd6, nullptr, mqf::row::TargetValue, true);
        m_page.Cmd6->show();
    }
}

void FrmMQF::placeSideButtons(QToolButton* first, QToolButton* second, int row, bool shown)
{
    for (QToolButton* b : {first, second}) {
        if (b && shown)
            m_page.MSFlexGrid1->placeBesideCell(b, row, kValue, b == second ? 1180 : 880);
        else if (b)
            b->hide();
    }
}

void FrmMQF::MSFlexGrid1_Click(int row, int col)
{
    if (m_mode != mqf::ProfileMode)
        return;
    placeSideButtons(m_page.Cmd2, m_page.Cmd5, row, row == mqf::row::ProfileRoughness && col == kValue);
    placeSideButtons(m_page.Cmd3, m_page.Cmd4, row, row == mqf::row::ControlEnd && col == kValue);
    if (m_page.MSFlexGrid1->editor())
        m_page.MSFlexGrid1->editor()->setToolTip(
            row == mqf::row::EnergyCoefficient ? mqf::params(m_mode).at(QStringLiteral("alpha")).tip : QString());
}

void FrmMQF::Text1_Committed(int row, int)
{
    if (m_mode == mqf::UniformMode && target() == mqf::WidthRatioTarget &&
        row == mqf::row::TargetSideSlope)
        Frame3->refresh(true);
}

void FrmMQF::Cmd1_Click() { m_frame.bar()->chooseFolder(); }

QString FrmMQF::armedTipText(const QWidget* control) const { return m_frame.tips().text(control); }

void FrmMQF::Cmd2_Click()
{
    m_frame.tips().arm(m_page.Cmd2, 1800, riverRoughnessTable(m_riverTablePage));
    m_riverTablePage = m_riverTablePage == 0 ? 1 : 0;
}
void FrmMQF::Cmd3_Click()
{
    m_page.Cmd3->raise();
    // Window-modal; open() returns at once, the viewer deletes itself when
    // closed.
    auto* viewer = new FrmSMX(this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->open();
}
void FrmMQF::Cmd4_Click() { m_frame.tips().arm(m_page.Cmd4, 600, profileTypeTable()); }
void FrmMQF::Cmd5_Click() { m_frame.tips().arm(m_page.Cmd5, 1200, channelRoughnessTable()); }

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
    const ParamValues values = mqf::valuesOf(m_page.MSFlexGrid1->columns(), keys);
    for (const QString& key : keys)
        p.values << values.text(key);
    writeMqfProject(w, m_mode, p, mqf::labelsOf(mqf::params(m_mode), keys));
}

void FrmMQF::takeShapeAndGrid(int& listIndex, MqfGrid& grid) const
{
    listIndex = Cbo1->currentIndex();
    grid = m_page.MSFlexGrid1->columns();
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
        m_page.Pic2->setPixmap(QPixmap::fromImage(m_frame.chain().report().picture()));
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
        return computeProfileRun(reportHead(m_frame.context()), m_page.Opt[1]->isChecked() ? 1 : 0,
                                 Cbo2->currentIndex(), Cbo2->currentText(), Cbo3->currentText(), grid, p);
    };
    steps.writeReport = [&](const RunContext&, const ProfileInput&, const ProfileRun& run) {
        if (run.outcome == ProfileRun::Outcome::Stopped)
            return CalcReport::nothing({stopped.title, run.message, stopped.icon});
        m_page.MSFlexGrid2->setRowCount(int(run.rows.size()));
        for (int k = 0; k < int(run.rows.size()); ++k) {
            m_page.MSFlexGrid2->setItem(k, 0, new QTableWidgetItem(run.rows[size_t(k)].depthText()));
            m_page.MSFlexGrid2->setItem(k, 1, new QTableWidgetItem(run.rows[size_t(k)].lengthText()));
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
        m_page.Opt1[p.target]->setChecked(true);
        Opt1_Click(p.target);
    }
    Cbo1->setCurrentIndex(p.listIndex);
    Cbo1_Click();
    for (int k = 0; k < p.values.size(); ++k)
        m_page.MSFlexGrid1->setTextMatrix(mqf::row::FirstValue + k, kValue, p.values[k]);
    if (m_mode == mqf::ProfileMode) {
        Cbo2->setCurrentIndex(p.controlEndIndex);
        Cbo3->setCurrentIndex(p.inletIndex);
    }
    m_projectPath = path;
}
