/*
 * Builds the river-closure calculation window on the calculator frame and drives its runs. The
 * constructor creates the controls, and Form_Load then fills them with the defaults, sizes the
 * curve grid and shows the notice panel. The point-count box resizes the curve grid, and texts()
 * gathers the boxes and grid rows into one Texts value. CmdCAL1_Click gives the frame's run chain
 * four steps that share local variables by reference; the result and chart are kept, shown and
 * copied only when the run completes. CmdCS_Click reads a project through the frame and writes the
 * count and the curve cells back into the controls.
 */
#include "diversion/frmldjl.h"

#include "diversion/ldjlchart.h"
#include "diversion/core/ldjlreport.h"
#include "platform/captions.h"
#include "platform/clipboard.h"
#include "platform/countboxbind.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/projectbar.h"
#include "platform/twips.h"
#include "platform/uiservices.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ldjl;

// m_frame is declared first, so it is built before this body runs and buildControls can take its
// bar, pages and tabs. Form_Load must come after buildControls because it writes into the controls
// that buildControls creates.
FrmLDJL::FrmLDJL(QWidget* parent) : QWidget(parent), m_frame(this, caption(), projectExtension())
{
    setObjectName(QStringLiteral("FrmLDJL"));
    buildControls();
    Form_Load();
}

FrmLDJL::~FrmLDJL() = default;

void FrmLDJL::buildControls()
{
    // The notice panel, shown until "确 定".
    PicTS = named<QFrame>(this, "PicTS");
    PicTS->setFrameShape(QFrame::Box);
    LblTS = named<QLabel>(PicTS, "LblTS");
    CmdTS = named<QPushButton>(PicTS, "CmdTS", QStringLiteral("确 定"));
    auto* notice = new QHBoxLayout(PicTS);
    notice->addWidget(LblTS, 1);
    notice->addWidget(CmdTS, 0, Qt::AlignBottom);

    // The project bar sits in its strip Picture1, below the notice.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    // The bar is moved into Picture1, and the two inserts at index 0 and 1 put the notice panel on
    // top with the bar strip under it, above the items the frame had already placed.
    outer->removeWidget(m_frame.bar());
    Picture1 = named<QFrame>(this, "Picture1");
    auto* strip = new QHBoxLayout(Picture1);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(m_frame.bar());
    outer->insertWidget(0, PicTS);
    outer->insertWidget(1, Picture1);

    QFrame* input = m_frame.inputPage();
    m_frame.tabs()->setTabText(0, QStringLiteral("基本参数"));

    // Report page: the chart picture (held, not laid out: the report box
    // shows the chart after the text) and the report box.
    Pic2 = named<QLabel>(m_frame.reportPage(), "Pic2");
    // Pic2 is in no layout. It is hidden so that it never draws over the report page, and it only
    // holds the pixmap that each completed run sets.
    Pic2->hide();

    // Parameter page: the gap parameters, the curve, the buttons.
    FraCS = named<QGroupBox>(input, "FraCS", gapFrameTitle());
    auto* gapForm = new QFormLayout(FraCS);
    Frame1 = named<QGroupBox>(input, "Frame1");
    auto* frame1 = new QVBoxLayout(Frame1);
    auto* frame1Form = new QFormLayout;
    frame1->addLayout(frame1Form);
    for (int b = 0; b < BoxCount; ++b) {
        // Boxes up to BoxMo belong to the gap frame FraCS and the rest to Frame1. The same test
        // picks the form layout below, so each label and its box always share one parent and one
        // layout.
        QWidget* owner = b <= BoxMo ? static_cast<QWidget*>(FraCS) : Frame1;
        LblCS[b] = named<QLabel>(owner, QStringLiteral("LblCS(%1)").arg(b), boxLabel(b));
        TxtCS[b] = named<QLineEdit>(owner, QStringLiteral("TxtCS(%1)").arg(b));
        installSelectAll(TxtCS[b], SelectAllMode::OnClick);
        (b <= BoxMo ? gapForm : frame1Form)->addRow(LblCS[b], TxtCS[b]);
        labelFor(LblCS[b], TxtCS[b]);
    }
    TxtCS[BoxX]->setToolTip(exponentTip());
    // This window's open button has always been called CmdCS.
    m_frame.openButton()->setObjectName(QStringLiteral("CmdCS"));
    frame1->addWidget(m_frame.buttons());

    FraFL1 = named<QGroupBox>(input, "FraFL(1)", curveFrameTitle());
    MSFlexGrid1 = named<ParamGrid>(FraFL1, "MSFlexGrid1");
    MSFlexGrid1->setEditorName(QStringLiteral("Text1"));
    MSFlexGrid1->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    auto* curveLayout = new QVBoxLayout(FraFL1);
    curveLayout->addWidget(MSFlexGrid1);

    auto* left = new QVBoxLayout;
    left->addWidget(FraCS);
    left->addWidget(Frame1);
    left->addStretch(1);
    auto* page = new QHBoxLayout(input);
    page->addLayout(left);
    page->addWidget(FraFL1, 1);

    m_frame.addGrid(MSFlexGrid1);
    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdCS_Click(); });
    connect(CmdTS, &QPushButton::clicked, this, &FrmLDJL::CmdTS_Click);
}

void FrmLDJL::Form_Load()
{
    m_frame.load(folderName());

    const Texts t = defaultTexts();
    for (int b = 0; b < BoxCount; ++b)
        TxtCS[b]->setText(t.boxes[b]);
    // The count starts at the number of default curve points. The callback commits any open cell
    // edit before setRows, so a value being typed is not lost when rows are removed. The +1 is the
    // title row: n = 5 gives 6 rows, with points in rows 1 to 5.
    m_np = new CountBox(TxtCS[BoxNP], boxLabel(BoxNP), MinNP, MaxNP, int(t.curve.size()), [this](int n) {
        MSFlexGrid1->commitEdit();
        MSFlexGrid1->setRows(n + 1);
    });
    m_np->setRoundsDecimals(true);

    // The curve grid: a title row, no fixed column, both columns centred.
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setRows(int(t.curve.size()) + 1);
    const QStringList titles = curveTitles();
    const QList<int> widths = curveWidthsTwips();
    for (int c = 0; c < 2; ++c) {
        MSFlexGrid1->setColWidthTwips(c, widths[c]);
        MSFlexGrid1->setColAlignment(c, Qt::AlignCenter);
        MSFlexGrid1->setTextMatrix(0, c, titles[c]);
    }
    // The minimum width is the two column widths in pixels plus 24 pixels, so both columns show
    // without a horizontal scroll.
    MSFlexGrid1->setMinimumWidth(twipsToPx(widths[0] + widths[1]) + 24);

    // CRLF line ends are changed to LF before the text is handed to the QLabel.
    LblTS->setText(noticeText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    PicTS->show();
}

void FrmLDJL::CmdTS_Click() { PicTS->hide(); }

Texts FrmLDJL::texts() const
{
    Texts t;
    for (int b = 0; b < BoxCount; ++b)
        t.boxes[b] = TxtCS[b]->text();
    // Row 1 is the first point, because row 0 holds the titles. Each grid row becomes a two-cell
    // list.
    for (int row = 1; row < MSFlexGrid1->Rows(); ++row)
        t.curve << QStringList{MSFlexGrid1->TextMatrix(row, 0), MSFlexGrid1->TextMatrix(row, 1)};
    return t;
}

void FrmLDJL::CmdCAL1_Click()
{
    // A count typed and not yet applied is applied first, so that the file,
    // the grid and the report agree.
    if (!m_np->take())
        return;
    // These locals are shared by the step lambdas through reference captures. chart and table are
    // copied to members only after run reports a completed outcome.
    Texts typed;
    QImage chart;
    Result table;
    CalcSteps<Input, Result> steps;
    steps.writeProject = [&](ProjectFileWriter& w) {
        // Both steps refresh typed, so writeReport uses the same texts that the input was read
        // from, whichever of the two steps ran last.
        typed = texts();
        writeProject(w, typed);
    };
    steps.readInputs = [&](InputChecker& c, Input& in) {
        typed = texts();
        QString err;
        if (!readInput(typed, in, err))
            c.fail(err);
    };
    steps.compute = [](const Input& in) { return computeClosure(in); };
    steps.writeReport = [&](const RunContext& run, const Input& in, const Result& res) {
        // A non-empty reason means there is no table to report. The run ends with an exclamation
        // message and no report, and chart and table stay default-constructed.
        const QString empty = emptyTableReason(in, res);
        if (!empty.isEmpty())
            return CalcReport::nothing({QStringLiteral("提示"), empty, MsgIcon::Exclamation});
        ReportWriter rep;
        writeReport(rep, run.projectName, run.started, typed, int(in.D.size()), res);
        chart = DrawClosureCharts(closureChart(res, in.B0));
        CalcReport report = CalcReport::rich(documentText(rep.lines()), chart);
        const QString notice = unsettledNotice(res);
        if (!notice.isEmpty())
            report.withNotice({QStringLiteral("提示"), notice, MsgIcon::Information});
        // table is set only on the path that builds a full report.
        table = res;
        return report;
    };
    const RunOutcome outcome = m_frame.run(steps);
    // Any other outcome leaves m_result, m_chart and Pic2 holding the previous run's values.
    if (outcome == RunOutcome::Completed || outcome == RunOutcome::CompletedWithNotice) {
        m_result = table;
        m_chart = chart;
        Pic2->setPixmap(QPixmap::fromImage(chart));
        // The chart is left on the clipboard for pasting elsewhere.
        putOnClipboard(chart);
    }
}

void FrmLDJL::CmdCS_Click()
{
    int np = 0;
    QList<QStringList> curve;
    const QString path =
        m_frame.open([&](ProjectFileReader& r, QString* err) { return readProject(r, np, curve, err); });
    // An empty path means no project was taken, and the controls are left as they were.
    if (path.isEmpty())
        return;
    // The count is set before the cells are written. File point k goes to grid row k+1, under the
    // title row, and value(c) gives an empty string for a missing cell.
    m_np->setCount(np);
    for (int k = 0; k < curve.size(); ++k)
        for (int c = 0; c < 2; ++c)
            MSFlexGrid1->setTextMatrix(k + 1, c, curve[k].value(c));
}
