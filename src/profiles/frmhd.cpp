#include "profiles/frmhd.h"

#include "platform/captions.h"
#include "platform/calcreport.h"
#include "platform/core/countbox.h"
#include "platform/core/inputcheck.h"
#include "platform/desktopstate.h"
#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/pictureoverlay.h"
#include "platform/projectbar.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/twips.h"
#include "platform/uiservices.h"
#include "profiles/hdpictures.h"

#include <algorithm>

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 308;  // twips
const QString kEnter = QStringLiteral("输入数据");
const QString kDone = QStringLiteral("完  成");
}  // namespace

namespace {

// The width column 1 needs for its longest row label, with the cell's
// margins.
int labelColumnWidth(const QFontMetrics& fm)
{
    int w = 0;
    for (int row = 0; row < hd::HeadRows; ++row)
        w = std::max(w, fm.horizontalAdvance(hd::rowLabel(row)));
    return w + 16;
}

}  // namespace

FrmHD::FrmHD(QWidget* parent) : QWidget(parent), m_frame(this, hd::caption(), hd::projectExtension())
{
    setObjectName(QStringLiteral("FrmHD"));
    buildControls();
    Form_Load();
}

FrmHD::~FrmHD() = default;

void FrmHD::buildControls()
{
    m_frame.tabs()->setTabText(0, QStringLiteral("基本参数"));
    m_page = m_frame.inputPage();

    auto* boxes = new QGridLayout;
    for (int k = 0; k < hd::BoxCount; ++k) {
        LblCS[k] = named<QLabel>(m_page, QStringLiteral("LblCS(%1)").arg(k), hd::boxLabel(k));
        TxtCS[k] = named<QLineEdit>(m_page, QStringLiteral("TxtCS(%1)").arg(k));
        installSelectAll(TxtCS[k], SelectAllMode::OnClick);
        labelFor(LblCS[k], TxtCS[k]);
        boxes->addWidget(LblCS[k], k, 0);
        boxes->addWidget(TxtCS[k], k, 1);
        connect(TxtCS[k], &QLineEdit::editingFinished, this, [this, k] { TxtCS_EditEnd(k); });
    }
    installSelectAll(m_frame.bar()->nameBox(), SelectAllMode::OnFocus);

    CmdT = named<QPushButton>(m_page, "CmdT", QStringLiteral("查看示意图及注意事项"));
    Command1 = named<QPushButton>(m_page, "Command1", kEnter);
    // This window's open button names what it opens.
    m_frame.openButton()->setText(QStringLiteral("打开已有工程数据"));
    CmdCAL1 = m_frame.computeButton();

    LblF0 = named<QLabel>(m_page, "LblF(0)", QStringLiteral("第"));
    TxtP = named<QLabel>(m_page, "TxtP", QStringLiteral("1"));
    TxtP->setAlignment(Qt::AlignCenter);
    TxtP->setMinimumWidth(28);
    UpDown1 = named<QSpinBox>(m_page, "UpDown1");
    UpDown1->setToolTip(QStringLiteral("下（上）一个断面"));
    nameByTip(UpDown1);
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    UpDown1->setFixedWidth(22);
    UpDown1->setRange(1, 1);
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) {
        TxtP->setText(QString::number(v));
        TxtP_Change();
    });
    auto* counter = new QHBoxLayout;
    counter->addWidget(LblF0);
    counter->addWidget(TxtP);
    counter->addWidget(new QLabel(QStringLiteral("个断面"), m_page));
    counter->addWidget(UpDown1);
    counter->addStretch();

    MSFlexGrid1 = m_frame.addGrid(m_page, "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    MSFlexGrid1->setAutoFloat(false);
    MSFlexGrid1->setMinimumWidth(twipsToPx(500 + 1900) + std::max(twipsToPx(1900), labelColumnWidth(MSFlexGrid1->fontMetrics()))
                                 + 24);
    MSFlexGrid1->setMinimumHeight(twipsToPx(kRowHeight) * 12);
    connect(MSFlexGrid1, &ParamGrid::gridClicked, this, &FrmHD::MSFlexGrid1_Click);

    auto* left = new QVBoxLayout;
    left->addLayout(boxes);
    auto* buttons = new QGridLayout;
    buttons->addWidget(CmdT, 0, 0);
    buttons->addWidget(Command1, 0, 1);
    buttons->addWidget(m_frame.buttons(), 1, 0, 1, 2);
    left->addLayout(buttons);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addLayout(counter);
    right->addWidget(MSFlexGrid1, 1);
    auto* page = new QHBoxLayout(m_page);
    page->addLayout(left);
    page->addLayout(right, 1);

    // The sketch and the notes, laid over the page by CmdT.
    FraPic = named<QGroupBox>(m_page, "FraPic", QStringLiteral("河道横断面示意图"));
    FraPic->setAutoFillBackground(true);
    // Drawn when the sketch is first opened.
    Image1 = new LazyPicture(FraPic, hdSectionSketchSize(), &hdSectionSketch);
    Image1->setObjectName(QStringLiteral("Image1"));
    Label2 = named<QLabel>(FraPic, "Label2",
                           QStringLiteral("注意：（1）L——距前一个断面的距离，从下游向上游推算，L为正，从上游向下游推算，\n"
                                          "L为负（起始断面为0）\n"
                                          "（2）地形点横（水平距离）坐标第一个水平距离设为0，纵（高程）坐标可填绝对\n"
                                          "高程（最好保持与起始断面水位高程系统一致）。"));
    auto* pic = new QVBoxLayout(FraPic);
    pic->addWidget(Image1, 0, Qt::AlignCenter);
    pic->addWidget(Label2);
    FraPic->adjustSize();
    FraPic->hide();
    // Closed by a click or by Esc, Enter or Space.
    makePictureOverlay(FraPic, PictureOverlay::CloseClick::LeftRelease);

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(Command1, &QPushButton::clicked, this, &FrmHD::Command1_Click);
    connect(CmdT, &QPushButton::clicked, this, &FrmHD::CmdT_Click);
}

void FrmHD::Form_Load()
{
    desktop().WheelGrid = MSFlexGrid1;
    m_frame.load(hd::caption());
    for (int k = 0; k < hd::BoxCount; ++k)
        TxtCS[k]->setText(hd::boxDefault(k));
    layOutGrid();
    for (int row = 0; row < 4; ++row)
        MSFlexGrid1->setTextMatrix(row, hd::ValueCol, hd::rowDefault(row));
    setPointRows(19);
    if (MSFlexGrid1->editor()) {
        MSFlexGrid1->editor()->setSelectAllMode(SelectAllMode::OnFocus);
        connect(MSFlexGrid1->editor(), &QLineEdit::textChanged, this, &FrmHD::Text1_Change);
    }
    m_entry = false;
    m_data = HdData();
    m_data.NPmax = 19;
    m_data.setPointLimit(19);
    m_data.setCount(5);
    UpDown1->setRange(1, 5);
}

// The grid's heading rows and columns, as at load (the value cells of rows
// 0..3 are left alone).
void FrmHD::layOutGrid()
{
    ParamGrid* g = MSFlexGrid1;
    g->clearSpans();
    g->setFixedRows(0);
    g->setFixedCols(1);
    g->setCols(3);
    g->setRowHeightMinTwips(kRowHeight);
    if (g->Rows() < hd::HeadRows)
        g->setRows(hd::HeadRows);
    g->setColWidthTwips(0, 500);
    // "横 断 面 数 据" stands upright in its narrow merged cell: the grid
    // wraps it at its spaces, one character a line.
    g->setWordWrap(true);
    g->setColWidthTwips(1, 1900);
    g->setColWidthTwips(2, 1900);
    // The row labels show whole: column 1 widens past its 1900 twips to
    // the longest of them.
    g->setColumnWidth(1, std::max(g->columnWidth(1), labelColumnWidth(g->fontMetrics())));
    for (int c = 0; c < 3; ++c)
        g->setColAlignment(c, Qt::AlignCenter);
    for (int row = 0; row < hd::HeadRows; ++row) {
        g->setTextMatrix(row, 0, hd::sideLabel(row));
        g->setTextMatrix(row, 1, hd::rowLabel(row));
    }
    g->setTextMatrix(4, 2, hd::pointsHeading());
    g->setTextMatrix(5, 2, hd::yHeading());
    g->setSpan(0, 0, 4, 1);
    g->setSpan(4, 0, 2, 1);
    g->setSpan(4, 1, 1, 2);
    const QBrush face = palette().brush(QPalette::Button);
    for (int row = 0; row < hd::HeadRows; ++row)
        for (int col = 1; col < 3; ++col)
            if (row >= 4 || col == 1)
                if (QTableWidgetItem* it = g->item(row, col))
                    it->setBackground(face);
}

// The grid shows `np` point rows, numbered.
void FrmHD::setPointRows(int np)
{
    np = std::max(np, 0);
    MSFlexGrid1->setRows(np + hd::HeadRows);
    for (int j = 1; j <= np; ++j)
        MSFlexGrid1->setTextMatrix(hd::HeadRows - 1 + j, 0, QString::number(j));
}

int FrmHD::shownSection() const { return UpDown1->value(); }

QStringList FrmHD::boxTexts() const
{
    QStringList l;
    for (const QLineEdit* b : TxtCS)
        l << b->text();
    return l;
}

// A count takes effect when its edit ends: the sections (or points) up to
// the new count stay. A text that is no usable count is refused by the
// box's label ("超出范围"), and the box gets back the count in force, which
// the sections still hold. False after a refusal.
bool FrmHD::TxtCS_EditEnd(int index)
{
    auto refuse = [&](int count, int lo, int hi) {
        // The count in force first: the message takes the focus, and
        // leaving the box again must not ask a second time.
        TxtCS[index]->setText(QString::number(count));
        showMessage(this, countOutOfRangeTitle(), countOutOfRangeText(hd::boxLabel(index), lo, hi),
                    MsgIcon::Exclamation);
        return false;
    };
    if (index == hd::CountBox) {
        int n = 0;
        if (!parseCount(TxtCS[index]->text(), 1, hd::MaxSections, n))
            return refuse(m_data.N, 1, hd::MaxSections);
        TxtCS[index]->setText(QString::number(n));
        if (n == m_data.N)
            return true;
        m_data.setCount(n);
        const int shown = std::min(UpDown1->value(), n);
        UpDown1->setRange(1, n);
        UpDown1->setValue(shown);
        if (!m_entry)
            TxtP_Change();
    } else if (index == hd::PointsBox) {
        int np = 0;
        if (!parseCount(TxtCS[index]->text(), 2, hd::MaxPoints, np))
            return refuse(m_data.NPmax, 2, hd::MaxPoints);
        TxtCS[index]->setText(QString::number(np));
        if (np == m_data.NPmax)
            return true;
        m_data.setPointLimit(np);
        if (!m_entry) {
            TxtP_Change();
        } else {
            int shownNp = 0;
            if (parseCount(MSFlexGrid1->TextMatrix(hd::NPRow, hd::ValueCol), shownNp) && shownNp > np) {
                MSFlexGrid1->setTextMatrix(hd::NPRow, hd::ValueCol, QString::number(np));
                setPointRows(np);
            }
        }
    }
    return true;
}

bool FrmHD::applyCounts()
{
    return TxtCS_EditEnd(hd::CountBox) && TxtCS_EditEnd(hd::PointsBox);
}

void FrmHD::TxtP_Change()
{
    const int k = UpDown1->value();
    if (k < 1 || k > m_data.N)
        return;
    MSFlexGrid1->commitEdit();
    const HdRecord& r = m_data.sections[size_t(k) - 1];
    ParamGrid* g = MSFlexGrid1;
    g->setTextMatrix(hd::LRow, hd::ValueCol, hdValueText(r.L));
    g->setTextMatrix(hd::GGRow, hd::ValueCol, hdValueText(r.GG));
    g->setTextMatrix(hd::NPRow, hd::ValueCol, QString::number(r.NP));
    g->setTextMatrix(hd::NRow, hd::ValueCol, hdValueText(r.n));
    setPointRows(r.NP);
    for (int j = 1; j <= r.NP; ++j) {
        g->setTextMatrix(hd::HeadRows - 1 + j, hd::XCol, hdValueText(r.X(j)));
        g->setTextMatrix(hd::HeadRows - 1 + j, hd::YCol, hdValueText(r.Y(j)));
    }
}

void FrmHD::Command1_Click()
{
    if (!m_entry) {
        m_entry = true;
        Command1->setText(kDone);
        UpDown1->setEnabled(false);
        CmdCAL1->setEnabled(false);
        return;
    }
    ParamGrid* g = MSFlexGrid1;
    g->commitEdit();
    QStringList xs, ys;
    for (int row = hd::HeadRows; row < g->Rows(); ++row) {
        xs << g->TextMatrix(row, hd::XCol);
        ys << g->TextMatrix(row, hd::YCol);
    }
    QString error;
    if (!m_data.storeSection(UpDown1->value(), g->TextMatrix(hd::LRow, hd::ValueCol),
                             g->TextMatrix(hd::GGRow, hd::ValueCol), g->TextMatrix(hd::NPRow, hd::ValueCol),
                             g->TextMatrix(hd::NRow, hd::ValueCol), xs, ys, &error)) {
        // The entry stays open with the texts as typed, for the user to mend.
        showMessage(this, InputChecker::title(), error);
        return;
    }
    m_entry = false;
    Command1->setText(kEnter);
    UpDown1->setEnabled(true);
    CmdCAL1->setEnabled(true);
}

void FrmHD::MSFlexGrid1_Click(int row, int col)
{
    if (!m_entry)
        return;
    const bool value = row < 4 ? col == hd::ValueCol : row >= hd::HeadRows && (col == hd::XCol || col == hd::YCol);
    if (value)
        MSFlexGrid1->floatEditor(row, col);
}

void FrmHD::Text1_Change()
{
    ParamGrid* g = MSFlexGrid1;
    if (!g->isEditing() || g->EditRow() != hd::NPRow || g->EditCol() != hd::ValueCol)
        return;
    int np = 0;
    parseCount(g->editor()->text(), np);
    if (np > m_data.NPmax) {
        g->editor()->setText(QString::number(m_data.NPmax));  // runs this again
        return;
    }
    setPointRows(np);
}

void FrmHD::CmdT_Click()
{
    FraPic->move(8, 8);
    FraPic->show();
    FraPic->raise();
}

void FrmHD::CmdOpen_Click()
{
    HdProject p;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) { return readHdProject(r, p, err); });
    if (path.isEmpty())
        return;
    m_frame.bar()->nameBox()->setText(p.name);
    for (int k = 0; k < hd::BoxCount; ++k)
        TxtCS[k]->setText(p.boxes.value(k));
    m_data = p.data;
    UpDown1->setRange(1, std::max(m_data.N, 1));
    layOutGrid();
    UpDown1->setValue(1);
    TxtP->setText(QStringLiteral("1"));
    TxtP_Change();
}

void FrmHD::CmdCAL1_Click()
{
    if (!applyCounts())
        return;
    const QStringList boxes = boxTexts();
    std::vector<float> raised;
    CalcSteps<HdInput, HdResult> steps;
    steps.writeProject = [&](ProjectFileWriter& w) { writeHdProject(w, m_frame.bar()->name(), boxes, m_data); };
    steps.readInputs = [&](InputChecker& c, HdInput& in) { readHdInputs(boxes, m_data, c, in); };
    steps.compute = [](const HdInput& in) { return computeRiverProfile(in); };
    steps.writeReport = [&](const RunContext& run, const HdInput& in, const HdResult& r) {
        raised = r.GG;
        ReportWriter rep;
        writeHdReport(rep, run.projectName, run.started, boxes, in, r);
        CalcReport report = CalcReport::text(rep);
        if (!r.ok())
            report.stoppedPartWay({hdStopTitle(r), hdStopText(r), MsgIcon::Information});
        return report;
    };
    m_frame.run(steps);
    // A section left with too small an area takes its raised loss
    // coefficient into the next run.
    bool changed = false;
    for (size_t k = 0; k < raised.size() && k < m_data.sections.size(); ++k) {
        HdRecord& rec = m_data.sections[k];
        if (!rec.GG || *rec.GG != raised[k]) {
            if (k == 0 && !rec.GG)
                continue;
            rec.GG = raised[k];
            changed = true;
        }
    }
    if (changed && !m_entry)
        TxtP_Change();
}
