#include "unsteady/frmsmpdbk.h"

#include "platform/captions.h"
#include "platform/calcreport.h"
#include "platform/countboxbind.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/twips.h"
#include "unsteady/dambreakcurves.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace dambreak;

namespace {

constexpr int kColTwips = 600;
constexpr int kHeaderRowTwips = 400;
constexpr int kSectionLabelTwips = 1900;

} // namespace

FrmSMPDBK::FrmSMPDBK(QWidget* parent) : QWidget(parent), m_frame(this, caption(), extension())
{
    setObjectName(QStringLiteral("FrmSMPDBK"));
    buildControls();
    Form_Load();
}

FrmSMPDBK::~FrmSMPDBK() = default;

void FrmSMPDBK::buildControls()
{
    QWidget* page = m_frame.inputPage();
    Frame1 = named<QGroupBox>(page, "Frame1");
    auto* boxes = new QGridLayout(Frame1);
    const ParamTable& t = params();
    for (int i = 0; i < 9; ++i) {
        LblCS[size_t(i)] = named<QLabel>(Frame1, QStringLiteral("LblCS(%1)").arg(i), t.at(boxKeys()[i]).label);
        TxtCS[size_t(i)] = named<QLineEdit>(Frame1, QStringLiteral("TxtCS(%1)").arg(i));
        installSelectAll(TxtCS[size_t(i)], SelectAllMode::OnClick);
        // Wide enough for a value such as "6.5E+08" or "1234.567" to show whole.
        TxtCS[size_t(i)]->setMinimumWidth(TxtCS[size_t(i)]->fontMetrics().horizontalAdvance(
                                              QStringLiteral("0000000000"))
                                          + 12);
        labelFor(LblCS[size_t(i)], TxtCS[size_t(i)]);
        boxes->addWidget(LblCS[size_t(i)], i, 0);
        boxes->addWidget(TxtCS[size_t(i)], i, 1);
    }
    boxes->setRowStretch(9, 1);

    SSTab2 = named<QTabWidget>(page, "SSTab2");
    FraCS = named<QGroupBox>(SSTab2, "FraCS");
    Frame2 = named<QGroupBox>(SSTab2, "Frame2");
    Frame3 = named<QGroupBox>(SSTab2, "Frame3");
    SSTab2->addTab(FraCS, QStringLiteral("各断面水深河宽值表"));
    SSTab2->addTab(Frame2, QStringLiteral("各断面参数表"));
    SSTab2->addTab(Frame3, QStringLiteral("无量纲曲线簇"));
    MSFlexGrid1 = m_frame.addGrid(FraCS, "MSFlexGrid1");
    MSFlexGrid2 = m_frame.addGrid(Frame2, "MSFlexGrid2");
    MSFlexGrid3 = named<ParamGrid>(Frame3, "MSFlexGrid3");
    nameByCaption(MSFlexGrid3);   // by its tab: the frame has no title
    (new QVBoxLayout(FraCS))->addWidget(MSFlexGrid1);
    (new QVBoxLayout(Frame2))->addWidget(MSFlexGrid2);
    auto* curves = new QVBoxLayout(Frame3);
    curves->addWidget(MSFlexGrid3, 1);
    Picture2 = named<DamBreakCurveView>(Frame3, "Picture2");
    curves->addWidget(Picture2, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(SSTab2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addWidget(m_frame.buttons());

    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdOpen_Click(); });
    connect(MSFlexGrid2, &ParamGrid::gridClicked, this, &FrmSMPDBK::MSFlexGrid2_Click);
}

void FrmSMPDBK::Form_Load()
{
    const ParamTable& t = params();
    for (int i = 2; i < 9; ++i)
        TxtCS[size_t(i)]->setText(t.at(boxKeys()[i]).defaultText);

    // The curve table, shown whole and read-only.
    const GridText curves = curveGridText();
    MSFlexGrid3->setRows(curves.rows());
    MSFlexGrid3->setCols(curves.cols());
    MSFlexGrid3->setFixedRows(2);
    MSFlexGrid3->setFixedCols(2);
    MSFlexGrid3->setAutoFloat(false);
    MSFlexGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < curves.rows(); ++r)
        for (int c = 0; c < curves.cols(); ++c)
            MSFlexGrid3->setTextMatrix(r, c, curves.at(r, c));
    for (int c = 0; c < curves.cols(); ++c) {
        MSFlexGrid3->setColWidthTwips(c, c == 0 ? 1100 : c == 1 ? 900 : c == 2 ? 950 : kColTwips);
        MSFlexGrid3->setColAlignment(c, Qt::AlignCenter);
    }
    MSFlexGrid3->mergeEqualInRow(1, 2, curves.cols() - 1);
    MSFlexGrid3->mergeEqualInColumn(0, 0, curves.rows() - 1);

    // The depth-width grid: two header rows, column 0 the depths.
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setFixedRows(2);
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    MSFlexGrid1->setTextMatrix(0, 0, depthGridCorner());
    MSFlexGrid1->setTextMatrix(1, 0, depthLabel());
    MSFlexGrid1->setColWidthTwips(0, 1300);
    MSFlexGrid1->setColAlignment(0, Qt::AlignCenter);
    MSFlexGrid1->setRowHeightTwips(0, kHeaderRowTwips);
    MSFlexGrid1->setRowHeightTwips(1, kHeaderRowTwips);

    // The section grid: labels in column 0, one column per section.
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setEditorName(QStringLiteral("Text2"));
    MSFlexGrid2->setRows(kSectionRows + 1);
    for (int r = 0; r <= kSectionRows; ++r)
        MSFlexGrid2->setTextMatrix(r, 0, sectionRowLabel(r));
    MSFlexGrid2->setColWidthTwips(0, kSectionLabelTwips + 600);
    MSFlexGrid2->setColAlignment(0, Qt::AlignCenter);
    for (ParamGrid* g : {MSFlexGrid1, MSFlexGrid2})
        if (g->editor())
            g->editor()->setSelectAllMode(SelectAllMode::OnFocus);

    m_reaches = new CountBox(TxtCS[0], t.at("N1").label, kMinReaches, kMaxReaches, kDefaultReaches,
                             [this](int n) { applyReaches(n); });
    m_pairs = new CountBox(TxtCS[1], t.at("N2").label, kMinPairs, kMaxPairs, kDefaultPairs,
                           [this](int n) { applyPairs(n); });
    applyReaches(kDefaultReaches);
    applyPairs(kDefaultPairs);
    m_frame.load(topic());
}

void FrmSMPDBK::applyReaches(int n1)
{
    MSFlexGrid1->commitEdit();
    MSFlexGrid2->commitEdit();
    MSFlexGrid1->clearSpans();
    MSFlexGrid1->setCols(n1 + 2);
    MSFlexGrid2->setCols(n1 + 2);
    for (int c = 1; c <= n1 + 1; ++c) {
        MSFlexGrid1->setTextMatrix(1, c, widthLabel());
        MSFlexGrid1->setTextMatrix(0, c, QString::number(c - 1));
        MSFlexGrid1->setColWidthTwips(c, kColTwips);
        MSFlexGrid1->setColAlignment(c, Qt::AlignCenter);
        MSFlexGrid2->setTextMatrix(0, c, QString::number(c - 1));
        MSFlexGrid2->setColWidthTwips(c, kColTwips);
        MSFlexGrid2->setColAlignment(c, Qt::AlignCenter);
    }
    MSFlexGrid1->mergeEqualInRow(1, 1, n1 + 1);
}

void FrmSMPDBK::applyPairs(int n2)
{
    MSFlexGrid1->commitEdit();
    MSFlexGrid1->setRows(n2 + 2);
}

void FrmSMPDBK::MSFlexGrid2_Click(int row, int)
{
    if (MSFlexGrid2->editor())
        MSFlexGrid2->editor()->setToolTip(row == kRowHV ? hvTip() : QString());
}

ParamValues FrmSMPDBK::boxValues() const
{
    ParamValues v;
    for (int i = 0; i < 9; ++i)
        v.set(boxKeys()[i], TxtCS[size_t(i)]->text());
    return v;
}

GridText FrmSMPDBK::gridText(const ParamGrid* grid) const
{
    GridText g;
    for (int r = 0; r < grid->Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->Cols(); ++c)
            row << grid->TextMatrix(r, c);
        g.cells.push_back(row);
    }
    return g;
}

void FrmSMPDBK::CmdCAL1_Click()
{
    // A count typed and not yet left is taken first, as leaving its box
    // would; a refused count stops here (its message is shown).
    if (!m_reaches->take() || !m_pairs->take())
        return;
    m_frame.commitEdits();
    const ParamValues boxes = boxValues();
    const GridText depths = gridText(MSFlexGrid1);
    const GridText sections = gridText(MSFlexGrid2);

    CalcSteps<Input, Result> steps;
    steps.writeProject = [&](ProjectFileWriter& w) { writeProject(w, boxes, depths, sections); };
    steps.readInputs = [&](InputChecker& in, Input& input) { readInput(in, boxes, depths, sections, input); };
    steps.compute = [](const Input& input) { return calcDamBreak(input); };
    steps.writeReport = [&](const RunContext& run, const Input&, const Result& res) {
        ReportWriter rep;
        writeReport(rep, run.projectName, run.started, boxes, depths, sections, res);
        CalcReport report = CalcReport::text(rep);
        if (res.status != Status::Ok)
            report.stoppedPartWay({QStringLiteral("提示"), stopText(res), MsgIcon::Exclamation});
        else if (!missingTimesText(res).isEmpty())
            report.withNotice({QStringLiteral("提示"), QStringLiteral("计算完毕！\n") + missingTimesText(res),
                               MsgIcon::Information});
        return report;
    };
    m_frame.run(steps);
}

void FrmSMPDBK::CmdOpen_Click()
{
    Project p;
    const QString path = m_frame.open([&](ProjectFileReader& r, QString* err) { return readProject(r, p, err); },
                                      projectSizeLimit());
    if (path.isEmpty())
        return;
    for (int i = 2; i < 9; ++i)
        TxtCS[size_t(i)]->setText(p.boxes.text(boxKeys()[i]));
    // The counts size the grids before their cells are filled.
    m_reaches->setCount(p.n1);
    m_pairs->setCount(p.n2);
    TxtCS[0]->setText(p.boxes.text("N1"));
    TxtCS[1]->setText(p.boxes.text("N2"));
    int k = 0;
    for (int r = 2; r < MSFlexGrid1->Rows(); ++r)
        for (int c = 0; c < MSFlexGrid1->Cols(); ++c)
            MSFlexGrid1->setTextMatrix(r, c, p.depthCells.value(k++));
    k = 0;
    for (int r = 1; r <= kSectionRows; ++r)
        for (int c = 1; c < MSFlexGrid2->Cols(); ++c)
            MSFlexGrid2->setTextMatrix(r, c, p.sectionCells.value(k++));
}
