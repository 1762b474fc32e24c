/*
 * Builds the window that hands a curve and a hydrograph to routeFlood and reports the result as
 * text. The curve grid (four columns, point numbers in column 0) sits with the Z0 and point-count
 * boxes, and the hydrograph grid (times in column 0) sits with the period and interval-count
 * boxes. The two CountBox instances resize their grids, and every edit of the period box
 * recomputes the times. CmdCAL1_Click takes both counts, then runs the frame steps: save texts(),
 * read the input, compute, write the report. CmdCS_Click restores the boxes, the counts and every
 * saved cell.
 */
#include "diversion/frmthys.h"

#include "diversion/core/thysreport.h"
#include "platform/captions.h"
#include "platform/calcreport.h"
#include "platform/countboxbind.h"
#include "platform/namedcontrol.h"
#include "platform/numericedit.h"
#include "platform/paramgrid.h"
#include "platform/core/projectfile.h"
#include "platform/core/report.h"
#include "platform/twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// titles and widths must be the same length, because widths is indexed by each title's column. The
// minimum size is the sum of the widths plus 24 pixels, and 12 rows of 300 twips.
void setupGrid(ParamGrid* g, const QStringList& titles, const QList<int>& widths, int rows,
               const QString& editorName)
{
    g->setCols(titles.size());
    g->setRows(rows);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setEditorName(editorName);
    if (g->editor())
        g->editor()->setSelectAllMode(SelectAllMode::OnFocus);
    int total = 0;
    for (int c = 0; c < titles.size(); ++c) {
        g->setTextMatrix(0, c, titles[c]);
        g->setColWidthTwips(c, widths[c]);
        g->setColAlignment(c, Qt::AlignCenter);
        total += widths[c];
    }
    g->setMinimumWidth(twipsToPx(total) + 24);
    g->setMinimumHeight(twipsToPx(300) * 12);
}

}  // namespace

FrmTHYS::FrmTHYS(QWidget* parent)
    : QWidget(parent), m_frame(this, thys::caption(), thys::projectExtension())
{
    setObjectName(QStringLiteral("FrmTHYS"));
    buildControls();
    Form_Load();
}

FrmTHYS::~FrmTHYS() = default;

void FrmTHYS::buildControls()
{
    QFrame* Fra1 = m_frame.inputPage();
    m_frame.tabs()->setTabText(0, thys::inputTabTitle());
    m_frame.tabs()->setTabText(1, thys::reportTabTitle());

    FraFL1 = named<QGroupBox>(Fra1, "FraFL(1)", thys::curveFrameTitle());
    FraCS = named<QGroupBox>(Fra1, "FraCS", thys::hydroFrameTitle());
    MSFlexGrid1 = named<ParamGrid>(FraFL1, "MSFlexGrid1");
    MSFlexGrid2 = named<ParamGrid>(FraCS, "MSFlexGrid2");
    for (int b = 0; b < thys::BoxCount; ++b) {
        // Only Z0 and the point count sit in the curve frame; the other boxes go to the hydrograph
        // frame.
        QWidget* frame = b == thys::BoxZ0 || b == thys::BoxNP ? static_cast<QWidget*>(FraFL1) : FraCS;
        TxtCS[b] = named<QLineEdit>(frame, QStringLiteral("TxtCS(%1)").arg(b));
        LblCS[b] = named<QLabel>(frame, thys::boxLabelName(b), thys::boxLabel(b));
        installSelectAll(TxtCS[b], SelectAllMode::OnClick);
    }
    // This window's open button has always been called CmdCS.
    m_frame.openButton()->setObjectName(QStringLiteral("CmdCS"));

    // Puts the label in column 0 and the box in column 1, and pairs them with labelFor.
    auto boxRow = [](QGridLayout* l, int row, QLabel* label, QLineEdit* box) {
        l->addWidget(label, row, 0);
        l->addWidget(box, row, 1);
        labelFor(label, box);
    };
    auto* curve = new QGridLayout(FraFL1);
    boxRow(curve, 0, LblCS[thys::BoxZ0], TxtCS[thys::BoxZ0]);
    boxRow(curve, 1, LblCS[thys::BoxNP], TxtCS[thys::BoxNP]);
    curve->addWidget(MSFlexGrid1, 2, 0, 1, 2);
    auto* hydro = new QGridLayout(FraCS);
    boxRow(hydro, 0, LblCS[thys::BoxPeriod], TxtCS[thys::BoxPeriod]);
    boxRow(hydro, 1, LblCS[thys::BoxNT], TxtCS[thys::BoxNT]);
    hydro->addWidget(MSFlexGrid2, 2, 0, 1, 2);
    auto* frames = new QHBoxLayout;
    // The curve frame gets three parts of the width and the hydrograph frame two.
    frames->addWidget(FraFL1, 3);
    frames->addWidget(FraCS, 2);
    auto* page = new QVBoxLayout(Fra1);
    page->addLayout(frames, 1);
    page->addWidget(m_frame.buttons());

    m_frame.addGrid(MSFlexGrid1);
    m_frame.addGrid(MSFlexGrid2);
    m_frame.onCompute([this] { CmdCAL1_Click(); });
    m_frame.onOpen([this] { CmdCS_Click(); });
}

void FrmTHYS::Form_Load()
{
    const thys::Texts d = thys::defaultTexts();
    // The count boxes are not set here; they take their default counts through the CountBox
    // instances below.
    for (int b : {thys::BoxZ0, thys::BoxPeriod})
        TxtCS[b]->setText(d.boxes[b]);
    // The row count is the data rows plus the title row.
    setupGrid(MSFlexGrid1, thys::curveTitles(), thys::curveWidthsTwips(), d.curve.size() + 1,
              QStringLiteral("Text1"));
    setupGrid(MSFlexGrid2, thys::hydroTitles(), thys::hydroWidthsTwips(), d.hydro.size() + 1,
              QStringLiteral("Text2"));
    m_nt = new CountBox(TxtCS[thys::BoxNT], thys::boxLabel(thys::BoxNT), thys::MinNT, thys::MaxNT,
                        d.boxes[thys::BoxNT].toInt(), [this](int n) { TxtCS2_Apply(n); });
    m_np = new CountBox(TxtCS[thys::BoxNP], thys::boxLabel(thys::BoxNP), thys::MinNP, thys::MaxNP,
                        d.boxes[thys::BoxNP].toInt(), [this](int n) { TxtCS3_Apply(n); });
    // The times are refilled on every keystroke in the period box, not only when the box is left.
    connect(TxtCS[thys::BoxPeriod], &QLineEdit::textChanged, this, &FrmTHYS::TxtCS1_Change);
    // fillTimes and fillPointNumbers run after setupGrid, because they write into the rows that it
    // creates.
    fillTimes();
    fillPointNumbers();
    m_frame.load(thys::caption());
}

void FrmTHYS::fillTimes()
{
    const QString period = TxtCS[thys::BoxPeriod]->text();
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
        // A null time stops the loop at the first row, so all times from that row down keep their
        // old text.
        const QString t = thys::periodTime(r, period);
        if (t.isNull())
            return;  // not a number (yet): the times stay
        MSFlexGrid2->setTextMatrix(r, 0, t);
    }
}

void FrmTHYS::fillPointNumbers()
{
    for (int k = 1; k < MSFlexGrid1->Rows(); ++k)
        MSFlexGrid1->setTextMatrix(k, 0, QString::number(k));
}

void FrmTHYS::TxtCS1_Change() { fillTimes(); }

void FrmTHYS::TxtCS2_Apply(int nt)
{
    MSFlexGrid2->commitEdit();
    // The grid has the title row plus nt+1 rows: nt = 10 gives 12 rows, with times in rows 1 to
    // 11.
    MSFlexGrid2->setRows(nt + 2);
    fillTimes();
}

void FrmTHYS::TxtCS3_Apply(int np)
{
    MSFlexGrid1->commitEdit();
    // One row per point under the title row; fillPointNumbers then renumbers column 0.
    MSFlexGrid1->setRows(np + 1);
    fillPointNumbers();
}

thys::Texts FrmTHYS::texts() const
{
    thys::Texts t;
    for (int b = 0; b < thys::BoxCount; ++b)
        t.boxes[b] = TxtCS[b]->text();
    // All four columns are read, the point number in column 0 included, and the hydrograph rows
    // keep their time cell.
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < 4; ++c)
            row << MSFlexGrid1->TextMatrix(r, c);
        t.curve << row;
    }
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
        t.hydro << QStringList{MSFlexGrid2->TextMatrix(r, 0), MSFlexGrid2->TextMatrix(r, 1)};
    return t;
}

void FrmTHYS::CmdCAL1_Click()
{
    // A count typed and not yet left is taken first, as leaving it would;
    // a refused count stops here (its message is shown).
    if (!m_nt->take() || !m_np->take())
        return;
    // t is shared by the lambdas through a reference capture. Both steps refresh it, so the report
    // and the stop text use the texts that were read.
    thys::Texts t;
    CalcSteps<ThysInput, ThysResult> steps;
    steps.writeProject = [&](ProjectFileWriter& w) {
        t = texts();
        thys::writeProject(w, t);
    };
    steps.readInputs = [&](InputChecker& in, ThysInput& input) {
        t = texts();
        QString err;
        if (!thys::readInput(t, input, err))
            in.fail(err);
    };
    steps.compute = [](const ThysInput& input) { return routeFlood(input); };
    steps.writeReport = [&](const RunContext& run, const ThysInput&, const ThysResult& res) {
        ReportWriter rep;
        thys::writeReport(rep, run.projectName, run.started, t, res);
        CalcReport report = CalcReport::text(rep);
        // A result that is not ok still gives the text report, together with a stop notice.
        if (!res.ok())
            report.stoppedPartWay({QStringLiteral("提示"), thys::stopText(t, res), MsgIcon::Information});
        return report;
    };
    m_frame.run(steps);
}

void FrmTHYS::CmdCS_Click()
{
    thys::Texts t;
    const QString path =
        m_frame.open([&](ProjectFileReader& r, QString* err) { return thys::readProject(r, t, err); });
    if (path.isEmpty())
        return;
    TxtCS[thys::BoxZ0]->setText(t.boxes[thys::BoxZ0]);
    TxtCS[thys::BoxPeriod]->setText(t.boxes[thys::BoxPeriod]);
    int nt = 0, np = 0;
    thys::count(t, thys::BoxNT, nt);  // the reader took only counts within range
    thys::count(t, thys::BoxNP, np);
    // The counts are set before the cells are written. Saved row k goes to grid row k+1, and a
    // missing cell becomes an empty string.
    m_nt->setCount(nt);
    m_np->setCount(np);
    // The cells as saved, the point numbers and times included.
    for (int k = 0; k < t.curve.size(); ++k)
        for (int c = 0; c < 4; ++c)
            MSFlexGrid1->setTextMatrix(k + 1, c, t.curve[k].value(c));
    for (int r = 0; r < t.hydro.size(); ++r)
        for (int c = 0; c < 2; ++c)
            MSFlexGrid2->setTextMatrix(r + 1, c, t.hydro[r].value(c));
}
