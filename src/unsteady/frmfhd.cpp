#include "unsteady/frmfhd.h"
#include "platform/captions.h"
#include "platform/reportview.h"

#include "platform/clipboard.h"
#include "platform/resulttable.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/paramgrid.h"
#include "platform/twips.h"
#include "platform/projectbar.h"
#include "platform/uiservices.h"
#include "unsteady/core/headraceparams.h"
#include "unsteady/core/headraceresultcells.h"
#include "unsteady/headracesketch.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

using namespace headrace;

namespace {

constexpr int kRowTwips = 308;
constexpr int kMaxSegments = 2000;
constexpr int kSectionTwips = 900;  // a section's column: "11.018" and its margins

} // namespace

frmFHD::frmFHD(QWidget* parent) : QWidget(parent), m_frame(this, caption(), projectExtension())
{
    setObjectName(QStringLiteral("frmFHD"));
    buildControls();
    Form_Load();
}

void frmFHD::buildControls()
{
    QFrame* input = m_frame.inputPage();
    MSFlexGrid1 = m_frame.addGrid(input, "MSFlexGrid1");
    Frame1 = named<QGroupBox>(input, "Frame1", QStringLiteral("计算方法选择"));
    Opt[0] = named<QRadioButton>(Frame1, "Opt(0)", QStringLiteral("库朗格式"));
    Opt[1] = named<QRadioButton>(Frame1, "Opt(1)", QStringLiteral("扩散格式"));
    auto* opts = new QVBoxLayout(Frame1);
    opts->addWidget(Opt[0]);
    opts->addWidget(Opt[1]);
    FraPic = named<QGroupBox>(input, "FraPic", QStringLiteral("示意图"));
    auto* pics = new QVBoxLayout(FraPic);
    for (int k = 0; k < kShapeCount; ++k) {
        // Drawn when its shape is first chosen: one of them shows.
        ImgS[size_t(k)] = new LazyPicture(FraPic, [k] { return headraceDiagram(k); });
        ImgS[size_t(k)]->setObjectName(QStringLiteral("ImgS(%1)").arg(k));
        ImgS[size_t(k)]->setAlignment(Qt::AlignCenter);
        pics->addWidget(ImgS[size_t(k)]);
    }
    Frame2 = named<QGroupBox>(input, "Frame2", QStringLiteral("断面划分数据及计算初始数据"));
    MSFlexGrid2 = m_frame.addGrid(Frame2, "MSFlexGrid2");
    auto* f2 = new QVBoxLayout(Frame2);
    f2->addWidget(MSFlexGrid2);

    auto* right = new QVBoxLayout;
    right->addWidget(Frame1);
    right->addWidget(FraPic, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(MSFlexGrid1, 1);
    top->addLayout(right);
    auto* page = new QVBoxLayout(input);
    page->addLayout(top, 3);
    page->addWidget(Frame2, 2);
    page->addWidget(m_frame.buttons());

    // The report tab: the report with "查看计算结果表", or the result frame.
    QFrame* report = m_frame.reportPage();
    report->setObjectName(QStringLiteral("Fra(2)"));
    Command1 = named<QPushButton>(report, "Command1", QStringLiteral("查看计算结果表"));
    FrameJG = named<QFrame>(report, "FrameJG");
    Label2 = named<QLabel>(FrameJG, "Label2", seriesCaption());
    // The time series can run to thousands of steps: a view over the result.
    MSFlexGrid4 = named<ResultTableView>(FrameJG, "MSFlexGrid4");
    MSFlexGrid4->setLook({1, 0, TitleLook::FixedFace});
    MSFlexGrid4->table()->setEmptyShape(1, 3);
    Label3 = named<QLabel>(FrameJG, "Label3");
    MSFlexGrid3 = named<ParamGrid>(FrameJG, "MSFlexGrid3");
    labelFor(Label2, MSFlexGrid4);
    Cmdxle = named<QPushButton>(FrameJG, "Cmdxle", QStringLiteral("复制计算结果表"));
    Cmdxle->setToolTip(QStringLiteral("复制后建议粘贴到Excel进行编辑"));
    Command2 = named<QPushButton>(FrameJG, "Command2", QStringLiteral("返回"));
    auto* jg = new QVBoxLayout(FrameJG);
    auto* tables = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(Label2);
    left->addWidget(MSFlexGrid4, 1);
    auto* rightT = new QVBoxLayout;
    rightT->addWidget(Label3);
    rightT->addWidget(MSFlexGrid3, 1);
    tables->addLayout(left, 1);
    tables->addLayout(rightT, 1);
    jg->addLayout(tables, 1);
    auto* jgButtons = new QHBoxLayout;
    jgButtons->addStretch(1);
    jgButtons->addWidget(Cmdxle);
    jgButtons->addWidget(Command2);
    jg->addLayout(jgButtons);
    auto* reportLayout = qobject_cast<QBoxLayout*>(report->layout());
    auto* cmdRow = new QHBoxLayout;
    cmdRow->addStretch(1);
    cmdRow->addWidget(Command1);
    reportLayout->addLayout(cmdRow);
    reportLayout->addWidget(FrameJG, 1);
    FrameJG->hide();

    MSFlexGrid3->setAutoFloat(false);
    MSFlexGrid3->setFixedRows(1);
    MSFlexGrid3->setFixedCols(0);
    MSFlexGrid3->setCols(3);
    MSFlexGrid3->setRows(1);

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Cmdxle, &QPushButton::clicked, this, [this] { Cmdxle_Click(); });
    connect(MSFlexGrid1, &ParamGrid::choiceMade, this, [this](int row, int, int index) {
        if (row == 0)
            Cbo1_Click(index);
    });
    connect(MSFlexGrid1, &ParamGrid::valueCommitted, this, [this](int row, int col, const QString& text) {
        if (col == 1 && row == segmentRow(m_shape))
            applySegmentCount(text);
    });
}

void frmFHD::Form_Load()
{
    MSFlexGrid1->setupLabelValue(3150, 1500, kRowTwips);
    // Both columns in view whatever the window's size: labels and values whole.
    MSFlexGrid1->setMinimumWidth(twipsToPx(3150 + 1500) + 6 +
                                 MSFlexGrid1->verticalScrollBar()->sizeHint().width());
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setTextMatrix(0, 0, shapeRowLabel());
    Cbo1 = MSFlexGrid1->setChoiceRow(0, shapeItems(), QStringLiteral("Cbo1"));
    Opt[0]->setChecked(true);
    Cbo1->setCurrentIndex(0);
    Cbo1_Click(0);
    MSFlexGrid1->setTextMatrix(0, 1, shapeItems().value(0));

    // The section grid: one column per section after the label column.
    MSFlexGrid2->setEditorName(QStringLiteral("Text3"));
    // The heading row "断面 1 … n" is fixed: it numbers the sections, which
    // the run does not read, and is neither typed into nor picked.
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setRows(kSectionRows);
    MSFlexGrid2->setRowHeightMinTwips(kRowTwips);
    // Every row in view above the scroll bar.
    MSFlexGrid2->setMinimumHeight(twipsToPx(kRowTwips) * kSectionRows + 6 +
                                  MSFlexGrid2->horizontalScrollBar()->sizeHint().height());
    // 1300 twips would cut "断面间距so(m)" short.
    MSFlexGrid2->setColWidthTwips(0, 1500);
    const QList<QStringList> ex = exampleSections();
    MSFlexGrid2->setCols(int(ex[0].size()) + 1);
    for (int c = 1; c < MSFlexGrid2->Cols(); ++c)
        MSFlexGrid2->setColWidthTwips(c, kSectionTwips);
    const QStringList labels = sectionLabels();
    for (int row = 0; row < kSectionRows; ++row) {
        MSFlexGrid2->setTextMatrix(row, 0, labels[row]);
        for (int c = 0; c < ex[row].size(); ++c)
            MSFlexGrid2->setTextMatrix(row, c + 1, ex[row][c]);
    }

    // Each column at least as wide as its heading, each table as wide as its
    // columns and the two sharing the frame by what they need, so that
    // every heading shows whole once the results are in.
    const int widths4[3] = {1000, 2100, 1800};
    const int widths3[3] = {600, 1200, 1200};
    auto sizeTable = [](auto* g, const int* twips, const QStringList& heads) {
        const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 8;
        int total = 0;
        for (int c = 0; c < 3; ++c) {
            g->setColWidthTwips(c, twips[c]);
            const int need = g->fontMetrics().horizontalAdvance(heads.value(c)) + margin;
            if (g->columnWidth(c) < need)
                g->setColumnWidth(c, need);
            total += g->columnWidth(c);
        }
        const int width = total + 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
        g->setMinimumWidth(width);
        return width;
    };
    const int need4 = sizeTable(MSFlexGrid4, widths4, seriesHeadings());
    const int need3 = sizeTable(MSFlexGrid3, widths3, profileHeadings());
    if (auto* tables = qobject_cast<QHBoxLayout*>(FrameJG->layout()->itemAt(0)->layout())) {
        tables->setStretch(0, need4);
        tables->setStretch(1, need3);
    }
    Command1->setEnabled(false);
    m_frame.load(topic());
}

void frmFHD::Cbo1_Click(int index)
{
    if (index < 0 || index >= kShapeCount)
        return;
    m_shape = index;
    const QStringList keys = layoutKeys(index);
    MSFlexGrid1->setRows(layoutRows(index));
    showParams(MSFlexGrid1, params(), keys, 1, true);
    setParamValues(MSFlexGrid1, example(index), keys, 1);
    for (int k = 0; k < kShapeCount; ++k)
        ImgS[size_t(k)]->setVisible(k == index);
}

void frmFHD::applySegmentCount(const QString& text)
{
    double v = 0;
    if (!parseNumber(text, v) || !std::isfinite(v))
        return;
    const double n = std::nearbyint(v);  // a fraction to the nearest, a half to the even one
    if (n < 1 || n > kMaxSegments)
        return;
    numberSections(int(n) + 1);
}

void frmFHD::numberSections(int sections)
{
    const int before = MSFlexGrid2->Cols();
    MSFlexGrid2->setCols(sections + 1);
    for (int c = 1; c <= sections; ++c) {
        if (c >= before)
            MSFlexGrid2->setColWidthTwips(c, kSectionTwips);
        MSFlexGrid2->setTextMatrix(0, c, QString::number(c));
    }
}

QList<QStringList> frmFHD::sectionCells() const
{
    QList<QStringList> rows;
    for (int row = 0; row < kSectionRows; ++row) {
        QStringList cells;
        for (int c = 1; c < MSFlexGrid2->Cols(); ++c)
            cells << MSFlexGrid2->TextMatrix(row, c);
        rows << cells;
    }
    return rows;
}

void frmFHD::CmdCAL1_Click()
{
    const int k = Cbo1->currentIndex() >= 0 ? Cbo1->currentIndex() : m_shape;
    const QStringList keys = layoutKeys(k);
    const Scheme scheme = Opt[0]->isChecked() ? Scheme::Characteristics : Scheme::Diffusive;
    ParamValues values;
    auto last = std::make_shared<Result>();
    QString t1Text;
    CalcSteps<Input, Result> steps;
    steps.writeProject = [&](ProjectFileWriter& w) {
        writeProject(w, k, MSFlexGrid1->TextMatrix(0, 1), paramValues(MSFlexGrid1, keys, 1), sectionCells());
    };
    steps.readInputs = [&](InputChecker& in, Input& input) {
        values = paramValues(MSFlexGrid1, keys, 1);
        t1Text = values.text("t1");
        readInput(k, values, sectionCells(), scheme, in, input);
    };
    steps.compute = [](const Input& input) { return computeHeadrace(input); };
    steps.writeReport = [&](const RunContext& run, const Input&, const Result& r) {
        if (!r.ok())
            return CalcReport::nothing({QStringLiteral("提示"), instabilityText(r), MsgIcon::Exclamation});
        ReportData d;
        d.projectName = run.projectName;
        d.started = run.started;
        d.scheme = scheme;
        for (int row = 0; row < MSFlexGrid1->Rows(); ++row) {
            d.paramLabels << MSFlexGrid1->TextMatrix(row, 0);
            d.paramTexts << MSFlexGrid1->TextMatrix(row, 1);
        }
        d.sectionGrid = tableCells(MSFlexGrid2);
        d.t1Text = t1Text;
        ReportWriter rep;
        writeReport(rep, d, r);
        *last = r;
        return CalcReport::text(rep);
    };
    const RunOutcome out = m_frame.run(steps);
    if (out == RunOutcome::Completed) {
        fillResults(last, t1Text);
        Command1->setEnabled(true);
    }
}

void frmFHD::fillResults(const std::shared_ptr<const Result>& result, const QString& t1Text)
{
    const Result& r = *result;
    Label3->setText(profileCaption(t1Text, r));
    labelFor(Label3, MSFlexGrid3);
    auto fill = [](ParamGrid* g, const QStringList& heads, const QList<QStringList>& rows) {
        g->setRows(int(rows.size()) + 1);
        for (int c = 0; c < 3; ++c) {
            g->setColAlignment(c, Qt::AlignCenter);
            g->setTextMatrix(0, c, heads[c]);
        }
        for (int row = 0; row < rows.size(); ++row)
            for (int c = 0; c < 3; ++c)
                g->setTextMatrix(row + 1, c, rows[row][c]);
    };
    MSFlexGrid4->setCells(std::make_shared<HeadraceResultCells>(result));
    fill(MSFlexGrid3, profileHeadings(), profileRows(r));
}

void frmFHD::CmdOpen_Click()
{
    Project p;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) { return readProject(r, p, err); },
                                      projectSizeLimit());
    if (path.isEmpty())
        return;
    Cbo1->setCurrentIndex(p.shape);
    Cbo1_Click(p.shape);
    MSFlexGrid1->setTextMatrix(0, 1, shapeItems().value(p.shape));
    setParamValues(MSFlexGrid1, p.values, layoutKeys(p.shape), 1);
    const int ns = int(p.sections.value(0).size());
    numberSections(ns);
    for (int row = 0; row < kSectionRows; ++row)
        for (int c = 0; c < ns; ++c)
            MSFlexGrid2->setTextMatrix(row, c + 1, p.sections[row][c]);
}

void frmFHD::Command1_Click()
{
    m_frame.reportBox()->hide();
    Command1->hide();
    FrameJG->show();
    FrameJG->raise();
}

void frmFHD::Command2_Click()
{
    FrameJG->hide();
    m_frame.reportBox()->show();
    Command1->show();
}

void frmFHD::Cmdxle_Click()
{
    // The long series table written when it is pasted; after it, two empty
    // lines and the short table under its caption.
    ClipboardTable after{QString()};
    after.line();
    after.line(Label3->text());
    after.rows(tableCells(MSFlexGrid3));
    tellTableCopied(this, putOnClipboardLazily(MSFlexGrid4->table()->clipboardWriter(seriesCaption(), after.text())),
                    QStringLiteral("表格复制成功！\r\n建议粘贴到Excel进行编辑！"));
}
