#include "waterhammer/frmsjf.h"
#include "waterhammer/frmsjfshared.h"

#include "waterhammer/frmk.h"
#include "platform/captions.h"
#include "platform/countboxbind.h"
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/resulttable.h"
#include "platform/runchain.h"
#include "platform/twips.h"
#include "platform/uiservices.h"
#include "waterhammer/core/divinput.h"
#include "waterhammer/core/divreport.h"
#include "waterhammer/core/divresultcells.h"
#include "waterhammer/core/sjfparams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>

using namespace sjf;
using namespace sjfwindow;

namespace {

// The first page of SSTab1 starts 360 twips below the tab control's top:
// positions given from the tab control's top are shifted by that much.
constexpr int kTabHeaderTwips = 360;

// A project name of at most `bytes` bytes in the Chinese code page: eight
// Latin letters or digits, or four Chinese characters.
class ByteLimitValidator : public QValidator {
public:
    ByteLimitValidator(int bytes, QObject* parent) : QValidator(parent), m_bytes(bytes) {}
    State validate(QString& input, int&) const override
    {
        QStringEncoder gb("GB18030");
        const QByteArray b = gb.isValid() ? QByteArray(gb.encode(input)) : input.toUtf8();
        return b.size() <= m_bytes ? Acceptable : Invalid;
    }

private:
    int m_bytes;
};

} // namespace

FrmSjf::FrmSjf(QWidget* parent) : QWidget(parent), m_frame(this, windowCaption(), projectExtension())
{
    setObjectName(QStringLiteral("FrmSjf"));
    buildControls();
    Form_Load();
}

FrmSjf::~FrmSjf() = default;

QLineEdit* FrmSjf::box(const QString& array, int index) const { return m_boxes.value(key(array, index)); }

// ---------------------------------------------------------------- controls

void FrmSjf::buildControls()
{
    // The top strip: folder and project name.
    // The kit's frame: the project bar over the tabs "参数输入" / "计算说明书",
    // the report box, "打开工程数据", "开始计算" and the run chain.
    m_bar = m_frame.bar();
    m_bar->folderButton()->setToolTip(QStringLiteral("指定保存路径"));
    m_bar->nameBox()->setValidator(new ByteLimitValidator(8, m_bar->nameBox()));
    installSelectAll(m_bar->nameBox(), SelectAllMode::OnFocus);
    SSTab1 = m_frame.tabs();
    inputPage = m_frame.inputPage();
    Txt2 = m_frame.reportBox();
    CmdOpen = m_frame.openButton();
    CmdCAL1 = m_frame.computeButton();
    m_frame.buttons()->hide();   // its two buttons stand in the page's own row

    // ---- FraCS: the main page.
    FraCS = named<QFrame>(inputPage, "FraCS");
    Frame1 = named<QGroupBox>(FraCS, "Frame1");
    {
        auto* g = new QGridLayout(Frame1);
        int row = 0;
        for (const BoxDef& s : mainBoxes()) {
            auto* l = named<QLabel>(Frame1, key(QStringLiteral("LblCS"), s.index), s.label);
            auto* b = named<NumericLineEdit>(Frame1, key(QStringLiteral("TxtCS"), s.index));
            // Wide enough for a modulus of ten digits, no wider: the pipe
            // table takes the rest of the page.
            b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("20600000000")) + 16);
            b->setAlignment(Qt::AlignCenter);
            b->setText(s.defaultText);
            b->setSelectAllMode(SelectAllMode::OnClick);
            m_boxes.insert(key(QStringLiteral("TxtCS"), s.index), b);
            m_labels.insert(key(QStringLiteral("LblCS"), s.index), l);
            labelFor(l, b);
            g->addWidget(l, row, 0);
            g->addWidget(b, row, 1);
            ++row;
        }
        Frame6 = named<QFrame>(Frame1, "Frame6");
        Frame6->setFrameShape(QFrame::HLine);
        g->addWidget(Frame6, row++, 0, 1, 2);
        Label3 = named<QLabel>(Frame1, "Label3");
        Label3->setWordWrap(true);
        // The notes wrap within the boxes' width instead of widening the frame.
        Label3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        g->addWidget(Label3, row, 0, 1, 2);
        g->setRowStretch(row, 1);
    }
    m_grids[1] = named<ParamGrid>(FraCS, "MSFlexGrid1");
    m_grids[1]->setEditorName(QStringLiteral("Text1"));
    m_grids[1]->setAutoFloat(false);
    CmdDate = named<QPushButton>(FraCS, "CmdDate", QStringLiteral("保存工程数据"));
    Command1 = named<QPushButton>(FraCS, "Command1", QStringLiteral("计算结果表格"));
    {
        auto* h = new QHBoxLayout(FraCS);
        h->addWidget(Frame1, 0);
        auto* right = new QVBoxLayout;
        right->addWidget(m_grids[1], 1);
        auto* buttons = new QHBoxLayout;
        for (QPushButton* b : {CmdDate, CmdOpen, Command1, CmdCAL1})
            buttons->addWidget(b);
        right->addLayout(buttons);
        h->addLayout(right, 1);
    }
    CmdBJ = named<QToolButton>(FraCS, "CmdBJ");
    CmdBJ->setText(QStringLiteral("→"));
    CmdBJ->setToolTip(QStringLiteral("边界条件编辑"));
    nameByTip(CmdBJ);   // its face is an arrow
    // As small as its arrow allows: it stands over the right end of a cell.
    CmdBJ->resize(std::max(twipsToPx(320), CmdBJ->sizeHint().width()), twipsToPx(320));
    CmdBJ->hide();
    Cmd2 = makeCellButton(FraCS, QStringLiteral("Cmd2"), QStringLiteral("管道抗力系数K及波速计算"),
                          QStyle::SP_FileDialogDetailedView, 320, 320);
    Cmd2->hide();

    buildEditor();
    buildResultFrame();
    inputPage->installEventFilter(this);

    resize(twipsToPx(10185) + 160, twipsToPx(7800) + 120);

    for (ParamGrid* g : m_grids)
        if (g)
            m_frame.addGrid(g);

    connect(CmdDate, &QPushButton::clicked, this, [this] { CmdDate_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    m_frame.onCompute([this] { CmdCAL1_Click(); });
    connect(cmdBJr, &QPushButton::clicked, this, [this] { cmdBJr_Click(); });
    connect(CboBJ, &QComboBox::activated, this, [this] { CboBJ_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(m_grids[1], &ParamGrid::gridClicked, this, [this](int r, int c) { MSFlexGrid1_Click(r, c); });
    connect(MSFlexGrid2, &QTableView::clicked, this,
            [this](const QModelIndex& i) { MSFlexGrid2_Click(i.row(), i.column()); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Cmdxle, &QPushButton::clicked, this, [this] { Cmdxle_Click(); });
    connect(CmdBJ, &QToolButton::clicked, this, [this] { CmdBJ_Click(); });
    connect(Cmd2, &QToolButton::clicked, this, [this] { Cmd2_Click(); });
}

// ---------------------------------------------------------------- load

void FrmSjf::Form_Load()
{
    // 1. The project folder, shared with the other water-hammer windows.
    m_frame.load(projectTopic());
    // 2, 3. Notes and the datum tip.
    Label3->setText(notesText());
    Label5->setText(surgeNoteText());
    m_labels.value(key(QStringLiteral("LblCS"), 1))->setToolTip(datumTooltip());
    box(QStringLiteral("TxtCS"), 1)->setToolTip(datumTooltip());
    // 4. The pipe table.
    ParamGrid* g1 = grid(1);
    g1->setRows(pipeRow::Count);
    g1->setCols(3);
    g1->setFixedRows(1);
    g1->setFixedCols(1);
    g1->setColWidthTwips(0, 2700);
    for (int r = 0; r < pipeRow::Count; ++r)
        g1->setTextMatrix(r, 0, pipeRowCaptions()[r]);
    for (int c = 1; c <= 2; ++c) {
        g1->setColAlignment(c, Qt::AlignCenter);
        g1->setTextMatrix(0, c, QString::number(c));
    }
    // Rows 11-14 as high as the others: their names stand whole.
    for (int r = pipeRow::Inlet; r <= pipeRow::Note; ++r)
        g1->setRowHeightTwips(r, std::max(400, pxToTwips(g1->rowHeight(1))));
    g1->setTextRow(pipeRow::Note, true);
    setPipeColumnWidths(1);
    // 5-10. The curve grids and the editor's boxes.
    setupEditorGrids();
    for (const CountRule& s : countRules()) {
        if (s.grid == 1)
            continue;
        QLineEdit* b = box(s.array, s.index);
        auto* cb = new CountBox(b, boxLabel(s.array, s.index), s.lo, s.hi, 0,
                                [this, a = s.array, i = s.index](int n) { applyCount(a, i, n); });
        cb->setRoundsDecimals(true);
        cb->setRefusalTitle(QStringLiteral("提示"));
        cb->setQuietWhenNotNumber(true);
        m_counts.insert(key(s.array, s.index), cb);
    }
    resetEditorBoxes();
    {
        // The pipe count sizes the pipe table.
        const QString cs = QStringLiteral("TxtCS");
        auto* cb = new CountBox(box(cs, 3), boxLabel(cs, 3), 1, kMaxPipes, 2,
                                [this](int n) { applyCount(QStringLiteral("TxtCS"), 3, n); });
        cb->setRoundsDecimals(true);
        cb->setRefusalTitle(QStringLiteral("提示"));
        cb->setQuietWhenNotNumber(true);
        m_counts.insert(key(cs, 3), cb);
    }
    // 11. The boundary types, in code order; the choice runs.
    CboBJ->addItems(boundaryTypeNames());
    CboBJ->setCurrentIndex(0);
    CboBJ_Click();
    // Check1 starts checked, its frame enabled.
    Check1->setChecked(true);
    Check1_Click();
    // 13. Pipe count and arrays.
    m_pipeCount = m_counts.value(key(QStringLiteral("TxtCS"), 3))->count();
    m_model.create(m_pipeCount);

    Command1->setEnabled(false);
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    SSTab3->setCurrentIndex(0);
    layoutFrames();
}

QRect FrmSjf::mainFrameRect() const
{
    // The frames' stated place and size, grown with the page so that the
    // tables use the room a larger window (or a larger font) gives.
    const QRect stated = twipRect(120, 360 - kTabHeaderTwips, 9975, 6735);
    const int w = std::max(stated.width(), inputPage->width() - 2 * stated.left());
    const int h = std::max(stated.height(), inputPage->height() - stated.top() - stated.left());
    return QRect(stated.topLeft(), QSize(w, h));
}

bool FrmSjf::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == inputPage && event->type() == QEvent::Resize)
        layoutFrames();
    if (watched == Frame9 && (event->type() == QEvent::Move || event->type() == QEvent::Resize
                              || event->type() == QEvent::Show))
        placeCheck1();
    return QWidget::eventFilter(watched, event);
}

void FrmSjf::layoutFrames()
{
    const QRect main = mainFrameRect();
    FraCS->setGeometry(main);
    FrameJG->setGeometry(main);
    applyEditorLayout(m_editorBoundaryType);
}

// ---------------------------------------------------------------- count boxes

void FrmSjf::applyCount(const QString& array, int index, int n)
{
    const CountRule* s = countRuleOf(array, index);
    if (!s)
        return;
    if (s->rewrite == Rewrite::PipeNumbers) {
        applyPipeCount(n);
        return;
    }
    ParamGrid* g = grid(s->grid);
    const int size = s->mul * n + s->add;
    const int oldCols = g->Cols(), oldRows = g->Rows();
    if (s->columns)
        g->setCols(size);
    else
        g->setRows(size);
    switch (s->rewrite) {
    case Rewrite::TurbineHeader:
        rewriteTurbineHeader(s->grid, s->grid == 6 ? 3 : 2, oldCols);
        break;
    case Rewrite::PumpHeader:
        rewritePumpHeader(s->grid, oldCols);
        break;
    case Rewrite::PumpPressures:
        rewritePumpPressures(s->grid, oldRows);
        break;
    default:
        break;
    }
}

void FrmSjf::setPipeColumnWidths(int first)
{
    // A pipe column shows the longest boundary name whole beside the
    // arrow button that stands at its right end when the cell is current.
    ParamGrid* g = grid(1);
    const QFontMetrics fm(g->font());
    int text = 0;
    for (const QString& name : boundaryTypeNames())
        text = std::max(text, fm.horizontalAdvance(name));
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    const int px = text + margin + 4;
    for (int c = std::max(first, 1); c < g->Cols(); ++c)
        g->setColWidthTwips(c, pxToTwips(px));
}

void FrmSjf::applyPipeCount(int n)
{
    ParamGrid* g = grid(1);
    g->setCols(n + 1);
    for (int i = 1; i <= n; ++i) {
        g->setColAlignment(i, Qt::AlignCenter);
        g->setTextMatrix(0, i, QString::number(i));
    }
    setPipeColumnWidths(1);
    // Pipes that stay keep their boundary data; new ones start empty.
    m_pipeCount = n;
    m_model.resize(n);
}

void FrmSjf::commitEdits()
{
    m_frame.commitEdits();
    takeTypedCount();
}

void FrmSjf::takeTypedCount()
{
    // Only one box has the focus: a count being typed in and a grid cell
    // being edited never come together, so the order does not matter.
    for (CountBox* cb : std::as_const(m_counts))
        if (cb->box()->hasFocus())
            cb->take();
}

// ---------------------------------------------------------------- grids

void FrmSjf::MSFlexGrid1_Click(int row, int col)
{
    CmdBJ->hide();
    Cmd2->hide();
    if (col < 1)
        return;
    ParamGrid* g = grid(1);
    if ((row >= 1 && row <= pipeRow::Predecessor) || row == pipeRow::Note
        || (row == pipeRow::RatedDischarge && g->TextMatrix(row, col) != QLatin1String("--"))) {
        m_editCellRow = row;
        m_editCellCol = col;
        g->floatEditor(row, col);
    }
    const QRect cell = g->cellGeometry(row, col);
    if (row == pipeRow::WaveSpeed) {
        Cmd2->move(cell.right() + 1 - twipsToPx(320), cell.top());
        Cmd2->show();
        Cmd2->raise();
    }
    if (row == pipeRow::Inlet || row == pipeRow::Outlet) {
        m_editCellRow = row;
        m_editCellCol = col;
        CmdBJ->move(cell.right() + 1 - CmdBJ->width(), cell.top() + twipsToPx(50));
        CmdBJ->show();
        CmdBJ->raise();
    }
}

// ---------------------------------------------------------------- resistance link

void FrmSjf::Cmd2_Click()
{
    const int c = m_editCellCol;
    ParamGrid* g1 = grid(1);
    float d = 0;
    const QString radius = parseNumber(g1->TextMatrix(pipeRow::Diameter, c), d) ? numfmt::generalText(d / 2) : QString();
    // The wave speed goes to this pipe's cell, whatever cell is current
    // when "返回" is pressed.
    FrmK::open(radius, KTarget::waveSpeed(
                           this,
                           [this, c] {
                               WaveSpeedSource s;
                               ParamGrid* g = grid(1);
                               if (c >= g->Cols())
                                   s.missing = QStringLiteral("管段%1已不存在，波速无法写回！").arg(c);
                               s.d = g->TextMatrix(pipeRow::Diameter, c);
                               s.ew = box(QStringLiteral("TxtCS"), 5)->text();
                               s.rho = box(QStringLiteral("TxtCS"), 6)->text();
                               s.dLabel = QStringLiteral("管段%1的%2").arg(c).arg(pipeRowCaptions()[pipeRow::Diameter]);
                               s.ewLabel = boxLabel(QStringLiteral("TxtCS"), 5);
                               s.rhoLabel = boxLabel(QStringLiteral("TxtCS"), 6);
                               return s;
                           },
                           [this, c](const QString& wave) { grid(1)->setTextMatrix(pipeRow::WaveSpeed, c, wave); }));
}

// ---------------------------------------------------------------- files

sjf::SjfProject FrmSjf::currentProject() const
{
    SjfProject p;
    for (size_t k = 0; k < kMainBoxOrder.size(); ++k)
        p.mainBoxes[k] = box(QStringLiteral("TxtCS"), kMainBoxOrder[k])->text();
    const ParamGrid* g1 = grid(1);
    for (int r = 0; r < kPipeTableRows; ++r) {
        QStringList row;
        for (int c = 1; c < g1->Cols(); ++c)
            row << g1->TextMatrix(r, c);
        p.table << row;
    }
    p.model = m_model;
    return p;
}

void FrmSjf::CmdDate_Click()
{
    commitEdits();
    const QString problem = m_bar->nameProblem();
    if (!problem.isEmpty()) {
        showMessage(this, QStringLiteral("提示"), problem, MsgIcon::Exclamation);
        return;
    }
    const QString path = m_bar->projectPath(projectExtension());
    ProjectFileWriter w;
    writeSjfProject(w, currentProject(), pipeRowCaptions());
    QString err;
    if (!w.save(path, &err)) {
        showMessage(this, QStringLiteral("错误"), err, MsgIcon::Exclamation);
        return;
    }
    m_projectFilePath = path;
    showMessage(this, QStringLiteral("好消息"), QStringLiteral("数据保存成功！"), MsgIcon::Information);
}

void FrmSjf::CmdOpen_Click()
{
    takeTypedCount();   // the frame's open commits the grids
    SjfProject p;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) { return readSjfProject(r, p, err); },
                                      sjfSizeBound());
    if (path.isEmpty())
        return;   // cancelled or refused: nothing changed
    m_projectFilePath = path;
    for (size_t k = 0; k < kMainBoxOrder.size(); ++k) {
        const int idx = kMainBoxOrder[k];
        if (idx == 3)
            m_counts.value(key(QStringLiteral("TxtCS"), 3))->setCount(p.pipeCount());
        else
            box(QStringLiteral("TxtCS"), idx)->setText(p.mainBoxes[k]);
    }
    ParamGrid* g1 = grid(1);
    for (int r = 0; r < kPipeTableRows && r < p.table.size(); ++r)
        for (int c = 0; c < p.table[r].size(); ++c)
            g1->setTextMatrix(r, c + 1, p.table[r][c]);
    m_model = p.model;
    m_pipeCount = p.pipeCount();
}

// The project bar's own button runs the same: the save-folder dialog, and
// the folder it hands back (the same folder when cancelled).
void FrmSjf::Cmd1_Click() { m_bar->chooseFolder(); }

int FrmSjf::lastOutcome() const { return int(m_frame.outcome()); }

namespace {

// What "开始计算" reads: the project as saved, the solver's input and set-up.
struct DivRun {
    SjfProject project;
    DivInput in;
    DivSetup setup;
};

} // namespace

void FrmSjf::CmdCAL1_Click()
{
    takeTypedCount();   // the frame's run commits the grids
    Command1->setEnabled(false);
    // What a cancelled run puts back: the end times of the opening curves
    // and the project path (the files are the run chain's).
    std::vector<float> endTimes;
    for (int p = 1; p <= m_model.pipeCount(); ++p)
        endTimes.push_back(m_model.pipe(p).OpeningCurveEndTime);
    const QString projectFilePath = m_projectFilePath;
    // Each run computes into a result of its own: the table goes on showing
    // the last one until this run's report is saved, as the report box does
    // (a report that could not be saved leaves both on the last good run).
    std::shared_ptr<DivResultCells> newTable;
    CalcSteps<DivRun, std::shared_ptr<DivResult>> steps;
    steps.writeProject = [this](ProjectFileWriter& w) {
        writeSjfProject(w, currentProject(), pipeRowCaptions());
        updateOpeningCurveEndTimes(m_model);
    };
    steps.readInputs = [this](InputChecker& check, DivRun& run) {
        m_projectFilePath = m_bar->projectPath(projectExtension());
        run.project = currentProject();
        readDivInput(check, run.project, run.in, run.setup);
    };
    steps.compute = [](const DivRun& run, RunProgress& progress) {
        auto result = std::make_shared<DivResult>();
        const QString stage = QStringLiteral("正在计算，已算时段");
        CalcDiversionTransient(run.in, run.setup, *result,
                               [&](int level, int levels) { return progress.step(stage, level, levels); });
        result->releaseVelocities();
        return result;
    };
    steps.writeReport = [&newTable](const RunContext& ctx, const DivRun& run, const std::shared_ptr<DivResult>& r,
                                    RunProgress& progress) {
        if (r->cancelled)
            return CalcReport::cancelled();
        auto table = std::make_shared<DivResultCells>(run.in, run.setup, r);
        const QString stage = QStringLiteral("正在写计算说明书，已写结果行");
        ReportWriter rep;
        if (!writeDivReport(rep, {ctx.projectName, ctx.caption, ctx.started}, run.project, run.in, run.setup, *r,
                            *table, [&](qint64 done, qint64 total) { return progress.step(stage, done, total); }))
            return CalcReport::cancelled();
        newTable = std::move(table);
        CalcReport report = CalcReport::text(rep);
        if (r->stop.level > 0)
            report.stoppedPartWay({QStringLiteral("提示"), divStopText(*r, run.setup.dt),
                                   r->stop.message.isEmpty() ? MsgIcon::Exclamation : MsgIcon::Information});
        return report;
    };
    const RunOutcome outcome = m_frame.run(steps);
    if (outcome == RunOutcome::Cancelled) {
        for (int p = 1; p <= m_model.pipeCount() && p <= int(endTimes.size()); ++p)
            m_model.pipe(p).OpeningCurveEndTime = endTimes[size_t(p - 1)];
        m_projectFilePath = projectFilePath;
    }
    // A march that stopped part-way shows what it computed, its report saved.
    if (newTable && (outcome == RunOutcome::Completed || outcome == RunOutcome::CompletedWithNotice
                     || outcome == RunOutcome::StoppedPartWay))
        setResultTable(std::move(newTable), false);
    Command1->setEnabled(MSFlexGrid2->table()->hasCells());
}
