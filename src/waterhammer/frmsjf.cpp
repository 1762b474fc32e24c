#include "waterhammer/frmsjf.h"

#include "platform/clipboard.h"
#include "waterhammer/frmk.h"
#include "platform/countboxbind.h"
#include "platform/core/inputcheck.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/openproject.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/reportpage.h"
#include "platform/runchain.h"
#include "platform/twips.h"
#include "platform/uiservices.h"
#include "waterhammer/core/divinput.h"
#include "waterhammer/core/divreport.h"
#include "waterhammer/core/sjflayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringEncoder>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace sjf;

namespace {

// The first page of SSTab1 starts 360 twips below the tab control's top:
// positions given from the tab control's top are shifted by that much.
constexpr int kTabHeaderTwips = 360;
constexpr int kTableHeaderTwips = 400;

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

// A header row that shows two lines of the grid's font whole.
int twoLineTwips(const QWidget* g)
{
    return pxToTwips(2 * g->fontMetrics().lineSpacing() + 6);
}

QString key(const QString& array, int index) { return QStringLiteral("%1(%2)").arg(array).arg(index); }

QString labelArrayOf(const QString& array)
{
    if (array == QLatin1String("Txtfj"))
        return QStringLiteral("Lblfj");
    if (array == QLatin1String("TxtCS1"))
        return QStringLiteral("LblCS1");
    return QStringLiteral("LblCS");
}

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

QGroupBox* FrmSjf::buildEditorFrame(const QString& name, const QString& caption, const QString& array,
                                    const std::vector<int>& boxes, int gridNo)
{
    auto* f = named<QGroupBox>(editorBody, name, caption);
    auto* g = new QGridLayout(f);
    int row = 0;
    for (int idx : boxes) {
        auto* l = named<QLabel>(f, key(labelArrayOf(array), idx), boxLabel(array, idx));
        auto* b = named<NumericLineEdit>(f, key(array, idx));
        b->setAlignment(Qt::AlignCenter);
        b->setText(boxDefault(array, idx));
        b->setSelectAllMode(SelectAllMode::OnClick);
        m_boxes.insert(key(array, idx), b);
        m_labels.insert(key(labelArrayOf(array), idx), l);
        g->addWidget(l, row, 0);
        g->addWidget(b, row, 1);
        ++row;
    }
    auto* grid = named<ParamGrid>(f, QStringLiteral("MSFlexGrid%1").arg(gridNo));
    grid->setEditorName(QStringLiteral("Text%1").arg(gridNo));
    grid->setAutoFloat(false);
    m_grids[size_t(gridNo)] = grid;
    g->addWidget(grid, row, 0, 1, 2);
    g->setRowStretch(row, 1);
    connect(grid, &ParamGrid::gridClicked, this, [this, gridNo](int r, int c) { curveGrid_Click(gridNo, r, c); });
    connect(grid, &ParamGrid::valueCommitted, this,
            [this, gridNo](int r, int c, const QString&) { curveCellCommitted(gridNo, r, c); });
    connect(grid->editor(), &QLineEdit::textChanged, this,
            [this, gridNo](const QString& t) { curveEditorChanged(gridNo, t); });
    installSelectAll(grid->editor(), SelectAllMode::OnFocus);
    return f;
}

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
    // As small as its arrow allows: it stands over the right end of a cell.
    CmdBJ->resize(std::max(twipsToPx(320), CmdBJ->sizeHint().width()), twipsToPx(320));
    CmdBJ->hide();
    Cmd2 = makeCellButton(FraCS, QStringLiteral("Cmd2"), QStringLiteral("管道抗力系数K及波速计算"),
                          QStyle::SP_FileDialogDetailedView, 320, 320);
    Cmd2->hide();

    // ---- FraBJ: the boundary-condition editor.
    FraBJ = named<QGroupBox>(inputPage, "FraBJ", QStringLiteral("边界条件编辑"));
    FraBJ->setAutoFillBackground(true);
    Label4 = named<QLabel>(FraBJ, "Label4", QStringLiteral("边界条件选择"));
    CboBJ = named<QComboBox>(FraBJ, "CboBJ");
    cmdBJr = named<QPushButton>(FraBJ, "cmdBJr", QStringLiteral("返 回"));
    editorBody = named<QWidget>(FraBJ, "editorBody");
    Label5 = named<QLabel>(editorBody, "Label5");
    Label5->setWordWrap(true);
    const QString cs = QStringLiteral("TxtCS"), fj = QStringLiteral("Txtfj"), c1 = QStringLiteral("TxtCS1");
    Frame4 = buildEditorFrame(QStringLiteral("Frame4"), QStringLiteral("调压室水位流量变化曲线"), cs, {10, 12}, 5);
    Frame2 = buildEditorFrame(QStringLiteral("Frame2"), QStringLiteral("阀门开关时间曲线"), cs, {11}, 3);
    Frame3 = buildEditorFrame(QStringLiteral("Frame3"), QStringLiteral("导叶开关时间曲线"), cs, {9, 15}, 4);
    Frame5 = buildEditorFrame(QStringLiteral("Frame5"),
                              QStringLiteral("Q(H,a,n)曲线(a、n1'、Q1'查水轮机综合特性曲线)"), cs,
                              {7, 8, 13, 14}, 6);
    SSTab2 = named<QTabWidget>(editorBody, "SSTab2");
    {
        auto* page = new QWidget;
        Frame8 = buildEditorFrame(QStringLiteral("Frame8"), QStringLiteral("导叶开关时间曲线"), fj, {0}, 8);
        Frame9 = buildEditorFrame(QStringLiteral("Frame9"), QStringLiteral("  飞逸特性曲线"), fj, {1}, 9);
        auto* h = new QHBoxLayout(page);
        Frame8->setParent(page);
        Frame9->setParent(page);
        h->addWidget(Frame8);
        h->addWidget(Frame9);
        // The switch stands over the left end of Frame9's caption but is
        // the page's child, not the frame's: switching the frame off must
        // leave the switch usable to switch it on again.
        Check1 = named<QCheckBox>(page, "Check1");
        Check1->setToolTip(runawayTooltip());
        Check1->adjustSize();
        Frame9->setTitle(runawayCaption());
        Frame9->installEventFilter(this);
        SSTab2->addTab(page, QStringLiteral("导叶开关时间曲线与飞逸特性曲线"));
        Frame7 = buildEditorFrame(QStringLiteral("Frame7"),
                                  QStringLiteral("Q(H,a,n)曲线(a、n1'、Q1'、η查水轮机综合特性曲线)"), fj,
                                  {2, 3, 4, 5, 6, 7}, 7);
        SSTab2->addTab(Frame7, QStringLiteral("水轮机综合特性曲线"));
    }
    SSTab3 = named<QTabWidget>(editorBody, "SSTab3");
    {
        auto* f10 = buildEditorFrame(QStringLiteral("Frame10"), QString(), c1, {0, 1, 2}, 10);
        auto* f11 = buildEditorFrame(QStringLiteral("Frame11"), QString(), c1, {3, 4, 5, 6}, 11);
        auto* f13 = buildEditorFrame(QStringLiteral("Frame13"), QString(), c1, {7, 8, 9, 10}, 12);
        SSTab3->addTab(f10, QStringLiteral("水泵全面特性曲线（水泵工况特性）"));
        SSTab3->addTab(f11, QStringLiteral("水泵全面特性曲线（制动工况特性）"));
        SSTab3->addTab(f13, QStringLiteral("水泵全面特性曲线(水轮机工况特性)"));
    }
    {
        auto* v = new QVBoxLayout(editorBody);
        v->setContentsMargins(0, 0, 0, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : {static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame2),
                           static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame5),
                           static_cast<QWidget*>(SSTab2), static_cast<QWidget*>(SSTab3)})
            h->addWidget(w, w == Frame3 ? 1 : 3);
        v->addLayout(h, 1);
        v->addWidget(Label5);
    }
    FraBJ->hide();

    // ---- FrameJG: the result table.
    FrameJG = named<QFrame>(inputPage, "FrameJG");
    FrameJG->setAutoFillBackground(true);
    FrameJG->setFrameShape(QFrame::StyledPanel);
    Label2 = named<QLabel>(FrameJG, "Label2", QStringLiteral("各管道计算断面水击测压管水头及阀门开度计算结果"));
    m_grids[2] = named<ParamGrid>(FrameJG, "MSFlexGrid2");
    m_grids[2]->setToolTip(QStringLiteral("点击相应列可进行排序"));
    m_grids[2]->setAutoFloat(false);
    // The result table is never typed in; its editor takes a name of its
    // own (Text1 is the pipe table's, Text2 the hidden box below).
    m_grids[2]->setEditorName(QStringLiteral("MSFlexGrid2Editor"));
    Cmdxle = named<QPushButton>(FrameJG, "Cmdxle", QStringLiteral("复制计算结果表"));
    Cmdxle->setToolTip(QStringLiteral("复制后建议粘贴到Excel进行编辑"));
    Command2 = named<QPushButton>(FrameJG, "Command2", QStringLiteral("返回"));
    Text2 = named<QLineEdit>(FrameJG, "Text2");
    Text2->hide();
    {
        auto* v = new QVBoxLayout(FrameJG);
        v->addWidget(Label2);
        v->addWidget(m_grids[2], 1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        h->addWidget(Cmdxle);
        h->addWidget(Command2);
        v->addLayout(h);
    }
    FrameJG->hide();
    inputPage->installEventFilter(this);

    resize(twipsToPx(10185) + 160, twipsToPx(7800) + 120);

    for (ParamGrid* g : m_grids)
        if (g)
            m_frame.addGrid(g);

    connect(m_bar->folderButton(), &QToolButton::clicked, this, [this] { Cmd1_Click(); });
    connect(CmdDate, &QPushButton::clicked, this, [this] { CmdDate_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    m_frame.onCompute([this] { CmdCAL1_Click(); });
    connect(cmdBJr, &QPushButton::clicked, this, [this] { cmdBJr_Click(); });
    connect(CboBJ, &QComboBox::activated, this, [this] { CboBJ_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(m_grids[1], &ParamGrid::gridClicked, this, [this](int r, int c) { MSFlexGrid1_Click(r, c); });
    connect(m_grids[2], &ParamGrid::gridClicked, this, [this](int r, int c) { MSFlexGrid2_Click(r, c); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Cmdxle, &QPushButton::clicked, this, [this] { Cmdxle_Click(); });
    connect(CmdBJ, &QToolButton::clicked, this, [this] { CmdBJ_Click(); });
    connect(Cmd2, &QToolButton::clicked, this, [this] { Cmd2_Click(); });
}

// ---------------------------------------------------------------- load

void FrmSjf::setupCurveGrid(int n, int cols, const QStringList& headers, int headerTwips)
{
    ParamGrid* g = grid(n);
    g->setRows(9);
    g->setCols(cols);
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (int c = 0; c < cols; ++c) {
        g->setColAlignment(c, Qt::AlignCenter);
        g->setTextMatrix(0, c, headers.value(c));
    }
    g->setRowHeightTwips(0, std::max(headerTwips, twoLineTwips(g)));
    g->setWordWrap(true);
}

void FrmSjf::colourHeader(int n, bool turbine)
{
    ParamGrid* g = grid(n);
    const QBrush face = palette().brush(QPalette::Button);
    for (int r = 0; r < 2 && r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c) {
            g->setTextMatrix(r, c, g->TextMatrix(r, c));   // makes the cell's item
            QTableWidgetItem* it = g->item(r, c);
            if (!it)
                continue;
            const bool title = r == 1 || c == 0 || (turbine && c == 1);
            it->setBackground(title ? face : QBrush());
        }
}

void FrmSjf::remergeHeader(int n)
{
    ParamGrid* g = grid(n);
    g->clearSpans();
    const bool turbine = n == 6 || n == 7;
    const int w = n == 6 ? 3 : 2;
    if (turbine) {
        g->mergeEqualInRow(0, 0, 1);
        for (int c = 2; c < g->Cols(); c += w)
            g->mergeEqualInRow(0, c, c + w - 1);
    } else {
        for (int c = 1; c < g->Cols(); c += 2)
            g->mergeEqualInRow(0, c, c + 1);
    }
}

void FrmSjf::rewriteTurbineHeader(int n, int w, int firstNewCol)
{
    ParamGrid* g = grid(n);
    const QStringList captions = turbineGroupCaptions(w);
    for (int c = 0; c < g->Cols(); ++c)
        g->setColAlignment(c, Qt::AlignCenter);
    for (int c = 2; c < g->Cols(); c += w) {
        // A group the resize added gets its placeholder; one that stays
        // keeps the unit speed typed into it.
        const QString speed = c >= firstNewCol ? unitSpeedPlaceholder(c) : g->TextMatrix(0, c);
        for (int k = 0; k < w; ++k) {
            g->setTextMatrix(0, c + k, speed);
            g->setTextMatrix(1, c + k, captions.value(k));
        }
    }
    colourHeader(n, true);
    remergeHeader(n);
}

void FrmSjf::setupTurbineTable(int n, int w)
{
    ParamGrid* g = grid(n);
    g->setRows(10);
    g->setCols(w == 3 ? 11 : 10);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setRowHeightTwips(0, std::max(kTableHeaderTwips, twoLineTwips(g)));
    g->setRowHeightTwips(1, std::max(kTableHeaderTwips, twoLineTwips(g)));
    g->setWordWrap(true);
    g->setTextMatrix(0, 0, QStringLiteral("单位转速n1'(r/min)"));
    g->setTextMatrix(0, 1, QStringLiteral("单位转速n1'(r/min)"));
    g->setTextMatrix(1, 0, QStringLiteral("导叶开度a(mm)"));
    g->setTextMatrix(1, 1, QStringLiteral("导叶相对开度τ"));
    rewriteTurbineHeader(n, w, 2);
}

void FrmSjf::rewritePumpHeader(int n, int firstNewCol)
{
    ParamGrid* g = grid(n);
    for (int c = 0; c < g->Cols(); ++c)
        g->setColAlignment(c, Qt::AlignCenter);
    for (int c = 1; c < g->Cols(); c += 2) {
        if (c >= firstNewCol) {
            g->setTextMatrix(0, c, pumpFlowPlaceholder(c));
            g->setTextMatrix(0, c + 1, g->TextMatrix(0, c));
        } else if (c + 1 >= firstNewCol) {
            g->setTextMatrix(0, c + 1, g->TextMatrix(0, c));
        }
        g->setTextMatrix(1, c, QStringLiteral("相对转速n"));
        g->setTextMatrix(1, c + 1, QStringLiteral("相对转矩m"));
    }
    colourHeader(n, false);
    remergeHeader(n);
}

void FrmSjf::rewritePumpPressures(int n, int firstNewRow)
{
    ParamGrid* g = grid(n);
    for (int r = std::max(2, firstNewRow); r < g->Rows(); ++r)
        g->setTextMatrix(r, 0, pumpPressurePlaceholder(r));
}

void FrmSjf::setupPumpTable(int n)
{
    ParamGrid* g = grid(n);
    g->setRows(18);
    g->setCols(n == 12 ? 33 : 27);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setRowHeightTwips(0, std::max(kTableHeaderTwips, twoLineTwips(g)));
    g->setRowHeightTwips(1, std::max(kTableHeaderTwips, twoLineTwips(g)));
    g->setTextMatrix(1, 0, QStringLiteral("相对压强h"));
    g->setTextMatrix(0, 0, QStringLiteral("相对流速v"));
    rewritePumpHeader(n, 1);
    rewritePumpPressures(n, 2);
}

void FrmSjf::setupEditorGrids()
{
    // Emptied first: the layouts below then start from blank grids.
    for (int n = 3; n <= 12; ++n) {
        grid(n)->clearSpans();
        grid(n)->setRows(0);
        grid(n)->setCols(0);
    }
    setupCurveGrid(3, 2, {QStringLiteral("时间tc(s)"), QStringLiteral("阀门相对开度τ")}, 400);
    setupCurveGrid(4, 2, {QStringLiteral("时间tc(s)"), QStringLiteral("导叶相对开度τ")}, 400);
    setupCurveGrid(5, 4,
                   {QStringLiteral("时间tc(s)"), QStringLiteral("调压室水位（m）"),
                    QStringLiteral("调压室流量（m3/s）"), QStringLiteral("隧洞流量（m3/s）")},
                   400);
    grid(5)->setColWidthTwips(2, 0);   // kept, neither seen nor clicked
    setupTurbineTable(6, 3);
    setupTurbineTable(7, 2);
    for (int n : {10, 11, 12})
        setupPumpTable(n);
    setupCurveGrid(8, 2, {QStringLiteral("时间tc(s)"), QStringLiteral("导叶相对开度τ")}, 400);
    setupCurveGrid(9, 2, {QStringLiteral("导叶开度ao(mm)"), QStringLiteral("单位飞逸转速n'1r(r/min)")}, 600);
    grid(9)->setColWidthTwips(1, 1200);
}

void FrmSjf::resetEditorBoxes()
{
    // Every editor box back to its default text; a count box's count in
    // force is its grid's size (the pump tables open larger than their
    // boxes say).
    for (const auto* list : {&editorTxtCS(), &editorTxtfj(), &editorTxtCS1()}) {
        const QString array = list == &editorTxtCS() ? QStringLiteral("TxtCS")
                              : list == &editorTxtfj() ? QStringLiteral("Txtfj")
                                                       : QStringLiteral("TxtCS1");
        for (const BoxDef& b : *list) {
            if (CountBox* cb = m_counts.value(key(array, b.index))) {
                const CountRule* s = countRuleOf(array, b.index);
                const ParamGrid* g = grid(s->grid);
                cb->setCount(((s->columns ? g->Cols() : g->Rows()) - s->add) / s->mul, false);
            }
            box(array, b.index)->setText(b.defaultText);
        }
    }
    Check1->setChecked(true);
    Check1_Click();
}

void FrmSjf::Form_Load()
{
    // 1. The project folder, shared with the other water-hammer windows.
    m_frame.load(projectTopic());
    m_projectFolder = m_bar->folderText();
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

QString FrmSjf::runawayCaption() const
{
    // "  飞逸特性曲线": the leading spaces make room for Check1 over the
    // caption's left end, as many as its box needs in the window's font.
    const QFontMetrics fm(Frame9 ? Frame9->font() : font());
    const int space = std::max(1, fm.horizontalAdvance(QLatin1Char(' ')));
    const int need = Check1 ? Check1->sizeHint().width() + 2 : 2 * space;
    const int n = std::max(2, (need + space - 1) / space);
    return QString(n, QLatin1Char(' ')) + QStringLiteral("飞逸特性曲线");
}

QRect FrmSjf::runawayCaptionRect() const
{
    QStyleOptionGroupBox opt;
    opt.initFrom(Frame9);
    opt.text = Frame9->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = Frame9->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return Frame9->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, Frame9);
}

void FrmSjf::placeCheck1()
{
    const QRect label = runawayCaptionRect();
    const QPoint at = Frame9->geometry().topLeft()
                      + QPoint(label.left(), label.center().y() - Check1->height() / 2);
    Check1->move(at.x(), std::max(0, at.y()));
    Check1->raise();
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

// ---------------------------------------------------------------- editor

void FrmSjf::setEditorPosition(int row, int col)
{
    m_editorBoundaryRow = row;
    m_editorPipeCol = col;
}

void FrmSjf::applyEditorLayout(int code)
{
    auto place = [](QWidget* w, int top, int left) { w->move(twipsToPx(left), twipsToPx(top)); };
    if (code >= SurgeChamber && code <= Pump) {
        FraBJ->setGeometry(mainFrameRect());
        place(Label4, 285, 3240);
        place(CboBJ, 240, 4440);
        place(cmdBJr, 200, 8760);
        editorBody->setGeometry(twipsToPx(120), twipsToPx(700), FraBJ->width() - twipsToPx(240),
                                FraBJ->height() - twipsToPx(820));
        editorBody->show();
    } else {
        FraBJ->resize(twipsToPx(4200), twipsToPx(1200));
        const QPoint at = CmdBJ->pos() + FraCS->pos();
        FraBJ->move(at.x() - FraBJ->width() + CmdBJ->width(), at.y());
        place(Label4, 285, 300);
        place(CboBJ, 240, 1500);
        place(cmdBJr, 700, 1500);
        editorBody->hide();
    }
    Label4->adjustSize();
    CboBJ->adjustSize();
    cmdBJr->adjustSize();
}

void FrmSjf::showTypeFrames(int code)
{
    SSTab2->setVisible(code == TurbineVarSpeed);
    SSTab3->setVisible(code == Pump);
    Frame2->setVisible(code == Valve);
    Frame3->setVisible(code == TurbineConstSpeed);
    Frame4->setVisible(code == SurgeChamber);
    Frame5->setVisible(code == TurbineConstSpeed);
}

void FrmSjf::CboBJ_Click()
{
    m_editorBoundaryType = CboBJ->currentIndex();
    const QString refusal = placementRefusal(m_editorBoundaryType, m_editorBoundaryRow, m_editorPipeCol);
    if (!refusal.isEmpty()) {
        showMessage(this, QStringLiteral("提示"), refusal, MsgIcon::Information);
        return;
    }
    applyEditorLayout(m_editorBoundaryType);
    showTypeFrames(m_editorBoundaryType);
}

void FrmSjf::Check1_Click()
{
    const bool on = Check1->isChecked();
    Frame9->setEnabled(on);
    Check1->setEnabled(true);   // the switch itself stays usable over the frame's caption
    m_labels.value(key(QStringLiteral("Lblfj"), 1))->setEnabled(on);
    box(QStringLiteral("Txtfj"), 1)->setEnabled(on);
}

sjf::EditorContents FrmSjf::editorContents() const
{
    EditorContents e;
    for (int i = 7; i <= 15; ++i)
        e.TxtCS[size_t(i)] = box(QStringLiteral("TxtCS"), i)->text();
    for (int i = 0; i < vs::Count; ++i)
        e.Txtfj[size_t(i)] = box(QStringLiteral("Txtfj"), i)->text();
    for (int i = 0; i < pp::Count; ++i)
        e.TxtCS1[size_t(i)] = box(QStringLiteral("TxtCS1"), i)->text();
    e.Check1 = Check1->isChecked();
    for (int n = 3; n <= 12; ++n) {
        const ParamGrid* g = grid(n);
        TextTable t;
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < g->Cols(); ++c)
                row << g->TextMatrix(r, c);
            t << row;
        }
        e.grid[size_t(n)] = t;
    }
    return e;
}

void FrmSjf::commitEdits()
{
    for (ParamGrid* g : m_grids)
        if (g)
            g->commitEdit();
    // A count box still being typed in takes its count first.
    for (CountBox* cb : std::as_const(m_counts))
        if (cb->box()->hasFocus())
            cb->take();
}

void FrmSjf::cmdBJr_Click()
{
    commitEdits();
    const int code = CboBJ->currentIndex();
    const QString refusal = placementRefusal(code, m_editorBoundaryRow, m_editorPipeCol);
    if (!refusal.isEmpty()) {
        showMessage(this, QStringLiteral("提示"), refusal, MsgIcon::Information);
        return;
    }
    ParamGrid* g1 = grid(1);
    const int c = m_editorPipeCol;
    int p = 0;
    if (!roundedCount(g1->TextMatrix(0, c), p) || !m_model.hasPipe(p))
        return;   // no pipe behind the editor's column: nothing to store
    m_curvePipeNo = p;
    PipeBoundary& b = m_model.pipe(p);
    storeBoundary(b, code, editorContents());
    if (m_editorBoundaryRow == pipeRow::Inlet)
        b.InletBoundaryCode = CellValue::fromNumber(float(code));
    else if (m_editorBoundaryRow == pipeRow::Outlet)
        b.OutletBoundaryCode = short(code);
    g1->setTextMatrix(pipeRow::RatedDischarge, c,
                      ratedDischargeCell(b.OutletBoundaryCode, g1->TextMatrix(pipeRow::RatedDischarge, c)));
    g1->setTextMatrix(m_editorBoundaryRow, c, CboBJ->currentText());
    CmdBJ->hide();
    FraBJ->hide();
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

void FrmSjf::curveGrid_Click(int n, int row, int col)
{
    ParamGrid* g = grid(n);
    if (!g || row < 0 || col < 0)
        return;
    const bool table = n >= 6 && n != 8 && n != 9;
    bool opens = false;
    if (!table)
        opens = row >= 1;
    else if (n == 6 || n == 7)
        opens = row >= 2 || (row == 0 && col >= 2);
    else
        opens = row >= 2 || (row == 0 && col >= 1);
    if (n == 5 && col == 2)
        opens = false;   // the hidden chamber-discharge column
    if (opens)
        g->floatEditor(row, col);
}

// ---------------------------------------------------------------- opening the editor

void FrmSjf::setCountBox(const QString& array, int index, const QString& text)
{
    CountBox* cb = m_counts.value(key(array, index));
    const CountRule* s = countRuleOf(array, index);
    int n = 0;
    if (cb && s && roundedCount(text, n) && n >= s->lo && n <= s->hi)
        cb->setCount(n);
    else
        box(array, index)->setText(text);   // unreadable: shown, the grid keeps its size
}

void FrmSjf::CmdBJ_Click()
{
    ParamGrid* g1 = grid(1);
    g1->commitEdit();
    m_editorBoundaryRow = m_editCellRow;
    m_editorPipeCol = m_editCellCol;
    const int code = boundaryCodeOf(g1->TextMatrix(m_editorBoundaryRow, m_editorPipeCol));
    if (code >= 0) {
        CboBJ->setCurrentIndex(code);
        CboBJ_Click();   // also when the list shows that entry already
    }
    FraBJ->show();
    FraBJ->raise();
    applyEditorLayout(m_editorBoundaryType);
    int p = 0;
    if (!roundedCount(g1->TextMatrix(0, m_editorPipeCol), p))
        return;
    m_curvePipeNo = p;
    // Every frame starts from its opening state; the pipe's own data then
    // goes into the frame of its stored outlet type.
    setupEditorGrids();
    resetEditorBoxes();
    if (m_editorBoundaryRow == pipeRow::Outlet && m_model.hasPipe(p))
        loadBoundary(p);
}

void FrmSjf::loadBoundary(int p)
{
    const PipeBoundary& b = m_model.pipe(p);
    const QString cs = QStringLiteral("TxtCS"), fj = QStringLiteral("Txtfj"), c1 = QStringLiteral("TxtCS1");
    auto count = [](const QString& text) {
        int n = 0;
        return roundedCount(text, n) ? n : 0;
    };
    auto countOf = [](float v) {
        int n = 0;
        return roundedCount(v, n) ? n : 0;
    };
    switch (b.OutletBoundaryCode) {
    case SurgeChamber: {
        setCountBox(cs, 10, b.BoundaryParams.at(bp::SurgePoints));
        box(cs, 12)->setText(b.BoundaryParams.at(bp::SurgeJunctionElev));
        ParamGrid* g = grid(5);
        for (int k = 1; k <= count(b.BoundaryParams.at(bp::SurgePoints)); ++k) {
            g->setTextMatrix(k, 0, b.SurgeCurveTime.at(k).shown());
            g->setTextMatrix(k, 1, b.SurgeCurveLevel.at(k).shown());
            g->setTextMatrix(k, 2, b.SurgeCurveChamberFlow.at(k).shown());
            g->setTextMatrix(k, 3, b.SurgeCurveTunnelFlow.at(k).shown());
        }
        break;
    }
    case Valve: {
        setCountBox(cs, 11, b.BoundaryParams.at(bp::ValvePoints));
        ParamGrid* g = grid(3);
        for (int k = 1; k <= count(b.BoundaryParams.at(bp::ValvePoints)); ++k) {
            g->setTextMatrix(k, 0, b.OpeningCurveTime.at(k).shown());
            g->setTextMatrix(k, 1, b.OpeningCurveTau.at(k).shown());
        }
        break;
    }
    case TurbineConstSpeed: {
        const int boxes[] = {7, 8, 9, 13, 14, 15};
        for (int i = 0; i < 6; ++i) {
            const QString text = b.BoundaryParams.at(bp::OpeningCount + i);
            if (countRuleOf(cs, boxes[i]))
                setCountBox(cs, boxes[i], text);
            else
                box(cs, boxes[i])->setText(text);
        }
        ParamGrid* g4 = grid(4);
        for (int k = 1; k <= count(b.BoundaryParams.at(bp::VanePoints)); ++k) {
            g4->setTextMatrix(k, 0, b.OpeningCurveTime.at(k).shown());
            g4->setTextMatrix(k, 1, b.OpeningCurveTau.at(k).shown());
        }
        ParamGrid* g = grid(6);
        for (int j = 2; j < g->Cols(); j += 3)
            for (int k = 0; k < 3; ++k)
                g->setTextMatrix(0, j + k, b.TurbineUnitSpeed.at((j + 1) / 3).shown());
        for (int r = 1; r <= count(b.BoundaryParams.at(bp::OpeningCount)); ++r) {
            g->setTextMatrix(r + 1, 0, b.TurbineOpeningA.at(r).shown());
            g->setTextMatrix(r + 1, 1, b.TurbineRelOpening.at(r).shown());
            for (int gi = 1; gi <= count(b.BoundaryParams.at(bp::UnitSpeedCount)); ++gi) {
                g->setTextMatrix(r + 1, 3 * gi - 1, b.TurbineUnitFlow.at(r, gi).shown());
                g->setTextMatrix(r + 1, 3 * gi, b.TurbineRelHead.at(r, gi).shown());
                g->setTextMatrix(r + 1, 3 * gi + 1, b.TurbineVelocity.at(r, gi).shown());
            }
        }
        remergeHeader(6);
        break;
    }
    case TurbineVarSpeed: {
        for (int i = 0; i < vs::Count; ++i) {
            const QString text = floatText(b.VarSpeedParams[size_t(i)]);
            if (countRuleOf(fj, i))
                setCountBox(fj, i, text);
            else
                box(fj, i)->setText(text);
        }
        Check1->setChecked(b.runawayFlag() == 1);
        Check1_Click();
        ParamGrid* g8 = grid(8);
        for (int k = 1; k < g8->Rows(); ++k) {
            g8->setTextMatrix(k, 0, b.OpeningCurveTime.at(k).shown());
            g8->setTextMatrix(k, 1, b.OpeningCurveTau.at(k).shown());
        }
        if (Check1->isChecked()) {
            ParamGrid* g9 = grid(9);
            for (int k = 1; k < g9->Rows(); ++k) {
                g9->setTextMatrix(k, 0, b.RunawayOpening.at(k).shown());
                g9->setTextMatrix(k, 1, b.RunawayUnitSpeed.at(k).shown());
            }
        }
        ParamGrid* g = grid(7);
        for (int j = 2; j < g->Cols(); j += 2)
            for (int k = 0; k < 2; ++k)
                g->setTextMatrix(0, j + k, b.TurbineUnitSpeed.at(j / 2).shown());
        for (int r = 1; r <= countOf(b.VarSpeedParams[vs::OpeningCount]); ++r) {
            g->setTextMatrix(r + 1, 0, b.TurbineOpeningA.at(r).shown());
            g->setTextMatrix(r + 1, 1, b.TurbineRelOpening.at(r).shown());
            for (int gi = 1; gi <= countOf(b.VarSpeedParams[vs::UnitSpeedCount]); ++gi) {
                g->setTextMatrix(r + 1, 2 * gi, b.TurbineUnitFlow.at(r, gi).shown());
                g->setTextMatrix(r + 1, 2 * gi + 1, b.TurbineEfficiency.at(r, gi).shown());
            }
        }
        remergeHeader(7);
        break;
    }
    case Pump: {
        for (int i = 0; i < pp::Count; ++i) {
            const QString text = floatText(b.PumpParams[size_t(i)]);
            if (countRuleOf(c1, i))
                setCountBox(c1, i, text);
            else
                box(c1, i)->setText(text);
        }
        const int hItem[3] = {pp::H1Count, pp::H2Count, pp::H3Count};
        const int vItem[3] = {pp::V1Count, pp::V2Count, pp::V3Count};
        for (int z = 0; z < 3; ++z) {
            ParamGrid* g = grid(10 + z);
            const PumpTable& t = b.PumpTables[size_t(z)];
            for (int j = 1; j < g->Cols(); j += 2) {
                g->setTextMatrix(0, j, t.V.at((j + 1) / 2).shown());
                g->setTextMatrix(0, j + 1, t.V.at((j + 1) / 2).shown());
            }
            for (int r = 1; r <= countOf(b.PumpParams[size_t(hItem[z])]); ++r) {
                g->setTextMatrix(r + 1, 0, t.H.at(r).shown());
                for (int gi = 1; gi <= countOf(b.PumpParams[size_t(vItem[z])]); ++gi) {
                    g->setTextMatrix(r + 1, 2 * gi - 1, t.N.at(r, gi).shown());
                    g->setTextMatrix(r + 1, 2 * gi, t.M.at(r, gi).shown());
                }
            }
            remergeHeader(10 + z);
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- cell checks

void FrmSjf::curveCellCommitted(int n, int row, int col)
{
    ParamGrid* g = grid(n);
    const QString text = g->TextMatrix(row, col);
    float v = 0;
    const bool number = parseNumber(text, v);
    const QString timeMessage = QStringLiteral("您好，时间请按从0至开关最大时间顺序填写！");
    const QString openingMessage =
        QStringLiteral("您好，导叶开度请按从0至最大开度顺序填写，单位转速n1'也按从小到大顺序填写！");
    auto refuseFirst = [&](const QString& message) {
        showMessage(this, QStringLiteral("提示"), message, MsgIcon::Information);
        g->setTextMatrix(row, col, QStringLiteral("0"));
    };
    if (n == 5 && col == 1) {
        float junction = 0;
        if (!number || !parseNumber(box(QStringLiteral("TxtCS"), 12)->text(), junction) || junction > v)
            showMessage(this, QStringLiteral("提示"), QStringLiteral("您好，请检查调压室水位数据的正确性！"),
                        MsgIcon::Information);
    }
    if ((n == 3 || n == 4 || n == 5 || n == 8) && row == 1 && col == 0 && (!number || v > 0))
        refuseFirst(timeMessage);
    if ((n == 6 || n == 7) && row == 2 && col == 0 && (!number || v > 0)) {
        refuseFirst(openingMessage);
        // The refused a takes the τ derived from it along: τ follows the "0".
        g->setTextMatrix(row, 1, relativeOpeningText(n, g->TextMatrix(row, col)));
    }
    if (n == 9 && row == 1 && col == 0 && (!number || v > 0))
        refuseFirst(openingMessage);
    // A value typed into a header cell stands over its whole group or pair.
    if (row == 0 && (n == 6 || n == 7 || n >= 10)) {
        const int w = n == 6 ? 3 : 2;
        const int first = n >= 10 ? 1 : 2;
        const int start = first + ((col - first) / w) * w;
        for (int k = 0; k < w; ++k)
            g->setTextMatrix(0, start + k, g->TextMatrix(0, col));
        remergeHeader(n);
        if (n == 6)
            curveEditorChanged(6, g->TextMatrix(0, col));
    }
}

void FrmSjf::curveEditorChanged(int n, const QString& text)
{
    ParamGrid* g = grid(n);
    if (!g->isEditing() && n != 6)
        return;
    const int row = g->EditRow(), col = g->EditCol();
    float x = 0;
    if (!parseNumber(text, x))
        return;   // a derived cell whose input is no number stays as it is
    const QString cs = QStringLiteral("TxtCS");
    if (n == 7 || n == 6) {
        if (row > 1 && col == 0) {
            const QString tau = relativeOpeningText(n, text);
            if (!tau.isEmpty())
                g->setTextMatrix(row, 1, tau);
            return;
        }
        if (n == 7)
            return;
    }
    if (n != 6)
        return;
    float n0 = 0, d1 = 0, up = 0, datum = 0, qr = 0;
    const bool constants = parseNumber(box(cs, 13)->text(), n0) && parseNumber(box(cs, 14)->text(), d1)
                           && parseNumber(box(cs, 0)->text(), up) && parseNumber(box(cs, 1)->text(), datum);
    const float H = up - datum;
    if (!constants || !(H > 0) || d1 == 0)
        return;
    const double root = std::sqrt(double(H));
    const float n1r = float(n0 * d1 / root);
    if (row == 0 && col > 1) {
        if (x == 0)
            return;
        const int headCol = col % 3 == 0 ? col : (col + 1) % 3 == 0 ? col + 1 : col - 1;
        const float ratio = n1r / x;
        const QString dh = numfmt::f3Plain(ratio * ratio - 1);
        int openings = 0;
        roundedCount(box(cs, 7)->text(), openings);
        for (int r = 2; r <= openings + 1 && r < g->Rows(); ++r)
            g->setTextMatrix(r, headCol, dh);
        return;
    }
    if (row >= 2 && col >= 2 && (col + 1) % 3 == 0
        && parseNumber(grid(1)->TextMatrix(pipeRow::RatedDischarge, m_editorPipeCol), qr)) {
        const float q1r = float(qr / (double(d1) * d1 * root));
        float dh = 0;
        if (q1r == 0 || !parseNumber(g->TextMatrix(row, col + 1), dh) || 1 + dh < 0)
            return;
        g->setTextMatrix(row, col + 2, numfmt::f3Plain(float(x / q1r * std::sqrt(1.0 + dh))));
    }
}

QString FrmSjf::relativeOpeningText(int n, const QString& opening) const
{
    // τ = a / a_max, a_max from the constant-speed table's box TxtCS(15) or
    // the variable-speed table's Txtfj(3); empty when either is no number.
    float a = 0, amax = 0;
    const QLineEdit* maxBox = n == 7 ? box(QStringLiteral("Txtfj"), 3) : box(QStringLiteral("TxtCS"), 15);
    if (!parseNumber(opening, a) || !parseNumber(maxBox->text(), amax) || amax == 0)
        return QString();
    return numfmt::f3Plain(a / amax);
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
    m_projectFolder = m_bar->folderText();
    m_projectName = m_bar->name();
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
    commitEdits();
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

void FrmSjf::Cmd1_Click()
{
    // The project bar's own button handler shows the save-folder dialog and
    // takes the folder it hands back (the same folder when cancelled).
    m_projectFolder = m_bar->folderText();
}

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
    commitEdits();
    Command1->setEnabled(false);
    // The result lives in the window until the next run, whose arrays
    // reuse its storage when they fit.
    CalcSteps<DivRun, const DivResult*> steps;
    steps.writeProject = [this](ProjectFileWriter& w) {
        writeSjfProject(w, currentProject(), pipeRowCaptions());
        updateOpeningCurveEndTimes(m_model);
    };
    steps.readInputs = [this](InputChecker& check, DivRun& run) {
        m_projectFolder = m_bar->folderText();
        m_projectName = m_bar->name();
        m_projectFilePath = m_bar->projectPath(projectExtension());
        run.project = currentProject();
        readDivInput(check, run.project, run.in, run.setup);
    };
    steps.compute = [this](const DivRun& run) {
        CalcDiversionTransient(run.in, run.setup, m_result);
        return static_cast<const DivResult*>(&m_result);
    };
    steps.writeReport = [this](const RunContext& ctx, const DivRun& run, const DivResult* result) {
        const DivResult& r = *result;
        const QList<QStringList> table = divResultTable(run.in, run.setup, r);
        setResultTable(table, false);
        m_tableFilled = true;
        ReportWriter rep;
        writeDivReport(rep, {ctx.projectName, ctx.caption, ctx.started}, run.project, run.in, run.setup, r, table);
        CalcReport report = CalcReport::text(rep);
        if (r.stop.level > 0)
            report.stoppedPartWay({QStringLiteral("提示"), divStopText(r, run.setup.dt),
                                   r.stop.message.isEmpty() ? MsgIcon::Exclamation : MsgIcon::Information});
        return report;
    };
    m_frame.run(steps);
    Command1->setEnabled(m_tableFilled);
}

// ---------------------------------------------------------------- result table

void FrmSjf::setResultTable(const QList<QStringList>& rows, bool enable)
{
    ParamGrid* g = grid(2);
    // Two prototype cells, centred and selectable; the titles (rows 0 and
    // 1, column 0) on the button face. Every cell is a copy of one.
    QTableWidgetItem body;
    body.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    body.setTextAlignment(Qt::AlignCenter);
    QTableWidgetItem title(body);
    title.setBackground(palette().brush(QPalette::Button));
    g->fillTable(rows, title, body, 2, 1);
    g->mergeEqualInRow(0, 0, g->Cols() - 1);
    if (enable)
        Command1->setEnabled(true);
}

void FrmSjf::Command1_Click()
{
    FrameJG->show();
    FrameJG->raise();
}

void FrmSjf::Command2_Click() { FrameJG->hide(); }

void FrmSjf::MSFlexGrid2_Click(int, int col)
{
    ParamGrid* g = grid(2);
    if (col < 0 || col >= g->Cols() || g->Rows() <= 3)
        return;
    // The rows from 2 on, by the clicked column's number, largest first; a
    // cell without a number goes last. Rows 0 and 1 (titles) stay.
    struct Row {
        double key;
        bool number;
        QStringList cells;
    };
    std::vector<Row> rows;
    for (int r = 2; r < g->Rows(); ++r) {
        Row row;
        row.number = parseNumber(g->TextMatrix(r, col), row.key);
        for (int c = 0; c < g->Cols(); ++c)
            row.cells << g->TextMatrix(r, c);
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.number != b.number)
            return a.number;
        return a.number && a.key > b.key;
    });
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < g->Cols(); ++c)
            g->setTextMatrix(int(i) + 2, c, rows[i].cells.value(c));
    g->setCol(col);
}

void FrmSjf::Cmdxle_Click()
{
    ParamGrid* g = grid(2);
    g->commitEdit();
    const QString text = clipboardTableText(QStringLiteral("各管道计算断面水击测压管水头及阀门开度计算结果"),
                                            tableCells(g));
    if (!putOnClipboardChecked(text)) {
        showMessage(this, QStringLiteral("出错啦！"), QStringLiteral("表格复制失败！"), MsgIcon::Exclamation);
        return;
    }
    showMessage(this, QStringLiteral("好消息"), QStringLiteral("表格复制成功！\r\n建议粘贴到Excel进行编辑！"),
                MsgIcon::Information);
}
