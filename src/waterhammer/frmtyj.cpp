#include "waterhammer/frmtyj.h"

#include "platform/calcreport.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/paramgrid.h"
#include "platform/numericedit.h"
#include "waterhammer/core/surgeparams.h"
#include "waterhammer/core/surgereport.h"
#include "waterhammer/surgesketch.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kLabelTwips = 3650;
constexpr int kValueTwips = 1000;
constexpr int kRowTwips = 308;
} // namespace

FrmTYJ::FrmTYJ(int type, QWidget* parent)
    : QWidget(parent), m_type(surge::validType(type)),
      m_frame(this, surge::caption(m_type), surge::projectExtension(m_type))
{
    setObjectName(QStringLiteral("frmTYJ"));
    buildControls();
    Form_Load();
}

void FrmTYJ::buildControls()
{
    m_frame.tabs()->setTabText(0, QStringLiteral("基本参数"));
    QWidget* page = m_frame.inputPage();
    MSFlexGrid1 = m_frame.addGrid(page, "MSFlexGrid1");

    FraPic = named<QGroupBox>(page, "FraPic", QStringLiteral("示意图"));
    auto* pics = new QVBoxLayout(FraPic);
    for (int k = 1; k <= 4; ++k) {
        ImgS[k] = named<QLabel>(FraPic, QStringLiteral("ImgS(%1)").arg(k));
        ImgS[k]->setAlignment(Qt::AlignCenter);
        ImgS[k]->hide();
        pics->addWidget(ImgS[k]);
    }

    auto* right = new QVBoxLayout;
    right->addWidget(FraPic);
    right->addStretch(1);
    right->addWidget(m_frame.buttons());
    auto* row = new QHBoxLayout(page);
    row->addWidget(MSFlexGrid1, 1);
    row->addLayout(right);

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this] { MSFlexGrid1_SelChange(); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
}

void FrmTYJ::Form_Load()
{
    MSFlexGrid1->setupLabelValue(kLabelTwips, kValueTwips, kRowTwips);
    MSFlexGrid1->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    MSFlexGrid1->setToolTip(QStringLiteral("双击输入数据"));
    MSFlexGrid1->setRows(surge::baseRows(m_type));
    showParams(MSFlexGrid1, surge::params(m_type), surge::rowKeys(m_type));
    // The longest labels are wider than the stated column: widen it so they
    // show whole, and keep the grid wide enough for both columns.
    const QFontMetrics fm(MSFlexGrid1->font());
    int need = MSFlexGrid1->columnWidth(0);
    for (int r = 0; r < MSFlexGrid1->Rows(); ++r)
        need = std::max(need, fm.horizontalAdvance(MSFlexGrid1->TextMatrix(r, 0)) + 16);
    MSFlexGrid1->setColumnWidth(0, need);
    MSFlexGrid1->setMinimumWidth(need + MSFlexGrid1->columnWidth(1) + MSFlexGrid1->verticalScrollBar()->sizeHint().width()
                                 + 2 * MSFlexGrid1->frameWidth());
    ImgS[m_type]->setPixmap(compactPixmap(surge::chamberSketch(m_type)));
    ImgS[m_type]->show();
    m_frame.load(QString::fromUtf8(surge::kTopic));
}

QStringList FrmTYJ::labels() const
{
    QStringList l;
    for (int r = 0; r < MSFlexGrid1->Rows(); ++r)
        l << MSFlexGrid1->TextMatrix(r, 0);
    return l;
}

QStringList FrmTYJ::cells() const
{
    QStringList l;
    for (int r = 0; r < MSFlexGrid1->Rows(); ++r)
        l << MSFlexGrid1->TextMatrix(r, 1);
    return l;
}

void FrmTYJ::sizeFlowRows(const QString& countText)
{
    const std::optional<int> n = surge::flowRowsFor(m_type, countText);
    if (!n)
        return;  // a negative count or no number: the rows stay as they are
    const int base = surge::baseRows(m_type);
    if (MSFlexGrid1->Rows() != base + *n)
        MSFlexGrid1->setRows(base + *n);
    for (int j = 0; j < *n; ++j)
        MSFlexGrid1->setTextMatrix(base + j, 0, surge::flowRowLabel(j));
}

void FrmTYJ::MSFlexGrid1_SelChange()
{
    if (m_sizing)
        return;
    m_sizing = true;
    sizeFlowRows(MSFlexGrid1->TextMatrix(surge::baseRows(m_type) - 1, 1));
    m_sizing = false;
}

void FrmTYJ::MSFlexGrid1_Scroll()
{
    if (MSFlexGrid1->isEditing())
        MSFlexGrid1->commitEdit();
}

void FrmTYJ::CmdCAL1_Click()
{
    // The grid as it stands once the open edit is written back (the frame
    // does that before the project is saved).
    QStringList rowLabels, rowCells;
    auto take = [&] {
        if (rowLabels.isEmpty()) {
            rowLabels = labels();
            rowCells = cells();
        }
    };
    CalcSteps<surge::Input, surge::Result> steps;
    steps.writeProject = [&](ProjectFileWriter& w) {
        take();
        surge::writeProject(w, m_type, rowLabels, rowCells);
    };
    steps.readInputs = [&](InputChecker& in, surge::Input& x) {
        take();
        surge::readInput(m_type, rowCells, in, x);
    };
    steps.compute = surge::computeSurge;
    steps.writeReport = [&](const RunContext& run, const surge::Input& x, const surge::Result& r) {
        if (!r.plausible)
            return CalcReport::nothing({QStringLiteral("提示"),
                                        QStringLiteral("按所给参数计算的调压室水位或隧洞流量超出合理范围"
                                                       "（计算时段过长或损失系数过大），请检查参数或增大时段个数M！"),
                                        MsgIcon::Exclamation});
        // A case without a turbine head to start from is not computed; the
        // others are reported, and the message names the one left out in
        // place of the completion message.
        const QString skipped = surge::notComputedNotice(x, r);
        if (!r.anyComputed())
            return CalcReport::nothing(
                {QStringLiteral("提示"), QStringLiteral("没有可计算的工况：\n") + skipped, MsgIcon::Exclamation});
        ReportWriter rep;
        surge::writeReport(rep, run.projectName, run.caption, run.started, rowLabels, rowCells, x, r);
        CalcReport report = CalcReport::text(rep);
        if (!skipped.isEmpty())
            report.withNotice({QStringLiteral("提示"),
                               QStringLiteral("计算说明书已写出，但以下工况未计算：\n") + skipped,
                               MsgIcon::Exclamation});
        return report;
    };
    m_frame.run(steps);
}

void FrmTYJ::CmdOpen_Click()
{
    QStringList values;
    const QString path = m_frame.open(
        [&](ProjectFileReader& r, QString* err) { return surge::readProject(r, m_type, values, err); },
        surge::projectSizeLimit());
    if (path.isEmpty())
        return;
    const int base = surge::baseRows(m_type);
    m_sizing = true;
    MSFlexGrid1->setTextMatrix(base - 1, 1, values.value(base - 1));
    sizeFlowRows(values.value(base - 1));
    for (int r = 0; r < values.size() && r < MSFlexGrid1->Rows(); ++r)
        MSFlexGrid1->setTextMatrix(r, 1, values[r]);
    m_sizing = false;
}
